// Seeds of the targets that need the whole client: server frames and
// messages, the per-character files, cursors and list payloads.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/game_set.h"
#include "fuzz_support.h"
#include "seeds.h"
#include "support/arena_payloads.h"
#include "support/battle_roster_world.h"
#include "support/code93_payloads.h"
#include "support/cursor_writer.h"
#include "support/demo_data.h"
#include "support/demo_world.h"
#include "support/gameset_writers.h"
#include "support/growth_writers.h"
#include "support/handler_messages.h"
#include "support/headless_game.h"
#include "support/house_room_payloads.h"
#include "support/house_world.h"
#include "support/list_payloads.h"
#include "support/payload_builder.h"
#include "support/pell_game_fixtures.h"
#include "support/player_list_writer.h"
#include "support/shop_payloads.h"
#include "windows/list_window.h"

namespace {

using Seeds = vdfuzz::Seeds;
using vdfuzz::JoinParts;
using vdfuzz::SeedByte;
using vdtest::Bytes;
using vdtest::PayloadBuilder;

Seeds CursorSeeds() {
  vdtest::CursorPicture p;
  p.rows = {"..kk", ".wrk", "gbw.", "kkkk"};
  p.hotX = 1;
  p.hotY = 2;
  Seeds seeds;
  for (int bits : {4, 8, 24, 32}) {
    p.bits = bits;
    seeds.push_back(vdtest::WriteCurFile(p));
  }
  vdtest::AniLayout ani;
  ani.frames = {p, p};
  ani.frames[1].rows = {"rr", "gg"};
  seeds.push_back(vdtest::WriteAniFile(ani));
  ani.rate = {3, 9, 4};
  ani.seq = {1, 0, 1};
  seeds.push_back(vdtest::WriteAniFile(ani));
  return seeds;
}

Seeds CharacterFileSeeds() {
  vdtest::OptionsFileFields f;
  f.music = 1;
  f.commands[0] = {1000, 2008, -1, 32767, -32768, 8004, 0, 6001};
  f.block2[3] = 1;
  const std::string options = vdtest::OptionsFile(f);
  const std::vector<std::string> files = {
      options,
      vdtest::BlockListFile({5, 77}),
      vdtest::FriendListFile({{"ab", "friend", 301}, {"__", "x", 2, 17}}),
      "5*blocked\r\n\r\n6*\r\n",
      " friend \r\nsomeone\r\n",
      "bk line\r\n",
      vdtest::NoteFile({"12:00:killed by x", "11:00:killed by y"}),
      vdtest::NoteFile({"killed z"}, 3),
      vdtest::MusicFile(1, "SCENE1"),
      std::string("\x01\x00\x01\x02", 4),
  };
  return {JoinParts(files, Bytes({0xFF, 0x03})), JoinParts(files, Bytes({0x01, 0x00})),
          JoinParts({options.substr(0, 100)}, Bytes({0x01, 0x00})),
          JoinParts({options.substr(0, 600), "", "", "", "", "", "", "", vdtest::MusicFile(0, ""), "\x02"},
                    Bytes({0x19, 0x02})),
          JoinParts(files, Bytes({0xE6, 0x00}))};
}

// -- Messages --

Seeds ReceivePathSeeds() {
  using vdtest::PacketA;
  using vdtest::PacketB;
  using vdtest::ServerFrame;
  const std::string seed = Bytes({0xA1, 0xB2, 0xC3, 0xD4});
  return {
      SeedByte(0) + ServerFrame(PacketA(7, Bytes({1, 2, 3}))) + ServerFrame(PacketB(9, std::string(40, 'x'))),
      SeedByte(6) + ServerFrame(PacketA(4, PayloadBuilder().Byte(2).String16("hello").Int(5))),
      SeedByte(0) + ServerFrame(PacketA(93, vdtest::Code93(3, 2).Byte(2))) + ServerFrame(PacketA(151, Bytes({11, 0}))),
      SeedByte(0) + ServerFrame(PacketA(20, PayloadBuilder().Byte(2).String16("notice")) + PacketA(51, Bytes({1, 2}))),
      SeedByte(1) + ServerFrame(PacketA(5, Bytes({1, 2, 3, 4}))) +
          ServerFrame(PacketA(1, Bytes({1}) + seed + Bytes({7}))),
      SeedByte(1) + ServerFrame(vdtest::HandshakePacketB(vdtest::HandshakeCodeWordFor(1), Bytes({1}) + seed)),
      SeedByte(0) + ServerFrame(PacketA(230, Bytes({1, 2, 3, 4, 5, 6}))),
  };
}

Seeds Code93Seeds() {
  using vdtest::Code93;
  return {
      Code93(1, 2),
      Code93(2, 1).Byte(5).Int(37415),
      Code93(2, 3).Word(0xFE).Int(501).Int(0),
      Code93(3, 2).Byte(15),
      Code93(4, 2).Byte(0),
      Code93(5).Word(20).Byte(1).Int(37415).String16(""),
      vdtest::AppendNoticeParams(Code93(5).Word(28), {{3, "x"}, {-1, "yy"}}),
      Code93(6).Int(1022).Int(12),
      Code93(7).Byte(1).Int(9001),
      Code93(12).Int(5),
      vdtest::EffectStarts(1, {{501, 1, 3725000, 1, 2, 3}, {7, 0, 0, 0, 0, 0}}),
      Code93(9, 1)
          .Word(2)
          .String16(vdtest::RewardRecord(8, 1, 37415, 2))
          .String16(vdtest::RewardRecord(9, 0, 13, 1, 3)),
  };
}

Seeds ListPayloadSeeds() {
  // The selector bytes follow the order of the target's kinds.
  return {
      SeedByte(0) + vdtest::BountyPayload({{"alice", 100}, {"bob", 7}}),
      SeedByte(1) + vdtest::NamesPayload({"gm1", "alice"}),
      SeedByte(2) + vdtest::NamesPayload({"mentor"}),
      SeedByte(3) + vdtest::ShipForSalePayload(2, "junk", {{1, 50}, {2, 99}}),
      SeedByte(4) + vdtest::SchoolMembersPayload({{150, "master1", 0}, {999, "x", 1}}),
      SeedByte(5) + vdtest::SchoolMembersPayload({{100, "m2", 1}}),
      SeedByte(6) + vdtest::RosterPayload({{"alice", "elder", 1}, {"bob", "", 0}}),
      SeedByte(7) + vdtest::SchoolGoodsPayload({{7, 0, 50, 3}, {11001, 2, 0, 1}}),
      SeedByte(7) + vdtest::SchoolGoodsPayload({{7, 0, 50, 3}}, 9),
      SeedByte(8) + vdtest::AmnestyPayload({{150, "alice", 1, 30}}),
      SeedByte(9) + vdtest::BlacklistPayload(3, {{150, "alice", 2, 1, 1}}),
      SeedByte(10) + vdtest::PunishmentPayload({{"bob", 5}}),
      SeedByte(11) + vdtest::PregnancyPayload(40000.5, 40010.25),
      SeedByte(12),
      SeedByte(13) + vdtest::TakeBackText({{"1", "12", "child"}, {"0", "3", "other"}}),
  };
}

// Every handler test message alone, and all of them in one input.
Seeds DispatchSeeds() {
  std::vector<vdtest::ServerMessage> messages = vdtest::LoginAndWorldMessages();
  for (vdtest::ServerMessage& m : vdtest::MenItemsChatMessages()) messages.push_back(std::move(m));
  for (vdtest::ServerMessage& m : vdtest::MapChangeMessages()) messages.push_back(std::move(m));
  for (vdtest::ServerMessage& m : vdtest::MapMarkMessages()) messages.push_back(std::move(m));
  for (vdtest::ServerMessage& m : vdtest::ShopTradeMessages()) messages.push_back(std::move(m));
  Seeds seeds;
  for (const vdtest::ServerMessage& m : messages) seeds.push_back(vdtest::DispatchInput({m}));
  seeds.push_back(vdtest::DispatchInput(messages));
  return seeds;
}

Seeds PayloadReaderSeeds() {
  const std::string payload = PayloadBuilder().Byte(1).Word(2).Int(-3).DWord(4).Int64(5).Double(6.5).String16("text");
  return {JoinParts({payload}, {}) + Bytes({1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
          JoinParts({payload}) + Bytes({0x80, 0x85, 0x07, 0x11, 0x27, 0x33, 0x49, 0x62}),
          JoinParts({vdtest::NameField("alice") + vdtest::ShortField("bob", 16)}) + Bytes({7, 28, 9, 0x89, 3})};
}

// The live world's inputs: the leading byte (0x80: run a frame; bits 0x70:
// the context, see live_world_fuzzer.cpp), then the messages. The men walk,
// talk, drop and take items; each message alone, once with a frame and once
// without, and all of them in one input. Then the messages of each context:
// the battle messages 209 to 253 (and 195 to 208) on the demo's battle map,
// the house's 187 and 188 in the house room, the table games' 184 at a table,
// the shop and trade messages with the trade windows open, and the card
// windows' market lists, market and recharge results and collection bits.
std::string LiveInput(int Context, bool Frame, const std::vector<vdtest::ServerMessage>& Messages,
                      bool Refocus = false) {
  return SeedByte((Frame ? 0x80 : 0) | Context << 4 | (Refocus ? 0x08 : 0)) + vdtest::DispatchInput(Messages);
}

// A battle message of code Code about the fighter Id: the id, a cell and a
// few bytes after it, the shape most battle messages start with.
vdtest::ServerMessage FighterMessage(uint8_t Code, int32_t Id, uint8_t Row, uint8_t Col) {
  return {Code, PayloadBuilder().Int(Id).Byte(Row).Byte(Col).Byte(2).Byte(1).Int(100).Word(3)};
}

Seeds LiveWorldSeeds() {
  constexpr int kPlain = 0, kBattle = 1, kHouse = 2, kTable = 3, kTrade = 4, kCards = 5;
  std::vector<vdtest::ServerMessage> messages = vdtest::MenItemsChatMessages();
  const std::vector<vdtest::DemoMan>& men = vdtest::DemoMen();
  for (const vdtest::DemoMan& m : men)
    messages.push_back({6, vdtest::MenWalkPayload(
                               {{m.id, m.x, m.y, static_cast<uint16_t>(m.x + 60), static_cast<uint16_t>(m.y + 40)}})});
  messages.push_back({4, vdtest::ChatPayload(1, men[1].id, "hi", {{1, 2, 3}})});
  messages.push_back({8, vdtest::MapChangePayload(vdtest::kDemoMapId, 100, 120, 0)});
  messages.push_back({2, vdtest::DemoMenPayload()});
  Seeds seeds;
  for (size_t i = 0; i < messages.size(); ++i) seeds.push_back(LiveInput(kPlain, i % 2 == 0, {messages[i]}));
  seeds.push_back(LiveInput(kPlain, true, messages));

  // The battle: the own fighter (42) and the NPC fighter of slot 1 stand on
  // the grid of 41 x 41 cells.
  constexpr int32_t kOwn = vdtest::HeadlessGame::kOwnId, kNpc = 100'100'001;
  std::vector<vdtest::ServerMessage> battle;
  for (int code = 195; code <= 253; ++code) {
    const auto c = static_cast<uint8_t>(code);
    battle.push_back(FighterMessage(c, code % 2 == 0 ? kOwn : kNpc, 12, 13));
  }
  battle.push_back({220, vdtest::RosterPayload({{.id = kOwn, .camp = 1, .row = 11, .col = 11, .life = 400},
                                                {.id = kNpc, .camp = 2, .row = 30, .col = 31, .life = 90}})});
  battle.push_back({212, PayloadBuilder().Int(kNpc).Byte(15).Byte(16)});
  battle.push_back({211, PayloadBuilder().Int(kOwn).Byte(12).Byte(12).Byte(1)});
  battle.push_back({236, PayloadBuilder().Int(kOwn).Int(412701)});
  for (const vdtest::ServerMessage& m : battle) seeds.push_back(LiveInput(kBattle, m.code % 3 == 0, {m}));
  seeds.push_back(LiveInput(kBattle, true, battle));
  // The arena's fighters placed (252/34), added (252/35) and set up from
  // their records (252/4) on cells at and past the grid's edge, each followed
  // by the window regaining the focus.
  std::vector<vdtest::ServerMessage> arena = {{252, vdtest::ArenaRoster(1, {{kOwn, 1}})}};
  for (const auto& [row, col] :
       std::vector<std::pair<uint8_t, uint8_t>>{{250, 250}, {250, 251}, {251, 0}, {255, 255}}) {
    arena.push_back({252, PayloadBuilder().Byte(34).Int(kOwn).Word(row).Word(col)});
    arena.push_back({252, PayloadBuilder().Byte(34).Int(kNpc).Word(row).Word(col)});
    arena.push_back({252, vdtest::ArenaNpcAdded(vdtest::ArenaNpcId(2, 1), 2, row, col, 0, 1, 0, 100, 100)});
    vdtest::ArenaBlocks blocks;
    blocks.row = row;
    blocks.col = col;
    arena.push_back({252, vdtest::ArenaFullRecords(0, {{kOwn, blocks}})});
  }
  for (const vdtest::ServerMessage& m : arena) seeds.push_back(LiveInput(kBattle, true, {m}, true));
  seeds.push_back(LiveInput(kBattle, true, arena, true));

  // The house room: arranging, the layout, the stock, and 188's house lists.
  const std::vector<vdtest::ServerMessage> house = {
      {187, vdtest::ArrangementGrantPayload(vdtest::kDemoHouseMap, {{3, 4}, {5, 1}}, {{1, 5, 6}})},
      {187, vdtest::ArrangementBusyPayload(vdtest::kDemoHouseMap, 77)},
      {187, vdtest::ArrangementResultPayload(1)},
      {187, vdtest::RoomLayoutPayload(2, 3, {{1, 4, 5}, {7, 10, 2}})},
      {187, vdtest::FurnitureStockPayload(vdtest::kDemoHouseMap, {{1, 3}, {9, 2}})},
      {188, vdtest::HouseListPayload(16, vdtest::kDemoHouseMap, {vdtest::HouseRecordFields{}})},
      {188, PayloadBuilder().Byte(46).Word(2).Word(1).Word(0).Word(3).Word(2).Word(1).Word(1)},
      {188, PayloadBuilder().Byte(64).Byte(2)},
  };
  for (const vdtest::ServerMessage& m : house) seeds.push_back(LiveInput(kHouse, true, {m}));
  seeds.push_back(LiveInput(kHouse, true, house));

  // A table game: the tile and card tables' seats and a play.
  const std::vector<vdtest::ServerMessage> table = {
      {184, vdtest::TileSeats({kOwn, men[0].id, men[1].id, 0}, 30, 1, 100, 10, 1)},
      {184, vdtest::CardSeating({kOwn, men[0].id, 0, 0}, 20, 1, 50, 2)},
      {184, vdtest::CardPlay(kOwn, 1, {3, 4, 5})},
      {184, vdtest::CardPlay(men[0].id, 7, {})},
  };
  for (const vdtest::ServerMessage& m : table) seeds.push_back(LiveInput(kTable, true, {m}));
  seeds.push_back(LiveInput(kTable, true, table));

  // The trade windows: the shop and trade messages with the windows open,
  // and the demo seller's shop answering its own goods: the lists again, a
  // purchase and a refused one, a sale, prices changing.
  std::vector<vdtest::ServerMessage> trade = vdtest::ShopTradeMessages();
  const uint16_t goods = vdtest::DemoShopGoods().front().item.id;
  for (vdtest::ServerMessage& m : vdtest::DemoShopAnswer()) trade.push_back(std::move(m));
  trade.push_back({27, vdtest::StoreListPayload({{goods, 0, 0, 40}, {goods, 1, 9, 15}})});
  trade.push_back({10, vdtest::BuyResultPayload({{1, goods, 0, 0, 700}, {3, goods, 0, 0, 0}})});
  trade.push_back({52, vdtest::SellResultPayload({{1, goods, 0, 0, 740}, {2, goods, 0, 0, 0}})});
  trade.push_back({10, vdtest::BuyResultPayload({{2, goods, 0, 0, 0}})});
  for (size_t i = 0; i < trade.size(); ++i) seeds.push_back(LiveInput(kTrade, i % 2 == 0, {trade[i]}));
  seeds.push_back(LiveInput(kTrade, true, trade));

  // The card windows: market lists (none, a page and more than the 14 rows
  // shown, a cut listing), the market's and the recharge's results, the
  // collection's bits.
  std::vector<vdtest::ValueCardOfferFields> many;
  for (int i = 0; i < 20; ++i)
    many.push_back({.seller = 1000 + i, .points = static_cast<uint16_t>(50 * i), .price = 100 * i, .name = "s"});
  const std::string page = vdtest::ValueCardMarketPayload(
      {{.seller = men[0].id, .price = 900}, {.seller = kOwn, .itemCount = 3, .itemId = 1006, .kind = 1}});
  const std::vector<vdtest::ServerMessage> cards = {
      {169, vdtest::ValueCardMarketPayload({})},
      {169, page},
      {169, vdtest::ValueCardMarketPayload(many)},
      {169, page.substr(0, page.size() - 5)},
      {169, Bytes({106, 1})},
      {169, Bytes({107, 2})},
      {169, Bytes({108, 1})},
      {146, PayloadBuilder().Byte(0).Int(300).String16("ab00000012")},
      {146, Bytes({8})},
      {169, PayloadBuilder().Byte(151).Byte(52).Fill(800, 0x5A)},
      {169, PayloadBuilder().Byte(151).Byte(53).Word(16101)},
      {169, PayloadBuilder().Byte(151).Byte(54).Fill(50, 0x03)},
      {169, PayloadBuilder().Byte(151).Byte(55).Word(2)},
  };
  for (size_t i = 0; i < cards.size(); ++i) seeds.push_back(LiveInput(kCards, i % 2 == 0, {cards[i]}));
  seeds.push_back(LiveInput(kCards, true, cards));

  // The player's acts (code 0): each NPC service, then a click on the first
  // and on the second control of the window it opened (an OK, a Cancel) or
  // on a row inside it; a few activity and event commands; clicks on the
  // ground and right clicks.
  const auto act = [](std::vector<uint8_t> Bytes) {
    return vdtest::ServerMessage{0, std::string(Bytes.begin(), Bytes.end())};
  };
  for (uint8_t n = 0; n < 70; ++n) {
    seeds.push_back(LiveInput(kPlain, false, {act({0, n}), act({2, 0})}));
    seeds.push_back(LiveInput(kPlain, n % 2 == 0, {act({0, n}), act({2, 1}), act({2, 0})}));
    seeds.push_back(LiveInput(kPlain, false, {act({0, n}), act({3, 128, 100}), act({0x82, 0})}));
  }
  for (uint8_t n : {70, 90, 120, 160, 200, 236})
    seeds.push_back(LiveInput(kPlain, false, {act({0, n}), act({2, 0}), act({2, 1})}));
  seeds.push_back(LiveInput(kPlain, true, {act({1, 0x90, 0x01, 0x2C, 0x01}), act({0x81, 0x20, 0x01, 0x00, 0x01})}));
  return seeds;
}

}  // namespace

namespace vdfuzz {

void AddGameSeeds(SeedTargets& Targets) {
  Targets["character_files"] = CharacterFileSeeds;
  Targets["code93"] = Code93Seeds;
  Targets["cursor"] = CursorSeeds;
  Targets["dispatch"] = DispatchSeeds;
  Targets["list_payload"] = ListPayloadSeeds;
  Targets["live_world"] = LiveWorldSeeds;
  Targets["payload_reader"] = PayloadReaderSeeds;
  Targets["receive_path"] = ReceivePathSeeds;
}

}  // namespace vdfuzz
