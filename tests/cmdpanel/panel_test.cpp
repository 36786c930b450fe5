// The command panel on screen: its cells by tab and scroll row, the click
// that runs six frames later, the drag of a command onto the bar's tags,
// the tags' own drag and hint, and the painting order.
#include <gtest/gtest.h>

#include "app/game_set.h"
#include "base/settings.h"
#include "features/minigames/b_jpg_anim.h"
#include "platform/code_page.h"
#include "support/command_panel_world.h"
#include "support/own_value_messages.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "windows/control/command_button.h"
#include "windows/social/tolv_castrate_info.h"

namespace {

using platform::MouseButton;
using vdtest::CommandPanelWorld;

class CommandPanelTest : public ::testing::Test {
 protected:
  // The button of (column, row).
  Tvr_CommandButton& Cell(int32_t column, int32_t row) {
    return *w.panel().FButtons[static_cast<size_t>(Tvr_CommandForm::kRows * column + row)];
  }
  void ClickTab(int32_t tab) {
    w.ui.Click(CommandPanelWorld::TabX(tab), CommandPanelWorld::TabY());
    w.ui.Frame();
  }
  CommandPanelWorld w;
};

TEST_F(CommandPanelTest, LayoutAndPictures) {
  Tvr_CommandForm& p = w.panel();
  EXPECT_EQ(p.GetBoundsRect(), Bounds(150, 30, 523, 458));
  EXPECT_EQ(p.Id, 1);
  EXPECT_EQ(p.Visible, 0);
  EXPECT_EQ(p.Picture, w.Pic("frm001"));
  // Column-major, row 3 one pixel lower than the rule.
  EXPECT_EQ(Cell(0, 1).Top, 217);
  EXPECT_EQ(Cell(7, 2).Left, 365);
  EXPECT_EQ(Cell(7, 3).Top, 298);
  EXPECT_EQ(p.FTabButtons[5]->Left, 333);
  EXPECT_EQ(p.FTabButtons[0]->Picture, w.Pic("tab006s"));  // the simplified display
  EXPECT_EQ(p.FScrollBar->Left, 406);
  // A picture of every command, by its own name.
  EXPECT_EQ(p.CellPicture(4, 0), w.Pic("btn040"));
  EXPECT_EQ(p.CellPicture(4, 24), w.Pic("btn064"));
  EXPECT_EQ(p.CellPicture(4, 25), w.Pic("btn164"));
  EXPECT_EQ(p.CellPicture(5, 20), w.Pic("btnN153"));
  EXPECT_EQ(p.CellPicture(5, 28), w.Pic("ptbm"));
  EXPECT_EQ(p.CellPicture(6, 24), w.Pic("btn167"));
  EXPECT_EQ(p.CellPicture(2, 30), w.Pic("btn162"));
  for (int32_t tab = 1; tab <= 6; ++tab)
    for (int32_t i = 0; i < Tvr_CommandForm::TabCommandCount(tab); ++i) EXPECT_GE(p.CellPicture(tab, i), 0) << tab << i;
  EXPECT_EQ(p.CellPicture(2, 31), -1);
  EXPECT_EQ(p.CellPicture(2, -1), -1);
  EXPECT_EQ(p.CellPicture(7, 0), -1);
  EXPECT_EQ(p.CellCommandId(6, 3), 8003);
  EXPECT_EQ(p.CellCommandId(3, 12), -1);
  EXPECT_EQ(Tvr_CommandForm::CellName(2, 24), GBK("雇用脚夫(仆人)"));
  EXPECT_EQ(Tvr_CommandForm::CellName(4, 25), GBK("恭喜"));
  EXPECT_EQ(Tvr_CommandForm::CellName(6, 25), "");
  EXPECT_EQ(Tvr_CommandForm::CellName(1, 1), GBK("传音入密"));
  EXPECT_EQ(Tvr_CommandForm::CellName(1, 12), GBK("天外飞仙"));
  EXPECT_EQ(Tvr_CommandForm::CommandName(8020), GBK("简/繁转换"));
  EXPECT_EQ(Tvr_CommandForm::CommandName(6001), "");
}

TEST(CommandPanelPictures, AMissingPictureEmptiesItsCell) {
  CommandPanelWorld w({"btn016"});
  EXPECT_EQ(w.panel().CellPicture(2, 1), -1);
  EXPECT_GE(w.panel().CellPicture(2, 2), 0);
  w.ShowPanel();
  w.ui.Click(CommandPanelWorld::TabX(2), CommandPanelWorld::TabY());
  w.ui.Frame();
  // The empty cell is neither drawn nor clickable.
  EXPECT_TRUE(w.ui.canvas().PicturesDrawn(w.Pic("btn015")).size() == 1u);
  w.ui.Click(CommandPanelWorld::CellX(1), CommandPanelWorld::CellY(0));
  EXPECT_EQ(w.panel().FClickCount, 0);
}

TEST_F(CommandPanelTest, Tab2ScrolledByOneRow) {
  w.ShowPanel();
  EXPECT_EQ(w.panel().FScrollBar->Max, 0);
  ClickTab(2);
  EXPECT_EQ(w.panel().Id, 2);
  EXPECT_EQ(w.panel().FTabButtons[1]->Selected, 1);
  EXPECT_EQ(w.panel().FTabButtons[0]->Selected, 0);
  EXPECT_EQ(w.panel().FScrollBar->Max, 1);
  // The lower arrow.
  w.panel().FScrollBar->SetPosition(1);
  w.panel().ScrollChanged();
  w.ui.Frame();
  EXPECT_EQ(w.panel().FirstRow(), 1);
  Cell(0, 0).UpdateCell();
  EXPECT_EQ(Cell(0, 0).FCommand, 2008);
  Cell(6, 2).UpdateCell();
  EXPECT_EQ(Cell(6, 2).FCommand, 2030);
  // The fourth row and the last cell of the third show nothing.
  for (int32_t c = 0; c < 8; ++c) {
    Cell(c, 3).UpdateCell();
    EXPECT_EQ(Cell(c, 3).Picture, -1) << c;
  }
  Cell(7, 2).UpdateCell();
  EXPECT_EQ(Cell(7, 2).Picture, -1);
  // The row is kept per tab, also while the panel is hidden.
  ClickTab(1);
  EXPECT_EQ(w.panel().FirstRow(), 0);
  EXPECT_EQ(w.panel().FScrollBar->Max, 0);
  w.ui.menus().SetFormVisible(&w.panel(), false);
  w.ShowPanel();
  ClickTab(2);
  EXPECT_EQ(w.panel().FScrollBar->Position, 1);
  w.ui.Click(CommandPanelWorld::CellX(1), CommandPanelWorld::CellY(1));
  EXPECT_EQ(w.panel().FPendingId, 2017);
}

TEST_F(CommandPanelTest, Cell1012OnlyInExtendedMode) {
  w.ShowPanel();
  Cell(4, 1).UpdateCell();
  EXPECT_EQ(Cell(4, 1).Picture, -1);
  w.world.gameSet.CommandTable[0][3] = 1012;
  w.bar().LoadTagPage();
  EXPECT_TRUE(w.bar().Tags[3].FEmpty);
  EXPECT_EQ(w.bar().Tags[3].FCommand, 1012);
  vdtest::ReceiveGameMasterFlag(1);
  Cell(4, 1).UpdateCell();
  EXPECT_EQ(Cell(4, 1).Picture, w.Pic("btn010"));
  EXPECT_EQ(Cell(4, 1).FCommand, 1012);
  w.bar().LoadTagPage();
  EXPECT_FALSE(w.bar().Tags[3].FEmpty);
  vdtest::ReceiveGameMasterFlag(0);
}

TEST_F(CommandPanelTest, ClickRunsSixFramesLaterWithThePanelHidden) {
  w.ShowPanel();
  w.ui.Click(CommandPanelWorld::CellX(0), CommandPanelWorld::CellY(0));  // 1000
  EXPECT_EQ(w.panel().FPendingId, 1000);
  EXPECT_EQ(w.panel().FClickCount, 6);
  EXPECT_EQ(Cell(0, 0).Frame, 1);
  // The mouse leaves the panel; the pressed picture shows for three paints.
  w.ui.Move(10, 10);
  std::vector<int32_t> frames;
  for (int i = 0; i < 5; ++i) {
    w.ui.Frame();
    frames.push_back(Cell(0, 0).Frame);
    EXPECT_EQ(w.panel().Visible, 1);
    EXPECT_EQ(w.panel().FLastAction, 0);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 1, 0, 0, 0}));
  w.ui.Frame();
  EXPECT_EQ(w.panel().Visible, 0);
  EXPECT_EQ(w.panel().FLastAction, 1000);
  EXPECT_EQ(w.bar().ChatChannelPosition, 0);
  // Nothing of the panel was painted in the frame of the dispatch.
  EXPECT_TRUE(w.ui.canvas().PicturesDrawn(w.Pic("frm001")).empty());
}

// The panel hidden by something else before the click's command ran: the
// click is forgotten, and showing the panel again runs nothing.
TEST_F(CommandPanelTest, AClickLeftWhenThePanelWasHiddenRunsNothingWhenItShowsAgain) {
  w.ShowPanel();
  w.ui.Click(CommandPanelWorld::CellX(0), CommandPanelWorld::CellY(0));  // 1000
  w.ui.Frames(2);
  ASSERT_EQ(w.panel().FClickCount, 4);
  w.ui.menus().QueueHide(&w.panel());
  w.ui.Frames(10);
  ASSERT_EQ(w.panel().Visible, 0);
  w.ShowPanel();
  w.ui.Frames(10);
  EXPECT_EQ(w.panel().Visible, 1);
  EXPECT_EQ(w.panel().FLastAction, 0);
  // A new click runs as usual.
  w.ui.Click(CommandPanelWorld::CellX(0), CommandPanelWorld::CellY(0));
  w.ui.Frames(6);
  EXPECT_EQ(w.panel().FLastAction, 1000);
}

TEST_F(CommandPanelTest, Tab3Cells10And11ClickedAndDragged) {
  w.ShowPanel();
  ClickTab(3);
  w.ui.Click(CommandPanelWorld::CellX(2), CommandPanelWorld::CellY(1));
  EXPECT_EQ(w.panel().FPendingId, 3010);
  w.ui.Frames(6);
  // Without the palm pair the removal is refused by its own check.
  EXPECT_EQ(w.panel().FLastAction, 3010);
  EXPECT_EQ(w.Notices().back(), GBK("所需另一种掌法等级不足"));
  w.ShowPanel();
  w.ui.Click(CommandPanelWorld::CellX(3), CommandPanelWorld::CellY(1));
  EXPECT_EQ(w.panel().FPendingId, 3011);
  w.ui.Frames(6);
  EXPECT_EQ(w.panel().FLastAction, 3011);
  // The castration's warning opens modal; Cancel closes it.
  ASSERT_NE(vr_CastrateInfo, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_CastrateInfo);
  Ttolv_CastrateInfo::Close();
  EXPECT_EQ(vr_CastrateInfo, nullptr);
  // The traditional display plays the castration's animation first.
  delete vr_JPGAnim;
  vr_JPGAnim = nullptr;
  w.ShowPanel();
  // Dragged onto tags 2 and 5.
  w.RightDrag(CommandPanelWorld::CellX(2), CommandPanelWorld::CellY(1), CommandPanelWorld::TagX(2),
              CommandPanelWorld::TagY());
  w.RightDrag(CommandPanelWorld::CellX(3), CommandPanelWorld::CellY(1), CommandPanelWorld::TagX(5),
              CommandPanelWorld::TagY());
  EXPECT_EQ(w.bar().Tags[2].FCommand, 3010);
  EXPECT_EQ(w.bar().Tags[2].Picture, w.Pic("btn156"));
  EXPECT_EQ(w.bar().Tags[5].FCommand, 3011);
  EXPECT_FALSE(w.bar().Tags[5].FEmpty);
  EXPECT_EQ(w.world.gameSet.CommandTable[0][2], 3010);
  EXPECT_EQ(w.world.gameSet.CommandTable[0][5], 3011);
  EXPECT_EQ(w.ui.menus().FDragSource, nullptr);
  EXPECT_EQ(w.ui.cursor().Holding, 0);
}

TEST_F(CommandPanelTest, DragCarriesTheIconAndADropOnATagOverwritesIt) {
  w.world.gameSet.CommandPage = 3;
  w.world.gameSet.CommandTable[2][1] = 2008;
  w.bar().LoadTagPage();
  w.ShowPanel();
  w.ui.Hover(CommandPanelWorld::CellX(1), CommandPanelWorld::CellY(0));  // 1001
  w.ui.Down(MouseButton::Right);
  EXPECT_EQ(w.ui.menus().FDragSource, &Cell(1, 0));
  EXPECT_EQ(w.ui.cursor().Holding, 1);
  const auto icons = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::DragPicture);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, w.Pic("btn004"));
  w.ui.Move(CommandPanelWorld::TagX(1), CommandPanelWorld::TagY());
  w.ui.Frame();
  w.ui.Up(MouseButton::Right);
  EXPECT_EQ(w.bar().Tags[1].FCommand, 1001);
  EXPECT_EQ(w.world.gameSet.CommandTable[2][1], 1001);
  EXPECT_EQ(w.world.gameSet.CommandTable[0][1], -1);
}

TEST_F(CommandPanelTest, ADropOnTheGroundTakesTheFirstFreeTagOfALaterPage) {
  w.world.gameSet.CommandTable[0].fill(1000);
  w.world.gameSet.CommandTable[1].fill(1000);
  w.world.gameSet.CommandTable[2][0] = 1000;
  w.bar().LoadTagPage();
  w.ShowPanel();
  ClickTab(4);
  // Dropped on the empty map (no control under the mouse).
  w.RightDrag(CommandPanelWorld::CellX(5), CommandPanelWorld::CellY(0), 400, 20);
  EXPECT_EQ(w.world.gameSet.CommandPage, 3);
  EXPECT_EQ(w.world.gameSet.CommandTable[2][1], 4005);
  EXPECT_EQ(w.bar().Tags[1].FCommand, 4005);
  EXPECT_EQ(w.bar().Tags[1].Picture, w.Pic("btn045"));
  // On the panel's own background: the same.
  w.RightDrag(CommandPanelWorld::CellX(6), CommandPanelWorld::CellY(0), 170, 60);
  EXPECT_EQ(w.world.gameSet.CommandTable[2][2], 4006);
}

TEST_F(CommandPanelTest, TagsClickDragAndHint) {
  w.world.gameSet.CommandTable[0][0] = 1003;
  w.world.gameSet.CommandTable[0][1] = 4001;
  w.bar().LoadTagPage();
  w.ui.Frame();
  // A click runs the tag's command through the bar; the press holds 250 ms.
  w.ui.Click(CommandPanelWorld::TagX(0), CommandPanelWorld::TagY());
  EXPECT_EQ(w.bar().ChatChannelPosition, 3);
  EXPECT_EQ(w.bar().Tags[0].Frame, 1);
  w.ui.Frames(13);
  EXPECT_EQ(w.bar().Tags[0].Frame, 0);
  // A tag dragged onto another: the bar exchanges them.
  w.RightDrag(CommandPanelWorld::TagX(0), CommandPanelWorld::TagY(), CommandPanelWorld::TagX(1),
              CommandPanelWorld::TagY());
  EXPECT_EQ(w.bar().Tags[0].FCommand, 4001);
  EXPECT_EQ(w.bar().Tags[1].FCommand, 1003);
  // An empty tag takes no drag.
  w.ui.Hover(CommandPanelWorld::TagX(6), CommandPanelWorld::TagY());
  w.ui.Down(MouseButton::Right);
  EXPECT_EQ(w.ui.menus().FDragSource, nullptr);
  w.ui.Up(MouseButton::Right);
  // The hint: the name in a box 8 pixels per byte + 4 wide, 19 high.
  w.ui.Hover(CommandPanelWorld::TagX(1), CommandPanelWorld::TagY());
  w.ui.Frames(21);
  const std::string name = GBK("门派交谈");
  const auto fills = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Fill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back().rect, Bounds(190 + 42, 498, 8 * static_cast<int32_t>(name.size()) + 4, 19));
  EXPECT_EQ(fills.back().colour, 0xFFE0);
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(name), -1);
}

// The talisman commands of tab 3 tell what they make or remove on hover.
TEST_F(CommandPanelTest, TalismanCellsNameTheirCommandOnHover) {
  w.ShowPanel();
  ClickTab(3);
  struct Row {
    int32_t column, row;
    const char* name;
  };
  for (const Row& r :
       {Row{7, 0, "制作定身符"}, Row{0, 1, "解除定身符"}, Row{1, 1, "制作玄冰定身符"}, Row{2, 1, "解除玄冰定身符"}}) {
    w.ui.Hover(CommandPanelWorld::CellX(r.column), CommandPanelWorld::CellY(r.row));
    w.ui.Frames(21);
    const std::string name = platform::Utf8ToGbk(r.name);
    const auto texts = w.ui.canvas().Texts();
    ASSERT_FALSE(texts.empty()) << r.name;
    EXPECT_EQ(texts.back(), name);
    const auto fills = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Fill);
    ASSERT_FALSE(fills.empty()) << r.name;
    EXPECT_EQ(fills.back().rect.Width(), 8 * static_cast<int32_t>(name.size()) + 4) << r.name;
  }
}

// The extended mode's broadcast (1012) talks on the ninth chat channel and
// its hint names that channel.
TEST_F(CommandPanelTest, TheBroadcastCellNamesItsChannelOnHover) {
  vdtest::ReceiveGameMasterFlag(1);
  w.ShowPanel();
  ClickTab(1);
  ASSERT_EQ(Cell(4, 1).FCommand, 1012);
  w.ui.Hover(CommandPanelWorld::CellX(4), CommandPanelWorld::CellY(1));
  w.ui.Frames(21);
  const std::string name = GBK("天外飞仙");
  const auto texts = w.ui.canvas().Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), name);
  const auto fills = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Fill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back().rect.Width(), 8 * static_cast<int32_t>(name.size()) + 4);
  vdtest::ReceiveGameMasterFlag(0);
}

TEST_F(CommandPanelTest, CellHintAndPaintOrder) {
  w.ShowPanel();
  ClickTab(5);
  w.ui.Hover(CommandPanelWorld::CellX(3), CommandPanelWorld::CellY(2));  // 5019
  w.ui.Frames(21);
  const std::string name = GBK("查看组织上线人员");
  const auto texts = w.ui.canvas().Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), name);
  const auto fills = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Fill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back().rect, Bounds(150 + 85 + 120, 30 + 257, 8 * static_cast<int32_t>(name.size()) + 4, 19));
  // The background first, the selected tab after the others, the cells after the tabs.
  const auto& c = w.ui.canvas();
  const int back = c.FirstIndexOfPicture(w.Pic("frm001"));
  const int tab5 = c.FirstIndexOfPicture(w.Pic("tab021s"));
  const int tab1 = c.FirstIndexOfPicture(w.Pic("tab006s"));
  const int tab6 = c.FirstIndexOfPicture(w.Pic("tab009s"));
  const int cell = c.FirstIndexOfPicture(w.Pic("btn068"));
  EXPECT_LT(back, tab6);
  EXPECT_LT(tab6, tab1);
  EXPECT_LT(tab1, tab5);
  EXPECT_LT(tab5, cell);
  // Where tabs 5 and 6 overlap the selected one takes the click.
  w.ui.Click(150 + 83 + 50 * 5 + 2, CommandPanelWorld::TabY());
  EXPECT_EQ(w.panel().Id, 5);
}

}  // namespace
