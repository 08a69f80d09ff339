// The few values screens share without a shared object: which level is played, this attempt's
// score and gold nuts, where the map's frontier marker last stood, the booster slot tapped last.
// Plain process-wide variables; none is persisted.
#pragma once

#include "engine/Geometry.h"

// 0-based index of the level being played (level number = curLevel + 1).
extern int curLevel;
// Points and gold nuts of the current attempt; zeroed when a game scene is constructed.
extern int m_nScore;
extern int m_nNutCount;
// Where the map's frontier marker last came to rest.
extern engine::Vec2 guidLastPoint;
// The booster slot tapped last on the booster bar.
extern int selectMenuTag;
