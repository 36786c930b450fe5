// The event messages (code 50, sub-codes 12 and above) over the real
// dispatcher: each sub-code of the receiver's table with its edge cases as
// rows, the sub-codes without a branch, and short payloads ending the
// message with what was stored before kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/growth/event_message_receiver.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/event_payloads.h"
#include "support/event_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/npc.h"
#include "world/people/player_manager.h"

namespace event_receiver_test {

using vdtest::Bytes;
using vdtest::EventWorld;
using vdtest::PayloadBuilder;

using Row = vdtest::EventRow;

// The text is repeated as whole byte strings, so a two-byte GBK character stays intact.
// Repeat(GBK("问"), 50) gives 100 bytes, not 50. A count of zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One world for a table; each row starts from its reset state.
void RunRows(const std::vector<Row>& rows) {
  // Items 5 and 7 are the ones given names here. Rows that use another id, such as 6 in the prize
  // rows, rely on its name coming out empty, so adding items to this list can change their
  // expected notices.
  EventWorld w;
  w.UseItems({{5, GBK("金创药")}, {7, GBK("银针")}});
  vdtest::RunEventRows(w, rows);
}

// Shared check for rows where a message must leave no trace: no request sent, no notice shown and
// no quiz window opened. It does not look at the own role, the NPCs or the score window, so a row
// that could change those needs a check of its own.
void NothingHappened(EventWorld& w) {
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(vr_SivoStitchQA, nullptr);
}

// A row holds its name, an optional setup, the payload starting with the sub-code, the result
// expected from the dispatcher and the checks. The expected result is false where the payload ends
// too early, and true where a message is complete but has nothing to do, such as sub-code 14 while
// no quiz window is open.
TEST(EventReceiver, QuizSubCodes) {
  const std::array<std::string, 4> answers = {GBK("甲"), GBK("乙"), GBK("丙"), GBK("丁")};
  // 101 bytes: 50 characters and one more byte; the cut keeps 100.
  const std::string longQuestion = Repeat(GBK("问"), 50) + "?";
  // 31 bytes whose 30th byte starts a character: the cut keeps 29.
  const std::string longAnswer = Repeat("a", 29) + GBK("答");
  RunRows({
      {"12 opens the quiz window with the question", nullptr,
       vdtest::QuizQuestionPayload(GBK("谁是天下第一？"), answers), true,
       [](EventWorld& w) {
         // The ASSERT leaves the lambda when the window is missing, so the lines below do not read
         // through a null pointer and the table can go on to its next row.
         ASSERT_NE(vr_SivoStitchQA, nullptr);
         EXPECT_EQ(vr_SivoStitchQA->Visible, 1);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_SivoStitchQA));
         EXPECT_EQ(vr_SivoStitchQA->FQuestion.str(), GBK("谁是天下第一？"));
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[3].str(), GBK("丁"));
         // A new question must start without a chosen answer.
         EXPECT_EQ(vr_SivoStitchQA->FSelected, Tsivo_StitchQA::kNoAnswer);
       }},
      {"12 keeps 100 and 30 bytes without splitting a character", nullptr,
       vdtest::QuizQuestionPayload(longQuestion, {longAnswer, "", "", ""}), true,
       [](EventWorld&) {
         ASSERT_NE(vr_SivoStitchQA, nullptr);
         // The two limits end differently. Byte 100 of the question closes the 50th character, so
         // the full 100 bytes stay. Byte 30 of the answer is the first half of a character, so the
         // cut moves back to 29.
         EXPECT_EQ(vr_SivoStitchQA->FQuestion.size(), 100u);
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[0].str(), std::string(29, 'a'));
       }},
      {"12 cut inside the last answer opens nothing", nullptr,
       vdtest::CutPayload(vdtest::QuizQuestionPayload(GBK("问"), answers), 10), false, NothingHappened},
      {"12 empty", nullptr, Bytes({12}), false, NothingHappened},
      {"13 right", nullptr, Bytes({13, 1}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("答对了")}); }},
      {"13 wrong", nullptr, Bytes({13, 2}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("答错了")}); }},
      {"13 result 3 sends the six bytes", nullptr, Bytes({13, 3}), true,
       [](EventWorld& w) {
         // Results 1 and 2 give a notice, while result 3 answers with a request and shows nothing.
         // The exact bytes are compared because the server reads them as they are.
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x11, 0x01, 0xE2, 0x7C, 0x00, 0x04})});
         EXPECT_TRUE(w.Notices().empty());
       }},
      {"13 other result", nullptr, Bytes({13, 9}), true, NothingHappened},
      {"14 without the window", nullptr, vdtest::QuizEndPayload(3, 1, 40), true, NothingHappened},
      {"14 with R = W = 0 divides by 1",
       [](EventWorld& w) {
         // The question is sent first because sub-code 14 writes into an existing quiz window and
         // does not open one, as the row before this shows.
         w.Send(50, vdtest::QuizQuestionPayload("Q", {"a", "b", "c", "d"}));
       },
       vdtest::QuizEndPayload(0, 0, 12), true,
       [](EventWorld&) {
         ASSERT_NE(vr_SivoStitchQA, nullptr);
         // The end message reuses the question window: the title takes the place of the question
         // and the four answer lines carry the results.
         EXPECT_EQ(vr_SivoStitchQA->FFinished, 1);
         EXPECT_EQ(vr_SivoStitchQA->FQuestion.str(), GBK("「智力大挑战活动结束」"));
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[0].str(), GBK("累计答对12题"));
         // With no answers given, R + W would be a zero divisor. It is replaced by 1, so the rate
         // is 0 * 100 / 1 = 0. The total of 12 is a separate value and takes no part in the rate.
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[3].str(), GBK("本次活动答对率0_"));
       }},
      {"14 rate rounds down",
       [](EventWorld& w) {
         w.Send(50, vdtest::QuizQuestionPayload("Q", {"a", "b", "c", "d"}));
       },
       vdtest::QuizEndPayload(2, 1, 7), true,
       [](EventWorld&) {
         ASSERT_NE(vr_SivoStitchQA, nullptr);
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[1].str(), GBK("本次活动一共答对2题"));
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[2].str(), GBK("本次活动一共答错1题"));
         // 2 right and 1 wrong give 200 / 3 = 66.67, and the integer division drops the fraction.
         // Rounding to the nearest number would show 67.
         EXPECT_EQ(vr_SivoStitchQA->FAnswerLines[3].str(), GBK("本次活动答对率66_"));
       }},
      {"15 fills the score window", [](EventWorld&) { vr_SivoInquireQA = new Tsivo_Inquire_QA(); },
       PayloadBuilder().Byte(15).DWord(42).DWord(3000000000u), true,
       [](EventWorld&) {
         ASSERT_NE(vr_SivoInquireQA, nullptr);
         EXPECT_EQ(vr_SivoInquireQA->FTotalRight, 42u);
         // 3000000000 is above 2147483647, the largest signed 32-bit value, so this fails if the
         // points pass through a signed field on the way.
         EXPECT_EQ(vr_SivoInquireQA->FTotalPoints, 3000000000u);
       }},
      {"15 without the score window", nullptr, PayloadBuilder().Byte(15).DWord(1).DWord(2), true, NothingHappened},
      {"16 sums one item into one notice", nullptr, vdtest::QuizPrizePayload({{5, 2}, {5, 3}}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("恭喜你兑换到『金创药 X5』！")}); }},
      {"16 keeps six items in first-seen order and drops the seventh", nullptr,
       vdtest::QuizPrizePayload({{7, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {9, 4}, {7, 2}}), true,
       [](EventWorld& w) {
         // The records are gathered per item before any notice is shown. Items 7, 1, 2, 3, 4 and 6
         // take the six places, item 9 finds none left, and the last record still adds to item 7
         // because that one already has a place.
         const std::vector<std::string> notices = w.Notices();
         ASSERT_EQ(notices.size(), 6u);
         // Item 7 comes first with 1 and last with 2, so its one notice shows 3 in the place where
         // it was first seen.
         EXPECT_EQ(notices[0], GBK("恭喜你兑换到『银针 X3』！"));
         // The sixth place is item 6, which has no name in the test's item table. The notice is
         // still shown, with the name part empty.
         EXPECT_EQ(notices[5], GBK("恭喜你兑换到『 X1』！"));
       }},
      {"16 with a cut record shows nothing", nullptr,
       vdtest::CutPayload(vdtest::QuizPrizePayload({{5, 2}, {5, 3}}), 10), false, NothingHappened},
      {"17 sign-up with the new money", nullptr, PayloadBuilder().Byte(17).Byte(1).DWord(123456), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「智力大挑战活动」，报名成功")});
         // The value in the message replaces the money and is not added to it. Results 2 and 3
         // carry no money at all, so those payloads are complete after two bytes.
         EXPECT_EQ(w.role.FMoney, 123456u);
       }},
      {"17 outside the sign-up time, money kept", [](EventWorld& w) { w.role.FMoney = 77; }, Bytes({17, 2}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("非报名时间！")});
         EXPECT_EQ(w.role.FMoney, 77u);
       }},
      {"17 already signed up", nullptr, Bytes({17, 3}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("已经报名...")}); }},
  });
}

// Two groups of NPCs are kept apart here. Sub-code 18 writes EventNpcPlaces, sub-codes 19 and 20
// write EventNpcShown, and an id known to one can be ignored by the other: 59007 does nothing
// under 18 but is shown by 20.
TEST(EventReceiver, EventNpcsAndSpots) {
  RunRows({
      {"18 places NPC 59002 at its point and shows it on the map",
       [](EventWorld& w) {
         // A record carries a position but no map, so the map is looked up from the point with the
         // same coordinates. (700, 800) matches the second point, which proves that the search
         // goes past the first.
         w.UsePoints({{1000, 100, 100}, {1000, 700, 800}});
         w.AddNpcAt(59002, 10, 20, 0);
       },
       vdtest::RoamingNpcPayload({{59002, 700, 800, 1}}), true,
       [](EventWorld& w) {
         // The entry index belongs to the NPC id and not to the order of the records: 59000, 59001
         // and 59002 use entries 0, 1 and 2, but 59015 uses entry 9, so it cannot be had by
         // subtracting 59000.
         const auto& e = w.players.EventNpcPlaces[2];
         EXPECT_EQ(e.Kind, 59002);
         EXPECT_EQ(e.MapId, 1000);
         EXPECT_EQ(e.X, 700);
         EXPECT_EQ(e.Y, 800);
         const Tvr_NPC& n = *w.npcs.NpcAt(0);
         EXPECT_EQ(n.FX, 700);
         // The home position moves together with the current one, so the NPC belongs to its new
         // place.
         EXPECT_EQ(n.FHomeY, 800);
         EXPECT_EQ(n.FVisible, 1);
       }},
      {"18 on another map only writes the entry",
       [](EventWorld& w) {
         // The matching point lies on map 4000, where the player is not. The entry must still be
         // written, while the NPC in the current table keeps its old position and stays hidden.
         w.UsePoints({{4000, 700, 800}});
         w.AddNpcAt(59015, 10, 20, 0);
       },
       vdtest::RoamingNpcPayload({{59015, 700, 800, 1}}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.players.EventNpcPlaces[9].MapId, 4000);
         EXPECT_EQ(w.npcs.NpcAt(0)->FX, 10);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 0);
       }},
      {"18 with NPC 59007 changes nothing",
       [](EventWorld& w) {
         w.UsePoints({{1000, 700, 800}});
         w.AddNpcAt(59007, 10, 20, 0);
       },
       vdtest::RoamingNpcPayload({{59007, 700, 800, 1}}), true,
       [](EventWorld& w) {
         // No entry may be touched, whichever index a wrong lookup would pick, so the whole table
         // is checked.
         for (const auto& e : w.players.EventNpcPlaces) EXPECT_EQ(e.Kind, 0);
         EXPECT_EQ(w.npcs.NpcAt(0)->FX, 10);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 0);
       }},
      {"18 removal at an unknown place clears the entry, the NPC stays",
       [](EventWorld& w) {
         // The removal asks for (300, 400), which is not among the points, so no map can be found
         // for it. Clearing the entry does not depend on that lookup but hiding the NPC does, and
         // that is why the two checks below differ.
         w.UsePoints({{1000, 700, 800}});
         w.players.EventNpcPlaces[1] = {59001, 1000, 300, 400};
         w.AddNpcAt(59001, 300, 400, 1);
       },
       vdtest::RoamingNpcPayload({{59001, 300, 400, 2}}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.players.EventNpcPlaces[1].Kind, 0);
         EXPECT_EQ(w.players.EventNpcPlaces[1].X, 0);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 1);
       }},
      {"18 removal at a point hides the NPC",
       [](EventWorld& w) {
         // Same removal as in the row before, but now the position is a known point on the
         // player's map, so the NPC is hidden as well.
         w.UsePoints({{1000, 300, 400}});
         w.players.EventNpcPlaces[1] = {59001, 1000, 300, 400};
         w.AddNpcAt(59001, 300, 400, 1);
       },
       vdtest::RoamingNpcPayload({{59001, 300, 400, 2}}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.players.EventNpcPlaces[1].Kind, 0);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 0);
       }},
      {"18 cut record: the first record stays",
       [](EventWorld& w) {
         w.UsePoints({{4000, 700, 800}});
       },
       vdtest::CutPayload(vdtest::RoamingNpcPayload({{59000, 700, 800, 1}, {59001, 700, 800, 1}}), 15), false,
       [](EventWorld& w) {
         // Records are applied as they are read and are not taken back when a later one is cut, so
         // the first entry stands although the message fails.
         EXPECT_EQ(w.players.EventNpcPlaces[0].Kind, 59000);
         EXPECT_EQ(w.players.EventNpcPlaces[1].Kind, 0);
       }},
      {"20 shows 59007 on its map 6000",
       [](EventWorld& w) {
         // The own man must stand on map 6000 for the NPC itself to be shown. The next row leaves
         // him elsewhere, and there the flag changes but the NPC does not.
         w.PlaceOwnMan(320, 240, 6000);
         w.AddNpcAt(59007, 10, 20, 0);
       },
       vdtest::EventNpcIdPayload(20, {59007}), true,
       [](EventWorld& w) {
         // Entry 2 belongs to 59007 and entry 5 to 59010, so these flags count from 59005.
         EXPECT_EQ(w.players.EventNpcShown[2], 1);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 1);
       }},
      {"19 hides 59010 by its flag only off its map",
       [](EventWorld& w) {
         w.players.EventNpcShown[5] = 1;
         w.AddNpcAt(59010, 10, 20, 1);
       },
       vdtest::EventNpcIdPayload(19, {59010}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.players.EventNpcShown[5], 0);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 1);
       }},
      {"20 with 59004 changes nothing", [](EventWorld& w) { w.AddNpcAt(59004, 10, 20, 0); },
       vdtest::EventNpcIdPayload(20, {59004}), true,
       [](EventWorld& w) {
         for (uint8_t f : w.players.EventNpcShown) EXPECT_EQ(f, 0);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 0);
       }},
      {"21 empty clears the spots and hides the spot NPCs on map 2885",
       [](EventWorld& w) {
         w.PlaceOwnMan(320, 240, 2885);
         // A value other than zero is put in every spot first, otherwise the test could not tell
         // clearing from doing nothing.
         w.controlBar.SpotValues.fill(9);
         w.AddNpcAt(56662, 200, 1740, 1);
         w.AddNpcAt(56700, 300, 1700, 1);
       },
       Bytes({21}), true,
       [](EventWorld& w) {
         for (uint16_t v : w.controlBar.SpotValues) EXPECT_EQ(v, 0);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 0);
         // 56700 stands on the same map but is not one of the spot NPCs, so clearing the spots
         // must leave it visible.
         EXPECT_EQ(w.npcs.NpcAt(1)->FVisible, 1);
       }},
      {"21 sets a spot and shows the NPC standing on it",
       [](EventWorld& w) {
         w.PlaceOwnMan(320, 240, 2885);
         w.AddNpcAt(56663, 960, 1380, 1);
       },
       vdtest::SpotPayload({{6, 500}}), true,
       [](EventWorld& w) {
         // Spots are numbered from 1 in the message and stored from 0, so spot 6 lands in index 5
         // and spot 24 in index 23. Spot 25 has no place and fails the message, which the next row
         // checks.
         EXPECT_EQ(w.controlBar.SpotValues[5], 500);
         EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 1);
       }},
      {"21 with spot 25 ends the message, earlier spots stay", nullptr, vdtest::SpotPayload({{24, 3}, {25, 4}}), false,
       [](EventWorld& w) { EXPECT_EQ(w.controlBar.SpotValues[23], 3); }},
  });
}

TEST(EventReceiver, BattlesTablesAndFixedRequests) {
  // Fifty records of 9 bytes each: one byte, a word for the level, an int for the proficiency and
  // a word for the skill id, 450 bytes in all. The short row passes 449 of them and expects the
  // old table to stay, so nothing may be stored before the whole block is known to be there.
  std::string skills;
  for (int i = 0; i < 50; ++i)
    skills +=
        PayloadBuilder().Byte(7).Word(static_cast<uint16_t>(i + 1)).Int(1000 + i).Word(static_cast<uint16_t>(2000 + i));
  RunRows({
      {"22 with N 0 sends nothing", nullptr, Bytes({22, 0}), true, NothingHappened},
      {"22 with N 25 sends nothing", nullptr, Bytes({22, 25}), true, NothingHappened},
      {"22 empty", nullptr, Bytes({22}), false, NothingHappened},
      {"22 with N 5 asks for battle 12022", [](EventWorld&) { vd::Rng().Seed(3); }, Bytes({22, 5}), true,
       [](EventWorld& w) {
         const std::vector<std::string> sent = w.Sent();
         ASSERT_EQ(sent.size(), 1u);
         // This fixed part is 1 + 4 + 6 + 4 = 15 bytes long and ends with the battle number that
         // stage 5 gives. The random value follows at offset 15 and four zero bytes at offset 19.
         const std::string head =
             PayloadBuilder().Byte(0x30).Int(0).Byte(1).Byte(1).Byte(0).Byte(3).Byte(0).Byte(0).Int(12022);
         EXPECT_EQ(sent[0].substr(0, head.size()), head);
         const uint32_t random = TPayloadReader(sent[0]).UInt32At(head.size());
         // The range is checked and not the value itself, so a change in the order of random draws
         // does not break the row.
         EXPECT_LT(random, 99999u);
         EXPECT_EQ(sent[0].substr(head.size() + 4, 4), std::string(4, '\0'));
       }},
      {"24 replaces the learned martial arts", nullptr, std::string(1, 24) + skills, true,
       [](EventWorld& w) {
         EXPECT_EQ(w.role.FSkills[0].SkillId, 2000);
         // The last record was built with i = 49: level 49 + 1 = 50 and proficiency 1000 + 49 =
         // 1049. Checking both ends of the table shows that the 9-byte step stays right over all
         // fifty records.
         EXPECT_EQ(w.role.FSkills[49].Level, 50);
         EXPECT_EQ(w.role.FSkills[49].Proficiency, 1049);
         EXPECT_EQ(w.role.FSkills[49].ServerByte, 7);
       }},
      {"24 short keeps the table", [](EventWorld& w) { w.role.FSkills[0].SkillId = 11; },
       std::string(1, 24) + skills.substr(0, 449), false,
       [](EventWorld& w) { EXPECT_EQ(w.role.FSkills[0].SkillId, 11); }},
      {"25 event counter", nullptr, PayloadBuilder().Byte(25).Word(10001), true,
       [](EventWorld& w) { EXPECT_EQ(w.role.FEventCounter, 10001); }},
      {"26", nullptr, Bytes({26}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x53, 0x14})});
       }},
      {"27", nullptr, Bytes({27}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x12, 0xF2})});
       }},
      {"28", nullptr, Bytes({28}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Sent(), std::vector<std::string>{"&QP72RMXD"}); }},
      {"29", nullptr, Bytes({29, 1, 2}), true,
       [](EventWorld& w) {
         // The two bytes after the sub-code are extra. They do not make the message fail and do
         // not show up in the request.
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x16, 0x00})});
       }},
      {"30 has no branch", nullptr, Bytes({30, 1}), true, NothingHappened},
      {"122 has no branch", nullptr, Bytes({122, 1}), true, NothingHappened},
      {"131 has no branch", nullptr, Bytes({131, 13, 3}), true, NothingHappened},
      {"255 has no branch", nullptr, Bytes({255}), true, NothingHappened},
  });
}

// Four stages share one battle number, 12021 + (stage - 1) / 4 in whole numbers. Stage 12 gives
// 12021 + 2 = 12023 and stage 13 gives 12021 + 3 = 12024. Stages 0 and 25 lie outside 1 to 24 and
// give 0, which is why sub-code 22 sends nothing for them.
TEST(EventReceiver, EventBattleNumbersByStage) {
  const std::vector<std::pair<int, int>> rows = {{0, 0},      {1, 12021},  {4, 12021},  {5, 12022},  {12, 12023},
                                                 {13, 12024}, {20, 12025}, {21, 12026}, {24, 12026}, {25, 0}};
  // The stage is added to the failure text because the rows have no names.
  for (const auto& [stage, battle] : rows)
    EXPECT_EQ(event_receiver::EventBattleNumber(static_cast<uint8_t>(stage)), battle) << stage;
}

}  // namespace event_receiver_test
