// The arena HUD's orders as the player gives them: keys and buttons arm the
// own fighter's command and the frames keep re-arming it without a request,
// the learning row, item use and drop, and the chat line's guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "support/arena_world.h"
#include "support/payload_builder.h"
#include "text/dirty_word.h"
#include "ui/editor.h"
#include "ui/now_time.h"

namespace arena_orders_test {

using vdtest::ArenaWorld;
using vdtest::Bytes;

class ArenaOrdersTest : public ::testing::Test {
 protected:
  ArenaOrdersTest() {
    w.UseHero(3, {{3, 1, 1, {4081, GBK("毒刃"), 2, 5, 3, 10, 1, 3, 2}},
                  {3, 2, 1, {4082, GBK("护体"), 1, 0, 0, 0, 1, 0, 0}},
                  {3, 2, 2, {4082, GBK("护体"), 1, 0, 0, 0, 2, 0, 0}},
                  {3, 3, 1, {4083, GBK("落雷"), 2, 5, 3, 10, 0, 1, 0}},
                  {3, 4, 1, {4084, GBK("天罚"), 2, 5, 3, 10, 6, 1, 0}}});
    own = &w.OwnPlayer(2, 3);
    own->FSkillLevels = {1, 1, 0, 0};
    own->FForce = 100;
  }
  Tsivo_Warkind_19_Form& Battle(uint16_t map = 17001, uint8_t row = 10, uint8_t col = 10) {
    fight = &w.ArenaBattle(row, col);
    Tsivo_Warkind_19_Form& hud = w.Hud(map, 2);
    w.ui.Frame();
    w.Sent();
    return hud;
  }
  void Key(uint16_t key) {
    w.ui.KeyDown(key);
    w.ui.KeyUp(key);
  }
  // A click on a HUD point, as the player makes it.
  void ClickAt(int32_t x, int32_t y) { w.ui.Click(x, y); }

  ArenaWorld w;
  TArenaPlayer* own = nullptr;
  TQM_Fight* fight = nullptr;
};

TEST_F(ArenaOrdersTest, AttackKeyArmsOnceAndFramesKeepItWithoutRequests) {
  Tsivo_Warkind_19_Form& hud = Battle();
  Key('A');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderAttack);
  const Human& f = fight->PlayerTable[0];
  EXPECT_EQ(fight->Command.PointedCommand, 3);
  EXPECT_EQ(f.ActionId, 801201);
  EXPECT_EQ(f.EffectKind, 8);
  EXPECT_EQ(f.RangeSize, 2);
  EXPECT_EQ(f.AreaReach, 1);
  EXPECT_GE(fight->FReachJitter, 2.01);
  EXPECT_LE(fight->FReachJitter, 2.30 + 1e-9);
  EXPECT_GE(fight->FAreaJitter, 1.01);
  EXPECT_EQ(fight->Command.CommandMode, 3) << "the battle engine armed the attack";
  // A second A while the attack stands arms nothing more.
  fight->CellRecord(3, 3).ReachMark2 = 1;
  Key('A');
  EXPECT_EQ(fight->CellRecord(3, 3).ReachMark2, 1);
  // Each frame re-arms the attack; nothing goes to the server.
  fight->FOrderIssued = 0;
  fight->Command.CommandMode = 0;
  w.ui.Frames(5);
  EXPECT_EQ(fight->Command.CommandMode, 3);
  EXPECT_EQ(fight->FOrderIssued, 1);
  EXPECT_TRUE(w.Sent().empty());
  // A busy fighter is left alone.
  fight->PlayerTable[0].PendingAction = 1;
  fight->Command.CommandMode = 0;
  w.ui.Frames(3);
  EXPECT_EQ(fight->Command.CommandMode, 0);
  // Stop, then a move order re-runs command 1 every frame.
  Key('B');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  Key('W');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderMove);
  w.ui.Frame();
  EXPECT_EQ(fight->Command.PointedCommand, 1);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ArenaOrdersTest, SkillKeysNeedForceReadinessAndALevel) {
  Tsivo_Warkind_19_Form& hud = Battle();
  own->FForce = 4;
  Key('S');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  EXPECT_EQ(w.LastNotice(), GBK("内力不足,无法使用"));
  own->FForce = 100;
  fight->PlayerTable[0].TurnGranted = 0;
  Key('S');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone) << "not granted the turn";
  fight->PlayerTable[0].TurnGranted = 1;
  Key('F');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone) << "skill 3 not learned";
  Key('S');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderSkill);
  EXPECT_EQ(hud.FSelectedSkill, 1);
  w.ui.Frame();
  const Human& f = fight->PlayerTable[0];
  EXPECT_EQ(f.ActionId, 4081 * 100 + 1);
  EXPECT_EQ(f.EffectKind, 8) << "target byte 3";
  EXPECT_EQ(f.RangeSize, 3);
  EXPECT_EQ(f.AreaReach, 2);
  // The battle engine sees the armed art: its code, shape, reach and area.
  EXPECT_EQ(hud.FWatchedPlayer, 2);
  EXPECT_EQ(hud.FArtActionId, 408101);
  EXPECT_EQ(hud.FArtEffectKind, 8);
  EXPECT_EQ(hud.FArtReach, 3);
  EXPECT_EQ(hud.FArtArea, 2);
  EXPECT_EQ(hud.FArtCooldownSeconds, 10);
  fight->PrepareActionReach(0, 0, 0);
  EXPECT_EQ(f.RangeSize, 3);
  EXPECT_EQ(f.AreaReach, 2);
  // The server reports the use: the cooldown runs, the HUD attacks again.
  hud.StartSkillCooldown(4081);
  EXPECT_EQ(hud.FSkillSlots[0].FLastUse, vr_NowTime);
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderAttack);
  EXPECT_FALSE(hud.SkillReady(1));
  w.ui.Frame();
  EXPECT_EQ(hud.FArtActionId, 0) << "the attack leaves no art chosen";
  EXPECT_TRUE(fight->CheckWarSkillTarget(5, 5));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ArenaOrdersTest, LearningRow) {
  Tsivo_Warkind_19_Form& hud = Battle();
  own->FLevel = 2;
  own->FSkillPoints = 1;
  struct Row {
    const char* what;
    uint16_t key;
    uint8_t attrPoints;
    std::vector<std::string> sent;
    uint8_t learnAfter;
    std::string notice;
  };
  const std::vector<Row> rows = {
      {"required level 0", 'F', 0, {}, 1, ""},
      {"required level above the hero's", 'G', 0, {}, 1, ""},
      {"skill 2 at its current level", 'D', 0, {Bytes({0xD1, 0x0B, 0x02})}, 0, ""},
      {"attributes", 'I', 14, {Bytes({0xD1, 0x0B, 0x05})}, 0, ""},
      {"attributes at the cap", 'I', 15, {}, 0, GBK("「全能力」投点已达上限！")},
  };
  for (const Row& row : rows) {
    own->FAttrPoints = row.attrPoints;
    w.noteForm.FNotices.clear();
    w.Sent();
    Key('O');
    ASSERT_EQ(hud.FLearnMode, 1) << row.what;
    Key(row.key);
    EXPECT_EQ(w.Sent(), row.sent) << row.what;
    EXPECT_EQ(hud.FLearnMode, row.learnAfter) << row.what;
    EXPECT_EQ(w.LastNotice(), row.notice) << row.what;
    hud.CancelLearning();
  }
  // The learning row by mouse, and Esc.
  Key('O');
  ClickAt(605 + 38 * 2 + 5, 490);  // skill 2 of the learning row
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xD1, 0x0B, 0x02})});
  Key('O');
  w.ui.KeyDown(27);
  EXPECT_EQ(hud.FLearnMode, 0);
  own->FSkillPoints = 0;
  Key('O');
  EXPECT_EQ(hud.FLearnMode, 0) << "no points, no learning";
}

TEST_F(ArenaOrdersTest, ItemSlots) {
  Battle();
  w.UseItems({{901, GBK("药")}});
  own->Item(1) = {901, 198};
  own->Item(2) = {902, 199};
  own->Item(4) = {32229, 1};
  ClickAt(517 + 5, 490);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xD1, 0x06, 0x01, 0x85, 0x03, 0x88, 0x13, 0, 0})});
  ClickAt(553 + 5, 490);
  EXPECT_TRUE(w.Sent().empty()) << "count 199 cannot be used";
  ClickAt(517 + 5, 540);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(vr_Warkind19Form->FItemTargetSlot, 4);
  EXPECT_EQ(w.LastNotice(), GBK("请点选「小地图」"));
}

TEST_F(ArenaOrdersTest, DropAsksThenFindsAFreeCell) {
  Battle(17001, 20, 30);
  w.UseItems({{901, GBK("药")}});
  own->Item(3) = {901, 7};
  w.ui.Click(589 + 5, 490, platform::MouseButton::Right);
  EXPECT_TRUE(w.Sent().empty());
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xD1, 0x05, 0x03, 0x85, 0x03, 20, 0, 30, 0})});
  // The own cell holds an item: the first free usable cell up the diagonal.
  fight->CellRecord(20, 30).CellItem = 5;
  fight->CellRecord(19, 29).CellItem = 5;
  fight->Grid(19, 29).Usable = 1;
  fight->Grid(18, 28).Usable = 0;
  fight->Grid(17, 27).Usable = 1;
  vr_Warkind19Form->DropConfirmed(true, 901);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0xD1, 0x05, 0x03, 0x85, 0x03, 17, 0, 27, 0})});
  vr_Warkind19Form->DropConfirmed(false, 901);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ArenaOrdersTest, SafeAreaRefusesTheAttack) {
  Tsivo_Warkind_19_Form& hud = Battle(17339, 98, 40);
  ClickAt(643 + 5, 490);
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  EXPECT_EQ(w.LastNotice(), GBK("安全区域范围攻击无效"));
  // The hot keys' own area: row 97 lies outside it.
  fight->PlayerTable[0].Row = 97;
  Key('A');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderAttack);
}

// In the safe area of map 17339 a ready skill and the hero abilities are
// refused with a notice that says why.
TEST_F(ArenaOrdersTest, SafeAreaRefusesSkillsAndHeroAbilitiesWithANotice) {
  Tsivo_Warkind_19_Form& hud = Battle(17339, 98, 40);
  own->FSkillPoints = 1;
  struct Row {
    const char* what;
    int32_t x, y;
    const char* notice;
  };
  for (const Row& row : {Row{"skill 1", 605 + 38 + 5, 540, "安全区域范围施展技能无效"},
                         Row{"hero abilities", 605 + 38 * 4 + 5, 490, "安全区域范围学习技能无效"}}) {
    w.noteForm.FNotices.clear();
    ClickAt(row.x, row.y);
    EXPECT_EQ(w.LastNotice(), platform::Utf8ToGbk(row.notice)) << row.what;
    EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone) << row.what;
    EXPECT_EQ(hud.FLearnMode, 0) << row.what;
  }
  EXPECT_TRUE(w.Sent().empty());
}

// The letters that give orders are also letters of a chat line: while the
// player types in the HUD's chat line they are text, not orders.
TEST_F(ArenaOrdersTest, LettersTypedInTheChatLineGiveNoOrder) {
  Tsivo_Warkind_19_Form& hud = Battle();
  // Picking a chat channel puts the player into the chat line.
  hud.PickChannel(0);
  ASSERT_EQ(w.ui.menus().FFocus, hud.FChatEdit);
  for (const char c : std::string("as")) {
    Key(static_cast<uint16_t>(c - 'a' + 'A'));
    w.ui.Char(c);
  }
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderNone);
  EXPECT_EQ(hud.FChatEdit->Text, "as");
  // Away from the chat line the same key gives its order again.
  ClickAt(5, 5);
  Key('A');
  EXPECT_EQ(hud.FOrderMode, Tsivo_Warkind_19_Form::OrderAttack);
}

TEST_F(ArenaOrdersTest, ChatGuards) {
  Tsivo_Warkind_19_Form& hud = Battle();
  w.role.FCombatExp = 0;
  vr_NowTime = 50000;
  hud.FChatEdit->SetText("hello");
  hud.SendChat();
  EXPECT_EQ(w.Sent().size(), 1u);
  EXPECT_TRUE(hud.FChatEdit->Text.empty());
  // Within two seconds the line stays in the box.
  vr_NowTime = 51999;
  hud.FChatEdit->SetText("again");
  hud.SendChat();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(hud.FChatEdit->Text, "again");
  // The same world line: the second and third go, the fourth is refused.
  for (int32_t n = 2; n <= 4; ++n) {
    vr_NowTime += 2100;
    hud.FChatEdit->SetText("hello");
    hud.SendChat();
    if (n < 4) {
      EXPECT_EQ(w.Sent().size(), 1u) << n;
    } else {
      EXPECT_TRUE(w.Sent().empty());
      EXPECT_EQ(w.LastNotice(), GBK("换个话题吧"));
      EXPECT_EQ(hud.FChatEdit->Text, "hello");
    }
  }
  // History: the lines sent, newest first going back.
  hud.HistoryBack();
  EXPECT_EQ(hud.FChatEdit->Text, "hello");
  // A whisper without a partner is consumed with its notice.
  vr_NowTime += 2100;
  hud.SetChannel(1);
  hud.FChatEdit->SetText("psst");
  hud.SendChat();
  EXPECT_EQ(w.LastNotice(), GBK("未选定交谈对象"));
  EXPECT_TRUE(hud.FChatEdit->Text.empty());
}

TEST_F(ArenaOrdersTest, ChatDirtyWordsMatchWholeCharactersOnly) {
  Tsivo_Warkind_19_Form& hud = Battle();
  w.role.FCombatExp = 0;
  vr_NowTime = 50000;
  const bool ownFilter = DirtyWordFilter == nullptr;
  CreateDirtyWordFilter();
  // "中文" is D6 D0 CE C4: the word D0 CE straddles its two characters.
  DirtyWordFilter->AddWord("\xD0\xCE");
  DirtyWordFilter->AddWord("BAD");
  hud.FChatEdit->SetText(std::string("\xD6\xD0\xCE\xC4") + "bad!");
  hud.SendChat();
  const std::vector<std::string> sent = w.Sent();
  if (ownFilter) FreeDirtyWordFilter();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\xD6\xD0\xCE\xC4!"), std::string::npos) << "the word is cut only on whole characters";
  EXPECT_EQ(sent[0].find("bad"), std::string::npos);
}

}  // namespace arena_orders_test
