// What the game scene asks of the booster bar, a dialog above the play field, before it opens:
// the pictures the bar will show, preloaded with the scene's own play-start pictures. Provided
// in the services table at start-up; without it the scene preloads only its own.
#pragma once

#include <string>
#include <vector>

class BoosterBarPictures {
  public:
    virtual ~BoosterBarPictures() = default;
    // The pictures the bar loads when it opens with the record as it is now.
    virtual std::vector<std::string> picturesShown() const = 0;
};
