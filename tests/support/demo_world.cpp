#include "support/demo_world.h"

#include <algorithm>
#include <array>

#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/shop_payloads.h"
#include "support/state_block_writer.h"
#include "support/test_gateway.h"

namespace vdtest {

namespace {

constexpr uint32_t kWalkEveryMs = 4000;

// A 32-bit little-endian value of a request; At + 4 lies inside it.
int32_t Int32At(const std::string& P, size_t At) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(P[At])) |
                              static_cast<uint32_t>(static_cast<uint8_t>(P[At + 1])) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(P[At + 2])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(P[At + 3])) << 24);
}
// The battle map is entered within a second of the battle's start.
constexpr uint32_t kRosterAfterMs = 1500;
constexpr uint32_t kCountdownAfterMs = 200;
// The new Go game follows the table's start once the board stands.
constexpr uint32_t kGoAfterMs = 500;

constexpr uint16_t DemoItemColour(int r, int g, int b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
// Year 2, first day, the noon double-hour (6), its third quarter: full daylight.
constexpr int32_t kCalendarAtNoon = 34560 + 6 * 8 + 3;

// Where the men walk, in turn: Bob along the road, Ann around the stones.
struct DemoWalk {
  int32_t id;
  uint16_t fromX, fromY, toX, toY;
};
const std::array<DemoWalk, 4> kDemoWalks = {{
    {77, 420, 260, 520, 300},
    {78, 200, 300, 260, 380},
    {77, 520, 300, 420, 260},
    {78, 260, 380, 200, 300},
}};

}  // namespace

bool IsChatRequest(const DecodedRequest& Request) {
  switch (Request.code) {
    case 2:
      return !Request.payload.empty() && static_cast<uint8_t>(Request.payload[0]) != 255;
    case 3:
    case 4:
      return true;
    default:
      return false;
  }
}

const std::vector<DemoMan>& DemoMen() {
  static const std::vector<DemoMan> men = {{77, "Bob", 420, 260, 1}, {78, "Ann", 200, 300, 128}};
  return men;
}

std::optional<DemoCharacter> DemoCharacterOfCreate(const std::string& body) {
  // Start place (2), name and nickname with their lengths, seven attributes,
  // face, figure, birthday month and day.
  DemoCharacter c;
  size_t at = 2;
  auto text = [&](std::string& out) {
    if (at >= body.size()) return false;
    const size_t n = static_cast<uint8_t>(body[at++]);
    if (at + n > body.size()) return false;
    out = body.substr(at, n);
    at += n;
    return true;
  };
  if (!text(c.name) || !text(c.nickname) || at + 11 > body.size()) return std::nullopt;
  for (uint8_t& a : c.attributes) a = static_cast<uint8_t>(body[at++]);
  c.face = static_cast<uint8_t>(body[at++]);
  c.figure = static_cast<uint8_t>(body[at++]);
  c.birthMonth = static_cast<uint8_t>(body[at++]);
  c.birthDay = static_cast<uint8_t>(body[at++]);
  return c;
}

const std::vector<DemoBagItem>& DemoBagItems() {
  static const std::vector<DemoBagItem> items = {
      {1001, "演示长剑", 1, 1, DemoItemColour(200, 200, 210)},
      {1002, "演示短刀", 2, 2, DemoItemColour(230, 180, 60)},
      {1003, "演示铁枪", 3, 3, DemoItemColour(120, 160, 220)},
      {1004, "演示木棍", 4, 4, DemoItemColour(160, 110, 60)},
  };
  return items;
}

const std::vector<DemoGoods>& DemoShopGoods() {
  static const std::vector<DemoGoods> goods = {
      {{1005, "演示宝刀", 2, 5, DemoItemColour(220, 60, 60)}, 120},
      {{1006, "演示竹棍", 4, 6, DemoItemColour(90, 200, 90)}, 45},
  };
  return goods;
}

std::string DemoEnterWorldPayload(const DemoCharacter& c) {
  BasicManInfo own;
  own.id = kDemoOwnId;
  own.name = c.name;
  own.nickname = c.nickname;
  own.map = kDemoMapId;
  own.x = kDemoOwnX;
  own.y = kDemoOwnY;
  // Essence, life, spirit and inner force for the gauges; the seven
  // attributes, the sex, the portrait and the figure as created.
  StatusBlockWriter block;
  block.Word(1, 100)
      .Word(3, 90)
      .Int(5, kDemoMaxQi)
      .Int(9, kDemoStartQi)
      .Word(13, 80)
      .Word(15, 64)
      .Int(17, 500)
      .Int(21, 800);
  for (size_t i = 0; i < c.attributes.size(); ++i) block.Byte(25 + i, c.attributes[i]);
  block.Byte(146, c.face >= 128 ? 2 : 1).Byte(517, c.face).Byte(518, c.figure);
  block.Int(88, static_cast<int32_t>(kDemoStartMoney));
  block.Word(33, kDemoStartStudyPoints);
  std::vector<ListedItem> bag;
  for (const DemoBagItem& item : DemoBagItems()) bag.push_back({item.id, 0, 100});
  bag.push_back({DemoCabinetItem().id, 0, 100});
  const std::string fullState = FullStateBody(bag, std::array<ListedItem, 9>{}, block, FullStateTail{});
  return EnterWorldPayload(kCalendarAtNoon, fullState, BasicManInfoBytes(own));
}

std::string DemoEnterWorldPayload(const std::string& name) {
  DemoCharacter c;
  c.name = name;
  return DemoEnterWorldPayload(c);
}

std::string DemoMenPayload() {
  std::vector<ManEntry> entries;
  for (const DemoMan& m : DemoMen()) {
    ManRecord r;
    r.x = m.x;
    r.y = m.y;
    r.name = m.name;
    r.figure = m.figure;
    r.face = m.figure;  // the portrait of the first face of the sex
    entries.push_back({m.id, kDemoMapId, r});
  }
  return MenInfoPayload(entries);
}

void DemoWorldServer::OnRequest(const DecodedRequest& Request) {
  switch (Request.code) {
    case 1:
      if (existing_) {
        events_.push_back("login request received: entering with the character");
        gw_.SendHandshake(Bytes({1, 2, 3, 4}),
                          LoginForEntry(character_.name, "login", {10, 11, 12, 13, 14, 15, 16}, kDemoOwnId, 1));
        return;
      }
      events_.push_back("login request received: the account creates its character");
      gw_.SendHandshake(Bytes({1, 2, 3, 4}),
                        LoginForCreation(protocol::kLoginMarkerCreate, {10, 11, 12, 13, 14, 15, 16}, kDemoOwnId));
      return;
    case 32:
      // The name check: [1][name]; every name is free here.
      if (Request.payload.size() > 1) character_.name = Request.payload.substr(1);
      gw_.SendMessage(37, std::string(1, 0));
      return;
    case 25:
      if (inWorld_) return;
      // [slot][the form's body]: the world shows the character as it was made.
      if (Request.payload.size() > 1)
        if (std::optional<DemoCharacter> made = DemoCharacterOfCreate(Request.payload.substr(1))) character_ = *made;
      events_.push_back("entering map 1000");
      gw_.SendMessage(30, DemoEnterWorldPayload(character_));
      gw_.SendMessage(2, DemoMenPayload());
      gw_.SendMessage(188, DemoHouseListPayload(character_.name));
      gw_.SendMessage(49, std::string());
      gw_.SendMessage(20, std::string(1, 1) + GBK("欢迎来到演示世界，点地面即可行走"));
      inWorld_ = true;
      return;
    case 2:
    case 3:
    case 4:
      // Code 2 with 255 is the client's report of the server address it
      // reached, not a line of chat: nobody answers it.
      if (!inWorld_ || !IsChatRequest(Request)) return;
      events_.push_back("chat line received: Bob answers");
      gw_.SendMessage(4, ChatPayload(1, 77, GBK("你好，") + character_.name));
      return;
    case 17:
      if (inWorld_) Emote(Request);
      return;
    case 9:
      if (inWorld_) OpenShop(Request);
      return;
    case 10:
      if (inWorld_) Buy(Request);
      return;
    case 28:
      if (inWorld_) Trade(Request);
      return;
    case 48:
    case 215:
    case 216:
    case 227:
    case 229:
    case 230:
      if (inWorld_) Battle(Request);
      return;
    case 152:
      if (inWorld_) Table(Request);
      return;
    case 8:
    case 157:
      if (inWorld_) House(Request);
      return;
    case 43:
      // After a purchase the shop asks again what the own goods fetch: the
      // demo shop buys nothing.
      if (inWorld_) gw_.SendMessage(27, StoreListPayload({}));
      return;
    default:
      return;
  }
}

std::vector<ServerMessage> DemoShopAnswer() {
  std::vector<ShopGoodsRow> rows;
  for (const DemoGoods& g : DemoShopGoods()) rows.push_back({g.item.id, 0, g.price});
  return {{9, ShopPricesPayload(0, rows)}, {27, StoreListPayload({})}};
}

void DemoWorldServer::Emote(const DecodedRequest& Request) {
  // [target id][emote][viewer ids...].
  const std::string& p = Request.payload;
  if (p.size() < 5 || Int32At(p, 0) != kDemoOwnId) return;
  const uint8_t emote = static_cast<uint8_t>(p[4]);
  events_.push_back("emote " + std::to_string(emote) + " at oneself");
  gw_.SendMessage(19, PayloadBuilder().Int(kDemoOwnId).Int(kDemoOwnId).Byte(emote).Bytes());
}

void DemoWorldServer::OpenShop(const DecodedRequest& Request) {
  // [shop number word][serial][check].
  if (Request.payload.size() < 2) return;
  const int32_t shop = static_cast<uint8_t>(Request.payload[0]) | static_cast<uint8_t>(Request.payload[1]) << 8;
  if (shop != kDemoShopNumber) return;
  events_.push_back("the seller shows his goods");
  for (const ServerMessage& m : DemoShopAnswer()) gw_.SendMessage(m.code, m.payload);
}

void DemoWorldServer::Buy(const DecodedRequest& Request) {
  // Entries of [id word][value word][price dword]: each bought at the
  // shop's own price while the money lasts.
  std::vector<ShopResultRow> results;
  for (size_t at = 0; at + 8 <= Request.payload.size(); at += 8) {
    const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(Request.payload[at]) |
                                              static_cast<uint8_t>(Request.payload[at + 1]) << 8);
    const auto goods = std::find_if(DemoShopGoods().begin(), DemoShopGoods().end(),
                                    [&](const DemoGoods& g) { return g.item.id == id; });
    if (goods == DemoShopGoods().end()) continue;
    const uint32_t price = static_cast<uint32_t>(goods->price);
    if (price > money_) {
      results.push_back({.status = 3, .id = id});
      continue;
    }
    money_ -= price;
    results.push_back({.status = 1, .id = id, .money = static_cast<int32_t>(money_)});
    events_.push_back("sold " + std::string(goods->item.name) + ", money left " + std::to_string(money_));
  }
  gw_.SendMessage(10, BuyResultPayload(results));
}

void DemoWorldServer::Trade(const DecodedRequest& Request) {
  const std::string& p = Request.payload;
  if (p.size() < 2 || p[0] != 1) return;
  auto int32At = [&](size_t at) { return Int32At(p, at); };
  const uint8_t sub = static_cast<uint8_t>(p[1]);
  const int32_t bob = DemoMen().front().id;
  if (sub == 1 && p.size() >= 6) {
    // The invitation: only Bob trades.
    if (int32At(2) != bob || trading_) return;
    trading_ = true;
    events_.push_back("Bob accepts the trade");
    gw_.SendMessage(31, PayloadBuilder().Int(kDemoOwnId).Int(bob).Bytes());
    gw_.SendMessage(32, TradeItemPayload(bob, 1, kDemoBobOfferItem, 0, 100));
    gw_.SendMessage(33, PayloadBuilder().Int(bob).Int(kDemoBobOfferMoney).Bytes());
    return;
  }
  if (!trading_) return;
  if (sub == 3 && p.size() >= 10) {
    // [action][the item text: 16-bit length, id, value][slot byte]: what
    // the player offers or takes back stands on the player's side.
    const uint8_t action = static_cast<uint8_t>(p[2]);
    const size_t length = static_cast<uint8_t>(p[3]) | static_cast<uint8_t>(p[4]) << 8;
    if (length < 4 || p.size() < 5 + length + 1) return;
    const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(p[5]) | static_cast<uint8_t>(p[6]) << 8);
    const uint16_t value = static_cast<uint16_t>(static_cast<uint8_t>(p[7]) | static_cast<uint8_t>(p[8]) << 8);
    const uint8_t byte = static_cast<uint8_t>(p[5 + length]);
    gw_.SendMessage(32, TradeItemPayload(kDemoOwnId, action, id, value, byte));
    return;
  }
  if (sub == 4 && p.size() >= 6) {
    offeredMoney_ = static_cast<uint32_t>(std::max(0, int32At(2)));
    gw_.SendMessage(33, PayloadBuilder().Int(kDemoOwnId).Int(int32At(2)).Bytes());
    return;
  }
  if (sub == 2 && p.size() >= 3) {
    switch (static_cast<uint8_t>(p[2])) {
      case 0:  // the window closed: the trade is off
        trading_ = false;
        gw_.SendMessage(35, PayloadBuilder().Byte(0).Int(kDemoOwnId).Bytes());
        return;
      case 1:  // the player confirms: Bob too, then the final question
        gw_.SendMessage(35, PayloadBuilder().Byte(1).Int(bob).Bytes());
        gw_.SendMessage(35, std::string(1, 4));
        return;
      case 3:  // the final yes: done
        trading_ = false;
        money_ = money_ - std::min(money_, offeredMoney_) + static_cast<uint32_t>(kDemoBobOfferMoney);
        offeredMoney_ = 0;
        events_.push_back("the trade with Bob is done");
        gw_.SendMessage(34, std::string());
        return;
      case 4:
        trading_ = false;
        return;
      default:
        return;
    }
  }
}

void DemoWorldServer::SendBattleRoster() {
  // Both fighters once the client stands on the battle map (its cell
  // report, or a moment after the battle began).
  if (!battle_ || rosterSent_) return;
  rosterSent_ = true;
  gw_.SendMessage(
      220,
      RosterPayload({{.id = kDemoOwnId, .camp = 1, .row = kDemoBattleRow, .col = kDemoBattleOwnCol, .life = ownLife_},
                     {.id = kDemoMasterFighterId,
                      .camp = 2,
                      .row = kDemoBattleRow,
                      .col = kDemoBattleMasterCol,
                      .life = masterLife_,
                      .maxLifeFlag = 1,
                      .maxLife = 100}}));
  // The speeds: the own fighter acts often, the master moves two cells.
  gw_.SendMessage(
      213,
      PayloadBuilder().Word(2).Int(kDemoOwnId).Byte(10).Byte(3).Int(kDemoMasterFighterId).Byte(60).Byte(2).Bytes());
}

void DemoWorldServer::Battle(const DecodedRequest& Request) {
  const std::string& p = Request.payload;
  if (Request.code == 48) {
    if (battle_) return;
    battle_ = true;
    rosterSent_ = false;
    battleStart_ = 0;
    strikePending_ = false;
    masterLife_ = 100;
    ownLife_ = qi_;
    events_.push_back("the drill master accepts the challenge");
    gw_.SendMessage(209, BattleEntryPayload(1, kDemoChallengeMap));
    // The own fighter on its cell from the start: the battle's first step
    // centres the view on it, and the master arrives beside it later.
    gw_.SendMessage(
        220, RosterPayload(
                 {{.id = kDemoOwnId, .camp = 1, .row = kDemoBattleRow, .col = kDemoBattleOwnCol, .life = ownLife_}}));
    return;
  }
  if (!battle_) return;
  if (Request.code == 227) SendBattleRoster();

  if (Request.code == 229 || Request.code == 230) {
    // The client's outcome: the own fighter may leave for the map.
    events_.push_back("the battle is over: back to map 1000");
    battle_ = false;
    gw_.SendMessage(230, PayloadBuilder().Int(kDemoOwnId).Bytes());
    return;
  }
  if (Request.code == 215 && p.size() >= 16) {
    // The own action as every client sees it: id, state, armed flag, action,
    // effect kind, the cells and the facing, as the request gave them.
    gw_.SendMessage(215, p.substr(0, 16));
    strikePending_ = true;
    return;
  }
  if (Request.code == 216 && masterLife_ > 0) {
    // The hit report: the attacker, the count of fighters the act reached
    // and their ids. The client reports the master's strikes too (it drives
    // the battle's NPCs); only the player's strike that reached the master
    // costs him life: he loses 60, then strikes back.
    // One attack request is one strike, however often its act is reported.
    if (!strikePending_ || p.size() < 5 || Int32At(p, 0) != kDemoOwnId) return;
    bool reached = false;
    for (size_t k = 0, count = static_cast<uint8_t>(p[4]); k < count && 9 + 4 * k <= p.size(); ++k)
      reached = reached || Int32At(p, 5 + 4 * k) == kDemoMasterFighterId;
    if (!reached) return;
    strikePending_ = false;
    masterLife_ = std::max(0, masterLife_ - 60);
    ownLife_ = std::max(1, ownLife_ - kDemoMasterStrike);
    qi_ = ownLife_;
    events_.push_back("the master has " + std::to_string(masterLife_) + " life left");
    gw_.SendMessage(216, PayloadBuilder().Byte(0).Int(kDemoMasterFighterId).Int(masterLife_).Bytes());
    if (masterLife_ == 0) {
      // The master falls: the battle's countdown runs; the client decides
      // the battle by the battle map's end rule and reports it.
      events_.push_back("the drill master falls");
      // The win's study points and combat experience, as the server
      // awards them: the own character's values by their codes.
      studyPoints_ = static_cast<uint16_t>(std::min<uint32_t>(studyPoints_ + kDemoWinStudyPoints, 65535));
      combatExp_ += kDemoWinCombatExp;
      gw_.SendMessage(123, PayloadBuilder().Byte(40).Flagged(studyPoints_).Byte(43).Flagged(combatExp_).Bytes());
      countdownDue_ = true;
      countdownFrom_ = 0;
      return;
    }
    gw_.SendMessage(215, PayloadBuilder()
                             .Int(kDemoMasterFighterId)
                             .Byte(2)
                             .Byte(2)
                             .Int(1)
                             .Byte(0)
                             .Byte(kDemoBattleRow)
                             .Byte(kDemoBattleMasterCol)
                             .Byte(kDemoBattleRow)
                             .Byte(kDemoBattleOwnCol)
                             .Byte(6)
                             .Bytes());
    gw_.SendMessage(216, PayloadBuilder().Byte(0).Int(kDemoOwnId).Int(ownLife_).Bytes());
  }
}

void DemoWorldServer::Tick(uint32_t NowMs) {
  if (!inWorld_) return;
  if (battle_ && !rosterSent_) {
    if (battleStart_ == 0) battleStart_ = NowMs == 0 ? 1 : NowMs;
    if (NowMs - battleStart_ >= kRosterAfterMs) SendBattleRoster();
  }
  if (countdownDue_) {
    if (countdownFrom_ == 0) countdownFrom_ = NowMs == 0 ? 1 : NowMs;
    if (NowMs - countdownFrom_ >= kCountdownAfterMs) {
      gw_.SendMessage(244, std::string(1, '\x02'));
      countdownDue_ = false;
    }
  }
  if (goStarting_) {
    if (goStart_ == 0) goStart_ = NowMs == 0 ? 1 : NowMs;
    if (NowMs - goStart_ >= kGoAfterMs) {
      // The seat flag 2: the second seat (the player) holds black.
      gw_.SendMessage(184, PayloadBuilder().Byte(100).Byte(2).Int(0).Int(0).Bytes());
      goStarting_ = false;
    }
  }
  if (lastWalk_ != 0 && NowMs - lastWalk_ < kWalkEveryMs) return;
  lastWalk_ = NowMs == 0 ? 1 : NowMs;
  const DemoWalk& w = kDemoWalks[walkStep_ % kDemoWalks.size()];
  ++walkStep_;
  gw_.SendMessage(6, MenWalkPayload({{w.id, w.fromX, w.fromY, w.toX, w.toY}}));
}

std::vector<std::string> DemoWorldServer::TakeEvents() {
  std::vector<std::string> out;
  out.swap(events_);
  return out;
}

}  // namespace vdtest
