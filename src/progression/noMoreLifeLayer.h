// The no-more-lives dialog: tells the player no life is left and leads to the buy-lives dialog,
// which takes its place in the same parent.
#pragma once

#include "engine/core/Ref.h"
#include "ui/DialogFrame.h"

class noMoreLifeLayer : public ui::DialogFrame {
  public:
    // The depth the buy-lives dialog takes in the parent this dialog leaves.
    static constexpr int kBuyLifeDepth = 100;

    // A new dialog for the opener to add; null when one of its pictures is missing.
    static engine::Ref<noMoreLifeLayer> create();
    noMoreLifeLayer() : DialogFrame(ui::looks::kNoMoreLife) {}
    const char* typeName() const override { return "noMoreLifeLayer"; }

    void payCallback(engine::Node* sender);
    void changeScene();

  private:
    bool init();
};
