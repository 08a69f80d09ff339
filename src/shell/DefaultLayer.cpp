// The splash.
#include "shell/DefaultLayer.h"

#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "shell/LoadingPicture.h"
#include "ui/ScreenChange.h"

engine::Ref<engine::Scene> DefaultLayer::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<DefaultLayer> layer = engine::makeRef<DefaultLayer>();
    shell::addLoadingPicture(*layer, false);
    scene->addChild(layer);
    return scene;
}

void DefaultLayer::onEnter() {
    engine::Layer::onEnter();
    engine::log("splash: [launch] shown");
    // An action, not a direct call: the splash gets drawn once before it goes.
    runAction(engine::CallFunc::create([this] { DefaultFinished(); }));
}

void DefaultLayer::DefaultFinished() {
    ui::goTo(ui::Screen::Loading);
}
