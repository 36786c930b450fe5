#pragma once
// The travel-art show of men: when a man travels by one of the four travel
// arts or devices, a glow plays at his feet, he rises on a sine curve, a
// second effect bursts around him and the art's name floats above him. For
// the own man the end of the second effect is the moment the client asks the
// server to carry out the travel (once per show); ten seconds after the
// start his show ends. A battle ends every show at once, without a request.
//
// Ticks are vr_NowTime milliseconds. Main thread only.
#include <cstdint>
#include <string>

struct TManFigureDraw;
class Tvr_Man;

// Value 0 ends the show; any other value starts it with Kind 0..3 (a kind
// above 3 is a range error and changes nothing). A missing effect archive
// is reported with a message box and ends the state at once; the own man
// then asks for the travel the show would have asked for.
void SetManKungFuState(Tvr_Man& Man, uint8_t Value, uint8_t Kind);

// One frame of the man's show; the man's step calls it while his action is
// the show (5).
void UpdateManKungFuState(Tvr_Man& Man);

// The end of the own man's show: the travel flag and the show are off, the
// modal mode ends and he stands shown again at the ground y the show started
// from. The show's own end runs it ten seconds after the start; the
// cancelling of the pending actions runs it at once.
void EndOwnKungFuShow(Tvr_Man& Man);

// The show drawn instead of the man's figure: full size (scene kinds 1, 6,
// 8) and at three-quarter size (scene kind 0 and small-figure scenes).
// Figure holds the man's drawing arguments (frame, facing, action, looks,
// shown state); its position and kind are set here.
void DrawManKungFu(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure);
void DrawManKungFuSmall(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure);

// The caption drawn above the man during the show of Kind 0..3 (GBK); empty
// for other kinds.
std::string ManKungFuCaption(uint8_t Kind);
