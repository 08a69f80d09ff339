// The records screen, the desktop's stand-in for the phone's leaderboards: the player's own
// totals (stars, levels cleared, shots fired, bubbles brought down, best combo, time played) and
// a page at a time of the levels played with their best score and stars. A dialog on the common
// frame, so it opens over the title and over the level-complete dialog alike and closes back to
// either.
#pragma once

#include <vector>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "progression/PlayerRecords.h"
#include "ui/DialogFrame.h"

class RecordsLayer : public ui::DialogFrame {
  public:
    static constexpr int kLevelsPerPage = 8;
    // Tags a script or test finds the buttons by, in the dialog's menu (tag 400).
    static constexpr int kPreviousTag = 601;
    static constexpr int kNextTag = 602;
    static constexpr int kPageTag = 700;  // the node holding the page's rows, in the box

    // None when a picture of the dialog is missing.
    static engine::Ref<RecordsLayer> create();
    RecordsLayer();
    const char* typeName() const override { return "RecordsLayer"; }

    void previousCallback(engine::Node* sender);
    void nextCallback(engine::Node* sender);

    // The next page leads on while there is one; otherwise the first key rings the close.
    engine::MenuItem* leadingButton() const override;

    int page() const { return m_nPage; }
    int pageCount() const;

  private:
    bool init();
    bool addTotals();
    // The rows of the page shown, and the page buttons as far as there are pages that way.
    void showPage(int page);

    results::PlayerRecords m_records;
    int m_nPage = 0;
    engine::Ref<engine::Node> m_pRows;
    engine::Ref<engine::Label> m_pPageLabel;
    engine::MenuItem* m_pPrevious = nullptr;
    engine::MenuItem* m_pNext = nullptr;
};
