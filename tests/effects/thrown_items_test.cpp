/*
 * Tests the shower of thrown items: reading the message, the arc of the flight, landing as ground
 * items, the NPC shown as the thrower, and what is queued for drawing. FillFromMessage puts the
 * records into slots; an item almost at its target counts as landed from the start. AfterDraw then
 * moves flying items by the clock and hands landed ones to w.groundItems, so a step is w.Frame()
 * followed by AfterDraw. The global list ThrownItems deletes itself in an AfterDraw once nothing
 * is left to land, so the pointer has to be tested again after that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/random.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "ui/now_time.h"
#include "world/scene/pell_gush_item_mrg.h"

namespace {

using vdtest::ThrownItemRecord;
using vdtest::ThrownItemsPayload;

class ThrownItemsTest : public ::testing::Test {
 protected:
  // Speed and Peak of a throw are random; the seed makes them repeat.
  ThrownItemsTest() { vd::Rng().Seed(123); }
  // The landed items, lying on the ground, in slot order.
  struct TLanded {
    // Brace lists follow this order, with Attr last. The message records differ: they give Attr
    // before the target.
    uint16_t Id = 0;
    uint16_t Value = 0;
    uint16_t X = 0, Y = 0;
    uint8_t Attr = 0;
    friend bool operator==(const TLanded&, const TLanded&) = default;
  };
  std::vector<TLanded> Added() const {
    std::vector<TLanded> out;
    // Slots can be empty, so the walk goes up to Top() and skips null entries.
    for (int32_t s = 0; s < w.groundItems.Top(); ++s)
      if (const Tvr_GroundItem* g = w.groundItems.ItemAt(s))
        out.push_back(TLanded{g->ItemId, static_cast<uint16_t>(g->Value), g->X, g->Y, g->Durability});
    return out;
  }

  vdtest::EffectsWorld w;
};

TEST_F(ThrownItemsTest, RecordsAreReadInOrderAndATrailingFragmentIsIgnored) {
  TPell_GushItemMrg list;
  // The second record holds extreme values, which shows that ids and targets are read as unsigned
  // 16-bit numbers and Attr as an unsigned byte.
  std::string payload = ThrownItemsPayload(0, 400, 500, {{501, 7, 2, 600, 520}, {0xFFFF, 0x1234, 255, 65535, 0}});
  // Four bytes are too few for another record, so Count stays at 2 and the call still succeeds.
  payload += std::string("\x01\x02\x03\x04", 4);
  ASSERT_TRUE(list.FillFromMessage(payload));
  ASSERT_EQ(list.Count, 2);
  EXPECT_EQ(list.Kind, 0);
  const TPell_GushItem& a = *list.Items[0];
  EXPECT_EQ(a.ItemId, 501);
  EXPECT_EQ(a.Value, 7);
  EXPECT_EQ(a.Attr, 2);
  EXPECT_EQ(a.TargetX, 600);
  EXPECT_EQ(a.TargetY, 520);
  EXPECT_EQ(a.StartX, 400);
  EXPECT_EQ(a.StartY, 500);
  EXPECT_EQ(a.X, 400);
  EXPECT_EQ(a.Distance, 200) << "trunc of 200.998";
  EXPECT_TRUE(a.Active);
  EXPECT_FALSE(a.Landed);
  const TPell_GushItem& b = *list.Items[1];
  EXPECT_EQ(b.ItemId, 0xFFFF);
  EXPECT_EQ(b.Value, 0x1234);
  EXPECT_EQ(b.Attr, 255);
  EXPECT_EQ(b.TargetX, 65535) << "unsigned";
  EXPECT_EQ(b.TargetY, 0);
  EXPECT_EQ(list.Items[2], nullptr);
}

TEST_F(ThrownItemsTest, APayloadShorterThanItsHeadIsRefused) {
  TPell_GushItemMrg list;
  // The 9 is a marker: a refused payload has to leave the earlier Kind as it was.
  list.Kind = 9;
  EXPECT_FALSE(list.FillFromMessage(std::string("\x01\x02\x03\x04", 4)));
  EXPECT_FALSE(list.FillFromMessage(""));
  EXPECT_EQ(list.Kind, 9);
  EXPECT_EQ(list.Count, 0);
  // The head alone is a message without items.
  EXPECT_TRUE(list.FillFromMessage(ThrownItemsPayload(3, 1, 2, {})));
  EXPECT_EQ(list.Kind, 3);
  EXPECT_EQ(list.Count, 0);
}

TEST_F(ThrownItemsTest, AtMost1999ItemsFly) {
  TPell_GushItemMrg list;
  // Two records more than fit. Index 1998 is the last one taken; 1999 and 2000 are dropped, and
  // the call still returns true.
  std::vector<ThrownItemRecord> records(2001, ThrownItemRecord{10, 0, 0, 900, 900});
  records[1998].id = 77;
  records[1999].id = 88;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, records)));
  EXPECT_EQ(list.Count, 1999);
  EXPECT_EQ(list.Items[1998]->ItemId, 77);
  EXPECT_EQ(list.Items[1999], nullptr) << "the last slot is never filled";
  // A second message finds no free slot either.
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{5, 0, 0, 1, 1}})));
  // FindItem gives -1 for an item that is not in the list. A full list drops the new item without
  // reporting a failure, so the return value does not tell how many were stored.
  EXPECT_EQ(list.FindItem(5, 0, 1, 1, 0), -1);
  EXPECT_EQ(list.Count, 1999);
}

TEST_F(ThrownItemsTest, TheArenaHudStopsThrowsAndHandOversButNotTheThrower) {
  Tvr_NPC& npc = w.AddNpc(TPell_GushItemMrg::kThrowerNpcKind, 0, 0, 0);
  TPell_GushItemMrg list;
  // The target is two pixels away, so this item is landed from the start and waits for AfterDraw.
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{1, 2, 3, 102, 100}})));
  Tsivo_Warkind_19_Form hud;
  // The rules look at the global pointer. It is reset at the end because hud is a local and would
  // leave it dangling.
  vr_Warkind19Form = &hud;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(1, 700, 800, {{4, 5, 6, 900, 900}})));
  // The message of kind 1 still places the thrower at its start point (700, 800), although its
  // item is dropped.
  EXPECT_EQ(list.Count, 1) << "no items while the HUD exists";
  EXPECT_EQ(npc.FVisible, 1);
  EXPECT_EQ(npc.FX, 700);
  EXPECT_EQ(npc.FY, 800);
  w.Frame();
  list.AfterDraw();
  EXPECT_TRUE(Added().empty()) << "landed, but not handed over";
  EXPECT_FALSE(list.Items[0]->Active);
  vr_Warkind19Form = nullptr;
}

// Only the arena HUD holds a shower back: during any other battle the items
// are thrown and land as ground items.
TEST_F(ThrownItemsTest, AnOrdinaryBattleStillThrowsAndHandsOver) {
  auto battle = std::make_unique<TQM_Fight>();
  QMFight = battle.get();
  TPell_GushItemMrg list;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{1, 2, 3, 102, 100}})));
  EXPECT_EQ(list.Count, 1);
  w.Frame();
  list.AfterDraw();
  EXPECT_EQ(Added(), (std::vector<TLanded>{{1, 2, 102, 100, 3}}));
  // The global must not outlive the local battle it points to.
  QMFight = nullptr;
}

TEST_F(ThrownItemsTest, AThrowAlongTheGroundRisesToItsPeakHalfWayAndLandsOnTarget) {
  TPell_GushItemMrg list;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{31, 32, 33, 300, 100}})));
  TPell_GushItem& item = *list.Items[0];
  EXPECT_EQ(item.Distance, 200);
  EXPECT_EQ(item.Half, 100);
  // Speed lies in 50..249 pixels per second and Peak in -149..-50. The test overwrites Speed below
  // so that a 50 ms step is exactly 5 pixels.
  EXPECT_GE(item.Speed, 50);
  EXPECT_LT(item.Speed, 250);
  EXPECT_LE(item.Peak, -50);
  EXPECT_GE(item.Peak, -149);
  // The arc is a parabola that is 0 at both ends, with negative Z upwards: Z = (d - Half)^2 /
  // Curve + Peak. For a Peak of -80 the Curve is 10000 / 80 = 125, and after 50 pixels Z = 2500 /
  // 125 - 80 = -60.
  EXPECT_DOUBLE_EQ(item.Curve, -10000.0 / item.Peak);
  EXPECT_EQ(item.DirX, 0);
  EXPECT_DOUBLE_EQ(item.DirY, M_PI / 2);
  EXPECT_EQ(item.Theta, 0);
  // 100 pixels per second: half-way after 1 s.
  item.Speed = 100;
  for (int step = 1; step <= 20; ++step) {
    w.Frame(50);
    list.AfterDraw();
    ASSERT_EQ(item.Y, 100);
    ASSERT_EQ(item.X, 100 + 5 * step);
    const double d = 5.0 * step;
    ASSERT_EQ(item.Z, static_cast<int32_t>(std::trunc((d - 100) * (d - 100) / item.Curve + item.Peak))) << step;
  }
  EXPECT_EQ(item.Z, item.Peak) << "highest half-way";
  for (int step = 21; step <= 40; ++step) {
    w.Frame(50);
    list.AfterDraw();
  }
  EXPECT_EQ(item.X, 300);
  EXPECT_EQ(item.Z, 0);
  // Forty steps of 5 pixels use up the Distance of 200. Arriving and handing over are separate
  // steps, so the ground item appears with the 41st.
  EXPECT_TRUE(item.Active) << "on target, landing on the next step";
  EXPECT_TRUE(Added().empty());
  w.Frame(50);
  list.AfterDraw();
  EXPECT_FALSE(item.Active);
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0], (TLanded{31, 32, 300, 100, 33}));
}

TEST_F(ThrownItemsTest, FlightStepsAreAtLeast50MsApart) {
  TPell_GushItemMrg list;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{31, 32, 33, 300, 100}})));
  TPell_GushItem& item = *list.Items[0];
  item.Speed = 100;
  // The calls at 20 and 40 ms move nothing. At 60 ms the step covers the whole time since the last
  // one, 6 pixels at speed 100, and not just 50 ms of it.
  w.Frame(20);
  list.AfterDraw();
  w.Frame(20);
  list.AfterDraw();
  EXPECT_EQ(item.X, 100);
  w.Frame(20);
  list.AfterDraw();
  EXPECT_EQ(item.X, 106);
}

TEST_F(ThrownItemsTest, SteepThrowsMoveAlongYByTheFullDistance) {
  struct Case {
    uint16_t fromY, toY, toX;
  };
  // Straight up, straight down, and down with a drift of 50 pixels to the right. Y is the longer
  // way in each case.
  const Case cases[] = {{300, 100, 100}, {100, 300, 100}, {100, 300, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toY);
    TPell_GushItemMrg list;
    ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, c.fromY, {{1, 0, 0, c.toX, c.toY}})));
    TPell_GushItem& item = *list.Items[0];
    item.Speed = 100;
    for (int step = 1; step <= 10; ++step) {
      w.Frame(50);
      list.AfterDraw();
      const int32_t d = 5 * step;
      // Y advances by the full flown distance, not by its share of a slanted path; X gets the
      // share d * cos(Theta), checked below at d = 50.
      ASSERT_EQ(item.Y, c.toY < c.fromY ? c.fromY - d : c.fromY + d) << step;
      if (c.toX == 100) {
        ASSERT_EQ(item.X, 100);
      }
    }
    if (c.toX == 150) {
      EXPECT_EQ(item.X, 100 + static_cast<int32_t>(std::nearbyint(50 * std::cos(item.Theta))));
    }
    // The first ten steps cover 50 of the 200 pixels in Y, and up to 50 more give ample room for
    // the rest. Whatever was rounded on the way, the item has to end exactly on its target.
    for (int step = 0; step < 50 && item.Active; ++step) {
      w.Frame(50);
      list.AfterDraw();
    }
    EXPECT_EQ(item.X, c.toX);
    EXPECT_EQ(item.Y, c.toY);
  }
}

TEST_F(ThrownItemsTest, ATargetThreePixelsAwayIsHandedOverAtOnceInNewAndReusedSlots) {
  TPell_GushItemMrg list;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{8, 9, 1, 103, 100}})));
  TPell_GushItem* item = list.Items[0].get();
  // So close to the target there is no flight, yet the item stays Active until AfterDraw has
  // handed it over.
  EXPECT_TRUE(item->Landed);
  EXPECT_TRUE(item->Active);
  w.camera.ClearDrawList();
  w.scene.sceneCtrl.FSceneKind = 0;
  list.QueueVisible(0, 0);
  ASSERT_EQ(w.camera.FDrawCount, 1);
  item->Draw(0, 0);  // nothing: no flight, no picture (and no item pictures needed)
  // One frame of 20 ms is enough: the 50 ms spacing holds for flight steps, not for handing over.
  w.Frame();
  list.AfterDraw();
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0], (TLanded{8, 9, 103, 100, 1}));
  // The inactive slot takes the next message's item, the same object.
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 200, 200, {{8, 9, 2, 198, 202}})));
  // The new target is sqrt(8), about 2.8 pixels away, so this item lands at once too. Count does
  // not grow when a slot is reused.
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(list.Items[0].get(), item);
  EXPECT_TRUE(item->Active);
  w.Frame();
  list.AfterDraw();
  ASSERT_EQ(Added().size(), 2u);
  EXPECT_EQ(Added()[1], (TLanded{8, 9, 198, 202, 2}));
}

TEST_F(ThrownItemsTest, Kind1ShowsTheThrowerAndHidesItAFrameAfterTheLastLanding) {
  Tvr_NPC& other = w.AddNpc(100, 5, 5, 1);
  Tvr_NPC& thrower = w.AddNpc(TPell_GushItemMrg::kThrowerNpcKind, 0, 0, 0);
  // This test needs the global list, because the list deletes itself at the end. The reference
  // dangles from then on, which is why the later calls go through ThrownItems.
  TPell_GushItemMrg& list = TPell_GushItemMrg::CreateGlobal();
  // Item 1 has 2 pixels to go and lands at once, item 2 has 80. At the slowest speed of 50 that
  // takes 1.6 s, about 80 frames, well below the limit of 500.
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(1, 400, 500, {{1, 0, 0, 402, 500}, {2, 0, 0, 480, 500}})));
  EXPECT_EQ(thrower.FVisible, 1);
  EXPECT_EQ(thrower.FX, 400);
  EXPECT_EQ(thrower.FY, 500);
  EXPECT_EQ(other.FX, 5);
  int frames = 0;
  while (Added().size() < 2) {
    w.Frame();
    ThrownItems->AfterDraw();
    ASSERT_NE(ThrownItems, nullptr);
    ASSERT_EQ(thrower.FVisible, 1);
    ASSERT_LT(++frames, 500);
  }
  w.Frame();
  ThrownItems->AfterDraw();
  EXPECT_EQ(thrower.FVisible, 0);
  EXPECT_EQ(ThrownItems, nullptr) << "the list freed itself";
  EXPECT_EQ(other.FVisible, 1);
}

TEST_F(ThrownItemsTest, AnItemRemovedInFlightVanishesWithoutLanding) {
  TPell_GushItemMrg list;
  ASSERT_TRUE(list.FillFromMessage(ThrownItemsPayload(0, 100, 100, {{3, 4, 5, 500, 500}, {3, 4, 5, 600, 600}})));
  // The arguments are id, value, target x, target y and Attr. Both items share id, value and Attr,
  // so the target tells them apart; here only the 6 differs from item 0.
  list.RemoveMatching(3, 4, 500, 500, 6);
  EXPECT_TRUE(list.Items[0]->Active) << "every value must match";
  list.RemoveMatching(3, 4, 600, 600, 5);
  EXPECT_FALSE(list.Items[1]->Active);
  EXPECT_EQ(list.FindItem(3, 4, 500, 500, 5), 0);
  // The way is 565 pixels long. At 50 pixels per second it takes 11.3 s, and 600 frames give 12 s.
  for (int f = 0; f < 600 && list.Items[0]->Active; ++f) {
    w.Frame();
    list.AfterDraw();
  }
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0].X, 500);
}

// A shower the server announces (169/211) flies and lands through the
// frame's map drawing on every map kind that has a map view: the outdoor
// map, scenes and the two interiors.
TEST_F(ThrownItemsTest, AShowerLandsThroughTheMapDrawingOfEveryMapKind) {
  for (uint8_t kind : {0, 1, 6, 8}) {
    SCOPED_TRACE(int{kind});
    // Ground items left by the previous map kind would otherwise show up in Added().
    w.groundItems.ClearForList();
    w.scene.sceneCtrl.FSceneKind = kind;
    w.camera.FViewX = w.camera.FViewY = 0;
    std::string message(1, static_cast<char>(211));
    message += ThrownItemsPayload(0, 100, 100, {{41, 5, 2, 300, 100}, {42, 6, 3, 102, 100}});
    // Handling the message creates the global list, so no CreateGlobal call comes first.
    w.scene.Send169(message);
    ASSERT_NE(ThrownItems, nullptr);
    for (int f = 0; f < 500 && ThrownItems; ++f) {
      w.Frame();
      // There is no direct AfterDraw call here: the drawing of each listed map kind has to make
      // it.
      w.scene.sceneCtrl.DrawScene();
    }
    EXPECT_EQ(ThrownItems, nullptr) << "the list frees itself once nothing flies";
    std::vector<TLanded> landed = Added();
    // Item 42 lands long before item 41, so slot order need not be message order. Sorting by id
    // makes the comparison independent of it.
    std::sort(landed.begin(), landed.end(), [](const TLanded& a, const TLanded& b) { return a.Id < b.Id; });
    EXPECT_EQ(landed, (std::vector<TLanded>{{41, 5, 300, 100, 2}, {42, 6, 102, 100, 3}}));
    TPell_GushItemMrg::FreeGlobal();
  }
}

TEST_F(ThrownItemsTest, OnlyItemsInsideTheViewOfTheSceneKindAreQueued) {
  TPell_GushItemMrg list;
  // Count and the slots are filled by hand to put items on exact edge pixels.
  list.Count = 6;
  // The edges of the tile map's rectangle; all inside the wider one of scenes.
  const int32_t points[6][2] = {{86, 86}, {85, 86}, {913, 200}, {914, 200}, {300, 653}, {300, 654}};
  // Relative to the view at (100, 100), x from -14 to 813 and y up to 553 are inside for the tile
  // map; the points at -15, 814 and 554 are just outside.
  for (int i = 0; i < 6; ++i) {
    list.Items[static_cast<size_t>(i)] = std::make_unique<TPell_GushItem>();
    TPell_GushItem& item = *list.Items[static_cast<size_t>(i)];
    item.X = points[i][0];
    item.Y = points[i][1];
    item.Active = 1;
  }
  struct Case {
    uint8_t kind;
    int count;
  };
  // Kind 0 queues three of the six points, kinds 1, 6 and 8 queue them all, and kinds 2 and 3
  // queue none.
  const Case cases[] = {{0, 3}, {1, 6}, {6, 6}, {8, 6}, {2, 0}, {3, 0}};
  for (const Case& c : cases) {
    w.scene.sceneCtrl.FSceneKind = c.kind;
    w.camera.ClearDrawList();
    list.QueueVisible(100, 100);
    EXPECT_EQ(w.camera.FDrawCount, c.count) << int(c.kind);
  }
}

}  // namespace
