#pragma once
// Payloads of server code 187 for the house interior, each beginning with
// its sub-code: the arrangement grant or refusal (1), the save result (2),
// the room's layout (3) and the furniture stock (4).
//
//   w.Send(187, vdtest::ArrangementGrantPayload(23005, {{3, 4}}, {{1, 5, 6}}));
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct OwnedPieces {
  uint8_t category = 0;  // 1..22
  uint16_t count = 0;
};
struct HoldingPiece {
  uint8_t object = 0;  // 1..120
  uint8_t x = 0, y = 0;
};
struct PlacedPiece {
  uint8_t templateId = 0;
  uint8_t x = 0, y = 0;
};
struct StockPieces {
  uint8_t firstId = 0;
  uint16_t count = 0;
};

// 187/1 kind 1: arranging allowed, the pieces owned in stock and the
// furniture that still holds items.
std::string ArrangementGrantPayload(uint16_t map, const std::vector<OwnedPieces>& owned,
                                    const std::vector<HoldingPiece>& holding);
// 187/1 kind 2 (another player, by id, arranges) and kind 3 (not allowed).
std::string ArrangementBusyPayload(uint16_t map, int32_t playerId);
std::string ArrangementRefusedPayload(uint16_t map);
// 187/2: the save's result (1 accepted, 2 refused).
std::string ArrangementResultPayload(uint8_t result);
// 187/3: the house type, the loan instalments left and the room's objects.
std::string RoomLayoutPayload(uint8_t houseType, uint8_t loanLeft, const std::vector<PlacedPiece>& pieces);
// 187/4: the stock rows of the house of map.
std::string FurnitureStockPayload(uint16_t map, const std::vector<StockPieces>& rows);

}  // namespace vdtest
