#pragma once
// Files of the battle start: the placement files "dat\Bomb<n>.dat" and
// "dat\NpcRace<n>.dat" (3,000 entries of template id, x, y and a spare
// byte), the war entries of "rol\Lim.mrg" (two 26-byte camp records), and
// the battle-start message 209.
//
//   data.WriteFile("dat\\Bomb4.dat", vdtest::PlacementFile({{7, 10, 20, 0}}));
//   data.WriteFile("rol\\Lim.mrg", vdtest::ArchiveWriter().Add("4501", vdtest::WarCampRecords(a, b)).Build());
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

using PlacementEntry = std::array<uint8_t, 4>;
// The entries from the start, the rest of Size bytes zero (empty entries);
// a Size below the entries' bytes cuts the file there.
std::string PlacementFile(const std::vector<PlacementEntry>& entries, size_t size = 12000);

using CampRecordBytes = std::array<uint8_t, 26>;
// A camp record with the given camp mode (byte 16) and every other byte Fill.
CampRecordBytes CampRecord(uint8_t mode, uint8_t fill = 0);
// The 52 bytes of a war entry and Extra bytes after them.
std::string WarCampRecords(const CampRecordBytes& first, const CampRecordBytes& second, const std::string& extra = {});

// The payload of message 209: battle id, target id, AI-host flag (aiHost: 1
// makes this client run the NPCs), own camp, opponent kind, battle kind,
// start byte 5, entry mode, battle map, seed and two words (the second the
// map-object war, 0 an ordinary battle).
std::string BattleStartPayload(uint8_t kind, int32_t map, uint16_t battleId = 7, uint8_t entryMode = 0,
                               uint16_t warEffect = 0, uint8_t aiHost = 0);

}  // namespace vdtest
