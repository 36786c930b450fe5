// Loading an outdoor map: the name aliases, the sheets of the map, the packed
// map entry, the sea blocks and the ground textures.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/data_checksum.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "resources/lzss.h"
#include "world/scene/keld_draw.h"

namespace keld_load_detail {

// The number a map name stands for; -1 when it is not a decimal number.
int32_t MapNumberOf(const std::string& Text) {
  if (Text.empty() || Text.size() > 9) return -1;
  int32_t n = 0;
  for (char ch : Text) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

bool InRange(int32_t N, int32_t Low, int32_t High) {
  return N >= Low && N <= High;
}

// The map names that share the entries of another map, in the order they
// are tested: each step sees the name the previous steps left.
std::string MapEntryName(std::string Name) {
  if (Name == "9853" || Name == "9854" || Name == "9855" || Name == "9856")
    Name = "9120";
  else if (Name == "9140" || Name == "9141")
    Name = "9122";
  else if (Name == "6457")
    Name = "1000";
  if (Name == "8201") Name = "9501";
  if (Name == "9302") Name = "9103";
  if (Name == "9301") Name = "9104";
  if (Name.compare(0, 2, "95") == 0) Name = "9501";
  return Name;
}

// Little-endian fields of an unpacked map entry. A field past the end of a
// short entry reads 0.
class TMapEntryReader {
 public:
  TMapEntryReader(const uint8_t* Data, int64_t Length) : data_(Data), length_(Length) {}
  void Read(void* Out, int64_t Count) {
    auto* out = static_cast<uint8_t*>(Out);
    const int64_t avail = std::clamp<int64_t>(length_ - pos_, 0, Count);
    if (avail > 0) std::memcpy(out, data_ + pos_, static_cast<size_t>(avail));
    if (avail < Count) std::memset(out + avail, 0, static_cast<size_t>(Count - avail));
    Skip(Count);
  }
  uint8_t U8() {
    uint8_t v;
    Read(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2];
    Read(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  uint32_t U32() {
    uint8_t b[4];
    Read(b, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  void Skip(int64_t Count) { pos_ = std::min(pos_ + Count, length_ + 1); }

 private:
  const uint8_t* data_;
  int64_t length_;
  int64_t pos_ = 0;
};

// LZSS gives at most 18 bytes for a 2-byte reference plus its share of a
// flag byte: a stream of Len bytes never unpacks to more than this.
int64_t LzssOutputBound(int64_t Len) {
  return std::min<int64_t>(Len * 9 + 32, INT32_MAX);
}

void ShowExpressError() {
  ShowDisplayMessage("express error");
}

}  // namespace keld_load_detail

void TKeld_Draw::ClearMapData() {
  std::fill(Cells.begin(), Cells.end(), uint8_t{0});
  MapWidth = MapHeight = 0;
  ResetView();
  PlacementCount.fill(0);
  MapReserved.fill(0);
  std::fill(WalkBlocks.begin(), WalkBlocks.end(), uint8_t{0});
}

bool TKeld_Draw::ReadMapEntry(const std::vector<uint8_t>& Data, int32_t Length) {
  keld_load_detail::TMapEntryReader in(Data.data(), Length);
  const uint16_t w = in.U16();
  const uint16_t h = in.U16();
  // The tables have room for 640 x 480 tiles; a larger map is refused whole.
  if (w > kMaxCols || h > kMaxRows) return false;
  std::fill(Cells.begin(), Cells.end(), uint8_t{0});
  MapWidth = w;
  MapHeight = h;
  ResetView();
  WaterFlowX = in.U8() - 128;
  WaterFlowY = in.U8() - 128;
  for (int32_t c = 0; c < MapWidth; ++c) in.Read(Cell(c, 0), int64_t{MapHeight} * kCellBytes);
  for (int32_t l = 0; l < kPlacementLists; ++l) {
    const int32_t count = in.I32();
    // The first 3600 records are kept; the rest are passed over.
    const int32_t kept = std::clamp(count, 0, kMaxPlacements);
    std::vector<TKeld_Placement>& list = Placements[static_cast<size_t>(l)];
    for (int32_t i = 0; i < kept; ++i) {
      TKeld_Placement& p = list[static_cast<size_t>(i)];
      p.Picture = in.U32();
      p.Col = in.I32();
      p.Row = in.I32();
    }
    if (count > kept) in.Skip((int64_t{count} - kept) * 12);
    PlacementCount[static_cast<size_t>(l)] = kept;
  }
  in.Read(MapReserved.data(), static_cast<int64_t>(MapReserved.size()));
  in.Read(WalkBlocks.data(), kWalkBytes);
  return true;
}

void TKeld_Draw::LoadMap(const std::string& MapName) {
  using namespace keld_load_detail;
  // The archives name map data by the number padded with "0" to four digits
  // ("0007" for map 7).
  std::string name = MapName;
  if (name.size() < 4 && MapNumberOf(name) >= 0) name.insert(0, 4 - name.size(), '0');
  if (name == "9115") name = "9114";

  // Sea blocks: the map's own entry, the newer archive first.
  SeaBlocks.fill(0);
  for (size_t k : {size_t{1}, size_t{0}}) {
    Tvr_MrgFile& archive = *SeaArchives[k];
    const int32_t index = archive.IndexOf(name);
    if (index < 0) continue;
    const std::vector<uint8_t> bytes = archive.ReadEntryBytes(index);
    // The table has room for 38,400 bytes; the rest of a longer entry is dropped.
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), SeaBlocks.size()), SeaBlocks.begin());
    break;
  }
  if (name == "9857") LoadSeaBlocks();

  name = MapEntryName(name);

  // The coast set and the overlay sheet of the map.
  const int32_t number = MapNumberOf(name);
  CoastSet2 = name.compare(0, 2, "98") == 0 || InRange(number, 9119, 9120) || InRange(number, 9220, 9223) ||
              InRange(number, 9136, 9137) || InRange(number, 9314, 9316);
  if (CoastSet2)
    LoadSheet(KeldCom4(), "Coast2", CoastSheet);
  else
    LoadSheet(KeldCom(), "Coast", CoastSheet);
  CoastSheet.SetKeyEnabled(1);
  const int32_t first4 = MapNumberOf(name.substr(0, 4));
  MazeRoads = InRange(first4, 9130, 9134) || first4 == 9306 || InRange(first4, 9311, 9313);
  if (MazeRoads)
    LoadSheet(KeldCom5(), "MazRoad", OverlaySheet);
  else
    LoadSheet(KeldCom(), "Mt1", OverlaySheet);
  OverlaySheet.SetKeyEnabled(1);
  OverlaySheet.SetKeyColor(0);

  // The map entry, the newest archive first.
  std::vector<uint8_t> packed;
  bool found = false;
  for (const std::unique_ptr<Tvr_MrgFile>& archive : MapArchives) {
    const int32_t index = archive->IndexOf(name);
    if (index < 0) continue;
    packed = archive->ReadEntryBytes(index);
    found = true;
    break;
  }
  bool loaded = false;
  if (!found) {
    WriteErrorLog("outdoor map " + name + ": no entry in the map archives");
  } else {
    const auto len = static_cast<int32_t>(packed.size());
    const bool header = len >= 8 && LzssUnpackedSize(packed.data(), len) != 0;
    const int32_t size = header ? LzssUnpackedSize(packed.data(), len) : 0;
    if (!header) {
      WriteErrorLog("outdoor map " + name + ": the entry is not a packed block");
    } else {
      // Never more room than the stream can fill, whatever the header says
      // (a size with the top bit set counts as a mismatch like any other).
      const int64_t bound = LzssOutputBound(len);
      const auto room = static_cast<int32_t>(size < 0 ? bound : std::min<int64_t>(size, bound));
      std::vector<uint8_t> data(static_cast<size_t>(room));
      const int32_t produced = LzssDecode(len, packed.data(), data.data(), room);
      bool reported = false;
      if (produced != size) {
        ShowExpressError();
        reported = true;
      }
      loaded = ReadMapEntry(data, std::min(produced, room));
      if (!loaded) {
        WriteErrorLog("outdoor map " + name + ": larger than 640 x 480 tiles");
        if (!reported) ShowExpressError();
      }
    }
  }
  // A map that could not be read is empty: 0 x 0 tiles, everything blocked.
  if (!loaded) ClearMapData();

  LoadGroundTextures();
  TileCache.ResetAndClear(FirstCol - 1, FirstRow - 1);

  // Two walk blocks of each of these maps are passable whatever the entry says.
  if (name == "2000") {
    SetBlocked(8501, 5572, false);
    SetBlocked(8836, 5751, false);
  } else if (name == "1000") {
    SetBlocked(9624, 2011, false);
    SetBlocked(9305, 2200, false);
  }
}

void TKeld_Draw::LoadGroundTextures() {
  // 1. The slots the map's cells use; animated water marks all three frames.
  std::array<bool, kTerrainSlots> used{};
  auto mark = [&used](int32_t Code) {
    const int32_t slot = TerrainSlot(Code);
    if (slot >= 0) used[static_cast<size_t>(slot)] = true;
  };
  const int32_t cols = std::clamp(MapWidth, 0, kMaxCols);
  const int32_t rows = std::clamp(MapHeight, 0, kMaxRows);
  for (int32_t c = 0; c < cols; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      const uint8_t code = Cell(c, r)[0];
      if (code == 80) {
        for (int32_t frame : {80, 84, 88}) mark(frame);
      } else if (code == 90) {
        for (int32_t frame : {90, 92, 94}) mark(frame);
      } else if (code == 98) {
        for (int32_t frame : {98, 99, 100}) mark(frame);
      } else {
        mark(code);
      }
    }

  // 2. Number the used slots in slot order.
  int32_t n = 0;
  for (int32_t slot = 0; slot < kTerrainSlots; ++slot)
    SlotPicture[static_cast<size_t>(slot)] = used[static_cast<size_t>(slot)] ? n++ : -1;

  // 3.
  GroundTextures.clear();
  GroundCount = n;
  GroundTextures.resize(static_cast<size_t>(n) + 1);

  // 4. The textures of the used slots.
  for (int32_t slot = 0; slot < kTerrainSlots; ++slot) {
    const int32_t at = SlotPicture[static_cast<size_t>(slot)];
    if (at < 0) continue;
    auto pic = std::make_unique<Tvr_PlainPic>(kTextureWidth, kTextureHeight);
    std::string name = SlotTextureName(slot);
    // The second coast set has water of its own: "Water1".."Water6" become "water7".."water12".
    const bool water = (slot >= 18 && slot <= 20) || (slot >= 23 && slot <= 25) || (slot >= 32 && slot <= 34);
    if (CoastSet2 && water && name.size() == 6 && name.compare(0, 5, "Water") == 0)
      name = "water" + std::to_string(name[5] - '0' + 6);
    int32_t index = -1;
    Tvr_MrgFile* archive = nullptr;
    for (size_t k : {size_t{0}, size_t{1}}) {  // pic\Keld_J5.mrg, then pic\Keld_J4.mrg
      index = TextureArchives[k]->IndexOf(name);
      if (index >= 0) {
        archive = TextureArchives[k].get();
        break;
      }
    }
    if (archive) {
      DecodeTexture(*archive, index, *pic);
    } else {
      ShowDisplayMessage(name + GBK("缺图"));
      // The ground of a missing texture is the default's, never the pixels
      // of the texture decoded before it.
      DecodeDefaultTexture(*pic);
    }
    GroundTextures[static_cast<size_t>(at)] = std::move(pic);
  }

  // 5. The default texture for codes whose slot the map does not use.
  auto dirt = std::make_unique<Tvr_PlainPic>(kTextureWidth, kTextureHeight);
  DecodeDefaultTexture(*dirt);
  GroundTextures[static_cast<size_t>(n)] = std::move(dirt);
}

void TKeld_Draw::ReleaseGroundTextures() {
  for (std::unique_ptr<Tvr_PlainPic>& pic : GroundTextures) pic.reset();
}

void TKeld_Draw::LoadSeaBlocks() {
  SeaBlocks.fill(0);
  const std::string path = DataRoot + "dat\\9857.sbk";
  std::string bytes;
  if (!platform::ReadFile(path, bytes)) throw EFileOpenError(path);
  // The table has room for 38,400 bytes; the rest of a longer file is dropped.
  std::copy_n(bytes.begin(), std::min(bytes.size(), SeaBlocks.size()), SeaBlocks.begin());
  // Tiles that are open water whatever the file says: 144..151 of row 96
  // and 152..159 of rows 96..99.
  SeaBlocks[8736] = 0;
  for (size_t k = 9216; k <= 9219; ++k) SeaBlocks[k] = 0;
}
