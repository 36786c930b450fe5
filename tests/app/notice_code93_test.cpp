/*
 * Feeds hand-built payloads of server message 93 to ReceiveServerCode93 and checks what changes in
 * the game. The first byte selects a sub-code, often followed by an operation byte, and the rest
 * depends on those two. Results land in the message log, the system notices, the message box, the
 * role, the effect manager or a window, all supplied by the shared world the fixture inherits.
 * That state lasts through a test, so messages build on one another unless a test clears it.
 * Malformed input takes two paths: fields out of range throw, while missing fields read as zero or
 * end the work.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/receive_server_code93.h"
#include "app/server_notices.h"
#include "battle/engine/qm_fight.h"
#include "data/const_tables.h"
#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/mall/pell_store.h"
#include "features/growth/day_login.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/code93_payloads.h"
#include "support/code93_world.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "windows/items/command_panel_lists.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/role_sync_info.h"

namespace {

using code93::ReceiveServerCode93;
using vdtest::Code93;
using vdtest::PayloadBuilder;

// The world's kPotionId, kHasteEffect, kArtId and kFriendId are known to
// the tables; this one is not.
constexpr uint16_t kUnknownItemId = 40000;

// The game as far as code 93 reaches into it, from the shared world of the
// message.
class Code93Test : public ::testing::Test, public vdtest::Code93World {
 protected:
  // Besides collecting the texts, this checks that each line uses colour index 0, so every test
  // that reads the log checks that too.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : note.FNotices) {
      EXPECT_EQ(n.ColourIndex, 0);
      out.push_back(n.Text);
    }
    return out;
  }
  void ClearNotices() { note.FNotices.clear(); }
};

// Sub-codes whose whole effect is a line (or none) in the message log.
TEST_F(Code93Test, PayloadsToNotices) {
  struct Case {
    const char* name;
    std::string payload;
    std::vector<std::string> notices;
  };
  // The name the item table is expected to give for kPotionId, spelled out so that a failed lookup
  // cannot match.
  const std::string potion = GBK("大还丹");
  // The reason in 2/3 sits in the low byte of its word and is signed: 0x01FE and 0xFE both mean
  // -2, and 0x0100 | 28 acts as 28. When both an item and an effect are given, the item is named.
  // The raw bytes of the first notice 20 case show the layout: sub-code 5, word 20 with the low
  // byte first, one parameter, the 32-bit id 0x9227 (37,415) and a text length of 0. An empty
  // string as expected notice means a blank line was logged, unlike an empty list.
  const Case cases[] = {
      {"reward refresh too early", Code93(1, 2), {GBK("还未到刷新时间")}},
      {"add failed 1", Code93(2, 1).Byte(1).Int(0), {GBK("效果添加失败")}},
      {"add failed 3", Code93(2, 1).Byte(3).Int(0), {GBK("效果添加失败")}},
      {"add condition", Code93(2, 1).Byte(2).Int(0), {GBK("条件不足,无法添加效果")}},
      {"add inside known effect", Code93(2, 1).Byte(4).Int(kHasteEffect), {GBK("疾风效果内无法使用")}},
      {"add inside unknown effect", Code93(2, 1).Byte(4).Int(7), {GBK("效果内无法使用")}},
      {"add item used", Code93(2, 1).Byte(5).Int(kPotionId), {"<" + potion + ">" + GBK("物品已使用")}},
      {"add item 0", Code93(2, 1).Byte(5).Int(0), {}},
      {"add other result", Code93(2, 1).Byte(6).Int(kPotionId), {}},
      {"refused online too short", Code93(2, 3).Word(27).Int(0).Int(3), {GBK("上线时间不足，需要3小时")}},
      {"refused online too long", Code93(2, 3).Word(0x0100 | 28).Int(0).Int(0), {GBK("上线时间过高")}},
      {"refused other kind", Code93(2, 3).Word(5).Int(kHasteEffect).Int(3), {}},
      {"refused -2 nothing named", Code93(2, 3).Word(0x01FE).Int(0).Int(0), {}},
      {"refused -2 item",
       Code93(2, 3).Word(0xFE).Int(kHasteEffect).Int(kPotionId),
       {"[" + potion + "]" + GBK("使用期间，无法自修")}},
      {"refused -2 effect", Code93(2, 3).Word(0xFE).Int(kHasteEffect).Int(0), {GBK("[疾风]使用期间，无法自修")}},
      {"refused -2 unknown effect", Code93(2, 3).Word(0xFE).Int(8).Int(0), {GBK("无法使用")}},
      {"refused -1 item", Code93(2, 3).Word(0xFF).Int(0).Int(kPotionId), {"[" + potion + "]" + GBK("已使用")}},
      {"refused -1 effect", Code93(2, 3).Word(0xFF).Int(kHasteEffect).Int(0), {GBK("[疾风]已使用")}},
      {"refused -5 item", Code93(2, 3).Word(0xFB).Int(0).Int(kPotionId), {potion + GBK("无法使用")}},
      {"refused -5 effect", Code93(2, 3).Word(0xFB).Int(kHasteEffect).Int(0), {GBK("疾风效果添加失败")}},
      {"refused -5 unknown effect", Code93(2, 3).Word(0xFB).Int(9).Int(0), {GBK("效果添加失败")}},
      {"move failed", Code93(3, 2).Byte(2), {GBK("移动失败")}},
      {"move in jail", Code93(3, 2).Byte(15), {GBK("监狱中，不能移动")}},
      {"move mate on cart", Code93(3, 2).Byte(14), {GBK("队友在搭车中，不能移动")}},
      {"move reason 7", Code93(3, 2).Byte(7), {}},
      {"move reason 16", Code93(3, 2).Byte(16), {}},
      {"daily reward taken", Code93(4, 2).Byte(0), {GBK("领取每日奖励成功")}},
      {"daily reward failed", Code93(4, 2).Byte(1), {GBK("领取每日奖励失败")}},
      {"daily reward cut short", Code93(4, 2), {}},
      {"notice 20 known item", vdtest::Bytes({5, 0x14, 0, 1, 0x27, 0x92, 0, 0, 0, 0}), {potion + NoticeText(20)}},
      {"notice 20 unknown item", Code93(5).Word(20).Byte(1).Int(kUnknownItemId).String16(""), {""}},
      {"notice 21", Code93(5).Word(21).Byte(1).Int(kPotionId).String16(""), {""}},
      {"notice 5 with percent", Code93(5).Word(5).Byte(0), {NoticeText(5)}},
      {"notice empty row", Code93(5).Word(15).Byte(0), {}},
      {"notice past table", Code93(5).Word(400).Byte(0), {}},
      {"art proficiency", Code93(6).Int(kArtId).Int(12), {GBK("武功<太极拳>获得熟练度12")}},
      {"art unknown", Code93(6).Int(kArtId + 1).Int(12), {}},
      {"art no amount", Code93(6).Int(kArtId).Int(0), {}},
      {"unknown sub-code", Code93(13, 1).Int(5), {}},
      {"empty payload", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log grows with each message, so it is emptied to leave only this case's lines.
    ClearNotices();
    ReceiveServerCode93(c.payload);
    EXPECT_EQ(Notices(), c.notices);
  }
  // Checked once for the whole table: none of these messages may also reach the system notices or
  // the message box.
  EXPECT_TRUE(systemNotices.empty());
  EXPECT_TRUE(message.FShown.empty());
}

// Oversized counts, rows and ids end the message with a range error, which
// the dispatcher's guard turns into "go on with the next message".
TEST_F(Code93Test, BadFieldsEndTheMessage) {
  // Six parameters are one count that both notice sub-codes must refuse, whatever the parameters
  // hold.
  const std::vector<vdtest::NoticeParam> six(6, {1, "x"});
  struct Case {
    const char* name;
    std::string payload;
  };
  PayloadBuilder sub5 = Code93(5).Word(3);
  PayloadBuilder sub7 = Code93(7).Byte(2).Word(3);
  // Ids and values are sent as 32 bits but kept as 16. Cut down silently, 65536 would become 0 and
  // 70000 would become 4464, a different item. A field of 2^31 does not fit a signed 32-bit
  // integer. Slayer rows are numbered from 1 to 5, so 0 and 6 are the nearest rows outside.
  const Case cases[] = {
      {"six notice params", vdtest::AppendNoticeParams(sub5, six)},
      {"six system notice params", vdtest::AppendNoticeParams(sub7, six)},
      {"notice item id above 16 bits", Code93(5).Word(20).Byte(1).Int(65536).String16("")},
      {"used item id above 16 bits", Code93(2, 1).Byte(5).Int(70000)},
      {"int field of 2^31", Code93(2, 1).Byte(5).DWord(0x80000000u)},
      {"slayer row 0", Code93(8, 2).Byte(1).Byte(0).Int(5).String16("a")},
      {"slayer row 6", Code93(8, 3).Byte(1).Byte(6).Int(5).Byte(1)},
      {"slayer value above 16 bits", Code93(8, 2).Byte(1).Byte(1).Int(65536).String16("a")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ReceiveServerCode93(c.payload), vd::RangeError);
  }
  // The throw must come before anything is logged, so a bad message leaves no half-finished
  // notice.
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(systemNotices.empty());
}

TEST_F(Code93Test, SystemNoticesGoToTheStageControllerWithTheirKind) {
  ReceiveServerCode93(Code93(7).Byte(6).Word(28).Byte(0));
  // The parameter's value is a sect code, which is expected to come out as the sect's name in
  // angle brackets before the notice text.
  PayloadBuilder sect = Code93(7).Byte(2).Word(22);
  ReceiveServerCode93(vdtest::AppendNoticeParams(sect, {{kSectCodes[0], ""}}));
  // Kind 4 stops after the index: the bytes behind it are not parameters.
  ReceiveServerCode93(Code93(7).Byte(4).Word(28).Byte(9).Int(1));
  // An index with no text to show adds nothing, so it must not leave an empty entry. The count of
  // 9 in the kind 4 message above would be too large if it were read, and that message must not
  // throw.
  ReceiveServerCode93(Code93(7).Byte(6).Word(101).Byte(0));

  // Four messages were sent and two entries are expected, in the order of arrival.
  ASSERT_EQ(systemNotices.size(), 2u);
  EXPECT_EQ(systemNotices[0], std::make_pair(uint8_t{6}, NoticeText(28)));
  EXPECT_EQ(systemNotices[1], std::make_pair(uint8_t{2}, "<" + SectNames()[0] + ">" + NoticeText(22)));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Code93Test, NoticeParamsAreKeptFromTheLastNotice) {
  PayloadBuilder b = Code93(5).Word(3);
  ReceiveServerCode93(vdtest::AppendNoticeParams(b, {{11, "a"}, {22, GBK("乙")}}));
  // The parameters are kept in a global after the text is built, so they can be read once the
  // message is done.
  EXPECT_EQ(NoticeParams[0].Value, 11);
  EXPECT_EQ(NoticeParams[1].Text, GBK("乙"));
  // A notice without parameters resets the slots. Otherwise its text could pick up values from the
  // notice before it.
  ReceiveServerCode93(Code93(5).Word(3).Byte(0));
  EXPECT_EQ(NoticeParams[0].Value, 0);
  EXPECT_EQ(NoticeParams[1].Text, "");
}

TEST_F(Code93Test, TimedEffectsStartEndAndTell) {
  // The last three numbers of the entry are its parameters P1, P2 and P3, given here as 1, 2 and 3
  // so that their order can be told apart.
  ReceiveServerCode93(vdtest::EffectStarts(1, {{kHasteEffect, 0, 0, 1, 2, 3}}));
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("移动速度提升")});
  TEffectOperator* slot = vr_EffectManager->FindEffect(kHasteEffect);
  ASSERT_NE(slot, nullptr);
  // The state is copied out of the slot, and the checks below work on that copy.
  TEffectState state;
  slot->CopyState(state);
  // Values A and B stay 0; P3, P2, P1 fill C, D and E in that order.
  EXPECT_EQ(state.ValueA, 0);
  EXPECT_EQ(state.ValueB, 0);
  EXPECT_EQ(state.ValueC, 3);
  EXPECT_EQ(state.ValueD, 2);
  EXPECT_EQ(state.ValueE, 1);

  ClearNotices();
  // 3,725,000 ms is 3,600 + 120 + 5 seconds, so the line reads 1 hour, 2 minutes and 5 seconds.
  // The three entries together log only two lines.
  ReceiveServerCode93(vdtest::EffectStarts(
      2, {{kHasteEffect, 1, 3'725'000, 0, 0, 0}, {kHasteEffect, 2, 5'000, 0, 0, 0}, {600, 0, 5'000, 0, 0, 0}}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("移动速度提升,剩余时间为1时2分5秒"), GBK("效果添加成功")}));
  // Effect 600 is kept by the manager although the messages have no name for it.
  EXPECT_NE(vr_EffectManager->FindEffect(600), nullptr);

  ClearNotices();
  PayloadBuilder ends = Code93(2, 2);
  // Three ids are announced, but the 0 in the middle names no effect and gives no line. The entry
  // behind it must still be handled.
  ReceiveServerCode93(ends.Byte(3).Byte(3).Int(kHasteEffect).Int(0).Int(600));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("疾风效果到达使用时间"), GBK("效果到达使用时间")}));
  // Telling the player is not enough: an ended effect must also be gone from the manager, named or
  // not.
  EXPECT_EQ(vr_EffectManager->FindEffect(kHasteEffect), nullptr);
  EXPECT_EQ(vr_EffectManager->FindEffect(600), nullptr);
}

TEST_F(Code93Test, EffectListCutShortStartsNothingFromMissingEntries) {
  // Three entries announced, one sent.
  std::string payload = vdtest::EffectStarts(4, {{kHasteEffect, 0, 0, 0, 0, 0}});
  // Byte 3 of the payload holds the number of entries, so overwriting it announces more than were
  // sent.
  payload[3] = 3;
  ReceiveServerCode93(payload);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("移动速度提升")});
  // The two missing entries would read as zeros. They must not be started as effects with id 0.
  EXPECT_EQ(vr_EffectManager->Count(), 1);
}

TEST_F(Code93Test, EffectBitsAndSlayerValuesAreStored) {
  // The top bit is set on purpose: the bits are a full unsigned 32-bit value, unlike the id
  // fields, where this bit is a range error.
  ReceiveServerCode93(Code93(2, 4).DWord(0x80000005u));
  EXPECT_EQ(role.FEffectBits, 0x80000005u);

  ReceiveServerCode93(Code93(8, 1).Word(4321));
  EXPECT_EQ(role.FSlayerValue, 4321);
  // Rows count from 1 in the message and from 0 in the array, so row 1 fills entry 0 and row 5
  // fills entry 4. The rows between keep what they had. 65535 is the largest value accepted.
  ReceiveServerCode93(Code93(8, 2).Byte(2).Byte(1).Int(65535).String16(GBK("李四")).Byte(5).Int(7).String16("z"));
  EXPECT_EQ(role.FSlayerRanks[0].Name, GBK("李四"));
  EXPECT_EQ(role.FSlayerRanks[0].Value, 65535);
  EXPECT_EQ(role.FSlayerRanks[4].Name, "z");
  // The second list carries a kind byte behind the value instead of a name.
  ReceiveServerCode93(Code93(8, 3).Byte(1).Byte(3).Int(900).Byte(2));
  EXPECT_EQ(role.FSecondRanks[2].Kind, 2);
  EXPECT_EQ(role.FSecondRanks[2].Value, 900);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Code93Test, OnlyTheFirstLoginDayMessageOpensTheRewardWindow) {
  ReceiveServerCode93(Code93(4, 1).Word(0x0100).Word(3));  // high byte set: no window
  EXPECT_EQ(vr_DayLogin, nullptr);
  // The flag is set even though no window opened, so a later message on its own would not open one
  // either.
  EXPECT_EQ(role.FDayLoginFlag, 1);
  EXPECT_EQ(role.FDayLoginDay, 0x0100);
  EXPECT_EQ(role.FDayLoginValue, 3);

  // The flag decides whether a message counts as the first, so clearing it lets the next one open
  // the window.
  role.FDayLoginFlag = 0;  // entering the game again
  ReceiveServerCode93(Code93(4, 1).Word(5).Word(9));
  ASSERT_NE(vr_DayLogin, nullptr);
  EXPECT_TRUE(vr_DayLogin->Visible);
  EXPECT_EQ(MenuHandler ? MenuHandler->FModalForm : nullptr, vr_DayLogin);
  ASSERT_EQ(menus.FForms.size(), 1u);
  EXPECT_EQ(menus.FForms[0], vr_DayLogin);

  // Hidden by hand, as if the player had closed it. The next message may update the role's values
  // but must not bring the window back.
  vr_DayLogin->Visible = false;
  ReceiveServerCode93(Code93(4, 1).Word(6).Word(9));
  EXPECT_FALSE(vr_DayLogin->Visible);
  EXPECT_EQ(menus.FForms.size(), 1u);
  EXPECT_EQ(role.FDayLoginDay, 6);
  // Consent is asked for with each of the three messages, whether or not a window opens.
  EXPECT_EQ(consentAsked, 3);
}

TEST_F(Code93Test, ExchangeTableAndMallCatalogueArriveAndOpenTheirWindows) {
  // Two entries follow the count, each an item id and a price: the potion for 30, and item 12 for
  // 5.
  ReceiveServerCode93(Code93(9, 1).Word(2).Word(kPotionId).Word(30).Word(12).Word(5));
  ASSERT_EQ(CoinExchangeList.size(), 2u);
  EXPECT_EQ(CoinExchangeList[0].ItemId, kPotionId);
  EXPECT_EQ(CoinExchangeList[1].Price, 5);
  EXPECT_TRUE(role.FSyncInfo.ExchangeReceived);
  // The exchange list opens in the choice window, one line per entry.
  EXPECT_TRUE(choice.FShown);
  EXPECT_EQ(choice.FTitle, GBK("娱乐币兑换"));
  EXPECT_EQ(choice.FLines.size(), 2u);

  PayloadBuilder mall = Code93(9, 2);
  // The catalogue is nested: one bracket with a name, one series inside it with a name, and one
  // item inside that with its price.
  mall.Byte(1).String16(GBK("药品")).Word(1).String16(GBK("丹药")).Word(1).Word(kPotionId).Word(99);
  ReceiveServerCode93(mall);
  // The same catalogue comes twice. The second must replace the first, so one bracket remains, and
  // the existing window must be used again.
  ReceiveServerCode93(mall);
  ASSERT_EQ(MallCatalogue.size(), 1u);
  EXPECT_EQ(MallCatalogue[0].Series[0].Items[0].Price, 99);
  EXPECT_TRUE(role.FSyncInfo.CatalogueReceived);
  ASSERT_NE(vr_PellStore, nullptr);
  // The page index is built once: the bulletin page and the one bracket.
  EXPECT_TRUE(vr_PellStore->FPagesBuilt);
  EXPECT_EQ(vr_PellStore->FPages.size(), 2u);
  EXPECT_NE(vr_PellStore->Visible, 0);
  EXPECT_EQ(menus.FForms.size(), 1u);  // created and registered once
}

TEST_F(Code93Test, DuelInvitationAsksWithACountdownAndAnswersTheServer) {
  // A pending wait and an open choice window are set up first, so that the test can see the
  // invitation clear both.
  command.FWaitKind = 4;
  choice.FShown = true;
  ReceiveServerCode93(Code93(10, 1).Int(kFriendId).Byte(0));
  EXPECT_EQ(command.FWaitKind, 0);
  EXPECT_EQ(duelNoted, 1);
  EXPECT_TRUE(okCancel.FOpen);
  EXPECT_EQ(okCancel.FPrompt, GBK("张三邀请你单人切磋，需扣除一张比武帖"));
  EXPECT_EQ(okCancel.FSeconds, 60);
  // The inviter's id travels in the dialog's tag and comes back with the answer, which is how the
  // server's reply knows whom it concerns.
  EXPECT_EQ(okCancel.FTag, kFriendId);
  EXPECT_EQ(okCancel.FButton2.Left, 100);
  EXPECT_FALSE(choice.FShown);
  okCancel.Answer(true);
  EXPECT_EQ(duelAnswers, (std::vector<std::pair<bool, int32_t>>{{true, kFriendId}}));

  // A figure that cannot duel is not asked; unknown players change nothing.
  for (uint8_t figure : {11, 18, 138, 145}) {
    own->SetFigureCode(figure);
    command.FWaitKind = 4;
    ReceiveServerCode93(Code93(10, 1).Int(kFriendId).Byte(0));
    EXPECT_EQ(command.FWaitKind, 0);
  }
  // Figure 19 is just past the refused 18 and may duel, so the unknown player id is the only
  // reason left for nothing to happen.
  own->SetFigureCode(19);
  command.FWaitKind = 4;
  ReceiveServerCode93(Code93(10, 1).Int(kFriendId + 1).Byte(0));
  // The wait kept its value, so an unknown inviter is turned away before anything is cleared. The
  // count of 1 below is from the very first invitation.
  EXPECT_EQ(command.FWaitKind, 4);
  EXPECT_EQ(duelNoted, 1);
  EXPECT_FALSE(okCancel.FOpen);
}

TEST_F(Code93Test, BattleAnnouncementOnlyWhileABattleRuns) {
  ReceiveServerCode93(Code93(11, 1).Byte(1).Int(90));  // no battle: nothing to start
  TQM_Fight fight;
  // Battle announcements go through this global. While it was null, the same message had to pass
  // without effect.
  QMFight = &fight;
  ReceiveServerCode93(Code93(11, 1).Byte(1).Int(90));
  EXPECT_EQ(fight.JumpText.FActive, 1);
  EXPECT_EQ(fight.JumpText.FKind, 1);
  EXPECT_EQ(fight.JumpText.FValue, 90);
}

TEST_F(Code93Test, CardRechargeResultsShowInTheMessageBoxWithTheNumberMasked) {
  struct Case {
    std::string payload;
    std::vector<std::string> shown;
  };
  // Only the last four characters of a card number stay readable: ten digits show six stars and
  // 7890, while a two-digit number is all stars. Failures need just the result byte, so several
  // cases send nothing behind it. Result 9 has no text and shows no box.
  const Case cases[] = {
      {Code93(12).Byte(0).Int(300).String16("1234567890"), {GBK("卡片<******7890>充值完成！共充值了300点")}},
      {Code93(12).Byte(0).Int(1).String16("12"), {GBK("卡片<**>充值完成！共充值了1点")}},
      {Code93(12).Byte(1).Int(0).String16("1"), {GBK("卡片资料错误，请重新输入")}},
      {Code93(12).Byte(4).Int(0).String16("1"), {GBK("卡片资料错误，请重新输入")}},
      {Code93(12).Byte(2).Int(0).String16(""), {GBK("卡号或密码错误")}},
      {Code93(12).Byte(3), {GBK("卡已使用过")}},
      {Code93(12).Byte(5), {GBK("充值失败")}},
      {Code93(12).Byte(6), {GBK("非指定卡号")}},
      {Code93(12).Byte(7), {GBK("卡号类别错误")}},
      {Code93(12).Byte(8), {GBK("操作太快")}},
      {Code93(12).Byte(9).Int(5).String16("1"), {}},
      {Code93(12), {}},  // cut short: no result, so no success either
  };
  for (const Case& c : cases) {
    message.FShown.clear();
    ReceiveServerCode93(c.payload);
    EXPECT_EQ(message.FShown, c.shown);
  }
  // Passed by reference and expected back empty, so the full number does not remain in the
  // caller's string after the result is shown.
  std::string card = "5555666677778888";
  code93::ReceiveCardRechargeResult(0, 10, card);
  EXPECT_EQ(card, "");
}

TEST_F(Code93Test, RewardListLoadsAndHandsOutEntries) {
  PayloadBuilder list = Code93(1, 1);
  // Flag 1 means a new list follows, here with four records. Two of them share the key 7.
  list.Byte(1).Word(4);
  list.String16(vdtest::RewardRecord(7, 0, kPotionId, 2, 8));
  list.String16(vdtest::RewardRecord(8, 0, 12, 1));
  list.String16(vdtest::RewardRecord(7, 0, kPotionId, 3));
  list.String16(vdtest::RewardRecord(9, 0, 13, 1).substr(0, 10));  // short record: the count is cut off
  ReceiveServerCode93(list);
  EXPECT_EQ(rewards.FCount, 4);
  EXPECT_EQ(rewards.FRewards[1].Key, 8);
  EXPECT_EQ(rewards.FRewards[3].Key, 9);
  EXPECT_EQ(rewards.FRewards[3].ItemId, 13);  // the cut bytes read as zero
  EXPECT_EQ(rewards.FRewards[3].Count, 0);

  // Claiming key 7 removes both records that carry it, so four become two. Only one line is
  // logged, and it names the first record's amount of 2, not the 3 of the other.
  ReceiveServerCode93(Code93(1, 3).Int(7).Byte(0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("恭喜您领取了大还丹*2")});
  EXPECT_EQ(rewards.FCount, 2);
  // The remaining records move up without a gap and keep their order. The slot behind them must be
  // free again.
  EXPECT_EQ(rewards.FRewards[0].Key, 8);
  EXPECT_EQ(rewards.FRewards[1].Key, 9);
  EXPECT_FALSE(rewards.FRewards[2].InUse());

  ClearNotices();
  ReceiveServerCode93(Code93(1, 3).Int(42).Byte(0));  // no such entry
  ReceiveServerCode93(Code93(1, 1).Byte(0));          // flag 0 keeps the list
  EXPECT_EQ(rewards.FCount, 2);
  EXPECT_TRUE(Notices().empty());

  // The new list replaces the two remaining rewards even though no records arrive. The missing
  // ones are not counted, so the list ends up empty and the player is told so.
  ReceiveServerCode93(Code93(1, 1).Byte(1).Word(3));  // three announced, none sent
  EXPECT_EQ(rewards.FCount, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("您没有任何物品")});
}

TEST_F(Code93Test, PayloadsCutShortDoNoHarm) {
  // Every sub-code and operation with its fields missing: zero values at
  // most, never a read outside the message or a made-up success.
  const std::string cut[] = {Code93(1, 1),  Code93(1, 3),  Code93(2, 1), Code93(2, 2),
                             Code93(2, 3),  Code93(3, 2),  Code93(4, 2), Code93(5),
                             Code93(6),     Code93(7),     Code93(8, 2), Code93(8, 3),
                             Code93(10, 1), Code93(11, 1), Code93(12),   Code93(8, 2).Byte(2).Byte(1)};
  // No call is wrapped in a check, but an exception leaving one would fail the test, so a short
  // message must not turn into a range error. The last payload announces two slayer rows and ends
  // after the first row number.
  for (const std::string& payload : cut) ReceiveServerCode93(payload);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(message.FShown.empty());
  EXPECT_TRUE(systemNotices.empty());
  // A missing player id or result byte must not open a question either.
  EXPECT_FALSE(okCancel.FOpen);
  EXPECT_EQ(vr_EffectManager->Count(), 0);
}

}  // namespace
