// The promotion catalogue's stand-in until the promotion code installs the real one.
#include "ui/PromotionCatalogue.h"

namespace ui {
namespace {

PromotionCatalogue& installed() {
    static PromotionCatalogue catalogue;
    return catalogue;
}

}  // namespace

void setPromotionCatalogue(PromotionCatalogue catalogue) {
    installed() = std::move(catalogue);
}

void startPromotionCatalogue() {
    if (installed().start) installed().start();
}

std::size_t promotionAppCount() {
    return installed().appCount ? installed().appCount() : 0;
}

}  // namespace ui
