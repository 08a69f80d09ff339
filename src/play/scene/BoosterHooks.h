// What the game scene asks of the boosters, which sit a layer above the play field: loading a
// special shot into the cannon and giving it back, spending its unit as it leaves, the swap
// button's cancel, and the freeze and the push-up. A small interface the higher layer
// implements, as every service a lower layer needs is; this one belongs to one bar over one
// scene, so instead of the services table the booster bar installs it on the scene it opens
// over (GameScene::setBoosters), and it goes with the scene. A scene without it logs the
// booster notifications and plays on with plain bubbles.
#pragma once

#include "engine/Geometry.h"

class BoosterHooks {
  public:
    virtual ~BoosterHooks() = default;
    // "msg_select" with booster tag 608 to 613.
    virtual void select(int tag) = 0;
    // "msg_dis_select": the plain bubble back into the cannon, if one was set aside.
    virtual void giveBack() = 0;
    // The special shot of `kind` in the cannon is fired now: its unit is spent, once.
    virtual void shotLeaves(int kind) = 0;
    // The swap button pressed while a special shot waits in the cannon.
    virtual void cancel() = 0;
    // A tap at `point` that no button took: on a locked booster's slot, a small notice says at
    // which level it unlocks, and the answer is true.
    virtual bool tellLocked(engine::Vec2 point) = 0;
};
