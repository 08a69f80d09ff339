// Aiming with held keys: the guide turns at a fixed speed, and the shot it fires is a touch let go
// where a touch would have aimed the same way, so the keys obey the touch's aiming rules.
#pragma once

#include "engine/core/Geometry.h"

// Degrees per second while a key is held, and with Shift for fine aiming.
constexpr float kKeyAimSpeed = 90.0f;
constexpr float kKeyAimFineSpeed = 15.0f;

// The steepest aim (degrees either side of straight up) a touch in the aiming area gives from
// `guide`: toward the area's lower corners.
float keyAimLimit(engine::Vec2 guide, float windowWidth);
// The touch point that aims at `angle` (clockwise degrees, 0 straight up): on the ray from the
// guide where it crosses the danger line, the aiming area's lower edge, inside the window.
engine::Vec2 keyAimPoint(engine::Vec2 guide, float angle, float windowWidth);
// The angle after `dt` seconds with a key held toward `direction` (-1 left, 1 right, 0 none),
// slower when `fine`, never past `limit` either way.
float turnedKeyAim(float angle, int direction, bool fine, float dt, float limit);
