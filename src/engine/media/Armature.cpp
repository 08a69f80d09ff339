// Skeletal character nodes.
#include "engine/media/Armature.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

// Plays a registered armature as a scene node. Armature::create looks up the shared definition,
// and the node and its player both hold it. The node's update advances the player; draw then asks
// the player for the current pose, turns it into bone transforms with composeWorld and emits one
// quad for each visible bone that has a frame. Frames are looked up by name on first use and kept
// in frames_.
bool ArmatureAnimation::play(const std::string& movementName) {
    int index = player_.armature().movementIndex(movementName);
    if (index < 0) {
        log("armature: [%s] no movement \"%s\"", player_.armature().name.c_str(),
            movementName.c_str());
        return false;
    }
    return player_.play(index);
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(player_.armature().movements.size());
}

Ref<Armature> Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureDef> def = ArmatureDataManager::shared().getArmature(name);
    if (!def) {
        log("armature: [%s] not registered", name.c_str());
        return nullptr;
    }
    // makeRef cannot be used here, because the constructor is private to this class.
    return Ref(new Armature(std::move(def)));
}

Armature::Armature(std::shared_ptr<const ArmatureDef> def) : def_(def), animation_(def) {}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    animation_.player_.update(dt);
}

SpriteFrame* Armature::frameNamed(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        SpriteFrameCache& cache = SpriteFrameCache::instance();
        Ref<SpriteFrame> frame = cache.hasSpriteFrame(name) ? cache.getSpriteFrame(name) : nullptr;
        if (!frame)
            log("armature: [%s] bone frame \"%s\" missing", def_->name.c_str(), name.c_str());
        // A null result is stored as well, so the cache lookup and the log line happen once per
        // name for this node.
        it = frames_.emplace(name, frame).first;
    }
    return it->second.get();
}

// A bone's frame hangs on the bone at its anchor (fractions of the untrimmed frame from its
// lower left); a trimmed frame sits inside that box shifted by its offset, as sprites do.
void Armature::draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) {
    if (tint.opacity == 0) return;
    std::vector<BonePose> poses = animation_.player_.pose();
    Vec2 origin = getAnchorPointInPoints();
    AffineTransform armatureSpace =
        world.multiply(AffineTransform::translation(origin.x, origin.y));
    for (const BoneWorld& placed : composeWorld(*def_, poses)) {
        // poses and def_->bones are indexed by bone number, so placed.bone must be used, not the
        // position in this loop.
        const BonePose& pose = poses[placed.bone];
        if (pose.frame.empty() || pose.opacity <= 0) continue;
        SpriteFrame* frame = frameNamed(pose.frame);
        if (!frame || !frame->getTexture()) continue;
        const BoneDef& bone = def_->bones[placed.bone];
        const BoneTransform& t = placed.transform;
        AffineTransform boneWorld = armatureSpace.multiply({t.a, t.b, t.c, t.d, t.tx, t.ty});
        Size full = frame->getOriginalSize();
        Size shown = frame->getRect().size;
        // Gives the lower left corner of the trimmed quad relative to the bone. With a full size
        // of 100x80, a shown size of 60x40, anchors of 0.5 and an offset of (5, -3), x is -50 + 20
        // + 5 = -25 and y is -40 + 20 - 3 = -23.
        Vec2 at{
            -bone.anchorX * full.width + (full.width - shown.width) / 2 + frame->getOffset().x,
            -bone.anchorY * full.height + (full.height - shown.height) / 2 + frame->getOffset().y};
        // The bone's and the node's opacities multiply: 128 with a tint of 127 gives 63.75, stored
        // as 63. Clamping first keeps the product within a byte.
        auto opacity =
            static_cast<uint8_t>(std::clamp(pose.opacity, 0.0f, 255.0f) * tint.opacity / 255.0f);
        Vertex quad[4];
        makeQuad(quad, boneWorld, Rect{at, shown},
                 regionUV(frame->getRect(), frame->getTexture()->getContentSize(),
                          frame->isRotated(), false, false),
                 tintColor(tint.color, opacity));
        renderer.drawQuad(frame->getTexture(), quad);
    }
}

void Armature::dumpFields(nlohmann::json& out) const {
    Node::dumpFields(out);
    out["armature"] = def_->name;
    out["movement"] = animation_.getCurrentMovementIndex();
    out["playing"] = animation_.isPlaying();
}

}  // namespace engine
