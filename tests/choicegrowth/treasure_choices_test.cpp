// Treasures, poke prizes, islands, training dummies, the movement skill with
// its remembered places, and the expel list.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "features/growth/growth_checks.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/choice_growth_world.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/items/choice_treasures.h"
#include "windows/items/marn_form.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Builds the three-byte request 0x9B, 0x38, sub. The tests compare whole strings, so an extra or
// missing byte fails them too.
std::string Treasure(int sub) {
  return P().Byte(0x9B).Byte(0x38).Byte(sub).Build();
}

// A test fills the menu for one question kind, picks a line counted from 1, answers the confirm
// window and then reads what came out. Sent and Notices give what has come in since they were last
// read, which lets one test run several rounds without resetting the world.
class TreasureChoices : public ::testing::Test {
 protected:
  // Learned art slot i with art id and level.
  void Art(size_t i, uint16_t id, uint16_t level) {
    w.world.role.FSkills[i].SkillId = id;
    w.world.role.FSkills[i].Level = level;
  }
  // Every art condition of the third rebirth met, the own player known (so
  // that the server's lists of marked players reach the own character);
  // the own man's id.
  int32_t ThirdTurnArtsLearned() {
    // Art 5528 at 350 sits exactly on its bound: one level less is refused in the order test. 138
    // and 270 equal the lowest levels that the ThirdTurnArts test accepts for 2202 and 3827.
    Art(0, 4030, 138);
    Art(1, 4247, 270);
    Art(2, 5528, 350);
    const int32_t own = w.world.ownMan.FId;
    w.AddPlayer(own, "own");
    return own;
  }
  // w must stay declared before f: members are initialised in declaration order, and f is bound to
  // the form that w holds.
  ChoiceGrowthWorld w;
  TMarn_Form& f = *w.form;
};

TEST_F(TreasureChoices, KindOneSendsItsLineAndAnExhaustedLineCannotBePicked) {
  const Lines lines = {"1.a", "2.b", "3.c", "4.d", "5.e", "6." + GBK("随机财富")};
  w.FillMenu(lines, AskTreasure);
  f.FDisableLines = true;
  // FDisabled counts from 0 while Pick counts from 1, so index 1 blocks Pick(2).
  f.FDisabled[1] = 1;  // line 2 used up
  w.Pick(2);
  EXPECT_EQ(w.Asked(), std::string());
  // The line reads "3.c", yet the question names 属性提升: the wording goes by the line number, not by
  // the text shown.
  w.Pick(3);
  EXPECT_EQ(w.Asked(), GBK("确定选择「属性提升」"));
  EXPECT_EQ(w.confirm->IntTag, 13);
  // Planted after the pick and before the yes, so the emptiness checked below must come from the
  // answer itself.
  f.FValueTexts = {"kept"};
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{Treasure(3)}));
  EXPECT_TRUE(f.FValueTexts.empty());
  w.FillMenu(lines, AskTreasure);
  w.Pick(6);
  EXPECT_EQ(w.Asked(), GBK("确定选择「随机财富」"));
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{Treasure(6)}));
}

TEST_F(TreasureChoices, KindFifteenSendsEightAndNineForItsLastLines) {
  for (int line : {2, 3}) {
    w.FillMenu({"1.x", "2.y", "3.z"}, AskTreasureRebirth);
    w.Pick(line);
    EXPECT_EQ(w.confirm->IntTag, line);
    w.AnswerYes();
    EXPECT_EQ(w.Sent(), (Requests{Treasure(line + 6)}));
  }
}

TEST_F(TreasureChoices, TheThirdRebirthIsCheckedInOrder) {
  const int32_t own = ThirdTurnArtsLearned();
  auto refused = [&](const char* what, const std::string& notice) {
    SCOPED_TRACE(what);
    w.FillMenu({"1.x", "2.y", "3.z"}, AskTreasureRebirth);
    f.FValueTexts = {"kept"};
    w.Pick(1);
    w.AnswerYes();
    EXPECT_EQ(w.Notices(), Lines{notice});
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_TRUE(f.FValueTexts.empty());
  };
  // Each call leaves one condition unmet. Here the arts are high enough and the meridians closed;
  // the next call has them open but art 5528 at 349, one below what passes.
  refused("meridians closed", GBK("尚未舒精活脉"));
  ReceiveMeridiansOpened(own);
  Art(2, 5528, 349);
  refused("arts too low", GBK("条件不足"));
  // All met: the request, then the appearance window with the new figures.
  Art(2, 5528, 350);
  w.FillMenu({"1.x", "2.y", "3.z"}, AskTreasureRebirth);
  w.Pick(1);
  w.AnswerYes();
  EXPECT_EQ(w.Sent().front(), Treasure(7));
  // The mark is set by the yes itself: no server message is fed in between.
  EXPECT_EQ(w.world.role.FThirdRebirth, 1);
  ASSERT_NE(vr_FaceOffForm, nullptr);
  EXPECT_TRUE(vr_FaceOffForm->FThirdRebirth);
}

TEST_F(TreasureChoices, AnAppearanceWindowLeftHiddenGivesWayToTheRebirthWindow) {
  const int32_t own = ThirdTurnArtsLearned();
  ReceiveMeridiansOpened(own);
  // The appearance window of an earlier opening (made once, registered,
  // modal, as the item use makes it), hidden as a map change hides it.
  Tvr_MenuHandler& menus = w.ui.menus();
  vr_FaceOffForm = new Tqe_FaceOffForm();
  menus.RegisterForm(vr_FaceOffForm);
  vr_FaceOffForm->OpenWith(1, 1, 1);
  w.ui.Frame();
  // The hide is queued, so a frame has to run before the window really is hidden.
  menus.QueueHide(vr_FaceOffForm);
  w.ui.Frame();
  // Fixes the starting state, hidden and without the rebirth figures, so that the opposite values
  // at the end can be put down to the rebirth.
  ASSERT_FALSE(vr_FaceOffForm->Visible);
  ASSERT_FALSE(vr_FaceOffForm->FThirdRebirth);
  w.FillMenu({"1.x", "2.y", "3.z"}, AskTreasureRebirth);
  w.Pick(1);
  w.AnswerYes();
  EXPECT_EQ(w.Sent().front(), Treasure(7));
  EXPECT_EQ(w.world.role.FThirdRebirth, 1) << "the reborn character is marked";
  // Whether this is still the earlier object is left open; what counts is the state of the window
  // the global points to now.
  ASSERT_NE(vr_FaceOffForm, nullptr);
  EXPECT_TRUE(vr_FaceOffForm->FThirdRebirth) << "the window offers the new figures";
  EXPECT_TRUE(vr_FaceOffForm->Visible);
  EXPECT_EQ(menus.FModalForm, vr_FaceOffForm);
}

TEST_F(TreasureChoices, ACharacterTheServerListsAsRebornIsRefused) {
  const int32_t own = ThirdTurnArtsLearned();
  ReceiveMeridiansOpened(own);
  // Arts and meridians are both in order here, which leaves the server's mark as the reason for
  // the refusal.
  ReceiveThirdRebirth(own);
  w.FillMenu({"1.x", "2.y", "3.z"}, AskTreasureRebirth);
  w.Pick(1);
  w.AnswerYes();
  EXPECT_EQ(w.Notices(), Lines{GBK("选项不符,你已完成人物三转")});
  EXPECT_TRUE(w.Sent().empty());
}

TEST(ThirdTurnArts, EachGroupNeedsOneArtAboveItsFloor) {
  ChoiceGrowthWorld w;
  auto set = [&](std::array<std::pair<uint16_t, uint16_t>, 3> arts) {
    // All slots are wiped first, or an art of the previous row could still satisfy its group. The
    // loop variable has to be a reference, as a copy would leave the slots filled.
    for (auto& s : w.world.role.FSkills) s = {};
    for (size_t i = 0; i < arts.size(); ++i) {
      // Slots 10 to 12 are used where the fixture takes 0 to 2, so the check may not depend on
      // where an art is stored.
      w.world.role.FSkills[i + 10].SkillId = arts[i].first;
      w.world.role.FSkills[i + 10].Level = arts[i].second;
    }
    return MeetsThirdTurnArts();
  };
  // 138, 270 and 342 are the lowest levels that pass for these three arts; each of the next three
  // rows lowers one of them by one and fails.
  EXPECT_TRUE(set({{{2202, 138}, {3827, 270}, {5500, 342}}}));
  EXPECT_FALSE(set({{{2202, 137}, {3827, 270}, {5500, 342}}})) << "137 is not above 137";
  EXPECT_FALSE(set({{{2202, 138}, {3827, 269}, {5500, 342}}}));
  EXPECT_FALSE(set({{{2202, 138}, {3827, 270}, {5500, 341}}}));
  EXPECT_TRUE(set({{{4031, 200}, {4021, 300}, {5503, 350}}})) << "the second list needs 350 or more";
  EXPECT_FALSE(set({{{4031, 200}, {4021, 300}, {5503, 349}}}));
  EXPECT_FALSE(set({{{4032, 200}, {4021, 300}, {5529, 400}}})) << "4032 is in no list";
}

TEST_F(TreasureChoices, PokePrizesAndIslandsSendTheirPicks) {
  w.FillMenu({"1.a", "2.b"}, AskPokePrize, 2);
  f.FValueTexts = {"alpha", "beta"};
  // FValues and FValueTexts run in parallel from index 0. Pick(2) takes index 1, so the question
  // says "beta" instead of the line's "2.b", and the request carries 30002.
  f.FValues = {30001, 30002};
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("确定选择「") + "beta" + GBK("」？"));
  EXPECT_EQ(w.confirm->IntTag, 12);
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x45).Word(30002).Build()}));
  EXPECT_TRUE(f.FValueTexts.empty());

  w.FillMenu({IslandName(1), IslandName(2), IslandName(3), IslandName(4)}, AskIsland);
  w.Pick(4);
  EXPECT_EQ(w.Asked(), GBK("确定选择「") + IslandName(4) + GBK("」？"));
  w.AnswerYes();
  // Islands have no value list behind them: the line number itself goes out, as one byte.
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x31).Byte(0x48).Byte(4).Build()}));
  EXPECT_TRUE(IslandName(5).empty());
}

TEST_F(TreasureChoices, ADummyNeedsItsItemAndSendsTheBattleOfItsLevel) {
  const Lines lines = {"a", "b", "c", "d", "e", "f"};
  w.FillMenu(lines, AskDummy);
  // FContext is the index of the dummy item in FBags[2], and -1 stands for none. The question
  // still appears; it is the yes that then sends nothing.
  f.FContext = -1;
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("确定选择「二级练功木偶」"));
  w.AnswerYes();
  EXPECT_TRUE(w.Sent().empty()) << "no dummy item, no battle";

  // The same seed gives the same battle: the number comes from the game's
  // one random source.
  auto battleOfLevel3 = [&] {
    vd::Rng().Seed(77);
    // Entry and FContext are set anew for each run, so the second battle does not depend on what
    // the first left behind; FContext, for one, is back at 0 afterwards.
    w.world.role.FBags[2].Entries[4] = {46001, 0, 1, 1, 0, 0};
    w.FillMenu(lines, AskDummy);
    f.FContext = 4;
    w.Pick(3);
    EXPECT_EQ(w.confirm->IntTag, 14);
    w.AnswerYes();
    return w.Sent();
  };
  const Requests sent = battleOfLevel3();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 11) << "the dummy item is used first";
  // Request 48: target 0, the six kind bytes, the battle and random numbers, two words 0.
  const std::string battle = P().Byte(48).DWord(0).Byte(1).Byte(1).Byte(0).Byte(3).Byte(0).Byte(0).Build();
  // The pattern is 1 + 4 + 6 = 11 bytes long. Battle number, random number and the two words add 4
  // bytes each time, which makes at least 23.
  ASSERT_GE(sent[1].size(), battle.size() + 12);
  EXPECT_EQ(sent[1].substr(0, battle.size()), battle);
  EXPECT_EQ(sent[1].substr(battle.size(), 4), P().DWord(3 + 12020).Build());
  const std::string randomBytes = sent[1].substr(battle.size() + 4, 4);
  // Puts the low byte first: 9E 86 01 00 gives 158 + 34304 + 65536 = 99998. Each char goes through
  // uint8_t because a signed one from 0x80 up would spread its sign over the higher bits.
  const uint32_t number = uint8_t(randomBytes[0]) | uint8_t(randomBytes[1]) << 8 | uint8_t(randomBytes[2]) << 16 |
                          uint32_t(uint8_t(randomBytes[3])) << 24;
  EXPECT_LE(number, 99998u);
  EXPECT_EQ(sent[1].substr(battle.size() + 8, 4), P().Word(0).Word(0).Build());
  EXPECT_EQ(f.FContext, 0);
  const Requests again = battleOfLevel3();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].substr(battle.size() + 4, 4), randomBytes);
}

TEST_F(TreasureChoices, TheMovementSkillNeedsItsForceForPlacesAndTravelIsRefusedOnSomeMaps) {
  const Lines lines = {GBK("加速行走"), GBK("记忆此地"), GBK("选择欲前往的记忆点")};
  w.world.scene.FMapId = 2;
  w.world.role.FArtSlots[5] = 0;
  struct Step {
    int line;
    uint16_t force;
    Requests sentCodes;  // first byte of each request
    Lines menus;
    Lines notices;
  };
  const Step steps[] = {
      {1, 0, {std::string(1, char(98))}, {}, {}},
      {2, 0, {}, {}, {}},
      {3, 0, {}, {}, {}},
      {2, 1305, {}, {GBK("记忆此地")}, {}},
      {3, 1305, {}, {}, {GBK("此场景无法使用此物品")}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    w.world.role.FArtSlots[5] = s.force;
    w.FillMenu(lines, MoveSkillChoose);
    f.FValueTexts = {"places"};
    w.Pick(s.line);
    Requests codes;
    for (const std::string& r : w.Sent()) codes.push_back(r.substr(0, 1));
    EXPECT_EQ(codes, s.sentCodes);
    EXPECT_EQ(w.ListMenus(), s.menus);
    EXPECT_EQ(w.Notices(), s.notices);
  }
  // Travel from a map outside the list.
  w.world.scene.FMapId = 1000;
  // The force is still 1305 from the last step of the loop; with 0 this pick would open no list.
  w.FillMenu(lines, MoveSkillChoose);
  f.FValueTexts = {"places"};
  w.Pick(3);
  EXPECT_EQ(w.ListMenus(), (Lines{GBK("前往此记忆点")}));
  EXPECT_TRUE(TravelRefusedOnMap(11399));
  EXPECT_TRUE(TravelRefusedOnMap(17108));
  EXPECT_FALSE(TravelRefusedOnMap(11400));
  EXPECT_FALSE(TravelRefusedOnMap(66));
}

TEST_F(TreasureChoices, PlacesAreRememberedWhereAllowedAndTravelledTo) {
  w.world.scene.FMapId = 2;
  w.FillMenu({"1.a", "2.b"}, AskRememberPlace);
  // The map is checked at the pick, so a forbidden place gives its notice and no question.
  w.Pick(2);
  EXPECT_EQ(w.Notices(), (Lines{GBK("无法记忆这个地点")}));
  EXPECT_EQ(w.Asked(), std::string());
  w.world.scene.FMapId = 1000;
  w.FillMenu({"1.a", "2.b"}, AskRememberPlace);
  w.Pick(2);
  EXPECT_EQ(w.Asked(), GBK("您想记忆这个地点吗？"));
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x99).Byte(0x1F).Byte(2).Build()}));
  // Travelling asks nothing: the request leaves with the pick, and the role notes the place as
  // pending.
  w.FillMenu({"1.a", "2.b"}, GoToPlace);
  w.Pick(1);
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(0x99).Byte(0x20).Byte(1).Build()}));
  EXPECT_EQ(w.world.role.FPendingPlace, 1);
}

TEST_F(TreasureChoices, ExpellingGoesByIdOrByNameAndDropsTheLine) {
  w.AddPlayer(7001, "known");
  const Lines lines = {"r1 me", "r2 known", "r3 stranger"};
  w.FillMenu(lines, AskExpelMember, 2);
  // The list stays open after a choice, which is why one filled menu serves all the picks below.
  f.FCloseOnChoose = false;
  f.FValueTexts = {"me", "known", "stranger"};
  w.Pick(1);
  EXPECT_EQ(w.Asked(), std::string()) << "the own name does nothing";
  EXPECT_TRUE(f.FShown);
  EXPECT_EQ(f.FLines.size(), 3u);

  w.Pick(3);
  EXPECT_EQ(w.Asked(), GBK("确定要开除「") + "stranger" + GBK("」"));
  w.AnswerYes();
  // A name that belongs to no known player goes out as id 0 followed by the name. For "known"
  // further down the id 7001 is enough and no name follows.
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(80).DWord(0).Raw("stranger").Build()}));
  EXPECT_EQ(w.world.scene.FOrgMemberName, "stranger");
  EXPECT_EQ(f.FLines, (Lines{"r1 me", "r2 known"}));
  // Line and value text are dropped together. If one stayed, the next pick would expel somebody
  // else.
  EXPECT_EQ(f.FValueTexts, (Lines{"me", "known"}));
  EXPECT_EQ(w.ui.menus().FModalForm, &f);

  w.Pick(2);
  w.AnswerYes();
  EXPECT_EQ(w.Sent(), (Requests{P().Byte(80).DWord(7001).Build()}));
  EXPECT_EQ(f.FValueTexts, (Lines{"me"}));

  w.Pick(1);
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
}

}  // namespace
}  // namespace vdtest
