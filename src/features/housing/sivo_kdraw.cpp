/*
 * Keeps the state that drawing a house room and arranging its furniture share: the current
 * template with its category, the walk grid, the object tables and the picture cache. The
 * constructor makes the placed-object store and loads the tables and pictures; what is missing
 * there is skipped, not fatal. RebuildBlockMap and RebuildEditBlockMap fill the same FBlocks, one
 * from the room's layout and one from the arrangement buffer, so the grid reflects whichever ran
 * last. Both block everything, open the floor, set the fixed cells and then add the furniture, so
 * the floor bounds and FRoomKind must be set before either runs.
 */
#include "features/housing/sivo_kdraw.h"

#include <algorithm>
#include <exception>

#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/home_handle.h"
#include "features/housing/ksivo_cache_pic.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/random.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/note_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_handle.h"

TSIVO_KDraw* vr_SivoKDraw = nullptr;

namespace {

// The rows cover templates 1 to 77 without gaps. CategoryBaseOf repeats the same steps in
// arithmetic, so a range changed here must be changed there too.
struct TSivoCategoryRow {
  uint16_t FirstId, Variants;
  const char* Name;
};

// clang-format off
constexpr TSivoCategoryRow kSivoCategories[TSIVO_KDraw::kCategoryCount] = {
    {1, 4, "大型置物柜"}, {5, 4, "小型木柜"},   {9, 4, "大型书柜"},   {13, 4, "书架"},       {17, 4, "收购摊"},
    {21, 4, "贩卖摊"},    {25, 4, "雕花木纹床"}, {29, 4, "木板床"},     {33, 4, "桧木装饰柜"}, {37, 4, "武器装饰柜"},
    {41, 4, "锦缎屏风"},  {45, 4, "木制屏风"},   {49, 4, "红桧木桌"},   {53, 4, "杉松木桌"},   {57, 4, "红桧木椅"},
    {61, 4, "杉松木椅"},  {65, 4, "镜子"},       {69, 4, "熊皮地毯"},   {73, 2, "格纹地毯"},   {75, 1, "翠绿瓷器"},
    {76, 1, "柳树春秋"},  {77, 1, "围棋盘"},
};
// clang-format on

struct TSivoCell {
  int8_t X, Y;
};

// The stairs of the town houses' first floors, freed in this order: all of
// them with the door open, the first ten or eight with it closed.
constexpr TSivoCell kLowTownStairs[] = {{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24},
                                        {14, 24}, {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}};
constexpr TSivoCell kLowTownWalls[] = {{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27},
                                       {18, 28}, {18, 29}, {19, 29}, {20, 29}};
constexpr TSivoCell kHighTownStairs[] = {{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14},
                                         {21, 14}, {20, 14}, {19, 13}, {18, 12}, {17, 12}};
constexpr TSivoCell kHighTownWalls[] = {{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21},
                                        {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}};

// Cells kept from the furniture while arranging.
constexpr TSivoCell kEditLowVillage[] = {{17, 24}, {17, 25}, {18, 24}, {18, 25}};
// The first-floor lists cover the same cells as the kSivoStairs rectangles in the arrangement
// editor, here (22, 18) to (23, 19). Change both together, or the markers shown and the placings
// refused will disagree.
constexpr TSivoCell kEditHighVillage[] = {{22, 18}, {22, 19}, {23, 18}, {23, 19}};
constexpr TSivoCell kEditLowTownFirst[] = {{18, 26}, {18, 27}, {19, 27}, {20, 28}, {19, 28}, {18, 28},
                                           {18, 29}, {19, 29}, {19, 26}, {20, 29}, {20, 26}, {20, 27}};
constexpr TSivoCell kEditLowTownSecond[] = {{19, 27}, {19, 28}, {19, 29}};
constexpr TSivoCell kEditHighTownFirst[] = {{24, 19}, {25, 19}, {25, 20}, {26, 20}, {26, 21}, {27, 21},
                                            {24, 20}, {24, 21}, {25, 21}, {26, 19}, {27, 19}, {27, 20}};
constexpr TSivoCell kEditHighTownSecond[] = {{26, 21}, {27, 21}, {28, 21}};

// The closed-door pictures of pic\Scene6.mrg, colour-keyed.
constexpr const char* kSivoDoorNames[4] = {"210902", "210903", "210904", "210906"};

// Each picture stands on its own: an absent archive, an absent entry or a failed read skips that
// sprite and the loop goes on to the next.
void LoadDoorSprites(std::array<Tvr_Mem8bit, 4>& Sprites) {
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\Scene6.mrg");
  for (size_t i = 0; i < Sprites.size(); ++i) {
    Sprites[i].SetKeyEnabled(1);
    const int32_t entry = archive ? archive->IndexOf(kSivoDoorNames[i]) : -1;
    if (entry < 0) continue;
    try {
      archive->Seek(entry, 0);
      Sprites[i].LoadFromMrg(*archive, entry);
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("house door picture ") + kSivoDoorNames[i] + ": " + e.what());
    }
  }
}

// Count takes only the front part of the list, so the order of a list's cells matters; a Count
// beyond N is cut to N.
template <size_t N>
void SivoSetCells(TInteriorBlockGrid& Grid, const TSivoCell (&Cells)[N], uint8_t Blocked, size_t Count = N) {
  for (size_t i = 0; i < Count && i < N; ++i) Grid.SetCell(Cells[i].X, Cells[i].Y, Blocked);
}

}  // namespace

TSIVO_KDraw::TSIVO_KDraw() {
  FStore = std::make_unique<TSIVO_KBuildingNPC>();
  // A store registered earlier stays the global one. The grid and click code below works through
  // vr_SivoBuildingNpc, so in that case it does not use FStore.
  if (!vr_SivoBuildingNpc) vr_SivoBuildingNpc = FStore.get();
  for (uint8_t& p : FPhases) p = static_cast<uint8_t>(vd::Rng().Next(100));
  if (platform::FileExists(DataRoot + "Pic\\Sivo_Kbjs.pkb")) LoadObjectTables();
  // Must come before the marker sheet, because Mark12 is read from the archive this cache holds.
  FPictures = std::make_unique<TKSIVO_CachePic>(*this);
  FMarkerSheet.SetKeyEnabled(1);
  if (Tvr_MrgFile* archive = FPictures->Archive()) {
    const int32_t entry = archive->IndexOf("Mark12");
    if (entry >= 0) {
      try {
        archive->Seek(entry, 0);
        FMarkerSheet.LoadFromMrg(*archive, entry);
      } catch (const std::exception& e) {
        WriteErrorLog(std::string("house marker sheet Mark12: ") + e.what());
      }
    }
  }
  InitCategories();
  LoadDoorSprites(FDoorSprites);
}

TSIVO_KDraw::~TSIVO_KDraw() {
  // Members are destroyed after this body, so the comparison is still valid. Clearing the global
  // keeps it from pointing at the freed store, and a store registered by other code is left in
  // place.
  if (vr_SivoBuildingNpc == FStore.get()) vr_SivoBuildingNpc = nullptr;
}

void TSIVO_KDraw::LoadObjectTables() {
  // Both tables lie under the data root, wherever the program was started from.
  FTables.LoadPictureTable(DataRoot + "Pic\\Sivo_Kbjs.pkb");
  FTables.LoadTemplateFile(DataRoot + "pic\\Sivo_Kcbs.pkb");
}

// Keeps the id, the category and the template data in step; setting FTemplateId alone would leave
// the other two stale. T = 0 falls in no category, so FCategoryFirst becomes 0 as well, and both
// TryPlace and NextVariant then do nothing.
void TSIVO_KDraw::SelectTemplate(int32_t T) {
  FTemplateId = static_cast<uint16_t>(T);
  SetCategoryOf(T);
  ReadTemplate(T);
}

void TSIVO_KDraw::InitCategories() {
  for (size_t i = 0; i < kCategoryCount; ++i)
    FCategories[i] = RFurnitureCategory{kSivoCategories[i].FirstId, kSivoCategories[i].Variants, 0};
}

void TSIVO_KDraw::SetCategoryOf(int32_t T) {
  FCategoryFirst = 0;
  for (const RFurnitureCategory& c : FCategories)
    if (T >= c.FirstId && T < c.FirstId + c.Variants) {
      FCategoryFirst = c.FirstId;
      return;
    }
}

// Gives 0 unless the own man is on a map from 23000 to 24999; CategoryBaseOf answers without
// looking at the map.
uint16_t TSIVO_KDraw::CategoryStartOf(int32_t T) const {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t group = own ? own->NowMap / 1000 : 0;
  if (group != 23 && group != 24) return 0;
  for (const RFurnitureCategory& c : FCategories)
    if (T >= c.FirstId && T < c.FirstId + c.Variants) return c.FirstId;
  return 0;
}

uint16_t TSIVO_KDraw::CategoryBaseOf(int32_t T) {
  // Integer division drops T to the start of its group of four: T = 7 gives 6 / 4 * 4 + 1 = 5. The
  // categories from 73 on are shorter and need their own cases.
  if (T >= 1 && T <= 72) return static_cast<uint16_t>((T - 1) / 4 * 4 + 1);
  if (T == 73 || T == 74) return 73;
  if (T >= 75 && T <= 77) return static_cast<uint16_t>(T);
  return 0;
}

int32_t TSIVO_KDraw::CategoryIndexOfFirst(int32_t FirstId) {
  for (size_t i = 0; i < kCategoryCount; ++i)
    if (kSivoCategories[i].FirstId == FirstId) return static_cast<int32_t>(i);
  return -1;
}

std::string TSIVO_KDraw::CategoryName(int32_t I) {
  if (I < 0 || I >= static_cast<int32_t>(kCategoryCount)) return std::string();
  return platform::Utf8ToGbk(kSivoCategories[I].Name);
}

uint16_t TSIVO_KDraw::RoomMap() const {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // FRoomMap counts only while there is no own man; otherwise his current map decides.
  return own ? own->NowMap : static_cast<uint16_t>(FRoomMap);
}

// Odd maps are first floors, and the last two digits choose the house group. Map 23038 gives r =
// 38 and an upper floor, so only (23, 25) is opened. Upper floors of the 24xxx maps get no cells
// here.
void TSIVO_KDraw::ApplyDoorCells(uint16_t Map) {
  const int32_t r = Map % 100;
  const bool first = Map % 2 == 1;
  const uint8_t door = vr_HomeHandle ? vr_HomeHandle->FDoor2 : 0;
  TInteriorBlockGrid& g = FBlocks;
  if (Map / 1000 == 23) {
    if (r <= 36) {
      if (first) {
        g.SetCell(24, 22, 0);
        if (door == 1) g.SetCell(16, 24, 0);
      } else {
        g.SetCell(24, 25, 0);
      }
    } else if (!first) {
      g.SetCell(23, 25, 0);
    } else if (FRoomKind == 4) {
      g.SetCell(21, 26, 0);
    } else {
      g.SetCell(21, 25, 0);
      if (door == 1) g.SetCell(22, 17, 0);
    }
  } else if (Map / 1000 == 24 && first) {
    if (r <= 24) {
      g.SetCell(28, 23, 0);
      g.SetCell(28, 24, 0);
      if (FRoomKind != 7) {
        SivoSetCells(g, kLowTownWalls, 1);
        if (door == 1) SivoSetCells(g, kLowTownStairs, 0);
        // With the door closed only the first ten cells are opened; (11, 20) and (11, 19) keep
        // whatever the floor step gave them.
        if (door == 2) SivoSetCells(g, kLowTownStairs, 0, 10);
      }
    } else {
      g.SetCell(21, 29, 0);
      g.SetCell(22, 29, 0);
      if (FRoomKind != 7) {
        SivoSetCells(g, kHighTownWalls, 1);
        if (door == 1) SivoSetCells(g, kHighTownStairs, 0);
        // Stops after eight cells, so (19, 13), (18, 12) and (17, 12) are not opened by a closed
        // door.
        if (door == 2) SivoSetCells(g, kHighTownStairs, 0, 8);
      }
    }
  }
}

// Blocks cells where ApplyDoorCells mostly opens them, and acts only for room kind 1 on first
// floors of 23xxx maps and room kind 5 on 24xxx maps.
void TSIVO_KDraw::ApplyEditCells(uint16_t Map) {
  const int32_t r = Map % 100;
  const bool first = Map % 2 == 1;
  TInteriorBlockGrid& g = FBlocks;
  if (Map / 1000 == 23 && first && FRoomKind == 1) {
    if (r <= 36)
      SivoSetCells(g, kEditLowVillage, 1);
    else
      SivoSetCells(g, kEditHighVillage, 1);
  } else if (Map / 1000 == 24 && FRoomKind == 5) {
    if (r <= 24) {
      if (first)
        SivoSetCells(g, kEditLowTownFirst, 1);
      else
        SivoSetCells(g, kEditLowTownSecond, 1);
    } else if (first) {
      SivoSetCells(g, kEditHighTownFirst, 1);
    } else {
      SivoSetCells(g, kEditHighTownSecond, 1);
    }
  }
}

void TSIVO_KDraw::RebuildBlockMap() {
  FBlocks.SetAllCells(true);
  FBlocks.FreeRect(FFloorLeft, FFloorTop, FFloorRight, FFloorBottom);
  ApplyDoorCells(RoomMap());
  if (vr_SivoBuildingNpc) {
    const int32_t slot = vr_SivoBuildingNpc->MapSlot();
    // Footprints come last so that furniture covering an opened door cell blocks it again. A
    // negative slot means no layout to add.
    if (slot >= 0) FBlocks.BlockFootprints(vr_SivoBuildingNpc->Slot(slot));
  }
}

// Leaves the arrangement's cells in FBlocks, so RebuildBlockMap has to run before the grid
// describes the room's own layout again.
void TSIVO_KDraw::RebuildEditBlockMap() {
  FBlocks.SetAllCells(true);
  FBlocks.FreeRect(FFloorLeft, FFloorTop, FFloorRight, FFloorBottom);
  ApplyEditCells(RoomMap());
  if (vr_SivoBuildingNpc) FBlocks.BlockFootprints(vr_SivoBuildingNpc->Slot(TSIVO_KBuildingNPC::kEditSlot));
}

void TSIVO_KDraw::DrawBlockOverlay(int32_t VX, int32_t VY) {
  // The marker is cut from rows 33 to 65, so a sheet lower than 66 rows cannot supply it.
  if (!FMarkerSheet.Pixels || FMarkerSheet.Height < 66) return;
  int32_t x0 = 0, y0 = 0;
  PixelToCell(VX, VY, x0, y0);
  const TRect marker{0, 33, 96, 66};
  const int32_t w = FBlocks.GridWidth(), h = FBlocks.GridHeight();
  // Tests 401 by 401 cells around the view's corner. Cells outside the grid count as blocked, so
  // markers also appear beyond its edge.
  for (int32_t x = x0 - 200; x <= x0 + 200; ++x)
    for (int32_t y = y0 - 200; y <= y0 + 200; ++y) {
      if (!IsCellBlocked(x, y)) continue;
      int32_t sx = 0, sy = 0;
      TQM::CellCentre(sx, sy, x, y, -VX, -VY, w, h);
      // Only markers that reach the screen cost a blit.
      if (sx + 48 < 0 || sx - 48 >= kBackBufferWidth || sy + 17 < 0 || sy - 16 >= kBackBufferHeight) continue;
      BackBuffer.DrawPicRect(sx - 48, sy - 16, FMarkerSheet, marker, 1);
    }
}

void TSIVO_KDraw::DrawPieceChecked(int32_t VX, int32_t VY, int32_t CellX, int32_t CellY, int32_t PictureId,
                                   uint8_t ListKind, uint8_t Checker, uint8_t Tint, int32_t ObjectIndex) {
  // Checked before the narrowing cast, which would turn 65536 into picture 0 and draw the wrong
  // object.
  if (PictureId < 0 || PictureId > 65535) {
    WriteErrorLog("house object picture id out of range: " + std::to_string(PictureId));
    return;
  }
  FPictures->DrawPiece(VX, VY, CellX, CellY, static_cast<uint16_t>(PictureId), ListKind, Checker, Tint, ObjectIndex);
}

void* TSIVO_KDraw::ClickTargetOf(int32_t Index) const {
  if (!vr_SivoBuildingNpc || Index < 0 || Index >= static_cast<int32_t>(TSIVO_KBuildingNPC::kMaxPlacements))
    return nullptr;
  TSIVO_NPCModule& target = vr_SivoBuildingNpc->Module(Index);
  return target.FClickable ? &target : nullptr;
}

TSIVO_NPCModule* TSIVO_KDraw::AsModule(const void* Obj) const {
  return vr_SivoBuildingNpc ? vr_SivoBuildingNpc->AsModule(Obj) : nullptr;
}
