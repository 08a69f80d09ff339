// Where the board being played was opened from.
#include "ui/PlayOrigin.h"

#include "ui/ScreenChange.h"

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

bool inTrial() {
    return origin == PlayOrigin::Editor;
}

bool backToEditor(int levelNumber) {
    if (!goTo(Screen::Editor, levelNumber)) return false;
    origin = PlayOrigin::Map;
    return true;
}

}  // namespace ui
