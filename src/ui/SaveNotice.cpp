// The notice that progress cannot be saved: one line of text at the top of the visible area.
#include "ui/SaveNotice.h"

#include "engine/scene/Director.h"
#include "ui/VisibleRect.h"

namespace ui {
namespace {

constexpr const char* kFullText = "Progress cannot be saved: the device is full";
constexpr const char* kFolderText = "Progress cannot be saved: its folder is not writable";
constexpr float kFontSize = 26.0f;

// The frame service of the attached notice, 0 while none is.
int follower = 0;

}  // namespace

engine::Ref<SaveNotice> SaveNotice::create(Cause cause) {
    engine::Ref<SaveNotice> notice = engine::makeRef<SaveNotice>();
    notice->cause_ = cause;
    notice->setVisible(cause == Cause::FolderUnwritable);
    notice->label_ = engine::Label::create(
        cause == Cause::FolderUnwritable ? kFolderText : kFullText, "Arial", kFontSize);
    if (notice->label_) {
        const engine::Rect visible = VisibleRect::getVisibleRect();
        notice->label_->setPosition(visible.origin.x + visible.size.width / 2,
                                    visible.origin.y + visible.size.height - kFontSize);
        notice->label_->setColor({255, 230, 90});
        notice->addChild(notice->label_);
    }
    return notice;
}

void SaveNotice::detach() {
    engine::Director& director = engine::Director::instance();
    if (follower) director.removeFrameService(follower);
    follower = 0;
    director.setOverlay(nullptr);
}

engine::Ref<SaveNotice> SaveNotice::attach(engine::KeyValueStore& store, Cause cause) {
    detach();
    engine::Director& director = engine::Director::instance();
    const engine::Ref<SaveNotice> notice = create(cause);
    director.setOverlay(notice);
    // Polled rather than called back: the host credits gold from its own thread, and a node
    // may only change on the frame's thread.
    follower = director.addFrameService([notice, &store] { notice->follow(store.savingFails()); });
    return notice;
}

}  // namespace ui
