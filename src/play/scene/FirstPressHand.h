// The hand that teaches a new player to aim: on level 1 of a new record it presses above the
// danger line and drags, over and over, until the first shot leaves the cannon. Once a shot
// has left on any level it is never shown again.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

inline constexpr int kFirstPressHandTag = 412;

class FirstPressHand {
  public:
    static constexpr const char* kPicture = "guide_hand.png";

    // The hand is due on this 0-based level for the record as it stands.
    static bool due(int level);
    // Puts the hand on `scene` above the board and below the bars when it is due; nothing when
    // it is not or its picture is missing.
    void show(engine::Node& scene, int level);
    // A shot has left: the hand goes for good, on this level and every later one.
    void shotLeft();

    engine::Sprite* hand() const { return hand_.get(); }

  private:
    engine::Ref<engine::Sprite> hand_;
};
