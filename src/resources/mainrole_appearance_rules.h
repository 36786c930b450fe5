#pragma once
// The per-appearance rules that make the many special sprite sets line up
// with the figures and the ground: frame counts, placement, and the ids that
// stand for single pictures or borrow another id's set.
#include <cstdint>

// Frames of the set of (Kind, Id) in one direction, the modulus by which a
// running frame number is reduced: 20, 19, 17, 15, 14, 13, 12, 11, 10 or 8.
int32_t SpecialFrameModulus(uint8_t Kind, int32_t Id);
// Frame mod the modulus; the remainder keeps the sign of Frame.
int32_t ReduceSpecialFrame(uint8_t Kind, int32_t Id, int32_t Frame);

// Applies the per-id placement and normalisation: offsets at full size
// (FullSize 1) or three-quarter size (0), kind, direction and frame fixes, and
// the ids that draw another id's set. Returns 1 when the appearance gets no
// shadow and no extra piece.
uint8_t AdjustSpecial(int32_t& X, int32_t& Y, int32_t& Id, uint8_t& Kind, int32_t& Direction, int32_t& Frame,
                      uint8_t FullSize);

// The shift of a whole appearance's anchor, by id and for some ids by the
// action and direction as the caller gave them. Small selects the
// three-quarter-size table, which shifts fewer ids.
void SpecialAnchorShift(int32_t Id, uint8_t Action, int32_t Direction, bool Small, int32_t& X, int32_t& Y);

// Mounted figures: ids 10000-19999 and those whose remainder mod 20700 is 1 to 6.
bool IsMountClass(int32_t Id);
