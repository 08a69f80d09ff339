// The cannon and its queue: the ready bubble at the shoot point, the waiting bubble in its
// house beside it, the barrel that turns with the aim, the ring and the light that show the
// ready bubble's kind, and the swap between the two bubbles. The game scene holds one and
// forwards its cannon methods to it; the cannon's pictures are children of that scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "play/scene/Bubble.h"
#include "play/scene/BubbleLayer.h"

// Where the waiting bubble sits, in scene coordinates.
inline constexpr engine::Vec2 kWaitPoint{720.0f / 5.6f, 1280.0f / 5.5f};
// How long the waiting bubble takes to move into the cannon after a shot.
inline constexpr float kMoveIntoCannonSeconds = 0.09f;

class Cannon {
  public:
    // The cannon's pictures go into `scene`, the layer it stands on.
    explicit Cannon(engine::Node& scene) : scene_(scene) {}
    // Every picture build and loadQueue load, the ring and light of each kind among them.
    static std::vector<std::string> pictures();

    // The platform, the barrel with its top, light and ring, the screws; false when a picture
    // is missing.
    bool build();
    // The house and the two bubbles of the queue, drawn from the colours on `board`.
    bool loadQueue(BubbleLayer& board);
    // A new waiting bubble in the house.
    bool makeWaitBubble(BubbleLayer& board);
    // The ring and the light show the ready bubble's kind.
    void showReadyKind();
    // The barrel and its top turn to `angle` (clockwise degrees, 0 straight up).
    void turnBarrel(float angle);
    // The ring spins the way the shot leaves, right or left.
    void spinRing(bool right);
    // The muzzle flash as the shot leaves.
    void flash();
    // After a shot: the waiting bubble moves into the cannon (drawn again first when its
    // colour has left the board) and a new waiting bubble grows in.
    void advance(BubbleLayer& board);
    // The swap button: the ready bubble goes to the house and the waiting bubble into the
    // cannon. Nothing without both.
    void swap();
    // `bubble` becomes the ready bubble; the one it replaces is the caller's to keep or drop.
    void setReady(engine::Ref<Bubble> bubble) { ready_ = std::move(bubble); }
    // The end of a level: the ring stops turning.
    void stopRing();

    // From the shot until the next bubble moves in, the ready bubble is the shot itself.
    const engine::Ref<Bubble>& ready() const { return ready_; }
    const engine::Ref<Bubble>& waiting() const { return waiting_; }
    engine::Sprite* barrel() const { return barrel_.get(); }
    engine::Sprite* ring() const { return ring_.get(); }
    engine::Sprite* light() const { return light_.get(); }

  private:
    void loadFrames();

    engine::Node& scene_;
    engine::Ref<Bubble> ready_;
    engine::Ref<Bubble> waiting_;
    engine::Ref<engine::Sprite> barrel_;
    engine::Ref<engine::Sprite> barrelTop_;
    engine::Ref<engine::Sprite> light_;
    engine::Ref<engine::Sprite> ring_;
    // The kinds up to the special shots, each with a ring and a light.
    static constexpr std::size_t kRingKinds = 12;
    std::array<engine::Ref<engine::SpriteFrame>, kRingKinds> ringFrames_;
    std::array<engine::Ref<engine::SpriteFrame>, kRingKinds> lightFrames_;
};
