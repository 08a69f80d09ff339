// The level map on a freshly reset game with the real pictures, a first-launch record and every
// registered screen and dialog: taps go through the real touch dispatch.
#pragma once

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/play/PlayFieldFixture.h"
#include "progression/LifeRecord.h"
#include "progression/MainMenuLayer.h"
#include "record/PlayerRecord.h"
#include "shell/ScreenSetup.h"

namespace maptest {

class MapTest : public playtest::PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        shell::registerScreens();
        record::record().writeFirstLaunchValues();
    }

    // Lives as a player who has just played has them: counted from now, so the lives bar's
    // catch-up adds none.
    static void setLives(int lives) {
        record::record().set(record::kLifeCount, lives);
        lives::saveGameTime();
    }
    // The map as the running scene, its first frame done.
    MainMenuLayer* openMap() {
        engine::Ref<engine::Scene> scene = MainMenuLayer::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        director().replaceScene(scene);
        step();
        map = dynamic_cast<MainMenuLayer*>(scene->getChildren().front().get());
        return map;
    }
    // A tap, and the frame after it when a button's handler runs.
    void press(engine::Vec2 p) {
        director().queueTouch(engine::TouchPhase::Began, p);
        step();
        director().queueTouch(engine::TouchPhase::Ended, p);
        step(2);
    }
    // A tap on a node's centre, wherever it stands in the window.
    void pressNode(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        press(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    static void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
    // The map's topmost child of type T (a dialog), or null.
    template <class T>
    T* dialogOn(engine::Node& parent) const {
        T* found = nullptr;
        for (const engine::Ref<engine::Node>& child : parent.getChildren()) {
            if (auto* d = dynamic_cast<T*>(child.get())) found = d;
        }
        return found;
    }

    MainMenuLayer* map = nullptr;
};

}  // namespace maptest
