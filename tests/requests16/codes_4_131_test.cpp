// Requests 4/255 to 131: the group talk to marked friends, organisation
// letters and merging, rest and fishing, the map-event requests with their
// body sum, checksums, points, flowers and roaming creatures.
#include <gtest/gtest.h>

#include "app/game_set.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/own_player.h"
#include "support/payload_builder.h"
#include "support/request_rows.h"
#include "world/people/player_manager.h"

using vdtest::RequestPattern;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

using vdtest::P;

// The friend list and the known players of one test.
class Friends {
 public:
  // The globals point into this object, so it has to stay alive while requests are sent. A second
  // Friends in the same test would take over both globals.
  Friends() {
    vr_GameSet = &options;
    vr_PlayerManager = &players;
  }
  ~Friends() {
    vr_GameSet = nullptr;
    vr_PlayerManager = nullptr;
  }
  // The three lists are parallel: index i is one friend in all of them, so they must grow
  // together. Each id is "0", which means that the ids expected in a request can only come from
  // the known players.
  void Add(const std::string& name, bool marked) {
    options.FriendNames.push_back(name);
    options.FriendMarks.push_back(marked ? GBK("“") : std::string("__"));
    options.FriendIds.push_back("0");
  }
  // Makes a player known without putting him on the friend list, so a test can set the two
  // conditions separately.
  void Know(const std::string& name, int32_t id) {
    vdtest::AddKnownPlayer(players, id, name);
  }
  Tvr_GameSet options;
  Tvr_PlayerManager players;
};

// The cast matters where char is signed: a byte 0xFF has to add 255, not -1.
uint32_t Sum(const std::string& bytes) {
  uint32_t s = 0;
  for (char c : bytes) s += static_cast<uint8_t>(c);
  return s;
}

// Code, body sum, body: the check byte covers the code byte and the body
// before it.
std::string MapEvent(uint8_t code, const std::string& bodyHead, const std::string& tail) {
  // The order of the steps is the format. The check byte is worked out from the code and the head
  // alone, then the tail is added, and only then is the sum taken, so it covers head, check byte
  // and tail. On the wire the sum stands before the body it describes.
  std::string body = bodyHead;
  body.push_back(static_cast<char>(protocol::MapEventCheckByte(code, body)));
  body += tail;
  return std::string(1, static_cast<char>(code)) + vdtest::PayloadBuilder().DWord(Sum(body)).Bytes() + body;
}

}  // namespace

TEST(Requests4To131, EveryPlainForm) {
  // The count selects the first entries of this list: 1 sends 1201 alone, 3 sends all of them, and
  // 0 leaves just the code byte. 65535 is the largest id that fits into a word.
  const int32_t creatures[] = {1201, 65535, 7};
  // The merge kinds share one method but not one form: 4 sends the text without the id, 5 the id
  // and then the text, 6 the id alone. The flower request fills the rest of the item itself, with
  // word 0 and byte 200, since the caller passes just the item number and the player.
  RunRequestRows({
      {"dissolve with password", [](auto& s) { s.SendCmd79_2("Secret"); }, {P().Byte(79).Byte(2).Raw("Secret")}},
      {"merge proposal", [](auto& s) { s.SendOrgMerge(4, "org", 9); }, {P().Byte(79).Byte(4).Raw("org")}},
      {"merge accepted", [](auto& s) { s.SendOrgMerge(5, "pw", 9); }, {P().Byte(79).Byte(5).DWord(9).Raw("pw")}},
      {"merge refused, text ignored", [](auto& s) { s.SendOrgMerge(6, "pw", 9); }, {P().Byte(79).Byte(6).DWord(9)}},
      vdtest::Refused("merge of kind 3", [](auto& s) { s.SendOrgMerge(3, "pw", 9); }),
      vdtest::Refused("merge of kind 7", [](auto& s) { s.SendOrgMerge(7, "pw", 9); }),
      {"leave the gang", [](auto& s) { s.SendOrgCommand7(); }, {P().Byte(79).Byte(7)}},
      {"letter to all", [](auto& s) { s.SendCmd84(); }, {P().Byte(84)}},
      {"organisation mail", [](auto& s) { s.SendCmd85("mail"); }, {P().Byte(85).Raw("mail")}},
      {"inn rest", [](auto& s) { s.SendRequest87Sub3(); }, {P().Byte(87).Byte(3).Serial().Check()}},
      {"overnight rest", [](auto& s) { s.SendCmd87_4(); }, {P().Byte(87).Byte(4).Serial().Check()}},
      {"fishing item 48013", [](auto& s) { s.SendRequest87Sub5(); }, {P().Byte(87).Byte(5).Serial().Check()}},
      {"fishing item 48014", [](auto& s) { s.SendRequest87Sub6(); }, {P().Byte(87).Byte(6).Serial().Check()}},
      {"checksums", [](auto& s) { s.SendCommand116(2, "abcd"); }, {P().Byte(116).Byte(2).Raw("abcd")}},
      {"world map", [](auto& s) { s.SendCmd122(); }, {P().Byte(122)}},
      {"points into monthly fee", [](auto& s) { s.SendPointsCommand(2); }, {P().Byte(127).Byte(2)}},
      {"list choice", [](auto& s) { s.SendCmd127("\x02\x03"); }, {P().Byte(127).Byte(2).Byte(3)}},
      {"flowers",
       [](auto& s) { s.SendCmd128(40386, 70002); },
       {P().Byte(128).Word(40386).Word(0).Byte(200).DWord(70002)}},
      {"creature notices", [&](auto& s) { s.SendCmd130(1, creatures); }, {P().Byte(130).Word(1201)}},
      {"three creatures", [&](auto& s) { s.SendCmd131(3, creatures); }, {P().Byte(131).Word(1201).Word(65535).Word(7)}},
      {"no creature", [&](auto& s) { s.SendCmd131(0, creatures); }, {P().Byte(131)}},
      vdtest::Refused("count beyond the list", [&](auto& s) { s.SendCmd130(4, creatures); }),
      vdtest::Refused("negative count", [&](auto& s) { s.SendCmd130(-1, creatures); }),
  });
}

// A friend must be both marked and known to be addressed. Two of the four qualify, so the count
// byte is 2 and the ids follow in the order of the friend list.
TEST(Requests4To131, FriendsTalkGoesToKnownMarkedFriends) {
  Friends f;
  f.Add("Alice", true);
  f.Add(GBK("小李"), false);  // known but not marked
  f.Add("Nobody", true);      // marked but unknown
  f.Add(GBK("小王"), true);
  f.Know("alice", 70010);  // names compare without letter case
  f.Know(GBK("小李"), 70011);
  f.Know(GBK("小王"), 70012);
  // After the ids comes the number of chat links, here 1, then the link added in the setup as word
  // 40322, word 7 and byte 3, and last the text.
  RunRequestRows({{"marked and known",
                   [](auto& s) { s.SendFriendsTalk(GBK("你好")); },
                   {P().Byte(4).Byte(255).Byte(2).DWord(70010).DWord(70012).Byte(1).Word(40322).Word(7).Byte(3).Raw(
                       GBK("你好"))}}},
                 [](RequestWorld& w) { w.AddChatLink(40322, 7, 3); });
}

// With nobody to address, no request goes out and the player gets no notice either.
TEST(Requests4To131, FriendsTalkWithoutKnownMarkedFriend) {
  Friends f;
  f.Add("Nobody", true);
  f.Add("Known", false);
  f.Know("Known", 70011);
  RunRequestRows({{"nothing", [](auto& s) { s.SendFriendsTalk("hi"); }, {}}}, {},
                 [](RequestWorld& w) { EXPECT_TRUE(vdtest::NoticeTexts(w).empty()); });
}

// The number of receivers is a single byte, so at most 255 ids can be sent. With 300 friends who
// qualify, the last 45 are left out and the request still goes out.
TEST(Requests4To131, FriendsTalkStopsAt255) {
  Friends f;
  for (int i = 0; i < 300; ++i) {
    std::string name = "f" + std::to_string(i);
    f.Add(name, true);
    // The ids rise with the position in the list, so an id in the request tells which friend it
    // belongs to.
    f.Know(name, 80000 + i);
  }
  RequestWorld w;
  w.sender.SendFriendsTalk("x");
  auto sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // Three bytes of head (4, 255 and the count), 255 ids of four bytes, one byte for the number of
  // links and one for the text "x": 1025 bytes.
  ASSERT_EQ(sent[0].size(), 3u + 255u * 4u + 1u + 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 255);
  // The last id starts at 3 + 254 * 4 = 1019 and is 80254, which shows that the first 255 friends
  // were kept, in order.
  EXPECT_EQ(sent[0].substr(3 + 254 * 4, 4), vdtest::PayloadBuilder().DWord(80254).Bytes());
}

TEST(Requests4To131, MapEventsCarryTheirBodySum) {
  const int32_t values[] = {1, 65535};
  const int32_t effects[] = {300, 301, 302};
  struct Case {
    const char* name;
    std::function<void(Tvr_MsgSender&)> call;
    uint8_t code;
    std::function<std::string(int32_t)> headOf;  // serial -> body before the check byte
    std::string tail;
  };
  // The head contains the serial, which is known only after the request was sent. So this returns
  // a function that builds the head later: scene 2801, serial and event index, eight bytes in all.
  auto head = [](int32_t index) {
    return [index](int32_t serial) {
      return vdtest::PayloadBuilder().Word(2801).DWord(static_cast<uint32_t>(serial)).Word(index).Bytes();
    };
  };
  // In the tail of 107 the first byte is 1 for the positive amounts and 0 for -2, which itself
  // goes out as 0xFFFFFFFE. The values have a count byte before them, but the effects have none
  // and simply fill the rest of the request.
  const Case cases[] = {
      {"111", [](auto& s) { s.SendCmd111(12, 4001); }, 111, head(12), vdtest::PayloadBuilder().Word(4001).Bytes()},
      {"107 with values and effects", [&](auto& s) { s.SendCmd107(65535, values, effects, 1234); }, 107, head(65535),
       vdtest::PayloadBuilder().Byte(1).DWord(1234).Byte(2).Word(1).Word(65535).Word(300).Word(301).Word(302).Bytes()},
      {"107 with a negative amount and no values", [&](auto& s) { s.SendCmd107(3, {}, effects, -2); }, 107, head(3),
       vdtest::PayloadBuilder().Byte(0).DWord(0xFFFFFFFEu).Byte(0).Word(300).Word(301).Word(302).Bytes()},
      {"107 with the largest amount", [&](auto& s) { s.SendCmd107(3, values, {}, 4294967295LL); }, 107, head(3),
       vdtest::PayloadBuilder().Byte(1).DWord(0xFFFFFFFFu).Byte(2).Word(1).Word(65535).Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestWorld w;
    w.PlaceOwnMan(100, 200, 2801);
    w.sender.SetSerial(1000);
    c.call(w.sender);
    // The serial is read back after the call because it does not move by a fixed step: from 1000
    // it may land anywhere from 1001 to 1005.
    int32_t serial = w.sender.GetSerial();
    EXPECT_GE(serial, 1001);
    EXPECT_LE(serial, 1005);
    EXPECT_EQ(w.Take(), std::vector<std::string>{MapEvent(c.code, c.headOf(serial), c.tail)});
  }
  // The sum covers the 11 body bytes of 111 and nothing before them.
  RequestWorld w;
  w.sender.SendCmd111(1, 1);
  std::string r = w.Take().at(0);
  // The body is made of scene 2, serial 4, index 2, check byte 1 and effect 2 bytes, which gives
  // 11. Code and sum come before it.
  ASSERT_EQ(r.size(), 1u + 4u + 11u);
  EXPECT_EQ(r.substr(1, 4), vdtest::PayloadBuilder().DWord(Sum(r.substr(5))).Bytes());
}

TEST(Requests4To131, MapEventRangeErrorsLeaveTheSerial) {
  // One more than the count byte of the values can hold.
  std::vector<int32_t> tooMany(256, 1);
  const int32_t big[] = {65536};
  const int32_t ok[] = {1};
  // The amount has 32 bits on the wire and may be meant as signed or unsigned, so the range runs
  // from -2^31 to 2^32-1. The last two amounts lie one step outside each end.
  RunRequestRows({
      vdtest::Refused("256 values", [&](auto& s) { s.SendCmd107(1, tooMany, {}, 0); }),
      vdtest::Refused("value above 16 bits", [&](auto& s) { s.SendCmd107(1, big, {}, 0); }),
      vdtest::Refused("effect above 16 bits", [&](auto& s) { s.SendCmd107(1, ok, big, 0); }),
      vdtest::Refused("event index above 16 bits", [&](auto& s) { s.SendCmd107(65536, ok, {}, 0); }),
      vdtest::Refused("amount below -2^31", [&](auto& s) { s.SendCmd107(1, ok, {}, -2147483649LL); }),
      vdtest::Refused("amount above 2^32-1", [&](auto& s) { s.SendCmd107(1, ok, {}, 4294967296LL); }),
      vdtest::Refused("111 effect above 16 bits", [](auto& s) { s.SendCmd111(1, 65536); }),
  });
}
