// The shop dialogs' notice.
#include "ui/DialogNotice.h"

#include "engine/media/Label.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "ui/DialogLook.h"

namespace notice {

namespace {

// Pops a short-lived box over a node, with a picture from show or a label from showWords as its
// child. A missing box picture or null words ends it before anything is added, so both callers
// hand over their result unchecked. Opacity cascades from the box, so the words fade with it.
void showBox(engine::Node& dialog, engine::Ref<engine::Node> words, int depth = 0) {
    engine::Ref<engine::Sprite> box = engine::Sprite::create(kBox);
    if (!box || !words) return;
    const engine::Size window = engine::Director::instance().getWinSize();
    const engine::Size size = box->getContentSize();
    words->setPosition(size.width / 2, size.height / 2);
    box->addChild(words);
    box->setCascadeOpacityEnabled(true);
    box->setPosition(window.width / 2, window.height / 2);
    box->setScale(0);
    box->setOpacity(0);
    dialog.addChild(box, depth);
    // The steps follow each other without a pause: 0.6 s to come in and 1.0 s to fade, so the box
    // removes itself after 1.6 s and the caller keeps nothing to clean up.
    box->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.6f),
                                engine::Sequence::create({engine::ScaleTo::create(0.4f, 1.2f),
                                                          engine::ScaleTo::create(0.2f, 1.0f)})}),
         engine::FadeOut::create(1.0f), engine::RemoveSelf::create()}));
}

}  // namespace

void show(engine::Node& dialog, const char* text) {
    showBox(dialog, engine::Sprite::create(text));
}

void showWords(engine::Node& dialog, const std::string& words, int depth) {
    // Inside the notice's box, in the ink of its printed texts.
    engine::Ref<engine::Label> label =
        engine::Label::create(words, "Arial", 28, {440, 0}, engine::TextAlignment::Center);
    if (label) label->setColor(ui::kPaperInk);
    showBox(dialog, label, depth);
}

}  // namespace notice
