/*
 * Encodes the byte layouts that the ship tests feed to the client: part and ship records, the
 * table of blocked sea tiles, picture archives, text rows and message payloads. Most functions
 * return bytes that the caller writes to a file or sends, while the two archive writers store
 * their files directly. Record fields sit at fixed offsets, so a changed width or order shifts all
 * that follows it.
 */
#include "support/ship_writers.h"

#include <algorithm>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

// A length byte, then room bytes of text padded with zeros; longer text is cut and the length byte
// holds the cut size. "Ark" with room 20 gives 3, the three letters and 17 zeros, 21 bytes in all.
std::string ShipShortString(const std::string& text, size_t room) {
  std::string out(1 + room, '\0');
  const size_t n = std::min(text.size(), room);
  out[0] = static_cast<char>(n);
  out.replace(1, n, text.substr(0, n));
  return out;
}

}  // namespace

std::string ShipItemBytes(const ShipItemFields& f) {
  // Offsets that no line below sets stay zero. The name takes bytes 1 to 21, its length byte
  // included, so durability follows at 22.
  std::string r(54, '\0');
  r[0] = static_cast<char>(f.id);
  r.replace(1, 21, ShipShortString(f.name, 20));
  r[22] = static_cast<char>(f.durability);
  r.replace(24, 2, Le16(f.material));
  r[26] = static_cast<char>(f.materialCount);
  r[44] = static_cast<char>(f.skill);
  r[45] = static_cast<char>(f.skillLevel);
  r[50] = static_cast<char>(f.value);
  r[51] = static_cast<char>(f.slotKind);
  r[52] = static_cast<char>(f.capacity);
  return r;
}

std::string ShipItemFile(const std::vector<std::string>& records, int64_t count) {
  // A negative count means the true number of records. Any other value is written as given, even
  // if it disagrees with the records, which lets a test make a file whose header promises too many
  // or too few.
  std::string out = Le32(static_cast<int32_t>(count < 0 ? static_cast<int64_t>(records.size()) : count));
  for (const std::string& r : records) out += r;
  return out;
}

std::string SerShipBytes(int32_t id, const std::string& name, uint16_t homeX, uint16_t homeY) {
  return Le32(id) + ShipShortString(name, 22) + Le16(homeX) + Le16(homeY);
}

// One bit per tile: 640 columns / 8 = 80 groups of 480 rows, 38400 bytes.
SeaBlockTable::SeaBlockTable() : bytes_(38400, '\0') {}

SeaBlockTable& SeaBlockTable::Block(int32_t tx, int32_t ty) {
  // Tiles off the map are ignored, so a rectangle may reach over the right or bottom edge.
  if (tx < 0 || ty < 0 || tx >= 640 || ty >= 480) return *this;
  // Eight neighbouring columns share a byte, and the rows of one group lie together. Tile (10, 3)
  // is byte 1 * 480 + 3 = 483, bit 2.
  bytes_[static_cast<size_t>(tx / 8) * 480 + static_cast<size_t>(ty)] |= static_cast<char>(1 << (tx % 8));
  return *this;
}

SeaBlockTable& SeaBlockTable::BlockPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Tiles are 48 pixels wide and high, and right and bottom are exclusive: from left 0, right 48
  // marks column 0 alone and right 49 marks column 1 too.
  for (int32_t ty = top / 48; ty <= (bottom - 1) / 48; ++ty)
    for (int32_t tx = left / 48; tx <= (right - 1) / 48; ++tx) Block(tx, ty);
  return *this;
}

void WriteShipArchives(TempDir& dir, int32_t glowW, int32_t glowH, uint16_t glowColour) {
  const std::vector<uint16_t> pixels(static_cast<size_t>(glowW * glowH), glowColour);
  ArchiveWriter fires;
  for (const char* set : {"AFire", "BFire", "CFire"})
    for (int k = 1; k <= 2; ++k) fires.Add(std::string(set) + std::to_string(k), Pic16Entry(glowW, glowH, pixels));
  // The DFire pictures are a single zero pixel: the names are present in the archive, but the glow
  // size and colour do not apply to them.
  for (int k = 1; k <= 5; ++k) fires.Add("DFire" + std::to_string(k), Pic16Entry(1, 1, {0}));
  dir.WriteFile("pic\\BWFire.mrg", fires.Build());
  dir.WriteFile("pic\\MarnShip.mrg", ArchiveWriter().Add("Ammu01", Pic16Entry(1, 1, {0xFFFF})).Build());
  dir.WriteFile("pic\\MarnShip01.mrg", ArchiveWriter().Add("seaf64", Pic16Entry(1, 1, {0xFFFF})).Build());
}

void WriteSeaEffectArchives(TempDir& dir, int32_t glowW, int32_t glowH) {
  // This call has to come first: its BWFire.mrg is kept, while both MarnShip archives are written
  // again below with the full strips.
  WriteShipArchives(dir, glowW, glowH);
  struct Kind {
    const char* name;
    int32_t w, h;
    int frames;
    int archive;  // 0 MarnShip, 1 MarnShip01, 2 ItemNpc1
  };
  static const Kind kinds[] = {{"Ammu01", 70, 50, 9, 0},     {"Ammu02", 230, 210, 15, 0}, {"Ammu03", 250, 210, 18, 0},
                               {"BigW", 78, 105, 6, 0},      {"MinW", 58, 85, 6, 0},      {"SmlW", 23, 48, 6, 0},
                               {"mwood", 248, 247, 6, 1},    {"bwood", 320, 320, 8, 1},   {"bfire3", 120, 180, 11, 1},
                               {"bfire5", 110, 110, 11, 1},  {"sdrop", 100, 100, 7, 2},   {"sdman", 60, 60, 4, 2},
                               {"year9203", 80, 80, 15, 2},  {"torpedo1", 48, 48, 10, 0}, {"torpedo2", 96, 96, 10, 0},
                               {"torpedo3", 144, 144, 10, 0}};
  ArchiveWriter archives[3];
  for (const Kind& k : kinds) {
    std::vector<uint16_t> colours;
    // Each frame has its own colour, so a test can tell from a pixel which frame of the burst was
    // drawn.
    for (int f = 0; f < k.frames; ++f) colours.push_back(BurstFrameColour(f));
    // The archive number indexes the array of three, so a new row needs 0, 1 or 2.
    archives[k.archive].Add(k.name, StripSprite8(k.w, k.h, colours));
  }
  for (int k = 1; k <= 5; ++k)
    archives[0].Add("rain0" + std::to_string(k), StripSprite8(300, 100, {BurstFrameColour(k)}));
  dir.WriteFile("pic\\MarnShip.mrg", archives[0].Build());
  dir.WriteFile("pic\\MarnShip01.mrg", archives[1].Build());
  dir.WriteFile("pic\\ItemNpc1.mrg", archives[2].Build());
}

std::string SnowLenRow(const std::vector<std::string>& fields) {
  std::string text;
  for (size_t j = 0; j < fields.size(); ++j) {
    if (j > 0) text += ',';
    // Fields are right-aligned in three characters and cut after the third: "5" and "1234" become
    // "  5,123".
    text += std::string(3 - std::min<size_t>(3, fields[j].size()), ' ') + fields[j].substr(0, 3);
  }
  // 31 fields of three characters and 30 commas make exactly 123. Shorter rows are filled with
  // spaces and longer ones cut, so the length byte in front is right in both cases.
  text.resize(123, ' ');
  return std::string(1, static_cast<char>(123)) + text;
}

std::string SnowLenRow(const std::vector<int>& values) {
  std::vector<std::string> fields;
  for (int v : values) fields.push_back(std::to_string(v));
  return SnowLenRow(fields);
}

std::string NpcShipRecord(int32_t id, uint16_t durability, uint16_t x, uint16_t y, int32_t watcher) {
  return PayloadBuilder().Int(id).Word(durability).Word(x).Word(y).Int(watcher);
}

std::string ShipMoveRecord(int32_t id, int32_t courseX, int32_t courseY, uint16_t x, uint16_t y, uint16_t targetX,
                           uint16_t targetY, uint8_t direction) {
  return PayloadBuilder()
      .Int(id)
      .Word(static_cast<uint16_t>(courseX + 30000))
      .Word(static_cast<uint16_t>(courseY + 30000))
      .Word(0)
      .Word(x)
      .Word(y)
      .Word(targetX)
      .Word(targetY)
      .Byte(direction);
}

std::string PutToSeaPayload(int32_t id, uint8_t hullKind, const std::string& name) {
  // The name's length is a single byte, so names must stay within 255 bytes. No parts follow the
  // name here.
  return PayloadBuilder().Byte(30).Int(id).Byte(hullKind).Byte(static_cast<uint8_t>(name.size())).Raw(name);
}

std::string SeaHqAnswerPayload(uint8_t result) {
  // The same opening as ShipPanelWorld::AssignPosts, but with a free result and no entries after
  // it.
  return PayloadBuilder().Byte(20).Byte(result);
}

std::string ShipListRecord(int32_t id, uint8_t hullKind, const std::string& name, uint16_t maxDurability,
                           uint16_t durability, uint16_t x, uint16_t y) {
  // The name has no padding, so the record's length varies with it and the fields after it have no
  // fixed offset.
  return PayloadBuilder()
      .Int(id)
      .Byte(hullKind)
      .Byte(static_cast<uint8_t>(name.size()))
      .Raw(name)
      .Word(maxDurability)
      .Word(durability)
      .Word(x)
      .Word(y);
}

}  // namespace vdtest

#include "features/sea/boat_manager.h"

namespace vdtest {

TMarn_Boat& GiveOwnShip(TMarn_BoatManager& world, int32_t id, uint8_t hullKind, int32_t x, int32_t y) {
  // The own id is set before the ship is added, so AddShip already runs with it in place.
  world.FOwnShipId = id;
  // AddShip takes y before x, the reverse of this function's parameters. The reference is to the
  // manager's boat, so it must not be used once that boat is gone.
  return *world.BoatAt(world.AddShip(id, hullKind, 100, 100, y, x, "Own"));
}

}  // namespace vdtest
