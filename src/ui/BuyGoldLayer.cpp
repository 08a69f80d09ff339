// The gold dialog.
#include "ui/BuyGoldLayer.h"

#include "engine/Log.h"
#include "host/QZ_JniManage.h"

// Builds the gold dialog on the shared frame and answers its two buttons. init() stops at the
// first piece that fails, and create() then drops the half-built layer and returns null. The main
// button asks the host for its offer wall, while the close button and the back key reach
// closeCallback() and through it the close that resumes the level.
engine::Ref<BuyGoldLayer> BuyGoldLayer::create() {
    engine::Ref<BuyGoldLayer> layer = engine::makeRef<BuyGoldLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool BuyGoldLayer::init() {
    if (!initFrame()) return false;
    const engine::Size box = this->box()->getContentSize();
    if (!addPicture("pay_shop_title_shop.png", {box.width / 2, box.height / 1.1f})) return false;
    // The tag is what shakyItem() looks for, so this is the button that springs.
    if (!addButton("pay_shop_button_free.png", "pay_shop_button_free_on.png",
                   {box.width / 2, box.height / 8.7f}, ui::kDialogMainButtonTag,
                   [this](engine::Node* sender) { freeCoinsCallback(sender); })) {
        return false;
    }
    if (!addCloseButton()) return false;
    // Last, because the fade reaches only what is already in the box.
    popIn();
    return true;
}

void BuyGoldLayer::freeCoinsCallback(engine::Node*) {
    engine::log("freecoins");
    // The dialog stays open: the offer wall pays later, through the host's freeCoin.
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, "getIconFree");
}

void BuyGoldLayer::closeCallback(engine::Node*) {
    backGame();
}

void BuyGoldLayer::backGame() {
    closeWithResume();
}
