// The self-made martial-art builder over the real dispatcher and window
// manager: the set requirements, the weapon-kind step, the reference list,
// the name checks, the partner pick, the combined layout and every request
// its closing sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/events/build_light.h"
#include "features/activities/events/light_form.h"
#include "features/activities/skills/main_wugon.h"
#include "features/activities/skills/wugon_pop.h"
#include "platform/code_page.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/wugon_fixtures.h"
#include "ui/editor.h"
#include "windows/control/command_form.h"
#include "world/people/man.h"

namespace wugon_builder_test {

using vdtest::PayloadBuilder;
namespace W182 = vdtest::Wugon182;
using vdtest::kBladeArt;
using vdtest::kLowSwordArt;
using vdtest::kPalmArt;
using vdtest::kSwordArt;

// The two people of the tests. Which id comes first in a challenge message decides whether the own
// side is the inviter or the partner.
constexpr int32_t kOwnId = 500;
constexpr int32_t kFriendId = 812;

// The literals here are UTF-8 while the client holds its texts in GBK, so each expected or typed
// text is converted before it is compared.
std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

// The two-byte form of request 150, with nothing after the sub-code. The tests use it for sub-code
// 10, the cancel.
std::string Req150(uint8_t Sub) {
  return PayloadBuilder().Byte(150).Byte(Sub);
}

// Each test gets its own fixture and so a new world, with the own man at (100, 100) and one named
// player whose name later appears as the inviter's.
class WugonBuilder : public ::testing::Test {
 protected:
  WugonBuilder() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.AddPlayer(kFriendId, G("阿明"));
  }
  // The builder of a layout, opened as the game opens it.
  TMarn_MainWugon& Open(uint8_t Layout, int32_t Arg) {
    // Opens with an empty partner name. The reference returned is good only until the builder
    // closes, so after a close the tests look at vr_MainWugon instead.
    OpenMainWugon(Layout, Arg)->SetPartner(std::string());
    return *vr_MainWugon;
  }
  // The pop-up row whose text is Utf8.
  static int32_t Entry(const TMarn_MainWugon& B, const char* Utf8) {
    // Compares in GBK, the coding of the rows. The result goes straight into Choose, so the text
    // must match a row; -1 means that none did.
    for (size_t i = 0; i < B.FEntries.size(); ++i)
      if (B.FEntries[i] == G(Utf8)) return static_cast<int32_t>(i);
    return -1;
  }
  vdtest::WugonWorld w;
};

// Each row puts one value just below its limit and leaves the rest sufficient, so the code
// returned can only come from that value. Inner power 59, for instance, misses 60 and gives code
// 2.
TEST_F(WugonBuilder, EachSetRequirementGivesItsCode) {
  struct Row {
    int32_t Code;
    // A plain function pointer is enough, because the lambdas capture nothing.
    void (*Lower)(Tvr_Role&);
  };
  const Row rows[] = {
      {1, [](Tvr_Role& r) { r.FCombatExp = 4999999; }},
      {2, [](Tvr_Role& r) { r.FBasicSkills[5].Level = 59; }},
      {3, [](Tvr_Role& r) { r.FFame = 1999; }},
      {4, [](Tvr_Role& r) { r.FWorldExp = 1999; }},
      {5, [](Tvr_Role& r) { r.FWit = 44; }},
      {6, [](Tvr_Role& r) { r.FStudyPoints = 65199; }},
  };
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(3), 0);
  for (const Row& r : rows) {
    // Restores the full character; otherwise the value lowered by the previous row would still
    // fail and its code could come back instead.
    vdtest::GiveWugonCharacter(w.role);
    r.Lower(w.role);
    EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(1), r.Code);
  }
  // Set 2 asks more: 80 of inner power fails at 79.
  vdtest::GiveWugonCharacter(w.role);
  // The same 79 passes set 1, which asks 60, and fails set 2, which shows that the limit depends
  // on the set.
  w.role.FBasicSkills[5].Level = 79;
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(1), 0);
  EXPECT_EQ(Tvr_CommandForm::CheckWugonSet(2), 2);
}

TEST_F(WugonBuilder, TheWeaponKindStep) {
  struct Row {
    // The chosen row must suit the weapon class: 2 for 剑, 1 for 刀, and 0 for 掌, which also works
    // with an empty hand. 枪 is refused even with a weapon of class 4.
    const char* Entry;
    uint16_t Weapon;
    uint8_t Class;
    int32_t Set;
    const char* Notice;  // empty: chosen
  };
  const Row rows[] = {
      {"剑", 30002, 2, 1, ""},
      {"剑", 30003, 1, 1, "自创武功必须搭配相对应的武器"},
      {"剑", 0, 0, 1, "自创武功必须搭配相对应的武器"},
      {"掌", 0, 0, 1, ""},
      {"掌", 18004, 0, 1, ""},
      {"掌", 30005, 2, 1, "自创武功必须搭配相对应的武器"},
      {"枪", 30006, 4, 1, "此类武功尚未装备"},
      {"刀", 30007, 1, 3, ""},
  };
  for (const Row& r : rows) {
    vdtest::GiveWugonCharacter(w.role);
    // Empties the weapon slot first, so that a row with weapon 0 is not judged by the weapon of
    // the row before.
    w.role.FEquip[5].ItemId = 0;
    if (r.Weapon) w.Wield(r.Weapon, r.Class);
    w.command.FWugonSet = r.Set;
    w.ClearNotices();
    TMarn_MainWugon& b = Open(2, 1);
    b.Choose(Entry(b, r.Entry));
    // An empty notice starts with the terminating zero, so this tests whether a refusal is
    // expected.
    if (*r.Notice) {
      EXPECT_EQ(w.Notices(), std::vector<std::string>{G(r.Notice)}) << r.Entry << r.Weapon;
      EXPECT_TRUE(b.FChoiceText.empty());
    } else {
      EXPECT_EQ(b.FChoiceText, G(r.Entry)) << r.Entry << r.Weapon;
      EXPECT_EQ(w.command.FWugonBaseLevel, 100);
    }
    b.Close();
  }
  // The basic skill below the set's level names it.
  w.command.FWugonSet = 2;
  // One level short of the 80 that set 2 asks of this skill. The sword itself fits, so the notice
  // must be about the level.
  w.role.FBasicSkills[2].Level = 79;
  w.Wield(30002, 2);
  w.ClearNotices();
  TMarn_MainWugon& b = Open(2, 1);
  b.Choose(Entry(b, "剑"));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("基本剑法等级必须80级")});
}

TEST_F(WugonBuilder, TheKindStepAsksForTheSelfChallengeOrCloses) {
  w.Wield(30002, 2);
  TMarn_MainWugon& b = Open(2, 1);
  b.Choose(Entry(b, "剑"));
  b.OkClick();
  // Here the builder is only hidden and still exists behind the question; in the second half of
  // the test it is closed and its pointer becomes null.
  EXPECT_FALSE(b.Visible);
  ASSERT_TRUE(w.okCancel.Visible);
  EXPECT_EQ(w.okCancel.Prompt, G("自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？"));
  // Reading the requests also empties them, so this discards whatever opening and choosing sent.
  w.Requests();
  w.okCancel.OkClick();
  const std::vector<std::string> sent = w.Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], PayloadBuilder().Byte(150).Byte(13).Byte(2).Bytes());
  // Only the first 15 bytes are compared: one for the message, four for an Int, six single bytes
  // and another four for the art id. What follows is left unchecked.
  EXPECT_EQ(sent[1].substr(0, 15),
            PayloadBuilder().Byte(48).Int(0).Byte(1).Byte(1).Byte(0).Byte(9).Byte(1).Byte(3).Int(11002).Bytes());
  EXPECT_EQ(w.command.FWugonSet, 12) << "the weapon class of the sword";
  // No art of the kind at 60: the builder closes with a notice.
  w.role.FArtSlots[0] = kBladeArt;
  // Level 50 is below the 60 asked for, and the blade art has just replaced the art in slot 0, so
  // no art is left that qualifies.
  w.role.FSkills[6].Level = 50;
  w.Wield(30007, 1);
  TMarn_MainWugon& blade = Open(2, 1);
  blade.Choose(Entry(blade, "刀"));
  blade.OkClick();
  EXPECT_EQ(vr_MainWugon, nullptr);
  EXPECT_EQ(w.Notices().back(), G("身上没有符合此种类的武功或等级不足60级"));
}

TEST_F(WugonBuilder, TheReferenceListAndItsLevelRule) {
  TMarn_MainWugon& b = Open(3, 2);
  const std::vector<int32_t> ids(b.FSkillIds.begin(), b.FSkillIds.end());
  // Ids, levels and pop-up rows run in parallel, so one index serves all three. The art at 59 is
  // listed although it can't be chosen in this layout; the level is checked on choosing, not on
  // listing.
  EXPECT_EQ(ids, (std::vector<int32_t>{kSwordArt, kLowSwordArt}));
  EXPECT_EQ(b.FSkillLevels, (std::vector<int32_t>{90, 59}));
  EXPECT_EQ(b.Pop->FItems, (std::vector<std::string>{G("清风剑法"), G("落叶剑法")}));
  b.Choose(1);
  EXPECT_TRUE(b.FChoiceText.empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("参考武学等级必须60级以上")});
  b.Choose(0);
  EXPECT_EQ(b.FRefSkill, kSwordArt);
  EXPECT_EQ(b.FRefLevel, 90);
  // The combined layout takes the low art too.
  w.command.FWugonKind = 2;
  b.Close();
  TMarn_MainWugon& pair = Open(4, 2);
  pair.Choose(1);
  EXPECT_EQ(pair.FRefSkill, kLowSwordArt);
}

// The refused names come first and the accepted one last, so no row runs after the hand-over has
// changed the scene. The accepted name also shows that outer blanks are trimmed.
TEST_F(WugonBuilder, NameRefusals) {
  struct Row {
    std::string Name;
    const char* Notice;  // empty: handed over
    bool Cleared;
  };
  const Row rows[] = {
      {"", "请正确输入武功名称", false},
      {"  ", "请正确输入武功名称", false},
      {G("好") + "\xA1\xA3", "请正确输入武功名称", false},
      {G("清风剑法"), "武功名称已经有人命名", true},
      {G(" 新剑 "), "", false},
  };
  for (const Row& r : rows) {
    w.ClearNotices();
    TMarn_MainWugon& b = Open(3, 2);
    // The reference is chosen first, so that only the name can be the reason for a refusal.
    b.Choose(0);
    b.NameEdit->SetText(r.Name);
    b.Finish();
    if (*r.Notice) {
      EXPECT_EQ(w.Notices(), std::vector<std::string>{G(r.Notice)}) << r.Name;
      // A refusal keeps the builder open for another try.
      ASSERT_EQ(vr_MainWugon, &b);
      // The edit ends up empty for a name already taken and for one made of blanks alone. A name
      // with a forbidden character stays in place to be corrected.
      EXPECT_EQ(b.NameEdit->Text.empty(), r.Cleared || r.Name.find_first_not_of(' ') == std::string::npos);
      b.Close();
      continue;
    }
    EXPECT_EQ(vr_MainWugon, nullptr);
    ASSERT_NE(vr_BuildLight, nullptr);
    EXPECT_EQ(vr_BuildLight->FArtName, G("新剑"));
    EXPECT_EQ(vr_BuildLight->FBuildMode, 1);
    EXPECT_EQ(vr_BuildLight->FWeaponKind, 2);
    EXPECT_EQ(w.scene.FSceneKind, 11);
  }
  // Forbidden characters: single blanks and NUL, listed pairs; pairs are stepped over.
  EXPECT_TRUE(TMarn_MainWugon::IsForbiddenChar(std::string("a\0b", 3)));
  EXPECT_TRUE(TMarn_MainWugon::IsForbiddenChar("\xFC\x61"));
  // The blank is the second byte of a pair here, so it is stepped over and not taken for a single
  // blank.
  EXPECT_FALSE(TMarn_MainWugon::IsForbiddenChar("\xB0\x20"));
  EXPECT_FALSE(TMarn_MainWugon::IsForbiddenChar(G("剑")));
}

// Cancelling closes the builder in every row, but the request goes out only from layout 3 while
// unfinished and from layout 4 with argument 1.
TEST_F(WugonBuilder, EveryCancelRule) {
  struct Row {
    uint8_t Layout;
    int32_t Arg;
    bool Finished;
    bool Cancels;
  };
  const Row rows[] = {{1, 0, false, false}, {2, 1, false, false}, {3, 2, false, true},
                      {3, 2, true, false},  {4, 1, false, true},  {4, 2, false, false}};
  for (const Row& r : rows) {
    // Drops requests left from the previous row, so that the comparison below sees only this
    // cancel.
    w.Requests();
    TMarn_MainWugon& b = Open(r.Layout, r.Arg);
    b.FFinished = r.Finished;
    b.CancelClick();
    EXPECT_EQ(w.Requests(), r.Cancels ? std::vector<std::string>{Req150(10)} : std::vector<std::string>{})
        << int(r.Layout) << r.Arg;
    EXPECT_EQ(vr_MainWugon, nullptr);
  }
  // The invitation question answered Cancel, the own failed challenge.
  TMarn_MainWugon& b = Open(2, 2);
  // A kind other than 0 is needed to see that the refusal resets it.
  w.command.FWugonKind = 3;
  b.InviteAnswer(false);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Req150(10)});
  EXPECT_EQ(w.command.FWugonKind, 0);
  Open(2, 1);
  // The second value is the outcome: 2 is the failed challenge, which cancels and closes, while
  // the 1 used in the combined layout test leads on to that layout.
  ASSERT_TRUE(w.Send(182, W182::Challenge(1, 2, 0, 0)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Req150(10)});
  EXPECT_EQ(vr_MainWugon, nullptr);
}

TEST_F(WugonBuilder, ThePartnerPick) {
  Tvr_Man& own = *w.men.MyRole;
  Tvr_Man& other = w.AddManAt(kFriendId, 120, 100);
  w.command.FWugonKind = 11;
  // Hidden but not closed, as PartnerPicked is called on the existing builder.
  Open(2, 2).SetVisible(false);
  // The pick is taken from the hovered object. Notices and the question are cleared first, so
  // whatever shows afterwards belongs to this pick.
  auto pick = [&](Tvr_Man* Man) {
    w.menus.FHoverObject = Man;
    w.ClearNotices();
    w.okCancel.SetVisible(false);
    vr_MainWugon->PartnerPicked();
  };
  // Picking oneself is passed over silently: no request and no new question.
  pick(&own);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_FALSE(w.okCancel.Visible);
  // In a travelling group (the party messages) he is refused; once it is
  // disbanded he keeps its id and is asked for his weapon.
  vdtest::ScopedTravellingGroup team(3, {kFriendId});
  pick(&other);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("组队状态不能邀请")});
  EXPECT_TRUE(w.okCancel.Visible);
  team.Disband();
  // The leftover id alone must not refuse him, as the next pick gets as far as the weapon check.
  ASSERT_EQ(other.FGroupId, 3);
  w.Wield(30002, 2);
  other.FLooks[2].ItemId = 30002;
  pick(&other);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("对方装备武器不符")});
  other.FLooks[2].ItemId = 18001;
  pick(&other);
  // The request carries the friend's id and the kind 11 set above. It goes out only now that his
  // weapon has changed from 30002, which was refused, to 18001.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(150).Byte(5).Int(kFriendId).Byte(11)});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("讯息已送出，等待对方回应")});
  EXPECT_EQ(w.command.FWugonInviting, 1);
  EXPECT_EQ(w.role.FWugonBusy, 1);
  pick(nullptr);
  EXPECT_EQ(w.okCancel.Prompt, G("请邀请合体技对象"));
}

TEST_F(WugonBuilder, TheCombinedLayoutOnBothSides) {
  w.command.FWugonKind = 2;
  // The successful challenge opens the layout by itself. The own id stands first, which makes this
  // side 1, the one that names the art.
  ASSERT_TRUE(w.Send(182, W182::Challenge(2, 1, kOwnId, kFriendId)));
  TMarn_MainWugon& b = *vr_MainWugon;
  EXPECT_EQ(b.FSide, 1);
  EXPECT_EQ(w.menus.FModalForm, &b);
  b.Choose(0);
  b.NameEdit->SetText(G("双剑合"));
  b.Confirm();
  ASSERT_TRUE(w.okCancel.Visible);
  EXPECT_EQ(w.okCancel.Prompt, G("确定选择参考「清风剑法」武功？"));
  // Confirm only asks; the choice is sent when the question is answered with OK, so the list is
  // emptied in between.
  w.Requests();
  w.okCancel.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{
                              PayloadBuilder().Byte(150).Byte(7).Int(kFriendId).Word(kSwordArt).Raw(G("双剑合"))});
  EXPECT_EQ(b.FNewName, G("双剑合"));
  // The own choice is sent, but the partner's reference has not arrived, so finishing is refused
  // and the builder stays open.
  b.Finish();
  EXPECT_EQ(w.Notices().back(), G("对方尚未确认"));
  ASSERT_TRUE(w.Send(182, W182::Reference(kLowSwordArt, "")));
  EXPECT_EQ(b.FOtherRefName, G("落叶剑法"));
  // This message is not accepted, and it leaves the received reference alone: the Finish that
  // follows goes through with it.
  EXPECT_FALSE(w.Send(182, PayloadBuilder().Byte(8).Byte(1)));
  b.Finish();
  ASSERT_NE(vr_BuildLight, nullptr);
  EXPECT_EQ(vr_BuildLight->FBuildMode, 2);
  EXPECT_EQ(vr_BuildLight->FPartnerSkill, kLowSwordArt);
  EXPECT_TRUE(w.Requests().empty()) << "no cancel after the hand-over";

  // The partner's side sends its own choice without a name.
  EndLightChoice();
  // The same message with the ids exchanged puts the own man on side 2. He has no name field and
  // learns the name from the inviter's reference message at the end.
  ASSERT_TRUE(w.Send(182, W182::Challenge(2, 1, kFriendId, kOwnId)));
  TMarn_MainWugon& p = *vr_MainWugon;
  EXPECT_EQ(p.FSide, 2);
  EXPECT_EQ(p.NameEdit, nullptr);
  EXPECT_EQ(p.FInviterName, G("阿明"));
  p.Choose(0);
  p.Confirm();
  w.okCancel.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(150).Byte(7).Int(kFriendId).Word(kSwordArt)});
  ASSERT_TRUE(w.Send(182, W182::Reference(kSwordArt, G("双剑合"))));
  EXPECT_EQ(p.FNewName, G("双剑合"));
}

}  // namespace wugon_builder_test
