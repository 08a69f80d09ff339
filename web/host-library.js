// The browser host's side in the page (linked with --js-library): a store page opens in a new
// tab; the share line goes to the share sheet where the browser has one, else to the clipboard.
// Texts arrive as pointers to UTF-8 strings, read here as data.
mergeInto(LibraryManager.library, {
  // "noopener": the opened page gets no handle back to the game's page.
  pipplefox_page_open_tab: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // Answers the game with pipplefox_share_answered(share, outcome): 0 shared, 1 put aside by the
  // player in the sheet (nothing is copied then), 2 copied, 3 neither could be reached. A sheet
  // the browser refuses this page falls back to the clipboard.
  pipplefox_page_share_line: function (text, share) {
    const line = UTF8ToString(text);
    const answer = (outcome) => Module['_pipplefox_share_answered'](share, outcome);
    const copy = () => {
      if (!navigator.clipboard || typeof navigator.clipboard.writeText !== 'function') {
        answer(3);
        return;
      }
      navigator.clipboard.writeText(line).then(() => answer(2), () => answer(3));
    };
    if (typeof navigator.share !== 'function') {
      copy();
      return;
    }
    navigator.share({ text: line }).then(() => answer(0), (error) => {
      if (error && error.name === 'AbortError') answer(1);
      else copy();
    });
  },
});
