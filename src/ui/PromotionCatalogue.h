// The promotion catalogue as the loading and title screens see it. The promotion code installs
// its catalogue here at start-up; until it does, starting does nothing and the catalogue holds
// no app, so no screen waits for it or shows a promotion.
#pragma once

#include <cstddef>
#include <functional>

namespace ui {

struct PromotionCatalogue {
    // Starts fetching the catalogue; must return at once (the loading screen calls it).
    std::function<void()> start;
    // The number of apps the catalogue holds now.
    std::function<std::size_t()> appCount;
};

// Installs the catalogue; empty functions leave the stand-in's answer.
void setPromotionCatalogue(PromotionCatalogue catalogue);
void startPromotionCatalogue();
std::size_t promotionAppCount();

}  // namespace ui
