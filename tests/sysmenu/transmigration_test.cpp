// The reincarnation window and the messages (code 176) that open and close it.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/sys_menu_world.h"
#include "windows/control/add_button.h"
#include "windows/control/vq_transmigration.h"

namespace {

using vdtest::SysMenuWorld;
using Values = std::array<int32_t, 7>;

// Checks the reincarnation window along two paths: a window the fixture makes and fills itself,
// and vr_Transmigration, which the stage's message handler opens and closes. The rules turn on one
// balance: lowering a value adds a point to FRemaining and raising one takes a point from it,
// within limits set by the window's type. Confirm sends the values once no point is left over. The
// fixture owns only its own window; the global one has to be closed through CloseTransmigration or
// its close button.
class TransmigrationTest : public ::testing::Test {
 protected:
  // Registers, opens and then fills a window. Assigning to the pointer frees the window of an
  // earlier call, so a test that calls this repeatedly must unregister the old one first.
  TVQTransmigration& Make(uint8_t type, const Values& values, int32_t remaining) {
    window = std::make_unique<TVQTransmigration>();
    w.ui.menus().RegisterForm(window.get());
    window->Open();
    window->Fill(values, type, remaining);
    return *window;
  }
  // The window has to leave the manager before it is freed. Tests that work through
  // vr_Transmigration never set this pointer, hence the null check.
  void TearDown() override {
    if (window) {
      w.ui.menus().SetModal(false, nullptr);
      w.ui.menus().UnregisterForm(window.get());
    }
  }
  // Presses "+" (or "-") of attribute n until nothing changes; the value reached.
  int32_t Raise(int32_t n) {
    // Stops at the first press without effect, be it for a limit or for lack of points; the 200
    // keeps a broken limit from looping forever.
    for (int i = 0; i < 200; ++i) {
      const int32_t before = window->FValues[static_cast<size_t>(n)];
      window->Increase(n);
      if (window->FValues[static_cast<size_t>(n)] == before) break;
    }
    return window->FValues[static_cast<size_t>(n)];
  }
  int32_t Lower(int32_t n) {
    for (int i = 0; i < 200; ++i) {
      const int32_t before = window->FValues[static_cast<size_t>(n)];
      window->Decrease(n);
      if (window->FValues[static_cast<size_t>(n)] == before) break;
    }
    return window->FValues[static_cast<size_t>(n)];
  }

  SysMenuWorld w;
  // Declared after the world, so it is destroyed before it.
  std::unique_ptr<TVQTransmigration> window;
};

// Asks whether one more step from the current value is allowed. A start up to 25 may rise by 40%:
// from 20, 27 may still step to 28, and 28 may not go on. From 26 it is 20%: a start of 30 ends at
// 36. Downwards, 30 ends at 24 and 20 ends at 15, while 10 cannot be lowered at all.
TEST(TransmigrationRange, StepsOfFortyAndTwentyPercent) {
  const struct {
    int32_t current, start, direction;
    bool want;
  } rows[] = {
      {27, 20, 1, true},   {28, 20, 1, false}, {16, 20, -1, true},  {15, 20, -1, false}, {35, 30, 1, true},
      {36, 30, 1, false},  {25, 30, -1, true}, {24, 30, -1, false}, {13, 10, 1, true},   {14, 10, 1, false},
      {10, 10, -1, false}, {25, 25, 1, true},  {35, 25, 1, false},  {26, 26, 1, true},   {31, 26, 1, false},
  };
  for (const auto& r : rows)
    EXPECT_EQ(TVQTransmigration::InRange(r.current, r.start, r.direction), r.want)
        << r.current << " from " << r.start << " dir " << r.direction;
}

TEST_F(TransmigrationTest, TypeOneMovesWithinTheStepAndNeverBelowSixteen) {
  Make(1, {20, 30, 10, 40, 40, 40, 40}, 0);
  EXPECT_EQ(Raise(0), 20) << "no point to place yet";
  // 16 may still be lowered, to 15; there it stops, which frees 5 points.
  EXPECT_EQ(Lower(0), 15) << "a value below 16 is never lowered";
  EXPECT_EQ(window->FRemaining, 5);
  EXPECT_EQ(Lower(1), 24);
  EXPECT_EQ(Lower(3), 32);
  // 5 points from the first value, 6 from 30 to 24 and 8 from 40 to 32 make 19. Raising the first
  // from 15 to 28 takes 13 of them, and the last 6 bring the second from 24 back to 30.
  EXPECT_EQ(window->FRemaining, 19);
  EXPECT_EQ(Raise(0), 28);
  EXPECT_EQ(Raise(1), 30) << "the points ran out";
  EXPECT_EQ(window->FRemaining, 0);
  EXPECT_EQ(Lower(2), 10);
  // Ten points are more than the four needed, so it is the 40% limit on 10, not the balance, that
  // stops the rise at 14.
  window->FRemaining = 10;
  EXPECT_EQ(Raise(2), 14);
}

// The sent bytes are 0x8D, which is message code 141, and the seven values: 0x13 is 19, the
// lowered one, and 0x15 is 21, the raised one. Types 2 and 4 append a kind byte, 1 and 4. Confirm
// leaves the window and its values in place, so the type can be switched and the same values sent
// again.
TEST_F(TransmigrationTest, UnplacedPointsAreRefusedPlacedOnesSent) {
  Make(1, {20, 20, 20, 20, 20, 20, 20}, 0);
  window->Decrease(0);
  window->Confirm();
  EXPECT_EQ(w.messages.FShown, std::vector<std::string>{GBK("属性点未分配完毕")});
  EXPECT_TRUE(w.Take().empty());
  window->Increase(6);
  window->Confirm();
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x8D\x13\x14\x14\x14\x14\x14\x15", 8)})
      << "type 1 sends no kind byte";
  window->FType = 2;
  window->Confirm();
  window->FType = 4;
  window->Confirm();
  EXPECT_EQ(w.Take(), (std::vector<std::string>{std::string("\x8D\x13\x14\x14\x14\x14\x14\x15\x01", 9),
                                                std::string("\x8D\x13\x14\x14\x14\x14\x14\x15\x04", 9)}));
}

// A single point may be moved: one value is lowered, a second lowering is refused while that point
// is free, and placing it hides every plus and minus button. Reset brings back the starting values
// and shows the plus buttons again.
TEST_F(TransmigrationTest, TypeThreeMovesExactlyOnePoint) {
  Make(3, {40, 40, 40, 40, 40, 40, 40}, 0);
  window->Increase(0);
  EXPECT_EQ(window->FValues[0], 40);
  window->Decrease(1);
  EXPECT_EQ(window->FValues[1], 39);
  EXPECT_EQ(window->FRemaining, 1);
  window->Decrease(2);
  EXPECT_EQ(window->FValues[2], 40) << "only with no point left";
  window->Increase(0);
  EXPECT_EQ(window->FValues[0], 41);
  EXPECT_EQ(window->FRemaining, 0);
  for (Tvr_AddButton* b : window->FPlus) EXPECT_FALSE(b->Visible);
  for (Tvr_AddButton* b : window->FMinus) EXPECT_FALSE(b->Visible);
  window->Reset();
  EXPECT_EQ(window->FValues, (Values{40, 40, 40, 40, 40, 40, 40}));
  for (Tvr_AddButton* b : window->FPlus) EXPECT_TRUE(b->Visible);
}

// The refused raise at 90 does not use up the single point, so it is still there to take 89 to 90.
// Lowering is answered with a notice instead of silence.
TEST_F(TransmigrationTest, TypeSevenCapsAtNinetyAndRefusesLowering) {
  Make(7, {90, 89, 30, 30, 30, 30, 30}, 1);
  window->Increase(0);
  EXPECT_EQ(window->FValues[0], 90);
  window->Decrease(2);
  EXPECT_EQ(window->FValues[2], 30);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("无法使用")});
  window->Increase(1);
  EXPECT_EQ(window->FValues[1], 90);
  EXPECT_EQ(window->FRemaining, 0);
}

// Here 30 and 16 can be lowered but 31 and 15 cannot, and 15 and 29 can be raised but 14 cannot.
// The order of presses matters, because each raise spends the point that an earlier lowering
// freed.
TEST_F(TransmigrationTest, TypeElevenIgnoresTheStepButKeepsItsBounds) {
  Make(11, {15, 30, 31, 14, 29, 16, 60}, 0);
  window->Decrease(1);
  EXPECT_EQ(window->FValues[1], 29);
  window->Decrease(2);
  EXPECT_EQ(window->FValues[2], 31) << "31 is not lowered";
  window->Decrease(0);
  EXPECT_EQ(window->FValues[0], 15);
  window->Increase(0);
  EXPECT_EQ(window->FValues[0], 16);
  window->Decrease(6);
  EXPECT_EQ(window->FValues[6], 60);
  window->Decrease(5);
  // A point is free at this moment, from 16 to 15 just before, so the refusal is due to the value
  // 14 itself. The next raise then spends that point.
  window->Increase(3);
  EXPECT_EQ(window->FValues[3], 14) << "14 is not raised";
  window->Increase(4);
  EXPECT_EQ(window->FValues[4], 30);
  EXPECT_EQ(window->FRemaining, 0);
}

// Each window is filled with 0 points, so a 1 afterwards can come only from Reset. The 33 stands
// in for a player's change that Reset must undo.
TEST_F(TransmigrationTest, ResetGivesTheTypesTheirPoints) {
  const struct {
    uint8_t type;
    int32_t remaining;
  } rows[] = {{1, 0}, {2, 0}, {5, 1}, {6, 1}, {7, 1}, {9, 1}, {10, 1}, {11, 0}, {12, 0}};
  for (const auto& r : rows) {
    Make(r.type, {30, 30, 30, 30, 30, 30, 30}, 0);
    window->FValues[0] = 33;
    window->Reset();
    EXPECT_EQ(window->FValues[0], 30);
    EXPECT_EQ(window->FRemaining, r.remaining) << int(r.type);
    // Takes the window out of the manager before the next pass replaces and frees it.
    w.ui.menus().SetModal(false, nullptr);
    w.ui.menus().UnregisterForm(window.get());
  }
}

// Made with new because the close button gives up the window itself. The global and the modal form
// are cleared at once, while the memory is freed through the queue on the next frame.
TEST_F(TransmigrationTest, TheCloseButtonFreesTheWindow) {
  vr_Transmigration = new TVQTransmigration();
  w.ui.menus().RegisterForm(vr_Transmigration);
  vr_Transmigration->Open();
  EXPECT_EQ(w.ui.menus().FModalForm, vr_Transmigration);
  vr_Transmigration->CloseClick();
  EXPECT_EQ(vr_Transmigration, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  w.ui.Frame();  // the free queue
}

// One opening message: its first byte, then the window type and the free points that byte must
// lead to.
struct ResetMessageRow {
  uint8_t sub;
  uint8_t type;
  int32_t remaining;
};

// The message is the sub code followed by seven value bytes. Nothing is closed between rows, so
// from the second row on an opening arrives while a window is already up and must still leave the
// new type and values. FStart has to equal them too, since it is the starting point for the limits
// and for Reset.
TEST_F(TransmigrationTest, OpeningMessagesFillTheWindow) {
  const ResetMessageRow rows[] = {{1, 1, 0},  {4, 2, 0},  {5, 5, 1},  {7, 3, 0},   {9, 4, 0},   {11, 6, 1},
                                  {13, 7, 1}, {15, 8, 0}, {17, 9, 1}, {19, 10, 0}, {21, 11, 0}, {23, 12, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.sub));
    w.w.stage.HandleAttributeReset(std::string{static_cast<char>(r.sub), 21, 22, 23, 24, 25, 26, 27});
    ASSERT_NE(vr_Transmigration, nullptr);
    EXPECT_EQ(vr_Transmigration->FType, r.type);
    EXPECT_EQ(vr_Transmigration->FRemaining, r.remaining);
    EXPECT_EQ(vr_Transmigration->FValues, (Values{21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(vr_Transmigration->FStart, vr_Transmigration->FValues);
    EXPECT_TRUE(vr_Transmigration->Visible);
    EXPECT_EQ(w.ui.menus().FModalForm, vr_Transmigration);
  }
  CloseTransmigration();
  EXPECT_EQ(vr_Transmigration, nullptr);
}

// Three values instead of seven must raise the error before a window exists; an empty message
// lacks even its sub code.
TEST_F(TransmigrationTest, AShortOpeningOpensNothing) {
  EXPECT_THROW(w.w.stage.HandleAttributeReset(std::string{1, 20, 20, 20}), vd::RangeError);
  EXPECT_EQ(vr_Transmigration, nullptr);
  EXPECT_THROW(w.w.stage.HandleAttributeReset(std::string()), vd::RangeError);
}

TEST_F(TransmigrationTest, ResultMessagesTellAndClose) {
  const struct {
    uint8_t sub, result;
    const char* notice;
    bool closes;
  } rows[] = {
      {2, 1, "您已经使用过脱胎换骨丹", true},
      {3, 1, "您已经使用过易筋洗髓丹", true},
      {6, 1, "吃红蛋的数量太多", true},
      {8, 1, "一生最多吃10颗", true},
      {14, 1, "使用超过次数", true},
      {16, 1, nullptr, true},
      {24, 2, "您所设定的属性值不符合规定", true},
      {10, 3, "设定属性成功", true},
      {22, 7, nullptr, true},
      {2, 7, nullptr, false},
      {3, 0, nullptr, false},
      {25, 2, "已拥有基本武功，无法使用此物品", true},
  };
  for (const auto& r : rows) {
    // Puts both numbers in one trace: sub code 24 with result 2 reads 24002.
    SCOPED_TRACE(int(r.sub) * 1000 + r.result);
    // Every row starts from an open window, so that closing can be seen, and the notices are
    // emptied after the opening so that only the result's text counts.
    w.w.stage.HandleAttributeReset(std::string{1, 20, 20, 20, 20, 20, 20, 20});
    w.w.noteForm.FNotices.clear();
    w.w.stage.HandleAttributeReset(std::string{static_cast<char>(r.sub), static_cast<char>(r.result)});
    EXPECT_EQ(vr_Transmigration == nullptr, r.closes);
    if (r.notice)
      EXPECT_EQ(w.Notices(), std::vector<std::string>{platform::Utf8ToGbk(r.notice)});
    else
      EXPECT_TRUE(w.Notices().empty());
    // Needed for the rows that leave the window open; for the others it runs with the global
    // already null.
    CloseTransmigration();
  }
}

TEST_F(TransmigrationTest, TheSkillSwitchResultRefreshesTheMartialArtsWindow) {
  // This fixture makes no windows in a SetUp, and the martial arts window is needed here.
  w.MakeWindows();
  w.LoadArts({}, {vdtest::KFAttrRow{.id = 1001, .categories = {1, 0, 0}}});
  w.Learn(1001);
  // Learning the art does not place it, so the count of 1 further down comes from the message.
  // There the bytes E9 03, low byte first, are 0x03E9 or 1001, and the explicit length of 3 keeps
  // the leading zero byte from ending the string.
  EXPECT_EQ(vr_WugonForm->FPositionCount, 0);
  // Slot 0 takes art 1001 (the message's slot byte and 16-bit art id).
  w.w.stage.HandleSkillSwitch(std::string("\x00\xE9\x03", 3));
  EXPECT_EQ(vr_WugonForm->FPositionCount, 1);
}

}  // namespace
