#pragma once
// The short-lived pictures on and around a man: the three-part effect
// a scene trigger or a server message starts on a man, the equipment and
// rank glow counters, the seven status icons above his head, his stall sign,
// his three effect players and the short pose of a throw.
//
// Ticks are vr_NowTime milliseconds, compared through unsigned differences.
// Everything draws onto the back buffer (BackBuffer); a man, picture or
// buffer that is missing draws nothing. Main thread only.
#include <cstdint>

class Tvr_Man;
class TSingleFlashPicDraw;

// Loads the three pictures of the man's three-part effect (pic\KongFu3.mrg
// entries "217" and "218", pic\KongFu.mrg entry "117"; a missing archive or
// entry leaves its slot empty) and stamps FTripleFxTime. The caller switches
// the effect on (FTripleFx = 1).
void LoadManAuraFrames(Tvr_Man& Man);

// Steps (every 200 ms) and draws the three-part effect of a man whose map
// point minus (ViewLeft, ViewTop) is his screen point; the effect ends, and
// its pictures are freed, once its third part has played.
void DrawManTripleEffect(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop);

// Steps the equipment and rank glow counters (every 80 ms) and the status
// icons; the man table calls it once per frame for every man.
void UpdateManTitleFx(Tvr_Man& Man);

// One of the man's three looks is an item of the special-equipment table.
bool WearsSpecialEquip(const Tvr_Man& Man);
// The event rank of the man's player record is 4..10.
bool HasRankGlow(const Tvr_Man& Man);

// Steps the frame counters of the man's status icons by the intervals of the
// man table's flash records; a one-shot slot goes off after one pass.
void AdvanceManStatusIcons(Tvr_Man& Man);
// Draws the status icons. (A, B) is the view origin, or in the battlefield
// (scene kind 2) the man's screen point.
void DrawManStatusIcons(Tvr_Man& Man, int32_t A, int32_t B);

// The stall sign and its current shout line, which changes every 3000 ms.
void DrawManStallLine(Tvr_Man& Man);

// The effect players: start one for EffectId (false when all three are busy
// with other ids), stop the one holding EffectId (false when none), and the
// player holding EffectId (player 3 when none does; null only while the man
// has no players).
bool StartManFlash(Tvr_Man& Man, int32_t EffectId, int32_t Value);
bool StopManFlash(Tvr_Man& Man, int32_t EffectId);
TSingleFlashPicDraw* FindManFlash(Tvr_Man& Man, int32_t EffectId);

// Turns the man toward (X, Y) and plays the one-shot throw pose.
void FaceThrowTarget(Tvr_Man& Man, int32_t X, int32_t Y);
