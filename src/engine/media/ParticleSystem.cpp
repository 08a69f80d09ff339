// Particle effect nodes.
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// Turns a particle file into a scene node that simulates and draws the effect. Creation resolves
// the path, reads the settings, picks a texture and hands the settings to an emitter, giving up
// with nullptr if a step fails. On each update the node passes its reference position to the
// emitter, and drawing then asks the emitter where each particle belongs relative to the node.
// Drawing therefore relies on the reference position of the last update. With automatic removal
// on, the node leaves its parent once the emitter is no longer active.
bool fileBesideOrFound(const std::string& resolvedFile, const std::string& name) {
    if (name.empty() || !FileUtils::isSafeAssetName(name)) return false;
    std::error_code ec;
    auto beside = std::filesystem::path(resolvedFile).parent_path() / name;
    // The error_code form makes a file system error count as "not a file" instead of throwing.
    return std::filesystem::is_regular_file(beside, ec) || FileUtils::instance().isFileExist(name);
}

// The named picture when there is one, else the embedded image.
Ref<Texture> effectTexture(const std::string& resolvedFile, const ParticleConfig& config) {
    if (fileBesideOrFound(resolvedFile, config.textureFile)) {
        return TextureCache::instance().addImageBeside(resolvedFile, config.textureFile);
    }
    if (!config.embeddedImage.empty()) {
        // The cache name is built from the particle file's path, so embedded pictures of different
        // files get different names.
        return TextureCache::instance().addImageData(resolvedFile + "#textureImageData",
                                                     config.embeddedImage);
    }
    return nullptr;
}

uint8_t channel(float fraction, uint8_t scale) {
    // Clamping first keeps the result within 0 to scale, so it fits the byte. A fraction of 0.5
    // with scale 255 is 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * scale));
}

}  // namespace

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    std::string path = FileUtils::instance().fullPathForFilename(plistName);
    if (path.empty()) {
        log("particles: [%s] file not found", plistName.c_str());
        return nullptr;
    }
    std::optional<PlistValue> root = readPlistFile(path);
    if (!root) return nullptr;  // the reader logged why
    // The name as given by the caller labels the log lines and is what dumpFields reports; the
    // resolved path serves only for finding files.
    std::optional<ParticleConfig> config = readParticleConfig(*root, plistName);
    if (!config) return nullptr;
    Ref<Texture> texture = effectTexture(path, *config);
    if (!texture) {
        log("particles: [%s] no texture: %s is missing and %s", plistName.c_str(),
            config->textureFile.c_str(),
            config->embeddedImage.empty() ? "none is embedded" : "the embedded one is unusable");
        return nullptr;
    }
    return Ref(new ParticleSystem(std::move(*config), std::move(texture), plistName));
}

// The config is used as passed in, without the reader's limits, and the file name stays empty.
Ref<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config, Ref<Texture> texture) {
    return Ref(new ParticleSystem(std::move(config), std::move(texture), ""));
}

ParticleSystem::ParticleSystem(ParticleConfig config, Ref<Texture> texture, std::string file)
    : emitter_(std::move(config)), texture_(std::move(texture)), file_(std::move(file)) {}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Free particles are placed in the world, relative ones in the parent; grouped ones need none.
ParticleVec ParticleSystem::referencePosition() const {
    Vec2 p;
    switch (emitter_.positionType()) {
        case ParticlePositionType::Free:
            p = convertToWorldSpace({0, 0});
            break;
        case ParticlePositionType::Relative:
            p = getPosition();
            break;
        // The emitter returns grouped positions before looking at the reference, so this value
        // does not affect them.
        case ParticlePositionType::Grouped:
            break;
    }
    return {p.x, p.y};
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, referencePosition());
    if (autoRemove_ && !emitter_.isActive() && getParent()) {
        // The parent may hold the last reference to this node, so a local one keeps it alive until
        // removeFromParent() has returned.
        Ref<ParticleSystem> keep = this;
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) {
    // Leaving here, before the blend mode is touched, means there is nothing to restore.
    if (emitter_.particleCount() == 0 || tint.opacity == 0) return;
    // Only the destination factor decides the mode; the source factor is not consulted here.
    bool additive = emitter_.config().blendDestination == 1;  // GL_ONE
    if (additive) renderer.setBlendMode(BlendMode::Additive);
    // Texture v runs down while the node's y runs up, so the lower corners take v = 1. Both tables
    // must keep the same corner order.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Vec2 corner[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Particle& p : emitter_.particles()) {
        ParticleVec at = emitter_.drawPosition(p);
        float half = p.size / 2;
        float turn = p.rotation * static_cast<float>(M_PI) / 180;
        // The corners are one unit from the centre on each axis, so the sine and cosine are scaled
        // by half the size. For size 20 and no turn, c is 10 and s is 0; at 90 degrees the upper
        // right corner moves to the lower right.
        float c = std::cos(turn) * half, s = std::sin(turn) * half;
        // Node opacity scales only the alpha channel; red, green and blue are scaled by the tint
        // colour.
        Color4B color{channel(p.color.r, tint.color.r), channel(p.color.g, tint.color.g),
                      channel(p.color.b, tint.color.b), channel(p.color.a, tint.opacity)};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            // Clockwise turn of the corner about the particle's centre.
            Vec2 local{at.x + corner[i].x * c + corner[i].y * s,
                       at.y - corner[i].x * s + corner[i].y * c};
            quad[i] = Vertex{world.apply(local), color, uv[i]};
        }
        renderer.drawQuad(texture_.get(), quad);
    }
    // Puts alpha blending back so that whatever is drawn next is not added to the picture.
    if (additive) renderer.setBlendMode(BlendMode::Alpha);
}

void ParticleSystem::dumpFields(nlohmann::json& out) const {
    Node::dumpFields(out);
    out["file"] = file_;
    out["particles"] = emitter_.particleCount();
}

}  // namespace engine
