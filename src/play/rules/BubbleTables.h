// Picture and sound names indexed by bubble kind or by encouragement grade.
#pragma once

#include <array>

// Bubble pictures for kinds 0..20.
extern const std::array<const char*, 21> kBubblePictures;
// Droplet frames (sheet "small_bubble.plist") for the plain colours 0..6.
extern const std::array<const char*, 7> kSmallBubbleFrames;
// Liquid flash frames, indexed by liquid kind minus 12.
extern const std::array<const char*, 7> kLiquidPictures2;
extern const std::array<const char*, 7> kLiquidPictures3;
// Cannon ring and light frames for kinds 0..11; gold (7) has none ("").
extern const std::array<const char*, 12> kBarrelRings;
extern const std::array<const char*, 12> kBarrelLights;
// Encouragement frames and voices for grades 0..3.
extern const std::array<const char*, 4> kEncourageFrames;
extern const std::array<const char*, 4> kEncourageSounds;

// Checked lookups: nullptr when the index is outside the table or the entry is empty.
const char* bubblePictureFor(int kind);
const char* smallBubbleFrameFor(int kind);
const char* liquidPicture2For(int colour);
const char* liquidPicture3For(int colour);
const char* barrelRingFor(int kind);
const char* barrelLightFor(int kind);
const char* encourageFrameFor(int grade);
const char* encourageSoundFor(int grade);
