// Aiming: the angle the guide and barrel turn to, the part of the screen that aims, and the
// direction a released touch fires in.
#pragma once

#include "engine/core/Geometry.h"

// Where the ready bubble sits and every shot starts, and the danger line's height, in
// scene coordinates.
inline const engine::Vec2 kShootPoint{360.0f, 213.33333f};
constexpr float kDangerLineY = 365.71429f;

// Clockwise degrees, 0 straight up, from the guide at `guide` toward `touch`.
float aimAngle(engine::Vec2 guide, engine::Vec2 touch);

// From x = 0 to the window width and from the danger line up by H / 1.5, edges included.
bool inAimingArea(engine::Vec2 touch, float windowWidth, float windowHeight);

// Unit vector from the shooting point toward the release point; straight up for a release
// exactly on the shooting point (which the aiming area rules out).
engine::Vec2 shotDirection(engine::Vec2 shootPoint, engine::Vec2 release);
