/*
 * Writes the payloads of one server code field by field, each starting with its sub-code byte. The
 * functions are independent of each other and keep no state.
 */
#include "support/house_room_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string ArrangementGrantPayload(uint16_t map, const std::vector<OwnedPieces>& owned,
                                    const std::vector<HoldingPiece>& holding) {
  PayloadBuilder b;
  // Only the owned list has a count, one byte wide; the holding entries run to the end of the
  // payload. One entry in each list gives 5 + 3 + 3 = 11 bytes.
  b.Byte(1).Word(map).Byte(1).Byte(static_cast<uint8_t>(owned.size()));
  for (const OwnedPieces& o : owned) b.Byte(o.category).Word(o.count);
  for (const HoldingPiece& h : holding) b.Byte(h.object).Byte(h.x).Byte(h.y);
  return b.Bytes();
}

std::string ArrangementBusyPayload(uint16_t map, int32_t playerId) {
  return PayloadBuilder().Byte(1).Word(map).Byte(2).Int(playerId).Bytes();
}

std::string ArrangementRefusedPayload(uint16_t map) {
  return PayloadBuilder().Byte(1).Word(map).Byte(3).Bytes();
}

std::string ArrangementResultPayload(uint8_t result) {
  return PayloadBuilder().Byte(2).Byte(result).Bytes();
}

std::string RoomLayoutPayload(uint8_t houseType, uint8_t loanLeft, const std::vector<PlacedPiece>& pieces) {
  PayloadBuilder b;
  // No count is written, so the number of pieces shows only in the length: two pieces make 3 + 2 *
  // 3 = 9 bytes.
  b.Byte(3).Byte(houseType).Byte(loanLeft);
  for (const PlacedPiece& p : pieces) b.Byte(p.templateId).Byte(p.x).Byte(p.y);
  return b.Bytes();
}

std::string FurnitureStockPayload(uint16_t map, const std::vector<StockPieces>& rows) {
  PayloadBuilder b;
  b.Byte(4).Word(map);
  for (const StockPieces& r : rows) b.Byte(r.firstId).Word(r.count);
  return b.Bytes();
}

}  // namespace vdtest
