// The chat line: the send checks, the requests and echoes by channel and
// server mode, the history, the dirty-word passes and the whisper partner.
#include <gtest/gtest.h>

#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/chat_bar_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "text/dirty_word.h"
#include "windows/control/control_form.h"

namespace {

using vdtest::Bytes;

// Sets up a player who passes the checks of the normal channels: a sect, a group and a team,
// enough water, one known player and that same player as a friend. Tests take away one of these at
// a time to reach a refusal.
class BarChatTest : public ::testing::Test {
 protected:
  BarChatTest() {
    w.AddPlayer(77, "Bob");
    w.ownPlayer.FSchoolId = 5;
    w.ownPlayer.FOrgId = 6;
    w.ownPlayer.FPartyId = 7;
    w.role.FThirst = 100;
    w.gameSet.FriendNames = {"Bob"};
    w.gameSet.FriendMarks = {GBK("“")};
    Wait();
  }
  void Wait(uint32_t ms = 2000) { vdtest::ChatBarWorld::Advance(*host, ms); }
  // Types Text on Position and presses Enter, two seconds after the last.
  std::vector<std::string> Say(int32_t position, const std::string& text) {
    // Sets the position directly and so bypasses the channel selection, which lets a test use
    // positions that the selection would turn down.
    w.bar().ChatChannelPosition = position;
    w.Type(text);
    w.bar().SendChatLine();
    // Waiting after the line keeps successive calls out of the two-second limit, so a refusal seen
    // through this helper has another cause.
    Wait();
    return w.Take();
  }
  std::string Box() { return w.bar().ChatEdit.Text; }

  // Declared before w so that the clock is there when the world is built and outlives it.
  platform::ScopedHeadlessHost host;
  vdtest::ChatBarWorld w;
};

TEST_F(BarChatTest, SecondEnterWithinTwoSecondsDoesNothing) {
  w.bar().ChatChannelPosition = 0;
  w.Type("hi");
  w.bar().SendChatLine();
  EXPECT_EQ(w.Take().size(), 1u);
  Wait(1000);
  w.Type("again");
  w.bar().SendChatLine();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(Box(), "again");
  // The second line was refused at 1000 ms and goes out at 2000 ms after the first. A refused
  // Enter therefore does not restart the wait.
  Wait(1000);
  w.bar().SendChatLine();
  EXPECT_EQ(w.Take().size(), 1u);
}

TEST_F(BarChatTest, FourthIdenticalWorldLineIsRefusedAndKept) {
  EXPECT_EQ(Say(0, "abc").size(), 1u);
  EXPECT_EQ(Say(0, "abc ").size(), 1u);
  EXPECT_EQ(Say(0, "abc").size(), 1u);
  // Trailing blanks do not make a line different: "abc", "abc " and "abc" count as three of the
  // same, and this is the fourth.
  EXPECT_TRUE(Say(0, "abc  ").empty());
  EXPECT_EQ(w.Notices().back(), GBK("换个话题吧"));
  EXPECT_EQ(Box(), "abc  ");
  EXPECT_EQ(Say(0, "xyz").size(), 1u);
  EXPECT_EQ(Say(0, "abc").size(), 1u) << "a different text resets the count";
}

TEST_F(BarChatTest, RequestsAndEchoesOfTheNormalChannels) {
  struct Row {
    int32_t position;
    std::string request;
    std::string echo;
  };
  // Most requests end their header with a zero, the number of item links. Position 2 carries a
  // count of nearby ids first, zero here as nobody is around. Position 6 has 255 in that place,
  // then one friend with the id 77 in four bytes. Position 7 has no link count. Position 1 needs a
  // partner and has its own test.
  const Row rows[] = {
      {0, Bytes({2, 1, 0}) + "hi", GBK("<全>") + "Me: hi"},
      {2, Bytes({4, 0, 0}) + "hi", GBK("<轻>") + "Me: hi"},
      {3, Bytes({2, 4, 0}) + "hi", GBK("<门>") + "Me: hi"},
      {4, Bytes({2, 5, 0}) + "hi", GBK("<组>") + "Me: hi"},
      {5, Bytes({2, 6, 0}) + "hi", GBK("<队>") + "Me: hi"},
      {6, Bytes({4, 255, 1, 77, 0, 0, 0, 0}) + "hi", GBK("<友>") + "Me: hi"},
      {7, Bytes({199, 4}) + "hi", GBK("<客>") + "Me: hi"},
      {8, Bytes({2, 2, 0}) + "hi", GBK("<仙>") + "Me: hi"},
  };
  for (const Row& r : rows) {
    const auto sent = Say(r.position, "hi");
    ASSERT_EQ(sent.size(), 1u) << r.position;
    EXPECT_EQ(sent[0], r.request) << r.position;
    EXPECT_EQ(w.LogMessages().back(), r.echo) << r.position;
    EXPECT_EQ(Box(), "") << r.position;
  }
  EXPECT_EQ(w.role.FThirst, 98) << "the sect line costs two";
}

TEST_F(BarChatTest, PrivateLines) {
  // No partner: a notice, and the line is used up.
  EXPECT_TRUE(Say(1, "psst").empty());
  EXPECT_EQ(w.Notices().back(), GBK("未选定交谈对象"));
  EXPECT_EQ(Box(), "");
  // The refused line was cleared from the box but did enter the history, so the player can call it
  // back.
  w.bar().HistoryBack();
  EXPECT_EQ(Box(), "psst");
  // A partner who left.
  w.bar().FTalkTargetId = 99;
  EXPECT_TRUE(Say(1, "psst").empty());
  EXPECT_EQ(w.Notices().back(), GBK("此人不在线上"));
  // A known partner; the own private channel closed gets a reminder.
  w.bar().FTalkTargetId = 77;
  w.gameSet.ChannelSwitches[3] = 0;
  const auto sent = Say(1, "psst");
  ASSERT_EQ(sent.size(), 1u);
  // Code 3, the partner's id in four bytes, the link count and the text. The closed private switch
  // adds the reminder but does not hold the line back.
  EXPECT_EQ(sent[0], Bytes({3, 77, 0, 0, 0, 0}) + "psst");
  EXPECT_EQ(w.LogMessages().back(), GBK("<密>") + "Me->Bob: psst");
  EXPECT_EQ(w.Notices().back(), GBK("你的密频没有打开喔！"));
}

TEST_F(BarChatTest, MutedBySubCodeOneOnlyCustomerServiceSpeaks) {
  MayChatFlag = 0;
  w.bar().FTalkTargetId = 77;
  for (int32_t p = 0; p <= 8; ++p) {
    const auto sent = Say(p, "hi");
    EXPECT_EQ(sent.size(), p == 7 ? 1u : 0u) << p;
    // Refusal by muting leaves the text in the box, unlike a missing partner or thirst, which
    // clear it.
    EXPECT_EQ(Box(), p == 7 ? "" : "hi") << p;
  }
}

TEST_F(BarChatTest, MutedBySubCodeThreeThePrivateChannelsStillSpeak) {
  PublicChatFlag = 0;
  w.bar().FTalkTargetId = 77;
  for (int32_t p = 0; p <= 8; ++p) {
    const bool speaks = p == 1 || p == 2 || p == 6 || p == 7;
    const auto sent = Say(p, "hi");
    EXPECT_EQ(sent.size(), speaks ? 1u : 0u) << p;
    EXPECT_EQ(Box(), speaks ? "" : "hi") << p;
  }
}

TEST_F(BarChatTest, JailedPlayersSpeakOnlyPrivatelyNearbyAndToFriends) {
  // Being on map 1802 is what counts as jailed here.
  w.PlaceOwnMan(100, 100, 1802);
  w.bar().FTalkTargetId = 77;
  for (int32_t p = 0; p <= 6; ++p) {
    const bool refused = p == 0 || p == 3 || p == 4 || p == 5;
    const auto sent = Say(p, "hi");
    EXPECT_EQ(sent.empty(), refused) << p;
    if (refused) {
      EXPECT_EQ(Box(), "hi");
      EXPECT_EQ(w.Notices().back(), GBK("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道"));
    }
  }
}

TEST_F(BarChatTest, ComaAndThirstRefusals) {
  // 71 is refused while 70, set below, lets the line through to the thirst check, so the limit
  // lies between the two.
  w.role.FStatusCounters[9] = 71;
  EXPECT_TRUE(Say(0, "hi").empty());
  EXPECT_EQ(w.Notices().back(), GBK("昏迷中......"));
  EXPECT_EQ(Box(), "hi");
  w.role.FStatusCounters[9] = 70;
  // One point is less than the two that a sect line costs.
  w.role.FThirst = 1;
  EXPECT_TRUE(Say(3, "hi").empty());
  EXPECT_EQ(w.Notices().back(), GBK("饮水度不足"));
  EXPECT_EQ(Box(), "") << "thirst uses the line up";
  vdtest::ReceiveDrinkKeep(true);  // the server's keep flag
  EXPECT_EQ(Say(3, "hi").size(), 1u);
  EXPECT_EQ(w.role.FThirst, 1) << "the exemption costs nothing";
}

TEST_F(BarChatTest, HistoryRecallsTheLastTwentyLines) {
  Say(0, "one");
  w.bar().HistoryBack();
  EXPECT_EQ(Box(), "one");
  // Moves the recall position on again and empties the box, so the recall above leaves no trace in
  // the lines that follow.
  w.bar().HistoryForward();
  w.bar().ChatEdit.Clear();
  // With "one" this makes 21 lines in a ring of 20. "one" took slot 0 and line2 to line20 took
  // slots 1 to 19, so line21 wraps round to slot 0.
  for (int i = 2; i <= 21; ++i) Say(2, "line" + std::to_string(i));
  EXPECT_EQ(w.bar().FHistory[0], "line21") << "the 21st line overwrites the oldest";
  w.bar().ChatEdit.Clear();
  w.bar().HistoryBack();
  EXPECT_EQ(Box(), "line21");
  w.bar().HistoryBack();
  EXPECT_EQ(Box(), "line20");
  w.bar().HistoryForward();
  w.bar().HistoryForward();
  // Stepping back went from slot 0 to slot 19. Two steps forward return to slot 0 and then reach
  // slot 1, which holds line2, now the oldest line.
  EXPECT_EQ(Box(), "line2");
}

TEST_F(BarChatTest, NearbyLineCarriesAtMost250Ids) {
  w.scene.FSceneKind = 2;
  w.PlaceOwnMan(1000, 1000, 1000);
  for (int32_t i = 0; i < 300; ++i) {
    Tvr_Man* man = w.men.ManAt(w.men.AddMan(1000 + i));
    // All 300 stand within 49 pixels of the own figure in the same row and on the same map, so the
    // limit on ids decides how many are sent, not the distance.
    man->SetX(1000 + i % 50);
    man->SetY(1000);
    man->NowMap = 1000;
  }
  const auto sent = Say(2, "hi");
  ASSERT_EQ(sent.size(), 1u);
  // Code and count, 250 ids of four bytes, the link count and two letters: 1005 bytes. The count
  // has to fit in one byte.
  ASSERT_EQ(sent[0].size(), 2u + 250u * 4u + 1u + 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 250);
  EXPECT_EQ(w.ownMan.FSayText, "hi");
}

TEST_F(BarChatTest, ItemLinkTravelsInTheLinkBlock) {
  w.Type("see " + vdtest::ChatItemLink(0x1234, 5, 6) + "!");
  ASSERT_EQ(w.bar().ChatEdit.LinkCount, 1);
  w.bar().ChatChannelPosition = 0;
  w.bar().SendChatLine();
  const auto sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // After the link count of 1 come 0x1234 and 5 as 16-bit values, low byte first, and 6 as a
  // single byte. The link also stays in the text itself.
  EXPECT_EQ(sent[0], Bytes({2, 1, 1, 0x34, 0x12, 5, 0, 6}) + "see " + vdtest::ChatItemLink(0x1234, 5, 6) + "!");
}

TEST_F(BarChatTest, SpecialServerRules) {
  vr_Commute->FAltServerMode = true;
  const auto nearby = Say(2, "hi");
  ASSERT_EQ(nearby.size(), 1u);
  // The nearby echo shows a masked name in this mode instead of the player's own.
  EXPECT_EQ(w.LogMessages().back(), GBK("<轻>蒙面人: ") + "hi");
  w.role.FCombatExp = 101;
  w.role.FThirst = 10;
  EXPECT_EQ(Say(0, "hi").size(), 1u);
  // The world line costs five points here, taking 10 down to 5. With 4 left the next one is
  // refused.
  EXPECT_EQ(w.role.FThirst, 5);
  w.role.FThirst = 4;
  EXPECT_TRUE(Say(0, "ho").empty());
  EXPECT_EQ(w.Notices().back(), GBK("饮水度不足"));
  // Without a team the line still goes out in this mode.
  w.ownPlayer.FPartyId = 0;
  EXPECT_EQ(Say(5, "team").size(), 1u) << "the team line without tests";
  EXPECT_TRUE(Say(7, "gm").empty());
  EXPECT_EQ(Box(), "") << "an unknown position uses the line up";
}

TEST_F(BarChatTest, LobbyRequestsAndEchoes) {
  vr_Commute->FSecondServer = true;
  w.bar().FTalkTargetId = 77;
  struct Row {
    int32_t position;
    std::string request;
    std::string echo;
  };
  const Row rows[] = {
      {0, Bytes({0x31, 0x2E, 1}) + "hi", GBK("<全>") + "Me: hi"},
      {1, Bytes({0x31, 0x2E, 2}) + "hi", GBK("<桌>") + "Me: hi"},
      {2, Bytes({0x31, 0x2E, 3}) + "hi", GBK("<队>") + "Me: hi"},
      {3, Bytes({0x31, 0x2F, 77, 0, 0, 0}) + "hi", GBK("<密>") + "Me->Bob: hi"},
  };
  for (const Row& r : rows) {
    const auto sent = Say(r.position, "hi");
    ASSERT_EQ(sent.size(), 1u) << r.position;
    EXPECT_EQ(sent[0], r.request) << r.position;
    EXPECT_EQ(w.LogMessages().back(), r.echo) << r.position;
  }
  // The lobby has four positions, so 4 sends nothing.
  EXPECT_TRUE(Say(4, "hi").empty());
}

TEST_F(BarChatTest, DirtyWordsMatchWholeCharactersOnly) {
  // "中文" is D6 D0 CE C4: the word D0 CE straddles its two characters.
  const std::string word = "\xD0\xCE";
  w.SetDirtyWords({word, "BAD"});
  const std::string text = std::string("\xD6\xD0\xCE\xC4") + word;
  // A plain byte search would already hit at the second byte and tear both characters apart. Here
  // just the real D0 CE at the end is removed.
  EXPECT_EQ(Tvr_ControlForm::StripDirtyWords(text, text), "\xD6\xD0\xCE\xC4");
  // The upper-cased copy finds Latin words in any case.
  EXPECT_EQ(Tvr_ControlForm::StripDirtyWords("xBADbady", "XBADBADY"), "xy");
  // An empty copy strips nothing.
  EXPECT_EQ(Tvr_ControlForm::StripDirtyWords("xBADy", ""), "xBADy");
  // Without a dirty word in the text itself the text stays as it came.
  EXPECT_EQ(Tvr_ControlForm::StripDirtyWords("xbady", "XBADY"), "xbady");
}

TEST_F(BarChatTest, DirtyWordsLeaveTheLineBeforeItIsSent) {
  w.SetDirtyWords({"BAD"});
  w.Type("xBADy" + vdtest::ChatItemLink(1, 2, 3));
  w.bar().ChatChannelPosition = 0;
  w.bar().SendChatLine();
  const auto sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // Stripping shortens the text around the link, while the link block and the link's own bytes
  // stay as they were.
  EXPECT_EQ(sent[0], Bytes({2, 1, 1, 1, 0, 2, 0, 3}) + "xy" + vdtest::ChatItemLink(1, 2, 3));
}

TEST_F(BarChatTest, ALinksLastByteNeverPairsWithTheLetterAfterIt) {
  // The link's last raw byte 0x81 reads as a GBK lead byte; the upper-cased
  // copy must still take the "bad" after the link as three letters.
  w.SetDirtyWords({"BAD"});
  // If 0x81 were paired with the "b" behind it, that letter would be skipped when the copy is
  // upper-cased, and the second word would not match.
  const std::string link = vdtest::ChatItemLink(1, 2, 0x81);
  w.Type("BAD" + link + "bad");
  w.bar().ChatChannelPosition = 0;
  w.bar().SendChatLine();
  const auto sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({2, 1, 1, 1, 0, 2, 0, 0x81}) + link);
}

TEST_F(BarChatTest, TalkTargetAndChannelChoice) {
  Tvr_ControlForm& bar = w.bar();
  bar.SetTalkTarget(99);
  EXPECT_EQ(bar.FTalkTargetId, 0) << "an unknown player changes nothing";
  bar.SetTalkTarget(77);
  EXPECT_EQ(bar.FTalkTargetId, 77);
  // Choosing a partner also moves the line to the private channel, so the next Enter goes to that
  // player.
  EXPECT_EQ(bar.ChatChannelPosition, 1);
  EXPECT_EQ(bar.ChannelCaption, GBK("传音入密"));
  EXPECT_EQ(w.LogMessages().back(), GBK("交谈对象设为 ") + "Bob");
  bar.SetTalkTargetByName(true, "nobody");
  EXPECT_EQ(w.Notices().back(), "nobody" + GBK(" 不在游戏中"));
  bar.SelectChannelQuiet(7);
  // The quiet selection does not take 7 and the line stands on the world channel, position 0,
  // afterwards.
  EXPECT_EQ(bar.ChatChannelPosition, 0);
  bar.SelectChannel(5);
  EXPECT_EQ(bar.ChannelCaption, GBK("队伍交谈"));
  // In the lobby a partner moves the line to the targeted private channel.
  vr_Commute->FSecondServer = true;
  bar.SetTalkTarget(77);
  EXPECT_EQ(bar.ChatChannelPosition, 3);
  EXPECT_EQ(bar.ChannelCaption, GBK("点人密频"));
}

}  // namespace
