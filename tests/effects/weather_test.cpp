/*
 * Tests the weather: which maps and hours have snow, how many elements a kind gets, and how
 * elements fall, land, respawn and are drawn. UpdateMapWeather applies the map and hour rules to
 * the global MapWeather, while other tests drive a local TB_WeatherManager. SetWeather builds
 * elements and pictures, UpdateAll moves the elements, DrawAll paints them, and UpdateAndDraw
 * applies the rules of the frame as well. Motion depends on the time since an element's StartTime,
 * so the tests set StartTime or advance the clock rather than count calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/random.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "ui/now_time.h"
#include "world/scene/weather_manager.h"

namespace {

class WeatherTest : public ::testing::Test {
 protected:
  WeatherTest() {
    vd::Rng().Seed(4711);
    // Hour 6 is a snow hour, the switch is on and no weather is saved. A test then changes just
    // the conditions it is about.
    scene().FHour = 6;
    scene().FWeatherOn = 1;
    scene().FSavedWeather = 0;
  }
  Tvr_SceneCtrl& scene() { return w.scene.sceneCtrl; }
  // Runs UpdateAll for Frames 20 ms frames.
  void Run(TB_WeatherManager& m, int frames) {
    for (int i = 0; i < frames; ++i) {
      w.Frame();
      m.UpdateAll();
    }
  }

  vdtest::EffectsWorld w;
};

TEST_F(WeatherTest, SnowMapAtASnowHourGetsTheMapsAmount) {
  scene().FMapId = 1400;
  UpdateMapWeather(1400);
  ASSERT_NE(MapWeather, nullptr);
  EXPECT_EQ(MapWeather->Kind, 1);
  ASSERT_EQ(MapWeather->Elements.size(), 700u);
  for (const TB_WeatherElement& e : MapWeather->Elements) ASSERT_EQ(e.Amount, 3);

  // A running snow is rebuilt (a fresh set of elements).
  MapWeather->Elements[0].X = 99999;
  UpdateMapWeather(1400);
  EXPECT_NE(MapWeather->Elements[0].X, 99999);

  // The frame's rules start the snow on a manager without weather, too.
  TB_WeatherManager m;
  // The manager is told only that the map has weather. The amount comes from the map set in the
  // scene, which is why 1400 gives 700 elements here too.
  m.MapHasWeather = HasMapWeather(1400);
  m.UpdateAndDraw();
  EXPECT_EQ(m.Kind, 1);
  EXPECT_EQ(m.Elements.size(), 700u);
}

TEST_F(WeatherTest, OutsideTheSnowHoursTheSwitchDecidesBetweenFreeingAndStopping) {
  scene().FMapId = 1000;
  UpdateMapWeather(1000);
  ASSERT_NE(MapWeather, nullptr);
  EXPECT_EQ(MapWeather->Elements.size(), 400u) << "map 1000 has a medium snow";

  // Double-hour 2 is no weather hour. With the switch on the global manager is deleted, so
  // MapWeather has to be tested for null after the call.
  scene().FHour = 2;
  UpdateMapWeather(1000);
  EXPECT_EQ(MapWeather, nullptr) << "freed while the weather switch is on";

  scene().FHour = 6;
  UpdateMapWeather(1000);
  ASSERT_NE(MapWeather, nullptr);
  scene().FHour = 2;
  scene().FWeatherOn = 0;
  UpdateMapWeather(1000);
  ASSERT_NE(MapWeather, nullptr) << "kept while the switch is off";
  // Stopping keeps the manager but leaves it with kind 0 and no elements.
  EXPECT_EQ(MapWeather->Kind, 0);
  EXPECT_TRUE(MapWeather->Elements.empty());
}

TEST_F(WeatherTest, FrameRulesStopMapSnowUnlessAStageGameRunsOrAForcedWeatherIsSaved) {
  struct Case {
    const char* what;
    uint8_t hour, sceneKind, saved;
    uint8_t kindAfter;
  };
  const Case cases[] = {
      {"snow hour", 6, 0, 0, 1},
      {"double-hour 2", 2, 0, 0, 0},
      {"double-hour 2 in a stage game", 2, 3, 0, 1},
      {"double-hour 2 with a saved weather", 2, 0, 1, 1},
  };
  // Only the second row meets all conditions for stopping the snow: no snow hour, a scene other
  // than kind 3, and no saved weather. The snow already runs in each case, since SetWeather comes
  // before the rules.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TB_WeatherManager m;
    m.MapHasWeather = true;
    m.SetWeather(1, 1);
    scene().FHour = c.hour;
    scene().FSceneKind = c.sceneKind;
    scene().FSavedWeather = c.saved;
    m.UpdateAndDraw();
    EXPECT_EQ(m.Kind, c.kindAfter);
  }
}

TEST_F(WeatherTest, ServerWeatherOfKind2ShowsOnlyOnTheMapsOfEveryKind) {
  // MapAllowsWeather reads the map from the scene, so FMapId has to be set before the call. Map
  // 1000 takes kind 3 but not kind 2, map 1400 takes both, and map 1234 refuses even kind 3.
  scene().FMapId = 1000;
  EXPECT_FALSE(MapAllowsWeather(2));
  EXPECT_TRUE(MapAllowsWeather(3));
  scene().FMapId = 1400;
  EXPECT_TRUE(MapAllowsWeather(2));
  scene().FMapId = 1234;
  EXPECT_FALSE(MapAllowsWeather(3));
}

TEST_F(WeatherTest, MapRuleRows) {
  struct Row {
    int32_t map;
    bool has;
    int32_t amount;
  };
  const Row rows[] = {{20, true, 2},    {25, false, 0},    {66, true, 1},    {1400, true, 3},  {1308, true, 1},
                      {1305, true, 2},  {9122, true, 3},   {9522, true, 1},  {9523, false, 0}, {10102, true, 3},
                      {22006, true, 2}, {22007, false, 0}, {21007, true, 2}, {3202, false, 0}};
  // The amount is 0 in exactly the rows without weather. The neighbours 9522 and 9523, like 22006
  // and 22007, lie on either side of a limit.
  for (const Row& r : rows) {
    EXPECT_EQ(HasMapWeather(r.map), r.has) << r.map;
    EXPECT_EQ(MapWeatherAmount(r.map), r.amount) << r.map;
  }
  // A day has twelve double-hours, so the loop covers the whole range.
  for (uint8_t h = 0; h < 12; ++h) {
    scene().FHour = h;
    EXPECT_EQ(IsWeatherHour(), h == 0 || h == 1 || h == 5 || h == 6 || h == 7 || h == 11) << int(h);
  }
}

TEST_F(WeatherTest, ElementCountsByKindAndAmount) {
  // The row is the kind and the column the amount less one, with an unused row 0 so that the kind
  // can be the index. Kind 4 with amount 2 is counts[4][1], 25 elements.
  const int counts[11][3] = {{0, 0, 0},       {200, 400, 700}, {200, 400, 700}, {200, 400, 700},
                             {8, 25, 50},     {8, 25, 50},     {8, 25, 50},     {200, 400, 700},
                             {200, 400, 700}, {8, 25, 50},     {200, 200, 200}};
  for (uint8_t kind = 1; kind <= 10; ++kind)
    for (int amount = 1; amount <= 3; ++amount) {
      TB_WeatherManager m;
      m.SetWeather(kind, amount);
      EXPECT_EQ(m.Elements.size(), static_cast<size_t>(counts[kind][amount - 1])) << int(kind) << "/" << amount;
      EXPECT_EQ(m.Kind, kind);
    }
  // Kinds 1..9 with another amount build nothing; the confetti takes any.
  TB_WeatherManager m;
  m.SetWeather(4, 4);
  EXPECT_TRUE(m.Elements.empty());
  m.SetWeather(10, 9);
  EXPECT_EQ(m.Elements.size(), 200u);
}

TEST_F(WeatherTest, PicturesAreLoadedByTheirEntryNamesWithKeyColour0) {
  // The archives have to be on disk before SetWeather loads from them.
  vdtest::WriteWeatherSheets(w.dir(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Spot checks of the names the archives are written with.
  EXPECT_EQ(vdtest::WeatherSheetNames(1)[0][0], "snow1_1");
  EXPECT_EQ(vdtest::WeatherSheetNames(4)[1][1], "leaf21");
  EXPECT_EQ(vdtest::WeatherSheetNames(10)[0][3], "Piece0103");
  EXPECT_EQ(vdtest::WeatherSheetNames(9)[2][3], "Twelve44");
  // Some names repeat within a grid (rain and ice pictures past the first
  // column, twelve pictures 35..): one entry serves them all; the sheets
  // keep the colour of a name's first place.
  std::map<std::string, uint16_t> colourOf;
  // emplace leaves an existing entry alone, so a repeated name keeps the colour of its first cell.
  // The archive is part of the key because equal names in two archives are two entries.
  for (int kind = 1; kind <= 10; ++kind) {
    const auto names = vdtest::WeatherSheetNames(kind);
    for (size_t r = 0; r < names.size(); ++r)
      for (size_t c = 0; c < names[r].size(); ++c)
        colourOf.emplace(vdtest::WeatherArchiveOf(kind) + names[r][c],
                         vdtest::WeatherSheetColour(static_cast<int>(r), static_cast<int>(c)));
  }
  for (uint8_t kind = 1; kind <= 10; ++kind) {
    SCOPED_TRACE(int(kind));
    TB_WeatherManager m;
    m.SetWeather(kind, 2);
    const auto names = vdtest::WeatherSheetNames(kind);
    ASSERT_EQ(m.Pictures.size(), names.size());
    for (size_t r = 0; r < names.size(); ++r) {
      ASSERT_EQ(m.Pictures[r].size(), names[r].size());
      for (size_t c = 0; c < names[r].size(); ++c) {
        // The first index is the picture row and the second the frame, in the same way as an
        // element's PicRow and Frame.
        const Tvr_Mem8bit* pic = m.Picture(static_cast<int32_t>(r), static_cast<int32_t>(c));
        ASSERT_NE(pic, nullptr);
        ASSERT_NE(pic->Pixels, nullptr) << names[r][c];
        EXPECT_EQ(pic->PixelAt(0, 0), colourOf[vdtest::WeatherArchiveOf(kind) + names[r][c]]) << names[r][c];
        EXPECT_EQ(pic->KeyEnabled, 1);
        EXPECT_EQ(pic->KeyColor, 0);
      }
    }
  }
}

TEST_F(WeatherTest, AMissingPictureIsDrawnAsNothing) {
  vdtest::WriteWeatherSheets(w.dir(), {2}, 4, 4, {"snow1_1"});
  w.camera.FViewX = 1000;
  w.camera.FViewY = 2000;
  TB_WeatherManager m;
  m.SetWeather(2, 1);
  // The picture object exists even when loading found nothing; only its Pixels are null. Code that
  // uses a picture has to test Pixels and not just the pointer.
  EXPECT_EQ(m.Picture(0, 0)->Pixels, nullptr);
  w.scene.ClearBackBuffer(0);
  // Two elements in view, one of each picture; the rest far off.
  for (TB_WeatherElement& e : m.Elements) e.DrawX = -5000;
  m.Elements[0].DrawX = 1100;
  m.Elements[0].DrawY = 2100;
  m.Elements[0].PicRow = 0;
  m.Elements[0].Frame = 0;
  m.Elements[1].DrawX = 1200;
  m.Elements[1].DrawY = 2100;
  m.Elements[1].PicRow = 0;
  m.Elements[1].Frame = 1;
  // DrawAll alone, because an update would compute DrawX and DrawY anew from X, Y and the time.
  m.DrawAll();
  // The first element would appear at 1100 - 1000 = 100 and 2100 - 2000 = 100, where the cleared 0
  // has to remain.
  EXPECT_EQ(BackBuffer.PixelAt(100, 100), 0);
  EXPECT_EQ(BackBuffer.PixelAt(200, 100), vdtest::WeatherSheetColour(0, 1)) << "drawn at map point minus the view";
}

TEST_F(WeatherTest, LightSnowUsesTwoRowsAndLands350PixelsBelowTheView) {
  w.camera.FViewX = 400;
  w.camera.FViewY = 300;
  TB_WeatherManager light;
  // With amount 1 the snow uses rows 0 and 1 and a single landing line at 350. With amount 3 the
  // line depends on the row.
  light.SetWeather(2, 1);
  TB_WeatherManager heavy;
  heavy.SetWeather(2, 3);
  std::set<int32_t> lightRows;
  for (const TB_WeatherElement& e : light.Elements) lightRows.insert(e.Row);
  EXPECT_EQ(lightRows, (std::set<int32_t>{0, 1}));

  // Landing lines of the heavy snow in pixels below the top of the view, indexed by Row: row 0
  // lands past 150, row 4 past 450.
  const int32_t lines[5] = {150, 250, 250, 400, 450};
  int lightLandings = 0, heavyLandings = 0;
  std::vector<bool> wasLanded(heavy.Elements.size());
  for (int f = 0; f < 400; ++f) {
    w.Frame();
    // Landed is noted before the update, so the checks below meet an element in the very frame it
    // lands, while DrawY is still its landing point.
    std::vector<bool> before;
    for (const auto& e : light.Elements) before.push_back(e.Landed);
    for (size_t i = 0; i < heavy.Elements.size(); ++i) wasLanded[i] = heavy.Elements[i].Landed;
    light.UpdateAll();
    heavy.UpdateAll();
    for (size_t i = 0; i < light.Elements.size(); ++i) {
      const auto& e = light.Elements[i];
      if (e.Landed && !before[i]) {
        ++lightLandings;
        ASSERT_GT(e.DrawY - 300, 350) << "element " << i;
        // Landing restarts StartTime, because the landed frames count their time from it.
        ASSERT_EQ(e.StartTime, vr_NowTime);
      }
    }
    for (size_t i = 0; i < heavy.Elements.size(); ++i) {
      const auto& e = heavy.Elements[i];
      if (e.Landed && !wasLanded[i]) {
        ++heavyLandings;
        ASSERT_GT(e.DrawY - 300, lines[e.Row]) << "element " << i << " row " << e.Row;
      }
    }
  }
  // Without a landing the checks in the loop would not run at all, and the test would pass without
  // testing anything.
  EXPECT_GT(lightLandings, 0);
  EXPECT_GT(heavyLandings, 0);
}

TEST_F(WeatherTest, ElementsWrapAroundTheRespawnBand) {
  w.camera.FViewX = 300;
  w.camera.FViewY = 500;
  TB_WeatherManager m;
  m.SetWeather(2, 2);
  struct Case {
    int32_t x, y;
    int32_t wantX, wantY;
  };
  // Columns from 200 left of the view's origin to 1000 right of it belong to the band. X wraps by
  // 1200 and Y by 800: x 1301 becomes 101, x 99 becomes 1299, and y 299 becomes 1099.
  const Case cases[] = {
      {300 + 1001, 600, 300 - 199, 600},                                     // right of the band
      {300 + 1000, 600, 300 + 1000, 600},                                    // its last column stays
      {300 - 201, 600, 300 + 999, 600},                                      // left of the band
      {300 - 200, 600, 300 - 200, 600},   {500, 500 - 201, 500, 500 + 599},  // above the band
  };
  for (const Case& c : cases) {
    TB_WeatherElement& e = m.Elements[0];
    e.Landed = false;
    e.X = c.x;
    e.Y = c.y;
    // With no time elapsed, neither fall nor sway mixes into the wrapped position.
    e.StartTime = vr_NowTime;
    e.Period = 3000;
    e.Update(m);
    EXPECT_EQ(e.X, c.wantX) << c.x;
    EXPECT_EQ(e.Y, c.wantY) << c.y;
  }
}

TEST_F(WeatherTest, FallPeriodSwayAndReanchoring) {
  TB_WeatherManager m;
  m.SetWeather(2, 2);
  TB_WeatherElement& e = m.Elements[0];
  e.X = 100;
  e.Y = 200;
  e.Amplitude = 10;
  e.Fall = 80;
  e.Period = 1000;
  e.StartTime = vr_NowTime;
  // Row 4 has the lowest landing line of the heavy snow, which leaves this short fall room to
  // finish.
  e.Row = 4;
  // A quarter period: sway sin(pi/2) * 10, fall 20.
  for (int i = 0; i < 12; ++i) w.Frame();  // 240 ms
  w.Frame(10);
  e.Update(m);
  EXPECT_EQ(e.DrawX, 110);
  EXPECT_EQ(e.DrawY, 220);
  // Past the period's end the base moves down to where it is drawn.
  w.Frame(750);
  // 1000 ms is exactly the period and still belongs to it. The full fall of 80 is drawn, but the
  // base Y is 200 until a later update.
  e.Update(m);
  EXPECT_EQ(e.DrawY, 280);
  w.Frame(20);
  e.Update(m);
  // At 1020 ms the period is over: the base takes over the drawn 280 and the fall starts again
  // from 0, so the element does not jump.
  EXPECT_EQ(e.Y, 280);
  EXPECT_EQ(e.StartTime, vr_NowTime);
  EXPECT_EQ(e.DrawY, 280);
}

TEST_F(WeatherTest, LandedFramesFollowTheElapsedPartOfTheLandedTime) {
  TB_WeatherManager m;
  m.SetWeather(2, 2);
  TB_WeatherManager pieces;
  pieces.SetWeather(10, 2);
  struct Row {
    uint32_t elapsed;
    uint8_t snowFrame, pieceFrame;
  };
  // Nearest with halves to even: 2.5 -> 2, 5.5 -> 6, 8.5 -> 8.
  const Row rows[] = {{0, 0, 0},   {250, 0, 1}, {300, 1, 1}, {450, 1, 2},
                      {550, 2, 3}, {850, 2, 4}, {900, 3, 5}, {1000, 3, 5}};
  // The elapsed part is rounded to tenths before a frame is chosen. 450 of 1000 ms is 4.5, rounded
  // to 4, and gives snow frame 1 and piece frame 2; 550 ms is 5.5, rounded to 6, and gives frames
  // 2 and 3. Snow frames end at 3, those of the pieces at 5.
  for (const Row& r : rows) {
    TB_WeatherElement& e = m.Elements[0];
    e.Landed = true;
    e.LandDuration = 1000;
    e.StartTime = vr_NowTime - r.elapsed;
    // Calling UpdateLanded directly tests the landed time without a fall to a landing line first.
    e.UpdateLanded(m);
    EXPECT_EQ(e.Frame, r.snowFrame) << r.elapsed;
    EXPECT_TRUE(e.Landed);
    TB_WeatherElement& p = pieces.Elements[0];
    p.LandDuration = 1000;
    p.StartTime = vr_NowTime - r.elapsed;
    p.UpdateLanded(pieces);
    EXPECT_EQ(p.Frame, r.pieceFrame) << r.elapsed;
  }
  // The end of the landed time: respawn above the view.
  w.camera.FViewX = 1000;
  w.camera.FViewY = 700;
  TB_WeatherElement& e = m.Elements[0];
  // At 1000 ms the last frame still shows, as the final row above has it; one millisecond more
  // ends the landed time.
  e.StartTime = vr_NowTime - 1001;
  e.UpdateLanded(m);
  EXPECT_FALSE(e.Landed);
  // X may be anywhere in the band of 1200 columns, from 200 left of the view at 1000. Y lies in
  // the 200 rows that end at the top of the view, 700.
  EXPECT_GE(e.X, 800);
  EXPECT_LT(e.X, 2000);
  EXPECT_GT(e.Y, 500);
  EXPECT_LE(e.Y, 700);
  EXPECT_EQ(e.DrawX, e.X);
  EXPECT_EQ(e.DrawY, e.Y);
  EXPECT_EQ(e.Frame, 0);
}

TEST_F(WeatherTest, BurstGroup2ShowsPiecesThatVanishBelow600) {
  vdtest::WriteWeatherSheets(w.dir(), {10});
  PieceWeather = nullptr;
  TB_WeatherManager m;
  m.SetWeather(10, 2);
  for (const auto& e : m.Elements) ASSERT_FALSE(e.Visible);
  // Moving the clock on first lets the StartTime check tell the time of the burst from that of
  // SetWeather.
  w.Frame();
  m.Burst(2, 325, 287);
  for (size_t i = 0; i < m.Elements.size(); ++i) {
    const auto& e = m.Elements[i];
    // Group 2 is the second half of the 200 pieces, elements 100 to 199; the first half has to
    // stay hidden.
    ASSERT_EQ(e.Visible, i >= 100) << i;
    if (i < 100) continue;
    EXPECT_EQ(e.StartTime, vr_NowTime);
    // The pieces start up to 149 pixels to the right of the burst point and up to 69 above it.
    EXPECT_GE(e.X, 325);
    EXPECT_LT(e.X, 475);
    EXPECT_GT(e.Y, 287 - 70);
    EXPECT_LE(e.Y, 287);
  }
  // Other kinds ignore bursts.
  TB_WeatherManager snow;
  snow.SetWeather(2, 1);
  snow.Burst(1, 0, 0);
  EXPECT_TRUE(snow.Elements[0].Visible);

  // A piece low on the screen falls out of it.
  TB_WeatherElement& low = m.Elements[150];
  // A fall of 60 in 600 ms is 2 pixels a frame, so the piece passes 600 after 11 frames, well
  // within the 20 of the loop. Its LandDuration of 100 s is far longer than the loop runs.
  low.Y = 580;
  low.Fall = 60;
  low.Period = 600;
  low.LandDuration = 100000;
  // With the other pieces hidden, the pixel checked below can only come from this one.
  for (auto& e : m.Elements)
    if (&e != &low) e.Visible = false;
  w.scene.ClearBackBuffer(0);
  m.UpdateAndDraw();
  EXPECT_EQ(BackBuffer.PixelAt(low.DrawX, low.DrawY), vdtest::WeatherSheetColour(low.PicRow, low.Frame))
      << "pieces are drawn in screen pixels";
  for (int i = 0; i < 20 && low.Visible; ++i) {
    w.Frame();
    m.UpdateAll();
  }
  EXPECT_FALSE(low.Visible);
  EXPECT_GT(low.DrawY, 600);
}

TEST_F(WeatherTest, SetWeather3WithAmount0KeepsTheElementsAndPictures) {
  vdtest::WriteWeatherSheets(w.dir(), {2});
  TB_WeatherManager m;
  m.SetWeather(2, 2);
  // The address of a picture serves as the check that the pictures were not replaced.
  const Tvr_Mem8bit* pic = m.Picture(1, 1);
  m.SetWeather(3, 0);
  // Kind changes although the elements stay those built for kind 2, so the Kind of a manager and
  // that of its elements can differ.
  EXPECT_EQ(m.Kind, 3);
  EXPECT_EQ(m.Elements.size(), 400u);
  EXPECT_EQ(m.Elements[0].Kind, 2);
  EXPECT_EQ(m.Picture(1, 1), pic);
  // Kind 0 removes the elements and keeps the pictures.
  m.SetWeather(0, 3);
  EXPECT_TRUE(m.Elements.empty());
  EXPECT_EQ(m.Picture(1, 1), pic);
  // A kind above 10 is stored and builds nothing.
  m.SetWeather(2, 1);
  m.SetWeather(11, 1);
  EXPECT_EQ(m.Kind, 11);
  EXPECT_EQ(m.Elements.size(), 200u);
  // The 200 elements of kind 2 are still there, yet under kind 11 they paint nothing. Every
  // seventh pixel in both directions is sampled.
  w.scene.ClearBackBuffer(0);
  m.UpdateAndDraw();
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 800; x += 7) ASSERT_EQ(BackBuffer.PixelAt(x, y), 0);
}

TEST_F(WeatherTest, TheArenaBattleShortensLongPeriods) {
  Tsivo_Warkind_19_Form hud;
  vr_Warkind19Form = &hud;
  TB_WeatherManager m;
  m.SetWeather(4, 3);
  TB_WeatherElement& e = m.Elements[0];
  struct Case {
    uint8_t kind;
    int32_t map;
    uint32_t after;
  };
  // A period of 3400 drops to 400 only in a battle of kind 3 on a map of the right range: 5633 and
  // 5640 are in it, 5641 is not. Map 5633 in a battle of kind 2 keeps the period.
  const Case cases[] = {{3, 5633, 400}, {3, 5640, 400}, {3, 5641, 3400}, {2, 5633, 3400}};
  for (const Case& c : cases) {
    w.scene.StartBattle(c.kind, c.map);
    e.Landed = false;
    e.StartTime = vr_NowTime;
    // Update overwrites Period, so each case has to set it again.
    e.Period = 3400;
    e.Update(m);
    EXPECT_EQ(e.Period, c.after) << int(c.kind) << " " << c.map;
    w.scene.EndBattle();
  }
  // The global must not keep pointing at the local hud once the test ends.
  vr_Warkind19Form = nullptr;
  e.Period = 3400;
  e.Update(m);
  EXPECT_EQ(e.Period, 3400u) << "only while the HUD exists";
}

}  // namespace
