// The buy-lives dialog.
#include "progression/BuyLifeLayer.h"

#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/DialogNotice.h"
#include "progression/LifePurchase.h"

// Construction and set-up are separate because set-up can fail; the half-built dialog is then
// released with the local Ref and the opener must check for null.
engine::Ref<BuyLifeLayer> BuyLifeLayer::create() {
    engine::Ref<BuyLifeLayer> layer = engine::makeRef<BuyLifeLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool BuyLifeLayer::init() {
    if (!initFrame()) return false;
    // The box is measured once the frame exists. Positions are fractions of its size, so dividing
    // the width by 1.1 puts the close button about 91% of the way across.
    const engine::Size box = this->box()->getContentSize();
    // The close button goes into the menu before the buy button.
    if (!addButton(kCloseButton, kCloseButtonOn, {box.width / 1.1f, box.height / 1.27f},
                   engine::kInvalidTag, [this](engine::Node* sender) { closeCallback(sender); }) ||
        !addPriceButton()) {
        return false;
    }
    if (!addPicture("shop_rops_box_bg.png", {box.width / 2, box.height / 2}) ||
        !addPicture("shop_icon01_life.png", {box.width / 2, box.height / 2}) ||
        !addPicture("level_multiplication1.png", {box.width / 1.7f, box.height / 1.75f}) ||
        !addPicture("shop_shop_text_get_more_lives.png", {box.width / 2, box.height / 3})) {
        return false;
    }
    // The opening animation starts last, so a dialog with a missing picture is given up before it
    // moves.
    popIn();
    return true;
}

bool BuyLifeLayer::addPriceButton() {
    const engine::Size box = this->box()->getContentSize();
    QZ_MenuItemImage* buy = addButton("through_button_price.png", "through_button_price_on.png",
                                      {box.width / 2, box.height / 6}, ui::kDialogMainButtonTag,
                                      [this](engine::Node* sender) { payCallback(sender); });
    if (!buy) return false;
    // The icon and price are children of the button and are placed in its own coordinates: on a
    // button 200 wide, the icon sits at x = 50 and the price is centred at x = 100.
    const engine::Size n = buy->getNormalImage()->getContentSize();
    engine::Ref<engine::Sprite> icon = engine::Sprite::create("checkpoint_top_icon2.png");
    engine::Ref<engine::LabelAtlas> price = engine::LabelAtlas::create(
        std::to_string(lifeshop::kLifePrice), "through_button_price_digital.png", 40, 60, '0');
    if (!icon || !price) return false;
    icon->setPosition(n.width / 4, n.height / 2);
    buy->addChild(icon);
    price->setAnchorPoint({0.5f, 0.5f});
    price->setPosition(n.width / 2, n.height / 2);
    buy->addChild(price);
    return true;
}

// The sale is decided and carried out by buyOneLife; this method turns its result into a notice
// and, after a sale, into the delayed close.
void BuyLifeLayer::payCallback(engine::Node* sender) {
    switch (lifeshop::buyOneLife()) {
        case lifeshop::Sale::LivesFull:
            engine::log("life enought!!");
            notice::show(*this, notice::kLivesFull);
            break;
        case lifeshop::Sale::ShortOfGold:
            engine::log(" no gold!!");
            engine::log("you have to get more nut!!");
            notice::show(*this, notice::kNoGold);
            break;
        // Nothing was sold, so the button stays enabled and the player can press it again.
        case lifeshop::Sale::NotSaved:
            break;
        case lifeshop::Sale::Sold:
            // Without this, a second press during the 1.6 s before closing would ask for another
            // life. A sender that is null or not a menu item is skipped.
            if (auto* buy = dynamic_cast<engine::MenuItem*>(sender)) buy->setEnabled(false);
            notice::show(*this, notice::kLifeBought);
            scheduleOnce(&BuyLifeLayer::closeLater, kCloseDelay);
            break;
    }
}

void BuyLifeLayer::closeLater(float) {
    changeScene();
}

// Despite the name, no scene is replaced: the dialog itself is closed.
void BuyLifeLayer::changeScene() {
    closePlain();
}
