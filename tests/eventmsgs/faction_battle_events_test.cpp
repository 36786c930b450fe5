// The event receiver's faction-battle and own-value branches (code 50,
// sub-codes 31..46) over the real dispatcher: each sub-code with its edge
// cases as rows, short or out-of-range payloads ending the message with
// what was stored before kept.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "base/data_root.h"
#include "features/events/famous_fight.h"
#include "features/events/sel_famous_fight_num.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "support/event_world.h"
#include "support/man_effects_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace faction_events_test {

using vdtest::Bytes;
using vdtest::EventWorld;
using vdtest::PayloadBuilder;

using Row = vdtest::EventRow;

// The world is shared by the rows of a table. Men 6000 and 6001 are in the man table, so a message
// that names them can show 甲 or 乙, while ids such as 7000 or 8000 stand for men the client does
// not know.
void RunFactionRows(const std::vector<Row>& rows) {
  EventWorld w;
  Tvr_GameSet settings;  // the shortcut pages
  Tvr_GameSet* const savedSettings = vr_GameSet;
  // The shortcut helpers below work on the global settings, so a local object is put in for the
  // run.
  vr_GameSet = &settings;
  w.AddMan(6000, 360, 240, GBK("甲"));
  w.AddMan(6001, 380, 240, GBK("乙"));
  vdtest::RunEventRows(w, rows);
  // The old pointer must be back before the local settings go out of scope, or the global would
  // point to a dead object in the tests that follow.
  vr_GameSet = savedSettings;
}

// Comparing with a list of one entry also proves that no second notice was shown.
std::vector<std::string> Notice(const std::string& text) {
  return {text};
}

// A match record of sub-code 31.
PayloadBuilder& MatchRecord(PayloadBuilder& b, uint8_t match, int32_t opener, uint8_t c1, uint8_t c2, uint8_t c3,
                            uint8_t started) {
  // One record is 9 bytes: the match number, the opener's id as an int, the people of the three
  // camps and the started flag. The builder is returned so that calls can be chained.
  return b.Byte(match).Int(opener).Byte(c1).Byte(c2).Byte(c3).Byte(started);
}

// The values are held as int32 because the opener's id needs the width; the other five are cut to
// one byte and must lie between 0 and 255. No record count is written, so the receiver has to go
// by the length of the payload.
std::string MatchList(const std::vector<std::array<int32_t, 6>>& records) {
  PayloadBuilder b;
  b.Byte(31);
  for (const auto& r : records)
    MatchRecord(b, static_cast<uint8_t>(r[0]), r[1], static_cast<uint8_t>(r[2]), static_cast<uint8_t>(r[3]),
                static_cast<uint8_t>(r[4]), static_cast<uint8_t>(r[5]));
  return b;
}

// An open battle window as sub-code 33 makes it (match 4, 100 s).
void JoinOpen(EventWorld& w) {
  // With no member records the three camps stay empty. The window belongs to a joiner, so its
  // FOpenerId is 0, which is how the rows below tell it from an opener's window.
  w.Send(50, PayloadBuilder().Byte(33).Byte(4).Word(100));
}

// A battle window as sub-code 33 makes it with camp 3 holding eight members.
void JoinFullCamp3(EventWorld& w) {
  PayloadBuilder b;
  b.Byte(33).Byte(4).Word(100);
  // Ids 8000 to 8007 fill the eight places of camp 3, which is FCamps[2]. One more member for that
  // camp has no place left.
  for (int32_t i = 0; i < 8; ++i) b.Int(8000 + i).Byte(3);
  w.Send(50, b);
}

// The kill board of sub-code 38: (man id, kills) records.
std::string Kills(const std::vector<std::pair<int32_t, uint16_t>>& records) {
  PayloadBuilder b;
  b.Byte(38);
  // A record is 6 bytes, the id as an int and the kills as a word, again without a count before
  // the records.
  for (const auto& [id, n] : records) b.Int(id).Word(n);
  return b;
}

// A full board of an earlier battle: eight men who are not in the man table.
std::string FullBoard() {
  std::vector<std::pair<int32_t, uint16_t>> records;
  // Eight distinct ids take every line of the board, so a new id can get in only after the board
  // has been emptied.
  for (int32_t i = 0; i < 8; ++i) records.emplace_back(9000 + i, 1);
  return Kills(records);
}

// Counts the shortcut slots that hold an item, over pages 1 to kLastPage with eight slots each. An
// item id of 0 means that the slot holds none. The rows put in one item and expect 0 when it was
// cleared and 1 when it was kept.
int ItemShortcuts() {
  int n = 0;
  for (int32_t page = 1; page <= shortcut_pages::kLastPage; ++page)
    for (int32_t slot = 0; slot < 8; ++slot)
      if (shortcut_pages::Read(page, slot).ItemId != 0) ++n;
  return n;
}

// Page 3, slot 2 lies away from the first page and the first slot, so a clearing that stops early
// would be noticed.
void PutShortcut(uint16_t item) {
  BeltSlot s;
  s.ItemId = item;
  shortcut_pages::Write(3, 2, s);
}

// Camps and matches are numbered from 1 in the messages, while FCamps and FCampButtons count from
// 0, so camp 3 is index 2. Multi-byte numbers have the low byte first: 0x88, 0x13 is 5000, the own
// man, 0x70, 0x17 is 6000 and 0x58, 0x1B is 7000.
TEST(FactionBattleEvents, MatchListAndBattleWindow) {
  RunFactionRows({
      {"31 opens and fills the match list", nullptr, MatchList({{2, 6000, 1, 2, 3, 0}, {9, 7000, 0, 0, 1, 1}}), true,
       [](EventWorld& w) {
         ASSERT_NE(vr_SelFamousFightNum, nullptr);
         EXPECT_TRUE(w.ui.menus().IsRegistered(vr_SelFamousFightNum));
         EXPECT_EQ(vr_SelFamousFightNum->Match(2).OpenerName, GBK("甲"));
         // The people count is the sum of the three camps, 1 + 2 + 3 = 6. It has to fit in 255:
         // the last row for sub-code 31 sends 200 + 50 + 6 = 256, and the message ends without
         // that match being opened.
         EXPECT_EQ(vr_SelFamousFightNum->Match(2).People, 6);
         EXPECT_EQ(vr_SelFamousFightNum->Match(9).OpenerId, 7000);
         // The record is stored with its id and started flag even though the match does not count
         // as opened, because no name was found for the opener.
         EXPECT_FALSE(vr_SelFamousFightNum->Opened(9));  // opener not in the man table
         EXPECT_EQ(vr_SelFamousFightNum->Match(9).Started, 1);
       }},
      {"31 while the list is open changes nothing",
       [](EventWorld& w) {
         w.Send(50, MatchList({{1, 6000, 1, 0, 0, 0}}));
       },
       MatchList({{1, 6001, 5, 0, 0, 0}}), true,
       [](EventWorld&) {
         ASSERT_NE(vr_SelFamousFightNum, nullptr);
         // Both values still come from the first list. The second message is accepted as handled,
         // but its opener 6001 and its 5 people are not taken over.
         EXPECT_EQ(vr_SelFamousFightNum->Match(1).OpenerName, GBK("甲"));
         EXPECT_EQ(vr_SelFamousFightNum->Match(1).People, 1);
       }},
      {"31 with match 11 keeps the records before it", nullptr,
       MatchList({{3, 6000, 1, 0, 0, 0}, {11, 6001, 1, 0, 0, 0}}), false,
       [](EventWorld&) {
         ASSERT_NE(vr_SelFamousFightNum, nullptr);
         // Match 11 is out of range and fails the message, but match 3 was already stored when it
         // was read.
         EXPECT_TRUE(vr_SelFamousFightNum->Opened(3));
       }},
      {"31 with counts above 255 ends the message", nullptr, MatchList({{3, 6000, 200, 50, 6, 0}}), false,
       [](EventWorld&) { EXPECT_FALSE(vr_SelFamousFightNum->Opened(3)); }},
      {"32 result 1 opens the opener's window", [](EventWorld&) { PutShortcut(28055); }, Bytes({32, 1, 3, 75, 0}), true,
       [](EventWorld& w) {
         ASSERT_NE(vr_FamousFight, nullptr);
         // The message does not carry the opener's id. The own man is the opener, so his id 5000
         // is filled in, and this later decides that closing the window sends a cancel and not a
         // leave.
         EXPECT_EQ(vr_FamousFight->FOpenerId, 5000);
         EXPECT_EQ(vr_FamousFight->FMatch, 3);
         EXPECT_EQ(vr_FamousFight->FSecondsLeft, 75);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_FamousFight);
         EXPECT_EQ(w.Notices(), Notice(GBK("名门之战成功开启")));
         // Opening a match counts as entering a battle, so the item put in by the setup must be
         // gone from the shortcuts.
         EXPECT_EQ(ItemShortcuts(), 0);
       }},
      {"32 result 1 while a window exists shows nothing and keeps it", JoinOpen, Bytes({32, 1, 3, 75, 0}), true,
       [](EventWorld& w) {
         ASSERT_NE(vr_FamousFight, nullptr);
         // Match 4 and opener 0 come from the window that was already there; the 3 and 75 of the
         // new message are ignored.
         EXPECT_EQ(vr_FamousFight->FMatch, 4);
         EXPECT_EQ(vr_FamousFight->FOpenerId, 0);
         EXPECT_TRUE(w.Notices().empty());
       }},
      {"32 result 2", nullptr, Bytes({32, 2}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("名门之战场次已满"))); }},
      {"32 result 3", nullptr, Bytes({32, 3}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("不合法"))); }},
      {"33 places members, drops camp 4 and a ninth member", nullptr,
       [] {
         // The payload is built by a lambda that is called on the spot. Man 6001 asks for camp 4,
         // which does not exist, and the loop sends nine members for the eight places of camp 3.
         // Neither makes the message fail, so the expected result is true.
         PayloadBuilder b;
         b.Byte(33).Byte(6).Word(30).Int(6000).Byte(2).Int(6001).Byte(4);
         for (int i = 0; i < 9; ++i) b.Int(8000 + i).Byte(3);
         return std::string(b);
       }(),
       true,
       [](EventWorld& w) {
         ASSERT_NE(vr_FamousFight, nullptr);
         EXPECT_EQ(vr_FamousFight->FOpenerId, 0);
         EXPECT_EQ(vr_FamousFight->FCamps[1][0].Name, GBK("甲"));
         // The eighth place holds 8007, so 8008 was dropped and did not overwrite the last member.
         EXPECT_EQ(vr_FamousFight->FCamps[2][7].ManId, 8007);
         EXPECT_EQ(vr_FamousFight->FCamps[0][0].ManId, 0);
         EXPECT_EQ(w.Notices(), Notice(GBK("请选择欲加入的阵营")));
       }},
      {"34 an unknown man is stored without a name", JoinOpen, Bytes({34, 1, 0x58, 0x1B, 0, 0, 1}), true,
       [](EventWorld& w) {
         EXPECT_EQ(vr_FamousFight->FCamps[0][0].ManId, 7000);
         EXPECT_EQ(vr_FamousFight->FCamps[0][0].Name, "");
         EXPECT_EQ(w.Notices(), Notice(GBK("已加入")));
         // Another man's join must leave the player free to join himself.
         EXPECT_TRUE(vr_FamousFight->FJoinButton->Visible);
       }},
      {"34 the own man: other camps and join hidden, shortcuts cleared",
       [](EventWorld& w) {
         JoinOpen(w);
         PutShortcut(28056);
       },
       Bytes({34, 1, 0x88, 0x13, 0, 0, 3}), true,
       [](EventWorld& w) {
         // (The world's own man stands outside the man table: no name.)
         EXPECT_EQ(w.Notices(), Notice(GBK("已加入")));
         // After his own join the player can no longer join or pick another camp. The button of
         // camp 3 stays visible as the one he chose.
         EXPECT_FALSE(vr_FamousFight->FJoinButton->Visible);
         EXPECT_FALSE(vr_FamousFight->FCampButtons[0]->Visible);
         EXPECT_FALSE(vr_FamousFight->FCampButtons[1]->Visible);
         EXPECT_TRUE(vr_FamousFight->FCampButtons[2]->Visible);
         EXPECT_EQ(ItemShortcuts(), 0);
       }},
      {"34 the own man into a full camp: nothing stored or shown, the join still holds",
       [](EventWorld& w) {
         JoinFullCamp3(w);
         PutShortcut(28056);
       },
       Bytes({34, 1, 0x88, 0x13, 0, 0, 3}), true,
       [](EventWorld& w) {
         // Storing the member fails because the camp is full, so there is no notice. The server
         // has still confirmed the join, and the effects on the buttons and shortcuts must not
         // depend on a free place in the window.
         EXPECT_TRUE(w.Notices().empty());
         // The search covers every camp, so the man may not end up in a different camp either.
         for (const auto& camp : vr_FamousFight->FCamps)
           for (const auto& place : camp) EXPECT_NE(place.ManId, 5000);
         EXPECT_FALSE(vr_FamousFight->FJoinButton->Visible);
         EXPECT_FALSE(vr_FamousFight->FCampButtons[0]->Visible);
         EXPECT_FALSE(vr_FamousFight->FCampButtons[1]->Visible);
         EXPECT_TRUE(vr_FamousFight->FCampButtons[2]->Visible);
         EXPECT_EQ(ItemShortcuts(), 0);
       }},
      {"34 another man into a full camp: nothing at all",
       [](EventWorld& w) {
         JoinFullCamp3(w);
         PutShortcut(28056);
       },
       Bytes({34, 1, 0x70, 0x17, 0, 0, 3}), true,
       [](EventWorld& w) {
         EXPECT_TRUE(w.Notices().empty());
         // The message is the same as in the row before apart from the id, 6000 and not the own
         // 5000. A full camp then leaves the buttons and the shortcut as they were.
         EXPECT_TRUE(vr_FamousFight->FJoinButton->Visible);
         EXPECT_EQ(ItemShortcuts(), 1);
       }},
      {"34 without the window does nothing", nullptr, Bytes({34, 1, 0x70, 0x17, 0, 0, 1}), true,
       [](EventWorld& w) { EXPECT_TRUE(w.Notices().empty()); }},
      {"34 camp full", JoinOpen, Bytes({34, 2}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("此阵营人数已满"))); }},
      {"35 clears the id in both camps",
       [](EventWorld& w) {
         JoinOpen(w);
         // The members are added directly to the window, because two places with one id are needed
         // to show that the removal does not stop at the first match.
         vr_FamousFight->AddMember(1, 6000, GBK("甲"));
         vr_FamousFight->AddMember(3, 6000, GBK("甲"));
       },
       Bytes({35, 0x70, 0x17, 0, 0}), true,
       [](EventWorld& w) {
         EXPECT_EQ(vr_FamousFight->FCamps[0][0].ManId, 0);
         EXPECT_EQ(vr_FamousFight->FCamps[2][0].ManId, 0);
         // One notice is shown for each place that was cleared, so the same name comes twice. The
         // extra brackets keep the macro from splitting the list at its comma.
         EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("甲已离开"), GBK("甲已离开")}));
       }},
      {"36 battlefield 1751", JoinOpen, Bytes({36, 0xD7, 0x06}), true,
       [](EventWorld& w) {
         // 0xD7, 0x06 is 0x06D7 = 1751, which selects battlefield 2 and gives a notice. The other
         // scene in the next row gives battlefield 1 without one.
         EXPECT_EQ(vr_FamousFight->FBattlefield, 2);
         EXPECT_EQ(w.Notices(), Notice(GBK("开启人将战场变更为冰 原")));
       }},
      {"36 another scene", JoinOpen, Bytes({36, 1, 0}), true,
       [](EventWorld& w) {
         EXPECT_EQ(vr_FamousFight->FBattlefield, 1);
         EXPECT_TRUE(w.Notices().empty());
       }},
      {"37 closes a joiner's window with the leave of his camp",
       [](EventWorld& w) {
         JoinOpen(w);
         // A camp has to be chosen for the close to send a leave, as the following row shows by
         // leaving this line out.
         vr_FamousFight->ChooseCamp(2);
       },
       Bytes({37}), true,
       [](EventWorld& w) {
         EXPECT_EQ(vr_FamousFight, nullptr);
         // The last byte is the match number 4 from JoinOpen. The global pointer is null by now,
         // so the match had to be read before the window was gone.
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x19, 4})});
         EXPECT_EQ(w.Notices(), Notice(GBK("场次关闭")));
       }},
      {"37 a joiner without a camp sends nothing", JoinOpen, Bytes({37}), true,
       [](EventWorld& w) {
         EXPECT_EQ(vr_FamousFight, nullptr);
         EXPECT_TRUE(w.Sent().empty());
       }},
      {"37 closes the opener's window with the cancel",
       [](EventWorld& w) {
         // Opened through sub-code 32, the window has the own man as opener. Its close sends a
         // different request, with match 3 as the third byte.
         w.Send(50, Bytes({32, 1, 3, 75, 0}));
       },
       Bytes({37}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x1B, 3, 1})});
       }},
  });
}

// The board is emptied when the player enters a new battle (the opener's
// match opened, the own join confirmed, even into a camp the window shows
// full), not by a window he may leave unused or by another man's join; the
// new battle's kills then take its lines.
TEST(FactionBattleEvents, ANewBattleStartsWithAnEmptyKillBoard) {
  // The ids are read in line order, so the comparisons below cover the length of the board and the
  // place of each man as well.
  auto boardIds = [](const EventWorld& w) {
    std::vector<int32_t> ids;
    for (const auto& e : w.role.KillBoard) ids.push_back(e.ManId);
    return ids;
  };
  // An unused line has man id 0, so a board of eight zeros is an empty one.
  const std::vector<int32_t> empty(8, 0);
  const std::vector<int32_t> earlier{9000, 9001, 9002, 9003, 9004, 9005, 9006, 9007};
  RunFactionRows({
      {"32 result 1: the opener's new battle", [](EventWorld& w) { w.Send(50, FullBoard()); }, Bytes({32, 1, 3, 75, 0}),
       true,
       [=](EventWorld& w) {
         EXPECT_EQ(boardIds(w), empty);
         w.Send(50, Kills({{6000, 2}}));
         EXPECT_EQ(w.role.KillBoard[0].ManId, 6000);
         EXPECT_EQ(w.role.KillBoard[0].Name, GBK("甲"));
         EXPECT_EQ(w.role.KillBoard[0].Kills, 2);
       }},
      {"34 the own join",
       [](EventWorld& w) {
         // The board is filled before the join window opens. Sub-code 33 leaves the board alone,
         // as a later row checks, so the emptying seen here comes from the join itself.
         w.Send(50, FullBoard());
         JoinOpen(w);
       },
       Bytes({34, 1, 0x88, 0x13, 0, 0, 3}), true, [=](EventWorld& w) { EXPECT_EQ(boardIds(w), empty); }},
      {"33 the join window keeps it", [](EventWorld& w) { w.Send(50, FullBoard()); }, Bytes({33, 4, 100, 0}), true,
       [=](EventWorld& w) { EXPECT_EQ(boardIds(w), earlier); }},
      {"34 another man's join keeps it",
       [](EventWorld& w) {
         w.Send(50, FullBoard());
         JoinOpen(w);
       },
       Bytes({34, 1, 0x70, 0x17, 0, 0, 1}), true, [=](EventWorld& w) { EXPECT_EQ(boardIds(w), earlier); }},
      {"34 the own join into a camp the window holds full empties it too",
       [](EventWorld& w) {
         // Camp 3 exists but has no free place, so the man is not stored, yet the battle is
         // entered and the board is emptied. In the next row camp 4 does not exist, the join is
         // dropped and the board stays.
         w.Send(50, FullBoard());
         JoinFullCamp3(w);
       },
       Bytes({34, 1, 0x88, 0x13, 0, 0, 3}), true, [=](EventWorld& w) { EXPECT_EQ(boardIds(w), empty); }},
      {"34 the own join into camp 4 is dropped",
       [](EventWorld& w) {
         w.Send(50, FullBoard());
         JoinOpen(w);
       },
       Bytes({34, 1, 0x88, 0x13, 0, 0, 4}), true, [=](EventWorld& w) { EXPECT_EQ(boardIds(w), earlier); }},
      {"32 result 1 while a window exists keeps it",
       [](EventWorld& w) {
         // The open window makes the receiver ignore the opener's message, so no new battle begins
         // and the board has to stay as it was.
         w.Send(50, FullBoard());
         JoinOpen(w);
       },
       Bytes({32, 1, 3, 75, 0}), true, [=](EventWorld& w) { EXPECT_EQ(boardIds(w), earlier); }},
  });
}

// Several rows give words and ints as raw bytes with the low byte first: 0x2C, 0x01 is 300, 0x10,
// 0x27 is 10000 and 0x71, 0x17 is man 6001. State 1 of sub-code 45 takes effect on a quiz town,
// while state 2 clears the flag on the starting map too.
TEST(FactionBattleEvents, OwnValuesAndNotices) {
  const auto kills = Kills;
  RunFactionRows({
      {"38 fills the board and renews a known id", nullptr, kills({{6000, 3}, {7000, 1}, {6000, 5}}), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.role.KillBoard[0].ManId, 6000);
         // The later record for 6000 replaces the kills, so the line shows 5 and not 3 + 5 = 8. It
         // also keeps its line and does not take a new one.
         EXPECT_EQ(w.role.KillBoard[0].Kills, 5);
         EXPECT_EQ(w.role.KillBoard[0].Name, GBK("甲"));
         EXPECT_EQ(w.role.KillBoard[1].ManId, 7000);
         EXPECT_EQ(w.role.KillBoard[1].Name, "");
         EXPECT_EQ(w.role.KillBoard[2].ManId, 0);
       }},
      {"38 a ninth distinct id leaves the board unchanged", [](EventWorld& w) { w.Send(50, FullBoard()); },
       kills({{6000, 9}}), true,
       [](EventWorld& w) {
         // A full board is not an error: the message counts as handled, and no earlier man is
         // pushed out to make room.
         for (const auto& e : w.role.KillBoard) EXPECT_NE(e.ManId, 6000);
         EXPECT_EQ(w.role.KillBoard[7].ManId, 9007);
       }},
      {"38 cut record", nullptr, vdtest::CutPayload(kills({{6000, 3}}), 5), false,
       [](EventWorld& w) { EXPECT_EQ(w.role.KillBoard[0].ManId, 0); }},
      {"39 spoils money", nullptr, Bytes({39, 0x2C, 0x01}), true,
       [](EventWorld& w) { EXPECT_EQ(w.role.FSpoilsMoney, 300); }},
      {"40 known man left the battle", nullptr, Bytes({40, 0x71, 0x17, 0, 0}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("乙离开战斗"))); }},
      {"40 unknown man", nullptr, Bytes({40, 1, 2, 0, 0}), true,
       [](EventWorld& w) { EXPECT_TRUE(w.Notices().empty()); }},
      {"41", nullptr, Bytes({41}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("人数不足，或不合理"))); }},
      {"42 battle flag", nullptr, Bytes({42}), true, [](EventWorld& w) { EXPECT_EQ(w.role.FEventBattleMark, 1); }},
      {"43 five special-skill points", nullptr, Bytes({43, 1, 2, 3, 4, 80}), true,
       [](EventWorld& w) {
         // The five points are stored together. With four bytes, as in the next row, the message
         // fails and even the first point stays 0. The brackets around the array are needed
         // because the macro would split it at its commas.
         EXPECT_EQ(w.role.FSpecialSkillPoints, (std::array<uint8_t, 5>{1, 2, 3, 4, 80}));
       }},
      {"43 four bytes store nothing", nullptr, Bytes({43, 1, 2, 3, 4}), false,
       [](EventWorld& w) { EXPECT_EQ(w.role.FSpecialSkillPoints[0], 0); }},
      {"44 remaining points", nullptr, Bytes({44, 0x10, 0x27}), true,
       [](EventWorld& w) { EXPECT_EQ(w.role.FSpecialSkillRemaining, 10000); }},
      {"45 state 1 on map 1000 changes nothing", nullptr, Bytes({45, 1}), true,
       [](EventWorld& w) { EXPECT_EQ(w.role.FQuizEvent, 0); }},
      {"45 state 1 on quiz town 2800", [](EventWorld& w) { w.PlaceOwnMan(320, 240, 2800); }, Bytes({45, 1}), true,
       [](EventWorld& w) { EXPECT_EQ(w.role.FQuizEvent, 1); }},
      {"45 state 2 clears", [](EventWorld& w) { w.role.FQuizEvent = 1; }, Bytes({45, 2}), true,
       [](EventWorld& w) { EXPECT_EQ(w.role.FQuizEvent, 0); }},
      {"46 1", nullptr, Bytes({46, 1}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("此战役上限人数已满"))); }},
      {"46 2", nullptr, Bytes({46, 2}), true,
       [](EventWorld& w) { EXPECT_EQ(w.Notices(), Notice(GBK("此场次已开战"))); }},
  });
}

// The quiz flag on a quiz town cancels the own man's travel-art show: he is
// back on the ground he rose from, the window manager takes clicks again,
// and the travel the show would have asked for at its end is never asked.
TEST(FactionEvents, TheQuizFlagEndsATravelShowWithoutItsTravel) {
  EventWorld w;
  platform::CreateDirectory(DataRoot + "pic");
  vdtest::WriteManEffectArchivesUnder(DataRoot, {});
  // Map 1300 has to be a quiz town, since state 1 of sub-code 45 changes nothing on other maps
  // such as 1000.
  w.PlaceOwnMan(320, 240, 1300);
  Tvr_Man& own = w.SeatOwnMan(5000);
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(33).Int(5000).Byte(1)));
  // These checks make sure that the show is really running and holds back clicks. Without them the
  // test could pass although nothing had been cancelled.
  ASSERT_EQ(own.FAction, 5);
  ASSERT_EQ(own.FArtKind, 1);
  ASSERT_TRUE(w.ui.menus().FModal);
  for (int i = 0; i < 60; ++i) {  // 1.2 s: he has risen
    // The clock moves before the men are updated, so every update sees 20 ms more than the one
    // before.
    w.ui.Advance(20);
    w.men.Update();
  }
  // Both fields hold heights on the screen here: FAnchorX is the ground line he started from and
  // FAnchorY the line he has reached. A smaller y is higher up, so this shows that he has left the
  // ground.
  ASSERT_LT(own.FAnchorY, own.FAnchorX);
  // The requests sent up to now are read and dropped, so that those looked at below come after the
  // quiz flag.
  w.Sent();
  ASSERT_TRUE(w.Send(50, Bytes({45, 1})));
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(own.FArtKind, 0);
  // Ending the action is not enough. He must be put back on the ground line, which is 240 as set
  // by PlaceOwnMan, or he would stay hanging in the air.
  EXPECT_EQ(own.FY, own.FAnchorX);
  EXPECT_EQ(own.FY, 240);
  EXPECT_FALSE(w.ui.menus().FModal);
  std::vector<std::string> travel;
  // 600 steps of 20 ms are 12 seconds, run after the cancel to catch a travel request that was
  // merely delayed.
  for (int i = 0; i < 600; ++i) {
    w.ui.Advance(20);
    w.men.Update();
    // Requests are told apart by their first byte. The cast is needed because char can be signed,
    // and then 153 would read as -103 and not match. An empty request is skipped before its first
    // byte is read.
    for (const std::string& sent : w.Sent())
      if (!sent.empty() && static_cast<uint8_t>(sent[0]) == 153) travel.push_back(sent);
  }
  EXPECT_TRUE(travel.empty());
}

}  // namespace faction_events_test
