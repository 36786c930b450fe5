// The shipyard's stock bar (paging, part stepping, group scrolling, arrow
// keys), the sea bars' channel button and pop-up, and the making window
// (list, paging, making a part oneself, hiring a maker).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/settings.h"
#include "features/sea/build_ship.h"
#include "features/sea/do_ship_item.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_channel_pop.h"
#include "features/sea/marn_dlg_button.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/shipyard_world.h"
#include "support/ui_recording_canvas.h"
#include "ui/button.h"
#include "ui/dlg_button.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "world/own/role.h"

namespace shipyard_bar_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using vdtest::ShipyardWorld;
using vdtest::YardStockPayload;

class ShipyardBar : public ::testing::Test {
 protected:
  ShipyardBar() {
    EXPECT_TRUE(w.Enter(3));
    w.Sent();
  }
  TMarn_BuildShip& Yard() { return *vr_BuildShip; }
  TMarn_BuildStock& Bar() { return *vr_BuildStock; }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  // A press on cell N released where nothing takes it: the cell is selected.
  void SelectCell(int32_t N) {
    const TRect r = TMarn_BuildShip::CellRect(N);
    w.Drag(r.Left + 5, r.Top + 5, 5, 5);
  }
  void ClickRow(TMarn_DoShipItem& Window, int32_t Row) {
    Window.LeftButtonDown(0, Window.Left + 56, Window.Top + 80 + 22 * Row + 4);
  }
  ShipyardWorld w;
};

TEST_F(ShipyardBar, PagingAndPartSteppingStayInTheStock) {
  // Eight rows (categories 1..8), two sails' worth in row 1.
  std::vector<std::pair<uint8_t, uint8_t>> stock = {{10, 1}, {10, 2}};
  for (uint8_t c = 2; c <= 8; ++c) stock.push_back({static_cast<uint8_t>(10 * c), 1});
  ASSERT_TRUE(w.Send(186, YardStockPayload(stock)));
  // Page back on the first page hides its button instead of moving.
  Bar().PageBack();
  EXPECT_FALSE(Bar().FPageBackButton->Visible);
  EXPECT_EQ(Yard().FFirstRow, 1);
  for (int k = 0; k < 5; ++k) Bar().ArrowKey(39);
  EXPECT_EQ(Yard().FFirstRow, 6);
  EXPECT_TRUE(Bar().FPageBackButton->Visible);
  Bar().PageForward();
  EXPECT_EQ(Yard().FFirstRow, 6);
  EXPECT_FALSE(Bar().FPageForwardButton->Visible);
  // Cell 1 now shows row 6, whose first part is category 6.
  ASSERT_TRUE(Yard().FCellPics[0]);
  EXPECT_EQ(Yard().FCellPics[0]->PixelAt(104, 0), vdtest::YardPartColour(60, 2));
  while (Yard().FFirstRow > 1) Bar().ArrowKey(37);

  // Part stepping needs a selected cell and stops at the row's last part.
  SelectCell(1);
  ASSERT_EQ(Yard().FSelectedCell, 1);
  Bar().ArrowKey(40);
  EXPECT_EQ((std::vector<int32_t>{Yard().RowEntry(1), Bar().FShownEntry}), (std::vector<int32_t>{2, 2}));
  Bar().PartForward();
  EXPECT_EQ(Yard().RowEntry(1), 2);
  EXPECT_FALSE(Bar().FPartForwardButton->Visible);
  Bar().ArrowKey(38);
  EXPECT_EQ(Yard().RowEntry(1), 1);
  EXPECT_TRUE(Bar().FPartForwardButton->Visible);
  Bar().PartBack();
  EXPECT_FALSE(Bar().FPartBackButton->Visible);
  // Nothing moves while a part is held.
  Yard().FDragState = 1;
  for (uint16_t key : {37, 38, 39, 40}) Bar().ArrowKey(key);
  Bar().Group1Forward();
  EXPECT_EQ((std::vector<int32_t>{Yard().FFirstRow, Yard().RowEntry(1), Yard().FGroup1First}),
            (std::vector<int32_t>{1, 1, 13}));
}

TEST_F(ShipyardBar, GroupsScrollWithinTheOpenSlots) {
  // Hull kind 3 opens group-1 slots 14..19: the group shows five from its first.
  Bar().Group1Forward();
  Bar().Group1Forward();
  EXPECT_EQ(Yard().FGroup1First, 15);
  Bar().Group1Forward();
  EXPECT_EQ(Yard().FGroup1First, 15);
  EXPECT_FALSE(Bar().FGroup1ForwardButton->Visible);
  Bar().Group1Back();
  Bar().Group1Back();
  Bar().Group1Back();
  EXPECT_EQ(Yard().FGroup1First, 13);
  EXPECT_FALSE(Bar().FGroup1BackButton->Visible);
  EXPECT_TRUE(Bar().FGroup1ForwardButton->Visible);
  // Group 2 (28..33) shows four from its first.
  for (int k = 0; k < 4; ++k) Bar().Group2Forward();
  EXPECT_EQ(Yard().FGroup2First, 30);
  // Scrolled off the cabin, rectangle 13 shows slot 14.
  Bar().Group1Forward();
  EXPECT_EQ(Yard().SlotOfRect(13), 14);
  EXPECT_FALSE(Yard().RectShowsCabin(13));
}

TEST_F(ShipyardBar, ChannelButtonCyclesOneChannelShortOfTheBar) {
  TMarn_DlgButton& button = *Bar().FChannelButton;
  for (const uint8_t ninth : {0, 1}) {
    vdtest::ReceiveGameMasterFlag(ninth);
    button.SetChannel(0);
    std::vector<int32_t> seen;
    for (int k = 0; k < 9; ++k) {
      button.LeftButtonDown(0, 0, 0);
      seen.push_back(button.ChannelIndex);
    }
    const std::vector<int32_t> want =
        ninth ? std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 0, 1} : std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 1, 2};
    EXPECT_EQ(seen, want) << int{ninth};
    // The control bar's channel follows.
    EXPECT_EQ(w.controlBar.ChatChannelPosition, button.ChannelIndex);
    EXPECT_EQ(w.controlBar.FChannelButton->Caption, button.Caption);
  }
  vdtest::ReceiveGameMasterFlag(0);
  // The channel pop-up of the stock bar passes the row it was pressed on.
  TMarn_ChannelPop& pop = *Bar().FChannelPop;
  EXPECT_EQ((std::vector<int32_t>{pop.Left, pop.Top, TMarn_ChannelPop::RowCount()}),
            (std::vector<int32_t>{152, 322, 8}));
  pop.LeftButtonDown(0, pop.Left + 20, pop.Top + 14 + 18 * 4 + 3);
  EXPECT_EQ(button.ChannelIndex, 4);
  EXPECT_EQ(w.controlBar.ChatChannelPosition, 4);
  EXPECT_EQ(TMarn_ChannelPop(2).Left, 140);
}

TEST_F(ShipyardBar, WhisperTargetByName) {
  Bar().SetTalkTargetByName("Bo");
  EXPECT_EQ(w.controlBar.FTalkTargetId, ShipyardWorld::kOtherId);
  EXPECT_EQ(Bar().FChannelButton->ChannelIndex, 1);
  ASSERT_FALSE(w.LogLines().empty());
  EXPECT_NE(w.LogLines().back().find(GBK("交谈对象设为 ") + "Bo"), std::string::npos);
  Bar().SetTalkTargetByName("Zed");
  EXPECT_EQ(LastNotice(), "Zed" + GBK(" 不在游戏中"));
  EXPECT_EQ(w.controlBar.FTalkTargetId, ShipyardWorld::kOtherId);
}

TEST_F(ShipyardBar, MakingWindowListsAndPagesTheMakeableParts) {
  const TRect position = TMarn_BuildShip::PositionRect(1);
  Yard().MouseDown(position.Left + 5, position.Top + 5);
  ASSERT_NE(vr_DoShipItem, nullptr);
  TMarn_DoShipItem& window = *vr_DoShipItem;
  EXPECT_EQ(Yard().FMakingOpen, 1);
  EXPECT_FALSE(Bar().FChatLine->Visible);
  std::vector<int32_t> ids;
  for (const auto& p : window.FParts) ids.push_back(p.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 9, 10, 20, 21, 22, 23, 24, 30, 40, 45, 50, 60, 100}));
  // Presses on the screen are the window's while it is open.
  Yard().MouseDown(position.Left + 5, position.Top + 5);
  EXPECT_EQ(vr_DoShipItem, &window);
  window.PageForward();
  EXPECT_EQ(window.FFirst, 13);
  ClickRow(window, 0);
  EXPECT_EQ(window.FChosen, 13);
  ASSERT_TRUE(Yard().FMakingPic);
  EXPECT_EQ(Yard().FMakingPic->PixelAt(0, 0), vdtest::YardPartColour(100, 2));
  window.PageForward();
  EXPECT_EQ(window.FFirst, 13);
  window.PageBack();
  EXPECT_EQ(window.FFirst, 0);
  window.Close();
  EXPECT_EQ(vr_DoShipItem, nullptr);
  EXPECT_EQ(Yard().FMakingOpen, 0);
  EXPECT_TRUE(Bar().FChatLine->Visible);
  // Hull kind 3 keeps its group-2 buttons.
  EXPECT_TRUE(Bar().FGroup2ForwardButton->Visible);
}

TEST_F(ShipyardBar, MakingOneselfTestsMaterialsAndSkills) {
  w.UseNamedItems({{44155, "Wood"}});
  Yard().OpenMaking();
  TMarn_DoShipItem& window = *vr_DoShipItem;
  ClickRow(window, 0);  // the sail
  window.MakeMyself();
  EXPECT_EQ(LastNotice(), "Wood" + GBK("原料不够"));
  for (int k = 0; k < 2; ++k) w.role.AddBagItem(44155, 0, 0, 0);
  window.MakeMyself();
  EXPECT_EQ(LastNotice(), GBK("工匠技能不足"));
  EXPECT_TRUE(w.Sent().empty());
  w.role.FWorkSkillsA[1].Level = 3;
  // Nothing while the captain already makes a part.
  Yard().FOwnPosition = 2;
  window.MakeMyself();
  EXPECT_TRUE(w.Sent().empty());
  Yard().FOwnPosition = 0;
  window.MakeMyself();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x9C, 2, 0xF4, 1, 0, 0, 7, 5, 0, 0, 0, 0})}));
  EXPECT_EQ(vr_DoShipItem, nullptr);
}

TEST_F(ShipyardBar, HiringAMakerAsksNameAndWage) {
  Yard().OpenMaking();
  ClickRow(*vr_DoShipItem, 2);  // the mast
  struct Row {
    const char* name;
    std::string wage;  // empty: Cancel
    bool cancel;
    std::vector<std::string> sent;
    bool stillOpen;
  };
  const std::vector<Row> rows = {
      {"Zed", "100", false, {}, true},
      {"Bo", "", true, {}, false},
      {"Bo", "", false, {}, false},
      {"Bo", "250", false, {Bytes({0x9C, 2, 0xF5, 1, 0, 0, 7, 10, 250, 0, 0, 0})}, false},
  };
  for (const Row& r : rows) {
    if (!vr_DoShipItem) {
      Yard().OpenMaking();
      ClickRow(*vr_DoShipItem, 2);
    }
    vr_DoShipItem->HireMaker();
    ASSERT_NE(vr_MarnTextInputForm, nullptr) << r.name;
    EXPECT_EQ(vr_MarnTextInputForm->Prompt, GBK("请选择要帮你做「") + "Mast" + GBK("」物件的人？"));
    vr_MarnTextInputForm->EditBox->SetText(r.name);
    vr_MarnTextInputForm->OkClick();
    w.menus.ProcessQueues();
    if (r.cancel)
      w.prompt.Cancel();
    else
      w.prompt.Confirm(r.wage);
    EXPECT_EQ(w.Sent(), r.sent) << r.name << " " << r.wage;
    EXPECT_EQ(vr_DoShipItem != nullptr, r.stillOpen) << r.name << " " << r.wage;
  }
  // Nobody near the dock: nobody to ask.
  Yard().OpenMaking();
  ClickRow(*vr_DoShipItem, 2);
  w.men.ManAt(w.men.IndexOfId(ShipyardWorld::kOtherId))->SetX(3000);
  vr_DoShipItem->HireMaker();
  EXPECT_EQ(LastNotice(), GBK("码头附近无人可邀请"));
}

}  // namespace shipyard_bar_test

namespace shipyard_bar_test {

// The hover over the hull in a frame: the frame "seaf22" on a rectangle whose
// slot holds a part, the cabin's own included, and the slot's tip; an empty
// open slot shows neither.
TEST(ShipyardBarHover, FilledHullSlotsAndTheCabinAreFramed) {
  struct Row {
    const char* name;
    int32_t rect;           // hull rectangle under the mouse
    bool framed;            // "seaf22" on the rectangle
    std::string firstLine;  // the tip's first line, empty: none
  };
  const std::vector<Row> rows = {
      {"the cabin", 13, true, GBK("舰长室")},
      {"a slot with its mast", 1, true, "Mast"},
      {"an open empty slot", 4, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ShipyardWorld w;
    vdtest::RecordingCanvas canvas;
    const int32_t frame = canvas.AddPicture("seaf22", 60, 60);
    ASSERT_TRUE(w.Enter(3, {{1, 10, 30}}));
    const TRect at = TMarn_BuildShip::HullRect(r.rect);
    w.menus.MouseMove(0, at.Left + 30, at.Top + 30);
    canvas.Clear();
    w.menus.PaintAll();
    bool framed = false;
    for (const auto& op : canvas.PicturesDrawn(frame)) framed = framed || (op.x == at.Left && op.y == at.Top);
    EXPECT_EQ(framed, r.framed);
    const std::vector<std::string> texts = canvas.Texts();
    const bool tipped = !r.firstLine.empty() && std::find(texts.begin(), texts.end(), r.firstLine) != texts.end();
    EXPECT_EQ(tipped, !r.firstLine.empty());
  }
}

}  // namespace shipyard_bar_test
