// The house room: its set-up on entry, the two drawing lists of furniture
// pieces and the drawing of the normal interior and of the arrangement scene.
#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/housing/home_handle.h"
#include "features/housing/ksivo_cache_pic.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_handle.h"

namespace sivo_room_detail {

// A map number splits into its group, Map / 1000, and r = Map % 100. Map 23036 still counts as Low
// and 23037 does not; in group 24 the border lies between 24024 and 24025. Within one group, range
// and floor, the row with Kind 0 has to stay last: it matches whatever the kind is and would hide
// a row placed after it.
struct TSivoRoomRow {
  int32_t Group;    // 23 or 24
  bool Low;         // r up to 36 (23xxx) or 24 (24xxx)
  bool FirstFloor;  // odd map numbers
  uint8_t Kind;     // 0: any room kind not named by an earlier row
  THouseRoomSetup Setup;
};

// Looked up in order: the first row of the map's group, r range and floor
// whose kind is the room's (or 0) wins.
constexpr TSivoRoomRow kSivoRooms[] = {
    {23, true, true, 4, {"23004", 17, 18, 23, 25}},   {23, true, true, 0, {"23001", 17, 18, 23, 25}},
    {23, true, false, 0, {"23002", 17, 18, 23, 25}},  {23, false, true, 4, {"24004", 17, 19, 24, 25}},
    {23, false, true, 0, {"24001", 16, 18, 23, 24}},  {23, false, false, 4, {"24002", 17, 19, 24, 25}},
    {23, false, false, 0, {"24002", 16, 18, 23, 24}}, {24, true, true, 7, {"23007", 18, 19, 27, 29}},
    {24, true, true, 0, {"23005", 18, 19, 27, 29}},   {24, true, false, 0, {"23006", 19, 19, 26, 29}},
    {24, false, true, 7, {"24007", 17, 19, 27, 28}},  {24, false, true, 0, {"24005", 17, 19, 27, 28}},
    {24, false, false, 0, {"24006", 18, 21, 28, 28}},
};

// First and Last are both inclusive, so a row serves one template or a run of them.
// DrawObjectLabel subtracts H and L from the screen point, so H moves the label left (a negative H
// moves it right) and L moves it up.
struct TSivoLabelRow {
  uint8_t First, Last;
  int16_t H, L;
};

// The offset of a category label from its object's cell centre, by template.
constexpr TSivoLabelRow kSivoLabels[] = {
    {1, 1, 80, 100},    {3, 3, 80, 100},    {2, 2, 0, 100},    {4, 4, 0, 100},     {5, 5, 60, 80},
    {7, 7, 60, 80},     {6, 6, 10, 80},     {8, 8, 10, 80},    {9, 9, 70, 110},    {11, 11, 70, 110},
    {10, 10, -10, 110}, {12, 12, -10, 110}, {13, 13, 50, 130}, {15, 15, 50, 130},  {14, 14, -30, 130},
    {16, 16, -30, 130}, {17, 17, 20, 90},   {19, 19, 20, 90},  {18, 18, 10, 90},   {20, 20, 10, 90},
    {21, 24, 20, 110},  {25, 25, 60, 70},   {27, 27, 60, 70},  {26, 26, 0, 70},    {28, 28, 0, 70},
    {29, 29, 30, 60},   {31, 31, 30, 60},   {30, 30, 0, 70},   {32, 32, 0, 70},    {33, 33, 70, 150},
    {35, 35, 70, 150},  {34, 34, 0, 150},   {36, 36, 0, 150},  {37, 37, 60, 100},  {39, 39, 60, 100},
    {38, 38, 20, 100},  {40, 40, 20, 100},  {41, 41, 80, 120}, {43, 43, 80, 120},  {42, 42, -30, 120},
    {44, 44, -30, 120}, {45, 45, 70, 120},  {47, 47, 70, 120}, {46, 46, -30, 120}, {48, 48, -30, 120},
    {49, 49, 50, 70},   {51, 51, 50, 70},   {50, 50, 15, 65},  {52, 52, 15, 65},   {53, 53, 50, 65},
    {55, 55, 50, 65},   {54, 54, 15, 65},   {56, 56, 15, 65},  {57, 58, 30, 80},   {59, 60, 30, 70},
    {61, 64, 30, 70},   {65, 65, 0, 100},   {68, 68, 0, 100},  {66, 67, 30, 100},  {69, 72, 0, 100},
    {73, 74, 0, 100},   {75, 75, 32, 100},  {76, 76, 30, 110}, {77, 77, 24, 58},
};

// H and L stay untouched when no row holds T, so the caller has to test the result before using
// them.
bool SivoLabelOffset(int32_t T, int32_t& H, int32_t& L) {
  for (const TSivoLabelRow& r : kSivoLabels)
    if (T >= r.First && T <= r.Last) {
      H = r.H;
      L = r.L;
      return true;
    }
  return false;
}

struct TSivoDoorRow {
  uint8_t FirstType, LastType;
  size_t Sprite;  // into the renderer's door sprites
  int32_t X, Y;   // map point
};

// The house types listed here are those to which kHouseTypes gives room kind 1 or 5. Types of kind
// 4 or 7 have no row, so no closed door is drawn for them.
constexpr TSivoDoorRow kSivoDoors[] = {
    {1, 2, 0, 685, 210},
    {7, 8, 3, 64, 198},
    {12, 13, 2, 847, 61},
    {17, 18, 1, 180, 47},
};

// Type 0 stands for an unknown house. RowOfType turns it into the empty row, which makes the room
// kind 0 as well.
uint8_t SivoHouseType() {
  return vr_HomeHandle ? vr_HomeHandle->FHouseType : 0;
}

// By house type: the room kind, and the template room whose map objects the
// house has on an even (second-floor) and on an odd (first-floor) map. The
// entry of a house and the layout message both read it.
struct THouseTypeRow {
  uint8_t LastType;  // the row holds house types up to this one
  uint8_t Kind;
  uint16_t EvenScene, OddScene;
};
// The rows must stay in rising order of LastType, because the first one that reaches the type is
// taken: type 10 passes 0, 2, 6 and 8 and stops at 11, which gives kind 4 and the scenes 23038 and
// 23006. The empty row must stay first, since RowOfType also returns it as its fallback.
constexpr THouseTypeRow kHouseTypes[] = {
    {0, 0, 0, 0},          {2, 1, 23002, 23001},  {6, 4, 23002, 23004},  {8, 1, 23038, 23037},  {11, 4, 23038, 23006},
    {13, 5, 24002, 24001}, {16, 7, 24002, 24003}, {18, 5, 24026, 24025}, {20, 7, 24026, 24007},
};

// The row of house type T; the empty row for type 0, a negative type and
// types above 20.
THouseTypeRow RowOfType(int32_t T) {
  if (T >= 0)
    for (const THouseTypeRow& row : kHouseTypes)
      if (T <= row.LastType) return row;
  return kHouseTypes[0];
}

}  // namespace sivo_room_detail

using namespace sivo_room_detail;

uint8_t TSIVO_KDraw::RoomKindOfType(int32_t T) {
  return RowOfType(T).Kind;
}

// For example, type 5 gives 23004 on an odd map and 23002 on an even one.
uint16_t TSIVO_KDraw::RoomSceneOfType(int32_t T, bool OddMap) {
  const THouseTypeRow row = RowOfType(T);
  return OddMap ? row.OddScene : row.EvenScene;
}

// Map 23041 with kind 4 has r = 41, so it is not low, and it is odd, so the row with scene "24004"
// wins; with kind 1 that row is passed over and "24001" is taken. Each combination of range and
// floor in groups 23 and 24 has a row of Kind 0, so the empty setup comes back just for other
// groups.
THouseRoomSetup TSIVO_KDraw::RoomSetupOf(int32_t Map, uint8_t RoomKind) {
  const int32_t group = Map / 1000, r = Map % 100;
  const bool first = Map % 2 == 1;
  const bool low = r <= (group == 23 ? 36 : 24);
  for (const TSivoRoomRow& row : kSivoRooms) {
    if (row.Group != group || row.FirstFloor != first || row.Low != low) continue;
    if (row.Kind == 0 || row.Kind == RoomKind) return row.Setup;
  }
  return THouseRoomSetup{};
}

void TSIVO_KDraw::EnterHouseMap(int32_t Map) {
  const uint8_t kind = RoomKindOfType(SivoHouseType());
  // An unknown house type yields kind 0, and then the kind of the previous entry stays in force.
  // FRoomKind must be settled here, before RoomSetupOf uses it below.
  if (kind != 0) FRoomKind = kind;
  FDoorState = vr_HomeHandle ? vr_HomeHandle->Door2Of(static_cast<uint16_t>(Map)) : 0;
  FRoomMap = Map;
  const THouseRoomSetup setup = RoomSetupOf(Map, FRoomKind);
  // A map without a setup keeps the floor bounds and the scene that were there before.
  if (setup.Scene) {
    FFloorLeft = setup.Left;
    FFloorTop = setup.Top;
    FFloorRight = setup.Right;
    FFloorBottom = setup.Bottom;
    if (vr_SceneHandle) vr_SceneHandle->LoadScene(setup.Scene);
  }
  // The room size is read from the scene handle, so this has to come after LoadScene.
  if (vr_SceneHandle) FBlocks.SetRoomSize(vr_SceneHandle->PixelWidth, vr_SceneHandle->PixelHeight);
  if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->LoadMapLayout();
}

// -- Drawing lists ------------------------------------------------------------------------

void TSIVO_KDraw::ClearLists() {
  for (auto& list : FLists) list.fill(RDrawPiece{});
  FListCounts.fill(0);
}

void TSIVO_KDraw::AddPiece(int32_t PictureId, int32_t X, int32_t Y, int32_t ObjectIndex, int32_t List) {
  // Picture 0 marks an empty entry for the drawing loops and the field holds 16 bits, so ids
  // outside 1..65535 are turned away.
  if (List < 0 || List > 1 || PictureId <= 0 || PictureId > 65535) return;
  std::array<RDrawPiece, kListSize>& list = FLists[static_cast<size_t>(List)];
  int32_t& count = FListCounts[static_cast<size_t>(List)];
  // A full list drops further pieces silently.
  if (count >= kListSize) return;
  RDrawPiece piece;
  piece.PictureId = static_cast<uint16_t>(PictureId);
  piece.CellX = X;
  piece.CellY = Y;
  piece.ObjectIndex = static_cast<uint16_t>(ObjectIndex);
  // The sprite is fetched for its width, which goes into the sort keys, so FPictures must be set
  // before a piece is added. The keys in turn must be filled in before the sorted insertion
  // compares them.
  const Tvr_Mem8bit& sprite = FPictures->Sprite(FPictures->GetSlot(piece.PictureId));
  SetPieceKeys(piece, PicInfo(piece.PictureId), sprite.Width, FBlocks.GridWidth(), FBlocks.GridHeight());
  // Kept sorted by (depth key, x key) as pieces come in.
  InsertPieceSorted(list.data(), count, piece);
}

// Works on the template currently held in FTemplate and FTemplateId, so the caller has to load it
// first. The parts of one template share a list: 1 for a blocking template, 0 otherwise. The grid
// is 300 by 300 cells; an origin outside it adds nothing, while a part that falls outside is
// dropped alone. With X = 298 a part with DX = 3 lands on 301 and is left out, and its neighbours
// stay.
void TSIVO_KDraw::AddTemplatePieces(int32_t X, int32_t Y, int32_t ObjectIndex) {
  if (X < 0 || X > 299 || Y < 0 || Y > 299) return;
  const int32_t list = IsBlockingTemplate(FTemplateId) ? 1 : 0;
  for (int32_t i = 0; i < FTemplate.PartCount; ++i) {
    const RTemplatePart& part = FTemplate.Parts[static_cast<size_t>(i)];
    const int32_t x = X + part.DX, y = Y + part.DY;
    if (x >= 0 && x <= 299 && y >= 0 && y <= 299) AddPiece(part.PictureId, x, y, ObjectIndex, list);
  }
}

// -- Drawing --------------------------------------------------------------------------------

void TSIVO_KDraw::DrawGroundAt(int32_t VX, int32_t VY) {
  int32_t x0 = 0, y0 = 0;
  PixelToCell(VX, VY, x0, y0);
  // The corner cell is stored before the scene test, so it follows the view even when there is no
  // scene to draw.
  FCornerX = x0;
  FCornerY = y0;
  if (!vr_SceneHandle) return;
  const int32_t map = RoomMap();
  // The ground is shifted by 35 pixels on odd maps outside group 23 and by 15 elsewhere: 24003
  // takes 35, while 24002 and 23003 take 15.
  const int32_t lift = map / 1000 != 23 && map % 2 == 1 ? 35 : 15;
  int32_t count = 0;
  vr_SceneHandle->DrawGround(VX, VY + lift, count, FGroundElements);
}

// Draws the ground, the pieces of list 0 and the closed door, but not the pieces of list 1. Their
// indices go into Standing, and the caller passes each one to DrawObjectPiece as Entry, which lets
// it order them among other things it draws. The indices hold only until the lists change.
void TSIVO_KDraw::DrawRoom(int32_t VX, int32_t VY, std::vector<int32_t>& Standing) {
  FPieceCounter = 0;
  // The counter runs from 0 to 99 and then starts again at 0.
  FFrameCounter = static_cast<uint8_t>((FFrameCounter + 1) % 100);
  FViewX = VX;
  FViewY = VY;
  DrawGroundAt(VX, VY);
  const std::array<RDrawPiece, kListSize>& floor = FLists[0];
  for (int32_t i = 0; i < FListCounts[0]; ++i) {
    const RDrawPiece& p = floor[static_cast<size_t>(i)];
    if (p.PictureId != 0) DrawPieceChecked(VX, VY, p.CellX, p.CellY, p.PictureId, 0, 0, 0, p.ObjectIndex);
  }
  Standing.clear();
  for (int32_t i = 0; i < FListCounts[1]; ++i)
    if (FLists[1][static_cast<size_t>(i)].PictureId != 0) Standing.push_back(i);
  DrawClosedDoor();
}

// Only an odd map with door state 2 shows the door. The table holds map points, so the view origin
// is subtracted: type 8 with the view at (10, 20) draws sprite 3 at (54, 178). Without a map
// control the origin given to the last drawing call serves instead.
void TSIVO_KDraw::DrawClosedDoor() {
  if (RoomMap() % 2 != 1 || FDoorState != 2) return;
  const uint8_t type = SivoHouseType();
  const int32_t cx = vr_MapCtrl ? vr_MapCtrl->FViewX : FViewX;
  const int32_t cy = vr_MapCtrl ? vr_MapCtrl->FViewY : FViewY;
  for (const TSivoDoorRow& d : kSivoDoors)
    if (type >= d.FirstType && type <= d.LastType) {
      const Tvr_Mem8bit& sprite = FDoorSprites[d.Sprite];
      if (sprite.Pixels) BackBuffer.DrawPic(d.X - cx, d.Y - cy, sprite, 1);
      return;
    }
}

// The object's State decides what appears: 0 draws the piece's own picture, 1 and 2 draw picture
// 916 in its place with object index 0, and other states draw nothing.
void TSIVO_KDraw::DrawObjectPiece(int32_t VX, int32_t VY, int32_t Entry) {
  if (Entry < 0 || Entry >= FListCounts[1] || !vr_SivoBuildingNpc) return;
  const RDrawPiece& p = FLists[1][static_cast<size_t>(Entry)];
  if (p.PictureId == 0 || p.ObjectIndex >= TSIVO_KBuildingNPC::kMaxPlacements) return;
  const RPlacedObject& o = vr_SivoBuildingNpc->Record(vr_SivoBuildingNpc->FCurrentSlot, p.ObjectIndex);
  if (o.State == 0)
    DrawPieceChecked(VX, VY, p.CellX, p.CellY, p.PictureId, 1, 0, 0, p.ObjectIndex);
  else if (o.State == 1 || o.State == 2)
    DrawPieceChecked(VX, VY, p.CellX, p.CellY, 916, 1, 0, 0, 0);
}

// Unlike DrawRoom, this draws both lists itself, floor pieces before standing ones, and does not
// look at the objects' State. The cursor and then the overlay come last so that they lie above the
// furniture.
void TSIVO_KDraw::DrawArrangement(int32_t VX, int32_t VY) {
  FPieceCounter = 0;
  FFrameCounter = static_cast<uint8_t>((FFrameCounter + 1) % 100);
  FViewX = VX;
  FViewY = VY;
  EdgeScroll();
  DrawGroundAt(VX, VY);
  for (int32_t list = 0; list < 2; ++list)
    for (int32_t i = 0; i < FListCounts[static_cast<size_t>(list)]; ++i) {
      const RDrawPiece& p = FLists[static_cast<size_t>(list)][static_cast<size_t>(i)];
      if (p.PictureId != 0)
        DrawPieceChecked(VX, VY, p.CellX, p.CellY, p.PictureId, static_cast<uint8_t>(list), 0, 0, 0);
    }
  if (FArranging) DrawCursor();
  if (FOverlay) DrawBlockOverlay(VX, VY);
}

// FBlocks does the scrolling because it holds the room size set in EnterHouseMap; the view origin
// itself is kept here.
void TSIVO_KDraw::EdgeScroll() {
  FBlocks.EdgeScroll(FMouseX, FMouseY, FViewX, FViewY);
}

void TSIVO_KDraw::ScrollView(int32_t Direction) {
  FBlocks.ScrollView(Direction, FViewX, FViewY);
}

void TSIVO_KDraw::MouseCell(int32_t& X, int32_t& Y) const {
  // The cell transforms take the offset the pieces are drawn with: the view
  // origin negated.
  TQM::ScreenToCell(X, Y, FMouseX, FMouseY, -FViewX, -FViewY, FBlocks.GridWidth(), FBlocks.GridHeight());
}

// Row is the top pixel of a strip in the marker sheet, not its number. A strip is 96 by 33 pixels,
// so Row 99 needs a sheet at least 132 high, and the shifts by 48 and 16 centre the strip on the
// cell.
void TSIVO_KDraw::DrawMarker(int32_t CellX, int32_t CellY, int32_t Row) {
  if (!FMarkerSheet.Pixels || FMarkerSheet.Height < Row + 33) return;
  int32_t sx = 0, sy = 0;
  TQM::CellCentre(sx, sy, CellX, CellY, -FViewX, -FViewY, FBlocks.GridWidth(), FBlocks.GridHeight());
  BackBuffer.DrawPicRect(sx - 48, sy - 16, FMarkerSheet, TRect{0, Row, 96, Row + 33}, 1);
}

// Modes 1 and 2 show their marker even when a template is chosen; in other modes the template
// hangs at the pointer.
void TSIVO_KDraw::DrawCursor() {
  const TSIVO_HomeWorkForm* bar = vr_HomeWorkForm;
  if (!bar) return;
  int32_t mx = 0, my = 0;
  MouseCell(mx, my);
  if (bar->FMode == 1) {
    DrawMarker(mx, my, 66);
  } else if (bar->FMode == 2) {
    DrawMarker(mx, my, 99);
  } else if (FTemplateId != 0) {
    // The whole template is tested once, so its parts all take the same tint: 0 where it can be
    // placed, 1 where it cannot.
    const uint8_t tint = CanPlaceAt(mx, my) ? 0 : 1;
    for (int32_t i = 0; i < FTemplate.PartCount; ++i) {
      const RTemplatePart& part = FTemplate.Parts[static_cast<size_t>(i)];
      DrawPieceChecked(FViewX, FViewY, mx + part.DX, my + part.DY, part.PictureId, 2, 0, tint, 0);
    }
  }
}

void TSIVO_KDraw::DrawObjectLabel(const TSIVO_NPCModule& Target) {
  if (!vr_SivoBuildingNpc || !vr_Chinese || Target.FNumber >= TSIVO_KBuildingNPC::kMaxPlacements) return;
  const RPlacedObject& o = vr_SivoBuildingNpc->Record(vr_SivoBuildingNpc->FCurrentSlot, Target.FNumber);
  int32_t h = 0, l = 0;
  if (!SivoLabelOffset(o.TemplateId, h, l)) return;  // templates outside 1..77 have no label text
  const std::string name = CategoryName(CategoryIndexOfFirst(CategoryBaseOf(o.TemplateId)));
  int32_t px = 0, py = 0;
  CellToPixel(o.CellX, o.CellY, px, py);
  const int32_t cx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, cy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  // The map point becomes a screen point by taking off both the label offset and the view origin.
  // Template 10 has the offset (-10, 110), so an object at (400, 300) with the view at (100, 50)
  // gets its label at (310, 140).
  vr_Chinese->DrawText16(px - h - cx, py - l - cy, 0, 0xFFE0, 0, 300, 20, name, BackBuffer, true);
}
