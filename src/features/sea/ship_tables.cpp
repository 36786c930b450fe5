/*
 * Loads the two ship tables from the data folder and decodes their fixed-size records byte by
 * byte, low byte first, so neither struct padding nor alignment matters. The two readers treat
 * trouble differently: a damaged part table throws after logging, while an unreadable NPC ship
 * table is logged and counts as empty. A missing file is no error for either.
 */
#include "features/sea/ship_tables.h"

#include <algorithm>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "platform/text_format.h"

namespace {

const char kShipItemPath[] = "dat\\ShipItem.dat";
const char kSerShipPath[] = "dat\\SerShip.Dat";

uint16_t ShipTableWord(const uint8_t* B) {
  return static_cast<uint16_t>(B[0] | B[1] << 8);
}

// A length byte and Room bytes of text; a length past the room is cut to it.
std::string ShipTableShortString(const uint8_t* B, size_t Room) {
  // The cut keeps a bad length byte from reading into the fields behind the text.
  const size_t n = std::min<size_t>(B[0], Room);
  return std::string(reinterpret_cast<const char*>(B + 1), n);
}

}  // namespace

// B must hold 54 bytes. The name takes bytes 1 to 21, its length included; bytes 23 and 53 and the
// fourth byte of each material are skipped.
TMarn_ShipItemRd TMarn_ShipItemRd::FromBytes(const uint8_t* B) {
  TMarn_ShipItemRd r;
  r.Id = B[0];
  r.Name = ShipTableShortString(B + 1, 20);
  r.Durability = B[22];
  for (size_t k = 0; k < 5; ++k) {
    r.Materials[k].ItemId = ShipTableWord(B + 24 + 4 * k);
    r.Materials[k].Count = B[26 + 4 * k];
  }
  for (size_t k = 0; k < 3; ++k) {
    r.Skills[k].Skill = B[44 + 2 * k];
    r.Skills[k].Level = B[45 + 2 * k];
  }
  // Signed, unlike its neighbours: a byte of 255 means -1.
  r.Value = static_cast<int8_t>(B[50]);
  r.SlotKind = B[51];
  r.Capacity = B[52];
  return r;
}

// B must hold 31 bytes: the id in 0 to 3, the name with its length in 4 to 26, then two words.
TMarn_SerShipRd TMarn_SerShipRd::FromBytes(const uint8_t* B) {
  TMarn_SerShipRd r;
  r.Id = static_cast<int32_t>(static_cast<uint32_t>(B[0]) | static_cast<uint32_t>(B[1]) << 8 |
                              static_cast<uint32_t>(B[2]) << 16 | static_cast<uint32_t>(B[3]) << 24);
  r.Name = ShipTableShortString(B + 4, 22);
  r.HomeX = ShipTableWord(B + 27);
  r.HomeY = ShipTableWord(B + 29);
  return r;
}

std::vector<TMarn_ShipItemRd> ReadShipItemFile() {
  std::vector<TMarn_ShipItemRd> table;
  const std::string path = DataRoot + kShipItemPath;
  if (!platform::FileExists(path)) return table;
  std::string bytes;
  if (!platform::ReadFile(path, bytes)) {
    WriteErrorLog(vd::Format("%s: read error", path));
    throw vd::RangeError("ship part table unreadable");
  }
  if (bytes.size() < 4) {
    WriteErrorLog(vd::Format("%s: no record count", path));
    throw vd::RangeError("ship part table too short");
  }
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint32_t count = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  // A count the file cannot hold is a short file, refused before anything is allocated.
  if (count > (bytes.size() - 4) / TMarn_ShipItemRd::kSize) {
    // Dividing the file size, rather than multiplying the count, cannot overflow. A file of 166
    // bytes has room for (166 - 4) / 54 = 3 records, so a count of 4 ends here.
    WriteErrorLog(vd::Format("%s: %u records counted, the file ends before them", path, count));
    throw vd::RangeError("ship part table cut short");
  }
  table.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    table.push_back(TMarn_ShipItemRd::FromBytes(b + 4 + i * TMarn_ShipItemRd::kSize));
  return table;
}

int32_t ReadSerShipFile(TMarn_SerShipRd* Table, int32_t Most) {
  // Clearing comes first, so each early return leaves an empty table and not the rows of an
  // earlier load.
  for (int32_t i = 0; i < Most; ++i) Table[i] = TMarn_SerShipRd{};
  const std::string path = DataRoot + kSerShipPath;
  if (!platform::FileExists(path)) return 0;
  std::string bytes;
  if (!platform::ReadFile(path, bytes)) {
    WriteErrorLog(vd::Format("%s: read error", path));
    return 0;
  }
  // The division drops a partial record at the end: 70 bytes give 2 ships and 8 bytes unread.
  size_t count = bytes.size() / TMarn_SerShipRd::kSize;
  // The table has room for Most ships; the rest of a longer file is left out.
  if (count > static_cast<size_t>(Most)) {
    WriteErrorLog(vd::Format("%s: %d ships, the table keeps the first %d", path, static_cast<int>(count), Most));
    count = static_cast<size_t>(Most);
  }
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t i = 0; i < count; ++i) Table[i] = TMarn_SerShipRd::FromBytes(b + i * TMarn_SerShipRd::kSize);
  return static_cast<int32_t>(count);
}
