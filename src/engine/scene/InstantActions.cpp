// Actions that act once.
#include "engine/scene/InstantActions.h"

namespace engine {

// Each callback may remove the node or stop this action; the local holds keep both alive
// until the call returns.
void CallFunc::update(float) {
    Ref<Action> keep = this;
    Ref<Node> node = target_;
    if (fn_) fn_();
}

void CallFuncN::update(float) {
    Ref<Action> keep = this;
    Ref<Node> node = target_;
    if (fn_) fn_(node.get());
}

void RemoveSelf::update(float) {
    Ref<Action> keep = this;
    Ref<Node> node = target_;
    node->removeFromParent(true);
}

}  // namespace engine
