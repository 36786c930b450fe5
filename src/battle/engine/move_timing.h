#pragma once
// How long a martial-art move takes on screen, which paces the own
// fighter's martial-art requests.
#include <cstdint>

// The timing of a listed move (art number x 100 + move number): frames,
// tempo (20 neutral) and the frames slowed by a fixed amount; false and
// 0, 0, 0 for a move that is not listed.
bool MoveTimingTable(int32_t MoveId, int32_t& FrameCount, int32_t& Tempo, int32_t& SteadyFrames);
// Milliseconds of the move at speed step 0 (fastest) .. 10 (slowest), at
// most 65500.
int32_t MoveTime(int32_t MoveId, int32_t SpeedStep);
// Frames of a custom art of the custom martial-art list; 0 when absent.
int32_t CustomArtFrames(uint16_t ArtNumber);
// The speed step 0..10 an art level earns.
int32_t SpeedStepByLevel(int32_t Level);
// The own character has learned art 3004.
bool OwnKnowsSpeedArt();
// The move's art is never slowed.
bool IsUnslowedArt(int32_t MoveId);
