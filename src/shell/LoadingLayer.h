// The loading screen: the loading picture with its animations while the player record is made
// on the first launch, the promotion catalogue starts, and the level map's large pictures load
// in the background; once all of them are in, a 0.2 s fade into the title.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "shell/LoadingDelegate.h"

class LoadingLayer : public LoadingDelegate {
  public:
    static constexpr float kFadeToTitle = 0.2f;

    // A new scene holding a new loading screen.
    static engine::Ref<engine::Scene> scene();
    const char* typeName() const override { return "LoadingLayer"; }

    // The pictures loaded here, in the order they are asked for: the map's backgrounds and
    // level buttons, so the map opens without reading them.
    static const std::vector<std::string>& preloadedPictures();

    void onEnter() override;
    void loading() override;
    // The title replaces this screen through the fade; only the first call does anything, and
    // only while this screen is the one running (a screen opened over it meanwhile stays).
    void loadingFinished() override;

    // Creates the player record on the first launch, all of it in one transaction and then
    // flushed, so a kill part-way leaves either no record or the whole record. True when the
    // record already existed (nothing is changed), false when it has just been created.
    static bool isHaveSaveFile();

  private:
    void loaded(const std::string& name, engine::Texture* texture);

    bool m_bFinished = false;
};
