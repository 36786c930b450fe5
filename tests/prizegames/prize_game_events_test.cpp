// The event messages of the prize games through the real dispatcher: each
// row one message from its reset state, its requests, notices and the
// windows it opens or drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/events/mbq_key_king.h"
#include "features/events/mbq_laba.h"
#include "features/events/pw_online_laba.h"
#include "features/events/sivo_laba.h"
#include "features/events/sivo_pop_5.h"
#include "features/minigames/sivo_happy_poke.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "support/archive_writer.h"
#include "support/flash_pic_writer.h"
#include "support/payload_builder.h"
#include "support/prize_game_world.h"
#include "windows/control/deletion_date.h"
#include "windows/items/marn_form.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/single_flash_pic_draw.h"

namespace prize_game_events_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using vdtest::PrizeGameWorld;

// Builds one ranking record. The zeros after the texts bring the name to 16 characters and the
// second text to 12, so records have one size whatever the name, and several can follow one
// another in a message. The name may have at most 16 characters, because the subtraction is
// unsigned and would wrap. boxes is the third number, read back below as Values[2].
std::string KeyKingRecord(const std::string& player, int32_t boxes) {
  return PayloadBuilder()
      .Int(1)
      .Int(2)
      .Int(boxes)
      .ShortText(player)
      .Fill(16 - player.size(), 0)
      .ShortText("S1")
      .Fill(10, 0)
      .Bytes();
}

// Event sends its payload as message 50, whose first byte picks the event, and hands back the
// result of Send. Requests, notices and role data are then read from the same world w.
class PrizeGameEvents : public ::testing::Test {
 protected:
  bool Event(const std::string& payload) { return w.Send(50, payload); }
  PrizeGameWorld w;
};

TEST_F(PrizeGameEvents, TheRunningLightMachineOpensAndSpinsOnlyOnTheServersWord) {
  EXPECT_TRUE(Event(Bytes({96, 2})));
  EXPECT_EQ(w.LastNotice(), GBK("点数不足"));
  EXPECT_EQ(vr_SivoLaba, nullptr);
  // Item 0 says so even without the machine; another item needs the machine.
  w.noteForm.FNotices.clear();
  EXPECT_TRUE(Event(Bytes({97, 0, 0})));
  EXPECT_EQ(w.LastNotice(), GBK("点数不足"));
  // With the same prize in all 22 cells the target does not depend on how they were laid out.
  w.LayPrizes(std::vector<uint16_t>(22, 34350));
  EXPECT_TRUE(Event(Bytes({96, 1})));
  ASSERT_NE(vr_SivoLaba, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_SivoLaba);
  // 34351 is one more than the id in the cells. The message is accepted, but the machine stays at
  // rest.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(97).Word(34351)));
  EXPECT_EQ(vr_SivoLaba->FState, 0) << "no cell holds it";
  EXPECT_TRUE(Event(PayloadBuilder().Byte(97).Word(34350)));
  EXPECT_EQ(vr_SivoLaba->FState, 1);
  // Cells are numbered from 1, not from 0.
  EXPECT_EQ(vr_SivoLaba->FTargetCell, 1);
  // The gamble's answer arrives while the machine is still in state 1, and it is taken at once.
  EXPECT_TRUE(Event(Bytes({98, 0, 0, 1})));
  EXPECT_EQ(vr_SivoLaba->FState, 3);
  EXPECT_EQ(vr_SivoLaba->FGambleResult, 1);
}

TEST_F(PrizeGameEvents, ThePokeGameFollowsItsBoard) {
  // The message is accepted although it ends after its numbers, but it opens no window. With the
  // 100 board bytes behind the same numbers it does.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(101).Word(3).DWord(9)));
  EXPECT_EQ(vr_HappyPoke, nullptr) << "no board after the numbers";
  EXPECT_TRUE(Event(PayloadBuilder().Byte(101).Word(3).DWord(9).Fill(100, 0)));
  ASSERT_NE(vr_HappyPoke, nullptr);
  // Cleared by hand, so that the 1 found below can only come from the message.
  vr_HappyPoke->FCanPoke = 0;
  EXPECT_TRUE(Event(PayloadBuilder().Byte(103).Word(0).DWord(9).Byte(2).Byte(3).Byte(4).Word(0).Byte(0)));
  EXPECT_EQ(vr_HappyPoke->Cell(2, 3), 1);
  EXPECT_EQ(vr_HappyPoke->FCanPoke, 1);
  EXPECT_EQ(w.LastNotice(), GBK("头奖.."));
  // The first byte after the board number is 11 here, where the accepted message above had 2, and
  // the result is false.
  EXPECT_FALSE(Event(PayloadBuilder().Byte(102).Word(0).DWord(9).Byte(11).Byte(1).Byte(1).Byte(1).Byte(1)));
  // Number 8 is not the open board 9, so the window closes and tells the server. The list below
  // holds the requests of the whole test, so the earlier messages sent none.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(103).Word(0).DWord(8).Byte(2).Byte(3).Byte(4).Word(0).Byte(0)));
  EXPECT_EQ(vr_HappyPoke, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x47})});
}

TEST_F(PrizeGameEvents, FivePrizesFillFiveCellsOfTheOnlineSlot) {
  PayloadBuilder p;
  p.Byte(112);
  // The five prizes are 34130 to 34134, two of each.
  for (int k = 0; k < 5; ++k) p.Byte(1).Word(static_cast<uint16_t>(34130 + k)).Byte(2);
  EXPECT_TRUE(Event(p.Bytes()));
  ASSERT_NE(vr_OnlineLaba, nullptr);
  const auto& cells = w.role.OnlineSlotPrizes;
  // Five of the 22 cells are filled, so 17 keep item 0.
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const TSlotPrize& c) { return c.ItemId == 0; }), 17);
  // The test does not assume which cell got the prize, it looks the cell up. Cells count from 1,
  // so the target is the index plus 1.
  const auto third = std::find_if(cells.begin(), cells.end(), [](const TSlotPrize& c) { return c.ItemId == 34132; });
  ASSERT_NE(third, cells.end());
  // The id travels low byte first: 34132 is 0x54, then 0x85. The bytes 1 and 2 around it repeat
  // the first byte and the last byte the prize was laid out with.
  EXPECT_TRUE(Event(Bytes({113, 1, 34132 & 0xFF, 34132 >> 8, 2})));
  EXPECT_EQ(vr_OnlineLaba->FTargetCell, third - cells.begin() + 1);
  EXPECT_EQ(vr_OnlineLaba->FState, 1);
}

TEST_F(PrizeGameEvents, TheBoxItemsCountPicksItsPrize) {
  // This must be set before the prize message below, as it is what makes the count decide the
  // cell.
  w.role.FTreasureKeyItem = TMBQ_Laba::kBoxItem;
  PayloadBuilder p;
  p.Byte(115);
  // The fifth of the 18 prizes is 37276, and the others run from 30000 to 30017 without 30004.
  for (int k = 0; k < 18; ++k) p.Byte(1).Word(static_cast<uint16_t>(k == 4 ? 37276 : 30000 + k)).Byte(1);
  EXPECT_TRUE(Event(p.Bytes()));
  ASSERT_NE(vr_MBQLaba, nullptr);
  // No cell holds 37000, so a search by id would find nothing. With the box item in use the count
  // of 10 leads to the cell of 37276 instead.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(116).Byte(1).Word(37000).Byte(10)));
  const auto& cells = w.role.KeyBoxPrizes;
  const auto won = std::find_if(cells.begin(), cells.end(), [](const TSlotPrize& c) { return c.ItemId == 37276; });
  EXPECT_EQ(vr_MBQLaba->FTargetCell, won - cells.begin() + 1);
  EXPECT_EQ(vr_MBQLaba->FPrizeCount, 10u);
  EXPECT_NE(vr_MBQLaba->FPrizeText.find(GBK("个")), std::string::npos);
}

TEST_F(PrizeGameEvents, TheRankingKeepsItsFirstTwentyRecords) {
  PayloadBuilder p;
  p.Byte(120).Word(77);
  // One record more than the ranking keeps. Their third numbers fall from 99 for N1 to 79 for N21.
  for (int k = 1; k <= 21; ++k) p.Raw(KeyKingRecord("N" + std::to_string(k), 100 - k));
  EXPECT_TRUE(Event(p.Bytes()));
  ASSERT_NE(vr_MBQKeyKing, nullptr);
  EXPECT_EQ(vr_MBQKeyKing->FOwnCount, 77u);
  // Index 19 is the twentieth and last place. It holds N20, so N21 was dropped and did not push
  // out an earlier record.
  EXPECT_EQ(KeyKingRanking[19].PlayerName.str(), "N20");
  EXPECT_EQ(KeyKingRanking[0].Values[2], 99);
  // Thirty steps go well past the end. The top row stops at 6, which leaves fourteen records from
  // there to the twentieth.
  for (int k = 0; k < 30; ++k) vr_MBQKeyKing->ScrollDown();
  EXPECT_EQ(vr_MBQKeyKing->FTopRow, 6);
}

TEST_F(PrizeGameEvents, TournamentPagesFillThePopUp) {
  // Month, day, hour, minute and second all have one digit, so that the date text shows which of
  // them are padded.
  platform::LocalTime t;
  t.year = 2026;
  t.month = 3;
  t.day = 5;
  t.hour = 9;
  t.minute = 7;
  t.second = 2;
  struct Row {
    const char* what;
    std::string payload;
    int32_t kind;
    std::vector<std::string> lines;
  };
  // Kind is the page number plus 251. A page without names is valid and gives an empty list, and
  // past results start with two heading lines built from the words 4 and 2.
  const std::vector<Row> rows = {
      {"next opponent",
       PayloadBuilder().Byte(86).Byte(1).Double(platform::EncodeDateTime(t)).Raw("Foe").Bytes(),
       252,
       {"Foe"}},
      {"top eight", PayloadBuilder().Byte(86).Byte(2).LText("A").LText("Bb").Bytes(), 253, {"A", "Bb"}},
      {"top eight, none", Bytes({86, 2}), 253, {}},
      {"past results",
       PayloadBuilder().Byte(86).Byte(3).Word(4).Word(2).LText("X").LText("Y").Bytes(),
       254,
       {GBK("比赛已举办 ") + "4" + GBK(" 届"), GBK(" 第 ") + "2" + GBK(" 届 比赛成绩"), "   1 X", "   2 Y"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.Reset();
    // The pop-up is given an old line first. The row without names would keep it if the message
    // added lines instead of replacing them.
    SivoPop5OnFirstUse().FLines = {"old"};
    EXPECT_TRUE(Event(r.payload));
    ASSERT_NE(vr_SivoPop5, nullptr);
    EXPECT_EQ(vr_SivoPop5->FKind, r.kind);
    EXPECT_EQ(vr_SivoPop5->FLines, r.lines);
    // Only the next opponent carries a date. Month and day are written without a leading zero, the
    // time with two digits each.
    if (r.kind == 252) {
      EXPECT_EQ(vr_SivoPop5->FDateText, "2026/3/5 , 09:07:02");
    }
  }
}

TEST_F(PrizeGameEvents, PointsAndTheDeletionNotice) {
  EXPECT_TRUE(Event(PayloadBuilder().Byte(111).Int(345).Bytes()));
  EXPECT_EQ(w.role.FRemainPoints, 345);
  ASSERT_NE(vr_MarnForm, nullptr);
  EXPECT_TRUE(Event(PayloadBuilder().Byte(123).Double(0).Bytes()));
  EXPECT_FALSE(vr_MarnForm->Visible) << "no date, no notice";
  EXPECT_EQ(vr_DeletionDate, 0);
  // The date is a count of days, so the half is noon. It has an exact binary form, which lets the
  // test compare it with plain equality.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(123).Double(46000.5).Bytes()));
  EXPECT_EQ(vr_DeletionDate, 46000.5);
  ASSERT_TRUE(vr_MarnForm->Visible);
  EXPECT_EQ(vr_MarnForm->FTitle, GBK("您的角色将于下列时间被删除"));
  ASSERT_EQ(vr_MarnForm->FLines.size(), 6u);
  EXPECT_EQ(vr_MarnForm->FLines[3], GBK("2.我要取消删角设定"));
  // Reading the requests also empties them, so the check below sees just what the choice sends.
  w.Sent();
  // Choices count from 1, so 4 is the line FLines[3] checked above.
  vr_MarnForm->OnChoose(4);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0xC3})});
  // The global outlives this test's world, and a date left in it would reach later tests.
  vr_DeletionDate = 0;
}

TEST_F(PrizeGameEvents, FlashEffectsStartAndEndOnTheirMan) {
  std::vector<vdtest::FlashPicSpec> specs;
  // Three effects share one archive entry and differ in id and name, so the names in the notices
  // tell which was meant.
  for (int32_t id = 1; id <= 3; ++id) {
    vdtest::FlashPicSpec s;
    s.id = id;
    s.archive = "pic\\Flash.mrg";
    s.entry = "glow";
    s.name = "fx" + std::to_string(id);
    specs.push_back(s);
  }
  vdtest::ArchiveWriter archive;
  archive.Add("glow", vdtest::StripEntry(96, 96, {0x0800}, true));
  w.data.WriteFile("pic\\Flash.mrg", archive.Build());
  w.data.WriteFile("dat\\SingleFlashPic.dat", vdtest::FlashPicFile(specs));
  // Both files must be written before Load runs.
  TFlashPicManager manager;
  manager.Load();
  TFlashPicManager* before = vr_FlashPicManager;
  // The dispatcher finds effects through this global. It points to a local object from here on, so
  // it must be put back before the function returns.
  vr_FlashPicManager = &manager;
  Tvr_Man& other = w.AddMan(6000, 360, 240, "o");
  // Counts the players that exist, have an effect and are ready. An empty place or a player
  // without an effect adds 0.
  auto started = [](Tvr_Man& m) {
    int n = 0;
    for (auto& p : m.FEffectPlayers) n += p && p->EffectId() != 0 && p->IsReady();
    return n;
  };
  // A man who is not on the map: nothing changes.
  EXPECT_TRUE(
      Event(PayloadBuilder().Byte(130).Byte(1).Int(7000).Word(1).Int(10).Word(2).Int(10).Word(0).Int(0).Bytes()));
  EXPECT_EQ(started(other), 0);
  EXPECT_TRUE(
      Event(PayloadBuilder().Byte(130).Byte(1).Int(6000).Word(1).Int(10).Word(2).Int(10).Word(0).Int(0).Bytes()));
  // The message has three pairs of effect and number. The third has effect 0 and starts nothing,
  // so two are left.
  EXPECT_EQ(started(other), 2);
  EXPECT_TRUE(w.LastNotice().empty()) << "kind 1 tells nobody";
  EXPECT_TRUE(Event(PayloadBuilder().Byte(130).Byte(2).Int(5000).Word(3).Int(10).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("恭喜你！获得光影[") + "fx3]");
  // Kind 3 has no number after the effect id, unlike kinds 1 and 2.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(130).Byte(3).Int(5000).Word(3).Bytes()));
  EXPECT_EQ(w.LastNotice(), GBK("你已删除光影[") + "fx3]");
  vr_FlashPicManager = before;
}

TEST_F(PrizeGameEvents, EventRanksGoToKnownPlayersAndLightTheirGlow) {
  Tvr_Man& a = w.AddMan(6000, 360, 240, "a");
  Tvr_Man& b = w.AddMan(6001, 380, 240, "b");
  // This player has no man on the map, so his rank can be checked but no glow.
  Tvr_Player& away = w.AddPlayer(6002, "c");
  // 109: a list after an unused word; an unknown id is skipped.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(109).Word(0).Int(6000).Byte(7).Int(7777).Byte(9).Int(6002).Byte(3).Bytes()));
  // 110: one player.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(110).Int(6001).Byte(10).Bytes()));
  EXPECT_EQ(a.FPlayer->FEventRank, 7);
  EXPECT_EQ(b.FPlayer->FEventRank, 10);
  EXPECT_EQ(away.FEventRank, 3);
  // Ranks 7 and 10 light the glow.
  EXPECT_TRUE(HasRankGlow(a));
  EXPECT_TRUE(HasRankGlow(b));
  EXPECT_EQ(a.FMarkKind, 0) << "the year and fist marks stay as they were";
  // Rank 3 does not glow, so a drop from 7 must also put out the glow that is already there.
  EXPECT_TRUE(Event(PayloadBuilder().Byte(110).Int(6000).Byte(3).Bytes()));
  EXPECT_FALSE(HasRankGlow(a));
}

}  // namespace prize_game_events_test
