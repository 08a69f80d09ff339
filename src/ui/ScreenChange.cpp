// Going to another screen.
#include "ui/ScreenChange.h"

#include "engine/Director.h"
#include "engine/TransitionFade.h"

namespace ui {

bool goTo(Screen screen, int argument, Fade fade, const std::function<void()>& onceMade) {
    engine::Ref<engine::Scene> scene = screens().make(screen, argument);
    // Nothing has changed yet, so a failed make also skips the side effects of onceMade.
    if (!scene) return false;
    if (onceMade) onceMade();
    // The fade is itself a scene wrapped around the new one, so replaceScene takes either; zero or
    // negative seconds cut.
    if (fade.seconds > 0) scene = engine::TransitionFade::create(fade.seconds, scene);
    engine::Director::instance().replaceScene(scene);
    return true;
}

bool goTo(Screen screen, int argument, Fade fade) {
    return goTo(screen, argument, fade, nullptr);
}

bool goTo(Screen screen, Fade fade) {
    return goTo(screen, 0, fade, nullptr);
}

}  // namespace ui
