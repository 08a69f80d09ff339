// A particle effect node: loads a particle-designer property list, runs its simulation from
// the node's own per-frame update and draws every particle as a tinted, turned square of the
// effect's texture at the node's origin.
#pragma once

#include <optional>
#include <string>

#include "engine/media/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    // nullptr (after one log line naming the file) when the file is missing or malformed or
    // has no usable texture. The texture is `textureFileName` looked for beside the file and
    // then through the search path, else the image embedded in the file.
    static Ref<ParticleSystem> create(const std::string& plistName);
    // An effect from settings made in code, drawn with the given texture (nullptr: plain
    // squares of the particle colour).
    static Ref<ParticleSystem> createWithConfig(ParticleConfig config, Ref<Texture> texture);

    const char* typeName() const override { return "ParticleSystem"; }

    void setPositionType(ParticlePositionType type) { emitter_.setPositionType(type); }
    ParticlePositionType getPositionType() const { return emitter_.positionType(); }
    // A finite effect then removes itself from its parent once its last particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void stopSystem() { emitter_.stopSystem(); }
    void resetSystem() { emitter_.resetSystem(); }
    bool isActive() const { return emitter_.isActive(); }
    int getParticleCount() const { return emitter_.particleCount(); }
    const ParticleEmitter& getEmitter() const { return emitter_; }
    Texture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) override;
    void dumpFields(nlohmann::json& out) const override;

  private:
    ParticleSystem(ParticleConfig config, Ref<Texture> texture, std::string file);
    ParticleVec referencePosition() const;

    ParticleEmitter emitter_;
    Ref<Texture> texture_;
    std::string file_;
    bool autoRemove_ = false;
};

}  // namespace engine
