#pragma once
// What a man may wear over or instead of his own figure: a disguise drawn in
// its place (some disguises blink), the champion figure of the first four of
// the honour ranks, a companion standing beside him, two kinds of overlay
// and a small icon above his head; and the honour-list lookups that decide
// which of these marks a man gets.
//
// Figures go through the men's figure drawing (ManDrawFigure) with the
// man's frame and facing; Figure carries the drawing arguments the man
// drawing passes (its Action among them), its position and kind are set here.
// Main thread only.
#include <cstdint>

struct TManFigureDraw;
class Tvr_Man;

// A man with a special look (FSpecialLookId) at full size and at
// three-quarter size. Looks 41107, 41109 and 41111 blink: every 201 ms or
// more the next appearance is shown for one frame.
void DrawManSpecialLook(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure);
void DrawManSpecialLookSmall(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure);

// Appearance 20507 beside the man.
void DrawManCompanionFigure(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Action);
// The appearance of overlay kind A (1, 2, 13, 14, 15) and of overlay kind B
// (1..6, placed by the man's facing); other kinds draw nothing.
void DrawManOverlayA(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Kind, uint8_t Action);
void DrawManOverlayB(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Kind, uint8_t Action);
// Frame F (the man table's counter F) of the 32 x 32 icon strip of Kind
// above the man.
void DrawManIcon(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Kind);
// The champion figure of a man in place 1..4 of the first honour list; Size 0
// full, 1 three-quarter. A running travel-art show is drawn instead.
void DrawListedChampion(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, int32_t Place, uint8_t Size,
                        const TManFigureDraw& Figure);

// Place + 1 of Id in the first honour list, 0 when absent (or no known-players
// table).
uint8_t HonourListPlace(int32_t Id);
// Id is one of the 3 ids of the second / third honour list.
bool InHonourList2(int32_t Id);
bool InHonourList3(int32_t Id);
bool ManInHonourList3(const Tvr_Man& Man);
// Id is in the known players' third id list.
bool InThirdIdList(int32_t Id);
