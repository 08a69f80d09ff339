// When a file the game cannot play without is missing or damaged, the player is told which one
// and that reinstalling the game fixes it, on a plain screen and in the log, instead of being
// left before a black scene or a board where play never starts. A run that showed it ends
// with a failure.
#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace ui {

// The plain screen naming the newest file a loader gave up on; logs the same words.
engine::Ref<engine::Scene> damagedInstallScene();
// Whether the screen has been made in this run.
bool installDamaged();
// As a fresh run: the screen not made yet. For tests.
void forgetDamagedInstall();

}  // namespace ui
