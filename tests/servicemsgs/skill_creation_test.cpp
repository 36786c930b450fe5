// Message 182 over the real dispatcher: the query answers, the custom skill
// list's pages and records, the practice start, the creation results and
// refusals, the partner invitations, the self-challenge and the light effects.
#include "handlers/skill_creation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/events/build_light.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/main_wugon.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/service_world.h"
#include "support/temp_dir.h"

namespace skill_creation_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 500;
constexpr int32_t kFriendId = 812;

std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

// A 24-byte record of the custom skill list.
std::string CustomRecord(uint16_t Id, const std::string& Name) {
  PayloadBuilder b;
  b.Word(Id).Byte(1).Byte(2).Byte(3).Byte(4).Byte(5).Byte(6).Byte(7).ShortText(Name);
  std::string r = b;
  // The list is read in steps of 24 bytes, so a record has to be padded to exactly that size or
  // the ones after it would be read from the wrong place. The id and seven single bytes take 9,
  // and the name with its length follows. The last single byte, 7, is the sound number.
  r.resize(24, '\0');
  return r;
}

class SkillCreation : public ::testing::Test {
 protected:
  SkillCreation() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.AddPlayer(kFriendId, G("阿明"));
  }
  // The payload starts with the sub-code of message 182. False means that it was refused, but some
  // sub-codes have already changed state by then, and the tests check this.
  bool Send(const std::string& Payload) { return w.Send(182, Payload); }
  vdtest::ServiceWorld w;
};

TEST_F(SkillCreation, EveryMessageKeepsItsSubCodeAndQueriesClearTheirSlot) {
  // The slots start at 9 so that clearing them shows. The sub-code is also the index of its answer
  // slot: 0 fills slot 0, and 2 fills slot 2.
  w.qm.FGmAnswers = {9, 9, 9, 9};
  ASSERT_TRUE(Send(PayloadBuilder().Byte(0).Byte(7)));
  EXPECT_EQ(w.qm.FGmAnswers[0], 7);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(2).Byte(1)));
  EXPECT_EQ(w.qm.FGmAnswers[2], 0) << "cleared before the short read";
  ASSERT_TRUE(Send(PayloadBuilder().Byte(2).Word(4321)));
  EXPECT_EQ(w.qm.FGmAnswers[2], 4321);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(1).Byte(0).Byte(8)));
  EXPECT_EQ(w.qm.FHqWarRunning, (std::array<uint8_t, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
  // The flags are cleared first and then set as the indexes are read. Index 3 therefore stays set
  // and flag 0 from the message before is gone, although index 9 lies past the nine flags and
  // fails the message.
  EXPECT_FALSE(Send(PayloadBuilder().Byte(1).Byte(3).Byte(9)));
  EXPECT_EQ(w.qm.FHqWarRunning[3], 1);
  EXPECT_EQ(w.qm.FHqWarRunning[0], 0);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(200).Byte(1)));
  EXPECT_EQ(w.qm.FLastSkillSubCode, 200);
}

TEST_F(SkillCreation, CustomListPagesDropATrailingPart) {
  // 50 bytes: two records and two bytes dropped.
  ASSERT_TRUE(Send(std::string{3} + CustomRecord(101, "a") + CustomRecord(102, "b") + "xy"));
  EXPECT_EQ(w.kf.CustomSkillCount(), 2);
  EXPECT_EQ(w.kf.CustomSkills()[1].SkillId, 102);
  EXPECT_EQ(w.kf.CustomSkills()[1].SoundNo, 7);
  // Page 2 lands from record 5,400 on.
  ASSERT_TRUE(Send(std::string{22} + CustomRecord(777, "c")));
  EXPECT_EQ(w.kf.CustomSkillCount(), 5401);
  EXPECT_EQ(w.kf.CustomSkills()[5400].SkillId, 777);
  EXPECT_EQ(w.kf.CustomSkills()[0].SkillId, 101);
}

TEST_F(SkillCreation, OneRecordIsAppendedThenUpdated) {
  ASSERT_TRUE(Send(std::string{3} + CustomRecord(101, "a")));
  // Id 555 is not in the list yet, so it is added after 101. The name runs to the end of the
  // payload without a length and is cut to 14 characters. The next message has the same id and
  // must overwrite this record, leaving the count at 2.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(16).Word(555).Byte(1).Byte(2).Byte(3).Byte(4).Byte(5).Byte(6).Byte(9).Raw(
      "first-name-that-is-long")));
  ASSERT_EQ(w.kf.CustomSkillCount(), 2);
  EXPECT_EQ(w.kf.CustomSkills()[1].Name.str(), "first-name-tha");
  EXPECT_EQ(w.kf.CustomSkills()[1].SoundNo, 9);
  ASSERT_TRUE(
      Send(PayloadBuilder().Byte(16).Word(555).Byte(1).Byte(2).Byte(3).Byte(4).Byte(5).Byte(6).Byte(11).Raw("b")));
  EXPECT_EQ(w.kf.CustomSkillCount(), 2);
  EXPECT_EQ(w.kf.CustomSkills()[1].SoundNo, 11);
  EXPECT_EQ(w.kf.CustomSkills()[1].Name.str(), "b");
}

// Sub-code 19: men's skill levels appended to the effect speed list, which a
// byte counts.
TEST_F(SkillCreation, SkillLevelsAreAppendedToTheEffectSpeedList) {
  // An entry is 8 bytes: man id, skill and level. The same bits are read differently by field: the
  // id -1 comes back as the unsigned 0xFFFFFFFF, while the skill 0xFFFF comes back as -1.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(19).Int(70000).Word(3004).Word(100).Int(-1).Word(0xFFFF).Word(6)));
  const auto& list = w.kf.FEffectSpeeds;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ManId, 70000u);
  EXPECT_EQ(list[0].SkillId, 3004);
  EXPECT_EQ(list[0].Level, 100);
  EXPECT_EQ(list[1].ManId, 0xFFFFFFFFu);
  EXPECT_EQ(list[1].SkillId, -1);
  EXPECT_EQ(list[1].Level, 6);
  EXPECT_FALSE(Send(PayloadBuilder().Byte(19).Int(1).Word(2))) << "a cut entry";
  EXPECT_EQ(list.size(), 2u);
  // 253 more fill the byte's 255; the next one is dropped.
  PayloadBuilder full;
  full.Byte(19);
  // Two entries are already in the list, so these 253 bring it to exactly 255.
  for (int k = 0; k < 253; ++k) full.Int(k).Word(3004).Word(1);
  ASSERT_TRUE(Send(full));
  EXPECT_TRUE(Send(PayloadBuilder().Byte(19).Int(9).Word(3004).Word(1)));
  EXPECT_EQ(list.size(), 255u);
}

TEST_F(SkillCreation, AFullEffectSpeedListDropsFurtherEntriesAndTheMessagesGoOn) {
  vdtest::TempDir dir;
  vdtest::LogCapture logs;
  // Counts how often the refusal line stands in the captured log. Each search starts one character
  // past the last hit, so the loop ends when no further line is found.
  const auto refusals = [&logs] {
    const std::string text = logs.ErrorText();
    int n = 0;
    for (size_t at = text.find("effect speed list: full"); at != std::string::npos;
         at = text.find("effect speed list: full", at + 1))
      ++n;
    return n;
  };
  // Men 1..300 in one message: the first 255 are kept, the 45 others are
  // dropped with one log line, and the message counts as handled.
  PayloadBuilder many;
  many.Byte(19);
  for (int k = 1; k <= 300; ++k) many.Int(k).Word(3004).Word(static_cast<uint16_t>(k));
  EXPECT_TRUE(Send(many));
  const auto& list = w.kf.FEffectSpeeds;
  ASSERT_EQ(list.size(), 255u);
  EXPECT_EQ(list.front().ManId, 1u);
  EXPECT_EQ(list.back().ManId, 255u);
  EXPECT_EQ(refusals(), 1);
  EXPECT_NE(logs.ErrorText().find("effect speed list: full at 255 entries, 45 refused"), std::string::npos);
  // Later messages are read to their ends: their entries are dropped, the
  // kept entries stay as they were, and the next message of the family is
  // handled. A server repeating them writes a line only at the 10th, 100th …
  // such message.
  const std::string two = PayloadBuilder().Byte(19).Int(1).Word(3004).Word(600).Int(300).Word(3004).Word(7);
  EXPECT_TRUE(Send(two));
  EXPECT_EQ(list.size(), 255u);
  EXPECT_EQ(list.front().Level, 1);
  EXPECT_EQ(refusals(), 1);
  // The count starts at 3 because the message with 300 men was the first to be refused and the
  // single send above the second. The loop thus passes the 10th and the 100th, which add two lines
  // to the one already written.
  for (int n = 3; n <= 100; ++n) ASSERT_TRUE(Send(two));
  EXPECT_EQ(refusals(), 3) << "the 1st, the 10th and the 100th message";
  EXPECT_FALSE(Send(PayloadBuilder().Byte(19).Int(1).Word(2))) << "a cut entry is still an error";
  w.qm.FGmAnswers = {9, 9, 9, 9};
  ASSERT_TRUE(Send(PayloadBuilder().Byte(0).Byte(7)));
  EXPECT_EQ(w.qm.FGmAnswers[0], 7);
}

// The kept practice state is filled in before the page arrives, and the sub-code alone, without
// any record, is enough to start it. The window opens with skill 1201 from the first slot. 999
// money does not pay for the book boy, but that costs only the notice, not the practice.
TEST_F(SkillCreation, TheFirstPageStartsAKeptPractice) {
  w.stage.FPracticeKind = 1;
  w.stage.FPracticeOptions = 0x02;
  w.stage.FResumeAutoJing = 1;
  w.role.FSkills[0] = {0, 30, 5, 1201};
  w.role.FMoney = 999;
  ASSERT_TRUE(Send(std::string{3}));
  ASSERT_NE(vr_DrillWugon, nullptr);
  EXPECT_TRUE(vr_DrillWugon->Visible);
  EXPECT_EQ(vr_DrillWugon->FSkillIds, std::vector<int32_t>{1201});
  EXPECT_EQ(vr_DrillWugon->FAutoJing, 1);
  // The switch is back on, and so is the refill it stands for.
  EXPECT_EQ(w.role.FEssenceRefillMode, 1);
  EXPECT_EQ(w.role.FBookBoy, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("金钱不足 无法雇用书僮")});
  // With the window open nothing starts again.
  vr_DrillWugon->FSkillIds.clear();
  ASSERT_TRUE(Send(std::string{3}));
  EXPECT_TRUE(vr_DrillWugon->FSkillIds.empty());
}

TEST_F(SkillCreation, ALearnedArtCostsStudyPoints) {
  struct Row {
    uint16_t Points, Left;
  };
  // The study points are a 16-bit value: 65,535 is the most there can be.
  for (const Row r : {Row{65535, 335}, Row{65200, 0}, Row{60000, 0}}) {
    w.role.FStudyPoints = r.Points;
    w.role.FEssence = 80;
    ASSERT_TRUE(Send(PayloadBuilder().Byte(15).Word(5601).Word(3)));
    EXPECT_EQ(w.role.FStudyPoints, r.Left) << r.Points;
    EXPECT_EQ(w.role.FEssence, 1);
    EXPECT_EQ(w.role.FSpirit, 1);
    EXPECT_EQ(w.role.FInnerForce, 1);
  }
  EXPECT_EQ(w.role.SkillLevel(5601), 3);
  // Editing a light costs 10,000.
  w.role.FStudyPoints = 6000;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(13).Byte(1)));
  EXPECT_EQ(w.role.FStudyPoints, 0);
  EXPECT_EQ(w.role.FEssence, 0);
}

// The byte sent is the number of sets already owned, and the one to be built is the next. With 1
// owned, 3000 fame misses the 5000 for set 2; with 2 owned, 6000 misses the 10000 for set 3. The
// first set opens with 3000, and 3 owned is refused whatever the fame.
TEST_F(SkillCreation, AnotherSetByRequirements) {
  struct Row {
    uint8_t Owned;
    uint32_t Fame;       // set 2 asks for 5000, set 3 for 10000
    const char* Notice;  // empty: the builder opens
  };
  const Row rows[] = {
      {3, 20000, "自创武功套数已满，每个人最多3套"},
      {1, 3000, "名声不足"},
      {0, 3000, ""},
      {2, 20000, ""},
      {2, 6000, "名声不足"},
  };
  // The other requirements are met generously, so that the number owned and the fame alone decide
  // the rows.
  w.role.FCombatExp = 30000000;
  w.role.FBasicSkills[5].Level = 120;
  w.role.FWorldExp = 20000;
  w.role.FWit = 60;
  w.role.FStudyPoints = 65535;
  for (const Row& r : rows) {
    // A builder opened by the row before must go first, or a refused row would find the pointer
    // still set.
    delete vr_MainWugon;
    vr_MainWugon = nullptr;
    w.ClearNotices();
    w.role.FFame = r.Fame;
    ASSERT_TRUE(Send(PayloadBuilder().Byte(18).Byte(r.Owned)));
    if (*r.Notice) {
      EXPECT_EQ(w.Notices(), std::vector<std::string>{G(r.Notice)}) << int(r.Owned);
      EXPECT_EQ(vr_MainWugon, nullptr);
    } else {
      ASSERT_NE(vr_MainWugon, nullptr) << int(r.Owned);
      EXPECT_EQ(vr_MainWugon->FLayout, 1);
      EXPECT_TRUE(vr_MainWugon->Visible);
      EXPECT_EQ(w.command.FWugonSet, r.Owned + 1);
    }
  }
}

TEST_F(SkillCreation, RefusalsAndTheInviteAgainQuestion) {
  w.role.FWugonBusy = 1;
  OpenMainWugon(1, 0);
  // This flag makes the refusal ask for a partner again. It is used up by the question, and it is
  // OK that arms the cursor for the new pick, not the message.
  w.command.FWugonInviting = 1;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(14).Byte(9)));
  EXPECT_EQ(w.role.FWugonBusy, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("精不足")});
  EXPECT_TRUE(w.okCancel.Visible);
  EXPECT_EQ(w.okCancel.Prompt, G("请邀请合体技对象"));
  EXPECT_EQ(w.command.FWugonInviting, 0);
  w.okCancel.OkClick();
  EXPECT_EQ(w.cursor.Kind, 50) << "the partner pick is armed";
  // A combined creation that ended closes the creation windows.
  OpenLightChoice(new TMarn_BuildLight());
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(11).Byte(2)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("对方离线，自创武功失败")});
  EXPECT_EQ(vr_MainWugon, nullptr);
  EXPECT_EQ(vr_LightForm, nullptr);
  EXPECT_EQ(vr_BuildLight, nullptr);
}

// With the builder open, the client answers 2 by itself and asks nothing. The payload lacks the
// byte after the id that the next test sends, and is still handled.
TEST_F(SkillCreation, AnInvitationWhileBuildingIsRefusedAtOnce) {
  OpenMainWugon(1, 0);
  w.Requests();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(5).Int(kFriendId)));
  EXPECT_FALSE(w.okCancel.Visible);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(150).Byte(6).Int(kFriendId).Byte(2)});
}

TEST_F(SkillCreation, AnInvitationAnsweredOkAsksForTheBattle) {
  w.sender.SetSerial(40);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(5).Int(kFriendId).Byte(3)));
  EXPECT_EQ(w.command.FWugonKind, 3);
  ASSERT_TRUE(w.okCancel.Visible);
  EXPECT_EQ(w.okCancel.Prompt, G("阿明想要邀你共创合体技武功"));
  EXPECT_EQ(w.okCancel.SecondsAtStart, 30);
  w.Requests();
  vd::Rng().Seed(11);
  // A second generator with the same seed foretells the client's draws. Their order matters: the
  // battle request takes its random value first, then the step of the serial, which gives 40 + 1 +
  // (0 to 4). Another draw in between would change the expected bytes.
  vd::Random copy(11);
  const int32_t random = static_cast<int32_t>(copy.Next(99999));
  const int32_t serial = 40 + 1 + static_cast<int32_t>(copy.Next(5));
  w.okCancel.Answer(true);
  const std::string battle = vdtest::P()
                                 .Byte(48)
                                 .DWord(0)
                                 .Byte(1)
                                 .Byte(1)
                                 .Byte(0)
                                 .Byte(9)
                                 .Byte(1)
                                 .Byte(3)
                                 .DWord(11002)
                                 .DWord(static_cast<uint32_t>(random))
                                 .Word(0)
                                 .Word(0)
                                 .Serial()
                                 .Check()
                                 .Build(serial);
  // The battle request must go out before the answer to the inviter; the comparison covers the
  // order as well as the bytes.
  EXPECT_EQ(w.Requests(),
            (std::vector<std::string>{battle, PayloadBuilder().Byte(150).Byte(6).Int(kFriendId).Byte(1)}));
  EXPECT_EQ(w.scene.FBattleSent, 1);
}

TEST_F(SkillCreation, AnInvitationCancelledAndTheAnswerToTheOwn) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(5).Int(kFriendId).Byte(3)));
  w.Requests();
  w.okCancel.Answer(false);
  // Cancelling sends two requests: the refusal to the inviter, ending in 2, and then [150][10].
  // The kind taken from the invitation is cleared as well.
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{PayloadBuilder().Byte(150).Byte(6).Int(kFriendId).Byte(2),
                                                    PayloadBuilder().Byte(150).Byte(10)}));
  EXPECT_EQ(w.command.FWugonKind, 0);
  // Answer 2 to the own invitation names the partner.
  w.command.FWugonKind = 4;
  w.role.FWugonBusy = 1;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(6).Int(kFriendId).Byte(2)));
  EXPECT_EQ(w.command.FWugonKind, 0);
  EXPECT_EQ(w.role.FWugonBusy, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("阿明不答应跟你共创合体技")});
  // Answer 1 keeps the partner and asks for the battle with him.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(6).Int(kFriendId).Byte(1)));
  EXPECT_EQ(w.command.FWugonPartner, kFriendId);
  const std::vector<std::string> sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  // The first 11 bytes are the code, the four-byte id and six single bytes. What follows holds the
  // random value, the serial and the check, which are not foretold here. The inviting side names
  // its partner in the id field, where the invited side sends 0.
  EXPECT_EQ(sent[0].substr(0, 11),
            PayloadBuilder().Byte(48).Int(kFriendId).Byte(1).Byte(0).Byte(1).Byte(9).Byte(2).Byte(6).Bytes());
}

// The byte after the sub-code and the one after that choose the step. 2 and 1 open the builder in
// layout 4 with two ids: the own id comes first, which gives side 1, and the other becomes the
// partner. 1 and 2 report the own failure, 2 and 2 the other side's.
TEST_F(SkillCreation, SelfChallengeSteps) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(7).Byte(2).Byte(1).Int(kOwnId).Int(kFriendId)));
  ASSERT_NE(vr_MainWugon, nullptr);
  EXPECT_EQ(vr_MainWugon->FLayout, 4);
  EXPECT_EQ(vr_MainWugon->FSide, 1);
  EXPECT_EQ(vr_MainWugon->FPartnerId, kFriendId);
  EXPECT_EQ(vr_MainWugon->FPartnerName, G("阿明"));
  w.Requests();
  vr_MainWugon->FFinished = true;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(7).Byte(1).Byte(2)));
  EXPECT_EQ(vr_MainWugon, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("自我挑战失败")});
  EXPECT_EQ(w.Requests(), std::vector<std::string>{PayloadBuilder().Byte(150).Byte(10)});
  // A partner is set so that the other side's failure can be seen to clear it.
  w.command.FWugonPartner = 5;
  w.ClearNotices();
  ASSERT_TRUE(Send(PayloadBuilder().Byte(7).Byte(2).Byte(2).Int(kOwnId)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("对方自我挑战失败")});
  EXPECT_EQ(w.command.FWugonPartner, 0);
}

TEST_F(SkillCreation, LightEditingAndTheEndOfWaiting) {
  ASSERT_TRUE(Send(PayloadBuilder().Byte(12).Byte(2)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{G("非创始者")});
  // The base level has to be there before the message, because the light builder it opens takes
  // this value as its reference skill.
  w.command.FWugonBaseLevel = 14321;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(12).Byte(1)));
  ASSERT_NE(vr_LightForm, nullptr);
  ASSERT_NE(vr_BuildLight, nullptr);
  EXPECT_EQ(vr_BuildLight->FRefSkill, 14321);
  EXPECT_EQ(vr_BuildLight->FBuildMode, 3);
  EXPECT_EQ(vr_LightForm->FOffered.size(), static_cast<size_t>(vr_BuildLight->FSoundCount));
  EXPECT_EQ(w.scene.FSceneKind, 11);
  // Raised by hand, so that the end of waiting in sub-code 17 has something to clear.
  w.scene.FBattleAsked = 1;
  ASSERT_TRUE(Send(PayloadBuilder().Byte(17)));
  EXPECT_EQ(w.scene.FBattleAsked, 0);
}

}  // namespace skill_creation_test
