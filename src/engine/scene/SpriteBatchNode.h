// A parent for many sprites of one texture. The renderer batches consecutive quads of one
// texture anyway, so this node mainly keeps the shared texture alive and at hand.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
  public:
    // nullptr (and a log line) when the file is missing. The capacity is a size hint.
    static Ref<SpriteBatchNode> create(const std::string& file, size_t capacity = 29);
    const char* typeName() const override { return "SpriteBatchNode"; }
    Texture* getTexture() const { return texture_.get(); }
    void addChild(Ref<Node> child, int z, int tag) override;
    using Node::addChild;

  private:
    Ref<Texture> texture_;
};

}  // namespace engine
