// The bot tries its aims with the same probe the aim preview draws: it lives with the flight
// rules so the play field can use it too.
#pragma once

#include "play/rules/ShotProbe.h"
