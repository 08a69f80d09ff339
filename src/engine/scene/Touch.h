// One finger (or the mouse) on the screen, in design coordinates.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
  public:
    Touch() = default;
    Touch(int id, Vec2 location, bool secondary = false)
        : id_(id),
          location_(location),
          previous_(location),
          start_(location),
          secondary_(secondary) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Made by the mouse's right button rather than the left one or a finger.
    bool isSecondary() const { return secondary_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
    bool secondary_ = false;
};

}  // namespace engine
