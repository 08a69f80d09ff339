// The driver's promotion commands.
#include "promo/PromoCommands.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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

// The catalogue and its pictures come over the network, in real time, while the script's clock
// runs as fast as it can.
const engine::ScriptRealTimeWait kPromotionWait{[] { return AppsManager::getInstance()->busy(); },
                                                10.0};

// Runs once the transfers have ended or the wait's time is up.
std::optional<std::string> afterPromotionWait(engine::ScriptHost& host,
                                              const engine::ScriptCommand& command) {
    host.stepFrame();  // the dialog takes in what the last completion brought
    if (AppsManager::getInstance()->busy())
        engine::log("promo: [wait] still waiting after %gs", kPromotionWait.limit(command));
    return std::nullopt;
}

}  // namespace

void registerPromoCommands(engine::ScriptCommandSet& commands) {
    commands.add("promo", {}, openPromotion, engine::ScriptTarget::RunningScene);
    commands.addWaiting("promo-wait", {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true}},
                        kPromotionWait, afterPromotionWait);
}
