#pragma once
// What the house and headquarters picture caches draw alike: the step of an
// animated piece and the blit of a piece in the arrangement scenes.
#include <array>
#include <cstdint>

class Tvr_Mem8bit;
class Tvr_PlainPic;
struct RObjectPicInfo;

// The picture an animated piece (two frames or more) shows: each drawn piece
// keeps its own phase byte (Phases[PieceCounter]), stepped on every second
// frame; the piece counter moves on by one per animated piece.
uint16_t AnimatedPicture(uint16_t PictureId, const RObjectPicInfo& Info, uint16_t& PieceCounter,
                         std::array<uint8_t, 1024>& Phases, uint8_t FrameCounter);

// The arrangement blit by mode Checker x 10 + Tint: 0 colour-keyed, 1..9
// tinted, 10 checkerboard, 11..19 checkerboard tinted; higher modes draw
// nothing.
void BlitArrangedPiece(Tvr_PlainPic& Back, int32_t Left, int32_t Top, const Tvr_Mem8bit& Sprite, uint8_t Checker,
                       uint8_t Tint);
