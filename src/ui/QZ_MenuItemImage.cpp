// The game's button.
#include "ui/QZ_MenuItemImage.h"

#include "engine/media/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"

using engine::Node;
using engine::Ref;

Ref<QZ_MenuItemImage> QZ_MenuItemImage::create(const std::string& normal,
                                               const std::string& selected,
                                               const std::string& disabled, Handler handler) {
    Ref<QZ_MenuItemImage> item = engine::makeRef<QZ_MenuItemImage>();
    if (!item->initWithFiles(normal, selected, disabled, std::move(handler))) return nullptr;
    return item;
}

void QZ_MenuItemImage::centre(Node* image) const {
    if (!image) return;
    const engine::Size size = getContentSize();
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(size.width / 2, size.height / 2);
}

void QZ_MenuItemImage::setNormalImage(Ref<Node> image) {
    MenuItemImage::setNormalImage(std::move(image));
    // The item's size follows the normal picture, so the others move to its new centre.
    for (Node* each : {getNormalImage(), getSelectedImage(), getDisabledImage()}) centre(each);
}

void QZ_MenuItemImage::setSelectedImage(Ref<Node> image) {
    MenuItemImage::setSelectedImage(std::move(image));
    centre(getSelectedImage());
}

void QZ_MenuItemImage::setDisabledImage(Ref<Node> image) {
    MenuItemImage::setDisabledImage(std::move(image));
    centre(getDisabledImage());
}

void QZ_MenuItemImage::activate() {
    if (!isEnabled()) return;
    // Only the flag: going through setEnabled would show the disabled picture for a frame.
    setEnabledFlag(false);
    // The handler often replaces the scene or opens a dialog; run it outside the touch, on the
    // next frame. The action holds the item, so it is alive when the call comes.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create([this] { deferredCallback(); })}));
    if (playEffect_) engine::AudioEngine::shared().playEffect(kClickSound);
}

void QZ_MenuItemImage::deferredCallback() {
    setEnabledFlag(true);
    if (!handler_) return;
    Ref<Node> keep = this;  // the handler may remove the item
    Handler handler = handler_;
    handler(this);
}
