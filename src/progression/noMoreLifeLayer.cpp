// The no-more-lives dialog.
#include "progression/noMoreLifeLayer.h"

#include "progression/BuyLifeLayer.h"

// Builds the dialog shown when the lives run out and hands over to the shop for lives. Creation
// gives null if the frame, a button or a picture fails, so a half-built dialog never reaches the
// opener. The pay button closes this dialog and puts the shop in the same parent.
engine::Ref<noMoreLifeLayer> noMoreLifeLayer::create() {
    engine::Ref<noMoreLifeLayer> layer = engine::makeRef<noMoreLifeLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool noMoreLifeLayer::init() {
    if (!initFrame()) return false;
    const engine::Size box = this->box()->getContentSize();
    // Places are fractions of the box, so they follow its size: in a box 600 wide and 560 high the
    // close button sits at (500, 500).
    if (!addButton(kCloseButton, kCloseButtonOn, {box.width / 1.2f, box.height / 1.12f},
                   engine::kInvalidTag, [this](engine::Node* sender) { closeCallback(sender); }) ||
        !addButton("pop_up_box2_button01.png", "pop_up_box2_button01_on.png",
                   {box.width / 2, box.height / 6}, ui::kDialogMainButtonTag,
                   [this](engine::Node* sender) { payCallback(sender); })) {
        return false;
    }
    if (!addPicture("failure_box_bg.png", {box.width / 2, box.height / 2}) ||
        !addPicture("pop_up_box2_text01.png", {box.width / 2, box.height / 2}) ||
        !addPicture("pop_up_box2_title01.png", {box.width / 2, box.height / 1.12f})) {
        return false;
    }
    popIn();
    return true;
}

void noMoreLifeLayer::payCallback(engine::Node*) {
    // The parent is fetched and held before closing, because afterwards this dialog may no longer
    // have one to name.
    engine::Ref<engine::Node> parent = getParent();
    changeScene();
    if (!parent) return;
    if (engine::Ref<BuyLifeLayer> shop = BuyLifeLayer::create()) {
        parent->addChild(shop, kBuyLifeDepth);
    }
}

void noMoreLifeLayer::changeScene() {
    closePlain();
}
