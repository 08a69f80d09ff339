// The common dialog frame.
#include "ui/DialogFrame.h"

#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "ui/NoTouchLayer.h"

using engine::Ref;
using engine::Vec2;

namespace ui {
namespace {

// Builds a dialog from a touch blocker, a backdrop and a box whose menu holds the buttons, then
// animates the box in and later takes the dialog off its parent. initFrame has to succeed first,
// since the add functions and popIn use the box and menu it makes. Content goes in before popIn,
// which turns on opacity cascading just for the nodes it finds. The look picks the animation, the
// spring and the close, and tags are how the main button and a paused board are found.
constexpr engine::Color4B kDarkBackdrop{0, 0, 0, 180};

Ref<engine::Node> makeBackdrop(Backdrop kind) {
    if (kind == Backdrop::Dark) return engine::LayerColor::create(kDarkBackdrop);
    Ref<engine::Sprite> picture = engine::Sprite::create(DialogFrame::kBackdrop);
    if (picture) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
    }
    return picture;
}

// The box's pictures and buttons fade in with it.
void cascadeOpacity(engine::Node& node) {
    node.setCascadeOpacityEnabled(true);
    for (const Ref<engine::Node>& child : node.getChildren()) cascadeOpacity(*child);
}

Ref<engine::FiniteTimeAction> scaleInTwoSteps(float first, float over, float second) {
    return engine::Sequence::create(
        {engine::ScaleTo::create(first, over), engine::ScaleTo::create(second, 1.0f)});
}

}  // namespace

std::vector<std::string> DialogFrame::levelDialogPictures() {
    std::vector<std::string> pictures{kBackdrop};
    for (const DialogLook* look : {&looks::kPause, &looks::kGameOver, &looks::kGameWin}) {
        // Compared by text. All three looks name the same box, so the list comes out as two
        // pictures.
        if (std::find(pictures.begin(), pictures.end(), look->box) == pictures.end()) {
            pictures.push_back(look->box);
        }
    }
    return pictures;
}

bool DialogFrame::initFrame() {
    setKeyboardEnabled(true);
    setKeypadEnabled(true);
    addChild(NoTouchLayer::create());
    Ref<engine::Node> backdrop = makeBackdrop(look_.backdrop);
    box_ = engine::Sprite::create(look_.box);
    // On false the blocker is already a child but menu_ is still null, so nothing more may be
    // built on this dialog.
    if (!backdrop || !box_) return false;
    addChild(backdrop);
    box_->setTag(look_.boxTag);
    box_->setPosition(placeOnWindow());
    addChild(box_);
    menu_ = engine::Menu::create();
    menu_->setTag(look_.menuTag);
    menu_->setPosition(0, 0);
    box_->addChild(menu_);
    return true;
}

Vec2 DialogFrame::placeOnWindow() const {
    // A look in design units is used as it stands, such as {360, 640}; a fraction of {0.5, 0.5}
    // gives that same point in a 720 by 1280 window.
    if (look_.place.designUnits) return look_.place.at;
    const engine::Size window = engine::Director::instance().getWinSize();
    return {window.width * look_.place.at.x, window.height * look_.place.at.y};
}

bool DialogFrame::addPicture(const std::string& file, Vec2 at) {
    Ref<engine::Sprite> picture = engine::Sprite::create(file);
    if (!picture) return false;
    picture->setPosition(at);
    box_->addChild(picture);
    return true;
}

QZ_MenuItemImage* DialogFrame::addButton(const std::string& normal, const std::string& selected,
                                         Vec2 at, int tag, engine::MenuItem::Handler handler) {
    Ref<QZ_MenuItemImage> button = QZ_MenuItemImage::create(normal, selected, std::move(handler));
    if (!button) return nullptr;
    button->setPosition(at);
    button->setTag(tag);
    menu_->addChild(button);
    // The menu holds the button once this function's own reference is gone, so the pointer is good
    // while the button stays there.
    return button.get();
}

engine::Label* DialogFrame::addText(const std::string& text, Vec2 at, float size) {
    Ref<engine::Label> label = engine::Label::create(text, "Arial", size);
    if (!label) return nullptr;
    label->setColor(kPaperInk);
    label->setPosition(at);
    box_->addChild(label);
    return label.get();
}

bool DialogFrame::addCloseButton() {
    // A box of 600 by 540 puts the button at {500, 500}, near its upper right corner.
    const engine::Size size = box_->getContentSize();
    return addButton(kCloseButton, kCloseButtonOn, {size.width / 1.2f, size.height / 1.08f},
                     engine::kInvalidTag, [this](engine::Node* sender) { closeCallback(sender); });
}

void DialogFrame::popIn() {
    using engine::CallFunc;
    using engine::FadeIn;
    using engine::Sequence;
    using engine::Spawn;
    cascadeOpacity(*box_);
    box_->setOpacity(0);
    // afterPopIn is virtual, so a dialog that overrides it gets its own version called at this
    // moment.
    auto then = [this] { return CallFunc::create([this] { afterPopIn(); }); };
    switch (look_.popIn) {
        case PopIn::Swell:
            box_->setScale(0);
            // The fade and the scaling run side by side. then() stands at the end of the scaling,
            // so it fires at 0.4 + 0.2 = 0.6 s.
            box_->runAction(
                Spawn::create({FadeIn::create(0.6f),
                               Sequence::create({scaleInTwoSteps(0.4f, 1.2f, 0.2f), then()})}));
            break;
        case PopIn::Burst:
            box_->setScale(0);
            box_->runAction(
                Spawn::create({FadeIn::create(0.6f),
                               Sequence::create({scaleInTwoSteps(0.5f, 1.2f, 0.1f), then()})}));
            break;
        case PopIn::Quick:
            box_->setScale(0);
            // Here the fade belongs to the first step alone, so then() fires at 0.2 + 0.1 = 0.3 s.
            box_->runAction(Sequence::create(
                {Spawn::create({FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, 1.1f)}),
                 engine::ScaleTo::create(0.1f, 1.0f), then()}));
            break;
        case PopIn::Drop: {
            // Read before the box is moved to the top edge, because this is where MoveTo has to
            // bring it back.
            const Vec2 place = box_->getPosition();
            box_->setPosition(place.x, engine::Director::instance().getWinSize().height);
            box_->runAction(Spawn::create(
                {FadeIn::create(0.7f),
                 engine::EaseElasticOut::create(engine::MoveTo::create(1.2f, place))}));
            // A separate action beside the fall, so the spring starts at 0.5 s, while the box
            // still has 0.7 s of its movement left.
            box_->runAction(Sequence::create({engine::DelayTime::create(0.5f), then()}));
            break;
        }
    }
}

void DialogFrame::onEnter() {
    engine::Layer::onEnter();
    // The buttons have to be in the menu by now for the main one to be ringed.
    focus_.focusOn(leadingButton());
}

engine::MenuItem* DialogFrame::leadingButton() const {
    // Null before initFrame has made the menu, when no child has the main button's tag, or when
    // that child is not a menu item.
    return dynamic_cast<engine::MenuItem*>(menu_ ? menu_->getChildByTag(kDialogMainButtonTag)
                                                 : nullptr);
}

void DialogFrame::afterPopIn() {
    // Spring::Own and Spring::MainButton take the same path: a dialog's own spring is its override
    // of shakyItem.
    if (look_.spring != Spring::None) shakyItem();
}

void DialogFrame::shakyItem() {
    engine::Node* button = menu_->getChildByTag(kDialogMainButtonTag);
    // Without a main button the click sound is left out too.
    if (!button) return;
    button->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.15f),
         engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.05f),
         engine::ScaleTo::create(0.1f, 1.0f)}));
    engine::AudioEngine::shared().playEffect(kSpringSound);
}

void DialogFrame::closeCallback(engine::Node*) {
    // A dialog with its own close overrides this; the frame's closes are the two below.
    if (look_.close == Close::WithResume) {
        closeWithResume();
    } else {
        closePlain();
    }
}

void DialogFrame::keyBackClicked() {
    // There is no sender for a key, so an override of closeCallback must not count on one.
    if (look_.back == BackKey::Closes) closeCallback(nullptr);
}

void DialogFrame::closePlain() {
    Ref<engine::Node> keep = this;  // the parent may hold the last reference
    unscheduleAllSelectors();
    removeFromParent();
}

void DialogFrame::closeWithResume() {
    engine::AudioEngine::shared().resumeBackgroundMusic();
    engine::Node* parent = getParent();
    engine::Node* grandparent = parent ? parent->getParent() : nullptr;
    // When any link of this chain is missing, the music is still resumed and the dialog still
    // closes.
    engine::Node* paused = grandparent ? grandparent->getChildByTag(kPausedWithScreenTag) : nullptr;
    if (paused) {
        grandparent->resumeSchedulerAndActions();
        paused->resumeSchedulerAndActions();
    }
    // Comes last: the removal cuts the parent link used above, and the dialog may be gone when it
    // returns.
    closePlain();
}

void DialogFrame::callbackRemove(engine::Node* node) {
    if (node) node->removeFromParent();
}

}  // namespace ui
