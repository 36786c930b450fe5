#pragma once
// The special-skill (resistance) points as the character sheet's page 4 and
// the point exchange window both show them: the heading, the five names with
// the own character's points, the rule and the remaining points against the
// cap (250 after the third rebirth, else 210), in the 16-pixel font with line
// height 30 and wrap width 250, at screen coordinates.
#include <cstdint>

// RemainingX: the x of the remaining points (the sheet draws them at 506,
// the exchange window at 510).
void DrawSpecialSkillLines(int32_t RemainingX);
