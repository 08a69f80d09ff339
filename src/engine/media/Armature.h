// A skeletal character node: the bones of a registered armature, each showing a sprite frame,
// posed by the playing movement and drawn in the armature's z order. Its movement advances
// from the node's own per-frame update, so pausing another node leaves it moving while
// pausing the director stops it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/media/ArmatureData.h"
#include "engine/media/ArmaturePlayer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// The playback controls of one armature node.
class ArmatureAnimation {
  public:
    explicit ArmatureAnimation(std::shared_ptr<const ArmatureDef> def) : player_(std::move(def)) {}
    // Plays movement `index` from its start with the duration, loop flag and tween of the
    // data. An index the armature lacks logs and changes nothing.
    bool playByIndex(int index) { return player_.play(index); }
    // Plays the movement of that name (logged and ignored when absent).
    bool play(const std::string& movementName);
    // Holds the current pose.
    void stop() { player_.stop(); }
    bool isPlaying() const { return player_.isPlaying(); }
    bool isComplete() const { return player_.isComplete(); }
    int getCurrentMovementIndex() const { return player_.currentMovement(); }
    int getMovementCount() const;
    const ArmaturePlayer& player() const { return player_; }

  private:
    friend class Armature;
    ArmaturePlayer player_;
};

class Armature : public Node {
  public:
    // nullptr (logged) when no registered armature has the name.
    static Ref<Armature> create(const std::string& name);

    const char* typeName() const override { return "Armature"; }
    ArmatureAnimation* getAnimation() { return &animation_; }
    const ArmatureDef& getArmatureDef() const { return *def_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) override;
    void dumpFields(nlohmann::json& out) const override;

  private:
    explicit Armature(std::shared_ptr<const ArmatureDef> def);
    // The frame of that name; a missing one is logged once and draws nothing.
    SpriteFrame* frameNamed(const std::string& name);

    std::shared_ptr<const ArmatureDef> def_;
    ArmatureAnimation animation_;
    std::map<std::string, Ref<SpriteFrame>> frames_;
};

}  // namespace engine
