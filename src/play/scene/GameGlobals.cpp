// The process-wide values shared between screens.
#include "play/scene/GameGlobals.h"

int curLevel = 0;
int m_nScore = 0;
int m_nNutCount = 0;
AttemptTally attemptTally;
engine::Vec2 guidLastPoint;
int selectMenuTag = 0;
