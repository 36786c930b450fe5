// The outdoor tile map: construction, the picture catalogue, the view reset
// and the walk and sea queries. Loading a map is in keld_draw_load.cpp.
#include "world/scene/keld_draw.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/data_root.h"
#include "base/file_log.h"
#include "net/data_checksum.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "platform/read_only_file.h"
#include "ui/now_time.h"

// Builds the outdoor map drawer and answers lookups on it. The constructor opens the archives
// before it loads the sheets, work pictures and default texture that come out of them, fills the
// picture catalogue from two index files, and allocates both caches. The terrain lookups share one
// static table, while the walk and sea queries read bit tables that sit column by column in
// memory. Map size limits the walk queries, so a drawer with a 0 x 0 map reports each walk block
// as blocked.
TKeld_Draw* vr_KeldDraw = nullptr;

namespace keld_draw_detail {

// The terrain table in rank order: code, texture slot, texture entry.
struct TTerrainRow {
  int32_t Code;
  int32_t Slot;
  const char* Texture;
};
// A row's position is the rank, so moving a row changes which terrain is blended over which. Slots
// are independent of rank and use 0 to 34 once each: code 8 has rank 6 but slot 21.
constexpr TTerrainRow kTerrainRows[TKeld_Draw::kTerrainSlots] = {
    {0, 0, "Dirt1"},       {1, 1, "Poison"},    {2, 2, "Blood"},        {3, 3, "FireSt"},    {10, 4, "GWater2"},
    {4, 5, "Dirt2"},       {8, 21, "Dirt4"},    {12, 6, "Dirt3"},       {20, 7, "Road1"},    {24, 14, "StonePlace1"},
    {30, 15, "MudPlace1"}, {34, 13, "Desert2"}, {35, 29, "Desert3"},    {36, 30, "Desert4"}, {37, 31, "DRoad"},
    {38, 8, "Desert1"},    {40, 9, "Leave"},    {44, 10, "Grass1"},     {48, 11, "Grass2"},  {52, 12, "Grass3"},
    {54, 26, "Grass4"},    {56, 27, "Grass5"},  {60, 22, "SnowGround"}, {62, 16, "Ice1"},    {64, 17, "Snow1"},
    {80, 18, "Water1"},    {84, 19, "Water2"},  {88, 20, "Water3"},     {90, 23, "Water4"},  {92, 24, "Water5"},
    {94, 25, "Water6"},    {96, 28, "GWater1"}, {98, 32, "water13"},    {99, 33, "water14"}, {100, 34, "water15"},
};

// A linear scan, because the codes are not in ascending order: 10 stands before 4.
const TTerrainRow* TerrainRowOf(int32_t Code) {
  for (const TTerrainRow& row : kTerrainRows)
    if (row.Code == Code) return &row;
  // Null for an unknown code; TerrainRank and TerrainSlot turn it into -1.
  return nullptr;
}

// The catalogue record head in pic\S02.pak: a 100-byte short string, the id,
// the sizes, the anchor and the stored values.
constexpr int32_t kCatalogueHeadBytes = 124;
// The field includes its length byte, which leaves at most 99 bytes of text.
constexpr int32_t kCatalogueNameRoom = 100;
constexpr size_t kCatalogueNameMax = 20;

// Reads four little-endian bytes at any alignment. The shifts are done unsigned, so a top byte of
// 128 or more does not shift into a sign bit.
int32_t Int32At(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}
uint16_t Uint16At(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace keld_draw_detail

TKeld_CahPic::TKeld_CahPic() {
  for (Tvr_PlainPic& frame : Frames) frame.SetSize(48, 48);
  Frame = 0;
}

// A failure to open the catalogue files leaves this constructor as an exception; a missing sheet
// is only logged.
TKeld_Draw::TKeld_Draw()
    : Cells(static_cast<size_t>(kMaxCols) * kColumnBytes, 0),
      Catalogue(kCatalogueSize),
      WalkBlocks(kWalkBytes, 0),
      DecodeBuffer(kDecodeBufferBytes, 0) {
  for (std::vector<TKeld_Placement>& list : Placements) list.resize(kMaxPlacements);

  // 1. Clocks and flags.
  LastWaterTick = vr_NowTime;
  CoastSet2 = false;
  MazeRoads = false;
  WaterScrollX = WaterScrollY = 0;

  // 2. The tile cache grid (column, row) and the picture holders.
  TileCache.SetSize(kCacheCols, kCacheRows);
  WorkTile.SetSize(48, 48);

  // 3. The archives, newest edition first.
  static const char* const kComNames[] = {"pic\\Keld_Com12.mrg", "pic\\Keld_Com11.mrg", "pic\\Keld_Com10.mrg",
                                          "pic\\Keld_Com8.mrg",  "pic\\Keld_Com7.mrg",  "pic\\Keld_Com6.mrg",
                                          "pic\\Keld_Com5.mrg",  "pic\\Keld_Com4.mrg",  "pic\\Keld_Com3.mrg",
                                          "pic\\Keld_Com2.mrg",  "pic\\Keld_Com.mrg"};
  // The positions matter beyond the search order: KeldCom, KeldCom4 and KeldCom5 use the fixed
  // indices 10, 7 and 6, so a new archive in the list shifts them.
  for (size_t k = 0; k < ComArchives.size(); ++k) ComArchives[k] = Tvr_MrgFile::OpenOrEmpty(kComNames[k]);
  for (size_t k = 0; k < MapArchives.size(); ++k)
    MapArchives[k] = Tvr_MrgFile::OpenOrEmpty("pic\\MapMrg" + std::to_string(15 - k) + ".mrg");
  static const char* const kTextureNames[] = {"pic\\Keld_J5.mrg", "pic\\Keld_J4.mrg", "pic\\Keld_J3.mrg",
                                              "pic\\Keld_J2.mrg", "pic\\Keld_J.mrg"};
  // KeldJ expects pic\Keld_J.mrg at index 4, the last place.
  for (size_t k = 0; k < TextureArchives.size(); ++k) TextureArchives[k] = Tvr_MrgFile::OpenOrEmpty(kTextureNames[k]);
  WorkPicArchive = Tvr_MrgFile::OpenOrEmpty("pic\\workpic2.mrg");

  // 4. The blend masks and the overlay sheet.
  LoadSheet(KeldCom5(), "Mask3", MaskSheet);
  LoadSheet(KeldCom(), "Mt1", OverlaySheet);
  OverlaySheet.SetKeyEnabled(1);
  OverlaySheet.SetKeyColor(0);

  // 5. The pictures of the gathering work.
  LoadWorkPictures();

  // 6. The default texture, the only one until a map is loaded.
  GroundCount = 1;
  SlotPicture[0] = 0;
  GroundTextures.clear();
  GroundTextures.push_back(std::make_unique<Tvr_PlainPic>(kTextureWidth, kTextureHeight));
  DecodeDefaultTexture(*GroundTextures[0]);

  // 7. One tile record per cell of the tile cache grid.
  WaterFrame = 0;
  // CachePictures owns the 20 * 15 = 300 records and TileCache only gets raw pointers to them, so
  // a record must not be freed or replaced while the grid refers to it.
  CachePictures.reserve(static_cast<size_t>(kCacheCols) * kCacheRows);
  for (int32_t c = 0; c < kCacheCols; ++c)
    for (int32_t r = 0; r < kCacheRows; ++r) {
      CachePictures.push_back(std::make_unique<TKeld_CahPic>());
      TileCache.SetItem(c, r, CachePictures.back().get());
    }

  // 8. The catalogue entries were made empty with the vector.
  // 9. The picture cache.
  for (TPictureSlot& slot : PictureCache) {
    // Each slot gets an empty picture at once because TKeld_Com::Draw dereferences the picture of
    // a slot it finds without a null test. A catalogue entry that was never filled has id -1 too,
    // and so finds such a slot.
    slot.Id = -1;
    slot.Picture = std::make_unique<Tvr_Mem8bit>();
    slot.Picture->SetKeyEnabled(1);
  }

  // 10. Keys of the masks and the scratch tile.
  MaskSheet.SetKeyEnabled(1);
  MaskSheet.SetKeyColor(0xFFFF);
  WorkTile.SetKeyEnabled(1);
  WorkTile.SetKeyColor(0);

  // 11.
  ResetView();
  LoadCatalogue();

  // 12.
  BattleGround = 10000;
  WorkPick = false;
  HoverObject = 0;

  // 13.
  BuildRescueTables();
  OpenSeaArchives();
}

// Members free themselves; vr_KeldDraw is not reset here.
TKeld_Draw::~TKeld_Draw() = default;

void TKeld_Draw::LoadSheet(Tvr_MrgFile& Archive, const std::string& Name, Tvr_Mem8bit& Sheet) {
  const int32_t index = Archive.IndexOf(Name);
  if (index < 0) {
    WriteErrorLog(Archive.Path + ": no picture " + Name);
    return;
  }
  try {
    Archive.Seek(index, 0);
    Sheet.LoadFromMrg(Archive, index);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(Archive.Path + ": picture " + Name + " refused: " + e.what());
  }
}

// Decoder and DecodeBuffer are shared by each decode, so the pixels must be copied into Pic before
// the next texture is decoded.
void TKeld_Draw::DecodeTexture(Tvr_MrgFile& Archive, int32_t Index, Tvr_PlainPic& Pic) {
  Decoder.LoadFromMrg(Index, Archive);
  Decoder.DecodeRect(DecodeBuffer, Rect(0, 0, kTextureWidth, kTextureHeight));
  Pic.LoadFromRgb24(DecodeBuffer, TIJL_JpgToBmp::RowBytes(kTextureWidth, 3));
}

void TKeld_Draw::DecodeDefaultTexture(Tvr_PlainPic& Pic) {
  const int32_t dirt = KeldJ().IndexOf("Dirt1");
  if (dirt >= 0) {
    DecodeTexture(KeldJ(), dirt, Pic);
    return;
  }
  // The buffer may still hold an earlier texture, so it is cleared to get black.
  std::fill(DecodeBuffer.begin(), DecodeBuffer.end(), uint8_t{0});
  Pic.LoadFromRgb24(DecodeBuffer, TIJL_JpgToBmp::RowBytes(kTextureWidth, 3));
}

void TKeld_Draw::LoadWorkPictures() {
  // The order is fixed by the code that draws work states: a plot's state 1 to 5 picks farm1 to
  // farm5, produce uses 6 to 11, and the stones and stumps are 0, 12 and 13.
  static const char* const kWorkNames[] = {"DropStone", "farm1", "farm2", "farm3",     "farm4", "farm5", "fruit",
                                           "Mayn",      "My",    "Rice",  "Vigitable", "Ma",    "KTree", "KSTree"};
  for (size_t k = 0; k < std::size(kWorkNames); ++k) {
    LoadSheet(KeldCom(), kWorkNames[k], WorkPictures[k]);
    WorkPictures[k].SetKeyColor(0);
    WorkPictures[k].SetKeyEnabled(1);
  }
  // ProducePicture subtracts 12 from the produce number to index this list. Seed 55028 gives 55028
  // - 55009 = 19, thus index 7, the first name added by the loop.
  std::vector<std::string> names = {"44218", "44219", "44220", "44221", "55001", "55002", "55003"};
  for (int32_t n = 55028; n <= 55048; ++n) names.push_back(std::to_string(n));
  for (size_t k = 0; k < names.size(); ++k) {
    LoadSheet(*WorkPicArchive, names[k], WorkPictures2[k]);
    WorkPictures2[k].SetKeyColor(0);
    WorkPictures2[k].SetKeyEnabled(1);
  }
}

void TKeld_Draw::OpenSeaArchives() {
  SeaArchives[0] = Tvr_MrgFile::OpenOrEmpty("dat\\SeaBK.mrg");
  SeaArchives[1] = Tvr_MrgFile::OpenOrEmpty("dat\\SeaBK1.mrg");
}

void TKeld_Draw::LoadCatalogue() {
  using namespace keld_draw_detail;
  platform::ReadOnlyFile pos, pak;
  const std::string posPath = DataRoot + "pic\\Comt2.Pos";
  const std::string pakPath = DataRoot + "pic\\S02.pak";
  if (!pos.Open(posPath)) throw EFileOpenError(posPath);
  if (!pak.Open(pakPath)) throw EFileOpenError(pakPath);
  // Each record is a picture number and an offset into the pak, 4 bytes each. A negative size
  // counts as empty and a trailing partial record is ignored.
  const int64_t records = std::max<int64_t>(pos.Size(), 0) / 8;
  int64_t skipped = 0;
  for (int64_t k = 0; k < records; ++k) {
    uint8_t posRecord[8];
    if (pos.ReadAt(k * 8, posRecord, 8) != 8) throw EFileOpenError(posPath);
    const int32_t number = Int32At(posRecord);
    const int32_t offset = Int32At(posRecord + 4);
    const int32_t index = MapIndex(number);
    // The catalogue has no room for numbers outside every range.
    if (index < 0) continue;
    uint8_t head[kCatalogueHeadBytes];
    // A bad offset costs only this one entry, which stays empty, whereas a short read of the
    // position file ends the load with an exception.
    if (offset < 0 || pak.ReadAt(offset, head, kCatalogueHeadBytes) != kCatalogueHeadBytes) {
      ++skipped;
      continue;
    }
    const size_t nameLength = std::min<size_t>(head[0], kCatalogueNameRoom - 1);
    std::string fileName(reinterpret_cast<const char*>(head + 1), nameLength);
    // Drops the extension, as in "abc.bmp" to "abc". Without a dot, find returns npos and the
    // whole name is kept.
    std::string name = fileName.substr(0, fileName.find('.'));
    if (name.size() > kCatalogueNameMax) name.resize(kCatalogueNameMax);
    TKeld_Com& entry = Catalogue[static_cast<size_t>(index)];
    entry.Name = name;
    // The id comes from the record head, while the entry's place comes from the number in the
    // position file. Drawing and the picture cache go by this id.
    entry.PictureId = Int32At(head + 100);
    entry.Width = Uint16At(head + 104);
    entry.Height = Uint16At(head + 106);
    entry.AnchorX = Uint16At(head + 108);
    entry.AnchorY = Uint16At(head + 110);
    entry.Extra1 = head[112];
    entry.FrameCount = head[114];
    entry.FrameDelay = head[116];
    entry.Extra2 = head[118];
    // These four bytes start at the odd offset 119 and end at 122, inside the 124 bytes read.
    entry.Extra3 = static_cast<uint32_t>(Int32At(head + 119));
    // The first frame. StepFrame never moves it for a frame count of 0, and Draw skips StepFrame
    // for 255.
    entry.SourceRect = Rect(0, 0, entry.Width, entry.Height);
  }
  if (skipped > 0)
    WriteErrorLog(pakPath + ": " + std::to_string(skipped) + " catalogue record(s) lie past the end of the file");
}

// Results stay below the catalogue size of 3600: 5839 gives 3589 and 9999 gives 3599. Different
// numbers can share an index, as 500 and 1000 both give 500; LoadCatalogue then keeps the record
// read last.
int32_t TKeld_Draw::MapIndex(int32_t Number) {
  if (Number >= 0 && Number <= 999) return Number;
  if (Number >= 1000 && Number <= 1999) return Number - 500;
  if (Number >= 2000 && Number <= 2199) return Number - 1300;
  if (Number >= 2200 && Number <= 2399) return Number - 1450;
  if (Number >= 2400 && Number <= 2599) return Number - 1600;
  if (Number >= 2600 && Number <= 2999) return Number - 1750;
  if (Number >= 3000 && Number <= 3199) return Number - 2100;
  if (Number >= 3200 && Number <= 5839) return Number - 2250;
  if (Number >= 9990 && Number <= 9999) return Number - 6400;
  return -1;
}

int32_t TKeld_Draw::TerrainRank(int32_t Code) {
  const keld_draw_detail::TTerrainRow* row = keld_draw_detail::TerrainRowOf(Code);
  return row ? static_cast<int32_t>(row - keld_draw_detail::kTerrainRows) : -1;
}

int32_t TKeld_Draw::TerrainSlot(int32_t Code) {
  const keld_draw_detail::TTerrainRow* row = keld_draw_detail::TerrainRowOf(Code);
  return row ? row->Slot : -1;
}

// Takes a slot, not a rank or code: slot 21 gives "Dirt4". An unknown slot gives an empty string,
// never null.
const char* TKeld_Draw::SlotTextureName(int32_t Slot) {
  for (const keld_draw_detail::TTerrainRow& row : keld_draw_detail::kTerrainRows)
    if (row.Slot == Slot) return row.Texture;
  return "";
}

void TKeld_Draw::ResetView() {
  ViewWidth = 800;
  ViewHeight = 512;
  // The counts come from the offsets the view had before this reset.
  ViewCols = (800 - OffsetX) / 48 + 2;
  ViewRows = (512 - OffsetY) / 48 + 2;
  PrevFirstCol = PrevFirstRow = -1;
  OffsetX = OffsetY = -16;
  WaterFlowX = WaterFlowY = 1;
  // The 480 x 384 texture measured in 48-pixel tiles.
  TexTilesX = 10;
  TexTilesY = 8;
  FrameCounter = 0;
  const int32_t cols = std::clamp(MapWidth, 0, kMaxCols);
  const int32_t rows = std::clamp(MapHeight, 0, kMaxRows);
  // Rows of a column are contiguous, so one memset clears a column's part of the map. Cells
  // outside the current size keep their bytes.
  for (int32_t c = 0; c < cols; ++c) std::memset(Cell(c, 0), 0, static_cast<size_t>(rows) * kCellBytes);
  for (size_t i = 0; i < PhaseTable.size(); ++i) {
    // Random phases and delays per draw position keep equal animated pictures from stepping
    // together.
    PhaseTable[i] = static_cast<uint8_t>(vd::Rng().Next(8));
    DelayTable[i] = static_cast<uint8_t>(vd::Rng().Next(8));
  }
}

int32_t TKeld_Draw::WalkCols() const {
  // At most 640 * 3 = 1920 blocks, or 240 bytes across, which fits the table's 241 byte columns
  // whatever MapWidth holds.
  return std::clamp(MapWidth, 0, kMaxCols) * 3;
}
int32_t TKeld_Draw::WalkRowsInMap() const {
  return std::clamp(MapHeight, 0, kMaxRows) * 3;
}

bool TKeld_Draw::IsBlocked(int32_t CX, int32_t CY) const {
  if (CX < 0 || CY < 0 || CX >= WalkCols() || CY >= WalkRowsInMap()) return true;
  const size_t at = static_cast<size_t>(CX / 8) * kWalkRows + static_cast<size_t>(CY);
  // The leftmost block is the highest bit. Block (10, 5) is in byte 1 * 1441 + 5 = 1446, bit 7 - 2
  // = 5.
  return (WalkBlocks[at] >> (7 - CX % 8) & 1) != 0;
}

void TKeld_Draw::SetBlocked(int32_t X, int32_t Y, bool Blocked) {
  // Truncated toward zero: pixels -15..-1 lie in block 0.
  const int32_t cx = X / 16, cy = Y / 16;
  if (cx < 0 || cy < 0 || cx >= WalkCols() || cy >= WalkRowsInMap()) return;
  uint8_t& byte = WalkBlocks[static_cast<size_t>(cx / 8) * kWalkRows + static_cast<size_t>(cy)];
  // Must match the bit order in IsBlocked: column 10 gives 0x80 >> 2 = 0x20, which is bit 5.
  const auto bit = static_cast<uint8_t>(0x80u >> (cx % 8));
  if (Blocked)
    byte |= bit;
  else
    byte &= static_cast<uint8_t>(~bit);
}

bool TKeld_Draw::IsSeaBlocked(int32_t X, int32_t Y) const {
  // Truncated toward zero: pixels -47..-1 read tile 0.
  const int32_t tx = X / 48, ty = Y / 48;
  if (tx < 0 || ty < 0) return true;
  // The table has no tiles beyond 640 x 480: sailing there is refused.
  if (tx >= kMaxCols || ty >= kSeaRows) return true;
  // Here the leftmost tile is the lowest bit, the reverse of the walk table: tile (10, 5) is bit 2
  // of byte 1 * 480 + 5 = 485. The current map size is not consulted.
  return (SeaBlocks[static_cast<size_t>(tx / 8) * kSeaRows + static_cast<size_t>(ty)] >> (tx % 8) & 1) != 0;
}
