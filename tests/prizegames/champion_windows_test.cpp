// The lotto prize exchange, the champion-team sign-up window and the
// champion team's prize box: their rows, checks, prompts and requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/events/sivo_lotto2.h"
#include "features/events/zr_king_box.h"
#include "features/events/zr_king_form.h"
#include "features/tablegames/b_num_gift_form.h"
#include "platform/code_page.h"
#include "support/champion_fixtures.h"
#include "support/event_world.h"
#include "support/payload_builder.h"
#include "ui/b_choose_form.h"
#include "ui/b_combo_box.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "windows/control/control_form.h"

namespace champion_windows_test {

using vdtest::Bytes;
using vdtest::ChampionTeamList;
using vdtest::ChampionTeamRecord;
using vdtest::EventWorld;
using vdtest::PayloadBuilder;

// Compares whole texts, so "..." is not found in "m2..." and "2/10" is not found in "12/10".
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// -- Lotto prize exchange -----------------------------------------------------------------

class LottoExchange : public ::testing::Test {
 protected:
  // EventWorld is a member and so is ready before this body runs. The item names go in before the
  // message, because the tiers store finished texts such as name plus X5. gtest's ASSERT macros
  // cannot be used in a constructor, hence EXPECT_TRUE; a test has to check vr_Lotto2 itself.
  LottoExchange() {
    w.UseItems(
        {{58513, GBK("金砖")}, {31081, GBK("银票")}, {37158, GBK("宝箱")}, {37151, GBK("玉石")}, {28205, GBK("药丸")}});
    // The server's four lotto counts open the window.
    EXPECT_TRUE(w.Send(151, PayloadBuilder().Byte(42).DWord(5).DWord(6).DWord(7).DWord(8).Bytes()));
    w.ui.Frame();
  }
  // The gift window hangs on a global pointer, so one left open would reach the next test. This
  // body runs before w is destroyed, so the window is freed while its world still stands.
  ~LottoExchange() override {
    if (vr_NumGiftForm) TB_Num_Gift_Form::CloseAndFree();
  }
  TSivo_Lotto2& lotto() { return *vr_Lotto2; }
  // Tiers and rows count from 0 here, while the request counts the picked rows from 1.
  void ClickRow(int t, int r) {
    const TRect box = lotto().RowRect(t, r);
    w.ui.Click(box.Left + 3, box.Top + 3);
  }
  void ClickConfirm() { lotto().Confirm(); }
  // Aims at the middle of the control's screen rectangle, so a button needs its picture, and with
  // it a size, before it can be hit.
  void ClickOn(const Tvr_GrBasic& control) {
    const TRect r = control.ScreenRect();
    w.ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    w.ui.Frame();
  }
  // The number lottery's prize window with its period and chosen entry.
  void GiftWindow(const std::string& period, uint8_t entry) {
    // Made directly and never shown, so that period and entry can be set without going through the
    // choice dialog. A window still open must be freed first, or its pointer is lost here.
    vr_NumGiftForm = new TB_Num_Gift_Form();
    vr_NumGiftForm->FPeriodBox->SetText(period);
    vr_NumGiftForm->FClaimKind = entry;
  }
  EventWorld w;
};

TEST_F(LottoExchange, TheTiersNameTheirPrizesWithTheServersCounts) {
  ASSERT_NE(vr_Lotto2, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_Lotto2);
  EXPECT_EQ(w.controlBar.FLottoValues, (std::array<int32_t, 4>{5, 6, 7, 8}));
  // The server's count of a tier goes into its silver note and chest rows; the first row of the
  // upper three tiers has a fixed quantity. The last tier has no such row and therefore two
  // choices.
  const std::vector<std::vector<std::string>> rows = {
      {GBK("金砖X2"), GBK("银票X5"), GBK("宝箱X5")},
      {GBK("玉石X10"), GBK("银票X6"), GBK("宝箱X6")},
      {GBK("药丸X10"), GBK("银票X7"), GBK("宝箱X7")},
      {GBK("银票X8"), GBK("宝箱X8")},
  };
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    TSivo_Lotto2::TPrizeTier& tier = lotto().FTiers[static_cast<size_t>(t)];
    EXPECT_EQ(tier.List, rows[static_cast<size_t>(t)]);
    EXPECT_EQ(tier.ShownRows, tier.Count);
    // No tier scrolls: every list fits its page.
    lotto().ScrollDown(t);
    EXPECT_EQ(tier.Scroll.First, 0);
    EXPECT_EQ(tier.Thumb->Top, tier.Scroll.ThumbMin);
  }
  // These are the texts of the frame drawn in the constructor. The number in a heading is the
  // tier's row count, 2 for the last tier and 3 for the first.
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_TRUE(Holds(texts, GBK("银票X8")));
  EXPECT_TRUE(Holds(texts, GBK("四奖 (2选1)")));
  EXPECT_TRUE(Holds(texts, GBK("头奖 (3选1)")));
}

TEST_F(LottoExchange, OnePickPerTierThenConfirmSendsPeriodEntryAndPositions) {
  ClickRow(0, 0);
  ClickRow(0, 1);  // the tier holds its one pick already
  EXPECT_EQ(w.LastNotice(), GBK("头奖:选项上限已满"));
  ClickRow(3, 1);
  ClickRow(3, 0);
  EXPECT_EQ(w.LastNotice(), GBK("四奖,普奖:选项上限已满"));
  // A second click on the picked row takes the pick back; without it row 2 would be refused as row
  // 1 was.
  ClickRow(0, 0);  // unpicked
  ClickRow(0, 2);
  ClickRow(1, 0);

  // Tier 3 still empty.
  ClickConfirm();
  EXPECT_EQ(w.LastNotice(), GBK("尚未完成,各组选项"));
  EXPECT_TRUE(w.Sent().empty());
  // The picks are now rows 2, 0, 1 and 1 of tiers 0 to 3.
  ClickRow(2, 1);
  struct Row {
    const char* what;
    const char* period;  // nullptr: no prize window
  };
  // Neither refusal closes the exchange or drops its picks, so the accepted confirm below still
  // sends those made above.
  const Row refused[] = {{"no prize window", nullptr}, {"a period that is no number", "12a"}};
  for (const Row& r : refused) {
    SCOPED_TRACE(r.what);
    if (r.period) GiftWindow(r.period, 2);
    ClickConfirm();
    EXPECT_TRUE(w.Sent().empty());
    ASSERT_NE(vr_Lotto2, nullptr);
    if (vr_NumGiftForm) TB_Num_Gift_Form::CloseAndFree();
  }
  GiftWindow("1234", 2);
  ClickConfirm();
  // After the two leading bytes comes the period 1234 = 0x04D2, low byte first, then the entry 2,
  // then one position per tier counted from 1: rows 2, 0, 1, 1 become 3, 1, 2, 2.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xA2, 0x1C, 0xD2, 0x04, 0x02, 0x03, 0x01, 0x02, 0x02})});
  EXPECT_EQ(vr_Lotto2, nullptr);
}

TEST_F(LottoExchange, ReopeningKeepsPicksAndClosingSendsNothing) {
  ClickRow(1, 2);
  // FillPrizeLists reads the counts from the control bar, so new ones are put there. It rebuilds
  // the texts, X9 in the last tier, but must leave Picked alone.
  w.controlBar.FLottoValues = {1, 1, 1, 9};
  lotto().FillPrizeLists();
  EXPECT_EQ(lotto().FTiers[1].Picked[2], 1);
  EXPECT_EQ(lotto().FTiers[3].List[0], GBK("银票X9"));
  lotto().CloseWindow();
  w.ui.Frame();
  EXPECT_EQ(vr_Lotto2, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  EXPECT_TRUE(w.Sent().empty());
}

// The player claims from the number lottery's gift window: its choice dialog
// opens the exchange, which then holds the modality until it closes and
// hands it back to the gift window it was opened from.
TEST_F(LottoExchange, OpenedFromTheGiftWindowsClaimItIsModalAndHandsTheModalityBack) {
  // The fixture has opened an exchange by the server's message already; it has to go, so that the
  // one checked below comes from the claim.
  lotto().CloseWindow();
  w.ui.Frame();
  ASSERT_EQ(vr_Lotto2, nullptr);
  // The buttons' pictures, so that the buttons are drawn and take clicks.
  for (const char* name : {"lote11", "lote11s", "yes001", "log011", "log011s"}) w.ui.canvas().AddPicture(name, 86, 30);
  TB_Num_Gift_Form& gift = TB_Num_Gift_Form::EnsureCreated();
  gift.ShowModal();
  w.ui.Frame();
  gift.FPeriodBox->SetText("1");
  ClickOn(*gift.FClaimButton);
  ASSERT_NE(vr_ChooseForm, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_ChooseForm);
  // The chosen text decides the entry byte of the request: this one goes out as 6.
  vr_ChooseForm->Combo->SetText(GBK("全部兑换"));
  ClickOn(*vr_ChooseForm->OkButton);
  w.ui.Frame();
  ASSERT_NE(vr_Lotto2, nullptr);
  // The exchange opens while the choice dialog is still closing. If the dialog then gave the
  // modality back to the gift window, the exchange would lose it.
  EXPECT_EQ(w.ui.menus().FModalForm, vr_Lotto2) << "the closing choice dialog leaves the exchange modal";
  for (int t = 0; t < 4; ++t) ClickRow(t, 0);
  ClickOn(*lotto().FConfirmButton);
  w.ui.Frame();
  // Period 1 is sent as 01 00, then entry 6, then position 1 for the first row of each tier.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xA2, 0x1C, 0x01, 0x00, 0x06, 0x01, 0x01, 0x01, 0x01})});
  EXPECT_EQ(vr_Lotto2, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_NumGiftForm) << "the gift window is modal again";
}

// -- Champion-team sign-up ------------------------------------------------------------------

class ChampionSignUp : public ::testing::Test {
 protected:
  // The own man's name: a test writes it into a team's record to have him listed there.
  const std::string own = GBK("自己");
  // Teams 1..20 from records; the window made by the list and shown.
  void List(const std::vector<std::string>& records) {
    // A failing ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(w.Send(169, Bytes({170}) + ChampionTeamList(records)));
    ASSERT_NE(vr_ZRKingForm, nullptr);
    w.ui.Frame();
  }
  // Follows the global pointer at each call, so it needs an open window: List must have run, and
  // the window must not have closed since.
  TZR_KingForm& form() { return *vr_ZRKingForm; }
  // Ten members named m1..m<n>, captain first.
  static std::vector<std::string> Members(const std::string& captain, int n) {
    std::vector<std::string> m{captain};
    // The captain takes the first place, so counting starts at 2: Members("cap1", 10) gives cap1,
    // m2 and so on to m10, ten names.
    for (int i = 2; i <= n; ++i) m.push_back("m" + std::to_string(i));
    return m;
  }
  EventWorld w;
};

TEST_F(ChampionSignUp, RowsShowLockCaptainSecondMemberAndCount) {
  // The list has a record for each of the twenty places; one without members is no team. Four are
  // filled below, hence FTeamCount 4.
  std::vector<std::string> records(20, ChampionTeamRecord("", {}));
  records[0] = ChampionTeamRecord("pw", Members("cap1", 10));
  records[1] = ChampionTeamRecord("", {"cap2"});
  records[2] = ChampionTeamRecord("", {"cap3", "", "third"});
  records[16] = ChampionTeamRecord("", {"cap17", "m2"});
  const int32_t lock = w.ui.canvas().AddPicture("seaf75", 8, 8);
  List(records);
  EXPECT_EQ(form().FTeamCount, 4);
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_TRUE(Holds(texts, "10/10"));
  EXPECT_TRUE(Holds(texts, "m2..."));
  EXPECT_TRUE(Holds(texts, "..."));  // the second place is empty
  EXPECT_TRUE(Holds(texts, "1/10"));
  // Blank places are not counted: "cap3", "", "third" makes two. The team of cap17 also has two
  // members but lies below the first page, so this text comes from cap3's row.
  EXPECT_TRUE(Holds(texts, "2/10"));
  EXPECT_FALSE(Holds(texts, "pw"));  // a password is never drawn
  EXPECT_FALSE(Holds(texts, "cap17"));
  // One lock for the one team with a password among the rows shown.
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(lock).size(), 1u);

  // Rows 15..20 by scrolling, six steps at most.
  for (int k = 0; k < 10; ++k) form().ScrollDown();
  // A page shows 14 of the 20 rows, which leaves 6 as the highest first row; the further steps of
  // the loop change nothing. The thumb then stands at its lower end, 42 + 303 = 345.
  EXPECT_EQ(form().FScroll.First, 6);
  EXPECT_EQ(form().FThumb->Top, 345);
  w.ui.Frame();
  EXPECT_TRUE(Holds(w.ui.canvas().Texts(), "cap17"));
  EXPECT_TRUE(Holds(w.ui.canvas().Texts(), "20."));
  form().FThumb->Top = 42 + 303 / 2;
  form().ThumbMoved();
  // 906 / 303 is 2.99 and is cut to 2, not rounded to 3.
  EXPECT_EQ(form().FScroll.First, 2);  // 6 x 151 div 303
  for (int k = 0; k < 10; ++k) form().ScrollUp();
  EXPECT_EQ(form().FScroll.First, 0);
  EXPECT_EQ(form().FThumb->Top, 42);
}

TEST_F(ChampionSignUp, JoiningChecksPartyMembershipFullTeamAndPassword) {
  std::vector<std::string> records(20, ChampionTeamRecord("", {}));
  records[0] = ChampionTeamRecord("", {"open"});
  records[1] = ChampionTeamRecord("", Members("full", 10));
  records[6] = ChampionTeamRecord("secret", {"locked"});
  struct Row {
    const char* what;
    int32_t team;
    int32_t groupId;
    bool ownListed;
    const char* notice;
    std::string sent;
  };
  const Row rows[] = {
      {"in a travelling party", 1, 77, false, "组队状况下,不能使用此指令", ""},
      {"no such team", 5, 0, false, nullptr, ""},
      {"listed already", 1, 0, true, "已报名过..", ""},
      {"a full team", 2, 0, false, "队伍已满", ""},
      {"a team without password", 1, 0, false, nullptr, Bytes({0x31, 0x67, 0x01})},
  };
  // Team numbers count from 1, so team 1 is records[0]. In the row "listed already" the own man
  // stands second in team 4 and asks for team 1: being a member of another team is enough to
  // refuse him.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<std::string> list = records;
    if (r.ownListed) list[3] = ChampionTeamRecord("", {"x", own});
    List(list);
    // The party messages put the own man in the group of r.groupId; after
    // the row it is disbanded, and he keeps its id in no party.
    if (r.groupId != 0) w.JoinTeam(r.groupId);
    // Cleared so that LastNotice can tell a silent refusal from a notice left by the row before.
    w.noteForm.FNotices.clear();
    form().JoinTeam(r.team);
    EXPECT_EQ(w.LastNotice(), r.notice ? platform::Utf8ToGbk(r.notice) : std::string());
    EXPECT_EQ(w.Sent(), r.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.sent});
    if (r.groupId != 0) w.DisbandTeam(r.groupId);
  }
  // The four rows after the first ran with this stale id and got past the party check, so the
  // check cannot go by the id alone.
  ASSERT_EQ(w.Own().FGroupId, 77);
  List(records);

  // Team 7 by a click on its row: the password is typed masked.
  const TRect row = form().RowRect(6);
  // RowRect counts from 0, so row 6 is team 7, the one with the password "secret".
  w.ui.Click(row.Left + 5, row.Top + 5);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入密码"));
  EXPECT_TRUE(w.prompt.MaskedEdit->Visible);
  EXPECT_FALSE(w.prompt.Edit->Visible);
  EXPECT_EQ(w.prompt.MaskedEdit->MaxLength, 8);
  w.prompt.MaskedEdit->SetText("abc");
  w.prompt.Confirm();
  // The typed password follows the team number as plain bytes, without a length or an end mark. It
  // is not compared here: "abc" is sent although the record says "secret".
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x67, 0x07}) + "abc"});
  // The prompt is shared between windows, so the limit of its plain edit has to be 16 again for
  // the next one that asks.
  EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
}

TEST_F(ChampionSignUp, ACaptainsNameJoinsTheLaterTeamOfThatName) {
  std::vector<std::string> records(20, ChampionTeamRecord("", {}));
  records[2] = ChampionTeamRecord("", {"twin"});
  records[8] = ChampionTeamRecord("", {"twin"});
  List(records);
  // Command 1 is the join command; it names no team and therefore asks for the captain.
  const TRect join = TZR_KingForm::CommandRect(1);
  w.ui.Click(join.Left + 3, join.Top + 3);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入队长名称"));
  w.prompt.Confirm("twin");
  // "twin" leads teams 3 and 9, and the later one is sent.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x67, 0x09})});
  // Team 0 stands for no team chosen and brings up the same question as the click above.
  form().JoinTeam(0);
  w.prompt.Confirm("nobody");
  EXPECT_EQ(w.LastNotice(), GBK("无此队伍,请输入正确的队长名称"));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ChampionSignUp, FoundingNeedsAPartyOfFourAndConfirmsAPassword) {
  std::vector<std::string> records(20, ChampionTeamRecord("", {}));
  records[0] = ChampionTeamRecord("", {"other"});
  struct Row {
    const char* what;
    int32_t groupId;
    uint8_t leader;
    int32_t members;
    bool ownCaptain;
    bool allTwenty;
    const char* notice;  // nullptr: none; "" asks for the password
  };
  // The first row has a valid party as well, so it shows that the full list refuses before a
  // password is asked for. In the row with group id 0 the leader and member values have no effect,
  // since the party calls below are skipped.
  const Row rows[] = {
      {"twenty teams", 9, 1, 4, false, true, "队伍已满"},
      {"no travelling party", 0, 1, 4, false, false, "你尚未组队无法报名"},
      {"a disbanded party", -9, 0, 0, false, false, "你尚未组队无法报名"},
      {"no team permission", 9, 0, 4, false, false, nullptr},
      {"three in the party", 9, 1, 3, false, false, "人数不对"},
      {"captain already", 9, 1, 4, true, false, "已报名过.."},
      {"asked for a password", 9, 1, 4, false, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<std::string> list = records;
    if (r.allTwenty)
      for (int t = 0; t < 20; ++t) list[static_cast<size_t>(t)] = ChampionTeamRecord("", {"c" + std::to_string(t)});
    if (r.ownCaptain) list[5] = ChampionTeamRecord("", {own});
    List(list);
    // Through the party messages: the own man leads a group of r.members, or
    // is a member of r.groupId's group (disbanded again below 0).
    if (r.groupId > 0 && r.leader) w.LeadTeam(r.members);
    // As a plain member he has no team permission, and the command then does nothing and says
    // nothing.
    if (r.groupId > 0 && !r.leader) w.JoinTeam(r.groupId);
    if (r.groupId < 0) {
      w.JoinTeam(-r.groupId);
      w.DisbandTeam(-r.groupId);
    }
    w.prompt.FPrompt.clear();
    w.noteForm.FNotices.clear();
    const TRect found = TZR_KingForm::CommandRect(0);
    w.ui.Click(found.Left + 3, found.Top + 3);
    // nullptr and "" both expect an empty notice; the check of the prompt below tells the two
    // apart.
    const std::string notice = r.notice && *r.notice ? platform::Utf8ToGbk(r.notice) : std::string();
    EXPECT_EQ(w.LastNotice(), notice);
    EXPECT_EQ(!w.prompt.FPrompt.empty(), r.notice && !*r.notice);
    // The group ends before the next row; the last one's lives on.
    if (&r != &rows[std::size(rows) - 1] && r.groupId > 0) w.DisbandTeam(r.leader ? w.Own().FId : r.groupId);
  }
  // An empty password founds at once.
  w.prompt.MaskedEdit->SetText("");
  w.prompt.Confirm();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x66})});
  // Nine bytes are refused without a word; eight ask, and yes sends them.
  form().FoundPasswordEntered(true, "123456789");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(form().Visible);
  EXPECT_EQ(w.LastNotice(), std::string());
  form().FoundTeam();
  w.prompt.MaskedEdit->SetText("pass1234");
  w.prompt.Confirm();
  // The window hides while the question is open and comes back once it is answered. Nothing may be
  // sent before the yes.
  EXPECT_FALSE(form().Visible);
  EXPECT_EQ(w.confirm.Prompt, GBK("确定将密码设定为: 「pass1234」？"));
  EXPECT_TRUE(w.Sent().empty());
  w.confirm.OkClick();
  EXPECT_TRUE(form().Visible);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x66}) + "pass1234"});
}

TEST_F(ChampionSignUp, LeavingAndListingTheOwnTeam) {
  std::vector<std::string> records(20, ChampionTeamRecord("", {}));
  List(records);
  // Without a team, leaving is ignored silently, while asking for the own team gives a notice.
  form().LeaveTeam();
  EXPECT_TRUE(w.Sent().empty());
  form().ShowMyTeam();
  EXPECT_EQ(w.LastNotice(), GBK("你尚未加入队伍"));
  // The own man stands behind an empty place, so the search has to go on past a blank name. Index
  // 3 is sent as team 4.
  records[3] = ChampionTeamRecord("", {"cap", "", own});
  List(records);
  const TRect leave = TZR_KingForm::CommandRect(2);
  w.ui.Click(leave.Left + 3, leave.Top + 3);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x68, 0x04})});
  form().ShowMyTeam();
  // Showing the own team closes this window, so form() must not be used after it.
  EXPECT_EQ(vr_ZRKingForm, nullptr);
}

// -- Champion team's prize box ----------------------------------------------------------------

class ChampionPrizeBox : public ::testing::Test {
 protected:
  ChampionPrizeBox() { w.UseItems({{30001, GBK("奖品甲")}, {30002, GBK("奖品乙")}}); }
  // The server's list of (item, quantity) entries opens the box.
  void List(const std::vector<std::pair<uint16_t, uint16_t>>& entries) {
    // Sub-code 175 is followed directly by the entries, two words each, with no count in front;
    // the payload's length tells how many there are.
    PayloadBuilder b;
    b.Byte(175);
    for (const auto& [item, count] : entries) b.Word(item).Word(count);
    ASSERT_TRUE(w.Send(169, b.Bytes()));
    ASSERT_NE(vr_ZRKingBox, nullptr);
    w.ui.Frame();
  }
  TZR_KingBox& box() { return *vr_ZRKingBox; }
  // The press on row R (the prompt answered before may still cover it).
  void ClickRow(int r) {
    // Calls the box's handler directly, so no other window can take the press.
    const TRect row = box().RowRect(r);
    box().LeftButtonDown(0, row.Left + 3, row.Top + 3);
  }
  EventWorld w;
};

TEST_F(ChampionPrizeBox, AQuantityWithinTheFirstEntryHoldingTheItemIsWithdrawn) {
  // Rows 1 and 2 hold the same item with different quantities, which sets the quantity offered
  // apart from the one checked.
  List({{30002, 9}, {30001, 5}, {30001, 50}});
  EXPECT_EQ(box().FShownRows, 3);
  // Unlike the lotto exchange, the box leaves the other windows usable.
  EXPECT_NE(w.ui.menus().FModalForm, vr_ZRKingBox);
  struct Row {
    const char* what;
    int row;
    const char* typed;  // nullptr: cancelled
    const char* notice;
    std::string sent;
  };
  // Item 30001 is 0x7531 and goes out as 31 75, the quantity 3 as 03 00. Row 2 offers 1..50, yet 6
  // is refused because the first entry with that item holds 5. Cancelling gives the same notice as
  // a wrong number.
  const Row rows[] = {
      {"three of five", 1, "3", nullptr, Bytes({0x31, 0x6A, 0x01, 0x31, 0x75, 0x03, 0x00})},
      {"the second entry checks against the first", 2, "6", "请输入正确数字", ""},
      {"zero", 1, "0", "请输入正确数字", ""},
      {"cancelled", 1, nullptr, "请输入正确数字", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.noteForm.FNotices.clear();
    ClickRow(r.row);
    EXPECT_EQ(w.prompt.FPrompt, GBK("  请输入数量 1..") + (r.row == 1 ? "5" : "50"));
    EXPECT_EQ(w.prompt.Edit->MaxLength, 3);
    if (r.typed)
      w.prompt.Confirm(r.typed);
    else
      w.prompt.Cancel();
    // Confirming and cancelling both have to put the shared edit's limit back to 16.
    EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
    EXPECT_EQ(w.LastNotice(), r.notice ? platform::Utf8ToGbk(r.notice) : std::string());
    EXPECT_EQ(w.Sent(), r.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.sent});
  }
  // A list without the item arrives before the answer: nothing happens.
  ClickRow(1);
  List({{30002, 9}});
  w.noteForm.FNotices.clear();
  // The item is looked up in the list as it is now, not as it was when the prompt opened.
  w.prompt.Confirm("1");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), std::string());
}

TEST_F(ChampionPrizeBox, TwentyFiveEntriesScrollFifteenAndTenDoNotScroll) {
  struct Row {
    int entries;
    int lastFirst;
    int thumbAtEnd;
  };
  // Ten rows fit the box, so 25 entries scroll to 25 - 10 = 15 and the thumb travels from 42 to
  // 264. Ten or fewer leave both at their start.
  const Row rows[] = {{25, 15, 264}, {10, 0, 42}, {4, 0, 42}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entries);
    List(std::vector<std::pair<uint16_t, uint16_t>>(static_cast<size_t>(r.entries), {30001, 1}));
    // Thirty steps are more than the 15 needed, so the stop at the end is tried as well.
    for (int k = 0; k < 30; ++k) box().ScrollDown();
    EXPECT_EQ(box().FScroll.First, r.lastFirst);
    EXPECT_EQ(box().FThumb->Top, r.thumbAtEnd);
    EXPECT_EQ(box().FShownRows, std::min(r.entries, 10));
    for (int k = 0; k < 30; ++k) box().ScrollUp();
    EXPECT_EQ(box().FScroll.First, 0);
    EXPECT_EQ(box().FThumb->Top, 42);
  }
  // Scrolled to the end of 25, a list of 12 keeps the rows within it.
  List(std::vector<std::pair<uint16_t, uint16_t>>(25, {30001, 1}));
  for (int k = 0; k < 15; ++k) box().ScrollDown();
  List(std::vector<std::pair<uint16_t, uint16_t>>(12, {30001, 1}));
  // Left at 15, the first row would lie behind all 12 entries; with ten rows shown it can be 2 at
  // most.
  EXPECT_LE(box().FScroll.First + box().FShownRows, 12);
  w.ui.Frame();
  EXPECT_TRUE(Holds(w.ui.canvas().Texts(), "12."));
  EXPECT_FALSE(Holds(w.ui.canvas().Texts(), "13."));
  // Sub-code 176 closes the box.
  ASSERT_TRUE(w.Send(169, Bytes({176})));
  // The pointer is cleared while the message is handled, without waiting for a frame.
  EXPECT_EQ(vr_ZRKingBox, nullptr);
}

}  // namespace champion_windows_test
