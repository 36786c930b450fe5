#pragma once
// The pictures of the arrow, jigsaw, paper, stepping-stone, eagle and
// hospital games, each sprite of one colour (SkillSpriteColour) and sized as
// the games cut it; WriteStageGameArchives writes them with the other stage
// games' pictures.
#include <cstdint>
#include <string>

namespace vdtest {

class ArchiveWriter;

// The hospital's patient strips: six frames of 90 rows, kPatientW wide.
inline constexpr int32_t kPatientW = 80;

// pic\MarnGame.mrg: "Dodge01", "Dodge02", "Cut01".."Cut06", "WaitCut",
// "BigCut", "trunk", "rock_01".."rock_03", "Jump01".
void AddSkillGameSprites(ArchiveWriter& Archive);
// pic\MarnGB.mrg: "Dodge", "CutPaper", "LightJump" (640 x 480 JPEGs; the
// left 16 columns of "LightJump" are black, the key colour).
void AddSkillGameBacks(ArchiveWriter& Archive);
// pic\MarnGB3.mrg: the jigsaw pictures "1Y1".."3Y5" (320 x 480 JPEGs) and
// the hospital's "HosBack".
void AddJigsawAndHospitalBacks(ArchiveWriter& Archive);
// pic\MarnGame4.mrg: the jigsaw thumbnails "1S1".."3S5".
void AddJigsawThumbnails(ArchiveWriter& Archive);
// pic\MarnGame2.mrg: "Eagle", "EagleMan".
void AddEagleSprites(ArchiveWriter& Archive);
// pic\MarnGB2.mrg: "m1", "m2", "m3".
void AddEagleBacks(ArchiveWriter& Archive);
// pic\MarnGame3.mrg: the patients, the dead, "Angel", "PosCan", "Sword",
// "Ghost", "LifeBar".
void AddHospitalSprites(ArchiveWriter& Archive);

// The inner-force game: "IFBG" (800 x 600 JPEG) of pic\MarnGB3.mrg, and
// "IFMan", "IFRound", "IFLife" (16 cells of 35 x 35), "IFMana1".."6",
// "IFManb1".."6" of pic\MarnGame4.mrg.
void AddInterForceBack(ArchiveWriter& Archive);
void AddInterForceSprites(ArchiveWriter& Archive);
// The river crossing: "RBG" (800 x 600 JPEG) of pic\MarnGB3.mrg, and
// "LRole1".."8", "RRole1".."8", "Hit1".."3", "RFight", "RBoat", "RPButton"
// of pic\MarnGame4.mrg.
void AddRiverBack(ArchiveWriter& Archive);
void AddRiverSprites(ArchiveWriter& Archive);

// The one colour of a sprite above (thumbnails: "S"; the inner-force
// people: "IFMana", "IFManb").
uint16_t SkillSpriteColour(const std::string& Name);

}  // namespace vdtest
