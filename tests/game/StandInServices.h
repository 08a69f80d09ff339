// Services the tests provide in place of the top of the game's: a promotion catalogue holding a
// set number of apps, and a launch that runs a set scene (or makes none).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/GameApp.h"
#include "ui/PromotionCatalogue.h"

namespace standins {

class FixedCatalogue : public ui::PromotionCatalogue {
  public:
    explicit FixedCatalogue(std::size_t apps) : apps_(apps) {}
    void start() override {}
    std::size_t appCount() const override { return apps_; }

  private:
    std::size_t apps_;
};

class MadeLaunch : public LaunchScene {
  public:
    explicit MadeLaunch(std::function<engine::Ref<engine::Scene>()> make)
        : make_(std::move(make)) {}
    engine::Ref<engine::Scene> make() override { return make_(); }
    std::vector<std::string> picturesShownFirst() const override { return {}; }

  private:
    std::function<engine::Ref<engine::Scene>()> make_;
};

}  // namespace standins
