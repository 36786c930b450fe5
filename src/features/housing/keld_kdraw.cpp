/*
 * Turns headquarters objects into sorted drawing lists, finds the objects under a cell and sends
 * the finished arrangement. Placing works on the current template, so SelectTemplate has to run
 * first; the placing methods then store the object in a layout of vr_KBuildingNPC and add its
 * pieces to the list of its layer. Entering a map loads its scene, sizes the block grid and has
 * the store redraw its layout. Deleting and picking up look through the arrangement layout, change
 * it in the store and redraw from there. A stale flag, raised whenever the lists change, makes the
 * object-to-piece index rebuild at its next use.
 */
#include "features/housing/keld_kdraw.h"

#include <algorithm>
#include <exception>

#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/keld_cache_pic.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_zone_work_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/random.h"
#include "resources/mrg_file.h"
#include "world/scene/scene_handle.h"

TKeld_KDraw* vr_KDraw = nullptr;

namespace keld_draw_detail {

// A category stands for Variants templates counted from FirstId, except where CategoryStartOf and
// NextVariant make jumps of their own. Name is UTF-8 and is converted to GBK when handed out.
struct TKeldCategoryRow {
  uint16_t FirstId, Variants;
  const char* Name;
};

// clang-format off
constexpr TKeldCategoryRow kKeldTableA[TKeld_KDraw::kTableASize] = {
    {1, 1, "石墙"}, {2, 1, "木墙"}, {12, 1, "木制箭塔"}, {13, 1, "石制箭塔"}, {76, 1, "木制城门"}, {78, 1, "石制城门"},
    {42, 2, "幡"}, {36, 2, "武器架"}, {79, 1, "木箭坑"}, {85, 1, "火龙阵"}, {87, 1, "落石海"},
};
// Row order matters where ranges overlap: {73, 2} stands before {72, 2}, so template 73 belongs to
// category 73. The second variant of 3 is 35 and that of 72 is 80, outside the ranges given here.
// FirstId 91 occurs twice, and a search by id ends at the earlier row.
constexpr TKeldCategoryRow kKeldTableB[TKeld_KDraw::kTableBShown] = {
    {4, 2, "万岳字画"}, {29, 2, "苍松字画"}, {31, 2, "枫红字画"}, {26, 1, "万花朝宗毯"}, {27, 1, "格子地毯"},
    {28, 1, "龙凤呈祥毯"}, {14, 4, "虎皮地毯"}, {18, 4, "棕熊皮地毯"}, {22, 4, "黑熊皮地毯"}, {38, 2, "长形屏风"},
    {40, 2, "横形屏风"}, {33, 2, "单人床"}, {3, 2, "双人床"}, {65, 1, "矮几"}, {91, 1, "茶几"},
    {68, 2, "长桌"}, {70, 2, "大理石长桌"}, {66, 1, "圆桌"}, {91, 1, "方桌"}, {67, 1, "竹制方桌"},
    {50, 1, "蛾慈"}, {51, 4, "方椅"}, {59, 2, "石制长椅"}, {61, 2, "木制长椅"}, {55, 4, "太师椅"},
    {63, 2, "龙椅"}, {73, 2, "无锁柜子"}, {72, 2, "有锁柜子"}, {42, 2, "幡"}, {44, 2, "旗帜"},
    {92, 1, "落地花瓶"}, {8, 1, "落地烛"}, {46, 2, "威风八面"}, {48, 2, "气震山河"},
};
// The second variants of 98 and 99 are 155 and 156, so the ranges 98..99 and 99..100 that the rows
// suggest do not hold; CategoryStartOf settles these templates before it scans.
constexpr TKeldCategoryRow kKeldTableC[TKeld_KDraw::kTableCSize] = {
    {98, 2, "石墙"}, {99, 2, "木柱"}, {100, 1, "箭塔"}, {101, 1, "火箭塔"}, {102, 1, "冰箭塔"},
    {103, 1, "毒气柱"}, {104, 1, "喷火柱"}, {78, 1, "石门"}, {1, 1, "石柱"},
};
// clang-format on

template <size_t N, size_t M>
void FillKeldTable(std::array<RFurnitureCategory, N>& Table, const TKeldCategoryRow (&Rows)[M]) {
  // Entries beyond the given rows stay empty, and the lookups skip a FirstId of 0.
  Table.fill(RFurnitureCategory{});
  for (size_t i = 0; i < M && i < N; ++i) Table[i] = RFurnitureCategory{Rows[i].FirstId, Rows[i].Variants, 0};
}

// A missing entry leaves the sprite as it was without a word; a read that throws a std::exception
// is logged and swallowed, so the constructor carries on without that picture.
void LoadKeldSprite(Tvr_MrgFile& Archive, const std::string& Name, Tvr_Mem8bit& Sprite, const char* What) {
  const int32_t entry = Archive.IndexOf(Name);
  if (entry < 0) return;
  try {
    Archive.Seek(entry, 0);
    Sprite.LoadFromMrg(Archive, entry);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string(What) + " " + Name + ": " + e.what());
  }
}

}  // namespace keld_draw_detail

using namespace keld_draw_detail;

TKeld_KDraw::TKeld_KDraw()
    : FLists(static_cast<size_t>(kLayers)), FWallCells(static_cast<size_t>(kCells) * kCells * kLayers) {
  ClearDrawing();
  // Has to follow ClearDrawing, which sets the same cells to false.
  FBlocks.SetAllCells(true);
  for (uint8_t& p : FPhases) p = static_cast<uint8_t>(vd::Rng().Next(100));
  if (platform::FileExists(DataRoot + "Pic\\Keld_Kbjs.pkb")) LoadObjectTables();
  FPictures = std::make_unique<TKKeld_CachePic>(*this);
  FStore = std::make_unique<TKeld_KBuildingNPC>();
  // A store that is already registered stays in use; the destructor compares the pointers for the
  // same reason and withdraws the global only when it is this object's own store.
  if (!vr_KBuildingNPC) vr_KBuildingNPC = FStore.get();
  FMarkerSheet.SetKeyEnabled(1);
  if (Tvr_MrgFile* archive = FPictures->MarkerArchive())
    LoadKeldSprite(*archive, "Mark12", FMarkerSheet, "headquarters marker sheet");
  InitCategories();
  for (Tvr_Mem8bit& s : FEffectSprites) s.SetKeyEnabled(1);
  if (platform::FileExists(DataRoot + "pic\\Tenth.mrg")) {
    // Effect sprite i comes from the entry named i + 7, so sprite 0 is entry "7".
    if (std::unique_ptr<Tvr_MrgFile> effects = Tvr_MrgFile::OpenOrEmpty("pic\\Tenth.mrg"))
      for (size_t i = 0; i < FEffectSprites.size(); ++i)
        LoadKeldSprite(*effects, std::to_string(i + 7), FEffectSprites[i], "headquarters effect sprite");
  }
}

// The global is cleared in the body, before the members are destroyed, so it does not outlive the
// store it points to.
TKeld_KDraw::~TKeld_KDraw() {
  if (vr_KBuildingNPC == FStore.get()) vr_KBuildingNPC = nullptr;
}

void TKeld_KDraw::LoadObjectTables() {
  // Both tables lie under the data root, wherever the program was started from.
  FTables.LoadPictureTable(DataRoot + "pic\\keld_Kbjs.pkb");
  FTables.LoadTemplateFile(DataRoot + "pic\\keld_Kcbs.pkb");
}

// The kind is overridden after the table has filled FTemplate, otherwise the read would replace
// it. Template 106, for example, ends with kind 7, which LayerOfKind puts in layer 0; templates
// outside these ranges keep the kind they were read with.
void TKeld_KDraw::ReadTemplate(int32_t T) {
  FTables.ReadTemplate(T, FTemplate);
  if ((T >= 98 && T <= 104) || (T >= 109 && T <= 159))
    FTemplate.Kind = 1;
  else if (T >= 105 && T <= 108)
    FTemplate.Kind = 7;
}

// Sets the state that the placing methods read: FTemplateId chooses the way of drawing, FTemplate
// gives parts and size. The category depends on the current map, so the same template can get a
// different one elsewhere.
void TKeld_KDraw::SelectTemplate(int32_t T) {
  FTemplateId = static_cast<uint16_t>(T);
  SetCategoryOf(T);
  ReadTemplate(T);
}

// Kinds 0..3 go to layer 1, kinds 4 and 5 to layer 2, and 6 and above to layer 0.
// IndexObjectEntries covers layers 1 and 2 but not 0.
uint8_t TKeld_KDraw::LayerOfKind(uint8_t Kind) {
  if (Kind <= 3) return 1;
  if (Kind == 4 || Kind == 5) return 2;
  return 0;
}

// -- Categories ------------------------------------------------------------------------------

int32_t TKeld_KDraw::TableOfMap(int32_t Map, bool BattleView) {
  // The battle view decides before the map number does, so a battle uses table 1 wherever the own
  // man stands.
  if (BattleView) return 1;
  // Integer division picks the hundred: 9605 / 100 is 96 and gives table 1, 9606 gives table 3.
  if (Map / 100 == 96) return Map >= 9606 ? 3 : 1;
  if (Map / 100 == 97) return 2;
  return 0;
}

int32_t TKeld_KDraw::MapTable() const {
  return TableOfMap(TKeld_KBuildingNPC::OwnMap(), TKeld_KBuildingNPC::HqBattleView());
}

// The span looks into the member tables, so writes through it change them. An unknown table, 0
// included, gives an empty span, which lets the searches end without a hit.
std::span<RFurnitureCategory> TKeld_KDraw::Categories(int32_t Table) {
  switch (Table) {
    case 1:
      return FTableA;
    case 2:
      return std::span<RFurnitureCategory>(FTableB).first(kTableBShown);
    case 3:
      return FTableC;
    default:
      return {};
  }
}

std::span<const RFurnitureCategory> TKeld_KDraw::Categories(int32_t Table) const {
  // The cast is harmless because the other overload merely forms a view, and the result is
  // converted to a span of const entries.
  return const_cast<TKeld_KDraw*>(this)->Categories(Table);
}

std::string TKeld_KDraw::CategoryName(int32_t Table, int32_t I) {
  const TKeldCategoryRow* rows = Table == 1   ? kKeldTableA
                                 : Table == 2 ? kKeldTableB
                                 : Table == 3 ? kKeldTableC
                                              : nullptr;
  const int32_t n = Table == 1 ? kTableASize : Table == 2 ? kTableBShown : Table == 3 ? kTableCSize : 0;
  if (!rows || I < 0 || I >= n) return std::string();
  return platform::Utf8ToGbk(rows[I].Name);
}

// Searches the three tables regardless of the map, and the order decides for ids that several
// share: 1 is found in table C before table A.
std::string TKeld_KDraw::NameOfFirstId(int32_t FirstId) {
  if (FirstId == 0) return std::string();
  for (const TKeldCategoryRow& r : kKeldTableC)
    if (r.FirstId == FirstId) return platform::Utf8ToGbk(r.Name);
  for (const TKeldCategoryRow& r : kKeldTableA)
    if (r.FirstId == FirstId) return platform::Utf8ToGbk(r.Name);
  for (const TKeldCategoryRow& r : kKeldTableB)
    if (r.FirstId == FirstId) return platform::Utf8ToGbk(r.Name);
  return std::string();
}

void TKeld_KDraw::InitCategories() {
  FillKeldTable(FTableA, kKeldTableA);
  FillKeldTable(FTableB, kKeldTableB);
  FillKeldTable(FTableC, kKeldTableC);
}

// Returns the first template of the category T belongs to on the current map, 0 when there is
// none. In table 2, template 21 falls into the row {18, 4}, which covers 18..21, and gives 18.
uint16_t TKeld_KDraw::CategoryStartOf(int32_t T) const {
  const int32_t table = MapTable();
  if (table == 0) return 0;
  if (table != 3) {
    // 35 is the second variant of 3 and 80 that of 72; both lie outside the ranges of their rows,
    // so the scan below would miss the connection.
    if (T == 3 || T == 35) return 3;
    if (T == 72 || T == 80) return 72;
  } else {
    // These checks must come before the scan: the row {98, 2} would claim 99, and {99, 2} would
    // claim 100.
    if (T == 98 || T == 155) return 98;
    if (T == 99 || T == 156) return 99;
    if (T == 100) return 100;
  }
  for (const RFurnitureCategory& c : Categories(table))
    if (c.FirstId != 0 && T >= c.FirstId && T < c.FirstId + c.Variants) return c.FirstId;
  return 0;
}

void TKeld_KDraw::SetCategoryOf(int32_t T) {
  FCategoryFirst = CategoryStartOf(T);
}

// Expects the first template of a category, not one of its variants; 0 means that the current
// map's table does not have it.
int32_t TKeld_KDraw::VariantCountOf(int32_t FirstId) const {
  for (const RFurnitureCategory& c : Categories(MapTable()))
    if (c.FirstId != 0 && c.FirstId == FirstId) return c.Variants;
  return 0;
}

// FVariant is the distance from FCategoryFirst, not a running number. Template 3 jumps by 32 to 35
// and back to 3, 72 by 8 to 80 and back, while a category of four such as 51 goes 51, 52, 53, 54,
// 51.
void TKeld_KDraw::NextVariant() {
  const int32_t n = VariantCountOf(FCategoryFirst);
  // Also keeps the remainder below from dividing by zero.
  if (n == 0) return;
  switch (FTemplateId) {
    case 3:
      FVariant = 32;
      break;
    case 35:
    case 80:
      FVariant = 0;
      break;
    case 72:
      FVariant = 8;
      break;
    case 98:
    case 99:
      FVariant = 57;
      break;
    // Leads back from 155 and 156 as well: reached with FVariant 57, (57 + 1) % 2 is 0, which
    // selects 98 or 99 again.
    default:
      FVariant = static_cast<uint8_t>((FVariant + 1) % n);
      break;
  }
  SelectTemplate(FCategoryFirst + FVariant);
}

// -- The map ---------------------------------------------------------------------------------

THqZoneSetup TKeld_KDraw::ZoneSetupOf(int32_t Map, bool BattleView) {
  THqZoneSetup ground;
  ground.Scene = "1234";
  ground.SetsRects = true;
  const int32_t groundPlace[4] = {21, 45, 86, 84}, groundFree[4] = {20, 45, 93, 84};
  std::copy(std::begin(groundPlace), std::end(groundPlace), ground.Place);
  std::copy(std::begin(groundFree), std::end(groundFree), ground.Free);
  if (BattleView) return ground;
  // Maps 9606..9613 load a scene named after their own number and fill no rectangles, 9601..9605
  // share the ground setup, and other 96xx maps get the default one.
  if (Map / 100 == 96) {
    if (Map >= 9606 && Map <= 9613) {
      THqZoneSetup hall;
      hall.Scene = std::to_string(Map);
      return hall;
    }
    if (Map >= 9601 && Map <= 9605) return ground;
    return THqZoneSetup{};
  }
  if (Map / 100 == 97) {
    THqZoneSetup room;
    room.Scene = "1235";
    room.SetsRects = true;
    const int32_t place[4] = {62, 60, 77, 81}, free[4] = {62, 60, 79, 81};
    std::copy(std::begin(place), std::end(place), room.Place);
    std::copy(std::begin(free), std::end(free), room.Free);
    return room;
  }
  return THqZoneSetup{};
}

// The order counts: the grid size is read from the scene just loaded, and the redraw needs that
// size because AddPiece computes the sort keys from it. A setup without rectangles leaves FPlace
// and FFree as the previous map set them.
void TKeld_KDraw::EnterZoneMap(int32_t Map) {
  const THqZoneSetup setup = ZoneSetupOf(Map, TKeld_KBuildingNPC::HqBattleView());
  if (setup.SetsRects) {
    std::copy(std::begin(setup.Place), std::end(setup.Place), FPlace);
    std::copy(std::begin(setup.Free), std::end(setup.Free), FFree);
  }
  if (vr_SceneHandle) {
    TVQ_SceneHandle& scene = *vr_SceneHandle;
    if (!setup.Scene.empty()) scene.LoadScene(setup.Scene);
    if (scene.BattleBlockCount > 0) {
      const BattleGridBlock& b = scene.BattleBlocks[0];
      FBlocks.SetGridSize(b.GridX - b.OriginX + 100, b.GridY - b.OriginY + 100);
    } else {
      // A scene without a battle-grid block sizes the grid by its pixels.
      WriteInfoLog("headquarters scene " + scene.CurrentName + " has no battle-grid block");
      FBlocks.SetRoomSize(scene.PixelWidth, scene.PixelHeight);
    }
  }
  if (vr_KBuildingNPC) vr_KBuildingNPC->RedrawMapLayout();
}

// Has values for 9606..9613, the same maps that ZoneSetupOf gives a scene of their own; a map
// added there gets -1 here until it has a case.
int32_t TKeld_KDraw::HallLimitOf(int32_t Map) {
  switch (Map) {
    case 9606:
      return 148;
    case 9607:
      return 152;
    case 9608:
    case 9612:
      return 150;
    case 9609:
    case 9613:
      return 151;
    case 9610:
    case 9611:
      return 146;
    default:
      return -1;
  }
}

// -- Geometry ------------------------------------------------------------------------------------

void TKeld_KDraw::ScreenToCell(int32_t SX, int32_t SY, int32_t& Col, int32_t& Row) const {
  // The cell transforms take the offset the picture is drawn with: the view origin negated.
  TQM::ScreenToCell(Col, Row, SX, SY, -FViewX, -FViewY, FBlocks.GridWidth(), FBlocks.GridHeight());
}

// -- Drawing lists ------------------------------------------------------------------------------

void TKeld_KDraw::ClearDrawing() {
  for (auto& list : FLists) list.fill(RDrawPiece{});
  FListCounts.fill(0);
  // The index holds positions in the lists just emptied, so it must not be used again before a
  // rebuild.
  FObjectEntriesStale = true;
  std::fill(FWallCells.begin(), FWallCells.end(), TWallCell{});
  FBlocks.SetAllCells(false);
}

// Cells outside the grid yield a shared empty cell, so the reference is valid for any coordinates.
// The index runs by layer, then X, then Y, and AddWallPiece writes with the same formula; change
// both together.
const TKeld_KDraw::TWallCell& TKeld_KDraw::WallCell(int32_t X, int32_t Y, int32_t L) const {
  static const TWallCell kNoCell;
  if (X < 0 || X >= kCells || Y < 0 || Y >= kCells || L < 0 || L >= kLayers) return kNoCell;
  return FWallCells[(static_cast<size_t>(L) * kCells + static_cast<size_t>(X)) * kCells + static_cast<size_t>(Y)];
}

// Drops the piece silently when the list number is out of range, the picture id does not fit
// 1..65535 or the list is full. The picture is fetched through the cache already here, because its
// width goes into the sort keys.
void TKeld_KDraw::AddPiece(int32_t PictureId, int32_t X, int32_t Y, bool Sort, int32_t ObjectIndex, int32_t List) {
  if (List < 0 || List >= kLayers || PictureId <= 0 || PictureId > 65535) return;
  std::array<RDrawPiece, kListSize>& list = FLists[static_cast<size_t>(List)];
  int32_t& count = FListCounts[static_cast<size_t>(List)];
  if (count >= kListSize) return;
  RDrawPiece piece;
  piece.PictureId = static_cast<uint16_t>(PictureId);
  piece.CellX = X;
  piece.CellY = Y;
  piece.ObjectIndex = static_cast<uint16_t>(ObjectIndex);
  const Tvr_Mem8bit& sprite = FPictures->Sprite(FPictures->GetSlot(piece.PictureId));
  SetPieceKeys(piece, PicInfo(piece.PictureId), sprite.Width, FBlocks.GridWidth(), FBlocks.GridHeight());
  // A sorted insert relies on the list being in key order already; without Sort the piece goes to
  // the end, whatever its keys.
  if (Sort) {
    InsertPieceSorted(list.data(), count, piece);
  } else {
    list[static_cast<size_t>(count++)] = piece;
  }
  FObjectEntriesStale = true;
}

// A counting sort that groups the positions of lists 1 and 2 by object. With pieces of objects 2,
// 0, 2, first becomes {0, 1, 1, 3} and entries {1, 0, 2}: object 2 owns entries 1 and 2, which are
// the list positions 0 and 2. Positions of one object stay in ascending order.
void TKeld_KDraw::IndexObjectEntries() {
  for (size_t l = 0; l < 2; ++l) {
    const std::array<RDrawPiece, kListSize>& list = FLists[l + 1];
    const int32_t count = FListCounts[l + 1];
    int32_t top = 0;
    for (int32_t e = 0; e < count; ++e) top = std::max(top, list[static_cast<size_t>(e)].ObjectIndex + 1);
    std::vector<int32_t>& first = FObjectFirst[l];
    std::vector<int32_t>& entries = FObjectEntries[l];
    // One element more than there are object numbers, so the end of the last object can be read
    // like the start of a next one; an empty list leaves a single 0.
    first.assign(static_cast<size_t>(top) + 1, 0);
    // Counts go one place further on, so that the running sum turns them into start positions.
    for (int32_t e = 0; e < count; ++e) ++first[list[static_cast<size_t>(e)].ObjectIndex + 1u];
    for (size_t o = 1; o < first.size(); ++o) first[o] += first[o - 1];
    entries.resize(static_cast<size_t>(count));
    // The copy is used up as the write position of each object, while first keeps the starts.
    std::vector<int32_t> next(first.begin(), first.end() - 1);
    for (int32_t e = 0; e < count; ++e)
      entries[static_cast<size_t>(next[list[static_cast<size_t>(e)].ObjectIndex]++)] = e;
  }
  FObjectEntriesStale = false;
}

// List is 0 or 1 here and means drawing list 1 or 2; it is not checked. The result holds positions
// in that list and is good until the lists change or the index is rebuilt.
std::span<const int32_t> TKeld_KDraw::ObjectEntries(int32_t List, int32_t Object) {
  if (FObjectEntriesStale) IndexObjectEntries();
  const std::vector<int32_t>& first = FObjectFirst[static_cast<size_t>(List)];
  const std::vector<int32_t>& entries = FObjectEntries[static_cast<size_t>(List)];
  // Objects without pieces beyond the highest one indexed have no start entry; smaller ones
  // without pieces get an empty range below.
  if (Object < 0 || static_cast<size_t>(Object) + 1 >= first.size()) return {};
  return std::span<const int32_t>(entries).subspan(
      static_cast<size_t>(first[static_cast<size_t>(Object)]),
      static_cast<size_t>(first[static_cast<size_t>(Object) + 1] - first[static_cast<size_t>(Object)]));
}

// Draws one picture at random from First on and records the same choice in the wall cell and in
// the drawing piece, so the two agree. Calling it again for the same wall may choose another
// picture.
void TKeld_KDraw::AddWallPiece(int32_t First, int32_t X, int32_t Y, int32_t I, uint8_t L, bool Sort) {
  const auto v = static_cast<uint16_t>(First + static_cast<int32_t>(vd::Rng().Next(3)));
  if (X >= 0 && X < kCells && Y >= 0 && Y < kCells)
    FWallCells[(static_cast<size_t>(L) * kCells + static_cast<size_t>(X)) * kCells + static_cast<size_t>(Y)] =
        TWallCell{v, I};
  AddPiece(v, X, Y, Sort, I, L);
}

// Works on the selected template. Walls add one piece, guardian figures take their cell from the
// row of GuardianCells for 160, 161 or 162, and other templates add one piece per part.
void TKeld_KDraw::AddPlacedPieces(int32_t X, int32_t Y, int32_t I, bool Sort, const int32_t (&GuardianCells)[3][2]) {
  const uint8_t layer = CurrentLayer();
  switch (FTemplateId) {
    case 1:
      AddWallPiece(1, X, Y, I, layer, Sort);
      return;
    case 2:
      AddWallPiece(4, X, Y, I, layer, Sort);
      return;
    case 160:
    case 161:
    case 162: {
      // The guardian figures stand in the standing layer, never sorted in.
      const int32_t k = FTemplateId - 160;
      // Pictures 1006..1008 belong to templates 160..162 in that order; Sort and the template's
      // own layer are not used.
      AddPiece(1006 + k, GuardianCells[k][0], GuardianCells[k][1], false, I, 1);
      return;
    }
    default:
      break;
  }
  for (int32_t p = 0; p < FTemplate.PartCount; ++p) {
    const RTemplatePart& part = FTemplate.Parts[static_cast<size_t>(p)];
    const int32_t x = X + part.DX, y = Y + part.DY;
    // Parts are tested singly, so an object at the edge of the grid still draws the parts that lie
    // inside.
    if (x >= 0 && x < kCells && y >= 0 && y < kCells) AddPiece(part.PictureId, x, y, Sort, I, layer);
  }
}

// Draws without storing anything in a layout: the caller supplies the object's index, and the
// pieces are appended unsorted.
void TKeld_KDraw::AddTemplatePieces(int32_t X, int32_t Y, int32_t ObjectIndex) {
  const int32_t figures[3][2] = {{X, Y + 1}, {X, Y + 1}, {X, Y + 2}};
  AddPlacedPieces(X, Y, ObjectIndex, false, figures);
}

void TKeld_KDraw::PlaceInMapLayout(int32_t X, int32_t Y) {
  if (X < 0 || X >= kCells || Y < 0 || Y >= kCells || !vr_KBuildingNPC) return;
  TKeld_KBuildingNPC& store = *vr_KBuildingNPC;
  const int32_t slot = TKeld_KBuildingNPC::HqLayoutSlot();
  // The count tells whether the object was taken; the returned index cannot, since 0 is both the
  // failure value and the first entry.
  const int32_t before = slot >= 0 ? store.Count(slot) : 0;
  const int32_t i = store.AddMapObject(FTemplateId, X, Y, FTemplate.Width, FTemplate.Depth, CurrentLayer());
  // An object the layout could not take draws nothing.
  if (slot < 0 || store.Count(slot) == before) return;
  const int32_t figures[3][2] = {{X, Y + 1}, {X + 1, Y + 1}, {X + 1, Y + 2}};
  AddPlacedPieces(X, Y, i, true, figures);
}

void TKeld_KDraw::PlaceInEditLayout(int32_t X, int32_t Y) {
  if (X < 0 || X >= kCells || Y < 0 || Y >= kCells || !vr_KBuildingNPC) return;
  TKeld_KBuildingNPC& store = *vr_KBuildingNPC;
  // Compared after the call for the same reason as in PlaceInMapLayout, as AddEditObject also
  // returns 0 on failure.
  const int32_t before = store.Count(TKeld_KBuildingNPC::kEditSlot);
  const int32_t i = store.AddEditObject(FTemplateId, X, Y, FTemplate.Width, FTemplate.Depth, CurrentLayer());
  if (store.Count(TKeld_KBuildingNPC::kEditSlot) == before) return;
  const int32_t figures[3][2] = {{X, Y + 1}, {X, Y + 1}, {X, Y}};
  AddPlacedPieces(X, Y, i, true, figures);
}

// -- Finding objects --------------------------------------------------------------------------------

namespace keld_draw_detail {

// FindIn skips these templates when Exclude is set, so the arrangement can neither delete nor pick
// them up.
bool KeldNeverFound(int32_t T) {
  return (T >= 72 && T <= 74) || T == 80 || (T >= 93 && T <= 97) || (T >= 160 && T <= 162);
}

}  // namespace keld_draw_detail

// Leaves the layout indices of the hits in FHits, lowest first, with -1 in the unused places. The
// whole slot is scanned because free entries, those with template 0, can lie between taken ones.
void TKeld_KDraw::FindIn(int32_t Slot, bool Exclude, int32_t X, int32_t Y) {
  FHits.fill(-1);
  FHitCount = 0;
  if (!vr_KBuildingNPC) return;
  const TKeld_KBuildingNPC::TLayout& layout = vr_KBuildingNPC->Slot(Slot);
  for (int32_t i = 0; i < TKeld_KBuildingNPC::kSlotSize; ++i) {
    const RPlacedObject& o = layout[static_cast<size_t>(i)];
    if (o.TemplateId == 0 || (Exclude && KeldNeverFound(o.TemplateId))) continue;
    // CellX and CellY are the highest cell of the footprint, which extends towards smaller
    // numbers: CellX 40 with Width 3 covers columns 38..40.
    if (X < o.CellX - o.Width + 1 || X > o.CellX || Y < o.CellY - o.Depth + 1 || Y > o.CellY) continue;
    if (FHitCount >= kHitSlots) return;
    FHits[static_cast<size_t>(FHitCount++)] = i;
  }
}

void TKeld_KDraw::FindObjectsAt(int32_t X, int32_t Y) {
  FindIn(TKeld_KBuildingNPC::kEditSlot, true, X, Y);
}

// Unlike FindObjectsAt it reads the working copy and leaves no template out; both overwrite the
// same FHits.
void TKeld_KDraw::CollectObjectsAt(int32_t X, int32_t Y) {
  FindIn(TKeld_KBuildingNPC::kWorkSlot, false, X, Y);
}

// -- The arrangement ---------------------------------------------------------------------------------

void TKeld_KDraw::DeleteAt(int32_t X, int32_t Y) {
  FindObjectsAt(X, Y);
  if (FHitCount > 0 && vr_KBuildingNPC) {
    // Where objects overlap, the one with the lowest layout index goes, and one call removes a
    // single object.
    vr_KBuildingNPC->RemoveEditObject(FHits[0]);
    vr_KBuildingNPC->RedrawEditLayout();
  }
  if (FOverlay) RebuildEditBlockMap();
}

void TKeld_KDraw::PickUpAt(int32_t X, int32_t Y) {
  FindObjectsAt(X, Y);
  if (FHitCount > 0 && vr_KBuildingNPC) {
    if (vr_ZoneWorkForm) vr_ZoneWorkForm->ArrangeTool = 3;
    // Read before the removal, which frees the entry.
    const int32_t t = vr_KBuildingNPC->Record(TKeld_KBuildingNPC::kEditSlot, FHits[0]).TemplateId;
    vr_KBuildingNPC->RemoveEditObject(FHits[0]);
    vr_KBuildingNPC->RedrawEditLayout();
    // Selected last, so the picked-up template is the current one on return, ready to be placed
    // again.
    SelectTemplate(t);
  }
  if (FOverlay) RebuildEditBlockMap();
}

// Packs three bytes per object, the low bytes of template, X and Y: template 98 at cell (40, 60)
// becomes 98, 40, 60. With no object to send, the command still goes out with an empty list.
void TKeld_KDraw::SendArrangement() {
  RebuildEditBlockMap();
  if (!vr_KBuildingNPC || !vr_MsgSender) return;
  std::string entries;
  for (int32_t i = 0; i < TKeld_KBuildingNPC::kSlotSize; ++i) {
    if (!vr_KBuildingNPC->IsSentObject(i)) continue;
    const RPlacedObject& o = vr_KBuildingNPC->Record(TKeld_KBuildingNPC::kEditSlot, i);
    entries.push_back(static_cast<char>(o.TemplateId & 0xFF));
    entries.push_back(static_cast<char>(o.CellX & 0xFF));
    entries.push_back(static_cast<char>(o.CellY & 0xFF));
  }
  vr_MsgSender->SendCommand147(5, TKeld_KBuildingNPC::OwnMap(), entries);
}

void TKeld_KDraw::ArrangePress() {
  // Only while a category or a tool is taken up: the preset dialog turns it off.
  if (!FArranging) return;
  // The copy is taken before the press takes effect, so SwapWithBackup can return to the layout as
  // it was before this stroke.
  if (vr_KBuildingNPC) vr_KBuildingNPC->BackupEditLayout();
  FPress.Press();
}

// Does not ask for FArranging, so a press is also released when arranging was turned off in
// between.
void TKeld_KDraw::ArrangeRelease() {
  FPress.Release();
}

TKeld_NPCModule* TKeld_KDraw::AsModule(const void* Obj) const {
  return vr_KBuildingNPC ? vr_KBuildingNPC->AsModule(Obj) : nullptr;
}
