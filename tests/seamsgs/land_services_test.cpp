// Server message 188, the service sub-codes over the real dispatcher: the
// logistics centre and porter, life-skill practice, owls, masters, pills and
// boosts, school merging, marks and stored values, weather, wish lamps and
// the treasure box.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/family/marn_npc_talk.h"
#include "features/professions/edit_wish_msg.h"
#include "features/professions/important_mes.h"
#include "features/professions/jewel_box.h"
#include "features/professions/tolv_vi_express.h"
#include "features/professions/wish_light.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "ui/marn_text_input_form.h"
#include "ui/now_time.h"
#include "world/people/car.h"
#include "world/people/faction_manager.h"
#include "world/people/man.h"
#include "world/scene/keld_effect.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace land_services_test {

using vdtest::PayloadBuilder;

// The own character is placed under this id, so a message entry carrying 500 concerns the own man
// and any other id concerns someone else.
constexpr int32_t kOwnId = 500;

// Each test gets a world of its own, but the messages inside one test work on the same state, so
// the order of the sends matters. Send returns false when a message is refused or breaks off.
// Windows reached through vr_ globals live outside w; a test that points one at a local object has
// to set it back to nullptr before that object goes.
class LandServices : public ::testing::Test {
 protected:
  LandServices() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.UseNamedItems({{28007, GBK("草药")}, {45001, GBK("锄头")}, {3001, GBK("长剑")}, {3002, GBK("短刀")}});
    // Requests() hands out what was sent so far and empties the record, so from here on a test
    // compares only the requests it causes itself.
    w.Requests();
  }
  // Reading does not use the notices up, so the same one can be checked twice. With none present a
  // marker text comes back, as back() on an empty vector is undefined; the comparison then simply
  // fails. A test for silence has to clear noteForm.FNotices first.
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  // A logistics list message: sub-code, count, then the entries given.
  static std::string GoodsList(uint8_t sub, uint16_t count, const std::vector<std::array<uint16_t, 3>>& entries) {
    PayloadBuilder b;
    // The count is written as given and not taken from entries.size(), which lets a test announce
    // three entries and send two.
    b.Byte(sub).Word(count);
    for (const auto& e : entries) b.Word(e[0]).Word(e[1]).Word(e[2]);
    return b;
  }
  // The player record is looked up first and added only if missing, so repeated calls give the
  // same record.
  Tvr_Player& OwnPlayer() {
    Tvr_Player* p = w.players.PlayerOfId(kOwnId);
    return p ? *p : w.AddPlayer(kOwnId, "Me");
  }
  // Builds a window line as the list shows it: the name filled up to 24 bytes, then the quantity.
  // A name of two Chinese characters is 4 bytes in GBK and gets 20 spaces. The name must not
  // exceed 24 bytes, because the unsigned subtraction would wrap.
  static std::string Line(const std::string& name, int qty) {
    return name + std::string(24 - name.size(), ' ') + "x " + std::to_string(qty);
  }
  vdtest::SeaWorld w;
};

// -- Logistics centre and porter -------------------------------------------------------

TEST_F(LandServices, PorterDeliversByItem) {
  struct Row {
    uint16_t item;
    int entries;
  };
  // The item alone decides how many entries arrive; an item the porter does not deal in still
  // gives a notice, with the number 0.
  for (const Row& r : std::vector<Row>{{12345, 0}, {45001, 3}, {28007, 5}}) {
    SCOPED_TRACE(r.item);
    ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(45).Word(r.item)));
    // Only the fixed text and one digit are compared, which works because every expected number
    // here has a single digit. Item 12345 has no name set up in this world.
    EXPECT_EQ(LastNotice().substr(0, GBK("脚夫帮你送来").size() + 1), GBK("脚夫帮你送来") + std::to_string(r.entries));
    EXPECT_EQ(w.role.CountItemEntries(r.item), r.entries);
  }
  // The last row was 28007, so its whole notice can be checked, name included.
  EXPECT_EQ(LastNotice(), GBK("脚夫帮你送来") + "5" + GBK("个") + GBK("草药"));
  // Set to 0 first, so that the 1 below can only come from sub-code 44.
  w.professions.FSafeBox = 0;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(44)));
  EXPECT_EQ(w.professions.FSafeBox, 1);
}

TEST_F(LandServices, EmptyListsShowOnlyTheirNotice) {
  // A marker title: if an empty list still filled the window, the title would be overwritten.
  w.choice.FTitle = "untouched";
  struct Row {
    std::string payload;
    std::string notice;
  };
  // Sub-code 51 carries the owner's id and name before its count, unlike the other lists.
  const std::vector<Row> rows = {
      {GoodsList(46, 0, {}), GBK("物流中心没有任何物品")},
      {GoodsList(48, 0, {}), GBK("钱庄没有任何物品")},
      {PayloadBuilder().Byte(50).Word(0), GBK("没有任何人授权给你")},
      {PayloadBuilder().Byte(51).Int(77).LText("abc").Word(0), GBK("此人的物流中心没有任何物品")},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send(188, r.payload));
    EXPECT_EQ(LastNotice(), r.notice);
  }
  EXPECT_EQ(w.choice.FTitle, "untouched");
  EXPECT_FALSE(w.choice.FShown);
  // The owner of the last row is kept although the list was empty and no window opened.
  EXPECT_EQ(w.professions.FOtherOwner, 77);
}

TEST_F(LandServices, BankListFillsTheWindowAndStoringLowersTheChosenLine) {
  ASSERT_TRUE(w.Send(188, GoodsList(48, 2, {{3001, 5, 10}, {3002, 0, 4}})));
  ASSERT_EQ(w.professions.FBankItems.size(), 2u);
  EXPECT_EQ(w.choice.FTitle, GBK("请选择欲存放物品"));
  EXPECT_EQ(w.choice.FPicName, "get003");
  EXPECT_EQ(w.choice.FLineColor, 0xFFFF);
  EXPECT_EQ(w.choice.FIndent, 45);
  EXPECT_EQ(w.choice.FMode, kMarnListMode);
  // The third word of an entry is the quantity shown (10 and 4); the second word, 5 for the first
  // item, does not appear in the line.
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{Line(GBK("长剑"), 10), Line(GBK("短刀"), 4)}));
  EXPECT_EQ(w.choice.FValues, (std::vector<int32_t>{3001, 3002}));
  EXPECT_TRUE(w.choice.OnChoose);
  EXPECT_TRUE(w.choice.OnHoverLine);

  // Line 1 chosen, 3 confirmed: the answer comes back as stored.
  w.stage.FStorageLine = 1;
  w.professions.FPendingStore.Amount = 3;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(47).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已成功把指定的物品放入物流中心"));
  EXPECT_EQ(w.professions.FBankItems[0].Count, 7);
  EXPECT_EQ(w.choice.FLines[0], Line(GBK("长剑"), 7));

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(47).Byte(0)));
  EXPECT_EQ(LastNotice(), GBK("把指定的物品放入物流中心失败"));
  // No line chosen: the notice, then the range error.
  w.stage.FStorageLine = 0;
  // As lines count from 1, a 0 must not fall through to some record. The count stays 7 although
  // the success notice has already been given.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(47).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已成功把指定的物品放入物流中心"));
  EXPECT_EQ(w.professions.FBankItems[0].Count, 7);
}

TEST_F(LandServices, ListCountsAreCheckedAndCapped) {
  // A count beyond the entries present is refused before anything changes.
  w.professions.FBankItems.resize(1);
  // Three entries are announced and two are present. The single record put in beforehand has to
  // survive, which shows that the count is checked before the old list is cleared.
  EXPECT_FALSE(w.Send(188, GoodsList(48, 3, {{3001, 0, 1}, {3002, 0, 1}})));
  EXPECT_EQ(w.professions.FBankItems.size(), 1u);
  // 101 entries: the list keeps 100.
  std::vector<std::array<uint16_t, 3>> many(101, {3001, 0, 1});
  // All 101 entries are really present, so the count check passes and only the cap applies: the
  // message is accepted and the surplus dropped.
  ASSERT_TRUE(w.Send(188, GoodsList(48, 101, many)));
  EXPECT_EQ(w.professions.FBankItems.size(), 100u);
  // 22 grantors: 20 kept, the list stops at an empty name.
  PayloadBuilder grantors;
  grantors.Byte(50).Word(22);
  // Text and padding together always make 16 bytes, so every name field has the same width: P0 is
  // 2 + 14, P10 is 3 + 13.
  for (int i = 0; i < 22; ++i) grantors.ShortText("P" + std::to_string(i)).Fill(16 - (i < 10 ? 2 : 3), 0);
  ASSERT_TRUE(w.Send(188, grantors));
  EXPECT_EQ(w.professions.FCentreUsers.size(), 20u);
  EXPECT_EQ(w.choice.FTitle, GBK("玩家名单"));
  ASSERT_TRUE(w.Send(
      188, PayloadBuilder().Byte(50).Word(3).ShortText("A").Fill(15, 0).ShortText("").Fill(16, 0).ShortText("C").Fill(
               15, 0)));
  // C after the empty name is not taken, and the twenty names of the message before are gone: the
  // list is replaced.
  EXPECT_EQ(w.professions.FCentreUsers, std::vector<std::string>{"A"});
}

TEST_F(LandServices, AnotherPlayersCentreAndWithdrawing) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(51).Int(900).LText("Owner").Word(1).Word(3002).Word(0).Word(6)));
  EXPECT_EQ(w.professions.FOtherOwner, 900);
  ASSERT_EQ(w.professions.FOtherItems.size(), 1u);
  EXPECT_EQ(w.choice.FTitle, GBK("请选择欲提领物品"));
  // Withdrawing uses the same stored line and amount as storing does, but applies them to
  // FOtherItems: 6 - 2 leaves 4.
  w.stage.FStorageLine = 1;
  w.professions.FPendingStore.Amount = 2;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(52).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已成功把物品放入钱庄"));
  EXPECT_EQ(w.professions.FOtherItems[0].Count, 4);
  // A result of 2 gives the failure text, as 0 does for sub-code 47.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(52).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("把指定的物品放入钱庄失败"));
}

TEST_F(LandServices, RightsResultFollowsTheLastRequest) {
  // Before any request the action byte is 0: the revoke text.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(49).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已成功取消授权物流中心使用人员"));
  // The result message does not say what was asked; the text follows from the action remembered
  // here, 1 for a grant.
  w.stage.FLogisticsRightsAction = 1;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(49).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已成功授权物流中心使用人员"));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(49).Byte(0)));
  EXPECT_EQ(LastNotice(), GBK("设定失败"));
}

// The portable logistics menu's line (1 grant, 2 revoke, 5 the list), as a
// click on it sends [0x9E][47].
void PortableLine(int32_t line) {
  vr_VIExpress = new Ttolv_VIExpress();
  Ttolv_VIExpress& m = *vr_VIExpress;
  m.LeftButtonDown({}, m.Left + 85, m.Top + 100 + 28 * line + 5);
  EXPECT_EQ(vr_VIExpress, nullptr) << "the menu closes on its line";
}

// The logistics counter's express-courier line (scene effect 27, number 36).
void CounterLine(vdtest::SeaWorld& w, int32_t v) {
  // The effect is queued empty and filled through the returned reference, so all three fields must
  // be set before RunEffect takes it.
  TKeld_Effect& e = w.scene.AddPendingEffect({});
  e.Kind = 27;
  e.Number = 36;
  e.Value = v;
  w.scene.RunEffect();
}

// The message holds no count: the names N0, N1 and so on simply run to the end of the payload.
std::string RightsNames(int n) {
  PayloadBuilder b;
  b.Byte(53);
  for (int i = 0; i < n; ++i) b.LText("N" + std::to_string(i));
  return b;
}

TEST_F(LandServices, RightsNamesByMode) {
  // The line clicked sets what the next names message is for. The request itself is the same for
  // every line, so the answer can be read only with that stored purpose.
  PortableLine(1);
  ASSERT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 47})});
  // Five names fill all the slots, so a grant ends in the notice and no prompt opens; with four
  // names, below, one slot is free and the prompt appears.
  ASSERT_TRUE(w.Send(188, RightsNames(5)));
  EXPECT_EQ(LastNotice(), GBK("授权人数已达上限"));
  EXPECT_EQ(vr_MarnTextInputForm, nullptr);

  ASSERT_TRUE(w.Send(188, RightsNames(4)));
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_MarnTextInputForm->Kind, 6);
  // The answers: the own name is refused, another is granted.
  w.professions.AuthoriseUserEntered(true, w.role.MyName());
  EXPECT_EQ(LastNotice(), GBK("不能授权给自己"));
  EXPECT_TRUE(w.Requests().empty());
  w.professions.AuthoriseUserEntered(true, "Bob");
  // The third byte is the action, 1 to grant and 2 to revoke, followed by the bare name. The same
  // number is kept in FLogisticsRightsAction for the result message, sub-code 49.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 43, 1}) + "Bob"});
  EXPECT_EQ(w.stage.FLogisticsRightsAction, 1);
  w.professions.RevokeUserEntered(true, "Bob");
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 43, 2}) + "Bob"});
  EXPECT_EQ(w.stage.FLogisticsRightsAction, 2);

  // The revoke line while a prompt is open: nothing asked again.
  TMarn_TextInputForm* open = vr_MarnTextInputForm;
  PortableLine(2);
  ASSERT_TRUE(w.Send(188, RightsNames(2)));
  EXPECT_EQ(vr_MarnTextInputForm, open);

  // The list line lists the five slots; more than five names keep five.
  PortableLine(5);
  ASSERT_TRUE(w.Send(188, RightsNames(7)));
  EXPECT_EQ(w.professions.FRightsNames.size(), 5u);
  // Closed so that the two-name list below has to open the window afresh.
  w.choice.CloseChoice();
  ASSERT_TRUE(w.Send(188, RightsNames(2)));
  EXPECT_EQ(w.choice.FTitle, GBK("授权名单"));
  // Two names still give five lines, the free slots being empty ones.
  EXPECT_EQ(w.choice.FLines, (std::vector<std::string>{"N0", "N1", "", "", ""}));
  EXPECT_EQ(w.choice.FMode, kMarnTextMode);
  EXPECT_EQ(w.choice.FIndent, 15);
}

// The counter's grant, revoke and list lines ask the same users list as the
// portable menu's, and the answer follows whichever asked last.
TEST_F(LandServices, CounterAndPortableLinesShareTheUsersListPurpose) {
  struct Row {
    const char* what;
    int32_t portableFirst;  // a portable line clicked before, -1 none
    int32_t counter;
    const char* prompt;  // nullptr: the list is shown
  };
  // The last two rows click a portable line for another purpose first, so a purpose left over from
  // it would show up as a prompt in place of the list, or the reverse.
  const Row rows[] = {
      {"counter grant", -1, 2, "请输入对方姓名(授权)"},
      {"counter revoke", -1, 3, "请输入对方姓名(取消授权)"},
      {"a portable grant, then the counter's list", 1, 6, nullptr},
      {"a portable list, then the counter's grant", 5, 2, "请输入对方姓名(授权)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.portableFirst >= 0) {
      PortableLine(r.portableFirst);
      ASSERT_TRUE(w.Send(188, RightsNames(1)));
      // Deleting is fine when no prompt was opened, as in the row that starts with the list. The
      // check for nullptr further down relies on the form's destructor clearing the global.
      delete vr_MarnTextInputForm;
      w.choice.CloseChoice();
    }
    // Drops the portable line's own request, so that the next check sees only the counter's.
    w.Requests();
    CounterLine(w, r.counter);
    EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 47})});
    ASSERT_TRUE(w.Send(188, RightsNames(1)));
    if (r.prompt) {
      ASSERT_NE(vr_MarnTextInputForm, nullptr);
      // The row holds the prompt as UTF-8 source text, while the form holds GBK, so it is
      // converted before comparing.
      EXPECT_EQ(vr_MarnTextInputForm->Prompt, platform::Utf8ToGbk(r.prompt));
      EXPECT_FALSE(w.choice.FShown);
    } else {
      EXPECT_EQ(vr_MarnTextInputForm, nullptr);
      EXPECT_TRUE(w.choice.FShown);
      EXPECT_EQ(w.choice.FTitle, GBK("授权名单"));
    }
    // A prompt left open would be kept by the next row's answer instead of a new one being opened.
    delete vr_MarnTextInputForm;
    w.choice.CloseChoice();
  }
}

// -- Practice, owls, masters, pills and boosts ---------------------------------------------

TEST_F(LandServices, LifeSkillPracticeStopsInOrder) {
  struct Row {
    const char* what;
    uint8_t highTier;
    uint8_t level;
    uint8_t otherLevels;  // level of the ten other skills
    uint16_t essence;
    std::vector<std::string> notices;
  };
  // In the last row the total is 50 for the skill itself plus 10 times 35, which makes 400. It
  // expects both notices: the level stop does not end the checks, and the one for essence follows
  // it.
  const std::vector<Row> rows = {
      {"high tier, level 99", 1, 99, 0, 100, {}},
      {"high tier, level 100", 1, 100, 0, 100, {GBK("修练技能等级不符")}},
      {"low tier, level 71", 0, 71, 0, 100, {GBK("修练技能等级不符")}},
      {"total 400 and 精 30", 0, 50, 35, 30, {GBK("已超过技能修练等级"), GBK("精不足 无法修炼")}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.noteForm.FNotices.clear();
    // This sets the practised skill as well, but the message then overwrites its level.
    for (auto& s : w.role.FWorkSkillsA) s.Level = r.otherLevels;
    w.professions.FPracticeUpper = r.highTier;
    // Tick and mode start with values other than 0, so a stop, which sets both to 0, can be told
    // from practice that goes on and leaves them alone.
    w.professions.FPracticeTick = 1234;
    w.professions.FPracticeMode = 2;
    // Skill 3, its new level, its value and the essence left. They are stored even when the
    // practice is stopped.
    ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(54).Byte(3).Byte(r.level).Int(777).Word(r.essence)));
    EXPECT_EQ(w.role.FWorkSkillsA[3].Level, r.level);
    EXPECT_EQ(w.role.FWorkSkillsA[3].Value, 777);
    EXPECT_EQ(w.role.FEssence, r.essence);
    EXPECT_EQ(w.Notices(), r.notices);
    EXPECT_EQ(w.professions.FPracticeTick, r.notices.empty() ? 1234u : 0u);
    EXPECT_EQ(w.professions.FPracticeMode, r.notices.empty() ? 2 : 0);
  }
  // There are eleven skills, numbered 0 to 10, so 11 is out of range. The next message is refused
  // for its negative value.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(54).Byte(11).Byte(1).Int(0).Word(100)));
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(54).Byte(1).Byte(1).Int(-1).Word(100)));
}

TEST_F(LandServices, ItemInUseOwlsAndTalk) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(55).Word(3001)));
  EXPECT_EQ(LastNotice(), GBK("长剑") + GBK(" 使用中"));
  EXPECT_EQ(w.professions.FInUseName, GBK("长剑"));
  w.noteForm.FNotices.clear();
  // Item 0 ends the use: name and tick are cleared and no notice is given.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(55).Word(0)));
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(w.professions.FInUseName.empty());
  EXPECT_EQ(w.professions.FInUseTick, 0u);

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(56).Word(3002).Word(0).Byte(0).Byte(4).Byte(0)));
  EXPECT_EQ(LastNotice(), GBK("你的枭找到了") + "4" + GBK("个") + GBK("短刀"));

  Tvr_Man& other = w.AddManAt(600, 10, 10);
  // Six bytes: one id, the two trailing bytes left.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(59).Int(600).Word(7)));
  EXPECT_EQ(other.FOwlShown, 1);
  // The own flag is set although the only id in the message belongs to another man.
  EXPECT_EQ(w.role.FOwlOut, 1);
  w.role.FOwlOut = 0;
  // Two bytes hold no whole id, so nothing is set, yet the message is accepted.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(59).Word(7)));
  EXPECT_EQ(w.role.FOwlOut, 0);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(58).Int(600).Int(12345)));
  EXPECT_EQ(other.FOwlShown, 0);

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(61).Byte(2).Byte(9)));
  ASSERT_NE(vr_MarnNpcTalk, nullptr);
  EXPECT_EQ(vr_MarnNpcTalk->FKind, 7);
  EXPECT_EQ(vr_MarnNpcTalk->FPage, 9);
}

TEST_F(LandServices, MastersComeAndGo) {
  Tvr_Man& own = *w.men.MyRole;
  Tvr_Man& other = w.AddManAt(600, 10, 10);
  // Entries of a man id and a kind; an id not on the map is passed over.
  ASSERT_TRUE(w.Send(
      188,
      PayloadBuilder().Byte(62).Int(kOwnId).Int(59000).Int(kOwnId).Int(38041).Int(600).Int(59999).Int(700).Int(10119)));
  // The own man had two entries, and each went to a different place: 59000 to FMaster2 and 38041
  // to FMaster. Neither pushed the other out.
  ASSERT_NE(own.FMaster2, nullptr);
  EXPECT_EQ(own.FMaster2->FKind, 59000);
  ASSERT_NE(own.FMaster, nullptr);
  EXPECT_EQ(own.FMaster->FKind, 38041);
  ASSERT_NE(other.FMaster2, nullptr);
  EXPECT_EQ(other.FMaster, nullptr);

  w.noteForm.FNotices.clear();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(62).Int(600).Int(0)));
  EXPECT_EQ(other.FMaster2, nullptr);
  EXPECT_TRUE(w.Notices().empty()) << "only the own man is told";
  // A single entry with kind 0 takes both masters away.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(62).Int(kOwnId).Int(0)));
  EXPECT_EQ(LastNotice(), GBK("高手已离开, 从此要自食其力练功了"));
  EXPECT_EQ(own.FMaster2, nullptr);
  EXPECT_EQ(own.FMaster, nullptr);

  // An entry is two ints, 8 bytes. Three bytes left over refuse the message here, whereas sub-code
  // 59 ignores its remainder.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(62).Int(kOwnId).Int(59000).Bytes() + "abc"))
      << "a cut entry is refused";
}

TEST_F(LandServices, MasterKindsChooseTheFirstOrSecondMaster) {
  // Only the low 16 bits of the kind count; 59000..59999 is the second master.
  struct Case {
    int32_t kind;
    // The kind expected in each place; 0 means that no master may be there.
    int32_t first, second;
  };
  // The cases sit on both sides of the range's ends. 0x10000 + 59000 is 124536, whose low 16 bits
  // are 59000 again, so it counts as a second master and FKind holds the short value.
  const Case cases[] = {{59000, 0, 59000}, {59999, 0, 59999},           {58999, 58999, 0},          {60000, 60000, 0},
                        {10119, 10119, 0}, {0x10000 + 59000, 0, 59000}, {0x20000 + 10119, 10119, 0}};
  Tvr_Man& man = w.AddManAt(600, 10, 10);
  for (const Case& c : cases) {
    ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(62).Int(600).Int(c.kind))) << c.kind;
    EXPECT_EQ(man.FMaster ? man.FMaster->FKind : 0, c.first) << c.kind;
    EXPECT_EQ(man.FMaster2 ? man.FMaster2->FKind : 0, c.second) << c.kind;
    // 0x30000 is not 0 as a whole, but its low 16 bits are. Freeing both also lets the next case
    // start with no master.
    ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(62).Int(600).Int(0x30000))) << "a low kind of 0 frees both";
    EXPECT_EQ(man.FMaster, nullptr);
    EXPECT_EQ(man.FMaster2, nullptr);
  }
}

TEST_F(LandServices, ElementPillsAndTimedBoosts) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(91).Byte(1).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("烈日丹药效开始 日防加200"));
  EXPECT_EQ(w.professions.FSunDefence, 200);
  // Pills count from 1 and timers from 0, so pill 1 uses FBuffTimers[0]. A timer of 0 means the
  // pill is not working.
  EXPECT_NE(w.professions.FBuffTimers[0], 0u);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(91).Byte(4).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("寒冰丹药效开始 冰防加200"));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(91).Byte(1).Byte(0)));
  EXPECT_EQ(LastNotice(), GBK("烈日丹药效结束"));
  EXPECT_EQ(w.professions.FSunDefence, 0);
  EXPECT_EQ(w.professions.FBuffTimers[0], 0u);
  // Pill 5 is out of range, as 4 is the last, and the message is refused.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(91).Byte(5).Byte(1)));

  // Boost 3 while boost 2 runs: 2 stops without its end notice.
  vr_NowTime += 1000;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(2).Byte(1)));
  // Boost 2 sits at index 1 and boost 3 at index 2; a Start of 0 means not running.
  ASSERT_NE(w.professions.FTimedEffects[1].Start, 0u);
  w.noteForm.FNotices.clear();
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(3).Byte(1)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("圣洁之心药效开始")});
  EXPECT_EQ(w.professions.FTimedEffects[1].Start, 0u);
  EXPECT_NE(w.professions.FTimedEffects[2].Start, 0u);
  // An item id is put in by hand, so that the end of the boost can be seen to clear it together
  // with Start.
  w.professions.FTimedEffects[2].ItemId = 9;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(3).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("圣洁之心药效结束"));
  EXPECT_EQ(w.professions.FTimedEffects[2].Start, 0u);
  EXPECT_EQ(w.professions.FTimedEffects[2].ItemId, 0);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(15).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("无极铠卷开始使用"));
  w.noteForm.FNotices.clear();
  // Boost 16 is accepted but has no notice, unlike 15 just before it.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(16).Byte(1)));
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(LandServices, TokenTimeLeftAndLargePill) {
  // The time left comes in minutes: 125 / 60 gives 2 hours and 125 % 60 leaves 5. For 59 the hours
  // are still written, as 0.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(99).Byte(1).Word(125)));
  EXPECT_EQ(LastNotice(), GBK("根骨令牌") + GBK("效果剩余约") + "2" + GBK("小时") + "5" + GBK("分"));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(99).Byte(2).Word(59)));
  EXPECT_EQ(LastNotice(), GBK("胆识令牌") + GBK("效果剩余约") + "0" + GBK("小时") + "59" + GBK("分"));
  w.noteForm.FNotices.clear();
  // A message without a body and one for token 3 are both accepted and say nothing.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(99)));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(99).Byte(3).Word(5)));
  EXPECT_TRUE(w.Notices().empty());

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(98).Double(1.5)));
  // The end date is later than the 1.5 sent, so the number is not stored just as it came.
  EXPECT_GT(w.professions.FEffectEndDate, 1.5);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // date after it is not compared.
  EXPECT_EQ(LastNotice().rfind(GBK("自修加倍丹(大)期限至"), 0), 0u);
}

TEST_F(LandServices, FurnacesAndCursor) {
  // (What the dismissal stops is followed from the hire command on in
  // furnace_test.)
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(57)));
  EXPECT_EQ(LastNotice(), GBK("钱不够 仆人已解雇, 需重设炼炉状态"));
  // Without the crystal furnace window nothing changes: only the window's
  // frame would end the busy cursor.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(94)));
  EXPECT_EQ(w.cursor.ActionMode, 0);
}

// -- Schools, marks and stored values ------------------------------------------------------

TEST_F(LandServices, MarksReachKnownPlayersAndTheOwnCharacter) {
  Tvr_Player& own = OwnPlayer();
  Tvr_Player& a = w.AddPlayer(601, "A");
  Tvr_Player& b = w.AddPlayer(602, "B");
  // Id 999 belongs to no player and is passed over without ending the list, as 602 after it still
  // gets its mark. The final word is too short for an id and is ignored.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(63).Int(kOwnId).Int(601).Int(999).Int(602).Word(1)));
  // The own mark is kept twice, in the role and in the own player record, which is why OwnPlayer()
  // is called before the message.
  EXPECT_EQ(w.role.FMeridiansOpened, 1);
  EXPECT_EQ(own.FMeridiansOpened + a.FMeridiansOpened + b.FMeridiansOpened, 3);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(96).Int(601)));
  EXPECT_EQ(a.FThirdRebirth, 1);
  EXPECT_EQ(w.role.FThirdRebirth, 0);
  // Three bytes: nothing.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(96).Byte(1).Word(0)));
}

TEST_F(LandServices, MergeInvitationNeedsTheOption) {
  w.AddPlayer(700, "Head");
  // The three sends take the conditions one by one: a known player with the option off, the option
  // on with unknown id 701, then both met. Only the last one asks.
  w.gameSet.SetSpecial(TSpecialOption::SectMerge, 0);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(67).Int(700)));
  EXPECT_TRUE(w.confirm.Prompt.empty());
  w.gameSet.SetSpecial(TSpecialOption::SectMerge, 1);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(67).Int(701)));
  EXPECT_TRUE(w.confirm.Prompt.empty());
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(67).Int(700)));
  EXPECT_EQ(w.confirm.Prompt, "Head" + GBK("邀你合并门派"));
  EXPECT_EQ(w.confirm.IntTag, 0);
  // Declining is answered too, with 2 as the last byte.
  w.confirm.CancelClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({158, 59, 2})});
}

TEST_F(LandServices, SchoolMergeMessages) {
  // The longest school name (20 bytes) still fits the 28-byte box whole.
  w.factions.SetFaction(1, 3030, std::string(20, 'S'));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(68).Word(3030)));
  ASSERT_EQ(w.Boxes().size(), 1u);
  // The name's 20 bytes and the four characters after it, 2 bytes each, make exactly 28.
  EXPECT_EQ(w.Boxes().back(), std::string(20, 'S') + GBK("同意并派"));
  // School 3031 is unknown, so no box is added to the one already there.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(68).Word(3031)));
  EXPECT_EQ(w.Boxes().size(), 1u);

  // Neither school is the own one: the name is refreshed, the old school goes.
  w.factions.SetFaction(1, 4040, "Old");
  w.factions.SetFaction(1, 4041, "New");
  Tvr_Player& own = OwnPlayer();
  own.FSchoolId = 3030;
  own.SetSchoolName("stale");
  // The first word is the school that remains and the second the one that is dissolved: 4040 can
  // no longer be found afterwards.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(70).Word(4041).Word(4040)));
  EXPECT_EQ(own.FSchoolId, 3030);
  // The player record takes the current name of school 3030, cut from 20 bytes to 8.
  EXPECT_EQ(own.GetSchoolName(), std::string(8, 'S'));
  EXPECT_LT(w.factions.IndexOfFaction(4040), 0);
  // Now the own school is the one dissolved, so the own id has to move to 4040. The merge before
  // removed that school, which is why it is entered again first.
  own.FSchoolId = 4041;
  w.factions.SetFaction(1, 4040, "Old");
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(70).Word(4040).Word(4041)));
  EXPECT_EQ(own.FSchoolId, 4040);

  // An unknown school does not suppress the notice; its name is just left empty.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(73).Word(9999)));
  EXPECT_EQ(LastNotice(), GBK("门主同意将") + GBK("并入"));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(71)));
  EXPECT_EQ(LastNotice(), GBK("门派仓库的东西太多,无法被并"));
}

TEST_F(LandServices, StoredValuesAndTradeNumbers) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(78).Word(321)));
  EXPECT_EQ(w.stage.FLotteryPeriod, 321);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(92).Word(55)));
  EXPECT_EQ(w.role.FExchangePoints, 55);

  TVQ_PlayerTradeItemForm trade;
  // The global points at a local object here, so it has to be cleared again before the test ends.
  vr_PlayerTradeItemForm = &trade;
  w.gameSet.SetSpecial(TSpecialOption::SafeTrade, 0);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(93).Int(kOwnId).Word(8)));
  EXPECT_EQ(trade.FOwnPoints, 0);
  w.gameSet.SetSpecial(TSpecialOption::SafeTrade, 1);
  // The id only tells the own side from the other: 500 sets FOwnPoints, and 42 sets FOtherPoints.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(93).Int(kOwnId).Word(8)));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(93).Int(42).Word(9)));
  EXPECT_EQ(trade.FOwnPoints, 8);
  EXPECT_EQ(trade.FOtherPoints, 9);
  vr_PlayerTradeItemForm = nullptr;
  // Without the trade window the value is dropped.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(93).Int(42).Word(9)));
}

// -- Weather, notices, lamps and the treasure box -------------------------------------------

TEST_F(LandServices, WeatherByValueAndAmountCode) {
  struct Row {
    const char* what;
    uint8_t weather, code;
    uint8_t kind, amount;
    bool thunder;
  };
  // The rows build on each other: weather 9 changes no kind, so the fourth row expects the 3 left
  // by the rain before it. The amount runs against its code, 1 giving 3, 2 giving 2 and 3 giving
  // 1. Clearing always ends at 0, and storm snow is heavy (3) despite code 3.
  const std::vector<Row> rows = {
      {"snow, heavy", 1, 1, 2, 3, false},         {"cleared", 0, 2, 0, 0, false},
      {"rain, amount code 3", 2, 3, 3, 1, false}, {"unknown weather: only the amount", 9, 2, 3, 2, false},
      {"storm snow", 7, 3, 2, 3, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(64).Byte(r.weather).Byte(r.code)));
    EXPECT_EQ(WeatherSetting.Kind, r.kind);
    EXPECT_EQ(WeatherSetting.Amount, r.amount);
    EXPECT_EQ(w.scene.FThunder, r.thunder ? 1 : 0);
  }
  // Lightning on a map without weather: no sound, no flashes.
  w.sounds.Take();
  // The steps below mean something only if the starting map refuses the weather now set, so this
  // is checked first.
  ASSERT_FALSE(MapAllowsWeather(WeatherSetting.Kind));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(64).Byte(6).Byte(0)));
  EXPECT_EQ(w.scene.FThunder, 0);
  EXPECT_TRUE(w.sounds.Take().empty());
  // On a map with every weather: the thunder starts with its sound, and rain is applied.
  w.scene.FMapId = 1400;
  // The clock is moved on so that the flash time below is a new stamp.
  vr_NowTime += 40;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(64).Byte(6).Byte(0)));
  EXPECT_EQ(w.scene.FThunder, 1);
  EXPECT_EQ(w.scene.FFlashTime, vr_NowTime);
  EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{"lighten"});
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(64).Byte(5).Byte(1)));
  EXPECT_EQ(MapWeather->Kind, 6);
  // Clearing wins over the amount code: code 1 would otherwise give 3.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(64).Byte(0).Byte(1)));
  EXPECT_EQ(w.scene.FThunder, 0);
  EXPECT_EQ(WeatherSetting.Amount, 0);
}

TEST_F(LandServices, FloatingNoticeAndWishLamps) {
  // A local strip stands in for the window; the global must be cleared before it goes out of
  // scope.
  Ttolv_ImportantMes strip;
  vr_ImportantMes = &strip;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(66).Raw("hello")));
  EXPECT_EQ(strip.FDefaultText, "hello");
  ASSERT_EQ(strip.FMessages.size(), 1u);
  vr_ImportantMes = nullptr;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(66).Raw("nobody")));

  // Wishes before the event are dropped; code 1 starts it.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(74).Int(600).Byte(3).Raw("w")));
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(77).Byte(1)));
  ASSERT_NE(vr_WishLightHandler, nullptr);
  w.AddPlayer(601, "Ann");
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(74).Int(600).Byte(3).Raw("peace")));
  Ttolv_WishLight* lamp3 = vr_WishLightHandler->Lamp(3);
  // Nobody with id 600 is known as a player, so the lamp shows the not-online text in place of a
  // name, but the wish itself is kept.
  EXPECT_EQ(lamp3->FAuthor, GBK("不在线上"));
  EXPECT_EQ(lamp3->FWish, "peace");
  EXPECT_EQ(lamp3->FHasWish, 1);
  // Only a wish under the own id counts as having wished; this one came from 600.
  EXPECT_EQ(vr_WishLightHandler->FWishedToday, 0);
  // Lamp 37 does not exist: it ends the message; the wishes before it are
  // written, the one after it is not.
  EXPECT_FALSE(w.Send(188, PayloadBuilder()
                               .Byte(75)
                               .Int(601)
                               .Byte(1)
                               .LText("a")
                               .Int(kOwnId)
                               .Byte(36)
                               .LText("b")
                               .Int(601)
                               .Byte(37)
                               .LText("c")
                               .Int(601)
                               .Byte(2)
                               .LText("d")));
  EXPECT_EQ(vr_WishLightHandler->Lamp(1)->FAuthor, "Ann");
  EXPECT_EQ(vr_WishLightHandler->Lamp(36)->FWish, "b");
  // Set by the entry for lamp 36, which carries the own id. It holds even though the message as a
  // whole was refused at the entry after it.
  EXPECT_EQ(vr_WishLightHandler->FWishedToday, 1);
  EXPECT_EQ(vr_WishLightHandler->Lamp(2)->FHasWish, 0);
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(75).Int(-1).Byte(1).LText("a")));

  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(76).Byte(12)));
  EXPECT_EQ(vr_WishLightHandler->FWishLamp, 12);
  ASSERT_NE(vr_EditWishMsg, nullptr);
  EXPECT_EQ(vr_EditWishMsg->Visible, 1);

  // Code 3 starts the lamps over: every lamp empty.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(77).Byte(3)));
  // The handler and its lamps are looked up again after the restart; lamp3 from before is not used
  // any more.
  ASSERT_NE(vr_WishLightHandler, nullptr);
  // Lamps count from 1 to 36. Lamps 1, 3 and 36 held wishes until now, so the loop would notice
  // any that was left.
  for (int n = 1; n <= 36; ++n) EXPECT_EQ(vr_WishLightHandler->Lamp(n)->FHasWish, 0) << n;
}

TEST_F(LandServices, TreasureBoxOpensOnceAndClosesOnAResult) {
  // Each row is an item word and a count byte, so this message makes two rows.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(79).Word(59201).Byte(3).Word(59202).Byte(1)));
  ASSERT_NE(vr_JewelBox, nullptr);
  Ttolv_JewelBox* box = vr_JewelBox;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(79).Word(59203).Byte(1)));
  // While the box is open, a further list neither replaces it nor changes it: it still has two
  // rows, although the second message brought one.
  EXPECT_EQ(vr_JewelBox, box);
  EXPECT_EQ(box->FRows, 2);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(80).Word(3001).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("已成功放置") + "2" + GBK("颗") + GBK("长剑"));
  EXPECT_EQ(vr_JewelBox, nullptr);
  // The box is already closed here; a result without it just gives its notice.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(81).Word(3002).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("已成功提领") + "1" + GBK("颗") + GBK("短刀"));
}

}  // namespace land_services_test
