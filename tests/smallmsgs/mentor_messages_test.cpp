// Message 185 (teaching, masters and apprentices, states of men, the safe
// box, antidotes) over the real dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/kf_manager.h"
#include "features/activities/skills/study_wugon.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/professions/wu_gon_train.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "windows/control/info_form.h"
#include "windows/items/marn_form.h"

namespace mentor_messages {

using vdtest::PayloadBuilder;

// Each test packs a payload whose first byte is a sub-code, passes it to the world's Send and
// checks what it leaves behind in tables, notices, requests or windows. The result of Send tells
// an accepted message from a refused one. The fixture lends two of its own windows to the global
// pointers and deletes the windows that messages may open on the heap. Requests() hands over what
// has gathered and empties it, so a test calls it once beforehand to count only what follows.
class MentorMessages : public ::testing::Test {
 protected:
  MentorMessages() {
    w.UseItems({{200, 5}});
    own = &w.PlaceOwn(500, 100, 100);
    vr_MarnForm = &choice;
    vr_InfoForm = &info;
  }
  ~MentorMessages() override {
    // These two point at members of the fixture, so they are cleared and not deleted. The
    // destructor body runs before the members go, so the globals never point at a destroyed
    // window.
    vr_MarnForm = nullptr;
    vr_InfoForm = nullptr;
    // Deleting null does nothing, so tests that opened no window pass here too. Without the reset
    // the next test would find a dangling pointer.
    delete vr_StudyWugon;
    vr_StudyWugon = nullptr;
    delete vr_WuGonTrain;
    vr_WuGonTrain = nullptr;
    delete vr_WuGonTrainInfo;
    vr_WuGonTrainInfo = nullptr;
    delete vr_ApplyStrongBox;
    vr_ApplyStrongBox = nullptr;
  }
  std::vector<std::string> Notices() const { return w.NoticeTexts(); }
  // Declared before the windows, so the world is built first and destroyed after them.
  vdtest::PastimeWorld w;
  TMarn_Form choice;
  Tvr_InfoForm info;
  Tvr_Man* own = nullptr;
};

TEST_F(MentorMessages, TeachingListsForAProbationerOfASchool) {
  w.role.SetMyFactionId(12);
  w.factions.FOwnTrainee = true;
  // Of the two self-made powers, 10005 with 40 is left out of the offer below and 10006 with 31
  // stays. 8003, which has no entry here, stays as well.
  w.kf.FTeachTable.SelfMadePowers[0] = {10005, 40};
  w.kf.FTeachTable.SelfMadePowers[1] = {10006, 31};
  // This flag decides where sub-code 12 goes: true opens the study window, false fills the
  // teaching table.
  w.command.FMasterStudy = true;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(12).Word(10005).Word(3).Word(10006).Word(4).Word(8003).Word(5)));
  ASSERT_NE(vr_StudyWugon, nullptr);
  EXPECT_EQ(vr_StudyWugon->FTeachIds, (std::vector<int32_t>{10006, 8003}));
  EXPECT_EQ(vr_StudyWugon->FStudyMode, 1);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({36, 5, 2})}));
  // Teaching: both lists, the count, ready.
  w.command.FMasterStudy = false;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(12).Word(1201).Word(9)));
  EXPECT_EQ(w.kf.FTeachTable.Count, 1);
  EXPECT_EQ(w.kf.FTeachTable.Entries[0].SavedId, 1201);
  EXPECT_EQ(w.kf.FTeachTable.Loaded, 1);
}

TEST_F(MentorMessages, ExpelledByTheMasterScalesTheLevels) {
  w.role.SetMyFactionId(12);
  // Gives the role a master first; otherwise the check for 0 at the end could pass with nothing
  // cleared.
  vdtest::ReceiveAttribute(66, 9);  // the master
  struct Row {
    uint16_t before, after;
  };
  // The levels fall to four fifths without the fraction: 35 gives 28, and 3 gives 2 from 2.4.
  const std::vector<Row> rows = {{35, 28}, {3, 2}, {5, 4}, {10, 8}};
  for (size_t i = 0; i < rows.size(); ++i) w.role.FBasicSkills[i].Level = rows[i].before;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(19)));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(w.role.FBasicSkills[i].Level, rows[i].after) << rows[i].before;
  EXPECT_EQ(w.role.FMasterId, 0);
  EXPECT_EQ(Notices().back(), GBK("你的师父已经把你开除了"));
}

TEST_F(MentorMessages, ConditionsFeaturesApprenticesAndStates) {
  // A seventeenth art: the record already holding it, else the first free one;
  // all held by other arts refuses the message.
  for (int16_t i = 0; i < 16; ++i) w.kf.FTeachTable.Conditions[static_cast<size_t>(i)].SkillId = static_cast<int16_t>(100 + i);
  // 103 is held by record 3 (100 + 3); the byte 2 is the index into its Values.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(24).Word(103).Byte(2).Int(77)));
  EXPECT_EQ(w.kf.FTeachTable.Conditions[3].Values[2], 77);
  // The records hold 100 to 115, so 999 finds neither its own nor a free one. The next two checks
  // show that record 0 was not overwritten instead.
  EXPECT_FALSE(w.Send(185, PayloadBuilder().Byte(24).Word(999).Byte(2).Int(5)));
  EXPECT_EQ(w.kf.FTeachTable.Conditions[0].SkillId, 100);
  EXPECT_EQ(w.kf.FTeachTable.Conditions[0].Values[2], 0);
  // Features: byte - 100.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(28).Byte(100).Byte(0)));
  EXPECT_EQ(w.stage.FSchoolFeatures[0], 0);
  EXPECT_EQ(w.stage.FSchoolFeatures[1], -100);
  EXPECT_FALSE(w.Send(185, PayloadBuilder().Byte(28).Raw(std::string(11, 'x'))));
  // Apprentices replace the table.
  w.role.FApprentices[5] = 3;
  // Two pairs of id and name fill slots 0 and 1. Slot 5 was seeded with 3 and must fall to 0,
  // which a mere merge would not do.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(26).Int(41).LText("ann").Int(42).LText("bob")));
  EXPECT_EQ(w.role.FApprentices[1], 42);
  EXPECT_EQ(w.role.FApprenticeNames[0], "ann");
  EXPECT_EQ(w.role.FApprentices[5], 0);
  // Kind 3 for the own man changes no flag of his.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(29).Int(500).Byte(3).Byte(1).Int(500).Byte(1).Byte(1)));
  // The payload holds two records of id, kind and value, both for man 500. The second, of kind 1,
  // still sets FPose21, so kind 3 does not end the reading.
  EXPECT_EQ(own->FConcealed, 0);
  EXPECT_EQ(own->FPose21, 1);
  // The apprentice's request answered with 153/16.
  w.AddPlayer(60, "kim");
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(16).Int(60)));
  EXPECT_EQ(w.confirm.Prompt, "kim" + GBK("要拜你为师"));
  w.Requests();
  w.confirm.OkClick();
  const auto sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), vdtest::Bytes({153, 16}));
  // The closing byte carries the answer, 1 for OK.
  EXPECT_EQ(static_cast<uint8_t>(sent[0].back()), 1);
}

TEST_F(MentorMessages, SafeBox) {
  // The offer by the money carried.
  w.role.FMoney = 2999999;
  // Too little money is still an accepted message: Send returns true and only a notice appears.
  // The limit is inclusive, so 2,999,999 fails and 3,000,000 opens the window.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(34)));
  EXPECT_EQ(Notices().back(), GBK("你的金钱不足 申请保险箱需要300万"));
  w.role.FMoney = 3000000;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(34)));
  ASSERT_NE(vr_ApplyStrongBox, nullptr);
  EXPECT_EQ(vr_ApplyStrongBox->FMode, 0);
  // The list, then three of five taken, then the rest.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(36).Word(200).Word(1).Byte(9).Word(5)));
  ASSERT_EQ(w.stage.FSafeBoxItems.size(), 1u);
  ASSERT_EQ(choice.FLines.size(), 1u);
  w.stage.FStorageLine = 1;
  // Item, second word and byte repeat the listed entry; the last word is the number taken, so 5 -
  // 3 leaves 2.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(38).Word(200).Word(1).Byte(9).Word(3)));
  EXPECT_EQ(w.stage.FSafeBoxItems[0].Count, 2);
  EXPECT_EQ(choice.FLines[0].substr(choice.FLines[0].size() - 3), "x 2");
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(38).Word(200).Word(1).Byte(9).Word(2)));
  // Once empty, the entry stays in the list with item 0 and is not erased.
  EXPECT_EQ(w.stage.FSafeBoxItems[0].ItemId, 0);
  // The rent: 10,000 asked with 9,999 carried.
  w.role.FMoney = 9999;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(39).Int(10000)));
  // Drops earlier requests, so the empty list below speaks for the OK click alone.
  w.Requests();
  w.confirm.OkClick();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(Notices().back(), GBK("你的金钱不足 缴月租费失败"));
  // Remembered places: five bytes after the sub-code do nothing.
  const size_t notices = Notices().size();
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(32).Word(0).Word(0).Byte(0)));
  EXPECT_EQ(Notices().size(), notices);
  // Six bytes are enough to be read, and all zero they give the notice.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(32).Word(0).Word(0).Word(0)));
  EXPECT_EQ(Notices().back(), GBK("无记忆任何点"));
}

// After sub-code 45 come a kind and a state: 1 starts the resistance, 2 ends it. Kind 0 writes
// PoisonResistText, while kind 3 goes to ItemPoisonResistText with its number in the text.
TEST_F(MentorMessages, AntidotesAnnounceOnce) {
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(45).Byte(0).Byte(1)));
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(45).Byte(0).Byte(1)));
  // Comparing the whole list proves that the repeated message added no second notice.
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("抗一般毒药效状态")}));
  EXPECT_EQ(info.PoisonResistText, GBK("抗一般毒"));
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(45).Byte(3).Byte(1)));
  EXPECT_EQ(info.ItemPoisonResistText, GBK("抗3等级物品毒"));
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(45).Byte(0).Byte(2)));
  EXPECT_EQ(info.PoisonResistText, "");
  EXPECT_EQ(Notices().back(), GBK("抗一般毒药效结束"));
}

}  // namespace mentor_messages
