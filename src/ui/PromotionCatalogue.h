// The promotion catalogue as the loading and title screens see it. The promotion code, a layer
// above, provides it in the services table at start-up; without it starting does nothing and
// the catalogue holds no app, so no screen waits for it or shows a promotion.
#pragma once

#include <cstddef>

namespace ui {

class PromotionCatalogue {
  public:
    virtual ~PromotionCatalogue() = default;
    // Starts fetching the catalogue; returns at once (the loading screen calls it).
    virtual void start() = 0;
    // The number of apps the catalogue holds now.
    virtual std::size_t appCount() const = 0;
};

// The provided catalogue's start, when there is one.
void startPromotionCatalogue();
// The provided catalogue's apps; none without one.
std::size_t promotionAppCount();

}  // namespace ui
