#include "ui/PlayOrigin.h"

namespace ui {

namespace {
PlayOrigin origin = PlayOrigin::Map;
}

void setPlayOrigin(PlayOrigin value) {
    origin = value;
}

PlayOrigin playOrigin() {
    return origin;
}

}  // namespace ui
