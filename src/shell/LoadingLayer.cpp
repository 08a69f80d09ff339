// The loading screen and the first-launch creation of the player record.
#include "shell/LoadingLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "record/PlayerRecord.h"
#include "shell/LoadingPicture.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenChange.h"

engine::Ref<engine::Scene> LoadingLayer::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::makeRef<LoadingLayer>());
    return scene;
}

const std::vector<std::string>& LoadingLayer::preloadedPictures() {
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 8; ++i) {
            names.push_back("picture/mainmenu/checkpoint_background" + std::to_string(i) + ".jpg");
        }
        for (int i = 0; i <= 3; ++i) {
            const std::string stem = "picture/mainmenu/with_concern0" + std::to_string(i);
            names.push_back(stem + ".png");
            names.push_back(stem + "_on.png");
        }
        names.push_back("picture/mainmenu/with_concern04_no.png");
        return names;
    }();
    return pictures;
}

void LoadingLayer::onEnter() {
    LoadingDelegate::onEnter();
    engine::log("loading: [launch] shown");
    shell::addLoadingPicture(*this, true);
    ui::startPromotionCatalogue();
    setDelegate(this);
    isHaveSaveFile();
    loading();
}

void LoadingLayer::loading() {
    const std::vector<std::string>& pictures = preloadedPictures();
    m_nNumberOfSprites = static_cast<int>(pictures.size());
    for (const std::string& name : pictures) {
        // The request holds the screen until it is answered, so a count never lands on a
        // screen that has gone.
        engine::Ref<LoadingLayer> self(this);
        engine::TextureCache::instance().addImageAsync(
            name, [self, name](engine::Ref<engine::Texture> texture) {
                self->loaded(name, texture.get());
            });
    }
}

void LoadingLayer::loaded(const std::string& name, engine::Texture* texture) {
    if (!texture) {
        engine::log("loading: [%s] did not load; counted all the same so the title opens",
                    name.c_str());
    }
    loadingCallBack(texture);
}

void LoadingLayer::loadingFinished() {
    if (m_bFinished) return;
    m_bFinished = true;
    engine::Director& director = engine::Director::instance();
    // A script or a test may have opened (or asked for) another screen over the loading; it
    // stays.
    if (!isRunning() || director.getRunningScene() != getParent() || director.hasPendingScene()) {
        engine::log("loading: [launch] finished after the screen was left; no title");
        return;
    }
    if (ui::goTo(ui::Screen::Title, ui::Fade{kFadeToTitle})) {
        engine::log("loading: [launch] %d of %d pictures in; on to the title",
                    m_nNumberOfLoadedSprites, m_nNumberOfSprites);
    }
}

bool LoadingLayer::isHaveSaveFile() {
    record::PlayerRecord& rec = record::record();
    if (rec.get(record::kIsHaveSaveFileXml)) return true;
    // One transaction: the flag that says "the record exists" commits together with every
    // value, so a launch killed here finds either nothing (and starts over) or all of it.
    if (!rec.transaction([&rec] { rec.writeFirstLaunchValues(); })) {
        engine::log("record: [%s] the first-launch record was not written; next launch tries again",
                    record::kIsHaveSaveFileXml.name.c_str());
    }
    rec.flush();
    return false;
}
