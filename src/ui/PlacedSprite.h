// A picture as a sprite already anchored and placed, the way the screens lay out their pictures.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace ui {

// None when the picture cannot be had (logged by the texture cache).
inline engine::Ref<engine::Sprite> placedSprite(const char* file, engine::Vec2 at,
                                                engine::Vec2 anchor = {0.5f, 0.5f}) {
    engine::Ref<engine::Sprite> s = engine::Sprite::create(file);
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    return s;
}

}  // namespace ui
