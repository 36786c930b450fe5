// The light-skill jump: the range by the lightness art's class and level or by
// two items, the tinted diamond of free cells, and the leap request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/cart_riding.h"
#include "support/man_draw_recorder.h"
#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

// Checks the jump from the key to the request in a world of 16-pixel cells. Alt+J sets FJumpMode,
// DrawJumpRange works out FJumpRange and tints the cells, and ClickJump ends the mode and sends
// the leap if the cell is allowed. The range is therefore known only after a frame has been drawn,
// and tests that click draw first. JumpWorld and AltJ swap in the global tables and handlers for
// the length of a test and put them back or clear them when they go.
constexpr uint16_t kLightArt = 1701;

// The own man in cell (10, 10) of a free tile map with one wall cell (11, 10),
// a martial-arts table with the lightness art of the given class value, and
// the art equipped at the given level.
class JumpWorld {
 public:
  // The table holds one row, for kLightArt, whatever skill is equipped; another skill id is thus
  // looked up without a row of its own.
  JumpWorld(float classValue, uint16_t level, uint16_t skill = kLightArt) {
    std::vector<std::string> rows(30, std::string(30, '.'));
    // Rows are indexed by Y first, so this is the cell just right of the man.
    rows[10][11] = '#';
    w.UseTileRows(rows);
    own = &w.PlaceOwn(5, 10 * 16 + 8, 10 * 16 + 8);
    // The swap leaves the global table empty for the one row below and keeps its former contents
    // for the destructor.
    saved_.swap(KFAttrTable);
    TKFAttrRecord r;
    r.SkillId = kLightArt;
    r.PowerFactor = classValue;
    KFAttrTable.push_back(r);
    vr_KFManager = &kf_;
    w.role.FArtSlots[7] = skill;
    w.role.FSkills[0].SkillId = skill;
    w.role.FSkills[0].Level = level;
    w.role.FSkillCount = 1;
    // Drops whatever the setup sent, so that the tests compare only the requests of the jump
    // itself.
    w.Requests();
  }
  ~JumpWorld() {
    vr_KFManager = nullptr;
    KFAttrTable.swap(saved_);
  }
  vdtest::WalkWorld w;
  Tvr_Man* own = nullptr;

 private:
  TVQ_KFManager kf_;
  std::vector<TKFAttrRecord> saved_;
};

// The leap carries map pixels, first where the man stands and then where he lands, not cell
// numbers.
std::string JumpRequest(int32_t ox, int32_t oy, int32_t x, int32_t y) {
  return vdtest::RequestPattern().Byte(159).Byte(7).Word(ox).Word(oy).Word(x).Word(y).Build();
}

// Alt+J through the window manager's key handler of the running client.
struct AltJ {
  explicit AltJ(vdtest::WalkWorld& w) {
    w.stage.Stage = 3;
    menus.World = &game;
    saved = MenuHandler;
    MenuHandler = &menus;
    vr_Cursor = &cursor;
  }
  ~AltJ() {
    MenuHandler = saved;
    vr_Cursor = nullptr;
  }
  void Press() {
    uint16_t key = 'J';
    menus.KeyDown(key, 2);  // Alt held
  }
  Tvr_MenuHandler menus;
  Tvr_MenuHandler* saved = nullptr;
  Tvr_GameInputWorld game;
  Tvr_Cursor cursor;
};

// Alt+J with inner force to spare, as the player arms the leap.
void ArmJump(JumpWorld& j) {
  AltJ keys(j.w);
  if (j.w.role.FInnerForce < 5) j.w.role.FInnerForce = 5;
  keys.Press();
  ASSERT_EQ(j.w.men.FJumpMode, 1);
}

// The class value is rounded with halves going to the even number, so 2.5 is class 2 but 3.5 is
// class 4, while 3.49 stays class 3. A level below the first step, level 601 in class 4 and the
// unknown class 6 all give 0.
TEST(JumpRange, LevelsByClassAndLevel) {
  struct Row {
    float cls;
    uint16_t level;
    uint16_t skill;
    int32_t value;
  } rows[] = {
      {0.4f, 30, kLightArt, 0},    {0.4f, 31, kLightArt, 2},   {0.0f, 600, kLightArt, 9},
      {1.0f, 25, kLightArt, 0},    {1.0f, 191, kLightArt, 10}, {2.5f, 181, kLightArt, 13},  // 2.5 rounds to 2
      {3.5f, 21, kLightArt, 4},                                                             // 3.5 rounds to 4
      {3.49f, 176, kLightArt, 16}, {4.0f, 170, kLightArt, 18}, {4.0f, 601, kLightArt, 0},
      {5.0f, 99, kLightArt, 13},   {6.0f, 100, kLightArt, 0},  {0.0f, 30, 10001, 2},  // ids from 9999 on are class 1
  };
  for (const Row& r : rows) {
    JumpWorld j(r.cls, r.level, r.skill);
    EXPECT_EQ(j.w.men.JumpRangeLevel(), r.value) << r.cls << " at " << r.level;
    // The notice goes with the value: it appears exactly when the result is 0.
    EXPECT_EQ(j.w.notices.empty(), r.value != 0) << r.cls << " at " << r.level;
    if (r.value == 0) {
      EXPECT_EQ(j.w.notices, std::vector<std::string>{GBK("轻功等级不足")});
    }
  }
}

TEST(JumpRange, TheTintCoversTheFreeCellsOfTheDiamond) {
  JumpWorld j(0.0f, 31);  // level value 2: range 4
  vdtest::ManDrawRecorder rec;
  ArmJump(j);
  j.w.men.DrawJumpRange(0, 0);
  ASSERT_EQ(j.w.men.FJumpRange, 4);
  for (int32_t cy = 0; cy <= 20; ++cy)
    for (int32_t cx = 0; cx <= 20; ++cx) {
      // Distance is counted in cells along both axes, so (12, 12) is 2 + 2 = 4 and inside. The
      // man's own cell and the wall stay black, but (12, 10) behind the wall is tinted: a wall
      // takes out its own cell only.
      const int32_t d = std::abs(cx - 10) + std::abs(cy - 10);
      const bool tinted = d >= 1 && d <= 4 && !(cx == 11 && cy == 10);
      EXPECT_EQ(BackBuffer.PixelAt(cx * 16 + 5, cy * 16 + 9), tinted ? 0x0208 : 0) << cx << "," << cy;
    }
  EXPECT_EQ(j.w.men.FJumpMode, 1);
}

// Slot 3 is FEquip[2] and slot 9 is FEquip[8]. With both items worn the 12 of slot 3 wins over the
// 10 of slot 9.
TEST(JumpRange, ItemsGiveTheRangeWhateverTheArt) {
  struct Row {
    uint16_t slot3, slot9;
    int32_t range;
  } rows[] = {{45307, 0, 12}, {45307, 26099, 12}, {0, 26099, 10}, {0, 0, 0}};
  for (const Row& r : rows) {
    JumpWorld j(0.0f, 1);  // too low: 0 without the items
    vdtest::ManDrawRecorder rec;
    j.w.role.FEquip[2].ItemId = r.slot3;
    j.w.role.FEquip[8].ItemId = r.slot9;
    ArmJump(j);
    j.w.men.DrawJumpRange(0, 0);
    EXPECT_EQ(j.w.men.FJumpRange, r.range) << r.slot3 << " " << r.slot9;
    // Arming does not look at the range. It is the drawing that finds 0 and takes the mode back.
    EXPECT_EQ(j.w.men.FJumpMode, r.range == 0 ? 0 : 1);
  }
}

// Each click ends the armed mode; the rows differ in whether the range survives and a request goes
// out. Cell (13, 12) is 3 + 2 = 5 away and beyond the range of 4, while (12, 12) is exactly 4 and
// is sent.
TEST(JumpClick, OwnOrBlockedCellsKeepTheRangeAndFarOnesClearIt) {
  struct Row {
    const char* what;
    int32_t x, y;
    bool sent;
    int32_t rangeAfter;
  } rows[] = {
      {"own cell", 10 * 16 + 1, 10 * 16 + 15, false, 4},
      {"blocked", 11 * 16 + 3, 10 * 16 + 3, false, 4},
      {"out of range", 13 * 16, 12 * 16, false, 0},
      {"edge of the diamond", 12 * 16 + 4, 12 * 16 + 7, true, 0},
  };
  for (const Row& r : rows) {
    JumpWorld j(0.0f, 31);
    ArmJump(j);
    {
      vdtest::ManDrawRecorder rec;
      j.w.men.DrawJumpRange(0, 0);  // the armed frame draws the range: 4
    }
    ASSERT_EQ(j.w.men.FJumpRange, 4);
    j.w.men.ClickJump(r.x, r.y);
    EXPECT_EQ(j.w.men.FJumpMode, 0) << r.what;
    EXPECT_EQ(j.w.men.FJumpRange, r.rangeAfter) << r.what;
    const std::vector<std::string> want =
        r.sent ? std::vector<std::string>{JumpRequest(168, 168, r.x, r.y)} : std::vector<std::string>{};
    EXPECT_EQ(j.w.Requests(), want) << r.what;
  }
}

// Inner force is needed from 5 up unless a jump item is worn in its proper slot. Only the lack of
// force gives a notice; the other refusals are silent, and their rows set the force to 9 so that
// nothing else can be the reason.
TEST(JumpKey, AltJArmsTheJumpOnlyOnFootAtRestOutdoors) {
  struct Row {
    const char* what;
    std::function<void(JumpWorld&, AltJ&)> set;
    uint8_t armed;
    bool lowForce;
  } rows[] = {
      {"inner force 5", [](JumpWorld& j, AltJ&) { j.w.role.FInnerForce = 5; }, 1, false},
      {"inner force 4", [](JumpWorld& j, AltJ&) { j.w.role.FInnerForce = 4; }, 0, true},
      {"jump item in slot 3", [](JumpWorld& j, AltJ&) { j.w.role.FEquip[2].ItemId = 45307; }, 1, false},
      {"jump item in slot 9", [](JumpWorld& j, AltJ&) { j.w.role.FEquip[8].ItemId = 26099; }, 1, false},
      {"jump item in the wrong slot", [](JumpWorld& j, AltJ&) { j.w.role.FEquip[8].ItemId = 45307; }, 0, true},
      {"on horseback", [](JumpWorld& j, AltJ&) { j.w.role.FInnerForce = 9, j.own->Mount(0); }, 0, false},
      {"aboard a ship", [](JumpWorld& j, AltJ&) { j.w.role.FInnerForce = 9, j.w.role.FShip = 7; }, 0, false},
      {"on a cart",
       [](JumpWorld& j, AltJ&) {
         j.w.role.FInnerForce = 9;
         vdtest::BoardPublicVehicle(101);
       },
       0, false},
      {"at work", [](JumpWorld& j, AltJ&) { j.w.role.FInnerForce = 9, j.w.role.FWorkState = 5; }, 0, false},
      {"indoors", [](JumpWorld& j, AltJ&) { j.w.role.FInnerForce = 9, j.w.scene.FSceneKind = 1; }, 0, false},
      {"modal window", [](JumpWorld& j, AltJ& k) { j.w.role.FInnerForce = 9, k.menus.FModal = 1; }, 0, false},
      {"cursor action pending", [](JumpWorld& j, AltJ& k) { j.w.role.FInnerForce = 9, k.cursor.PickPending = 1; }, 0,
       false},
  };
  for (const Row& r : rows) {
    JumpWorld j(0.0f, 31);
    AltJ keys(j.w);
    // The row is applied after the key helper exists, because some rows change its menus or
    // cursor.
    r.set(j, keys);
    keys.Press();
    EXPECT_EQ(j.w.men.FJumpMode, r.armed) << r.what;
    EXPECT_EQ(j.w.notices, r.lowForce ? std::vector<std::string>{GBK("内力不足")} : std::vector<std::string>{})
        << r.what;
  }
}

TEST(JumpKey, TheArmedClickLeapsWithinTheDrawnRange) {
  JumpWorld j(0.0f, 31);  // range 4
  AltJ keys(j.w);
  j.w.role.FInnerForce = 5;
  keys.Press();
  ASSERT_EQ(j.w.men.FJumpMode, 1);
  vdtest::ManDrawRecorder rec;
  j.w.men.DrawJumpRange(0, 0);
  const Tvr_MapCtrl& camera = j.w.Camera();
  // MapClick takes screen coordinates, so the view's origin is subtracted here; the request must
  // still come out in map pixels, (196, 200).
  keys.game.MapClick(1, 0, 12 * 16 + 4 - camera.FViewX, 12 * 16 + 8 - camera.FViewY);
  EXPECT_EQ(j.w.men.FJumpMode, 0);
  EXPECT_EQ(j.w.Requests(), std::vector<std::string>{JumpRequest(168, 168, 12 * 16 + 4, 12 * 16 + 8)});
}

TEST(JumpHooks, TheMensDrawingAsksTheTableWhileArmed) {
  JumpWorld j(0.0f, 31);
  // Must come before InstallDrawHooks, or the hooks just installed would be cleared again.
  vdtest::ManDrawRecorder rec;  // clears the hooks
  j.w.men.InstallDrawHooks();
  EXPECT_FALSE(ManDrawHooks.JumpArmed());
  ArmJump(j);
  EXPECT_TRUE(ManDrawHooks.JumpArmed());
  // The own man drawn at screen (168 - 100, 168 - 50): the view starts at (100, 50).
  ManDrawHooks.Record(TManHook::JumpRange, *j.own, 68, 118);
  EXPECT_EQ(BackBuffer.PixelAt(9 * 16 - 100 + 3, 10 * 16 - 50 + 3), 0x0208);
  EXPECT_EQ(BackBuffer.PixelAt(10 * 16 - 100 + 3, 10 * 16 - 50 + 3), 0);
}

}  // namespace
