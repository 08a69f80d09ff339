// The gold dialog: free gold through the host's offer wall, and a close that lets a level paused
// beneath it run on. The gold itself arrives later through the host's freeCoin.
#pragma once

#include "engine/Ref.h"
#include "ui/DialogFrame.h"

class BuyGoldLayer : public ui::DialogFrame {
  public:
    // A new dialog for the opener to add; null when one of its pictures is missing.
    static engine::Ref<BuyGoldLayer> create();
    BuyGoldLayer() : DialogFrame(ui::looks::kBuyGold) {}
    const char* typeName() const override { return "BuyGoldLayer"; }

    void freeCoinsCallback(engine::Node* sender);
    void closeCallback(engine::Node* sender) override;
    void backGame();

  private:
    bool init();
};
