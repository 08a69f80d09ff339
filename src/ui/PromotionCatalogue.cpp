// The promotion catalogue, through the services table.
#include "ui/PromotionCatalogue.h"

#include "ui/Services.h"

namespace ui {

void startPromotionCatalogue() {
    if (PromotionCatalogue* catalogue = services().find<PromotionCatalogue>()) catalogue->start();
}

std::size_t promotionAppCount() {
    const PromotionCatalogue* catalogue = services().find<PromotionCatalogue>();
    return catalogue ? catalogue->appCount() : 0;
}

}  // namespace ui
