// What the boosters do in a game scene: a shot booster's special bubble made with its sparks and
// loaded into the cannon while the plain bubble waits hidden beside it, given back on a cancel,
// and spent as it is fired; the freeze and the push-up are handed to the board boosters.
#pragma once

#include "engine/Ref.h"
#include "play/rules/BubbleColor.h"
#include "play/scene/BoosterHooks.h"
#include "play/scene/Bubble.h"
#include "record/BoosterTable.h"
#include "specials/BoardBoosters.h"

class GameScene;
class LockBubbleUi;

class SpecialShots : public BoosterHooks {
  public:
    // Both outlive this: the scene holds it and the bar is the scene's child.
    SpecialShots(GameScene& game, LockBubbleUi& bar);

    void select(int tag) override;
    void giveBack() override;
    void shotLeaves(int kind) override;
    void cancel() override;
    bool tellLocked(engine::Vec2 point) override;

    // A special shot of `kind` 8 to 11 with its sparks; none for any other kind.
    engine::Ref<Bubble> creatSpecialBubble(BUBBLE_COLOR kind);
    // `special` takes the cannon; the plain bubble is set aside, hidden.
    void changeReadyToSpecial(engine::Ref<Bubble> special);

    Bubble* setAside() const { return m_pSetAside.get(); }
    BoardBoosters& boardBoosters() { return m_board; }

  private:
    void loadShot(const record::Booster& booster);

    GameScene& m_game;
    LockBubbleUi& m_bar;
    BoardBoosters m_board;
    // The plain ready bubble while a special shot waits in the cannon; none otherwise.
    engine::Ref<Bubble> m_pSetAside;
};
