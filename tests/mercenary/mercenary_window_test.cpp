// The mercenary window: paging in the list modes and the house catalogue,
// the texts it draws, the hire, claim, dismissal and mode change requests,
// the house purchase with its refusals, and the server's mercenary list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/house_kind_table.h"
#include "data/mercenary_kind_table.h"
#include "platform/code_page.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "windows/social/mercenary_texts.h"
#include "windows/social/qe_mercenary_form.h"

namespace mercenary_window_test {

using vdtest::PayloadBuilder;
using Op = vdtest::RecordingCanvas::Op;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Drives one window that serves several modes: 0 shows the player's mercenary, 1 the hire list, 2
// the claim list and 6 the house catalogue. The helpers fill FList or click a plot, show the mode,
// run a frame so that the canvas holds its texts, and drop requests sent so far. OkClick then
// leads through the confirmation and, for a hire, the name prompt, which the tests answer through
// the world object before reading the request. The role's money and current mercenary are set
// directly, as the server would have set them.
class MercenaryWindow : public ::testing::Test {
 protected:
  // The hire list as the scene trigger fills it, shown in mode 1.
  Tqe_MercenaryForm& Hire() {
    Tqe_MercenaryForm& f = Tqe_MercenaryForm::Ensure();
    f.FList.clear();
    for (const TMercenaryKind& k : MercenaryKindTable())
      f.FList.push_back({k.Id, k.Name, k.Level, k.Exp, k.Qi, k.QiMax, 0, k.Price});
    f.FRequestedMode = 1;
    f.ShowMode(1);
    w.ui.Frame();
    // Empties the sent requests, so a later Take() shows what the test itself caused.
    w.Take();
    return f;
  }
  Tqe_MercenaryForm& Claim(const std::vector<MercenaryListEntry>& List) {
    Tqe_MercenaryForm& f = Tqe_MercenaryForm::Ensure();
    f.FList = List;
    f.ShowMode(2);
    w.ui.Frame();
    w.Take();
    return f;
  }
  // The text drawn at the screen point, "" when none.
  std::string TextAt(int32_t x, int32_t y) {
    // Matches the exact starting point, so right-aligned text must be looked up at its left edge,
    // which moves with its length.
    for (const Op& op : w.ui.canvas().OfKind(OpKind::Text))
      if (op.x == x && op.y == y) return op.text;
    return {};
  }
  // Reads a wrapped text back line by line. Lines stand 20 pixels apart, and a missing line comes
  // back as an empty string.
  std::vector<std::string> TextsFromY(int32_t x, int32_t y0, int32_t n) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(TextAt(x, y0 + 20 * i));
    return out;
  }
  vdtest::MercenaryWorld w;
};

TEST_F(MercenaryWindow, OneEntryDisablesBothPageButtons) {
  Tqe_MercenaryForm& f = Claim({{43004, "Kai", 7, 0, 10, 20, 1, 0}});
  EXPECT_FALSE(f.FPrev->Enabled);
  EXPECT_FALSE(f.FNext->Enabled);
  // The paging methods are called directly, past the disabled buttons, to show that they keep the
  // index in range themselves.
  f.NextPage();
  f.PrevPage();
  EXPECT_EQ(f.FIndex, 0);
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
}

TEST_F(MercenaryWindow, HirePagesReadOneOfTenToTenOfTen) {
  Tqe_MercenaryForm& f = Hire();
  // Right-aligned so that the text ends at x 515 of the window (120 + 515).
  EXPECT_EQ(TextAt(635 - 8 * 4, 140), "1/10");
  EXPECT_FALSE(f.FPrev->Enabled);
  EXPECT_TRUE(f.FNext->Enabled);
  // Twelve steps over ten entries: the index counts from 0 and stops at 9, which is shown as
  // 10/10.
  for (int i = 0; i < 12; ++i) f.NextPage();
  w.ui.Frame();
  EXPECT_EQ(f.FIndex, 9);
  EXPECT_EQ(TextAt(635 - 8 * 5, 140), "10/10");
  EXPECT_TRUE(f.FPrev->Enabled);
  EXPECT_FALSE(f.FNext->Enabled);
  // The price line and the figure of kind 10 (43010, baseline 300).
  EXPECT_EQ(TextAt(240, 350), "21000 " + GBK("两"));
  const auto figures = w.ui.canvas().OfKind(OpKind::Figure);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].id, 10058);
  EXPECT_EQ(figures[0].x, 550);
  EXPECT_EQ(figures[0].y, 300);
  EXPECT_EQ(figures[0].action, 3);
  EXPECT_EQ(figures[0].direction, 4);
}

TEST_F(MercenaryWindow, FiguresStandOnTheirKindsBaselines) {
  Tqe_MercenaryForm& f = Hire();
  // Row k belongs to kind 43001 + k and gives the figure number and the y it stands on.
  const std::vector<std::pair<int32_t, int32_t>> want = {{10136, 300}, {10020, 315}, {10215, 300}, {10317, 315},
                                                         {10320, 315}, {10238, 315}, {10291, 300}, {10078, 300},
                                                         {10386, 290}, {10058, 300}};
  for (size_t k = 0; k < want.size(); ++k) {
    f.FIndex = static_cast<int32_t>(k);
    w.ui.Frame();
    const auto figures = w.ui.canvas().OfKind(OpKind::Figure);
    ASSERT_EQ(figures.size(), 1u) << k;
    EXPECT_EQ(figures[0].id, want[k].first) << k;
    EXPECT_EQ(figures[0].y, want[k].second) << k;
  }
  // Ids outside 43001 to 43010 have no figure and give 0.
  EXPECT_EQ(MercenaryFigureOf(0), 0);
  EXPECT_EQ(MercenaryFigureOf(43011), 0);
}

TEST_F(MercenaryWindow, TheFigureAnimatesEvery150Ms) {
  Hire();
  auto frame = [&] { return w.ui.canvas().OfKind(OpKind::Figure).at(0).frame; };
  w.ui.Frame(160);
  const int32_t first = frame();
  // 100 ms is short of the 150 needed for a step. The 60 that follow bring the wait to 160, so the
  // figure moves on by exactly one.
  w.ui.Frame(100);
  EXPECT_EQ(frame(), first);
  w.ui.Frame(60);
  EXPECT_EQ(frame(), (first + 1) % 7);
  for (int i = 0; i < 7; ++i) w.ui.Frame(160);
  EXPECT_EQ(frame(), (first + 1) % 7) << "seven frames, then round again";
}

TEST_F(MercenaryWindow, TextsAreCutIntoLinesWithoutSplittingACharacter) {
  const std::string twenty = GBK("一二三四五六七八九十");
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(MercenaryTextLines(twenty, 20), std::vector<std::string>{twenty});
  // An ASCII letter first: the tenth character would cross byte 20.
  const std::string odd = "a" + twenty;
  // The letter shifts each character by one byte, so the tenth would fill bytes 20 and 21. It
  // moves whole to the second line, leaving 19 bytes on the first and 2 on the second.
  EXPECT_EQ(MercenaryTextLines(odd, 20), (std::vector<std::string>{odd.substr(0, 19), odd.substr(19)}));
  EXPECT_TRUE(MercenaryTextLines("", 20).empty());
}

TEST_F(MercenaryWindow, AttributesWithoutAMercenaryShowTheFirstBackgroundText) {
  Tqe_MercenaryForm& f = Tqe_MercenaryForm::Ensure();
  // One blank entry with id 0 stands for having no mercenary. The background text of an unknown id
  // falls back to that of 43001.
  f.FList.assign(1, MercenaryListEntry{});
  f.ShowMode(0);
  w.ui.Frame();
  const std::vector<std::string> lines = MercenaryTextLines(MercenaryBackgroundText(43001), 20);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(TextsFromY(380, 170, static_cast<int32_t>(lines.size())), lines);
  EXPECT_EQ(MercenaryBackgroundText(0), MercenaryBackgroundText(43001));
  EXPECT_EQ(MercenaryBackgroundText(-5), MercenaryBackgroundText(43001));
  // Mode 0 shows the two text actions instead of the buttons.
  EXPECT_EQ(TextAt(260, 400), GBK("解雇佣兵"));
  EXPECT_EQ(TextAt(460, 400), GBK("更改行动模式"));
  EXPECT_FALSE(f.FOk->Visible);
  EXPECT_FALSE(f.FNext->Visible);
  EXPECT_EQ(TextAt(635 - 8 * 3, 140), "") << "no page text in mode 0";
}

TEST_F(MercenaryWindow, BackgroundTextsAreOneSentenceOf23To39Bytes) {
  for (int32_t id = 43001; id <= 43010; ++id) {
    // At least 23 bytes means that a text never fits on one line of 20, so the attributes page
    // always wraps it.
    const size_t n = MercenaryBackgroundText(id).size();
    EXPECT_GE(n, 23u) << id;
    EXPECT_LE(n, 39u) << id;
  }
  for (const TMercenaryKind& k : MercenaryKindTable()) EXPECT_LE(k.Name.size(), 10u);
}

TEST_F(MercenaryWindow, TheModeLineWrapsAtThirtyBytes) {
  // The current mercenary is counted from 1 while the array starts at 0, so 1 means
  // FMercenaries[0].
  w.role.FCurMercenary = 1;
  // The fifth and sixth values are drawn as "50/60". The seventh is the action mode, here 0, whose
  // name and explanation make up the wrapped line.
  w.role.FMercenaries[0] = {"Kai", 43002, 3, 40, 50, 60, 0, 1};
  Tqe_MercenaryForm& f = Tqe_MercenaryForm::Ensure();
  f.FList.assign(1, MercenaryListEntry{43002, "Kai"});
  f.ShowMode(0);
  w.ui.Frame();
  const std::string mode = MercenaryModeName(0) + "(" + MercenaryModeExplanation(0) + ")";
  const auto lines = MercenaryTextLines(mode, 30);
  EXPECT_EQ(TextsFromY(220, 310, static_cast<int32_t>(lines.size())), lines);
  for (const std::string& l : lines) EXPECT_LE(l.size(), 30u);
  EXPECT_EQ(TextAt(240, 150), "Kai");
  EXPECT_EQ(TextAt(220, 260), "50/60");
}

TEST_F(MercenaryWindow, HireAsksThePriceThenTheNameAndSendsTheKind) {
  Tqe_MercenaryForm& f = Hire();
  f.NextPage();
  f.NextPage();
  f.OkClick();
  EXPECT_EQ(w.confirm.Prompt, GBK("是否花费") + "6000" + GBK("雇用佣兵"));
  w.AnswerConfirm(true);
  w.AnswerText(true, "Ace");
  // The kind goes out as its id less 43000: two pages on from 43001 stands 43003, sent as 3.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(1).Byte(3).Raw("Ace").Bytes()});
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

TEST_F(MercenaryWindow, DecliningTheHireKeepsTheWindowAndACancelledNameClosesIt) {
  Tqe_MercenaryForm& f = Hire();
  f.OkClick();
  w.AnswerConfirm(false);
  w.ui.Frame();
  EXPECT_TRUE(f.Visible);
  f.OkClick();
  w.AnswerConfirm(true);
  // Cancelling the name ends the hire and closes the window, while declining the price, as above,
  // leaves it open for another try.
  w.AnswerText(false);
  w.ui.Frame();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_FALSE(f.Visible);
}

TEST_F(MercenaryWindow, AKindOutsideTheTableSendsNothing) {
  Tqe_MercenaryForm& f = Hire();
  // Both dialogs still run for an unknown kind. It is the sending that is held back, as no kind
  // number can be made from 42000.
  f.FList[0].Id = 42000;
  f.OkClick();
  w.AnswerConfirm(true);
  w.AnswerText(true, "Ace");
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(MercenaryWindow, ClaimSendsThePageNumber) {
  const std::string longName = GBK("一二三四五六七");  // 14 bytes
  Tqe_MercenaryForm& f = Claim({{43001, "Kai"}, {43002, longName}});
  f.NextPage();
  f.OkClick();
  // At most 23 bytes in all (13 of the question), never half a character.
  const std::string want = GBK("是否领取佣兵-") + longName;
  // The question takes 13 of the 23 bytes, which leaves 10 for the name, or five of its seven
  // characters.
  EXPECT_EQ(w.confirm.Prompt, want.substr(0, 23));
  w.AnswerConfirm(true);
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(4).Byte(2).Bytes()});
  Claim({{43001, "Kai"}, {43002, "a" + longName}});
  f.NextPage();
  f.OkClick();
  // With the letter in front, four characters bring the text to 22 bytes. A fifth would end at
  // byte 24, so the prompt stops one byte short of the limit.
  EXPECT_EQ(w.confirm.Prompt, want.substr(0, 13) + "a" + longName.substr(0, 8));
  w.AnswerConfirm(false);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(MercenaryWindow, DismissalAndModeChangeFromTheAttributesPage) {
  w.role.FCurMercenary = 2;
  w.role.FMercenaries[1] = {"Bo", 43003, 3, 40, 50, 60, 5, 1};
  Tqe_MercenaryForm& f = Tqe_MercenaryForm::Ensure();
  f.FList.assign(1, MercenaryListEntry{43003, "Bo"});
  f.ShowMode(0);
  w.ui.Frame();
  w.Take();
  // The text action is drawn at 140, 350 within the window, whose corner is at 120, 50. The click
  // lands 10 pixels right of that start and 5 below it.
  w.ui.Click(120 + 150, 50 + 355);
  EXPECT_EQ(w.confirm.Prompt, GBK("是否解雇佣兵-") + "Bo?");
  w.AnswerConfirm(true);
  // The last byte is the mercenary's slot, counted from 1, and not its kind.
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(5).Byte(2).Bytes()});
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);

  f.ShowMode(0);
  w.ui.Frame();
  w.ui.Click(120 + 350, 50 + 355);
  Tqe_ListForm& list = *f.FListForm;
  w.ui.Frame();
  EXPECT_TRUE(list.Visible);
  // The highlighted entry is the mode the current mercenary has now, the 5 set in its record
  // above.
  EXPECT_EQ(list.FHighlight, 5);
  EXPECT_EQ(list.FShown.size(), 8u);
  EXPECT_EQ(w.ui.menus().FModalForm, &list);
  // Mode 6 stands in the right column, third row.
  w.ui.Click(300 + 130 + 4, 150 + 43 + 42 + 4);
  EXPECT_EQ(w.Take(), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(6).Byte(6).Bytes()});
  w.ui.Frame();
  EXPECT_FALSE(list.Visible);
}

TEST_F(MercenaryWindow, TheModeListColoursTheHoveredAndTheHighlightedEntry) {
  w.role.FCurMercenary = 1;
  w.role.FMercenaries[0] = {"Bo", 43003, 3, 40, 50, 60, 2, 1};
  Tqe_ListForm& list = *Tqe_MercenaryForm::Ensure().FListForm;
  list.ShowModes();
  // Points at mode 0, the first entry on the left. The current mode is 2, so hovered, current and
  // plain entries all appear in the same frame.
  w.ui.Hover(300 + 30 + 4, 150 + 43 + 4);
  for (const Op& op : w.ui.canvas().OfKind(OpKind::Text)) {
    if (op.text == MercenaryModeName(0)) {
      EXPECT_EQ(op.fore, 0xFFE0);
      EXPECT_EQ(op.back, 0xF800);
    } else if (op.text == MercenaryModeName(2)) {
      EXPECT_EQ(op.fore, 0xF800);
    } else if (op.text == MercenaryModeName(7)) {
      EXPECT_EQ(op.fore, 0x001F);
      EXPECT_EQ(op.x, 300 + 130);
      EXPECT_EQ(op.y, 150 + 43 + 63);
    }
  }
}

// Takes over the window helpers and adds the way into the catalogue. The tests of the base fixture
// are not run again for it.
class HouseCatalogue : public MercenaryWindow {
 protected:
  // Clicks plot Index of the plot table on its area map, then opens the
  // catalogue for it.
  Tqe_MercenaryForm& Open(int32_t Index) {
    // Index is the place in the plot table counted from 0, which differs from the plot's number
    // within its area.
    const Rtolv_EmptySpace& row = HousePlotTable()[static_cast<size_t>(Index)];
    // The map must be set before the click, since the click is meant for the plots of that area
    // map, and the catalogue then opens for the plot it hit.
    w.scene.FMapId = row.AreaMap;
    w.homes.MapMouseDown(row.HitRect[0], row.HitRect[1]);
    OpenHouseCatalogue();
    w.ui.Frame();
    w.Take();
    return *Tqe_MercenaryForm::Instance();
  }
};

TEST_F(HouseCatalogue, PreviousOnTypeSevenKeepsTypeSevenOnItsPlots) {
  Tqe_MercenaryForm& f = Open(19);
  EXPECT_EQ(f.FMode, 6);
  // In this mode the index is the house type itself, counted from 1, unlike the list modes, where
  // it starts at 0.
  EXPECT_EQ(f.FIndex, 7);
  EXPECT_EQ(TextAt(635 - 8 * 4, 140), "7/20");
  f.PrevPage();
  EXPECT_EQ(f.FIndex, 7);
  EXPECT_EQ(f.FHouseRect, (TRect{1020, 0, 1190, 113}));
  // Four steps already reach type 11. The other four show that paging does not leave the types
  // this plot takes, 7 to 11.
  for (int i = 0; i < 8; ++i) f.NextPage();
  EXPECT_EQ(f.FIndex, 11) << "the last type of the group";
  EXPECT_EQ(f.FHouseRect, (TRect{510, 113, 680, 226}));
  w.ui.Frame();
  EXPECT_EQ(TextAt(280, 150), GBK("村庄小房子"));
  EXPECT_EQ(TextAt(280, 230), "12500" + GBK(" 两"));
}

TEST_F(HouseCatalogue, CellsOfTheHousePicture) {
  EXPECT_EQ(Tqe_MercenaryForm::HouseCell(1), (TRect{0, 0, 170, 113}));
  // The picture holds seven cells of 170 by 113 to a row, so type 8 starts the second row and type
  // 15 the third.
  EXPECT_EQ(Tqe_MercenaryForm::HouseCell(8), (TRect{0, 113, 170, 226}));
  EXPECT_EQ(Tqe_MercenaryForm::HouseCell(15), (TRect{0, 226, 170, 339}));
  EXPECT_EQ(Tqe_MercenaryForm::HouseCell(20), (TRect{850, 226, 1020, 339}));
  // A group is named by its first house type: 1, 7, 12 or 17. Plots run from 1 to 384, and a
  // number outside that range gives 0.
  EXPECT_EQ(HouseGroupOfPlot(18), 1);
  EXPECT_EQ(HouseGroupOfPlot(318), 7);
  EXPECT_EQ(HouseGroupOfPlot(196), 12);
  EXPECT_EQ(HouseGroupOfPlot(384), 17);
  EXPECT_EQ(HouseGroupOfPlot(0), 0);
  EXPECT_EQ(HouseGroupOfPlot(385), 0);
  // The table counts from 0, so row 16 is house type 17 and row 19 is type 20.
  EXPECT_EQ(HouseKindTable()[16].DownPayment, 6000000);
  EXPECT_EQ(HouseKindTable()[19].LoanInstalment, 1400000);
}

// The plot clicked on the area map is named in the purchase by its number
// within the area, whatever its place in the plot table.
TEST_F(HouseCatalogue, BuyingNamesTheClickedPlotByItsNumber) {
  struct Case {
    uint16_t Area;
    uint8_t PlotNo;
    uint8_t FirstType;
  };
  // Enough money for the types bought here, so that a refusal over the price cannot hide a wrong
  // plot number.
  w.role.FMoney = 100000000;
  for (const Case& c : {Case{21000, 19, 7}, Case{21001, 1, 1}, Case{22000, 13, 17}}) {
    SCOPED_TRACE(c.Area * 100 + c.PlotNo);
    const Rtolv_EmptySpace* row = HousePlotRowOf(c.Area, c.PlotNo);
    ASSERT_NE(row, nullptr);
    // The distance from the start of the table turns the row found by area and number back into
    // the index that Open() expects.
    Tqe_MercenaryForm& f = Open(static_cast<int32_t>(row - HousePlotTable().data()));
    EXPECT_EQ(f.FIndex, c.FirstType);
    f.OkClick();
    EXPECT_EQ(w.Take(), std::vector<std::string>{
                            PayloadBuilder().Byte(158).Byte(2).Word(c.Area).Byte(c.PlotNo).Byte(c.FirstType).Bytes()});
    w.ui.Frame();
  }
}

TEST_F(HouseCatalogue, BuyingSendsMapPlotAndTypeOrRefuses) {
  Tqe_MercenaryForm& f = Open(19);
  w.role.FMoney = 3999999;
  f.OkClick();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("你的金钱不足, 购买失败")});
  EXPECT_TRUE(w.Take().empty());
  // Type 7 costs 4000000, and having exactly that much is enough. The refusal above left the
  // window open, so OK can be pressed again.
  w.role.FMoney = 4000000;
  f.OkClick();
  EXPECT_EQ(w.Take(),
            std::vector<std::string>{PayloadBuilder().Byte(158).Byte(2).Word(21000).Byte(19).Byte(7).Bytes()});
  w.ui.Frame();
  EXPECT_FALSE(f.Visible);
  // A type the plot does not take.
  f.ShowMode(6);
  // Type 3 belongs to another group, while this plot takes 7 to 11. Setting the index directly
  // gets past the paging limits and reaches the check made on OK.
  f.FIndex = 3;
  f.OkClick();
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此房屋款式不能在此空地建造 请注意家的种类及家的方向")});
  EXPECT_TRUE(w.Take().empty());
}

}  // namespace mercenary_window_test
