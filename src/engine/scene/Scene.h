// The root of a screen's node tree; the director runs one scene at a time.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Ref<Scene> create() { return makeRef<Scene>(); }
    Scene();
    const char* typeName() const override { return "Scene"; }
    // Transitions take no input while they run.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
