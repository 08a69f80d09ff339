// Bubble sprites.
#include "play/scene/Bubble.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/TextureCache.h"
#include "play/rules/BubbleTables.h"

// Makes bubble sprites from a kind's picture and adds the kind and cell to the sprite's dump; a
// new bubble keeps row and column -1 until the board places it.
engine::Ref<Bubble> Bubble::create() {
    auto bubble = engine::makeRef<Bubble>();
    bubble->setAnchorPoint({0.5f, 0.5f});
    return bubble;
}

engine::Ref<Bubble> Bubble::createWithKind(BUBBLE_COLOR kind) {
    const char* picture = bubblePictureFor(kind);
    if (!picture) {
        engine::log("board: [kind %d] no bubble picture for this kind", static_cast<int>(kind));
        return nullptr;
    }
    // The texture is fetched before the bubble is made, so a failed load returns null with no
    // half-built bubble left.
    engine::Ref<engine::Texture> texture = engine::TextureCache::instance().addImage(picture);
    if (!texture) return nullptr;
    auto bubble = create();
    bubble->setTexture(texture);
    bubble->setBubbleColor(kind);
    return bubble;
}

void Bubble::dumpFields(nlohmann::json& out) const {
    engine::Sprite::dumpFields(out);
    out["kind"] = static_cast<int>(kind_);
    out["row"] = row_;
    out["col"] = col_;
}
