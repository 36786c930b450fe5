#pragma once
// The own character's timed effects that run out while the own man is drawn:
// the status timer, the aura pill and the two training pills of the training
// caves (whose automatic use starts the next pill).
#include <cstdint>

class Tvr_Man;

// The training caves: maps 13000..13185.
bool InTrainingCave(uint16_t MapId);
// Once per drawn frame of a man; does nothing unless he is the own man.
void CheckOwnPillTimers(const Tvr_Man& Drawn);
