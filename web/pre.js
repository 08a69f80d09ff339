// The page's side of the game, run before it starts: the player record's folder lives in the
// browser's storage (IndexedDB, under the page's origin), read in before the game opens it and
// written back after each save the game makes.
var recordFolder = '/record';
var recordSaving = false;
var recordSaveAgain = false;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(recordFolder);
  FS.mount(IDBFS, {}, recordFolder);
  addRunDependency('record');
  FS.syncfs(true, function (error) {
    // A private window or a refused quota: the game plays on, with a record that lasts the page;
    // its first save, refused the same way, tells the game.
    if (error) console.warn('record: the browser storage cannot be read (' + error + ')');
    removeRunDependency('record');
  });
});

// Saves come in bursts (a transaction, then a flush): one copy at a time, and one more after it
// when another save came meanwhile, so the last copy holds the last save.
Module.saveRecord = function () {
  if (recordSaving) {
    recordSaveAgain = true;
    return;
  }
  recordSaving = true;
  FS.syncfs(false, function (error) {
    recordSaving = false;
    if (error) console.warn('record: the browser storage refused the copy (' + error + ')');
    Module.ccall('pipplefox_storage_refused', null, ['number'], [error ? 1 : 0]);
    if (recordSaveAgain) {
      recordSaveAgain = false;
      Module.saveRecord();
    }
  });
};

// True when every save made so far is in the browser's storage.
Module.recordSettled = function () {
  return !recordSaving && !recordSaveAgain;
};
