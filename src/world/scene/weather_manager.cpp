/*
 * Runs sprite weather from a table of kinds: SetWeather picks a row, Build decodes its pictures
 * and scatters its elements, and UpdateAndDraw moves and draws them frame by frame. An element
 * falls period after period, each starting where the last ended, then plays a landed animation and
 * respawns above the view; confetti instead waits hidden for Burst. The elements read the sway
 * table and camera origin through their manager, so Build has to fill the table before they move.
 * The functions at the end decide by map, hour and weather switch whether map snow runs and how
 * heavy it is.
 */
#include "world/scene/weather_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

TB_WeatherManager* MapWeather = nullptr;
TB_WeatherManager* PieceWeather = nullptr;

namespace weather_detail {

// Owns only a manager made by CreateMapWeather. MapWeather may point at one installed elsewhere,
// which is not freed through here.
std::unique_ptr<TB_WeatherManager> MadeMapWeather;

// One row of the kinds table.
struct TWeatherKindRow {
  const char* Archive;
  int32_t Rows, Columns;
  std::array<int32_t, 3> Counts;  // elements for amounts 1, 2, 3
  bool Sine;                      // sway table: sine, else all ones
  // Milliseconds. Each element takes the base plus a random part below the range, so kind 3 has
  // fall periods of 50 to 199 and kind 4 of 600 to 4599.
  uint32_t PeriodBase, PeriodRange;
  uint32_t LandBase, LandRange;
};

// Kinds 1..10 at 0..9.
constexpr std::array<TWeatherKindRow, 10> kWeatherKinds = {{
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},  // 1 map snow
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},  // 2 snow
    {"pic\\ItemNpc3.mrg", 5, 4, {200, 400, 700}, false, 50, 150, 200, 300},    // 3 rain
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},      // 4 leaves
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},      // 5 flowers
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},      // 6 maple
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},     // 7 ice
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},     // 8 flame
    {"pic\\Twelve.mrg", 5, 5, {8, 25, 50}, false, 600, 4000, 1500, 800},       // 9 twelve
    {"pic\\ItemNpc6.mrg", 7, 6, {200, 200, 200}, true, 600, 1000, 1500, 800},  // 10 pieces
}};

// Indexed by an element's Row for kinds 1 to 9, as is kRowFall, so higher rows sway wider and fall
// faster. Confetti picks its amplitude at random.
constexpr std::array<int32_t, 5> kRowAmplitude = {2, 4, 6, 8, 10};
constexpr std::array<int32_t, 5> kRowFall = {60, 70, 80, 90, 100};
// Pixels below the view top, by Row, past which an element may land. Amount 1 uses
// kLightLandingLine for every row instead.
constexpr std::array<int32_t, 5> kRowLandingLine = {150, 250, 250, 400, 450};
constexpr int32_t kLightLandingLine = 350;
// The respawn band: 1200 pixels wide from 200 left of the view, 200 above it.
constexpr int32_t kBandLeft = 200, kBandWidth = 1200, kBandAbove = 200, kBandHeight = 800;

// An inclusive range of map ids.
struct TMapSpan {
  int32_t Lo, Hi;
};

bool InSpans(int32_t Map, std::span<const TMapSpan> Spans) {
  for (const TMapSpan& s : Spans)
    if (Map >= s.Lo && Map <= s.Hi) return true;
  return false;
}

constexpr TMapSpan kSnowMaps[] = {
    {20, 24},       {66, 66},       {1000, 1000}, {1200, 1200}, {1300, 1308}, {1400, 1401}, {1500, 1500},
    {1602, 1603},   {1900, 1901},   {1907, 1907}, {2000, 2000}, {2100, 2102}, {2107, 2108}, {2200, 2201},
    {2203, 2203},   {2300, 2303},   {2400, 2402}, {2500, 2501}, {2800, 2803}, {2806, 2810}, {3000, 3000},
    {3100, 3100},   {3200, 3201},   {3300, 3306}, {3501, 3501}, {3701, 3701}, {4000, 4000}, {4100, 4100},
    {4200, 4200},   {4300, 4300},   {4400, 4400}, {4500, 4500}, {4600, 4600}, {5000, 5000}, {5100, 5100},
    {5200, 5200},   {6000, 6000},   {8000, 8000}, {8100, 8106}, {9122, 9122}, {9501, 9522}, {10100, 10102},
    {21000, 21007}, {22000, 22006},
};
// Each id here and in kMediumSnowMaps also lies in kSnowMaps. Keep it so: MapWeatherAmount looks
// here first, and an id missing from kSnowMaps would get an amount although HasMapWeather denies
// it snow.
constexpr TMapSpan kHeavySnowMaps[] = {
    {1400, 1401}, {2000, 2000}, {3200, 3201}, {9122, 9122}, {10100, 10102},
};
constexpr TMapSpan kMediumSnowMaps[] = {
    {20, 24},     {1000, 1000}, {1300, 1305}, {2800, 2803},   {3300, 3304},
    {5000, 5000}, {6000, 6000}, {8100, 8106}, {21000, 21007}, {22000, 22006},
};
// Maps that show server weather of any kind.
constexpr TMapSpan kAnyWeatherMaps[] = {
    {1400, 1401},
    {3200, 3202},
    {9122, 9122},
    {10100, 10109},
};
// Maps that also show server weather of every kind but 2.
constexpr TMapSpan kNoSnowWeatherMaps[] = {
    {66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1500, 1502},   {1510, 1510},
    {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},   {2100, 2102},   {2108, 2108},   {2200, 2201},
    {2203, 2203},   {2300, 2303},   {2400, 2402},   {2449, 2449},   {2500, 2501},   {2800, 2803},   {2806, 2810},
    {3000, 3000},   {3100, 3100},   {3300, 3304},   {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},
    {3706, 3706},   {3800, 3800},   {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},   {4200, 4200},
    {4300, 4302},   {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},   {5000, 5000},   {5100, 5100},
    {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},   {6200, 6200},   {6301, 6301},   {6400, 6400},
    {6450, 6450},   {7000, 7000},   {7101, 7102},   {7201, 7202},   {7301, 7301},   {7303, 7303},   {7305, 7305},
    {8000, 8000},   {8100, 8106},   {9000, 9000},   {9121, 9121},   {9123, 9124},   {9501, 9524},   {10200, 10201},
    {10300, 10301}, {10307, 10307}, {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007},
};

// The double-hours with map snow.
constexpr bool IsSnowHour(uint8_t Hour) {
  return Hour == 0 || Hour == 1 || Hour == 5 || Hour == 6 || Hour == 7 || Hour == 11;
}

// The entry name of picture (Row, Column) of a kind, both from 0.
std::string WeatherPictureName(uint8_t Kind, int32_t Row, int32_t Column) {
  // Archive names count rows from 1. Row 1, column 3 gives "snow2_4" for kind 1, "rain13" for kind
  // 3 (the same for every row), "leaf23" for kind 4 and "Piece0203" for kind 10.
  const std::string r1 = std::to_string(Row + 1);
  switch (Kind) {
    case 1:
    case 2:
      return "snow" + r1 + "_" + std::to_string(Column + 1);
    case 3:
      return Column == 0 ? "rain" + r1 : "rain" + std::to_string(Column + 10);
    case 4:
    case 5:
    case 6: {
      const char* stem = Kind == 4 ? "leaf" : Kind == 5 ? "flower" : "maple";
      return Column == 0 ? stem + r1 : stem + std::to_string(10 * Row + 10 + Column);
    }
    case 7:
    case 8: {
      const char* stem = Kind == 7 ? "Ice" : "Flame";
      return Column == 0 ? stem + r1 : stem + std::to_string(Column + 10);
    }
    case 9: {
      // The first picture number of each column, to which the row is added: row 2, column 1 gives
      // "Twelve37". Columns 1 and 4 share an offset and so show the same pictures.
      constexpr std::array<int32_t, 5> kTwelveOffsets = {31, 35, 39, 42, 35};
      return "Twelve" + std::to_string(Row + kTwelveOffsets[static_cast<size_t>(Column)]);
    }
    case 10:
      return "Piece0" + r1 + "0" + std::to_string(Column);
    default:
      return {};
  }
}

// Nearest integer, a half to the even one.
int32_t WeatherNearest(double V) {
  return static_cast<int32_t>(std::nearbyint(V));
}

uint32_t WeatherRandom(uint32_t Range) {
  // Callers index tables with the result, so it has to stay below Range.
  return vd::Rng().Next(Range);
}

// The arena battleground shortens long fall periods while its battle runs on
// one of its battle maps.
bool ArenaShortensPeriods() {
  return vr_Warkind19Form && QMFight && QMFight->BattleKind == 3 && QMFight->MapId >= 5633 &&
         QMFight->MapId <= 5640;
}

}  // namespace weather_detail

using namespace weather_detail;

// -- Elements -----------------------------------------------------------------------

void TB_WeatherElement::Update(const TB_WeatherManager& Owner) {
  // The difference to StartTime is read as signed below, which also holds across a wrap of the
  // tick: a start 10 ms ahead gives -10 and the element waits.
  const uint32_t now = vr_NowTime;
  if (Kind < 1 || Kind > TB_WeatherManager::kPieces) return;
  // Not started yet (a start stamped ahead of the frame tick).
  if (static_cast<int32_t>(now - StartTime) < 0) return;
  if (Landed) {
    UpdateLanded(Owner);
    return;
  }
  // Confetti turns through its frames while it falls, and both run from the same StartTime. The
  // call may hide the piece and restart StartTime, so it comes before the fall is worked out.
  if (Kind == TB_WeatherManager::kPieces) UpdateLanded(Owner);
  // Shortens the element's own period for good. The longest period the table gives is 4599, so
  // what is left is at most 1599 and the cut cannot happen twice.
  if (Period > 3000 && ArenaShortensPeriods()) Period -= 3000;

  double p = Period == 0 ? 0.0 : static_cast<double>(now - StartTime) / Period;
  // The next period starts from the height last drawn, so the fall goes on without a jump. X needs
  // no such step, because the sine sway is back at zero when a period ends.
  if (p > 1) {
    StartTime = now;
    Y = DrawY;
    p = 0;
  }
  const int32_t viewLeft = Owner.ViewLeft(), viewTop = Owner.ViewTop();
  if (Kind != TB_WeatherManager::kPieces) {
    // Keeps the weather around a moving camera by shifting an element one band width. With the
    // view at 500 the band is 300 to 1500, so an X of 1510 becomes 310.
    if (X > viewLeft + kBandWidth - kBandLeft)
      X -= kBandWidth;
    else if (X < viewLeft - kBandLeft)
      X += kBandWidth;
    // Only elements left too far above are moved, as when the view scrolls down. Those below the
    // view come back by landing.
    if (Y < viewTop - kBandAbove) Y += kBandHeight;
  }
  // Turns the elapsed part into a table index from 0 to 1000. A quarter of the period gives entry
  // 250, where the sine is 1 and the element stands a full Amplitude to the right.
  const int32_t sway = std::clamp(WeatherNearest(p * 1000), 0, TB_WeatherManager::kSwayEntries - 1);
  DrawX = X + WeatherNearest(Owner.SwayTable[static_cast<size_t>(sway)] * Amplitude);
  DrawY = Y + WeatherNearest(Fall * p);

  if (Kind == TB_WeatherManager::kPieces) {
    // Confetti is in screen pixels and never lands: below 600 it is hidden, and UpdateAll then
    // skips it until the next Burst.
    if (DrawY > 600) Visible = false;
    return;
  }
  const int32_t line = Amount == 1 ? kLightLandingLine : kRowLandingLine[static_cast<size_t>(std::clamp(Row, 0, 4))];
  // Below its line an element has one chance in 50 per frame to land, which spreads the landings
  // over different heights. StartTime restarts because the landed phase is timed from it.
  if (!Landed && DrawY - viewTop > line && WeatherRandom(50) == 0) {
    Landed = true;
    StartTime = now;
  }
}

void TB_WeatherElement::UpdateLanded(const TB_WeatherManager& Owner) {
  const uint32_t now = vr_NowTime;
  // A zero duration counts as already over, which avoids the division and ends the phase at once.
  const double c = LandDuration == 0 ? 2.0 : static_cast<double>(now - StartTime) / LandDuration;
  if (c > 1) {
    StartTime = now;
    Landed = false;
    if (Kind == TB_WeatherManager::kPieces) {
      Visible = false;
    } else {
      // Respawns anywhere across the band but only in the 200 pixels above the view top, so the
      // element falls into sight instead of appearing in the middle.
      X = Owner.ViewLeft() - kBandLeft + static_cast<int32_t>(WeatherRandom(kBandWidth));
      Y = Owner.ViewTop() - static_cast<int32_t>(WeatherRandom(kBandAbove));
    }
    DrawX = X;
    DrawY = Y;
    Frame = 0;
    return;
  }
  if (Kind == TB_WeatherManager::kPieces) {
    // Gives frames 0 to 5, matching the six columns of kind 10: halfway, 5.5 rounds to 6 and shows
    // frame 3, and at the end 11 / 2 is 5.
    Frame = static_cast<uint8_t>(WeatherNearest(c * 11) / 2);
  } else {
    // Frames 0..3 only, whatever the grid's width.
    const int32_t n = WeatherNearest(c * 10);
    // The first and last frames are held for different times: 40 percent of the way gives n = 4
    // and frame 1, and frame 3 starts at n = 9.
    Frame = n < 3 ? 0 : n < 6 ? 1 : n < 9 ? 2 : 3;
  }
}

// -- The manager ---------------------------------------------------------------------

int32_t TB_WeatherManager::ViewLeft() const {
  return vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
}

int32_t TB_WeatherManager::ViewTop() const {
  return vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

const Tvr_Mem8bit* TB_WeatherManager::Picture(int32_t Row, int32_t Column) const {
  if (Row < 0 || Row >= static_cast<int32_t>(Pictures.size())) return nullptr;
  const auto& row = Pictures[static_cast<size_t>(Row)];
  // Frame is used as the column, so an element whose frame lies outside its row gets no picture
  // and DrawAll skips it.
  if (Column < 0 || Column >= static_cast<int32_t>(row.size())) return nullptr;
  return row[static_cast<size_t>(Column)].get();
}

void TB_WeatherManager::SetWeather(uint8_t NewKind, int32_t Amount) {
  // Stored before the kind is checked, so numbers above kPieces remain here with the old elements
  // in place; DrawAll draws nothing for them.
  Kind = NewKind;
  if (NewKind == 0) {
    Elements.clear();
    return;
  }
  if (NewKind > kPieces) return;
  ArchiveName = kWeatherKinds[NewKind - 1u].Archive;
  Build(Amount, NewKind);
}

void TB_WeatherManager::Build(int32_t Amount, uint8_t BuildKind) {
  if (BuildKind < 1 || BuildKind > kPieces) return;
  const TWeatherKindRow& row = kWeatherKinds[BuildKind - 1u];
  int32_t count = row.Counts[0];
  // Confetti has one fixed count and ignores Amount. The other kinds leave here on a bad amount
  // before anything is cleared, so the earlier elements and pictures survive.
  if (BuildKind != kPieces) {
    if (Amount < 1 || Amount > 3) return;
    count = row.Counts[static_cast<size_t>(Amount - 1)];
  }

  // One full sine wave, with entry 1000 closing it for the end of a period. Kinds without sine get
  // 1.0 throughout, a constant shift by Amplitude, and so fall straight.
  for (int32_t i = 0; i < kSwayEntries; ++i)
    SwayTable[static_cast<size_t>(i)] = row.Sine ? std::sin(i * 2 * std::numbers::pi / 1000) : 1.0;

  // The pictures of the kind, decoded once per build; a name the archive
  // lacks, or an entry it cannot read, leaves an empty picture (drawn as
  // nothing).
  Elements.clear();
  Pictures.clear();
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(row.Archive);
  Pictures.resize(static_cast<size_t>(row.Rows));
  for (int32_t r = 0; r < row.Rows; ++r) {
    auto& line = Pictures[static_cast<size_t>(r)];
    for (int32_t c = 0; c < row.Columns; ++c) {
      auto pic = std::make_unique<Tvr_Mem8bit>();
      const std::string name = WeatherPictureName(BuildKind, r, c);
      const int32_t index = archive->IndexOf(name);
      if (index >= 0) {
        archive->Seek(index, 0);
        try {
          pic->LoadFromMrg(*archive, index);
        } catch (const vd::RangeError& e) {
          WriteErrorLog(archive->Path + ": weather picture " + name + " refused: " + e.what());
          // Starts again from a blank picture, so nothing of a load that broke off is drawn.
          pic = std::make_unique<Tvr_Mem8bit>();
        }
      }
      pic->SetKeyEnabled(1);
      pic->SetKeyColor(0);
      // Blank pictures are added too; leaving one out would shift the later columns away from
      // their frame numbers.
      line.push_back(std::move(pic));
    }
  }
  archive.reset();

  // The shared random source is not reseeded here: tests seed it, and other
  // users of it must not see their sequence restarted by a weather change.
  const uint32_t now = vr_NowTime;
  const int32_t viewLeft = ViewLeft(), viewTop = ViewTop();
  Elements.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    TB_WeatherElement& e = Elements[static_cast<size_t>(i)];
    e = TB_WeatherElement{};
    e.Index = i;
    if (BuildKind == kPieces) {
      // The first hundred pieces belong to Burst group 1 on the left, the second to group 2 on the
      // right. They stay hidden until Burst moves and shows them.
      e.X = (i < 100 ? 149 : 501) + static_cast<int32_t>(WeatherRandom(150));
      e.Y = 237 - static_cast<int32_t>(WeatherRandom(70));
      e.Visible = false;
    } else {
      e.X = viewLeft - kBandLeft + static_cast<int32_t>(WeatherRandom(kBandWidth));
      // The first placement fills the whole height of the band, from 200 above the view top to 599
      // below it, so the weather covers the view at once.
      e.Y = viewTop - kBandAbove + static_cast<int32_t>(WeatherRandom(kBandHeight));
    }
    e.DrawX = e.X;
    e.DrawY = e.Y;
    e.StartTime = now;
    e.Frame = 0;
    e.Amount = static_cast<uint8_t>(Amount);
    e.Kind = BuildKind;
    // Light weather uses rows 0 and 1 only, the slowest with the least sway. Confetti makes this
    // draw as well before replacing it, so removing it would shift the random sequence that
    // follows.
    e.Row = static_cast<int32_t>(WeatherRandom(Amount == 1 ? 2 : 5));
    if (BuildKind == kPieces) {
      e.Row = static_cast<int32_t>(WeatherRandom(7));
      e.Amplitude = kRowAmplitude[WeatherRandom(5)];
      e.Fall = 60;
    } else {
      e.Amplitude = kRowAmplitude[static_cast<size_t>(e.Row)];
      e.Fall = kRowFall[static_cast<size_t>(e.Row)];
    }
    e.PicRow = static_cast<uint8_t>(e.Row);
    // All elements start at the same tick; their differing periods are what pulls them out of
    // step.
    e.Period = row.PeriodBase + WeatherRandom(row.PeriodRange);
    e.LandDuration = row.LandBase + WeatherRandom(row.LandRange);
  }
}

void TB_WeatherManager::UpdateAndDraw() {
  // The map-snow rules rest while FSavedWeather is set. They start snow only when no weather runs
  // and stop only kind 1, so kinds 2 and up are left alone.
  if (vr_SceneCtrl && vr_SceneCtrl->FSavedWeather == 0) {
    const Tvr_SceneCtrl& scene = *vr_SceneCtrl;
    const bool snowing = scene.FWeatherOn != 0 && IsWeatherHour() && MapHasWeather;
    if (Kind == 0) {
      if (!snowing) return;
      SetWeather(1, MapWeatherAmount(scene.FMapId));
    } else if (Kind == 1 && !snowing && scene.FSceneKind != 3) {
      SetWeather(0);
    }
  }
  UpdateAll();
  DrawAll();
}

void TB_WeatherManager::UpdateAll() {
  for (TB_WeatherElement& e : Elements)
    if (e.Kind != kPieces || e.Visible) e.Update(*this);
}

void TB_WeatherManager::DrawAll() {
  if (Kind < 1 || Kind > kPieces || !BackBuffer.Pixels) return;
  const int32_t viewLeft = ViewLeft(), viewTop = ViewTop();
  for (const TB_WeatherElement& e : Elements) {
    const Tvr_Mem8bit* pic = Picture(e.PicRow, e.Frame);
    if (!pic || !pic->Pixels) continue;
    // Confetti positions are already screen pixels; the other kinds hold map pixels and need the
    // view origin taken off.
    if (Kind == kPieces) {
      if (e.Visible) BackBuffer.DrawPic(e.DrawX, e.DrawY, *pic, 1);
    } else {
      BackBuffer.DrawPic(e.DrawX - viewLeft, e.DrawY - viewTop, *pic, 1);
    }
  }
}

void TB_WeatherManager::Burst(uint8_t Group, int32_t X, int32_t Y) {
  // Group 0 has to be turned away here, since Group - 1 would become a huge unsigned index.
  if (Kind != kPieces || Group < 1) return;
  const uint32_t now = vr_NowTime;
  const size_t first = static_cast<size_t>(Group - 1) * 100;
  // Group 2 covers elements 100 to 199. With the 200 pieces of kind 10, group 3 and above start
  // past the end and do nothing.
  for (size_t i = first; i < first + 100 && i < Elements.size(); ++i) {
    TB_WeatherElement& e = Elements[i];
    e.Visible = true;
    e.StartTime = now;
    e.Frame = 0;
    e.X = X + static_cast<int32_t>(WeatherRandom(150));
    e.Y = Y - static_cast<int32_t>(WeatherRandom(70));
  }
}

// -- Globals and map rules ----------------------------------------------------------

void CreateMapWeather() {
  if (MapWeather) return;
  MadeMapWeather = std::make_unique<TB_WeatherManager>();
  MapWeather = MadeMapWeather.get();
}

void FreeMapWeather() {
  MapWeather = nullptr;
  MadeMapWeather.reset();
}

bool HasMapWeather(int32_t MapId) {
  return InSpans(MapId, kSnowMaps);
}

int32_t MapWeatherAmount(int32_t MapId) {
  // The amounts go from heavy to light and the first match wins; a snow map in neither table gets
  // 1.
  if (InSpans(MapId, kHeavySnowMaps)) return 3;
  if (InSpans(MapId, kMediumSnowMaps)) return 2;
  return HasMapWeather(MapId) ? 1 : 0;
}

bool IsWeatherHour() {
  return vr_SceneCtrl && IsSnowHour(vr_SceneCtrl->FHour);
}

bool MapAllowsWeather(uint8_t WeatherKind) {
  if (!vr_SceneCtrl) return false;
  const int32_t map = vr_SceneCtrl->FMapId;
  if (InSpans(map, kAnyWeatherMaps)) return true;
  // Kind 2 is held to the maps of kAnyWeatherMaps: on map 1000 kind 3 is allowed and kind 2 is
  // not.
  return WeatherKind != 2 && InSpans(map, kNoSnowWeatherMaps);
}

void UpdateMapWeather(int32_t MapId) {
  if (!vr_SceneCtrl) return;
  const bool on = vr_SceneCtrl->FWeatherOn != 0;
  if (IsWeatherHour() && on && HasMapWeather(MapId)) {
    CreateMapWeather();
    // Rebuilds on every call, reloading the pictures and scattering new elements, even when the
    // snow already runs with this amount.
    MapWeather->SetWeather(1, MapWeatherAmount(MapId));
    return;
  }
  if (!MapWeather) return;
  // With the switch on, a map or hour without snow drops the manager whatever its kind. With the
  // switch off it is only emptied, and stays for later use.
  if (on)
    FreeMapWeather();
  else
    MapWeather->SetWeather(0);
}
