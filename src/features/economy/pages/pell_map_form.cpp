/*
 * Shows where the player, the marks and a searched target lie on a scrollable region picture. A
 * map id is first resolved to a region and an anchor entry, through tables parsed once from
 * compact strings, and Project turns that into a point on the picture. Open projects the own man
 * first, since his region decides which picture is loaded and which other points are kept, and
 * then clamps the view through Scroll. Paint subtracts the view offset from the stored points.
 * Throughout, a point of (0, 0) stands for nothing to draw.
 */
#include "features/economy/pages/pell_map_form.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/random.h"
#include "ui/menu_handler.h"
#include "ui/pell_add_button.h"
#include "ui/widget_canvas.h"
#include "windows/items/keld_map_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace pell_map_detail {

// With Moves set, X and Y are the origin to which the scaled scene position is added. Otherwise
// they are the fixed spot for the whole scene, wherever the man stands in it.
struct TRegionAnchor {
  int16_t X, Y;
  bool Moves;
};

// Width and Height limit the scrolling, so they must match the picture. The entry numbers in
// Scenes are indexes into Anchors.
struct TRegionMap {
  const char* Picture;
  int32_t Width, Height;
  std::array<TRegionAnchor, 24> Anchors;
  // "entry:r,r-r,...;entry:...": the map ids (mod 100) of each entry.
  const char* Scenes;
};

constexpr std::array<TRegionMap, 4> kRegionMaps = {{
    {"SMap002", 1374, 600,
     {{{40, 355, false},  {28, 259, true},   {311, 183, true},  {594, 280, true},  {310, 376, true},
       {56, 83, true},    {879, 328, true},  {1102, 218, true}, {1230, 230, false}, {760, 310, false},
       {1322, 258, false}, {805, 330, false}, {70, 110, false},  {220, 270, false}, {255, 110, false},
       {110, 170, false}, {560, 215, false}, {365, 390, false}, {65, 310, false},  {450, 210, false},
       {700, 300, false}, {75, 180, false},  {260, 255, false}, {760, 375, false}}},
     "0:0,45,47,67;1:1,51-52;2:2;3:3,48-49;4:4;5:5;6:6;7:7,64;8:8,27-29,36-37;"
     "9:9-10,34-35,40-41,46,50,53-55,60,65-66;10:22-26,30,42,44,56;11:11;12:12;13:13;14:14;15:15;16:16;17:17;"
     "18:18,38;19:19,61,68;20:20;21:21;22:33;23:62-63"},
    {"SMap003", 820, 600,
     {{{24, 402, false}, {6, 48, true},    {518, 424, true}, {592, 205, true}, {470, 50, false},
       {46, 90, false},  {777, 260, false}, {415, 365, false}, {143, 318, false}, {300, 190, false},
       {660, 435, false}, {385, 232, false}, {13, 267, false}, {182, 237, false}, {133, 224, false},
       {464, 156, false}, {239, 250, false}, {510, 305, false}, {16, 366, false}, {0, 0, false},
       {0, 0, false},    {0, 0, false},    {0, 0, false},    {0, 0, false}}},
     "0:0,77,81,90;1:1;2:2;3:3;4:6-11,37,40,51-70;5:4,76,80,88;6:5,71-72,74,87,89,92;"
     "7:22-23,34,38-39,41-48,73,78-79,82,91;8:24;9:25;10:26;11:27;12:28,35-36,75;13:29;14:30,49,83-84,86;"
     "15:31,50;16:32,93;17:33"},
    {"SMap004", 1100, 650,
     {{{787, 483, false}, {537, 350, true}, {272, 262, true}, {8, 298, true},    {253, 447, true},
       {510, 153, true},  {214, 22, true},  {701, 207, true}, {871, 133, true},  {762, 419, false},
       {368, 580, false}, {293, 279, false}, {313, 362, false}, {227, 304, false}, {388, 468, false},
       {60, 361, false},  {118, 320, false}, {711, 405, false}, {282, 83, false},  {1000, 176, false},
       {121, 447, false}, {76, 426, false},  {36, 413, false},  {283, 577, false}}},
     "0:0;1:1;2:2;3:3;4:4;5:5;6:6,51-52,61;7:7;8:8;9:9-10,47,49,64-67;10:20-21,36,50;11:11;12:12;13:13;14:14;"
     "15:15;16:16;17:17;18:18,48,53-58,62;19:19,22,59-60,63;23:23"},
    {"SMap005", 1374, 600,
     {{{900, 440, false}, {544, 280, true},  {842, 203, true},  {304, 388, true}, {284, 173, true},
       {1072, 104, true}, {51, 109, true},   {103, 127, false}, {451, 213, false}, {665, 308, false},
       {363, 418, false}, {335, 281, false}, {1267, 132, false}, {446, 418, false}, {945, 225, false},
       {804, 357, false}, {731, 304, false}, {972, 292, false}, {329, 187, false}, {1157, 153, false},
       {1113, 170, false}, {1239, 206, false}, {535, 500, false}, {92, 206, false}}},
     "0:0,52,82-83;1:1,53;2:2,54;3:3,55;4:4,50-51,56;5:5,57;6:6,32-35,58;7:7-10,15,39,59,63,85;"
     "8:11-14,60-62,69-71,84;9:16-17,36-37,41-43,45-48,64-68,74,86-89,93-94,96;10:18;11:20;12:21,80-81,98;"
     "13:22;14:23,75;15:24;16:25;17:26,72;18:27,90;19:28,40;20:29,44;21:30,49;22:38;23:31"},
}};

// Same order as kRegionMaps. Each base covers a hundred ids, so 2800 to 2899 belong to region 2.
constexpr std::array<int32_t, 4> kRegionBase = {1300, 2800, 3300, 8100};

// Moves At past the digits it reads. With no digit at At it returns 0 and leaves At alone, so the
// loops of the caller depend on the separators being where they expect them.
int32_t RegionNumber(std::string_view S, size_t& At) {
  int32_t v = 0;
  while (At < S.size() && S[At] >= '0' && S[At] <= '9') v = v * 10 + (S[At++] - '0');
  return v;
}

// Entry of each map id mod 100 of a region (-1 none).
std::array<int8_t, 100> RegionSceneEntries(const char* Scenes) {
  std::array<int8_t, 100> out;
  out.fill(-1);
  const std::string_view s(Scenes);
  size_t at = 0;
  while (at < s.size()) {
    const int32_t entry = RegionNumber(s, at);
    ++at;  // ':'
    // The text may hold only digits, '-', ',' and ';' here, since another character would not be
    // stepped over and the loop would not end.
    while (at < s.size() && s[at] != ';') {
      const int32_t lo = RegionNumber(s, at);
      int32_t hi = lo;
      if (at < s.size() && s[at] == '-') {
        ++at;
        hi = RegionNumber(s, at);
      }
      // For "1:1,51-52" this stores entry 1 in slots 1, 51 and 52. A slot named twice keeps the
      // later entry, and ranges are cut off at 99.
      for (int32_t r = lo; r <= hi && r < 100; ++r) out[static_cast<size_t>(r)] = static_cast<int8_t>(entry);
      if (at < s.size() && s[at] == ',') ++at;
    }
    if (at < s.size()) ++at;  // ';'
  }
  return out;
}

// The static makes the parsing happen once, on the first lookup.
const std::array<std::array<int8_t, 100>, 4>& RegionEntryTables() {
  static const std::array<std::array<int8_t, 100>, 4> tables = {
      RegionSceneEntries(kRegionMaps[0].Scenes), RegionSceneEntries(kRegionMaps[1].Scenes), RegionSceneEntries(kRegionMaps[2].Scenes),
      RegionSceneEntries(kRegionMaps[3].Scenes)};
  return tables;
}

// Region (1..4) and entry of a map id; false when it has none.
bool RegionAnchor(int32_t MapId, int32_t& Region, int32_t& Entry) {
  // Map 8 and the two 82xx maps lie outside the four id ranges, so their entries are given here.
  // Entry 18 of region 2 is not named in its Scenes text.
  if (MapId == 8) {
    Region = 2;
    Entry = 18;
    return true;
  }
  if (MapId == 8204 || MapId == 8205) {
    Region = 4;
    Entry = 21;
    return true;
  }
  for (size_t k = 0; k < kRegionBase.size(); ++k) {
    if (MapId < kRegionBase[k] || MapId > kRegionBase[k] + 99) continue;
    // Map 1352 falls in the first range at slot 52, which holds entry 1, so the answer is region
    // 1, entry 1.
    const int8_t e = RegionEntryTables()[k][static_cast<size_t>(MapId - kRegionBase[k])];
    // The ranges do not overlap, so an empty slot settles the matter and no further region need be
    // tried.
    if (e < 0) return false;
    Region = static_cast<int32_t>(k) + 1;
    Entry = e;
    return true;
  }
  return false;
}

// The position is taken as an unsigned 16-bit number, then scaled and rounded to the nearest
// integer: 1000 gives 106.
int32_t RegionScaled(int32_t V) { return static_cast<int32_t>(std::nearbyint(static_cast<uint16_t>(V) * TPell_MapForm::kScale)); }

}  // namespace pell_map_detail

using namespace pell_map_detail;

TPell_MapForm::TPell_MapForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  Enabled = 1;
  Picture = -1;
  SetBounds(0, 0, 800, 600);
  FFrame = c.PictureId("SMap001");
  FOwnMarker = c.PictureId("inf005");
  FMarkMarker = c.PictureId("inf006");
  FTargetMarker = c.PictureId("fpoint");
  // Left, right, top and bottom edge, in the order of the directions Scroll takes, because each
  // button passes its id straight to it.
  static constexpr std::array<std::pair<int32_t, int32_t>, 4> kPlaces = {{{25, 287}, {750, 287}, {387, 25}, {387, 550}}};
  for (int32_t id = 1; id <= 4; ++id) {
    auto* b = MakeChild<TPell_AddButton>(this);
    b->Picture = c.PictureId("map01" + std::to_string(id));
    b->SetBounds(kPlaces[static_cast<size_t>(id - 1)].first, kPlaces[static_cast<size_t>(id - 1)].second, 25, 25);
    b->Id = id;
    b->OnLeftClickId = [this](int32_t Id) { Scroll(Id); };
  }
}

// True does not promise an anchor. Ids outside the listed ranges pass, and so does 3330, whose
// slot is empty in region 3. Callers therefore also check the region that Project returns.
bool TPell_MapForm::IsRegionScene(int32_t MapId) {
  const int32_t r = MapId % 100;
  if (MapId >= 0 && MapId <= 99) return MapId == 8;
  if (MapId >= 1300 && MapId <= 1399)
    return !(r == 31 || r == 32 || r == 39 || r == 43 || (r >= 57 && r <= 59) || r > 68);
  if (MapId >= 2800 && MapId <= 2899) return !((r >= 12 && r <= 21) || r == 85 || r > 93);
  if (MapId >= 3300 && MapId <= 3399) return !((r >= 39 && r <= 46) || r > 67);
  if (MapId >= 8100 && MapId <= 8199)
    return !(r == 19 || r == 73 || (r >= 76 && r <= 79) || r == 91 || r == 92 || r == 95 || r == 97 || r == 99);
  if (MapId >= 8200 && MapId <= 8299) return MapId == 8204 || MapId == 8205;
  return true;
}

void TPell_MapForm::Project(int32_t Kind, int32_t MapId, int32_t X, int32_t Y, TPoint& Point, uint8_t& Region) {
  // Both results are cleared before the lookup, so a map without an anchor cannot leave values
  // from an earlier call.
  Point = TPoint{0, 0};
  Region = 0;
  int32_t region = 0, entry = 0;
  if (!RegionAnchor(MapId, region, entry)) return;
  const TRegionMap& r = kRegionMaps[static_cast<size_t>(region - 1)];
  const TRegionAnchor& a = r.Anchors[static_cast<size_t>(entry)];
  // Map 1301 uses the moving anchor (28, 259), so position (1000, 800) gives 28 + 106 and 259 +
  // 85, the point (134, 344).
  Point = a.Moves ? TPoint{a.X + RegionScaled(X), a.Y + RegionScaled(Y)} : TPoint{a.X, a.Y};
  Region = static_cast<uint8_t>(region);
  // Other kinds stop here, so marks and per-frame updates leave the picture and the player's
  // scrolling alone.
  if (Kind != 1) return;
  FRegionPicture = WidgetCanvas().PictureId(r.Picture);
  FMapWidth = r.Width;
  FMapHeight = r.Height;
  // Half the 800 x 600 view is taken off to centre the point. The result may lie outside the
  // picture, as with X 134 giving -266, until Scroll clamps it.
  FViewX = Point.X - 400;
  FViewY = Point.Y - 300;
}

void TPell_MapForm::Scroll(int32_t Direction) {
  switch (Direction) {
    case 1: FViewX -= 80; break;
    case 2: FViewX += 80; break;
    case 3: FViewY -= 60; break;
    case 4: FViewY += 60; break;
    default: break;
  }
  // The pictures are at least as large as the view, so the upper limits are not negative. A 1100 x
  // 650 picture scrolls to 300 and 50, while one 600 high cannot move vertically.
  FViewX = FViewX <= 0 ? 0 : std::min(FViewX, FMapWidth - 800);
  FViewY = FViewY <= 0 ? 0 : std::min(FViewY, FMapHeight - 600);
}

void TPell_MapForm::Open() {
  if (MenuHandler)
    MenuHandler->SetFocus(this);
  else
    SetVisible(true);
  Visible = 1;
  // This comes first because it sets FOwnRegion, which the target below and UpdateMarks compare
  // against.
  if (const Tvr_Man* own = Tvr_Role::OwnMan()) Project(1, own->NowMap, own->FX, own->FY, FOwnPoint, FOwnRegion);
  FTargetPoint = TPoint{0, 0};
  if (vr_SceneCtrl) {
    const Tvr_SceneCtrl& t = *vr_SceneCtrl;
    if (t.FFoundMap != 0 && IsRegionScene(t.FFoundMap)) {
      uint8_t region = 0;
      Project(2, t.FFoundMap, t.FFoundX, t.FFoundY, FTargetPoint, region);
      // Only one region picture is shown, so a target in another region would land on an unrelated
      // spot.
      if (region != FOwnRegion) FTargetPoint = TPoint{0, 0};
    }
  }
  UpdateMarks();
  // Brings the centred view back inside the picture without moving it in any direction.
  Scroll(0);
}

void TPell_MapForm::UpdateMarks() {
  for (size_t i = 0; i < FMarkPoints.size(); ++i) {
    // Every slot is cleared first, so marks that have been removed or that lie past FMarkCount do
    // not stay on the map. The rest must share the own man's region, hence the call after Project
    // in Open.
    FMarkPoints[i] = TPoint{0, 0};
    if (!vr_KeldMapForm || i >= vr_KeldMapForm->FMarkCount) continue;
    const MapMark& m = vr_KeldMapForm->FMarks[i];
    if (m.MapId == 0 || !IsRegionScene(m.MapId)) continue;
    uint8_t region = 0;
    Project(2, m.MapId, m.X, m.Y, FMarkPoints[i], region);
    if (region != FOwnRegion) FMarkPoints[i] = TPoint{0, 0};
  }
}

void TPell_MapForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // The picture stays at -1 until a Project call of kind 1 has found an anchor.
  if (FRegionPicture >= 0)
    c.DrawPictureRect(FRegionPicture, Left, Top, TRect{FViewX, FViewY, FViewX + 800, FViewY + 600}, false);
  if (FFrame >= 0) c.DrawPicture(FFrame, Left, Top, true);
  // The markers flicker: they show on a random half of the frames.
  if (vd::Rng().Next(2) == 1) {
    // The own point is computed again so that the marker follows him as he walks. Kind 2 keeps the
    // view where the player scrolled it.
    if (const Tvr_Man* own = Tvr_Role::OwnMan()) Project(2, own->NowMap, own->FX, own->FY, FOwnPoint, FOwnRegion);
    // The own and mark markers use the second 12 x 12 cell of their pictures, the target the
    // first.
    const TRect dot{12, 0, 24, 12};
    if (FOwnMarker >= 0) c.DrawPictureRect(FOwnMarker, Left + FOwnPoint.X - FViewX, Top + FOwnPoint.Y - FViewY, dot, true);
    for (const TPoint& p : FMarkPoints)
      if (p.X != 0 && p.Y != 0 && FMarkMarker >= 0) c.DrawPictureRect(FMarkMarker, Left + p.X - FViewX, Top + p.Y - FViewY, dot, true);
    if (FTargetPoint.X != 0 && FTargetPoint.Y != 0 && FTargetMarker >= 0)
      c.DrawPictureRect(FTargetMarker, Left + FTargetPoint.X - FViewX, Top + FTargetPoint.Y - FViewY,
                        TRect{0, 0, 12, 12}, true);
  }
  PaintWindow(Manager);
}
