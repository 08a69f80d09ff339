// A small armature shared by the armature tests: a body with a head and a tail, two movements.
#pragma once

#include "engine/media/ArmatureData.h"

#include <memory>
#include <string>

namespace armaturefixture {

// body (root, z 0) -> head (z 2) and tail (z -1); ear (z 2, child of head) ties with head.
// Movement 0 "idle" loops linearly over 1 s; movement 1 "wave" plays once over 2 s, eased.
inline const char* kJson = R"({
  "version": 1,
  "armatures": [{
    "name": "fox",
    "bones": [
      {"name": "body", "parent": "", "frame": "body.png", "x": 0, "y": 40, "z": 0},
      {"name": "head", "parent": "body", "frame": "head.png", "x": 0, "y": 30, "z": 2,
       "anchorX": 0.5, "anchorY": 0},
      {"name": "tail", "parent": "body", "frame": "tail.png", "x": -20, "y": 0, "z": -1,
       "rotation": 10, "opacity": 200},
      {"name": "ear", "parent": "head", "frame": "ear.png", "x": 5, "y": 12, "z": 2}
    ],
    "movements": [
      {"name": "idle", "duration": 1.0, "loop": true, "tween": "linear",
       "tracks": {
         "body": [{"t": 0, "y": 40}, {"t": 0.5, "y": 50}, {"t": 1.0, "y": 40}]
       }},
      {"name": "wave", "duration": 2.0, "loop": false, "tween": "sineInOut",
       "tracks": {
         "head": [{"t": 0, "rotation": 0, "frame": "head.png"},
                  {"t": 1.0, "rotation": 30, "x": 8, "frame": "head_blink.png"},
                  {"t": 1.5, "rotation": -30, "opacity": 0}],
         "tail": [{"t": 0, "scaleX": 1}, {"t": 2.0, "scaleX": 2}]
       }}
    ]
  }]
})";

inline std::shared_ptr<const engine::ArmatureDef> fox() {
    auto data = engine::parseArmatureData(kJson, "fox.json");
    if (!data) return nullptr;
    return std::make_shared<const engine::ArmatureDef>(data->armatures.at(0));
}

}  // namespace armaturefixture
