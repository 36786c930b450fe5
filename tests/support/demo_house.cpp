// The demo world's house: the player owns house 3 of land 21000 (sent with
// the world); the steward's map change into it is answered with the room,
// the arrangement request with the cabinet in stock, the saved arrangement
// with its acceptance and the room as saved; leaving the house lands the
// player beside the steward on map 1000.
#include <string>

#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/handler_messages.h"
#include "support/house_room_payloads.h"
#include "support/house_world.h"
#include "support/test_gateway.h"

namespace vdtest {

namespace {

// Requests of the house interior (code 157, the sub-code first).
constexpr uint8_t kAskArrangement = 1, kSaveArrangement = 2;

uint16_t WordAt(const std::string& p, size_t i) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[i]) | static_cast<uint8_t>(p[i + 1]) << 8);
}

std::vector<PlacedPiece> Pieces(const std::string& triples) {
  std::vector<PlacedPiece> out;
  for (size_t at = 0; at + 3 <= triples.size(); at += 3)
    out.push_back({static_cast<uint8_t>(triples[at]), static_cast<uint8_t>(triples[at + 1]),
                   static_cast<uint8_t>(triples[at + 2])});
  return out;
}

}  // namespace

const DemoBagItem& DemoCabinetItem() {
  static const DemoBagItem cabinet = {49502, "演示小柜", 18, 7, (150 >> 3) << 11 | (60 >> 2) << 5 | (200 >> 3)};
  return cabinet;
}

std::string DemoHouseListPayload(const std::string& OwnerName) {
  HouseRecordFields own;
  own.owner = kDemoOwnId;
  own.number = kDemoHomePlot;
  own.type = kDemoHomeType;
  own.name = OwnerName;
  return HouseListPayload(16, kDemoHomeLand, {own});
}

void DemoWorldServer::House(const DecodedRequest& Request) {
  const std::string& p = Request.payload;
  if (Request.code == 8) {
    // [serial][map][x][y][facing]: into the own house, or out of it.
    if (p.size() < 11) return;
    const uint16_t map = WordAt(p, 4), x = WordAt(p, 6), y = WordAt(p, 8);
    const uint8_t facing = static_cast<uint8_t>(p[10]);
    if (map == kDemoHomeMap) {
      events_.push_back("into the house");
      gw_.SendMessage(8, MapChangePayload(map, x, y, facing));
      gw_.SendMessage(187, RoomLayoutPayload(kDemoHomeType, 0, Pieces(homePieces_)));
      gw_.SendMessage(49, std::string());
      return;
    }
    if (map == kDemoHomeLand) {
      // The demo has no land map: the house's door opens onto the road.
      events_.push_back("out of the house, back to map 1000");
      gw_.SendMessage(8, MapChangePayload(kDemoMapId, kDemoStewardX, kDemoStewardY + 40, 4));
      gw_.SendMessage(2, DemoMenPayload());
      gw_.SendMessage(49, std::string());
    }
    return;
  }
  if (Request.code != 157 || p.empty()) return;
  if (p[0] == kAskArrangement) {
    // The cabinet of the bag is in stock; nothing placed holds items.
    events_.push_back("the room may be arranged");
    gw_.SendMessage(187, ArrangementGrantPayload(kDemoHomeMap, {{kDemoCabinetCategory, 1}}, {}));
    return;
  }
  if (p[0] == kSaveArrangement) {
    homePieces_ = p.substr(1);
    events_.push_back("the room is saved with " + std::to_string(homePieces_.size() / 3) + " pieces");
    gw_.SendMessage(187, ArrangementResultPayload(1));
    gw_.SendMessage(187, RoomLayoutPayload(kDemoHomeType, 0, Pieces(homePieces_)));
  }
}

}  // namespace vdtest
