// The own child's command menu: the twelve commands with the restricted
// and busy refusals, the child window layouts it opens, the rename prompt
// and the nanny pick by distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/marn_child_menu.h"
#include "features/family/marn_kids_menu.h"
#include "platform/code_page.h"
#include "support/choice_sect_world.h"
#include "support/request_pattern.h"
#include "ui/menu_handler.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Clicks the child menu's buttons at computed screen positions and checks the windows, notices and
// request bytes that follow. Each press goes through Open, which builds a new menu whenever the
// previous command closed the old one. Menu and child window live in the globals vr_KidsMenu and
// vr_ChildMenu, so the destructor takes down whatever a test leaves open. The expectations count
// on Sent and Notices handing back only what arrived since their last call.
class KidsMenuCommands : public ::testing::Test, public ChoiceSectWorld {
 protected:
  ~KidsMenuCommands() override {
    if (vr_KidsMenu) vr_KidsMenu->Close();
    if (vr_ChildMenu) {
      ui.menus().UnregisterForm(vr_ChildMenu);
      delete vr_ChildMenu;
    }
  }
  TMarn_KidsMenu& Open() {
    if (!vr_KidsMenu) {
      vr_KidsMenu = new TMarn_KidsMenu();
      ui.menus().RegisterForm(vr_KidsMenu);
      vr_KidsMenu->ShowModal();
    }
    ui.Frame();
    return *vr_KidsMenu;
  }
  // Presses command K's button on screen.
  void Press(int32_t k) {
    TMarn_KidsMenu& m = Open();
    // Commands 1 to 6 fill the left column and 7 to 12 the right, 50 pixels apart. Command 10
    // gives column 175 and row 3, so the click lands at Left + 185, Top + 240, ten pixels inside
    // the button.
    const int32_t col = k > 6 ? 175 : 45, row = k > 6 ? k - 7 : k - 1;
    ui.Click(m.Left + col + 10, m.Top + 80 + 50 * row + 10);
  }
  int32_t ChildLayout() const { return vr_ChildMenu ? vr_ChildMenu->FLayout : 0; }
  // Needs an open child window. Nothing here resets vr_ChildMenu, so the form's own destructor
  // must do it: ChildLayout and the fixture's destructor read the global afterwards.
  void DropChildWindow() {
    ui.menus().UnregisterForm(vr_ChildMenu);
    delete vr_ChildMenu;
  }
  static std::string Child(uint8_t sub) { return RequestPattern().Byte(164).Byte(sub).Build(); }
};

// The edges are inclusive: button 1 covers x 45 to 137 and y 80 to 121. Row six starts at 80 + 5 *
// 50 = 330, which puts the last corner of command 12 at 267, 371.
TEST_F(KidsMenuCommands, ButtonsFollowTheTwoColumns) {
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(45, 80), 1);
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(137, 121), 1);
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(138, 121), 0);
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(45, 122), 0);
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(45, 330), 6);
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(175, 80), 7);
  EXPECT_EQ(TMarn_KidsMenu::CommandAt(267, 371), 12);
  EXPECT_EQ(Open().FCommands.size(), 12u);
  EXPECT_EQ(ui.menus().FModalForm, vr_KidsMenu);
}

TEST_F(KidsMenuCommands, CommandsOpenTheirLayoutsAndLists) {
  OwnChildAlong();
  struct Row {
    int32_t command, layout;
    Requests sent;
  };
  // The layout number is not the command number: command 2 opens layout 3 and command 10 layout 7.
  // Command 7 opens no window and only sends 164/13.
  const Row rows[] = {
      {1, 1, {}}, {2, 3, {}}, {3, 4, {}}, {5, 5, {}}, {10, 7, {}}, {11, 6, {}}, {7, 0, {Child(13)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    Press(row.command);
    EXPECT_EQ(vr_KidsMenu, nullptr);
    EXPECT_EQ(ChildLayout(), row.layout);
    EXPECT_EQ(Sent(), row.sent);
    // A window left open would keep its layout and fail the next row, as the presses after the
    // loop show.
    if (vr_ChildMenu) DropChildWindow();
  }
  // An open child window is not opened twice; the menu still closes.
  Press(1);
  TMarn_ChildMenu* first = vr_ChildMenu;
  Press(5);
  EXPECT_EQ(vr_ChildMenu, first);
  EXPECT_EQ(ChildLayout(), 1);
  EXPECT_EQ(vr_KidsMenu, nullptr);
  // The three lists of the client.
  Press(4);
  EXPECT_EQ(form->FLines.empty(), false);
}

TEST_F(KidsMenuCommands, RestrictedAndBusyStatesRefuse) {
  TMarn_ChildMan& child = OwnChildAlong();
  // The cart value refuses command 5 but not command 2. It is cleared before the map changes, so
  // that map 1802 alone accounts for the second refusal.
  child.FPublicCart = 5;
  Press(5);
  EXPECT_EQ(Notices(), Lines{GBK("目前状态，无法使用此指令")});
  EXPECT_EQ(vr_KidsMenu, nullptr);
  EXPECT_EQ(vr_ChildMenu, nullptr);
  Press(2);
  EXPECT_EQ(ChildLayout(), 3);
  DropChildWindow();
  child.FPublicCart = 0;
  world.scene.FMapId = 1802;
  Press(10);
  EXPECT_EQ(Notices(), Lines{GBK("目前状态，无法使用此指令")});
  world.scene.FMapId = 1000;

  // State 7 stops command 3 with a notice of its own, while command 1 still opens its window.
  child.FState = 7;
  Press(3);
  EXPECT_EQ(Notices(), Lines{GBK("请先停止小孩做技能状态")});
  EXPECT_EQ(vr_ChildMenu, nullptr);
  Press(1);
  EXPECT_EQ(ChildLayout(), 1);
  DropChildWindow();
  child.FState = 3;
  Press(12);
  EXPECT_EQ(Notices(), Lines{GBK("目前状态，无法使用此指令")});
}

TEST_F(KidsMenuCommands, RenameAsksAndSendsAnAcceptedName) {
  OwnChildAlong();
  Press(6);
  ASSERT_NE(vr_KidsMenu, nullptr);
  // The menu is only hidden while the prompt is up; confirming closes it, even with an empty name
  // that sends nothing.
  EXPECT_FALSE(vr_KidsMenu->Visible);
  EXPECT_EQ(prompt->FPrompt, GBK("请输入小孩的名字"));
  prompt->Confirm("Mei");
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(164).Byte(12).Raw("Mei").Build()});
  EXPECT_EQ(vr_KidsMenu, nullptr);
  Press(6);
  prompt->Confirm("");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(vr_KidsMenu, nullptr);
}

TEST_F(KidsMenuCommands, TheNannyMustBeTheSpouseNearby) {
  OwnChildAlong();
  world.PlaceOwnMan(100, 100);
  Tvr_Man& spouse = AddOtherMan(77, 0, 0, 250, 100);
  Tvr_Man& other = AddOtherMan(78, 0, 0, 110, 100);
  world.role.FSpouseId = 77;
  struct Row {
    Tvr_Man* man;
    int32_t x;
    Requests sent;
    Lines notices;
  };
  // The own man stands at x 100, so the spouse is accepted at a distance of 150 and refused at
  // 151. The other man is only 10 away, which leaves his id as the reason for the refusal.
  const Row rows[] = {
      {&other, 110, {}, {GBK("对方不是你的配偶")}},
      {&spouse, 251, {}, {GBK("距离太远")}},
      {&spouse, 250, {RequestPattern().Byte(164).Byte(22).DWord(77).Build()}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    Press(12);
    EXPECT_EQ(vr_KidsMenu, nullptr);
    EXPECT_EQ(ui.cursor().Kind, 6);
    ASSERT_TRUE(ui.cursor().OnPick);
    row.man->SetX(row.x);
    HoverOn(row.man);
    // The armed callback is called directly, with the hovered man as its target. Every row presses
    // command 12 again to arm a new pick.
    ui.cursor().OnPick(1, 0);
    EXPECT_EQ(Sent(), row.sent);
    EXPECT_EQ(Notices(), row.notices);
  }
  EXPECT_EQ(commands.FPlayerId, 77);
}

}  // namespace
}  // namespace vdtest
