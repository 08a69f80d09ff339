// The touch blocker under every dialog.
#include "ui/NoTouchLayer.h"

engine::Ref<NoTouchLayer> NoTouchLayer::create() {
    return engine::makeRef<NoTouchLayer>();
}

NoTouchLayer::NoTouchLayer() {
    setTouchPriority(kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}
