#pragma once
// The pictures of the magic-ball game, the poison cauldron, the needle
// tattoo and spot the difference, each sprite of one colour
// (PuzzleSpriteColour) and sized as the games cut it; WriteStageGameArchives
// writes them with the other stage games' pictures.
#include <cstdint>
#include <string>

namespace vdtest {

class ArchiveWriter;
class TempDir;

// A ball sheet: two 25 x 25 frames stacked.
inline constexpr int32_t kBallW = 25, kBallH = 50;
// A right-hand picture of spot the difference, and each difference patch.
inline constexpr int32_t kSpotPictureW = 280, kSpotPictureH = 380, kSpotPatch = 16;
// A flying bee's cell ("Bee2" holds 8 x 2 of them) and an insect's cell.
inline constexpr int32_t kBeeCellW = 100, kBeeCellH = 80, kInsectCell = 96;

// "Poison01".."Poison04", "UDframe", "LRframe" of pic\MarnGame.mrg.
void AddPoisonSprites(ArchiveWriter& Archive);
// "PoisonBG", the 640 x 480 JPEG of pic\MarnGB.mrg.
void AddPoisonBack(ArchiveWriter& Archive);
// "MB000" (the ball game) and "GMIST" (spot the difference), 640 x 480 JPEGs
// of pic\MarnGB3.mrg.
void AddPuzzleBacks(ArchiveWriter& Archive);
// pic\MarnGame4.mrg: "GB1".."GB15", every difference patch "G101".."G1520",
// the tokens and marks "GDO", "GOO", "GXX", "GCH", "GQU", and the garbage
// ball "MB010".
void AddSpotSprites(ArchiveWriter& Archive);
// The archives of their own: pic\MarnGame2.mrg (the tattoo's bees, labels
// and needle), pic\MarnGame3.mrg (balls, bursts, insects) and
// pic\MarnGB2.mrg ("BeeBg", 800 x 600).
void WritePuzzleGameFiles(const TempDir& Dir);

// The one colour of a sprite above (patches: "G" and their number).
uint16_t PuzzleSpriteColour(const std::string& Name);

}  // namespace vdtest
