// The buy-lives dialog: one life for 80 gold while fewer than five are left. After a sale the
// buy button goes dead and the dialog closes itself 1.6 s later.
#pragma once

#include "engine/core/Ref.h"
#include "ui/DialogFrame.h"

class BuyLifeLayer : public ui::DialogFrame {
  public:
    static constexpr float kCloseDelay = 1.6f;

    // A new dialog for the opener to add; null when one of its pictures is missing.
    static engine::Ref<BuyLifeLayer> create();
    BuyLifeLayer() : DialogFrame(ui::looks::kBuyLife) {}
    const char* typeName() const override { return "BuyLifeLayer"; }

    void payCallback(engine::Node* sender);
    void changeScene();

  private:
    bool init();
    bool addPriceButton();
    void closeLater(float);
};
