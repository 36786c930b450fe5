#pragma once
// The pictures and cursors of the catching games (falling people, fish,
// fruit, bees, birds): each sprite one colour, sized as the games cut it
// where a size counts (the catcher and the figures of the falling-people
// game); WriteStageGameArchives writes them with the other stage games'
// pictures.
#include <cstdint>

namespace vdtest {

class ArchiveWriter;
class TempDir;

// The catcher of the falling-people game, "001".."011" of pic\CatchMp.mrg.
inline constexpr int32_t kCatcherW = 60, kCatcherH = 60;
// A falling figure.
inline constexpr int32_t kFigureW = 20, kFigureH = 30;

// "Bird01" (bird frames) and "Bird02" (cages) of pic\MarnGame.mrg.
void AddBirdSprites(ArchiveWriter& Archive);
// "GrabBird", the 640 x 480 meadow of pic\MarnGB.mrg.
void AddBirdBack(ArchiveWriter& Archive);
// The archives of their own: pic\CatchMan.mrg, pic\CatchMp.mrg,
// pic\ItemNpc1.mrg, pic\ItemNpc2.mrg, pic\KongFu9.mrg, pic\CatchBG.mrg,
// pic\CatchPic.mrg, pic\ux_jpg.mrg, pic\ux_bmp.mrg, and the hand cursors
// cursor\Cur80_01/03/04.ani and cursor\Cur82_01..03.ani.
void WriteCatchGameFiles(const TempDir& Dir);

}  // namespace vdtest
