// The character state messages: item and equipment lists into the bags, the
// status block read by position in its short and long forms, the full
// state's tail, and bodies cut short at a field.
#include <gtest/gtest.h>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/data_writers.h"
#include "support/man_record_writer.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_world.h"
#include "support/state_block_writer.h"
#include "tools/form3.h"
#include "tools/qrcode_manager.h"

using vdtest::FullStateTail;
using vdtest::ListedItem;
using vdtest::MakeKindItem;
using vdtest::StatusBlockWriter;

namespace {

// The result points into the string, so the string has to outlive the load. The tests therefore
// keep each body in a named variable and pass no temporary.
const uint8_t* Ptr(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// A block with a few fields of every kind set.
StatusBlockWriter SampleBlock(bool longForm) {
  // Positions count from 1, as in the server's block. Arrays are addressed by their start plus
  // index times width: counter 17 is at 96 + 2 * 17, and art 15 at 318 + 9 * 15 with its id 7
  // bytes in.
  StatusBlockWriter b(longForm);
  b.Word(1, 600).Word(3, 550).Int(5, 9000).Int(9, 8000).Byte(25, 10).Byte(31, 10).Word(33, 1234);
  b.Int(43, static_cast<int32_t>(4000000000u)).Word(67, 77).Word(72, 999).Byte(79, 2).Int(88, 123456);
  b.Word(96 + 2 * 17, 5).Word(96 + 2 * 20, 9).Byte(138, 1).Byte(145, 8).Byte(146, 2).Word(147, 15);
  b.Word(161, 1990).Word(163, 44).Word(165, 3).Word(172, 2100).Word(184 + 28, 777);
  b.Word(214, 12).Int(216, -5).Byte(317, 17).Word(318 + 9 * 15 + 7, 1022).Byte(462 + 50, 9);
  b.Byte(517, 0x81).Byte(518, 6).Int(552, -9).Int(556, 65536);
  // The long form goes on at 560 with 34 more arts of 9 bytes, up to 866. Entry 33 there is art 16
  // + 33 = 49. The words from 866 on continue the counters at 21, so offset 12 is counter 27.
  if (longForm) b.Word(560 + 9 * 33 + 7, 2022).Word(866 + 12, 11);
  return b;
}

class StateMessages : public ::testing::Test {
 protected:
  StateMessages()
      : items_({MakeKindItem(58137, 18), MakeKindItem(58119, 18), MakeKindItem(1001, 0), MakeKindItem(4801, 48),
                MakeKindItem(47040, 18), MakeKindItem(50521, 40)}) {
    vr_HighLevelSkill = &skills;
    Form3 = &assistant;
    vr_QRcodeManager = &qr;
    vdtest::ReceiveGameMasterFlag(0);
  }
  // The game-master flag, the assistant's grant and the payment host are globals, so each test
  // puts them back for the next one.
  ~StateMessages() override {
    vr_HighLevelSkill = nullptr;
    Form3 = nullptr;
    vr_QRcodeManager = nullptr;
    vdtest::ReceiveGameMasterFlag(0);
    PlugInEnabled = 0;
    PaymentQrHost.clear();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : w.noteForm.FNotices) out.push_back(n.Text);
    return out;
  }

  // The item records are declared before the world, so they exist when it is built and are removed
  // after it.
  vdtest::ScopedItemRecords items_;
  vdtest::RequestWorld w;
  Tvr_Role& role = w.role;
  Ttolv_HighLevelSkill skills;
  TForm3 assistant;
  TQRcodeManager qr;
};

TEST(StateReaders, EveryBytePositionIsTested) {
  const std::string s = vdtest::Bytes({1, 2, 3, 4, 5, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(ReadIntLEAt(Ptr(s), s.size(), 1), 0x04030201);
  // Position 6 is the last one where four bytes still fit into nine (6 to 9). Position 7 would
  // need a tenth byte, and 0 lies before the first.
  EXPECT_EQ(PeekIntLEAt(Ptr(s), s.size(), 6), -1);
  for (size_t size = 0; size < 4; ++size)
    EXPECT_THROW(ReadIntLEAt(Ptr(s), size, 1), vd::RangeError) << "a 4-byte field in " << size << " bytes";
  EXPECT_THROW(PeekIntLEAt(Ptr(s), s.size(), 7), vd::RangeError);
  EXPECT_THROW(ReadIntLEAt(Ptr(s), s.size(), 0), vd::RangeError);
  EXPECT_EQ(WordToStrLE(0x1234), std::string("\x34\x12", 2));
  EXPECT_EQ(IntToStrLE(-2), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST_F(StateMessages, AShortFullStateReadsItsTailAt560) {
  std::array<ListedItem, 9> equipment{};
  // This matches the bag entry with value 4. The other entry for 1001 has value 5 and must stay,
  // which is how the load tells two pieces of one item apart.
  equipment[2] = {1001, 4, 9};
  FullStateTail tail;
  tail.gameMaster = 1;
  tail.keptByte = 7;
  tail.expecting = 2.5;
  tail.featureBits = 3;
  tail.assistantSwitch = 1;
  tail.assistantValue = 1;
  tail.serverNumber = 7;
  // Item 58137 is listed twice and 58119 once, which gives the counts 2 and 1 in the two warnings.
  const std::string body =
      vdtest::FullStateBody({{58137, 0, 1}, {1001, 4, 9}, {58137, 0, 1}, {58119, 0, 1}, {4801, 0, 0}, {1001, 5, 9}},
                            equipment, SampleBlock(false), tail);
  // These stale totals are there so that the sums made again after the load show up as 0.
  skills.FSunDefence = 9;
  skills.FIceAttack = 9;
  w.stage.Stage = 3;
  PaymentQrHost = "pay.test";
  role.LoadFullState(Ptr(body), body.size());

  const std::string warning = GBK("目前身上有");
  const std::string rest = GBK("封警告函，超过三封就被开除，慎思...");
  EXPECT_EQ(Notices(), (std::vector<std::string>{warning + "2" + rest, warning + "1" + rest}));
  EXPECT_EQ(role.FEquip[2].ItemId, 1001);
  EXPECT_EQ(role.CountItemEntries(1001), 1) << "the equipped item left the bag";
  EXPECT_EQ(role.FBags[0].Entries[0].Value, 5) << "and the gap closed";
  EXPECT_EQ(role.FBags[0].UsedLength, 1);
  EXPECT_EQ(w.ownMan.FLooks[1].ItemId, 1001) << "slot 3 is look 2";

  EXPECT_EQ(role.FMaxEssence, 600);
  EXPECT_EQ(role.FQi, 8000);
  EXPECT_EQ(role.FCombatExp, 4000000000u);
  EXPECT_EQ(role.FLoad, 77);
  EXPECT_EQ(role.MaxLoad(), 80) << "the server's limit at 72 is never stored";
  EXPECT_EQ(role.FMoney, 123456u);
  EXPECT_EQ(role.FStatusCounters[17], 5);
  // The state bytes start at 138, so the byte at 145 is number 7.
  EXPECT_EQ(role.FStateBytes[7], 8);
  // Both values travel as unsigned words with 2000 added, so that they can go below zero: 1990
  // means -10 and 2100 means 100.
  EXPECT_EQ(role.FGoodEvil, -10);
  EXPECT_EQ(role.FSkillTendency, 100);
  EXPECT_EQ(w.ownPlayer.FSchoolId, 15);
  EXPECT_EQ(w.ownPlayer.FOrgId, 44);
  EXPECT_EQ(w.ownPlayer.FPartyId, 3);
  EXPECT_EQ(role.FArtSlots[14], 777);
  EXPECT_EQ(role.FBasicSkills[0].Proficiency, -5);
  EXPECT_EQ(role.FSkills[15].SkillId, 1022);
  EXPECT_EQ(role.FWorkSkillsA[10].Level, 9);
  EXPECT_EQ(role.FCode246, -9);
  EXPECT_EQ(role.FBlockValue, 65536u);

  EXPECT_EQ(GameMasterFlag, 1);
  EXPECT_EQ(role.FExpectingValue, 2.5);
  EXPECT_EQ(role.FFeatureBits, 3);
  EXPECT_EQ(role.FAssistantSwitch, 1);
  // The grant is stored, then the assistant is told: it reads its settings
  // and stays hidden.
  EXPECT_EQ(PlugInEnabled, 1);
  EXPECT_FALSE(assistant.FFirstUse);
  EXPECT_FALSE(assistant.Visible);
  // The recharge feature word has the payment pictures made and loaded for
  // the server number the state carries.
  EXPECT_EQ(qr.FLoaded, 1);
  EXPECT_EQ(w.stage.ServerNumber, 7) << "the stage controller keeps the server number";
  EXPECT_EQ(qr.FPictures[1].Address.rfind("https://pay.test/JsPay/Index/windex/gsid/7/user/", 0), 0u);
  EXPECT_FALSE(qr.FPictures[0].Stream.empty());
  // The element and ice totals are summed again (item 1001 has no record).
  EXPECT_EQ(skills.FSunDefence, 0);
  EXPECT_EQ(skills.FIceAttack, 0);

  EXPECT_EQ(w.ownPlayer.FFaceCode, 0x81);
  EXPECT_EQ(w.ownPlayer.FFigureCode, 6);
  EXPECT_EQ(w.ownMan.FGoodEvil, -10);
  EXPECT_EQ(w.ownMan.FKillValue, 2);
}

TEST_F(StateMessages, ALongFullStateReadsTheLaterArtsAndCounters) {
  FullStateTail tail;
  tail.gameMaster = 1;
  tail.keptByte = 4;
  const std::string body = vdtest::FullStateBody({}, {}, SampleBlock(true), tail);
  // The stale 99 shows that the long form really writes this counter and does not just leave it
  // alone.
  role.FStatusCounters[27] = 99;
  role.LoadFullState(Ptr(body), body.size());
  EXPECT_EQ(role.FSkills[49].SkillId, 2022);
  EXPECT_EQ(role.FStatusCounters[27], 11);
  EXPECT_EQ(GameMasterFlag, 1);
  EXPECT_TRUE(qr.FPictures[0].Address.empty()) << "no feature bits";
}

// The game-master information (the masters' own figures, the marker NPCs'
// numbers) follows the full state's game-master flag.
TEST(GmInformation, FollowsTheFullStatesGameMasterFlag) {
  vdtest::ScopedMessageStage stage;
  // The same map is asked before, during and after the flag, so the answer must come from its
  // current value and not be kept. Map 1070 stays false even for a game master.
  EXPECT_FALSE(Tvr_StageCtrl::IsGmInfoMap(1069));
  vdtest::ReceiveGameMasterFlag(1);
  EXPECT_TRUE(Tvr_StageCtrl::IsGmInfoMap(1069));
  EXPECT_TRUE(Tvr_StageCtrl::IsGmInfoMap(1052));
  EXPECT_FALSE(Tvr_StageCtrl::IsGmInfoMap(1070));
  vdtest::ReceiveGameMasterFlag(0);
  EXPECT_FALSE(Tvr_StageCtrl::IsGmInfoMap(1069));
}

TEST_F(StateMessages, AShortBlockKeepsTheLaterArtsAndCounters) {
  // The short block ends with art 15 and counter 20. Later entries are not in the message at all,
  // so they have to keep their values instead of being zeroed.
  role.FSkills[30].SkillId = 4444;
  role.FStatusCounters[25] = 7;
  const std::string body = vdtest::BagAndStatsBody({}, SampleBlock(false));
  role.LoadBagAndStats(Ptr(body), body.size());
  EXPECT_EQ(role.FSkills[30].SkillId, 4444);
  EXPECT_EQ(role.FStatusCounters[25], 7);
  EXPECT_EQ(role.FSkills[15].SkillId, 1022);
}

TEST_F(StateMessages, BagAndStatsEmptyTheEquipmentAndItsLooks) {
  // This message has no equipment list. What was worn before it must be taken off, together with
  // the look on the own man, or the old item would remain visible.
  role.FEquip[0] = {1001, 0, 1, 0};
  w.ownMan.FLooks[0].ItemId = 1001;
  const std::string body = vdtest::BagAndStatsBody({{1001, 1, 1}, {50521, 0, 1}}, SampleBlock(false));
  role.LoadBagAndStats(Ptr(body), body.size());
  EXPECT_EQ(role.FEquip[0].ItemId, 0);
  EXPECT_EQ(w.ownMan.FLooks[0].ItemId, 0);
  EXPECT_EQ(role.CountItemEntries(1001), 1);
  EXPECT_EQ(w.ownMan.FSchoolSide, 2) << "bag 5 holds item 50521";
  EXPECT_EQ(role.FGoodEvil, -10);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(StateMessages, NameAndStatsApplyTheManRecordFirst) {
  vdtest::BasicManInfo info;
  info.name = "Hero";
  const std::string body = vdtest::NameAndStatsBody(vdtest::BasicManInfoBytes(info), SampleBlock(false));
  role.LoadNameAndStats(Ptr(body), body.size());
  EXPECT_EQ(w.ownPlayer.GetName(), "Hero");
  EXPECT_EQ(role.FMaxEssence, 600);
  EXPECT_EQ(w.ownMan.FLifeTitle, 0);
}

TEST(StateMessagesCut, ABodyCutAtAFieldKeepsTheFieldsBefore) {
  const std::string whole = vdtest::BagAndStatsBody({}, SampleBlock(false));
  // Body positions are block positions + 2 (the empty item list).
  struct Case {
    // The cut keeps 2 + cutAt bytes, so just the first byte of the field at cutAt is there. For 9
    // the maximum at 5 to 8 is complete, while the value at 9 to 12 is not.
    size_t cutAt;  // block position of the first field that is missing
    bool qiRead, moneyRead, schoolRead;
  } cases[] = {{9, false, false, false}, {88, true, false, false}, {147, true, true, false}, {556, true, true, true}};
  for (const Case& c : cases) {
    // Each row needs a new world, since fields read before the cut stay stored. Values from an
    // earlier row would make a missing field look read.
    vdtest::RequestWorld fresh;
    const std::string body = whole.substr(0, 2 + c.cutAt);  // one byte of the field
    EXPECT_THROW(fresh.role.LoadBagAndStats(Ptr(body), body.size()), vd::RangeError) << c.cutAt;
    EXPECT_EQ(fresh.role.FMaxQi, 9000) << c.cutAt;
    EXPECT_EQ(fresh.role.FQi, c.qiRead ? 8000 : 0) << c.cutAt;
    EXPECT_EQ(fresh.role.FMoney, c.moneyRead ? 123456u : 0u) << c.cutAt;
    EXPECT_EQ(fresh.ownPlayer.FSchoolId, c.schoolRead ? 15 : 0) << c.cutAt;
  }
}

TEST_F(StateMessages, AFullStateWithoutItsTailEndsAtTheTail) {
  const std::string body = vdtest::FullStateBody({}, {}, SampleBlock(false), {});
  const std::string cut = body.substr(0, body.size() - 22);
  // The grant is already on, so FFirstUse can stay true for one reason alone: the load stopped
  // before it told the assistant.
  PlugInEnabled = 1;
  EXPECT_THROW(role.LoadFullState(Ptr(cut), cut.size()), vd::RangeError);
  EXPECT_EQ(role.FMaxEssence, 600);
  EXPECT_TRUE(assistant.FFirstUse) << "the assistant is not told";
}

TEST_F(StateMessages, AValueAboveTheSignedRangeAt556IsARangeError) {
  StatusBlockWriter b = SampleBlock(false);
  // The four bytes of -1 read as an unsigned number would be 4294967295. The field at 556 refuses
  // that, and as fields are stored one after the other, the one at 552 is already in place.
  b.Int(556, -1);
  const std::string body = vdtest::BagAndStatsBody({}, b);
  EXPECT_THROW(role.LoadBagAndStats(Ptr(body), body.size()), vd::RangeError);
  EXPECT_EQ(role.FCode246, -9) << "the field before it was read";
}

TEST_F(StateMessages, TheOwnManPullsTheEscortCart) {
  // Item 47040 in the bag list is what gives the own man his cart; nothing else in this body
  // differs from a plain short state.
  const std::string body = vdtest::FullStateBody({{47040, 0, 3}}, {}, SampleBlock(false), {});
  role.LoadFullState(Ptr(body), body.size());
  ASSERT_NE(w.ownMan.FCart, nullptr);
}

}  // namespace
