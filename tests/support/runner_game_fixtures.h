#pragma once
// The pictures of the clay-doll game and the assassin runner, each sprite of
// one colour and sized as the games cut it; WriteStageGameArchives writes
// them with the other stage games' pictures.
#include <cstdint>

namespace vdtest {

class ArchiveWriter;

// The doll pictures "DDoll1".."DDoll3" (kDollW x kDollH) in kDollColour + 0..2.
inline constexpr int32_t kDollW = 12, kDollH = 20;
inline constexpr uint16_t kDollColour = 0x5800;

// pic\MarnGB3.mrg: the clay-doll backgrounds "DDBG1".."DDBG18" (640 x 480
// JPEGs, each of one colour: DollBackColour), the runner's "KABG" and the
// road "BGMove1".."BGMove3" (800 x 600 JPEGs).
void AddDollAndRunnerBacks(ArchiveWriter& Archive);
// pic\MarnGame4.mrg: "DDoll1".."DDoll3"; the assassins "Assa1".."Assc5"
// (frame 5 the strip of the ready and the attack part), "Killer1".."Killer5",
// "HideW" and "Blooding".
void AddDollAndRunnerSprites(ArchiveWriter& Archive);

// The colour (5-6-5) background "DDBG" + N decodes to.
uint16_t DollBackColour(int32_t N);

}  // namespace vdtest
