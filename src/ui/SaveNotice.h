// The small notice that the player's progress cannot be saved: a full disk or a failing card,
// shown over whatever screen runs while the record keeps refusing writes and gone again once
// a write lands; or a user folder the game cannot write at all, shown the whole run.
#pragma once

#include "engine/core/Ref.h"
#include "engine/media/Label.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"

namespace ui {

class SaveNotice : public engine::Node {
  public:
    enum class Cause { SavingFails, FolderUnwritable };

    static engine::Ref<SaveNotice> create(Cause cause = Cause::SavingFails);
    // Makes a notice the director's overlay and follows store's state with it once a frame,
    // paused or not (with FolderUnwritable, shown whatever the store says); a later call
    // replaces the notice and its follower.
    static engine::Ref<SaveNotice> attach(engine::KeyValueStore& store,
                                          Cause cause = Cause::SavingFails);
    // Takes the attached notice off the director and stops following the store.
    static void detach();
    const char* typeName() const override { return "SaveNotice"; }

    // Shows the notice while saving fails, hides it otherwise.
    void follow(bool savingFails) { setVisible(savingFails || cause_ == Cause::FolderUnwritable); }
    // The text shown, or nullptr when no font could be opened.
    engine::Label* label() const { return label_.get(); }

  private:
    Cause cause_ = Cause::SavingFails;
    engine::Ref<engine::Label> label_;
};

}  // namespace ui
