// Points for each bubble a shot removes, the number picture that floats up, the praise a big
// shot earns.
#pragma once

// Points of the bubble scored with this ordinal (1 for the first of a shot); 0 below 1.
int pointsForOrdinal(int ordinal);
// Its number picture ("digital_10.png" .. "digital_50.png"), nullptr below 1.
const char* scorePictureForOrdinal(int ordinal);
// Points of `count` bubbles scored from ordinal `first` on.
int pointsForRun(int first, int count);

// Praise grade 0..3 for n bubbles cleared and fallen, -1 for 3 or fewer.
int encourageGrade(int n);
