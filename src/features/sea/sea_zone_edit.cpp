/*
 * Edits the facility layout of the sea zone: it loads a server list, places and demolishes
 * facilities on a grid of 16-pixel cells, and packs the result for upload. A table gives each
 * editor type its record kind, full points, picture and box, and cell matrices say which parts of
 * the box are really covered. Placing runs in two steps: a check or a fixed gate position fills
 * the picked type, anchor and box, then Place turns that shared state into a list entry, marks its
 * cells and takes a device from the build window's stock. Removal undoes the marks and may return
 * the device. TrackCursor, run each frame, finds the hovered index that demolishing later uses.
 */
#include "features/sea/sea_zone_edit.h"

#include <algorithm>

#include "base/file_log.h"
#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace sea_zone_edit_detail {

// One facility type of the editor: record kind, full points, picture and the
// footprint box's offsets from the anchor rounded down to 16 pixels.
struct TTypeRow {
  // Type is the editor's number and Kind the one stored in the record; the two are not
  // interchangeable, as type 4 is kind 30.
  uint8_t Type, Kind;
  int32_t FullPoints;
  uint16_t Picture;
  // These are multiples of 16, so a box always starts on a cell boundary and dividing its Left and
  // Top by 16 is exact.
  int32_t L, T, R, B;
};
// The order matters: the index here is also the index into the build window's FDeviceCounts, so
// type 6 at index 2 uses count 2. Moving a row would charge the wrong device.
constexpr std::array<TTypeRow, 5> kTypes = {{
    {4, 30, 5000, 41201, -144, -192, 144, 96},
    {5, 40, 2000, 41200, -64, -208, 80, 32},
    {6, 20, 10000, 41195, -288, -320, 288, 208},
    {2, 50, 100, 41193, -16, -32, 32, 16},
    {3, 60, 100, 41194, -16, -16, 32, 32},
}};

const TTypeRow* TypeRow(uint8_t Type) {
  for (const TTypeRow& r : kTypes)
    if (r.Type == Type) return &r;
  return nullptr;
}

// The two fixed water gates: anchor and footprint Right, Bottom.
struct TGate {
  // Right and Bottom must equal what BoxOfType gives for type 6 at the anchor, because FindGate
  // matches on them. For the second gate Y 5966 rounds down to 5952, and 5952 + 208 = 6160.
  int32_t X, Y, Right, Bottom;
};
constexpr std::array<TGate, 2> kGates = {{{5344, 5584, 5632, 5792}, {4816, 5966, 5104, 6160}}};

// Areas nothing may be built in (right and bottom edges excluded).
constexpr std::array<TRect, 2> kNoBuildRects = {{{6200, 4400, 6400, 4600}, {7300, 4400, 7400, 4500}}};

// The buildable map area and the area the placing ghost follows the cursor in.
constexpr int32_t kBuildLeft = 400, kBuildRight = 11280, kBuildTop = 200, kBuildBottom = 7200;
// The ghost area reaches further right and down than the build area, so a ghost can show where
// PlaceFacility will still refuse the click.
constexpr int32_t kGhostRight = 12416, kGhostBottom = 9191;

// Rows of a footprint as (row, first column, last column) spans.
struct TSpan {
  // Both ends are inclusive: {10, 10, 1, 7} covers seven cells of row 10.
  int32_t Row0, Row1, Col0, Col1;
};

// Spans may share a row, which leaves gaps between them. They must stay within Rows and Cols, as
// the cells are written without a bounds check.
TVLT_SBMatrixDef BuildMatrix(int32_t Rows, int32_t Cols, std::initializer_list<TSpan> Spans) {
  TVLT_SBMatrixDef m;
  m.Rows = Rows;
  m.Cols = Cols;
  m.Cells.assign(static_cast<size_t>(Rows * Cols), 0);
  for (const TSpan& s : Spans)
    for (int32_t r = s.Row0; r <= s.Row1; ++r)
      for (int32_t c = s.Col0; c <= s.Col1; ++c) m.Cells[static_cast<size_t>(r * Cols + c)] = 1;
  return m;
}

int32_t ViewX() {
  return vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
}
int32_t ViewY() {
  return vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

}  // namespace sea_zone_edit_detail

using namespace sea_zone_edit_detail;

// The matrices are built once, on the first call, and live until the program ends, so callers may
// keep the reference. Each matrix must match its type's box divided by 16: the battery box is 144
// by 240 pixels, hence 9 columns and 15 rows.
const TVLT_SBMatrixDef& TVLT_SBMatrixDef::OfPicture(int32_t Picture) {
  static const TVLT_SBMatrixDef kMine = BuildMatrix(3, 3, {{0, 2, 0, 2}});
  static const TVLT_SBMatrixDef kBattery = BuildMatrix(15, 9, {{10, 10, 1, 7}, {11, 13, 0, 8}, {14, 14, 1, 7}});
  static const TVLT_SBMatrixDef kFort = BuildMatrix(18, 18,
                                                    {{7, 9, 2, 15},
                                                     {10, 12, 1, 16},
                                                     {13, 13, 1, 15},
                                                     {14, 14, 4, 15},
                                                     {15, 15, 4, 14},
                                                     {16, 16, 5, 12},
                                                     {17, 17, 11, 12}});
  // Row 5 has two spans, columns 4 to 6 and 11 to 17, so the cells between them stay free for
  // other facilities.
  static const TVLT_SBMatrixDef kGate =
      BuildMatrix(33, 36, {{2, 2, 16, 17},   {3, 3, 14, 17},   {4, 4, 13, 17},   {5, 5, 4, 6},     {5, 5, 11, 17},
                           {6, 6, 3, 17},    {7, 7, 2, 17},    {8, 10, 0, 17},   {11, 11, 0, 18},  {11, 11, 33, 35},
                           {12, 12, 0, 20},  {12, 12, 32, 35}, {13, 13, 0, 22},  {13, 13, 30, 35}, {14, 14, 0, 23},
                           {14, 14, 28, 35}, {15, 15, 2, 25},  {15, 15, 27, 35}, {16, 16, 3, 35},  {17, 17, 5, 35},
                           {18, 18, 7, 35},  {19, 19, 11, 35}, {20, 20, 12, 35}, {21, 21, 14, 35}, {22, 22, 16, 35},
                           {23, 23, 18, 35}, {24, 24, 19, 35}, {25, 25, 21, 35}, {26, 26, 23, 35}, {27, 28, 25, 35},
                           {29, 29, 26, 35}, {30, 30, 28, 35}, {31, 31, 30, 35}, {32, 32, 31, 35}});
  static const TVLT_SBMatrixDef kEmpty;
  if (Picture == 41193 || Picture == 41194) return kMine;
  if (Picture == 41200) return kBattery;
  // Pictures for reduced points share the full picture's footprint, so damage never changes the
  // ground a facility takes.
  if (Picture >= 41201 && Picture <= 41203) return kFort;
  if (Picture >= 41195 && Picture <= 41199) return kGate;
  // Zero rows make the loops over a footprint do nothing, so an unknown picture covers no cell.
  return kEmpty;
}

// -- Tables ------------------------------------------------------------------------------------

uint16_t TVLT_SeaZoneEdit::PictureOfKind(int32_t Points, uint8_t Kind) {
  switch (Kind) {
    case 20:
      // The bounds belong to the lower step: 5000 points give 41197 and 1000 give 41199.
      return Points > 5000 ? 41195 : Points <= 1000 ? 41199 : 41197;
    case 30:
      return Points > 2500 ? 41201 : Points <= 500 ? 41203 : 41202;
    case 40:
      return 41200;
    case 50:
      return 41193;
    case 60:
      return 41194;
    default:
      return 0;
  }
}

uint8_t TVLT_SeaZoneEdit::TypeOfKind(uint8_t Kind) {
  for (const TTypeRow& r : kTypes)
    if (r.Kind == Kind) return r.Type;
  return 0;
}

uint8_t TVLT_SeaZoneEdit::KindOfType(uint8_t Type) {
  const TTypeRow* r = TypeRow(Type);
  return r ? r->Kind : 0;
}

int32_t TVLT_SeaZoneEdit::RowOfType(uint8_t Type) {
  for (size_t i = 0; i < kTypes.size(); ++i)
    if (kTypes[i].Type == Type) return static_cast<int32_t>(i);
  // Callers must test for -1 before using the result as an index into the device counts.
  return -1;
}

int32_t TVLT_SeaZoneEdit::FullPointsOfType(uint8_t Type) {
  const TTypeRow* r = TypeRow(Type);
  return r ? r->FullPoints : 0;
}

uint16_t TVLT_SeaZoneEdit::PictureOfType(uint8_t Type) {
  const TTypeRow* r = TypeRow(Type);
  return r ? r->Picture : 0;
}

// Rounds the anchor down to its cell, then adds the type's offsets. Type 4 at 1000, 1000 rounds to
// 992, 992 and gives the box 848, 800, 1136, 1088. An unknown type gets an empty box.
TRect TVLT_SeaZoneEdit::BoxOfType(uint8_t Type, int32_t X, int32_t Y) {
  const TTypeRow* r = TypeRow(Type);
  if (!r) return {};
  const int32_t x16 = X / 16 * 16, y16 = Y / 16 * 16;
  return {x16 + r->L, y16 + r->T, x16 + r->R, y16 + r->B};
}

// -- Life ----------------------------------------------------------------------------------------

TVLT_SeaZoneEdit::TVLT_SeaZoneEdit()
    : FRegions{TSeaPolygon({{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}}),
               TSeaPolygon({{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}})},
      FCells(static_cast<size_t>(kGridCols * kGridRows), 0) {}

// The object deletes itself, so it must come from new, and the caller must not touch it
// afterwards. The global is cleared first, and only if it points to this object.
void TVLT_SeaZoneEdit::Release() {
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = 1;
  if (vr_SeaZoneEdit == this) vr_SeaZoneEdit = nullptr;
  delete this;
}

bool TVLT_SeaZoneEdit::InNoBuildArea(int32_t X, int32_t Y) const {
  for (const TRect& r : kNoBuildRects)
    if (r.Contains(X, Y)) return true;
  return FRegions[0].Contains(X, Y) || FRegions[1].Contains(X, Y);
}

bool TVLT_SeaZoneEdit::CellCovered(int32_t Col, int32_t Row) const {
  // Outside the grid counts as not covered, so FootprintFits tests the grid bounds separately.
  if (Col < 0 || Row < 0 || Col >= kGridCols || Row >= kGridRows) return false;
  return FCells[static_cast<size_t>(Col * kGridRows + Row)] != 0;
}

bool TVLT_SeaZoneEdit::FootprintInGrid(const TVLT_SZ_Element& E) const {
  // Passing the full gate points picks the undamaged picture for any kind, as no kind has a higher
  // threshold.
  const TVLT_SBMatrixDef& m = TVLT_SBMatrixDef::OfPicture(PictureOfKind(kGateFullPoints, E.FRecord.Kind));
  // A record of an unknown kind passes here. It stays in the list without picture or cells, and
  // SendLayout writes it back out.
  if (m.Rows == 0) return true;
  const int32_t ox = E.FBox.Left / 16, oy = E.FBox.Top / 16;
  return ox >= 0 && oy >= 0 && ox + m.Cols <= kGridCols && oy + m.Rows <= kGridRows;
}

void TVLT_SeaZoneEdit::MarkCells(const TVLT_SZ_Element& E, uint8_t Value) {
  // The full picture's footprint, whatever the points.
  const TVLT_SBMatrixDef& m = TVLT_SBMatrixDef::OfPicture(PictureOfKind(kGateFullPoints, E.FRecord.Kind));
  const int32_t ox = E.FBox.Left / 16, oy = E.FBox.Top / 16;
  for (int32_t r = 0; r < m.Rows; ++r)
    for (int32_t c = 0; c < m.Cols; ++c) {
      const int32_t cx = ox + c, cy = oy + r;
      // Cells beyond the edge are skipped, because the column-major index would otherwise land in
      // another column or outside the array.
      if (m.At(r, c) && cx >= 0 && cy >= 0 && cx < kGridCols && cy < kGridRows)
        FCells[static_cast<size_t>(cx * kGridRows + cy)] = Value;
    }
}

// Appends to the present list and does not set FModified, so a layout that is loaded and left
// alone is not uploaded again.
void TVLT_SeaZoneEdit::LoadLayout(const std::string& List) {
  if (List.empty()) return;
  try {
    TPayloadReader in(List);
    const uint16_t count = in.UInt16();
    for (uint16_t i = 0; i < count; ++i) {
      // The whole record is read before any check, so skipping a facility leaves the reader at the
      // start of the next one.
      const TVLT_SZFacilityRd record = TVLT_SZFacilityRd::Read(in);
      if (Count() >= kMaxFacilities) {
        WriteInfoLog("sea layout: facilities beyond 1000 dropped");
        break;
      }
      auto e = std::make_unique<TVLT_SZ_Element>();
      e->FRecord = record;
      e->FType = TypeOfKind(record.Kind);
      e->FPicture = PictureOfKind(record.Points, record.Kind);
      e->FBox = BoxOfType(e->FType, record.X, record.Y);
      if (!FootprintInGrid(*e)) {
        WriteInfoLog("sea layout: a facility outside the grid skipped");
        continue;
      }
      MarkCells(*e, 1);
      FFacilities.push_back(std::move(e));
    }
  } catch (const vd::RangeError& e) {
    // Facilities read before the list broke off stay in the layout.
    WriteErrorLog(std::string("sea layout: facility list cut short: ") + e.what());
  }
}

// -- Input ---------------------------------------------------------------------------------------

void TVLT_SeaZoneEdit::Click(int32_t X, int32_t Y) {
  // Must be set before RemoveHovered runs, which checks it before it refuses to demolish a water
  // gate.
  FMouseDown = 1;
  if (FMode == 1) {
    RemoveHovered();
    return;
  }
  // A water gate is placed only through its question.
  if (FPickedType != 0 && FPickedType != 6 && FPlacing == 1) PlaceFacility(X, Y);
}

void TVLT_SeaZoneEdit::SetCursor(int32_t X, int32_t Y) {
  FCursorX = std::max(X, 0);
  FCursorY = std::max(Y, 0);
}

void TVLT_SeaZoneEdit::ScrollUp() {
  // The clamp shortens the last step: from 16 the view goes to 0, not -16.
  if (vr_MapCtrl) vr_MapCtrl->FViewY = std::clamp(vr_MapCtrl->FViewY - 32, 0, 8991);
}
void TVLT_SeaZoneEdit::ScrollDown() {
  if (vr_MapCtrl) vr_MapCtrl->FViewY = std::clamp(vr_MapCtrl->FViewY + 32, 0, 8991);
}
void TVLT_SeaZoneEdit::ScrollLeft() {
  if (vr_MapCtrl) vr_MapCtrl->FViewX = std::clamp(vr_MapCtrl->FViewX - 96, 0, 12016);
}
void TVLT_SeaZoneEdit::ScrollRight() {
  if (vr_MapCtrl) vr_MapCtrl->FViewX = std::clamp(vr_MapCtrl->FViewX + 96, 0, 12016);
}

// -- Placing -------------------------------------------------------------------------------------

bool TVLT_SeaZoneEdit::FootprintFits(int32_t X, int32_t Y) {
  // The anchor and box are stored even when the check fails, and Place later reads them. A call
  // therefore replaces whatever position was held before.
  FPlaceX = ViewX() + X;
  FPlaceY = ViewY() + Y;
  FBox = BoxOfType(FPickedType, FPlaceX, FPlaceY);
  const TVLT_SBMatrixDef& m = TVLT_SBMatrixDef::OfPicture(PictureOfType(FPickedType));
  // These types, the two small ones and the water gate, need sea under each covered cell; types 4
  // and 5 need land.
  const bool sea = FPickedType == 2 || FPickedType == 3 || FPickedType == 6;
  const int32_t ox = FBox.Left / 16, oy = FBox.Top / 16;
  for (int32_t r = 0; r < m.Rows; ++r)
    for (int32_t c = 0; c < m.Cols; ++c) {
      if (!m.At(r, c)) continue;
      const int32_t cx = ox + c, cy = oy + r;
      // Without map data a cell counts as blocked, and as sea-blocked too, so both sea and land
      // types are refused.
      const bool blocked = !vr_KeldDraw || vr_KeldDraw->IsBlocked(cx, cy);
      if (sea) {
        // IsSeaBlocked takes map pixels, while IsBlocked above takes cell numbers.
        const bool seaBlocked = !vr_KeldDraw || vr_KeldDraw->IsSeaBlocked(FBox.Left + 16 * c, FBox.Top + 16 * r);
        // A sea cell must be blocked in the general map and free in the sea map. The first covered
        // cell that fails, going row by row, decides the refusal.
        if (!blocked || seaBlocked) {
          FRefusal = 2;
          return false;
        }
      } else if (blocked) {
        FRefusal = 3;
        return false;
      }
      const bool inGrid = cx >= 0 && cy >= 0 && cx < kGridCols && cy < kGridRows;
      if (!inGrid || CellCovered(cx, cy)) {
        // Both numbers mean that the space is taken or off the grid; chance only picks which of
        // two notices appears.
        FRefusal = vd::Rng().Next(2) == 0 ? 4 : 5;
        return false;
      }
    }
  return true;
}

void TVLT_SeaZoneEdit::PlaceFacility(int32_t X, int32_t Y) {
  if (Count() >= kMaxFacilities) {
    SeaNotice(GBK("防守设施已达上限"));
    return;
  }
  const int32_t px = ViewX() + X, py = ViewY() + Y;
  // The limits themselves are allowed, so 400 and 11280 pass. The test looks at the anchor point,
  // not at the whole footprint.
  if (px < kBuildLeft || px > kBuildRight || py < kBuildTop || py > kBuildBottom || InNoBuildArea(px, py)) {
    SeaNotice(GBK("安全区域无法布置"));
    return;
  }
  if (FootprintFits(X, Y)) {
    Place();
  } else {
    FMouseDown = 0;
    ShowRefusal();
  }
}

// Needs FPickedType, FPlaceX, FPlaceY and FBox filled beforehand, by FootprintFits or PlaceGateAt,
// and makes no checks of its own.
void TVLT_SeaZoneEdit::Place() {
  auto e = std::make_unique<TVLT_SZ_Element>();
  e->FType = FPickedType;
  e->FRecord.Kind = KindOfType(FPickedType);
  // The record holds 16-bit coordinates, so the value is limited before the cast to keep it from
  // wrapping.
  e->FRecord.X = static_cast<uint16_t>(std::clamp(FPlaceX, 0, 65535));
  e->FRecord.Y = static_cast<uint16_t>(std::clamp(FPlaceY, 0, 65535));
  e->FRecord.Points = FullPointsOfType(FPickedType);
  e->FPicture = PictureOfType(FPickedType);
  e->FBox = FBox;
  MarkCells(*e, 1);
  // Kept in the order of footprint Bottom, then Right; a new facility goes
  // after those with the same key.
  const auto at = std::upper_bound(
      FFacilities.begin(), FFacilities.end(), e,
      [](const std::unique_ptr<TVLT_SZ_Element>& a, const std::unique_ptr<TVLT_SZ_Element>& b) {
        // A box ending higher on the map comes first: the gate with Bottom 5792 goes before the
        // one with 6160.
        return a->FBox.Bottom != b->FBox.Bottom ? a->FBox.Bottom < b->FBox.Bottom : a->FBox.Right < b->FBox.Right;
      });
  const int32_t row = RowOfType(FPickedType);
  FFacilities.insert(at, std::move(e));
  if (vr_SeaBuild && row >= 0) --vr_SeaBuild->FDeviceCounts[static_cast<size_t>(row)];
  // The picked type may be cleared only now, since the record, picture and stock row above were
  // derived from it.
  FPickedType = 0;
  FPlacing = 0;
  FModified = 1;
  if (vr_SeaBuild) vr_SeaBuild->SetVisible(true);
  FBox = {};
  FPlaceX = 0;
  FPlaceY = 0;
}

void TVLT_SeaZoneEdit::ShowRefusal() {
  switch (FRefusal) {
    case 2:
      SeaNotice(GBK("该设施只能建设于海洋"));
      break;
    case 3:
      SeaNotice(GBK("该设施只能建设于陆地"));
      break;
    case 4:
      SeaNotice(GBK("这个地方太小了"));
      break;
    case 5:
      SeaNotice(GBK("别逆天! 尺寸不合啦!"));
      break;
    default:
      break;
  }
  // Clearing the reason keeps an old refusal from being shown again; 0 shows nothing.
  FRefusal = 0;
}

// -- Demolishing and the water gates -------------------------------------------------------------

void TVLT_SeaZoneEdit::RemoveAt(int32_t Index) {
  // This reference dies with the erase below, so the stock and the cells must be settled first.
  // Later indices then move down by one.
  const TVLT_SZ_Element& e = *FFacilities[static_cast<size_t>(Index)];
  // A damaged facility returns no device.
  const int32_t row = RowOfType(e.FType);
  if (vr_SeaBuild && row >= 0 && e.FRecord.Points == FullPointsOfType(e.FType))
    ++vr_SeaBuild->FDeviceCounts[static_cast<size_t>(row)];
  MarkCells(e, 0);
  FFacilities.erase(FFacilities.begin() + Index);
  FModified = 1;
}

void TVLT_SeaZoneEdit::RemoveHovered() {
  // FHover dates from the last TrackCursor call, and the list may have changed since, so it is
  // checked against the current count.
  if (FFacilities.empty() || FHover < 0 || FHover >= Count()) return;
  if (FFacilities[static_cast<size_t>(FHover)]->FRecord.Kind == 20 && FMouseDown == 1) {
    SeaMessageBox(GBK("水闸门仅能新增与修复"));
    return;
  }
  RemoveAt(FHover);
  // After the erase the old index would name the next facility in the list.
  FHover = -1;
}

int32_t TVLT_SeaZoneEdit::FindGate(int32_t Gate) const {
  if (Gate < 1 || Gate > 2) return -1;
  // Loaded lists keep the server's order, so the whole list is searched.
  const TGate& g = kGates[static_cast<size_t>(Gate - 1)];
  for (int32_t i = 0; i < Count(); ++i) {
    const TRect& b = FFacilities[static_cast<size_t>(i)]->FBox;
    if (b.Right == g.Right && b.Bottom == g.Bottom) return i;
  }
  return -1;
}

// Fills the placing state directly, without the area and footprint checks. Both fixed anchors lie
// inside the no-build polygons, so PlaceFacility would turn them down. Gate must be 1 or 2.
void TVLT_SeaZoneEdit::PlaceGateAt(int32_t Gate) {
  const TGate& g = kGates[static_cast<size_t>(Gate - 1)];
  FPickedType = 6;
  FBox = BoxOfType(6, g.X, g.Y);
  FPlaceX = g.X;
  FPlaceY = g.Y;
  Place();
}

// One answer handles at most one gate. With neither present it adds gate 2; with one present it
// adds the other; with both it repairs gate 2 first, then gate 1.
void TVLT_SeaZoneEdit::AddOrRepairGate(bool OK) {
  if (OK) {
    const int32_t g1 = FindGate(1), g2 = FindGate(2);
    if (g1 < 0 && g2 < 0) {
      PlaceGateAt(2);
    } else if (g1 < 0 || g2 < 0) {
      const int32_t found = g1 >= 0 ? g1 : g2;
      PlaceGateAt(FFacilities[static_cast<size_t>(found)]->FRecord.X == kGates[0].X ? 2 : 1);
    } else if (FFacilities[static_cast<size_t>(g2)]->FRecord.Points < kGateFullPoints) {
      // A repair is a replacement: the damaged gate goes without returning its device, and a new
      // one with 10000 points takes one from the stock.
      RemoveAt(g2);
      PlaceGateAt(2);
    } else if (FFacilities[static_cast<size_t>(g1)]->FRecord.Points < kGateFullPoints) {
      RemoveAt(g1);
      PlaceGateAt(1);
    } else {
      SeaNotice(GBK("不需新增或修复水闸门"));
    }
  }
  // Reset after a refusal as well, so the editor returns to add mode with nothing picked.
  FPlacing = 0;
  FMode = 0;
  FPickedType = 0;
  if (vr_SeaBuild) {
    vr_SeaBuild->FSelected = -1;
    vr_SeaBuild->SetVisible(true);
  }
}

// -- Upload --------------------------------------------------------------------------------------

void TVLT_SeaZoneEdit::SendLayout(const std::string& DeviceRecords) {
  if (!vr_MsgSender) return;
  // Without a change the upload is command 3 with an empty body, and DeviceRecords is ignored.
  if (FModified == 0) {
    vr_MsgSender->SendSeaZoneCommand(3, std::string());
    return;
  }
  // The body is a two-byte count, nine bytes per facility, then the device records: three
  // facilities take 2 + 27 bytes before those.
  std::string body = Tvr_MsgSender::PackWord(Count());
  body.reserve(2 + FFacilities.size() * TVLT_SZFacilityRd::kBytes + DeviceRecords.size());
  for (const auto& e : FFacilities) body += e->FRecord.Bytes();
  body += DeviceRecords;
  vr_MsgSender->SendSeaZoneCommand(1, body);
}

// -- Drawing -------------------------------------------------------------------------------------

void TVLT_SeaZoneEdit::DrawPicture(uint16_t Picture, int32_t X, int32_t Y, void* Owner, uint8_t Remap,
                                   uint8_t Checker) const {
  if (!MainRole || Picture == 0) return;
  MainRole->DrawSpecial(X, Y, Owner, Picture, 1, 0, 0, BackBuffer, Remap, Checker, 1, 0, 0, 0);
}

void TVLT_SeaZoneEdit::TrackCursor() {
  const int32_t px = ViewX() + FCursorX, py = ViewY() + FCursorY;
  if (FMode == 0) {
    if (FPlacing != 1 || FPickedType == 0 || FPickedType == 6) return;
    if (px < kBuildLeft || px > kGhostRight || py < kBuildTop || py > kGhostBottom) return;
    const bool fits = FootprintFits(FCursorX, FCursorY);
    // The trial above may have set a reason; dropping it keeps mere hovering from leading to a
    // notice.
    FRefusal = 0;
    // Where it fits, the checkerboard of remap table 0; else remap 1.
    DrawPicture(PictureOfType(FPickedType), FCursorX, FCursorY, nullptr, fits ? 0 : 1, fits ? 1 : 0);
    return;
  }
  FHover = -1;
  // Searching from the end lets the later entry win where boxes overlap. The test uses the whole
  // box, including its uncovered cells.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    TVLT_SZ_Element& e = *FFacilities[static_cast<size_t>(i)];
    if (!e.FBox.Contains(px, py)) continue;
    FHover = i;
    DrawPicture(e.FPicture, e.FRecord.X - ViewX(), e.FRecord.Y - ViewY(), &e, 1, 0);
    return;
  }
}

// Takes the view offset from the map control itself, with 0 when there is none, and draws without
// the remap used for highlighting.
void DrawSeaFacility(TVLT_SZ_Element& Facility) {
  if (!MainRole || Facility.FPicture == 0) return;
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  MainRole->DrawSpecial(Facility.FRecord.X - vx, Facility.FRecord.Y - vy, &Facility, Facility.FPicture, 1, 0, 0,
                        BackBuffer, 0, 0, 1, 0, 0, 0);
}
