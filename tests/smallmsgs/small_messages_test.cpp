// Map event results, account notices, study and practice, small results,
// relations between players and the jail over the real dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "battle/client/qm.h"
#include "features/activities/marn_billboard.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/synthesis/tool_failed.h"
#include "net/data_checksum.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "ui/cursor.h"
#include "ui/keld_editor.h"
#include "ui/label.h"
#include "windows/control/info_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace small_messages {

using vdtest::PayloadBuilder;

class SmallMessages : public ::testing::Test {
 protected:
  SmallMessages() {
    w.UseItems({{200, 5}, {300, 20}, {40147, 5}});
    own = &w.PlaceOwn(500, 100, 100);
  }
  ~SmallMessages() override {
    delete vr_TenBoard;
    vr_TenBoard = nullptr;
    delete vr_PureListForm;
    vr_PureListForm = nullptr;
  }
  std::vector<std::string> Notices() const { return w.NoticeTexts(); }
  vdtest::PastimeWorld w;
  Tvr_Man* own = nullptr;
};

TEST_F(SmallMessages, ChecksumsOfTheDataFiles) {
  const std::vector<std::string> files = {"pic/EvtMrg2.Mrg", "pic/NpcMrg2.Mrg",       "Dat/NPc3.Dat",
                                          "Dat/Item3.Dat",   "Dat/Cmpnent.Dat",       "FightDat/RandomTab.Dat",
                                          "rol/beh.mrg",     "rol/Lim.mrg",           "rol/Rol.mrg",
                                          "rol/Sce.mrg",     "rol/Tlk.mrg",           "Dat/NPc4.Dat",
                                          "Dat/Item4.Dat",   "pic/EvtMrg3.Mrg",       "pic/NpcMrg3.Mrg",
                                          "Dat/Effect.dat",  "Dat/PlugIn_MoveMap.dat"};
  // Without every file there is no answer.
  w.Requests();
  ASSERT_TRUE(w.Send(142, PayloadBuilder().Byte(2)));
  EXPECT_TRUE(w.Requests().empty());
  for (size_t i = 0; i < files.size(); ++i) w.dataRoot.WriteFile(files[i], std::string(i * 37 + 1, char(0x5A + i)));
  ASSERT_TRUE(w.Send(142, PayloadBuilder().Byte(2)));
  const auto sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 70u);
  EXPECT_EQ(sent[0].substr(0, 2), vdtest::Bytes({116, 2}));
  // Each sum low byte first, in the order of the list.
  const uint32_t third = FileChecksum(DataRoot + "Dat\\NPc3.Dat", 2);
  EXPECT_EQ(sent[0].substr(2 + 8, 4), PayloadBuilder().DWord(third).operator std::string());
}

TEST_F(SmallMessages, MapEventResultsAndLearnedSkills) {
  TKeld_EventPack pack;
  Keld_Event = &pack;
  pack.Busy = true;
  // Above 65,535: only the wait ends.
  ASSERT_TRUE(w.Send(125, PayloadBuilder().Int(70000).Word(1)));
  EXPECT_FALSE(pack.Busy);
  EXPECT_TRUE(w.Requests().empty());
  // An empty payload resumes the pending events (none left) and frees twice.
  pack.Busy = true;
  ASSERT_TRUE(w.Send(125, std::string()));
  EXPECT_FALSE(pack.Busy);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({36, 5, 1}), vdtest::Bytes({36, 5, 1})}));
  Keld_Event = nullptr;

  // Learned skills: a new one appended, level and experience 0 removes, nothing for an unknown one.
  ASSERT_TRUE(w.Send(128, PayloadBuilder().Word(1201).Word(3).Int(40)));
  ASSERT_EQ(w.role.FSkillCount, 1);
  EXPECT_EQ(w.role.FSkills[0].Level, 3);
  ASSERT_TRUE(w.Send(128, PayloadBuilder().Word(1999).Word(0).Int(0)));
  EXPECT_EQ(w.role.FSkillCount, 1);
  ASSERT_TRUE(w.Send(128, PayloadBuilder().Word(1201).Word(0).Int(0)));
  EXPECT_EQ(w.role.FSkillCount, 0);
  EXPECT_FALSE(w.Send(128, PayloadBuilder().Word(1201).Word(0)));
  // A negative id names no skill: nothing is learned.
  EXPECT_FALSE(w.Send(128, PayloadBuilder().Word(0xFFFF).Word(2).Int(10)));
  EXPECT_EQ(w.role.FSkillCount, 0);
}

TEST_F(SmallMessages, AccountNotices) {
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(1).Int(37)));
  EXPECT_EQ(Notices().back(), GBK("简讯发送成功  剩余点数:37点"));
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(3).Word(1)));
  // Light body: the own man's notices and speed.
  ASSERT_TRUE(w.Send(153, PayloadBuilder().Byte(5).Int(500).Byte(25)));
  EXPECT_EQ(Notices().back(), GBK("你感到身轻如燕..."));
  EXPECT_EQ(w.noteForm.FNotices.back().ColourIndex, 1);
  ASSERT_TRUE(w.Send(153, PayloadBuilder().Byte(5).Int(500).Byte(20)));
  EXPECT_EQ(Notices().back(), GBK("轻功效果已结束"));
  EXPECT_FALSE(w.Send(153, PayloadBuilder().Byte(6).Int(-1).Byte(20)));
  // The battle counts: six lines, a blank and the total.
  ASSERT_TRUE(w.Send(140, PayloadBuilder().Byte(5).Word(3).Byte(1).Word(4).Byte(2)));
  ASSERT_NE(vr_ShowAtrForm, nullptr);
  EXPECT_EQ(vr_ShowAtrForm->FLines,
            (std::vector<std::string>{GBK("获得实战:3 场次1"), GBK("获得实战:4 场次2"), GBK("获得实战:0 场次0"),
                                      GBK("获得实战:0 场次0"), GBK("获得实战:0 场次0"), GBK("获得实战:0 场次0"), "",
                                      GBK("获得总实战:7")}));
  EXPECT_EQ(vr_ShowAtrForm->FCount, 8);
  EXPECT_FALSE(w.Send(140, PayloadBuilder().Byte(5).Word(256).Byte(1)));
  // A deleted art on two shortcut slots empties both.
  w.role.SetSkill(1201, 5, 5);
  w.role.SetSkill(1202, 6, 6);
  w.role.FArtSlots[0] = 1201;
  w.role.FArtSlots[3] = 1201;
  ASSERT_TRUE(w.Send(122, PayloadBuilder().Byte(2).Word(1201)));
  EXPECT_EQ(w.role.FSkillCount, 1);
  EXPECT_EQ(w.role.FSkills[0].SkillId, 1202);
  EXPECT_EQ(w.role.FArtSlots[0], 0);
  EXPECT_EQ(w.role.FArtSlots[3], 0);
  EXPECT_EQ(Notices().back(), GBK("删除成功"));
  EXPECT_FALSE(w.Send(122, PayloadBuilder().Byte(3).Word(11).Byte(1)));
}

TEST_F(SmallMessages, StudyAndInnerForce) {
  // Internal force used with the gauges unchanged: only the art's line.
  w.role.SetSkill(1501, 1, 1);
  vdtest::ReceiveArtSlot(5, 1501);
  w.NameSkill(1501, "qigong");
  w.role.FEssence = 10;
  w.role.FQi = 20;
  w.role.FSpirit = 30;
  ASSERT_TRUE(w.Send(143, PayloadBuilder().Word(10).Int(20).Word(30).Int(5).Int(77).Word(4)));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"qigong" + GBK("等级4熟练度77")}));
  EXPECT_EQ(w.role.FSkills[0].Level, 4);
  // Without the art among the learned ones: the gauges only.
  vdtest::ReceiveArtSlot(5, 1999);
  ASSERT_TRUE(w.Send(143, PayloadBuilder().Word(11).Int(20).Word(30).Int(5).Int(77).Word(4)));
  EXPECT_EQ(Notices().back(), GBK("施展结果  精回复到11"));
  EXPECT_FALSE(w.Send(143, PayloadBuilder().Word(11).Int(-20).Word(30).Int(5).Int(77).Word(4)));
  // An inner-force step: a status counter of 32768 is refused after the values.
  EXPECT_FALSE(w.Send(111, PayloadBuilder().Int(1).Int(2).Int(3).Word(32768)));
  EXPECT_EQ(w.role.FInnerForce, 2);
  ASSERT_TRUE(w.Send(111, PayloadBuilder().Int(1).Int(9).Int(10).Word(7)));
  EXPECT_EQ(w.role.FStatusCounters[4], 7);
  EXPECT_EQ(Notices().back(), GBK("内力:9"));
  // A lone byte where the counter's uint16 belongs is a cut message: the
  // three values stay stored, the counter and the notice are not reached.
  const size_t shown = Notices().size();
  EXPECT_FALSE(w.Send(111, PayloadBuilder().Int(1).Int(11).Int(12).Byte(3)));
  EXPECT_EQ(w.role.FInnerForce, 11);
  EXPECT_EQ(w.role.FStatusCounters[4], 7);
  EXPECT_EQ(Notices().size(), shown);
}

TEST_F(SmallMessages, EscortFailuresTakeTheBagBeforeTheBelt) {
  w.role.AddBagItem(300, 1, 2, 0);
  w.role.AddBagItem(300, 1, 2, 0);
  w.role.AddBagItem(300, 1, 2, 20);
  w.role.AddBagItem(300, 1, 2, 20);
  auto held = [&](uint8_t state) {
    int n = 0;
    for (const auto& bag : w.role.FBags)
      for (const BagEntry& e : bag.Entries) n += e.ItemId == 300 && entry_state::Of(e.State) == state ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(w.Send(107, PayloadBuilder().Word(300).Word(1).Byte(2).Byte(3)));
  EXPECT_EQ(held(0), 0);
  EXPECT_EQ(held(20), 1);
  EXPECT_TRUE(Notices().empty());
  // Count 0 takes nothing, the escort text all the same.
  ASSERT_TRUE(w.Send(107, PayloadBuilder().Word(47040).Word(0).Byte(0).Byte(0)));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("保镖失败！")}));
  EXPECT_EQ(w.noteForm.FNotices.back().ColourIndex, 2);
  // A failed tool use.
  ASSERT_TRUE(w.Send(106, PayloadBuilder().Word(0).Word(0).Byte(0).Byte(2)));
  EXPECT_EQ(ToolFailed, 1);
  ASSERT_TRUE(w.Send(106, PayloadBuilder().Word(0).Word(0).Byte(0).Byte(1)));
  EXPECT_EQ(ToolFailed, 0);
}

TEST_F(SmallMessages, BeggingAndServiceLines) {
  w.role.FEssence = 1;
  ASSERT_TRUE(w.Send(178, PayloadBuilder().Byte(5)));
  EXPECT_EQ(Notices().back(), GBK("刚刚才化缘过"));
  EXPECT_EQ(w.role.FEssence, 1);
  ASSERT_TRUE(w.Send(178, PayloadBuilder().Byte(3).Word(50).Word(60).Word(120).Int(900)));
  EXPECT_EQ(w.role.FMoney, 900u);
  EXPECT_EQ(Notices().back(), GBK("化缘成功，获得银两：120"));
  // A negative money value is refused: the own money never wraps.
  EXPECT_FALSE(w.Send(178, PayloadBuilder().Byte(3).Word(50).Word(60).Word(5).Int(-1)));
  EXPECT_EQ(w.role.FMoney, 900u);
  EXPECT_EQ(Notices().back(), GBK("化缘成功，获得银两：120"));
  ASSERT_TRUE(w.Send(199, PayloadBuilder().Byte(0).Int(0).Raw("hello")));
  ASSERT_TRUE(w.Send(199, PayloadBuilder().Byte(0).Int(42).Raw("hi")));
  EXPECT_EQ(w.LogLines(), (std::vector<std::string>{GBK("<客>系统: hello"), GBK("<客>42: hi")}));
  EXPECT_FALSE(w.Send(199, PayloadBuilder().Byte(0).Int(-1).Raw("x")));
}

TEST_F(SmallMessages, LettersToTheWholeOrganisation) {
  EXPECT_TRUE(w.Send(152, std::string()));
  ASSERT_TRUE(w.Send(152, PayloadBuilder().Byte(1).Int(3000)));
  ASSERT_NE(vr_OrgMailForm, nullptr);
  EXPECT_EQ(vr_OrgMailForm->FToEdit->Text, GBK("全组织人员"));
  EXPECT_FALSE(vr_OrgMailForm->FToEdit->Enabled);
  EXPECT_EQ(Notices().back(), GBK("寄信给全组织人员，共需花费：3000"));
  ASSERT_TRUE(w.Send(152, PayloadBuilder().Byte(3).Int(12)));
  EXPECT_EQ(Notices().back(), GBK("已经成功寄给12人"));
  EXPECT_FALSE(w.Send(152, PayloadBuilder().Byte(2).Int(-5)));
}

TEST_F(SmallMessages, PairBondMentorsAndBoards) {
  // Invitations only with the option on; the inviter kept for the answer.
  w.AddNamedMan(77, "bob");
  w.gameSet.SetSpecial(TSpecialOption::PairBond, 0);
  ASSERT_TRUE(w.Send(179, PayloadBuilder().Byte(1).Int(77)));
  EXPECT_EQ(w.stage.FPairBondInviter, 0);
  w.gameSet.SetSpecial(TSpecialOption::PairBond, 1);
  ASSERT_TRUE(w.Send(179, PayloadBuilder().Byte(1).Int(77)));
  EXPECT_EQ(w.confirm.Prompt, "bob" + GBK("想要邀你成为合体对象"));
  w.Requests();
  w.confirm.CancelClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({144, 2, 77, 0, 0, 0, 2})}));
  // A man not on the map has an empty name.
  ASSERT_TRUE(w.Send(179, PayloadBuilder().Byte(2).Int(78)));
  EXPECT_EQ(Notices().back(), GBK("对你使用感情培养指令"));
  // Sub-code 11 without its values: the partner stored, then refused.
  EXPECT_FALSE(w.Send(179, PayloadBuilder().Byte(11).Int(77).Byte(3)));
  EXPECT_EQ(w.role.FUnion1, 77);
  // Good mentors: naming oneself twice changes nothing.
  w.role.FCode246 = 5;
  ASSERT_TRUE(w.Send(145, PayloadBuilder().Int(500).Int(500)));
  EXPECT_EQ(w.role.FCode246, 5);
  ASSERT_TRUE(w.Send(145, PayloadBuilder().Int(1).Int(500)));
  EXPECT_EQ(w.role.FCode246, 6);
  // Three rows: the rest empty; a second board while it is open changes nothing.
  ASSERT_TRUE(w.Send(57, PayloadBuilder().Byte(4).LText("a").Int64(10).LText("b").Int64(9).LText("c")));
  ASSERT_NE(vr_TenBoard, nullptr);
  EXPECT_EQ(vr_TenBoard->FTitle, GBK("十大名人"));
  EXPECT_EQ(vr_TenBoard->FValues[1], 9);
  EXPECT_EQ(vr_TenBoard->FNames[2], "c");
  EXPECT_EQ(vr_TenBoard->FValues[2], 0);
  EXPECT_EQ(vr_TenBoard->FNames[3], "");
  ASSERT_TRUE(w.Send(57, PayloadBuilder().Byte(5).LText("z").Int64(1)));
  EXPECT_EQ(vr_TenBoard->FTitle, GBK("十大名人"));
}

TEST_F(SmallMessages, PairBondValuesReachTheCharacterSheet) {
  // The sheet's partner page shows what the pair-bond messages last told.
  Tvr_InfoForm sheet;
  const auto page3 = [&sheet] {
    sheet.Refresh();
    return std::vector<std::string>{sheet.FPage3[0]->Caption, sheet.FPage3[1]->Caption};
  };
  ASSERT_TRUE(w.Send(179, PayloadBuilder().Byte(11).Int(77).Byte(35).Byte(12)));
  EXPECT_EQ(Notices().back(), GBK("目前的配合度:") + "35 " + GBK("目前默契值:") + "12");
  EXPECT_EQ(page3(), (std::vector<std::string>{"35", "12"}));
  ASSERT_TRUE(w.Send(179, PayloadBuilder().Byte(12).Byte(40)));
  EXPECT_EQ(page3(), (std::vector<std::string>{"40", "12"}));
}

TEST_F(SmallMessages, GoodMentorNoticeRefusesNegativeIds) {
  w.role.FCode246 = 5;
  EXPECT_FALSE(w.Send(145, PayloadBuilder().Int(-1).Int(500)));
  EXPECT_EQ(w.role.FCode246, 5);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SmallMessages, Intimidation) {
  // Exactly five bytes: the gauges and no notice.
  ASSERT_TRUE(w.Send(127, PayloadBuilder().Byte(1).Word(40).Word(50)));
  EXPECT_EQ(w.role.FEssence, 40);
  EXPECT_TRUE(Notices().empty());
  ASSERT_TRUE(w.Send(127, PayloadBuilder().Byte(1).Word(40).Word(50).Word(200).Word(0).Byte(0)));
  EXPECT_EQ(Notices().size(), 2u);
  // A failure fights the picked NPC only from code 10000 on: the picks'
  // tests (CmdTargetPicks) drive it from the intimidation's click.
}

TEST_F(SmallMessages, JailListsAndRescues) {
  // Seven bytes after the two skipped ones: no entry.
  ASSERT_TRUE(w.Send(175, PayloadBuilder().Byte(1).Word(0).Raw(std::string(7, '\1'))));
  ASSERT_NE(vr_PureListForm, nullptr);
  EXPECT_EQ(Notices().back(), GBK("目前无任何人在监狱里..."));
  // Two entries, the second player unknown.
  w.AddPlayer(60, "ann");
  ASSERT_TRUE(w.Send(175, PayloadBuilder().Byte(1).Word(0).Int(60).Int(100).Int(61).Int(200)));
  ASSERT_EQ(vr_PureListForm->FEntries.size(), 2u);
  EXPECT_EQ(vr_PureListForm->FEntries[0].Name, "ann");
  EXPECT_EQ(vr_PureListForm->FEntries[1].Name, "");
  // A rescue of an unknown player while a line is chosen names that line.
  vr_PureListForm->FRescuedName = "kim";
  vr_PureListForm->FListNumber = 3;
  w.Requests();
  ASSERT_TRUE(w.Send(175, PayloadBuilder().Byte(2).Word(0).Int(61).Byte(3)));
  EXPECT_EQ(Notices().back(), "kim" + GBK("不在线上，救人失败！"));
  EXPECT_EQ(w.Requests().size(), 1u);
  // Looks of the own id while the own man is not in the table.
  w.men.RemoveMan(500);
  ASSERT_TRUE(w.Send(175, PayloadBuilder().Byte(5).Int(500).Byte(7).Byte(8)));
  EXPECT_EQ(w.role.FFigureCode, 7);
  EXPECT_EQ(w.role.FFaceCode, 8);
  EXPECT_FALSE(w.Send(175, PayloadBuilder().Byte(4).Int(-2)));
}

}  // namespace small_messages
