// Menus and their items.
#include "engine/scene/Menu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace engine {

// [SECTION] MenuItem

MenuItem::MenuItem() {
    // Position refers to the item's centre. Cascading lets a tint or fade on the item reach the
    // pictures, which are its children.
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    Ref<Node> keep = this;  // the handler may remove the item
    // Calls a copy, because the handler may replace handler_ through setCallback() while it is
    // still running.
    Handler handler = handler_;
    handler(this);
}

void MenuItem::dumpFields(nlohmann::json& out) const {
    Node::dumpFields(out);
    out["enabled"] = enabled_;
}

// [SECTION] MenuItemImage

MenuItemImage::MenuItemImage() = default;

Ref<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Handler handler) {
    Ref<MenuItemImage> item = makeRef<MenuItemImage>();
    // A failed load may leave the item partly filled, so it is dropped here and the caller gets
    // nullptr.
    if (!item->initWithFiles(normal, selected, disabled, std::move(handler))) return nullptr;
    return item;
}

Ref<MenuItemImage> MenuItemImage::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                         Handler handler) {
    if (!normal) {
        log("menu: [image] an image item needs a normal picture");
        return nullptr;
    }
    Ref<MenuItemImage> item = makeRef<MenuItemImage>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(handler));
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Handler handler) {
    Ref<Sprite> n = Sprite::create(normal);
    if (!n) return false;
    // The setters are virtual, so a subclass that overrides them also sees pictures loaded from
    // files.
    setNormalImage(n);
    if (!selected.empty()) {
        Ref<Sprite> s = Sprite::create(selected);
        if (!s) return false;
        setSelectedImage(s);
    }
    if (!disabled.empty()) {
        Ref<Sprite> d = Sprite::create(disabled);
        if (!d) return false;
        setDisabledImage(d);
    }
    setCallback(std::move(handler));
    return true;
}

void MenuItemImage::replaceImage(Ref<Node>& slot, Ref<Node> image) {
    // Setting the same picture again must stop here, or it would be removed with cleanup, which
    // ends its actions.
    if (slot == image) return;
    if (slot) slot->removeFromParent(true);
    slot = image;
    if (image) {
        // Anchor and position at zero make the picture start at the item's own origin, so the
        // normal picture covers exactly the item's content rectangle. The picture must have no
        // parent yet, as addChild() asserts.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemImage::setNormalImage(Ref<Node> image) {
    replaceImage(normal_, image);
    // Clearing the normal picture keeps the last size. The selected and disabled pictures never
    // change the size, so the touch area stays the same while pressed.
    if (normal_) setContentSize(normal_->getContentSize());
}
void MenuItemImage::setSelectedImage(Ref<Node> image) {
    replaceImage(selected_, image);
}
void MenuItemImage::setDisabledImage(Ref<Node> image) {
    replaceImage(disabled_, image);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

// Pressed shows the selected picture and disabled the disabled one, each only if there is
// one; otherwise the normal picture stays.
void MenuItemImage::updateImages() {
    // With only normal and selected pictures, a disabled item shows the normal one even while its
    // pressed flag is set, since the selected picture also needs the item enabled.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_) {
        shown = disabled_.get();
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

// [SECTION] Menu

Ref<Menu> Menu::create(std::initializer_list<Ref<MenuItem>> items) {
    Ref<Menu> menu = makeRef<Menu>();
    for (const Ref<MenuItem>& item : items) {
        // Null entries are skipped. Items keep the order of the list among equal z, so later ones
        // draw on top.
        if (item) menu->addChild(item);
    }
    return menu;
}

Menu::Menu() {
    // A menu's position is where its items' coordinates start, like any layer.
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    // Only sets the flag for now; the menu registers when it is entered.
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// Passes the constant priority and swallowing directly, so the values stored by the setters play
// no part in a menu's registration.
void Menu::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addHandler(this, kMenuTouchPriority, true);
}

MenuItem* Menu::itemForTouch(Vec2 world) const {
    // Children are sorted back to front, so walking them in reverse finds the topmost item first
    // where items overlap. Only direct children count, and only the item's own visible flag is
    // checked here; onTouchBegan() checks the menu and its ancestors.
    for (auto it = getChildren().rbegin(); it != getChildren().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(world);
        Size s = item->getContentSize();
        if (Rect{0, 0, s.width, s.height}.containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    // One touch at a time: while a finger is tracked, a second one is refused.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    pressed_ = itemForTouch(touch.getLocation());
    if (!pressed_) return false;
    tracking_ = true;
    pressed_->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (!tracking_) return;
    Ref<MenuItem> now = itemForTouch(touch.getLocation());
    // Hooks run only when the item under the finger changes. Sliding off leaves pressed_ null but
    // tracking_ on, so sliding onto any enabled item presses that one.
    if (now == pressed_) return;
    if (pressed_) pressed_->unselected();
    pressed_ = now;
    if (pressed_) pressed_->selected();
}

void Menu::onTouchEnded(Touch& touch) {
    if (!tracking_) return;
    // The press state is cleared before activate(), because the handler may remove this menu or
    // open another; the local reference keeps the item alive meanwhile.
    tracking_ = false;
    Ref<MenuItem> item = std::move(pressed_);
    pressed_ = nullptr;
    if (!item) return;
    item->unselected();
    // Released on the item it was pressed on (moves already tracked the item under the finger).
    if (itemForTouch(touch.getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch&) {
    tracking_ = false;
    if (pressed_) pressed_->unselected();
    pressed_ = nullptr;
}

// Leaving in the middle of a press must reset it, or tracking_ would stay set and refuse every
// touch after the menu is entered again.
void Menu::onExit() {
    if (pressed_) pressed_->unselected();
    pressed_ = nullptr;
    tracking_ = false;
    Layer::onExit();
}

}  // namespace engine
