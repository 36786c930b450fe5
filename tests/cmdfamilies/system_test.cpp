// The panel's account, trading, mail and display actions (tab 6): the panel ids that run
// other action numbers, the account windows, the service mail, the lists,
// the coin exchange and mall queries and the character-set switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/events/sivo_inquire_qa.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/cmd_family_world.h"
#include "support/glyph_writer.h"
#include "support/own_value_messages.h"
#include "text/glyph_tables.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/keld_editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "windows/items/command_panel_lists.h"
#include "windows/control/delete_role_form.h"
#include "windows/control/month_card_form.h"
#include "windows/control/select_recharge_form.h"
#include "windows/control/set_back_music_form.h"
#include "windows/items/marn_form.h"
#include "world/role_sync_info.h"

namespace {

using vdtest::CmdFamilyWorld;

// FLastAction holds the action number and not the panel id. The two ranges overlap, so 8019 is the
// panel's id for the prizes and at the same time the action behind the mail's id 8012. The other
// tests here pass panel ids to Run.
TEST(SystemCommands, PanelIdsRunTheirActions) {
  {
    CmdFamilyWorld w;
    w.Run(8007);
    EXPECT_EQ(w.panel->FLastAction, 8008);
    EXPECT_NE(vr_SelectRechargeForm, nullptr);
    EXPECT_EQ(vr_MonthCardForm, nullptr);
  }
  {
    CmdFamilyWorld w;
    w.Run(8019);
    EXPECT_EQ(w.panel->FLastAction, 8021);
    ASSERT_NE(vr_SivoInquireQA, nullptr);
    EXPECT_TRUE(MenuHandler && MenuHandler->IsRegistered(vr_SivoInquireQA));
  }
  {
    CmdFamilyWorld w;
    w.Run(8012);
    EXPECT_EQ(w.panel->FLastAction, 8019);
    EXPECT_NE(vr_EditMailForm, nullptr);
  }
}

// Server number 350 changes what the recharge command does: without the bit it is refused, with it
// the month card window opens. In a plain world the same command opens the selection window, as
// the test before shows.
TEST(SystemCommands, RechargeOnTheFourthBandNeedsTheServiceBit) {
  CmdFamilyWorld w;
  // Both come with the own character's full state.
  vdtest::FullStateTail tail;
  tail.serverNumber = 350;
  vdtest::ReceiveFullStateTail(tail);
  w.Run(8007);
  EXPECT_EQ(w.LastNotice(), GBK("充值功能暂时未开放"));
  EXPECT_EQ(vr_MonthCardForm, nullptr);
  EXPECT_EQ(vr_SelectRechargeForm, nullptr);
  // Only the bit changes and the server number stays 350; the whole state is received again, as it
  // would come from the server.
  tail.featureBits = 8;
  vdtest::ReceiveFullStateTail(tail);
  w.Run(8007);
  EXPECT_NE(vr_MonthCardForm, nullptr);
  EXPECT_EQ(vr_SelectRechargeForm, nullptr);
}

// The recipient is filled in and cannot be edited, and the friend and archive buttons are off. The
// title is therefore the first field left to the player and gets the focus.
TEST(SystemCommands, ServiceMailIsLockedToTheCustomerService) {
  CmdFamilyWorld w;
  w.Run(8012);
  ASSERT_NE(vr_EditMailForm, nullptr);
  EXPECT_EQ(w.panel->FServiceMailFlag, 1);
  EXPECT_EQ(vr_EditMailForm->FToEdit->Text, GBK("客服中心"));
  EXPECT_EQ(vr_EditMailForm->FToEdit->Editable, 0);
  EXPECT_TRUE(vr_EditMailForm->FTitleEdit->Text.empty());
  EXPECT_EQ(vr_EditMailForm->FFriendButton->Enabled, 0);
  EXPECT_EQ(vr_EditMailForm->FArchiveButton->Enabled, 0);
  EXPECT_EQ(w.ui.menus().FFocus, vr_EditMailForm->FTitleEdit);
}

// The limit is inclusive: 9,999 is refused before any window opens and exactly 10,000 opens the
// input form with kind 4.
TEST(SystemCommands, AuctionQueryCostsTenThousand) {
  CmdFamilyWorld w;
  w.role.FMoney = 9999;
  w.Run(8011);
  EXPECT_EQ(w.LastNotice(), GBK("钱不够"));
  EXPECT_EQ(vr_MarnTextInputForm, nullptr);
  w.role.FMoney = 10000;
  w.Run(8011);
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_MarnTextInputForm->Kind, 4);
}

TEST(SystemCommands, PrizesTwiceKeepTheFirstWindow) {
  CmdFamilyWorld w;
  w.Sent();
  w.Run(8019);
  Tsivo_Inquire_QA* first = vr_SivoInquireQA;
  ASSERT_NE(first, nullptr);
  w.Run(8019);
  EXPECT_EQ(vr_SivoInquireQA, first);
  // The window asks for the scores once, when it is made.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{std::string("\x31\x0A", 2)});
}

TEST(SystemCommands, CoinExchangeAndMallAskUntilTheirTablesCame) {
  {
    CmdFamilyWorld w;
    // On a second server none of the three commands may send or open anything. The next block
    // needs a new world, since there the same commands have to work.
    vr_Commute->FSecondServer = true;
    w.Sent();
    w.Run(8015);
    w.Run(8014);
    w.Run(8019);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_EQ(vr_SivoInquireQA, nullptr);
  }
  {
    CmdFamilyWorld w;
    w.Sent();
    w.Run(8015);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{TRole_SyncInfo::SendQuery1()});
    // Reading the requests also takes them out of the list, so this second read is empty and the
    // next check starts clean.
    EXPECT_EQ(w.Sent(), std::vector<std::string>{});
    EXPECT_FALSE(w.choice.FShown);
    // Set by hand in place of the server's answer. From now on the same command opens the list
    // from the stored table and asks nothing.
    w.role.FSyncInfo.ExchangeReceived = true;
    w.Run(8015);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_TRUE(w.choice.FShown);
    EXPECT_EQ(w.choice.FTitle, GBK("娱乐币兑换"));
    // The list is closed before the next command. 8014 still has to ask, because the exchange
    // table's arrival says nothing about the mall's.
    w.choice.CloseChoice();
    w.Run(8014);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{TRole_SyncInfo::SendQuery2()});
  }
  // SendQuery1 returns the bytes of the request. They are written out here because the check above
  // uses the same function for its expected value and could not notice a changed byte.
  EXPECT_EQ(TRole_SyncInfo::SendQuery1(), std::string("\xc1\x06\x01", 3));
}

// The points are read from the role and written to the log, so no request may go out.
TEST(SystemCommands, RemainingPointsLine) {
  CmdFamilyWorld w;
  w.role.FRemainPoints = 1234;
  w.Sent();
  w.Run(8008);
  ASSERT_FALSE(w.LogMessages().empty());
  EXPECT_EQ(w.LogMessages().back(), GBK("系统讯息: 剩下点数:") + "1234" + GBK("    可玩期限：永久免费"));
  EXPECT_TRUE(w.Sent().empty());
}

// Each switch flips the configured character set: the glyph tables, the
// pictures' and texts' choice and the value written at shut-down all follow,
// and a second switch comes back.
TEST(SystemCommands, CharacterSetSwitchChangesTheSettingTheGlyphsAndTheSavedValue) {
  CmdFamilyWorld w;
  // Both glyph sets must be on disk, since each switch loads the other one. The test after this
  // writes only the first and expects the switch to fail.
  vdtest::WriteDefaultGlyphSet(w.data, 0, 1);
  vdtest::WriteDefaultGlyphSet(w.data, 1, 2);
  w.data.WriteFile("GameSetting.ini", "");
  const uint16_t savedFlag = FontSetFlag;
  const int32_t savedType = ChineseType;
  ChineseType = 0;
  LoadChineseType();
  InitFontTables();
  // The first row expects 1 after one switch, which holds only if the start is 0.
  ASSERT_EQ(ChineseType, 0);
  struct Row {
    int32_t type;
    uint16_t glyphs;
    bool simplified;
    const char* line;
  };
  // The order of the rows matters: they share one world, and the second switch starts from what
  // the first left. The first goes from 0 to 1, the second back to 0.
  const Row rows[] = {
      {1, 1, false, "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！"},
      {0, 0, true, "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    w.Run(8020);
    EXPECT_EQ(ChineseType, r.type);
    EXPECT_EQ(FontSetFlag, r.glyphs);
    EXPECT_EQ(IsSimplifiedChinese(false), r.simplified);
    ASSERT_FALSE(w.LogMessages().empty());
    // The expected line is UTF-8 in the source while the log holds GBK, so it is converted before
    // the comparison.
    EXPECT_EQ(w.LogMessages().back(), platform::Utf8ToGbk(r.line));
    // Shut-down writes the value, the next start reads it.
    SaveChineseType();
    // 5 is a value that neither row uses, so the check can pass only if the load has really read
    // the saved one.
    ChineseType = 5;
    LoadChineseType();
    EXPECT_EQ(ChineseType, r.type);
  }
  // One line for each switch and none for the saving and loading in between.
  EXPECT_EQ(w.LogMessages().size(), 2u);
  // Glyph tables, flag and type are globals that outlive the world, so they are freed or put back
  // for later tests.
  FreeFontTables();
  FontSetFlag = savedFlag;
  ChineseType = savedType;
}

TEST(SystemCommands, CharacterSetSwitchWithoutTheOtherSetKeepsTheFirst) {
  CmdFamilyWorld w;
  vdtest::WriteDefaultGlyphSet(w.data, 0, 1);
  const uint16_t saved = FontSetFlag;
  const int32_t savedType = ChineseType;
  ChineseType = 0;
  FontSetFlag = 0;
  w.Run(8020);
  EXPECT_EQ(FontSetFlag, 0);
  EXPECT_EQ(ChineseType, 0);
  // After a failed switch the tables must still be filled, or no text could be drawn. Flag and
  // type stay 0 and no success line is logged.
  EXPECT_FALSE(Font24Table.empty());
  EXPECT_TRUE(w.LogMessages().empty());
  FreeFontTables();
  FontSetFlag = saved;
  ChineseType = savedType;
}

// The head is told apart by the id in the faction's entry: with 5000, the own man's, leaving is
// refused, while with 6000 another man leads the school and the window opens.
TEST(SystemCommands, LeavingTheSchool) {
  {
    CmdFamilyWorld w;
    w.Run(8000);
    EXPECT_EQ(w.LastNotice(), GBK("你不属于任何门派"));
    w.SetOwnSchool(200);
    w.factions.SetFaction(5000, 200, GBK("本派"));
    w.Run(8000);
    EXPECT_EQ(w.LastNotice(), GBK("掌门人不能叛派"));
    EXPECT_EQ(vr_DeleteRoleForm, nullptr);
  }
  {
    CmdFamilyWorld w;
    w.SetOwnSchool(200);
    w.factions.SetFaction(6000, 200, GBK("本派"));
    w.Run(8000);
    EXPECT_NE(vr_DeleteRoleForm, nullptr);
  }
}

TEST(SystemCommands, MusicCommandOpensTheChooserModally) {
  CmdFamilyWorld w;
  w.Run(8013);
  ASSERT_NE(vr_SetBackMusicForm, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_SetBackMusicForm);
}

// Having no tips is not a refusal: the list still opens, with no lines in it.
TEST(SystemCommands, TipsListWithoutTips) {
  CmdFamilyWorld w;
  w.Run(8018);
  ASSERT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FPicName, "amuse21");
  EXPECT_TRUE(w.choice.FLines.empty());
  EXPECT_EQ(w.choice.FLineColor, 2113);
}

TEST(SystemCommands, LightEffectListChoosesAndTimedEffectListDoesNot) {
  CmdFamilyWorld w;
  w.Run(8021);
  ASSERT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FPicName, "add010");
  EXPECT_EQ(w.choice.FHead, GBK("光影名称"));
  EXPECT_EQ(w.choice.FTitleColor, 2047);
  ASSERT_TRUE(w.choice.OnChoose);
  // Without a light effect of the own man a pick asks nothing.
  w.choice.OnChoose(1);
  EXPECT_FALSE(w.confirm.Visible);
  w.choice.CloseChoice();
  w.ui.menus().SetModal(false, w.ui.menus().FModalForm);
  // The timed-effect list leaves no action of the list before it.
  w.Run(8024);
  // Both lists appear in the same choice window. An action left from the light effects would run
  // on a click in this list, so it has to be empty here.
  ASSERT_TRUE(w.choice.FShown);
  EXPECT_EQ(w.choice.FPicName, "add011");
  EXPECT_EQ(w.choice.FNote, GBK("剩余时间"));
  EXPECT_FALSE(w.choice.OnChoose);
}

}  // namespace
