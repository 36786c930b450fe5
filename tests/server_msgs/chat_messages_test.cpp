// Chat lines (4), nicknames (21), the sale channel (120) and the server's
// notices (20) over the real handlers: who is shown, under which name and
// tag, what is dropped, and what the notices keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/growth/day_login.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/contest_payloads.h"
#include "support/grid_fixtures.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/payload_builder.h"

namespace {

using vdtest::ChatPayload;
using vdtest::ChatTargetText;

// Every test gets a fresh world from gtest, so log, block list and switches start anew. The own
// character has id 500 and players 77 and 78 are known; ids such as 999 or 4000 stand for people
// the client has never heard of.
class ChatMessages : public ::testing::Test {
 protected:
  ChatMessages() {
    w.PlaceOwn(500, 100, 100).SetName("Me");
    w.AddPlayer(77, "Bob");
    w.AddPlayer(78, "Ann");
  }
  std::vector<std::string> Lines() const { return w.LogLines(); }
  vdtest::HandlerWorld w;
};

// One message and the complete log it must leave. An empty `lines` means the message was dropped,
// while a list holding one empty string means a row was added without text; the two are different
// results.
struct ChatRow {
  const char* what;
  uint8_t channel;
  int32_t sender;
  std::string text;
  std::vector<std::string> lines;  // what the log holds afterwards
};

TEST_F(ChatMessages, LinesByChannelAndSender) {
  // The channel decides what an unknown sender means: 999 is dropped on channels 1 and 3 but shown
  // with an empty name on 2. On channels 11 and 13 the text also carries a target id, and blank or
  // empty text selects a fixed phrase instead of a quoted line.
  const std::vector<ChatRow> rows = {
      {"world line", 1, 77, "hi", {GBK("<全>Bob: hi")}},
      {"a game master unknown to the table", 1, 250, "hi", {GBK("<全>GM250: hi")}},
      {"unknown sender on the world channel", 1, 999, "hi", {}},
      {"unknown sender on channel 2: empty name", 2, 999, "who", {GBK("<仙>: who")}},
      {"unknown whisperer", 3, 999, "psst", {}},
      {"whisper", 3, 77, "psst", {GBK("<密>Bob: psst")}},
      {"lover line to another with blank text: flowers", 11, 77, ChatTargetText(78, "  "), {GBK("<情>Bob送花给Ann")}},
      {"lover line to another", 11, 77, ChatTargetText(78, "hey"), {GBK("<情>Bob封Ann说: hey")}},
      {"lover line to the own character", 11, 77, ChatTargetText(500, "hey"), {GBK("<情>Bob: Me, hey")}},
      {"lover line to an unknown target", 11, 77, ChatTargetText(4000, "hey"), {}},
      {"wish to the own character, silent",
       13,
       77,
       ChatTargetText(500, ""),
       {GBK("<愿>Bob默然不语地送了一个天灯给你")}},
      {"wish for another", 13, 77, ChatTargetText(78, "luck"), {GBK("<愿>Bob为Ann许愿: luck")}},
      {"rumour below own id 1100", 9, 77, "psst", {GBK("<谣>Bob: psst")}},
      {"channel 10 builds no text", 10, 77, "x", {""}},
  };
  for (const ChatRow& row : rows) {
    // All rows share one world, so the log is emptied first; otherwise the exact comparison below
    // would also see the lines of earlier rows.
    w.noteForm.ClearHistory();
    // A dropped line still counts as handled: Send returns true for sender 999 as well, so only
    // the log tells whether anything was shown.
    ASSERT_TRUE(w.Send(4, ChatPayload(row.channel, row.sender, row.text))) << row.what;
    EXPECT_EQ(Lines(), row.lines) << row.what;
  }
}

TEST_F(ChatMessages, AGameMasterIsNeverBlackListedOthersAre) {
  // The list holds ids as decimal text. Both senders are on it, and only 77 is silenced by it.
  w.gameSet.BlockList = {"250", "77"};
  ASSERT_TRUE(w.Send(4, ChatPayload(1, 250, "a")));
  ASSERT_TRUE(w.Send(4, ChatPayload(1, 77, "b")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<全>GM250: a")}));
}

TEST_F(ChatMessages, RumoursHideTheTellerFromOwnIdsAbove1099) {
  // A second world is needed because the fixture's own id is 500, where the rumour still names
  // Bob. Id 1100 is the first one for which the name is left empty.
  vdtest::HandlerWorld other;
  other.PlaceOwn(1100, 10, 10);
  other.AddPlayer(77, "Bob");
  ASSERT_TRUE(other.Send(4, ChatPayload(9, 77, "psst")));
  EXPECT_EQ(other.LogLines(), (std::vector<std::string>{GBK("<谣>: psst")}));
}

TEST_F(ChatMessages, FriendsLinesNeedTheFriendsChannelSwitch) {
  // The switch is indexed by the channel number itself, 12. Send succeeds with the switch at 0
  // too; the line is just not logged.
  w.gameSet.ChannelSwitches[12] = 0;
  ASSERT_TRUE(w.Send(4, ChatPayload(12, 77, "x")));
  EXPECT_TRUE(Lines().empty());
  w.gameSet.ChannelSwitches[12] = 1;
  ASSERT_TRUE(w.Send(4, ChatPayload(12, 77, "x")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<友>Bob: x")}));
}

TEST_F(ChatMessages, TheLinksGoToTheLogAndLeaveTheText) {
  ASSERT_TRUE(w.Send(4, ChatPayload(1, 77, "look", {{0x1234, 6, 7}})));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<全>Bob: look")}));
  EXPECT_EQ(w.noteForm.FRegLinkCount, 1);
  // A link block cut short ends the message before anything is shown.
  EXPECT_FALSE(w.Send(4, vdtest::PayloadBuilder().Byte(1).Int(77).Byte(3).Word(1)));
  EXPECT_EQ(Lines().size(), 1u);
  // Six links, all their bytes there, are more than the log keeps: dropped too.
  EXPECT_FALSE(
      w.Send(4, ChatPayload(1, 77, "six", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}})));
  EXPECT_EQ(Lines().size(), 1u);
  // The count is still 1 from the first message, so a refused message leaves the link state alone
  // as well as the lines.
  EXPECT_EQ(w.noteForm.FRegLinkCount, 1);
  // A count of 0 keeps the whole text after it.
  ASSERT_TRUE(w.Send(4, ChatPayload(1, 77, "plain", {})));
  EXPECT_EQ(Lines().back(), GBK("<全>Bob: plain"));
  // An accepted line without links sets the count back from 1 to 0, so it describes the latest
  // accepted line and is no running total.
  EXPECT_EQ(w.noteForm.FRegLinkCount, 0);
}

TEST_F(ChatMessages, TheProbeWhisperIsAnsweredAndNeverShown) {
  // Reading the requests also empties the list. This call discards whatever setup queued, so that
  // the next read holds the probe's answer alone and the last one can expect nothing.
  w.Requests();
  // The probe text stands right after the sender, where the link count would.
  ASSERT_TRUE(w.Send(4, vdtest::ChatProbePayload(77)));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(
      w.Requests(),
      (std::vector<std::string>{std::string(protocol::kChatProbeAnswer.begin(), protocol::kChatProbeAnswer.end())}));
  // The same text as an ordinary line's text, or on another channel, is no probe.
  ASSERT_TRUE(w.Send(4, ChatPayload(3, 77, std::string(protocol::kChatProbeText))));
  std::string other = vdtest::ChatProbePayload(77);
  // Byte 0 is the channel. Once it is no longer a whisper, the first character of the probe text
  // is taken for the link count, and the message is refused.
  other[0] = 1;
  EXPECT_FALSE(w.Send(4, other)) << "read as a link count of 36";
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<密>Bob: ") + std::string(protocol::kChatProbeText)}));
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(ChatMessages, ANearbyLineIsAlsoSaidByTheSendersMan) {
  // The fixture only makes Bob a known player; this gives him a figure on the map, which is what
  // receives the spoken text. He gets the bare text, without the tag and name used in the log.
  Tvr_Man& bob = w.AddManAt(77, 200, 200);
  ASSERT_TRUE(w.Send(4, ChatPayload(7, 77, "near")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<轻>Bob: near")}));
  EXPECT_EQ(bob.FSayText, "near");
  EXPECT_EQ(bob.FSaying, 1);
  // On the masked maps the line carries no name; the man still says it.
  w.men.MyRole->NowMap = 17335;
  bob.FSayText.clear();
  ASSERT_TRUE(w.Send(4, ChatPayload(7, 77, "hush")));
  EXPECT_EQ(Lines().back(), GBK("<轻>蒙面人: hush"));
  EXPECT_EQ(bob.FSayText, "hush");
}

// The contest's label list gives each player his label; the last known
// player's is the current one.
TEST_F(ChatMessages, TeamLinesOnTheMaskedMapsComeFromTheOwnServerOnly) {
  w.men.MyRole->NowMap = 17334;
  // Id 4000 is unknown, so the last known entry is 77 and the current label becomes S1. Of the
  // three lines sent next, 77 matches and is shown, 78 has S2 and is dropped, and 250 has no label
  // and is dropped too.
  ASSERT_TRUE(w.Send(169, vdtest::ContestLabelsPayload({{78, "S2"}, {77, "S1"}, {4000, "S2"}})));
  ASSERT_TRUE(w.Send(4, ChatPayload(6, 77, "go")));
  ASSERT_TRUE(w.Send(4, ChatPayload(6, 78, "go")));
  ASSERT_TRUE(w.Send(4, ChatPayload(6, 250, "go")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<伺服器>Bob: go")}));
  // Elsewhere the team line is the standard one.
  w.men.MyRole->NowMap = 17337;
  ASSERT_TRUE(w.Send(4, ChatPayload(6, 78, "go")));
  EXPECT_EQ(Lines().back(), GBK("<队>Ann: go"));
}

// The arena battle's and the temple's lines: shown under the place's tag
// (the tags and the temple's names are empty until the game's texts are at
// hand) with line kind 6.
class ArenaChat : public ChatMessages {
 protected:
  // The own character and 77 share camp 1, while 78 is in camp 2. The name of 35 letters is longer
  // than both limits, so cuts at 29 and 31 bytes can be told apart. Player 79 is known but stands
  // in neither the battle table nor the HUD markers.
  ArenaChat() {
    fight.PlayerTable[0].ManId = 500;
    fight.PlayerTable[0].Camp = 1;
    fight.PlayerTable[3].ManId = 77;
    fight.PlayerTable[3].Name = std::string(35, 'F');
    fight.PlayerTable[3].Camp = 1;
    fight.PlayerTable[4].ManId = 78;
    fight.PlayerTable[4].Name = "Foe";
    fight.PlayerTable[4].Camp = 2;
    hud.FTeamMarkers[1].FPlayerId = 77;
    hud.FTeamMarkers[2].FPlayerId = 78;
    vr_Warkind19Form = &hud;
    QMFight = &fight;
    w.AddPlayer(79, "Cid");
  }
  // The globals point at members of this fixture, which die right after this body, so they must be
  // reset or the next test would follow dangling pointers. The arena player table is global too
  // and would keep its entries.
  ~ArenaChat() override {
    vr_Warkind19Form = nullptr;
    QMFight = nullptr;
    ClearArenaPlayers();
  }
  // Gives the kind of the newest row. The log must hold at least one line, since the index is the
  // number of texts minus one.
  int32_t LastKind() const { return w.noteForm.FRows[w.noteForm.FRowTexts.size() - 1].Kind; }
  Tsivo_Warkind_19_Form hud;
  TQM_Fight fight;
};

TEST_F(ArenaChat, LinesByMapAndPlayer) {
  struct Row {
    const char* what;
    uint16_t map;
    int32_t sender;
    std::string line;
    int32_t kind;
  };
  // Only the camp arenas compare camps: 78 is from the other camp, yet speaks as "Foe" on 17001
  // and as plain Ann on 17320. Whoever fails a map's test falls back to the ordinary world line
  // with kind 1.
  const std::vector<Row> rows = {
      {"arena fighter, name cut to 29 bytes", 17002, 77, std::string(29, 'F') + ": hi", 6},
      {"arena, not on the HUD", 17002, 79, GBK("<全>Cid: hi"), 1},
      {"camp arena, own camp: name cut to 31 bytes", 17128, 77, std::string(31, 'F') + ": hi", 6},
      {"camp arena, the other camp", 17320, 78, GBK("<全>Ann: hi"), 1},
      {"temple player", 17050, 77, ": hi", 6},
      {"temple, not in the table", 17050, 78, GBK("<全>Ann: hi"), 1},
      {"17001 is an arena map, not the temple", 17001, 78, "Foe: hi", 6},
      {"any other map", 1000, 77, GBK("<全>Bob: hi"), 1},
  };
  // This entry makes 77 a temple player, while 78 is left out on purpose to reach the fallback
  // row.
  ArenaPlayers[5].FPlayerId = 77;
  ArenaPlayers[5].FHero = 3;
  for (const Row& row : rows) {
    w.noteForm.ClearHistory();
    w.men.MyRole->NowMap = row.map;
    ASSERT_TRUE(w.Send(4, ChatPayload(1, row.sender, "hi"))) << row.what;
    EXPECT_EQ(Lines(), (std::vector<std::string>{row.line})) << row.what;
    EXPECT_EQ(LastKind(), row.kind) << row.what;
  }
  // Without the battle state the HUD's players speak as anywhere.
  QMFight = nullptr;
  w.noteForm.ClearHistory();
  w.men.MyRole->NowMap = 17002;
  ASSERT_TRUE(w.Send(4, ChatPayload(1, 77, "hi")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<全>Bob: hi")}));
}

TEST_F(ChatMessages, NicknamesAndSaleLines) {
  ASSERT_TRUE(w.Send(21, vdtest::PayloadBuilder().Int(77).Raw("Tiger")));
  EXPECT_EQ(w.players.PlayerOfId(77)->GetNickname(), "Tiger");
  EXPECT_TRUE(w.noteForm.FNotices.empty());
  // The own character is entered as a player before his nickname arrives. His change raises a
  // notice, whereas the one for 77 above raised none.
  w.AddPlayer(500, "Me");
  ASSERT_TRUE(w.Send(21, vdtest::PayloadBuilder().Int(500).Raw("Cat")));
  ASSERT_EQ(w.noteForm.FNotices.size(), 1u);
  EXPECT_EQ(w.noteForm.FNotices.back().Text, GBK("外号更改为 ") + "Cat");
  // The payload is bare text with no sender, which is why the tag is followed directly by a colon.
  ASSERT_TRUE(w.Send(120, "cheap swords"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("<卖>: ") + "cheap swords"}));
}

// -- Code 20 ---------------------------------------------------------------------------

std::string Notice(uint8_t kind, const std::string& text) {
  return vdtest::PayloadBuilder().Byte(kind).Raw(text);
}

TEST_F(ChatMessages, TheServerTimeNeedsItsSlashAtByte23) {
  const std::string head = GBK("目前伺服器的时间为");
  // Nine characters of two bytes each make 18. The year fills bytes 19 to 22, so the first slash
  // is byte 23, counted from 1; the extra space in the second notice moves it to 24 and the stored
  // time stays as it was.
  ASSERT_EQ(head.size(), 18u);
  ASSERT_TRUE(w.Send(20, Notice(3, head + "2026/12/14 08:00")));
  EXPECT_EQ(w.stage.FServerTimeText, "2026/12/14 08:00");
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("系统讯息: ") + head + "2026/12/14 08:00"}));
  ASSERT_TRUE(w.Send(20, Notice(3, head + " 2026/12/15 09:00")));
  EXPECT_EQ(w.stage.FServerTimeText, "2026/12/14 08:00") << "the slash stands at byte 24";
}

TEST_F(ChatMessages, SavingStartsAndEnds) {
  w.stage.Stage = 3;
  // Any value other than -1 would do here; it makes the stop visible.
  w.men.FLegIndex = 2;
  ASSERT_TRUE(w.Send(20, Notice(3, GBK("系统存档中....请稍待..."))));
  EXPECT_TRUE(w.stage.FSaving);
  EXPECT_EQ(w.men.FLegIndex, -1) << "the own man's path walking stops";
  ASSERT_TRUE(w.Send(20, Notice(3, GBK("系统存档中 系统存档结束"))));
  EXPECT_TRUE(w.stage.FSaving) << "a text holding both still saves";
  ASSERT_TRUE(w.Send(20, Notice(3, GBK("系统存档结束"))));
  EXPECT_FALSE(w.stage.FSaving);
}

TEST_F(ChatMessages, KillReportsGoToTheSecondLogAndTheNotes) {
  // This text also contains the words of a kill report, 你杀死, yet must be filed as a death only.
  // The size checks below would catch it being noted twice, and the third text belongs in neither
  // list.
  ASSERT_TRUE(w.Send(20, Notice(2, GBK("张三将你杀死"))));
  ASSERT_TRUE(w.Send(20, Notice(2, GBK("你杀死李四"))));
  ASSERT_TRUE(w.Send(20, Notice(2, GBK("别的事"))));
  ASSERT_EQ(w.gameSet.DeathNotes.size(), 1u);
  ASSERT_EQ(w.gameSet.KillNotes.size(), 1u);
  // The notes put something before the report, ending in a colon, so the test searches for the
  // text instead of comparing the whole note.
  EXPECT_NE(w.gameSet.DeathNotes[0].find(":" + GBK("张三将你杀死")), std::string::npos);
  EXPECT_NE(w.gameSet.KillNotes[0].find(":" + GBK("你杀死李四")), std::string::npos);
  EXPECT_EQ(w.noteForm2.FRows[0].Kind, 21);
  EXPECT_EQ(w.Log2Lines().size(), 3u);
}

TEST_F(ChatMessages, KindsByLog) {
  ASSERT_TRUE(w.Send(20, Notice(1, "daily")));
  ASSERT_TRUE(w.Send(20, Notice(13, "wish")));
  // Kind 14 is accepted but leaves no line in either log, as the two exact comparisons below show.
  ASSERT_TRUE(w.Send(20, Notice(14, "nothing")));
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("每日公告: ") + "daily", "wish"}));
  ASSERT_TRUE(w.Send(20, Notice(5, "five")));
  ASSERT_TRUE(w.Send(20, Notice(12, "twelve")));
  EXPECT_EQ(w.Log2Lines(), (std::vector<std::string>{"five", "twelve"}));
  EXPECT_EQ(w.noteForm2.FRows[0].Kind, 21);
  EXPECT_EQ(w.noteForm2.FRows[1].Kind, 28);
}

TEST_F(ChatMessages, TheDailyNoticeAgesItemsAndOffersTheRewardWindow) {
  const int32_t negative = -1, builder = 9;
  // A perishable entry of bag 3 at durability 10.
  vdtest::FillRoleBag(w.role, 3, {{30500, 1, 10, 0}});
  // Bag 3 is index 2, as the array counts from 0. The reference follows the live entry, so each
  // check reads the current durability.
  const uint8_t& durability = w.role.FBags[2].Entries[0].Durability;
  // The builder value -1 is refused before anything is stored. In the next message 9 is stored
  // first and only then does the amount -2 end the handling, so the order of these steps is part
  // of what is tested.
  ASSERT_FALSE(w.Send(20, vdtest::DailyNoticePayload(3, &negative)));
  EXPECT_EQ(w.sender.FNoticeValue, 0);
  EXPECT_EQ(durability, 10) << "nothing done before the builder value";
  ASSERT_FALSE(w.Send(20, vdtest::DailyNoticePayload(-2, &builder)));
  EXPECT_EQ(w.sender.FNoticeValue, 9) << "stored before the decay amount ends it";
  EXPECT_EQ(durability, 10);

  // Without an entry of key 5 the window stays closed.
  ASSERT_TRUE(w.Send(20, vdtest::DailyNoticePayload(3, nullptr)));
  EXPECT_EQ(w.sender.FNoticeValue, 0) << "a short message carries builder value 0";
  EXPECT_EQ(durability, 7) << "the items age by the amount";
  EXPECT_EQ(vr_DayLogin, nullptr);
  // Flag 10 keeps it closed.
  w.stage.StageEventEntries[2] = {5, 1};
  w.stage.SetEventFlag(10, true);
  ASSERT_TRUE(w.Send(20, vdtest::DailyNoticePayload(3, nullptr)));
  EXPECT_EQ(vr_DayLogin, nullptr);
  w.stage.SetEventFlag(10, false);
  ASSERT_TRUE(w.Send(20, vdtest::DailyNoticePayload(3, nullptr)));
  ASSERT_NE(vr_DayLogin, nullptr);
  EXPECT_TRUE(vr_DayLogin->Visible);
  // The window hangs on a global pointer that outlives the test. It is deleted and reset here so
  // that a later check for a closed window starts from null.
  delete vr_DayLogin;
  vr_DayLogin = nullptr;
}

}  // namespace
