/*
 * Draws a world map larger than the window, one page at a time, with place names, landmarks and
 * blinking marks on top. The page is the pair FPageColumn and FPageRow: it selects the background
 * pictures, and PageOffset turns it into the pixel offset that is subtracted from map coordinates.
 * Until a scroll button sets FScrolled, each paint of the world map picks the page again from the
 * own man's current map through the range tables below. Hiding the form or entering scene kind 2
 * clears FScrolled, so the map follows him again afterwards.
 */
#include "windows/items/keld_map_form.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "features/economy/pages/pell_map_form.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace keld_map_form_detail {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kBlue = 0x001F;
// In 5-6-5 colour this is full red (31) with green at 32 of 63 and no blue.
constexpr uint16_t kOrange = 0xFC00;
// A value no real row can have; -1 would not do, since rows -1 and -2 are pages of their own.
constexpr int32_t kKeepRow = INT32_MIN;

// The four name tables of the map. The game's place names are not known to
// the client, so every entry is empty.
constexpr std::array<std::string_view, 51> kMajorPlaceNames{};
constexpr std::array<std::string_view, 16> kVillageNames{};
constexpr std::array<std::string_view, 9> kCaveNames{};
constexpr std::array<std::string_view, 424> kSceneNames{};

enum class TNameTable : uint8_t { Major, Village, Cave, Scene };

// X and Y are map coordinates whose origin is the top-left corner of page (0, 0), so places left
// of it or above it are negative. The name at (424, -300) lands at (424, 0) on page (0, -1), whose
// offset is (0, -300).
struct TPlaceName {
  TNameTable Table;
  int16_t Entry;
  int16_t X, Y;
  uint16_t Colour;
};

// Entries come from the constant rows below, each inside its table.
std::string_view PlaceNameText(TNameTable Table, int32_t Entry) {
  // The index is not checked here. A new row in kPlaceNames must keep its Entry below the size of
  // the table it names.
  const auto index = static_cast<size_t>(Entry);
  switch (Table) {
    case TNameTable::Major:
      return kMajorPlaceNames[index];
    case TNameTable::Village:
      return kVillageNames[index];
    case TNameTable::Cave:
      return kCaveNames[index];
    case TNameTable::Scene:
      return kSceneNames[index];
  }
  return {};
}

using enum TNameTable;

// In drawing order.
constexpr TPlaceName kPlaceNames[] = {
    {Major, 0, 34, 27, kWhite},       {Major, 21, 16, 129, kWhite},     {Major, 29, 8, 254, kWhite},
    {Major, 30, 82, 282, kWhite},     {Major, 31, 153, 270, kWhite},    {Major, 4, 80, 177, kWhite},
    {Major, 1, 206, 91, kWhite},      {Major, 32, 229, 24, kWhite},     {Major, 33, 338, 122, kWhite},
    {Major, 34, 509, 133, kWhite},    {Major, 35, 691, 429, kWhite},    {Major, 11, 650, 340, kWhite},
    {Major, 9, 525, 465, kWhite},     {Major, 12, 611, 754, kWhite},    {Major, 13, 795, 565, kWhite},
    {Major, 14, 835, 435, kWhite},    {Major, 5, 890, 185, kWhite},     {Major, 17, 1060, 60, kWhite},
    {Major, 19, 1501, 201, kWhite},   {Major, 7, 1322, 264, kWhite},    {Major, 6, 1137, 205, kWhite},
    {Major, 8, 970, 355, kWhite},     {Major, 16, 1160, 500, kWhite},   {Major, 10, 452, 404, kWhite},
    {Major, 22, 1542, 57, kWhite},    {Major, 23, 1304, 19, kWhite},    {Major, 24, 463, 240, kWhite},
    {Major, 25, 1038, 251, kWhite},   {Major, 26, 562, 362, kWhite},    {Major, 27, 1102, 469, kWhite},
    {Major, 28, 1535, 246, kWhite},   {Major, 36, 1378, 451, kWhite},   {Major, 37, 1545, 419, kWhite},
    {Major, 38, 1372, 517, kWhite},   {Major, 39, 1463, 780, kWhite},   {Village, 0, 618, 86, kWhite},
    {Village, 1, 977, 76, kWhite},    {Village, 2, 731, 454, kWhite},   {Village, 3, 1033, 411, kWhite},
    {Village, 4, 1370, 215, kWhite},  {Village, 5, 296, 255, kWhite},   {Village, 6, 1472, 532, kWhite},
    {Village, 7, 1237, 701, kWhite},  {Village, 8, 600, 734, kWhite},   {Village, 9, 1531, 122, kWhite},
    {Village, 10, 103, 60, kWhite},   {Village, 11, 1505, 708, kWhite}, {Village, 12, 1545, 333, kWhite},
    {Village, 13, 1623, 767, kWhite}, {Major, 40, 410, 866, kWhite},    {Major, 41, 748, 800, kWhite},
    {Major, 42, 752, 850, kWhite},    {Major, 43, 1556, 174, kWhite},   {Major, 44, 1448, 393, kWhite},
    {Major, 45, 424, -300, kWhite},   {Major, 46, 866, 90, kWhite},     {Village, 14, 631, -35, kWhite},
    {Village, 15, 1380, -190, kBlue}, {Major, 47, 1400, -532, kBlue},   {Major, 48, 1221, -451, kBlue},
    {Major, 49, -365, 42, kWhite},    {Major, 50, 570, 854, kWhite},    {Scene, 320, 500, 552, kYellow},
    {Scene, 319, 948, 42, kYellow},   {Scene, 323, 305, 278, kYellow},  {Scene, 322, 1308, 91, kYellow},
    {Cave, 8, 1506, -37, kYellow},    {Cave, 7, 1343, 729, kYellow},    {Cave, 6, 1306, 496, kYellow},
    {Cave, 3, 939, 466, kYellow},     {Cave, 0, 506, 253, kYellow},     {Scene, 409, 498, 760, kYellow},
    {Scene, 410, -218, 38, kYellow},  {Scene, 407, -330, 55, kYellow},  {Scene, 411, 1497, -494, kOrange},
    {Scene, 423, 1423, 802, kWhite},
};
// Adding or removing a name means changing this count too. It checks only the number of rows, not
// that each Entry fits its table.
static_assert(std::size(kPlaceNames) == 76);

// Map coordinates on the same origin as the place names.
constexpr TPoint kLandmarks[] = {{438, 240}, {1033, 231}, {557, 342}, {1097, 449}};

// Unlike the place names, X and Y here are window coordinates, already shifted for the page. Page
// (1, any) has offset 400, so its picture Map031 stands at -400.
struct TPagePicture {
  const char* Name;
  int16_t X, Y;
};

// Only the first Count pictures are filled in. The rest have a null Name, so loops must stop at
// Count and not at the array's size.
struct TPage {
  int32_t Column, Row;  // kKeepRow: any row
  std::array<TPagePicture, 3> Pictures;
  int32_t Count;
};

// Columns -1 and 1 have one page for any row, and PageOffset likewise ignores the row there; the
// two must be changed together. A column and row pair with no entry here gets no background,
// though names and marks are still drawn.
constexpr TPage kPages[] = {
    {-1, kKeepRow, {{{"Map027", 0, 0}, {"Map031", 400, 0}}}, 2},
    {0, -1, {{{"Map025", 0, 0}, {"Map031", 0, 300}}}, 2},
    {0, 0, {{{"Map031", 0, 0}}}, 1},
    {0, 1, {{{"Map031", 0, -300}, {"Map028", 0, 300}}}, 2},
    {1, kKeepRow, {{{"Map031", -400, 0}, {"Map030", 400, 0}}}, 2},
    {2, -2, {{{"Map029", 0, 0}, {"Map026", 0, 300}}}, 2},
    {2, -1, {{{"Map026", 0, 0}}}, 1},
    {2, 0, {{{"Map030", 0, 0}}}, 1},
    {2, 1, {{{"Map030", 0, -300}, {"Map032", 0, 300}}}, 2},
    {3, 0, {{{"Map030", -400, 0}, {"Map024", 400, 0}}}, 2},
    {3, 1, {{{"Map030", -400, -300}, {"Map032", -400, 300}, {"Map024", 400, -300}}}, 3},
};

// A page choice: the column, and the row or kKeepRow.
struct TPageRow {
  // Both ends belong to the range, so a single id is written with Lo equal to Hi. The key is a map
  // id or a map id div 100, depending on the list.
  int32_t Lo, Hi;
  int32_t Column, Row;
};

// Scenes and other maps by map id div 100.
constexpr TPageRow kPagesByGroup[] = {
    {11, 13, 0, kKeepRow},   {17, 17, 0, kKeepRow}, {19, 19, 0, kKeepRow}, {35, 35, 0, kKeepRow},
    {37, 37, 0, kKeepRow},   {51, 51, 0, kKeepRow}, {61, 64, 0, kKeepRow}, {140, 140, 0, kKeepRow},
    {144, 146, 0, kKeepRow}, {14, 16, 1, kKeepRow}, {18, 18, 1, kKeepRow}, {21, 22, 1, kKeepRow},
    {27, 27, 1, kKeepRow},   {31, 32, 1, kKeepRow}, {34, 34, 1, kKeepRow}, {36, 36, 1, kKeepRow},
    {24, 26, 2, kKeepRow},   {41, 47, 2, kKeepRow}, {52, 52, 2, kKeepRow}, {71, 71, 2, kKeepRow},
    {28, 28, 3, kKeepRow},   {33, 33, 0, 1},        {38, 38, 0, 1},        {49, 49, 0, 1},
    {81, 81, 2, 1},
};

// Then by map id, three lists in turn.
constexpr TPageRow kPagesById1[] = {
    {8, 8, 2, kKeepRow},       {14, 14, 2, kKeepRow},        {19, 19, 2, kKeepRow},
    {24, 24, 2, kKeepRow},     {33, 34, 2, kKeepRow},        {44, 45, 2, kKeepRow},
    {54, 55, 2, kKeepRow},     {60, 60, 2, kKeepRow},        {142, 143, 2, kKeepRow},
    {1275, 1277, 2, kKeepRow}, {1347, 1347, 2, kKeepRow},    {1870, 1889, 2, kKeepRow},
    {9605, 9605, 2, kKeepRow}, {9610, 9611, 2, kKeepRow},    {9705, 9705, 2, kKeepRow},
    {9711, 9711, 2, kKeepRow}, {15, 17, 1, kKeepRow},        {20, 20, 1, kKeepRow},
    {22, 22, 1, kKeepRow},     {25, 26, 1, kKeepRow},        {29, 30, 1, kKeepRow},
    {36, 37, 1, kKeepRow},     {40, 41, 1, kKeepRow},        {46, 47, 1, kKeepRow},
    {50, 51, 1, kKeepRow},     {56, 59, 1, kKeepRow},        {68, 68, 1, kKeepRow},
    {111, 111, 1, kKeepRow},   {120, 120, 1, kKeepRow},      {145, 146, 1, kKeepRow},
    {2221, 2221, 1, kKeepRow}, {4203, 4204, 1, kKeepRow},    {4211, 4211, 1, kKeepRow},
    {9601, 9604, 1, kKeepRow}, {9606, 9609, 1, kKeepRow},    {9612, 9613, 1, kKeepRow},
    {9701, 9704, 1, kKeepRow}, {9712, 9713, 1, kKeepRow},    {66, 66, 3, 1},
    {103, 105, 3, 1},          {9802, 9804, 3, 1},           {9851, 9854, 3, 1},
    {10611, 10643, 3, 1},      {1504, 1504, 0, kKeepRow},    {3501, 3501, 0, kKeepRow},
    {9111, 9114, 0, kKeepRow}, {9301, 9302, 0, kKeepRow},    {9122, 9124, 2, 1},
    {9140, 9141, 2, 1},        {14101, 14142, -1, kKeepRow}, {16081, 16100, -1, kKeepRow},
    {14144, 14176, 2, -2},     {15596, 15597, 2, -2},        {16061, 16080, 2, -2},
    {14177, 14219, 0, 1},
};

// No id here falls in a range of the other lists for the same scenes, so its place in the sequence
// does not affect the result. An overlapping id added later would make the order matter.
constexpr TPageRow kPagesById2[] = {
    {156, 156, 0, -1},           {21009, 21009, 0, -1},       {23901, 23946, 0, -1},       {13166, 13185, 2, -1},
    {22006, 22006, 2, -1},       {24601, 24644, 2, -1},       {15935, 15950, 0, kKeepRow}, {21005, 21005, 0, kKeepRow},
    {22002, 22002, 0, kKeepRow}, {23501, 23546, 0, kKeepRow}, {24201, 24244, 0, kKeepRow}, {21000, 21003, 1, kKeepRow},
    {23001, 23046, 1, kKeepRow}, {23101, 23146, 1, kKeepRow}, {23201, 23246, 1, kKeepRow}, {23301, 23346, 1, kKeepRow},
    {24001, 24044, 1, kKeepRow}, {22000, 22000, 0, 1},        {21004, 21004, 2, kKeepRow}, {22001, 22001, 2, kKeepRow},
    {23401, 23446, 2, kKeepRow}, {24101, 24144, 2, kKeepRow}, {21006, 21006, 2, 0},        {21008, 21008, 2, 0},
    {23601, 23646, 2, 0},        {23801, 23846, 2, 0},        {21007, 21007, 2, 1},        {22003, 22003, 2, 1},
    {23701, 23746, 2, 1},        {24301, 24344, 2, 1},
};

// Applied last, so it overrides the lists before it. Map 3822 first gets page (0, 1) through group
// 38 and then page (0, 0) from its own entry here.
constexpr TPageRow kPagesById3[] = {
    {15, 15, 1, 0},
    {17, 17, 1, 0},
    {108, 108, 1, 0},
    {112, 112, 1, 0},
    {131, 131, 1, 0},
    {134, 135, 1, 0},
    {145, 146, 1, 0},
    {1356, 1356, 1, 0},
    {1405, 1412, 1, 0},
    {1513, 1515, 1, 0},
    {1517, 1517, 1, 0},
    {1618, 1639, 1, 0},
    {1911, 1914, 1, 0},
    {1920, 1920, 1, 0},
    {2220, 2220, 1, 0},
    {2224, 2227, 1, 0},
    {2244, 2249, 1, 0},
    {2308, 2308, 1, 0},
    {2469, 2472, 1, 0},
    {2480, 2480, 1, 0},
    {2900, 2901, 1, 0},
    {2950, 2953, 1, 0},
    {3215, 3216, 1, 0},
    {4111, 4114, 1, 0},
    {8185, 8185, 1, 0},
    {10112, 10113, 1, 0},
    {10250, 10250, 1, 0},
    {10515, 10517, 1, 0},
    {13000, 13079, 1, 0},
    {13160, 13165, 1, 0},
    {17364, 17368, 1, 0},
    {101, 101, 2, 0},
    {110, 110, 2, 0},
    {118, 118, 2, 0},
    {1354, 1355, 2, 0},
    {3651, 3661, 2, 0},
    {4115, 4116, 2, 0},
    {5301, 5306, 2, 0},
    {7201, 7202, 2, 0},
    {11200, 11225, 2, 0},
    {13080, 13099, 2, 0},
    {13120, 13139, 2, 0},
    {164, 164, -1, 0},
    {14220, 14272, -1, 0},
    {16001, 16020, -1, 0},
    {16041, 16060, -1, 0},
    {1368, 1368, 0, 0},
    {1640, 1640, 0, 0},
    {3822, 3822, 0, 0},
    {5104, 5105, 0, 0},
    {13100, 13119, 0, 0},
    {2887, 2889, 3, 0},
    {17369, 17369, 3, 0},
    {17390, 17396, 3, 0},
    {71, 72, 2, 1},
    {102, 107, 2, 1},
    {117, 117, 2, 1},
    {130, 130, 2, 1},
    {157, 161, 2, 1},
    {1253, 1269, 2, 1},
    {1271, 1272, 2, 1},
    {1351, 1353, 2, 1},
    {4751, 4772, 2, 1},
    {8149, 8151, 2, 1},
    {8174, 8183, 2, 1},
    {8204, 8208, 2, 1},
    {13140, 13159, 2, 1},
    {163, 163, 0, 1},
    {166, 166, 0, 1},
    {9360, 9363, 0, 1},
    {15934, 15934, 0, 1},
    {15951, 15951, 0, 1},
    {16021, 16040, 0, 1},
    {1270, 1270, 3, kKeepRow},
    {2484, 2484, 3, kKeepRow},
    {6450, 6452, 0, -1},
    {6460, 6463, 0, -1},
    {15186, 15193, 2, -2},
    {15298, 15325, 2, -2},
    {17397, 17401, 2, 0},
};

// Outdoor tile maps by map id.
constexpr TPageRow kTilePages[] = {
    {1000, 1000, 1, kKeepRow}, {2000, 2000, 1, kKeepRow},  {3000, 3000, 1, kKeepRow},  {4000, 4000, 1, kKeepRow},
    {5000, 5000, 2, kKeepRow}, {6000, 6000, 0, kKeepRow},  {7000, 7000, 2, 0},         {8000, 8000, 2, 1},
    {9000, 9000, 0, -1},       {9350, 9350, 2, -2},        {9353, 9353, 2, -2},        {9351, 9351, 0, 1},
    {9354, 9354, 0, 1},        {9352, 9352, -1, kKeepRow}, {9355, 9355, -1, kKeepRow}, {9802, 9803, 3, 0},
    {9804, 9804, 3, 1},        {9851, 9854, 3, 1},
};

// Takes the first range that holds Key and ignores later ones in the same list. Without a match
// both Column and Row stay untouched, which lets several lists be applied one after another.
template <size_t N>
bool ApplyPageRow(const TPageRow (&Rows)[N], int32_t Key, int32_t& Column, int32_t& Row) {
  for (const TPageRow& r : Rows) {
    if (Key < r.Lo || Key > r.Hi) continue;
    Column = r.Column;
    // With kKeepRow only the column changes; the row set by an earlier list, or left from the page
    // shown before, stays in force.
    if (r.Row != kKeepRow) Row = r.Row;
    return true;
  }
  return false;
}

// Also gives 0 when there is no scene control, the same value SelectCurrentPage takes for outdoor
// tile maps. That is why SelectCurrentPage tests vr_SceneCtrl itself first.
uint8_t SceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

}  // namespace keld_map_form_detail

// Starts hidden, so the first paints only reset the state. The picture ids of the three marks are
// looked up once here and kept, while the page pictures are looked up by name at each paint.
TKeld_MapForm::TKeld_MapForm() {
  Visible = 0;
  Enabled = 1;
  Picture = -1;
  Left = 0;
  Top = 0;
  Width = 0;
  Height = 0;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FOwnMarkPicture = canvas.PictureId("inf005");
  FMarkPicture = canvas.PictureId("inf006");
  FTargetPicture = canvas.PictureId("fpoint");
  const auto button = [&](const char* PictureName, int32_t X, int32_t Y, void (TKeld_MapForm::*Handler)()) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = canvas.PictureId(PictureName);
    b->SetBounds(X, Y, 25, 25);
    // Handler is copied into the closure because it is a parameter of the helper and is gone by
    // the time of a click. The form itself is held by pointer and must outlive the button's
    // handler.
    b->OnClick = [this, Handler] { (this->*Handler)(); };
    return b;
  };
  LeftButton = button("map011", 25, 270, &TKeld_MapForm::ScrollLeft);
  RightButton = button("map012", 750, 270, &TKeld_MapForm::ScrollRight);
  UpButton = button("map013", 750, 240, &TKeld_MapForm::ScrollUp);
  DownButton = button("map014", 750, 300, &TKeld_MapForm::ScrollDown);
}

// A page step is 400 pixels across and 300 down. Page (2, -1) gives (800, -300), while (1, 1)
// gives (400, 0) because the row does not count in column 1. In column 0 only rows -1 and 1 shift
// the map.
TPoint TKeld_MapForm::PageOffset(int32_t Column, int32_t Row) {
  const bool rowCounts = Column == 2 || Column == 3 || (Column == 0 && (Row == -1 || Row == 1));
  return TPoint{Column * 400, rowCounts ? Row * 300 : 0};
}

void TKeld_MapForm::ScrollLeft() {
  // From column 2 these rows have no way left. The early return also leaves FScrolled alone, so a
  // blocked click does not stop the map from following the own man.
  if (FPageColumn == 2 && (FPageRow == -2 || FPageRow == -1 || FPageRow == 1)) return;
  // Column 2 with row -2 has already returned above, so this mainly serves column 3, whose row may
  // be left over from a kKeepRow entry. Without the reset, a step to column 2 would show the page
  // at row -2.
  if (FPageColumn >= 2 && FPageRow <= -2) FPageRow = 0;
  FPageColumn = std::max(FPageColumn - 1, -1);
  FScrolled = 1;
}

void TKeld_MapForm::ScrollRight() {
  if (FPageColumn == 2 && (FPageRow == -2 || FPageRow == -1)) return;
  if (FPageColumn == 0 && FPageRow == 1) return;
  FPageColumn = std::min(FPageColumn + 1, FColumns - 1);
  // Tested after the column has moved. Going from (2, 1) to (3, 1) keeps the row, and so does
  // arriving in column 0; other moves start at row 0, so (1, 1) leads to (2, 0).
  if (!(FPageColumn == 3 && FPageRow == 1) && FPageColumn != 0) FPageRow = 0;
  FScrolled = 1;
}

void TKeld_MapForm::ScrollUp() {
  --FPageRow;
  // The upper limit depends on the column, matching the pages there are: row -1 in column 0, row
  // -2 in column 2 and row 0 elsewhere.
  if (FPageColumn == 0)
    FPageRow = std::max(FPageRow, -1);
  else if (FPageColumn == 2)
    FPageRow = std::max(FPageRow, -2);
  else
    FPageRow = std::max(FPageRow, 0);
  FScrolled = 1;
}

void TKeld_MapForm::ScrollDown() {
  // Unlike ScrollUp, the lower limit is the same for every column.
  FPageRow = std::min(FPageRow + 1, FRows - 1);
  FScrolled = 1;
}

void TKeld_MapForm::SelectCurrentPage() {
  using namespace keld_map_form_detail;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  // Without an own man or a scene the page last shown stays selected.
  if (!own || !vr_SceneCtrl) return;
  const int32_t m = own->NowMap;
  if (SceneKind() == 0) {
    if (m >= 9125 && m <= 9133) FPageColumn = 0, FPageRow = 1;
    if (m == 9000 || m == 9135) FPageColumn = 0, FPageRow = -1;
    if (m == 9151) FPageColumn = 2, FPageRow = -2;
    // Maps 9000 to 9999 end here with whatever the tests above chose, except 93xx and 98xx, which
    // go on to the table. Map 9130 keeps page (0, 1) from above, while 9350 gets (2, -2) from
    // kTilePages.
    if (m / 1000 == 9 && m / 100 != 93 && m / 100 != 98) return;
    ApplyPageRow(kTilePages, m, FPageColumn, FPageRow);
    return;
  }
  // The order matters, since each later list may override an earlier one. Map 1504 gets column 1
  // through group 15, and then its own entry in kPagesById1 moves it to column 0. In both steps
  // the row is kept.
  ApplyPageRow(kPagesByGroup, m / 100, FPageColumn, FPageRow);
  ApplyPageRow(kPagesById1, m, FPageColumn, FPageRow);
  ApplyPageRow(kPagesById2, m, FPageColumn, FPageRow);
  ApplyPageRow(kPagesById3, m, FPageColumn, FPageRow);
}

void TKeld_MapForm::DrawBackground() {
  using namespace keld_map_form_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (const TPage& page : kPages) {
    if (page.Column != FPageColumn || (page.Row != kKeepRow && page.Row != FPageRow)) continue;
    for (int32_t i = 0; i < page.Count; ++i) {
      const TPagePicture& p = page.Pictures[static_cast<size_t>(i)];
      canvas.DrawPicture(canvas.PictureId(p.Name), p.X, p.Y, false);
    }
    // One page is drawn per call; the pictures within it are drawn in table order, so a later one
    // covers an earlier one where they overlap.
    return;
  }
}

// H and V are the page's offset. No row is skipped for lying outside the page: the name at (1501,
// 201) goes to (701, 201) on page (2, 0), but to x 1501 on page (0, 0).
void TKeld_MapForm::DrawPlaceNames(int32_t H, int32_t V) {
  using namespace keld_map_form_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (const TPlaceName& n : kPlaceNames)
    canvas.DrawText(0, n.X - H, n.Y - V, 0, n.Colour, 0, 100, 15, PlaceNameText(n.Table, n.Entry), true);
}

void TKeld_MapForm::DrawLandmarks(int32_t H, int32_t V) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t landmark = canvas.PictureId("Map018");
  // On page (2, 0), with offset (800, 0), the landmark at (1033, 231) is drawn at (233, 231).
  for (const TPoint& p : keld_map_form_detail::kLandmarks) canvas.DrawPicture(landmark, p.X - H, p.Y - V, true);
}

void TKeld_MapForm::Paint(Tvr_MenuHandler& Manager) {
  // Resetting both fields while hidden makes the next showing choose between world map and local
  // map anew and start at the own man's page. The local map window is hidden along with this one.
  if (!Visible) {
    FScrolled = 0;
    FLocalMapState = 0;
    if (vr_PellMapForm && vr_PellMapForm->Visible) Manager.QueueHide(vr_PellMapForm);
    return;
  }
  // Nothing is drawn in this scene kind, but FLocalMapState is kept, so the choice of window is
  // not made again afterwards unless the form was hidden meanwhile.
  if (keld_map_form_detail::SceneKind() == 2) {
    FScrolled = 0;
    return;
  }
  if (FLocalMapState == 0) ChooseMapWindow();
  // While the local map stands in its place the world map draws nothing.
  if (FLocalMapState == 2) return;
  // Columns -1 and 1 have a single page whatever the row, so moving up or down there would change
  // nothing on screen.
  const bool upDown = FPageColumn == 0 || FPageColumn == 2 || FPageColumn == 3;
  UpButton->SetEnabled(upDown);
  DownButton->SetEnabled(upDown);
  // Must run before the background and the offset are worked out, as it may change the page;
  // otherwise pictures and marks could belong to different pages.
  if (!FScrolled) SelectCurrentPage();

  DrawBackground();
  const TPoint offset = PageOffset();
  DrawPlaceNames(offset.X, offset.Y);
  DrawLandmarks(offset.X, offset.Y);

  // Flips at every paint that gets this far, so the marks show on every second one and their
  // blinking speed follows the paint rate.
  FBlink = FBlink ? 0 : 1;
  if (FBlink) {
    const TPoint own = OwnPosition(offset.X, offset.Y);
    DrawTargetPoint(offset.X, offset.Y);
    // Uses only the 12 by 12 pixel part of the picture that starts at x 12.
    if (Tvr_Role::OwnMan()) WidgetCanvas().DrawPictureRect(FOwnMarkPicture, own.X, own.Y, TRect{12, 0, 24, 12}, true);
    DrawMarks(offset.X, offset.Y);
  }

  ClaimHover(Manager);
  // Runs last, so whatever the base form paints lies over the map and not under it.
  Tvr_Form::Paint(Manager);
}
