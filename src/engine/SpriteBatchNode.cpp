// A parent for many sprites of one texture.
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

// Loads the texture shared by a parent's children and logs children that do not use it; the
// capacity is ignored.
Ref<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t) {
    Ref<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    Ref<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    batch->texture_ = texture;
    return batch;
}

void SpriteBatchNode::addChild(Ref<Node> child, int z, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child.get());
    // Sprites without a texture yet are logged too. Only adding checks this, so a texture changed
    // later goes unnoticed.
    if (!sprite || sprite->getTexture() != texture_.get()) {
        log("batch: [%s] child drawn from another texture; it still draws, unbatched",
            texture_->getName().c_str());
    }
    Node::addChild(std::move(child), z, tag);
}

}  // namespace engine
