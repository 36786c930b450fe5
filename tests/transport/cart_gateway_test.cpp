// Riding a public cart in the running client over TCP (loopback test
// gateway, headless host): the server's vehicle reports put the own
// character on a cart entering map 1000, a click on the moving cart shows
// its inside, an alighting click on the way is refused without a request,
// and at a station the confirmed alighting reaches the server with the
// travelling group's seats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/sea/boat_menu_temp.h"
#include "features/sea/marn_channel_pop.h"
#include "features/sea/marn_dlg_button.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/cart_fixtures.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/menu_pic_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/select_talker_form.h"
#include "windows/control/control_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace cart_gateway_test {

constexpr uint32_t kRival = 600;

class CartGatewayTest : public vdtest::ShellFixture {
 protected:
  bool NoticeShown(const char* Utf8) const {
    const std::string text = platform::Utf8ToGbk(Utf8);
    for (const auto& n : vr_NoteForm->FNotices)
      if (n.Text == text) return true;
    return false;
  }
};

TEST_F(CartGatewayTest, BoardingRidingAndAlightingWithTheGroup) {
  vdtest::CartLineOneGeometry::Make().WriteTo(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  ASSERT_NE(vr_CartManager, nullptr);

  // The own man leads a travelling group with Cat (79).
  vdtest::ManRecord cat;
  cat.x = 320;
  cat.y = 220;
  cat.name = "Cat";
  gw.SendMessage(97, vdtest::MenViewPayload({{79, 1000, cat}}));
  gw.SendMessage(42, vdtest::PayloadBuilder().Int(4711).Word(20).Raw("Blue").Bytes());
  gw.SendMessage(47, vdtest::PayloadBuilder().Byte(1).Int(79).Int(4711).Bytes());
  Tvr_Man& own = *vr_Mans->MyRole;
  ASSERT_TRUE(FramesUntil([&] { return own.FGroup && own.FGroup->FCount == 1; }));

  // Run 1 of line 1 stands at stop 2 with Cat aboard, then enters map 1000
  // with the own character too.
  gw.SendMessage(185, vdtest::CartStandingPayload({{101, 3, {{79, 2}}}}));
  gw.SendMessage(185, vdtest::CartEnteringPayload(101, 10, {{4711, 5}, {79, 2}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FGetOnCartID == 101; }));
  TMarn_Cart& cart = *vr_CartManager->CartAt(vr_CartManager->IndexOfCart(101));
  EXPECT_EQ(cart.FMoving, 1);
  // The rules that look at the boarded vehicle see it: no item is used on
  // the cart.
  EXPECT_FALSE(CanUseItemHere());
  EXPECT_TRUE(NoticeShown("坐马车时无法使用此物品"));
  gw.TakeReceived();

  // The moving cart under the mouse (the window manager's hover object; the
  // demo's sprites hold no cart picture to find it by): a click shows its inside.
  const int32_t sx = cart.FX - vr_MapCtrl->FViewX, sy = cart.FY - vr_MapCtrl->FViewY;
  Input(platform::InputKind::MouseMove, sx, sy - 20);
  Frame();
  MenuHandler->FHoverObject = &cart;
  Input(platform::InputKind::MouseDown, sx, sy - 20);
  Input(platform::InputKind::MouseUp, sx, sy - 20);
  Frame();
  const bool inside = vr_CartManager->FInsideView == 1;
  ASSERT_TRUE(inside);
  Frame();
  for (Tvr_GrBasic* button : vr_StageCtrl->CartButtons) EXPECT_TRUE(button->Visible);

  // Alighting while it moves: refused, nothing sent.
  Tvr_GrBasic& alight = *vr_StageCtrl->CartButtons[1];
  alight.LeftButtonDown(0, 1, 1);
  Frame(true);
  EXPECT_TRUE(NoticeShown("还未靠站请稍候"));
  for (int i = 0; i < 20; ++i) Frame(true);
  for (const auto& r : gw.TakeReceived()) EXPECT_NE(r.code, 153);

  // Held at station 6: the confirmed alighting names the group's seats.
  gw.SendMessage(185, vdtest::CartArrivalPayload(101, 6, {}));
  ASSERT_TRUE(FramesUntil([&] { return cart.FAtStation == 1 && cart.FMoving == 0; }));
  for (int i = 0; i < 15; ++i) Frame();  // the button's pressed frame ends
  alight.LeftButtonDown(0, 1, 1);
  Frame();
  ASSERT_NE(vr_ConfirmForm, nullptr);
  ASSERT_TRUE(vr_ConfirmForm->Visible);
  EXPECT_EQ(vr_ConfirmForm->Prompt, platform::Utf8ToGbk("确定要在此站下车？"));
  vr_ConfirmForm->OkClick();
  const auto requests = AwaitRequests(gw, 153);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0],
            vdtest::PayloadBuilder().Byte(153).Byte(4).Word(101).Byte(6).Int(4711).Byte(5).Int(79).Byte(2).Bytes());
  EXPECT_EQ(vr_CartManager->FInsideView, 0);
  // The server lets the own character off at station 6: on foot again.
  gw.SendMessage(185, vdtest::CartArrivalPayload(101, 6, {{4711, 5}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FGetOnCartID == 0; }));
  vr_NoteForm->FNotices.clear();
  CanUseItemHere();
  EXPECT_FALSE(NoticeShown("坐马车时无法使用此物品"));
}

TEST_F(CartGatewayTest, AWhisperPartnerTypedOnTheFerryReachesTheServer) {
  // The ferry bar's channel picker button, the whisper-target dialog's
  // background and its OK and Cancel strips.
  dir.WriteFile("share/pic\\menu8.mrg", vdtest::ArchiveWriter()
                                            .Add("btn001", vdtest::SolidMenuPic(20, 20, 0x8410))
                                            .Add("ivt002", vdtest::SolidMenuPic(205, 142, 0x4208))
                                            .Add("ivt003", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Add("ivt003s", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Add("ivt004", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Add("ivt004s", vdtest::SolidMenuPic(96, 20, 0x8410))
                                            .Build());
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  // The rival is a known player by name.
  gw.SendMessage(64, vdtest::PayloadBuilder().Int(kRival).PlayerInfo("Rival", "R", 1, 2, 0, 0, 0).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerManager->IndexOfName("Rival") >= 0; }));
  // The own man boards the first ferry of line 5: its bar stands in for the
  // hidden control bar.
  gw.SendMessage(185, vdtest::CartStandingPayload({{501, 1, {}}}));
  gw.SendMessage(185, vdtest::CartBoardingPayload(501, {{4711, 1}}));
  ASSERT_TRUE(FramesUntil([] { return vr_BoatMenuTemp != nullptr; }));
  TMarn_BoatMenuTemp& bar = *vr_BoatMenuTemp;
  ASSERT_FALSE(vr_ControlForm->Visible);
  gw.TakeReceived();
  host->Advance(2000);  // the chat pause
  Frame();
  const auto whispers = [&](int frames) {
    std::vector<std::string> lines;
    FramesUntil(
        [&] {
          for (const vdtest::DecodedRequest& r : gw.TakeReceived())
            if (r.code == 3) lines.push_back(r.payload);
          return !lines.empty();
        },
        frames);
    return lines;
  };
  const auto refusals = [] {
    int n = 0;
    for (const Tvr_NoteForm::Notice& notice : vr_NoteForm->FNotices) n += notice.Text == GBK("未选定交谈对象");
    return n;
  };
  const auto typeLine = [&](const std::string& text) {
    const TRect line = bar.FChatLine->ScreenRect();
    ClickAt(line.Left + 20, line.Top + 10);
    ASSERT_EQ(MenuHandler->FFocus, bar.FChatLine);
    Type(text);
    Frame();
    Key(13);
    Frame();
  };

  // The bar's channel pop-up: row 1 (whisper) chooses the bar's channel and
  // opens the dialog, its edit box focused.
  const auto pickWhisper = [&] {
    ClickAt(148, 588);
    ASSERT_TRUE(FramesUntil([&] { return bar.FChannelPop->Visible != 0; }, 20));
    const TMarn_ChannelPop& pop = *bar.FChannelPop;
    ClickAt(pop.Left + 20, pop.Top + 14 + Tvr_ChannelPop::kRowHeight + 5);
    ASSERT_EQ(bar.FChannelButton->ChannelIndex, 1);
    ASSERT_TRUE(FramesUntil([] { return MenuHandler->FFocus == vr_SelectTalkerForm->NameEdit; }, 20));
  };

  // Cancel first: no partner, and a whisper line is refused with its notice.
  pickWhisper();
  ASSERT_FALSE(HasFatalFailure());
  const TRect cancel = vr_SelectTalkerForm->CancelButton->ScreenRect();
  ClickAt(cancel.Left + 10, cancel.Top + 10);
  ASSERT_TRUE(FramesUntil([] { return vr_SelectTalkerForm->Visible == 0; }, 50));
  typeLine("hi");
  EXPECT_EQ(refusals(), 1);
  EXPECT_TRUE(whispers(20).empty());

  // Again; the name typed and OK clicked: the next line goes to the rival.
  host->Advance(2000);
  pickWhisper();
  ASSERT_FALSE(HasFatalFailure());
  Type("Rival");
  Frame();
  const TRect ok = vr_SelectTalkerForm->OkButton->ScreenRect();
  ClickAt(ok.Left + 10, ok.Top + 10);
  EXPECT_EQ(bar.FChannelButton->ChannelIndex, 1);
  EXPECT_EQ(MenuHandler->FFocus, bar.FChatLine);
  ASSERT_TRUE(FramesUntil([] { return vr_SelectTalkerForm->Visible == 0; }, 50));
  typeLine("hello");
  const std::vector<std::string> lines = whispers(100);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], vdtest::PayloadBuilder().Int(kRival).Byte(0).Raw("hello").Bytes());
  EXPECT_EQ(refusals(), 1) << "only the line before the partner was refused";
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace cart_gateway_test
