// The promotion catalogue the loading and title screens ask for, served by the apps manager.
#pragma once

#include <cstddef>

#include "promo/AppsManager.h"
#include "ui/PromotionCatalogue.h"

class AppsCatalogue : public ui::PromotionCatalogue {
  public:
    void start() override { AppsManager::getInstance()->start(); }
    std::size_t appCount() const override { return AppsManager::getInstance()->getApps().size(); }
};
