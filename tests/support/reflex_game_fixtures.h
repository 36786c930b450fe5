#pragma once
// The pictures of the quick-blade duel, the fly game, the fire toad, the
// drinking duel and the acupoint game, each sprite of one colour
// (ReflexSpriteColour) so that a test reads back what was drawn where;
// WriteStageGameArchives writes them with the other stage games' pictures.
#include <cstdint>
#include <string>

namespace vdtest {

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

// The one colour of a sprite above.
uint16_t ReflexSpriteColour(const std::string& Name);

}  // namespace vdtest
