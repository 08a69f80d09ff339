// A parent for many sprites of one texture.
#include "engine/scene/SpriteBatchNode.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// Holds one texture for a group of sprites and compares each added child with it; a mismatch is
// logged, and the child is added all the same.
Ref<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t) {
    Ref<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    Ref<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    batch->texture_ = texture;
    return batch;
}

void SpriteBatchNode::addChild(Ref<Node> child, int z, int tag) {
    // The cast gives null for a node that is not a Sprite, which is logged as well.
    auto* sprite = dynamic_cast<Sprite*>(child.get());
    if (!sprite || sprite->getTexture() != texture_.get()) {
        log("batch: [%s] child drawn from another texture; it still draws, unbatched",
            texture_->getName().c_str());
    }
    Node::addChild(std::move(child), z, tag);
}

}  // namespace engine
