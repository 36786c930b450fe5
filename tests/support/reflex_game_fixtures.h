#pragma once
// The pictures of the quick-blade duel, the fly game, the fire toad, the
// drinking duel and the acupoint game, each sprite of one colour
// (ReflexSpriteColour) so that a test reads back what was drawn where;
// WriteStageGameArchives writes them with the other stage games' pictures.
// The drinking duel's three sheets are drawn instead: on the cells the duel
// cuts, the drinkers, the cups, the wine and the gauges each in a colour of
// their own (below), so that a player sees the pour and the gauges fill.
#include <cstdint>
#include <string>

#include "support/demo_pic.h"

namespace vdtest {

// "Drink02": the player drinking; "Drink01": the opponent.
inline constexpr uint16_t kDrinkPlayerColour = DemoRgb(70, 110, 230);
inline constexpr uint16_t kDrinkOpponentColour = DemoRgb(220, 140, 50);
inline constexpr uint16_t kDrinkFaceColour = DemoRgb(245, 205, 170);
// The cups' walls, and the wine in them (the wine cells and the spills).
inline constexpr uint16_t kDrinkCupColour = DemoRgb(235, 235, 225);
inline constexpr uint16_t kDrinkWineColour = DemoRgb(170, 20, 70);
// "WineQty": the gauge frame and its filling.
inline constexpr uint16_t kGaugeFrameColour = DemoRgb(130, 85, 40);
inline constexpr uint16_t kGaugeFillColour = DemoRgb(60, 210, 80);

class ArchiveWriter;

// "QK*" and "Fly*" sprites of pic\MarnGame4.mrg, but for the arrow sheets
// the mahjong table's sprites hold.
void AddBladeAndFlySprites(ArchiveWriter& Archive);
// "Drink01", "Drink02", "WineQty", "Hit01", "Hit02" of pic\MarnGame.mrg.
void AddDrinkAndAcupointSprites(ArchiveWriter& Archive);
// "QKBG" (640 x 480) and "FlyBG" (800 x 600) JPEGs of pic\MarnGB3.mrg.
void AddBladeAndFlyBacks(ArchiveWriter& Archive);
// pic\MarnGB.mrg: "DrinkBG" and "HitBG", 640 x 480 JPEGs.
std::string DrinkAndAcupointBackArchive();
// pic\ToadBG.mrg: "BG01".."BG03", 640 x 480 JPEGs.
std::string ToadBackArchive();
// pic\ToadPic.mrg: "Toad00".."Toad03", "ManWalk", "ManSquat", "Fall", "bat".
std::string ToadSpriteArchive();

// The one colour of a sprite above (not of the duel's drawn sheets).
uint16_t ReflexSpriteColour(const std::string& Name);

}  // namespace vdtest
