// The gold dialog: free gold, and a close that lets a level paused beneath it run on. On the
// phone the host's offer wall pays later, through the host's freeCoin; on the desktop, which has
// no offer wall, the dialog gives the desktop's own gift and counts down to the next one.
#pragma once

#include "engine/Label.h"
#include "engine/Ref.h"
#include "ui/DialogFrame.h"

class BuyGoldLayer : public ui::DialogFrame {
  public:
    // A new dialog for the opener to add; null when one of its pictures is missing.
    static engine::Ref<BuyGoldLayer> create();
    BuyGoldLayer();
    const char* typeName() const override { return "BuyGoldLayer"; }

    void freeCoinsCallback(engine::Node* sender);
    void closeCallback(engine::Node* sender) override;
    void backGame();

    // The gift's words, on the desktop; none on the phone.
    engine::Label* giftLabel() const { return m_pGift.get(); }

  private:
    bool init();
    // The gift's words as the clock stands: waiting, or when the next comes.
    void showGift();

    bool m_bOwnGift;
    bool m_bJustGiven = false;
    engine::Ref<engine::Label> m_pGift;
};
