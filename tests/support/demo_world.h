#pragma once
// The small world the demo gateway serves and the end-to-end test walks
// through: a new character "Hero" (id 4711) entering map 1000 at (300, 200),
// two other players, Bob and Ann, who walk about and answer the chat, a daily
// notice, and map 1001 beside it.
//
//   vdtest::DemoWorldServer world(gateway);
//   while (running) {
//     if (auto req = gateway.NextRequest()) world.OnRequest(*req);
//     world.Tick(nowMs);
//   }
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/demo_pictures.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"

namespace vdtest {

class TestGateway;

struct DemoMan {
  int32_t id;
  const char* name;
  uint16_t x, y;
  uint8_t figure;  // 1..9 men, 128..135 women
};

inline constexpr int32_t kDemoOwnId = 4711;
inline constexpr uint16_t kDemoMapId = 1000;
inline constexpr uint16_t kDemoOwnX = 300, kDemoOwnY = 200;
// Bob and Ann on map 1000.
const std::vector<DemoMan>& DemoMen();

// The character the demo account plays: what the new-character form sent.
struct DemoCharacter {
  std::string name = "Hero", nickname;
  uint8_t face = 1, figure = 1;  // 128 and above: a woman
  uint8_t birthMonth = 1, birthDay = 1;
  std::array<uint8_t, 7> attributes = {10, 11, 12, 13, 14, 15, 16};
};
// The character of a create request's body (after the slot byte); nothing
// when the body is cut short.
std::optional<DemoCharacter> DemoCharacterOfCreate(const std::string& body);
// The items the demo's bag holds (bag 1), with their table records and icons
// (support/demo_pictures.h writes both).
struct DemoBagItem {
  uint16_t id;
  const char* name;  // UTF-8
  uint8_t kind;
  uint16_t icon;  // "bm" picture number
  uint16_t rgb565;
};
const std::vector<DemoBagItem>& DemoBagItems();
// What the seller of map 1000 offers (shop number kDemoShopNumber), with
// their records and icons written beside the bag's, and the money the
// character starts with.
struct DemoGoods {
  DemoBagItem item;
  int32_t price;
};
inline constexpr int32_t kDemoShopNumber = 1;
inline constexpr uint32_t kDemoStartMoney = 1000;
const std::vector<DemoGoods>& DemoShopGoods();
// The server's answer to the request for the seller's shop: the goods with
// their prices (9), then the prices of the own goods (27, none: the demo
// shop does not buy), which opens the window.
std::vector<ServerMessage> DemoShopAnswer();
// What Bob puts on his side of a safe trade: one bamboo staff and money.
inline constexpr uint16_t kDemoBobOfferItem = 1006;
inline constexpr int32_t kDemoBobOfferMoney = 300;
// The drill master as a fighter: NPC ids are 100,000,000 + the table slot
// (1) times 100,000 + the NPC type, whose record gives the fighter his figure
// (the master's own kind, so that he is drawn with the NPC figure); and where
// both stand.
inline constexpr int32_t kDemoMasterFighterId = 100'000'000 + 1 * 100'000 + kDemoMasterKind;
inline constexpr uint8_t kDemoBattleRow = 20, kDemoBattleOwnCol = 20, kDemoBattleMasterCol = 21;
// The character's 气 as it enters the world (of its ceiling): the battle's
// own fighter starts with it, and each strike of the master costs 30 of it.
inline constexpr int32_t kDemoStartQi = 170, kDemoMaxQi = 200;
inline constexpr int32_t kDemoMasterStrike = 30;
// The study points the character starts with, and what a win over the
// master brings: study points and combat experience.
inline constexpr uint16_t kDemoStartStudyPoints = 100;
inline constexpr uint16_t kDemoWinStudyPoints = 20;
inline constexpr uint32_t kDemoWinCombatExp = 150;

// The player's house: plot 3 of land 21000, a type-3 house whose first
// floor is map 23005; a small cabinet (furniture item 49502, category 2) in
// the bag.
inline constexpr uint16_t kDemoHomeLand = 21000, kDemoHomeMap = 23005;
inline constexpr uint8_t kDemoHomePlot = 3, kDemoHomeType = 3;
inline constexpr uint8_t kDemoCabinetCategory = 2;
const DemoBagItem& DemoCabinetItem();
// The houses of land 21000 (code 188/16): the player's own.
std::string DemoHouseListPayload(const std::string& OwnerName);

// Bob's Go table in the game hall: table 1 of the first page, 10 minutes;
// the player who joins it plays black and moves first.
inline constexpr uint8_t kDemoGoTable = 1, kDemoGoMinutes = 10;

// The enter-world message (30) of the new character on map 1000.
std::string DemoEnterWorldPayload(const DemoCharacter& character);
std::string DemoEnterWorldPayload(const std::string& name);
// The men of map 1000 (message 2).
std::string DemoMenPayload();

// A line of chat: a channel line (2, but not the address report 2/255), a
// private line (3) or a nearby line (4).
bool IsChatRequest(const DecodedRequest& Request);

class DemoWorldServer {
 public:
  // ExistingCharacter: the login enters with "Hero" at once instead of
  // making a character first.
  explicit DemoWorldServer(TestGateway& Gateway, bool ExistingCharacter = false)
      : gw_(Gateway), existing_(ExistingCharacter) {}

  // Answers the client: the login with the new-character marker, the name
  // check, the creation with the world (and the player's house), the chat
  // with a reply, an emote aimed at the own man, the seller's goods and the
  // purchases, Bob's trade, the challenge, the Go table and the house.
  void OnRequest(const DecodedRequest& Request);
  // Every few seconds in the world one of the men walks to another spot.
  void Tick(uint32_t NowMs);

  bool InWorld() const { return inWorld_; }
  // Log lines of what happened, for the demo's console (never a secret).
  std::vector<std::string> TakeEvents();

 private:
  TestGateway& gw_;
  bool existing_ = false;
  bool inWorld_ = false;
  DemoCharacter character_;
  uint32_t money_ = kDemoStartMoney;
  uint32_t lastWalk_ = 0;
  size_t walkStep_ = 0;
  std::vector<std::string> events_;

  // An emote (request 17: target, emote, the ids of the men who see it)
  // aimed at the own man comes back to him as the others' emotes do (code
  // 19: the actor, the target, the emote); the client shows one aimed at
  // anyone else at once and waits for this answer only when it is aimed at
  // itself. The other men of the demo are nobody's clients.
  void Emote(const DecodedRequest& Request);
  void OpenShop(const DecodedRequest& Request);
  void Buy(const DecodedRequest& Request);
  // Bob's side of a safe trade: he accepts, offers his staff and money,
  // confirms when the player does and completes on the final yes.
  void Trade(const DecodedRequest& Request);
  // The drill master's short battle: the battle request is answered with
  // the battle and the own fighter, the own cell report with both
  // fighters; each own strike is shown to the client, costs the master 60
  // life and is answered by his strike back (kDemoMasterStrike of the own
  // fighter's life, which is the character's 气). A strike is one
  // attack request (215) whose hit report (216) names the player as the
  // attacker and the master among those reached. His fall awards the win's
  // study points and combat experience (123) before the countdown.
  void Battle(const DecodedRequest& Request);
  int32_t masterLife_ = 0, ownLife_ = 0;
  // The character's 气 as the server holds it: what it entered the world
  // with, then what the last battle left.
  int32_t qi_ = kDemoStartQi;
  // The character's study points and combat experience, raised by each win.
  uint16_t studyPoints_ = kDemoStartStudyPoints;
  uint32_t combatExp_ = 0;
  bool battle_ = false, rosterSent_ = false;
  // An attack request waits for its hit report.
  bool strikePending_ = false;
  uint32_t battleStart_ = 0;
  // The countdown (244) follows the fallen master's life on a later tick, as
  // a server's timer would send it.
  bool countdownDue_ = false;
  uint32_t countdownFrom_ = 0;
  void SendBattleRoster();
  // The house: the change into the room and back to map 1000, the
  // arrangement granted with the cabinet in stock, the saved room kept.
  void House(const DecodedRequest& Request);
  std::string homePieces_;  // template, cell x, cell y per piece
  bool trading_ = false;
  uint32_t offeredMoney_ = 0;
  // The game hall and Bob's Go table: the Go table list (Bob waits at
  // table 1), the join answered with the seat and the start, the new game a
  // moment later; each own stone is confirmed and answered by Bob's beside
  // it; a resignation ends the game, yes to another starts a new one.
  void Table(const DecodedRequest& Request);
  // A fresh board; the new game goes to the client a moment later.
  void NewGoGame();
  void GoMove(uint8_t Seat, uint8_t Colour, uint8_t Column, uint8_t Row);
  bool goStarting_ = false;
  uint32_t goStart_ = 0;
  uint16_t goSeconds_ = 0;
  std::array<std::array<uint8_t, 19>, 19> goBoard_{};
  // The draw and stop offers Bob has turned down in this game.
  int32_t goOffersRefused_ = 0;
};

}  // namespace vdtest
