/*
 * Holds helpers for people on the map and for the texts and codes shown about them.
 * FindWalkableSpotAround builds a ring of eight points, goes through them in the order that
 * kSpotPreference gives for a facing, and tests each by the rules of the current scene kind. The
 * ring is laid out on the ground and projected back to the view, and its point numbers agree with
 * the directions FacingTo returns. The other functions expand item links in text and sort map
 * numbers and pet values into small codes.
 */
#include "world/people/people_ops.h"

#include <cmath>

#include "data/item_table.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/sea/sea_projection.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/child_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

// Every row tries all eight points once and the point ahead (the row's own
// facing) last. Rows 1 to 3, 5 and 6 start behind the man and go round both
// sides alternately; row 7 is laid out the same way.
const std::array<std::array<uint8_t, 8>, 8> kSpotPreference = {{
    {3, 5, 2, 6, 1, 7, 4, 0},
    {5, 4, 6, 3, 7, 2, 0, 1},
    {6, 5, 7, 4, 0, 3, 1, 2},
    {7, 6, 0, 5, 1, 4, 2, 3},
    {7, 1, 6, 2, 5, 3, 0, 4},
    {1, 0, 2, 7, 3, 6, 4, 5},
    {2, 1, 3, 0, 4, 7, 5, 6},
    {3, 2, 4, 1, 5, 0, 6, 7},
}};

// Replaces each item link, a zero byte and five more, by the item's name in brackets. The five
// bytes are two 16-bit numbers, low byte first, and a single byte: 39 30 01 00 02 in hexadecimal
// is item 12345, then 1, then 2.
std::string ExpandItemLinks(const std::string& Text, bool Filtered) {
  constexpr size_t kLinkBytes = 5;
  std::string text = Text;
  size_t from = 0;
  for (;;) {
    const size_t nul = text.find('\0', from);
    if (nul == std::string::npos) return text;
    std::string rest = text.substr(nul + 1);
    // A link cut short: the text as far as it was expanded.
    if (rest.size() < kLinkBytes) return text;
    uint8_t link[kLinkBytes];
    TakeBytes(rest, link, kLinkBytes);
    const TNoteItemLink key{static_cast<uint16_t>(link[0] | link[1] << 8),
                            static_cast<uint16_t>(link[2] | link[3] << 8), link[4]};
    std::string replacement;
    // When filtering, a link the note form does not know, or any link when there is no note form,
    // is cut out and leaves nothing behind.
    if (!Filtered || (vr_NoteForm && vr_NoteForm->HasItemLink(key)))
      replacement = GBK("【") + ItemRecordOfId(key.ItemId).Name.str() + GBK("】");
    text = text.substr(0, nul) + replacement + rest;
    // The search goes on after the inserted name: a name is never read as
    // the start of another link.
    from = nul + replacement.size();
  }
}

namespace {

// The ring around the ground point under (X, Y) in 64-bit view coordinates.
std::array<std::array<int64_t, 2>, 8> RingPointsOnView(int64_t X, int64_t Y, int64_t R) {
  // The ring is built on the ground and not on the view, so that its points lie at distance R
  // there, whatever the projection does to the shape.
  const TSeaPoint3 ground = UnprojectGroundPoint(static_cast<float>(X), static_cast<float>(Y));
  const auto gx = static_cast<int64_t>(std::trunc(ground.X));
  const auto gy = static_cast<int64_t>(std::trunc(ground.Y));
  // The offset of the diagonal points along each axis, R divided by the root of 2. For R 10 it is
  // 7.07, so with gx at 100 e becomes 107, and 2 * gx - e mirrors it to 93.
  const double d = std::sqrt(static_cast<double>(R) * static_cast<double>(R) / 2.0);
  const auto e = static_cast<int64_t>(std::nearbyint(static_cast<double>(gx) + d));
  const auto f = static_cast<int64_t>(std::nearbyint(static_cast<double>(gy) + d));
  // Point 0 lies towards smaller y, 2 towards smaller x, 4 towards larger y and 6 towards larger
  // x, with the diagonals between them. The rows of kSpotPreference rely on this order.
  const int64_t onGround[8][2] = {
      {gx, gy - R}, {2 * gx - e, 2 * gy - f}, {gx - R, gy}, {2 * gx - e, f}, {gx, gy + R}, {e, f},
      {gx + R, gy}, {e, 2 * gy - f},
  };
  std::array<std::array<int64_t, 2>, 8> view{};
  for (size_t k = 0; k < 8; ++k) {
    const TSeaPoint3 p = ProjectPoint3D(static_cast<float>(onGround[k][0]), static_cast<float>(onGround[k][1]), 0.0f);
    view[k] = {static_cast<int64_t>(std::trunc(p.X)), static_cast<int64_t>(std::trunc(p.Y))};
  }
  return view;
}

}  // namespace

std::array<TRingPointInt, 8> RingPointsAroundInt(int32_t X, int32_t Y, int32_t R) {
  const auto view = RingPointsOnView(X, Y, R);
  std::array<TRingPointInt, 8> out;
  for (size_t k = 0; k < 8; ++k) out[k] = {vd::Narrow<int32_t>(view[k][0]), vd::Narrow<int32_t>(view[k][1])};
  return out;
}

std::array<TRingPoint16, 8> RingPointsAround(uint16_t X, uint16_t Y, uint16_t R) {
  const auto view = RingPointsOnView(X, Y, R);
  std::array<TRingPoint16, 8> out;
  for (size_t k = 0; k < 8; ++k) out[k] = {vd::Narrow<uint16_t>(view[k][0]), vd::Narrow<uint16_t>(view[k][1])};
  return out;
}

namespace {

// The interior tile of a map point by the drawer of the scene kind (the
// house's in kind 8, the headquarters' in kind 6); false without the drawer.
bool InteriorTileOf(uint8_t Kind, int32_t X, int32_t Y, int32_t& Col, int32_t& Row) {
  if (Kind == 8 && vr_SivoKDraw) {
    vr_SivoKDraw->PixelToCell(X, Y, Col, Row);
    return true;
  }
  if (Kind == 6 && vr_KDraw) {
    vr_KDraw->PixelToCell(X, Y, Col, Row);
    return true;
  }
  // Col and Row are left as they were, so a start tile set to 0, 0 by the caller stays so.
  return false;
}

}  // namespace

// Gives the first walkable ring point in OutX and OutY. When none is walkable, or the scene kind
// is not 0, 1, 6 or 8, it returns false and leaves both untouched.
bool FindWalkableSpotAround(int32_t X, int32_t Y, int32_t R, int32_t Dir, int32_t& OutX, int32_t& OutY) {
  vd::CheckIndex(Dir, 0, 7);
  const std::array<TRingPointInt, 8> ring = RingPointsAroundInt(X, Y, R);
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  const bool indoors = kind == 6 || kind == 8;
  int32_t startCol = 0, startRow = 0;
  if (indoors && vr_ChildManager && vr_ChildManager->FOwnChild)
    InteriorTileOf(kind, vr_ChildManager->FOwnChild->FX, vr_ChildManager->FOwnChild->FY, startCol, startRow);

  // For Dir 2 the search begins at point 6, straight opposite, and ends with point 2 itself.
  for (uint8_t k : kSpotPreference[static_cast<size_t>(Dir)]) {
    const TRingPointInt& p = ring[k];
    bool walkable = false;
    if (kind == 0) {
      // A cell is 16 units wide, so x 40 is in column 2. Values 0 to 15 give column 0, which the
      // lower bound refuses.
      const int32_t cx = p.X / 16, cy = p.Y / 16;
      walkable = vr_KeldDraw && !vr_KeldDraw->IsBlocked(cx, cy) && cx >= 1 && cx <= 12800 && cy >= 1 && cy <= 9600;
    } else if (kind == 1) {
      // The row goes first here, unlike the column-first call for kind 0, and the cells are 20
      // units wide.
      walkable = vr_SceneHandle && !vr_SceneHandle->IsBlocked(p.Y / 20, p.X / 20);
    } else if (indoors) {
      int32_t col = 0, row = 0;
      // Indoors the test runs from the own child's tile to the point's tile, so the answer depends
      // on where the child stands as well as on the point.
      walkable = vr_MapCtrl && InteriorTileOf(kind, p.X, p.Y, col, row) &&
                 vr_MapCtrl->CanWalkIndoors(startRow, startCol, row, col);
    }
    if (walkable) {
      OutX = p.X;
      OutY = p.Y;
      return true;
    }
  }
  return false;
}

// Gives the direction 0 to 7 from the first point to the second, numbered like the ring points.
// The factor is about the tangent of 22.5 degrees, which puts the borders halfway between
// neighbouring directions. The four signs tell on which side of each border line the target lies.
uint8_t FacingTo(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  // Extended precision, as the sector borders were computed.
  constexpr long double k = 0.41421L;
  // Widened before subtracting, so far-apart coordinates cannot overflow an int32_t.
  const long double dx = static_cast<long double>(X0) - X1;
  const long double dy = static_cast<long double>(Y1) - Y0;
  const auto sign = [](long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  const int a = sign(k * dx - dy), b = sign(dx - k * dy), c = sign(dx + k * dy), d = sign(k * dx + dy);
  // Two equal points make all four signs 0 and match no test, so the sector stays 0 and the result
  // is 4.
  int sector = 0;
  if (c >= 0 && b < 0) sector = 0;
  if (d >= 0 && c < 0) sector = 1;
  if (a <= 0 && d < 0) sector = 2;
  if (b <= 0 && a > 0) sector = 3;
  if (c <= 0 && b > 0) sector = 4;
  if (d <= 0 && c > 0) sector = 5;
  if (a >= 0 && d > 0) sector = 6;
  if (b >= 0 && a < 0) sector = 7;
  // The differences were taken so that sectors count from the opposite side, and half a turn
  // corrects this. A target straight towards smaller Y falls in sector 4 and gives 0; one towards
  // larger X falls in sector 2 and gives 6.
  return static_cast<uint8_t>((sector + 4) % 8);
}

int32_t MapGroupCodeOf(int32_t Map) {
  const int32_t group = Map / 100;
  // Whole hundreds are tested before the thousands: 1305 gives 13 here, while 13000 is group 130
  // and gets its 13 from the next test. Map 13050 matches neither and gives -1.
  if (group == 13 || group == 28 || group == 33 || group == 81 || group == 107) return group;
  if (Map % 1000 == 0) return Map / 1000;
  if (Map == 9852) return 98;
  if (Map == 9804) return 7;
  return -1;
}

int32_t MapGroupCode() {
  // Without a scene the map counts as 0, which passes the thousands test and gives 0, not -1.
  return MapGroupCodeOf(vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0);
}

bool IsItemKind42(uint8_t Kind) {
  return Kind == 42;
}

uint8_t PetMoodClass(uint8_t Value) {
  if (Value < 25) return 3;
  if (Value < 50) return 4;
  // From here the upper bounds are inclusive: 49 gives 4, 50 and 75 give 0, 76 and 100 give 2.
  // Values above 100 fall back to 0, and 1 is never returned.
  if (Value <= 75) return 0;
  if (Value <= 100) return 2;
  return 0;
}

uint8_t IsValueOne(uint8_t Value) {
  return Value == 1 ? 1 : 0;
}
