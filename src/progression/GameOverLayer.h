// The level-failed dialog over the game scene. Opening it spends the life the lost attempt
// cost (a full set of five going to four starts the countdown); it offers a retry of the same
// level, which needs a life left, and a way back to the level map. A level editor's trial spends
// nothing, retries for no life and goes back to the editor.
#pragma once

#include "engine/core/Ref.h"
#include "ui/DialogFrame.h"

class GameOverLayer : public ui::DialogFrame {
  public:
    // None when a picture of the dialog is missing; the life is spent either way.
    static engine::Ref<GameOverLayer> create();
    GameOverLayer();
    const char* typeName() const override { return "GameOverLayer"; }

    bool init();
    void saveGameTime();
    void retryCallback(engine::Node* sender);
    void closeCallback(engine::Node* sender) override;
};
