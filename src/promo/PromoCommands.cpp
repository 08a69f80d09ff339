// The driver's promotion commands.
#include "promo/PromoCommands.h"

#include <chrono>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "promo/AppPushDialogLayer.h"
#include "promo/AppsManager.h"

namespace {

bool holdsPromotion(const engine::Node& node) {
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        if (dynamic_cast<const AppPushDialogLayer*>(child.get()) || holdsPromotion(*child))
            return true;
    }
    return false;
}

std::optional<std::string> openPromotion(engine::ScriptHost&, const engine::ScriptCommand&) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return "no scene is running";
    // The title opens its own once the catalogue is known; a second would double the dimming.
    if (holdsPromotion(*scene)) {
        engine::log("promo: [dialog] one is open already");
        return std::nullopt;
    }
    engine::Ref<AppPushDialogLayer> dialog = AppPushDialogLayer::create();
    // Nothing to promote is an answer, not a script error: the title screen shows nothing then.
    if (!dialog) {
        engine::log("promo: [dialog] no app to promote");
        return std::nullopt;
    }
    scene->addChild(dialog, AppPushDialogLayer::kDepth);
    return std::nullopt;
}

// The network answers in real time while the script's clock runs as fast as it can.
std::optional<std::string> waitForPromotion(engine::ScriptHost& host,
                                            const engine::ScriptCommand& command) {
    const double limit = command.args.empty() ? 10.0 : command.number(0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (AppsManager::getInstance()->busy() && std::chrono::steady_clock::now() < until) {
        host.stepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    host.stepFrame();  // the dialog takes in what the last completion brought
    if (AppsManager::getInstance()->busy())
        engine::log("promo: [wait] still waiting after %gs", limit);
    return std::nullopt;
}

}  // namespace

void registerPromoCommands(engine::ScriptCommandSet& commands) {
    commands.add("promo", {}, openPromotion, engine::ScriptTarget::RunningScene);
    commands.add("promo-wait", {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true}},
                 waitForPromotion);
}
