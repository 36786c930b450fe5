/*
 * Builds payloads for event shows from plain values, and makes the gift records that one of the
 * builders takes. Gift and top-ten entries follow each other with no count in front.
 */
#include "support/event_show_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

std::vector<GiftRecord> GiftRecords(int Count) {
  std::vector<GiftRecord> out;
  // For i = 2 this gives item 50003 at (180, 760), so each gift can be told apart by item and
  // position.
  for (int i = 0; i < Count; ++i)
    out.push_back({static_cast<uint16_t>(50001 + i), static_cast<uint16_t>(100 + 40 * i),
                   static_cast<uint16_t>(700 + 30 * i)});
  return out;
}

std::string GiftThrowPayload(uint8_t Kind, const std::vector<GiftRecord>& Records) {
  PayloadBuilder b;
  b.Byte(4).Byte(Kind);
  for (const GiftRecord& r : Records) b.Word(r.ItemId).Word(r.X).Word(r.Y);
  return b;
}

// The text comes last and gets no length here, so it runs to the payload's end.
std::string SkyTextAtPayload(int32_t X, int32_t Y, uint8_t Colour, const std::string& Text) {
  return PayloadBuilder().Byte(2).Int(X).Int(Y).Byte(Colour).Byte(1).Raw(Text);
}

std::string SkyTextOverOwnPayload(const std::string& Text) { return PayloadBuilder().Byte(3).Raw(Text); }

std::string TreasurePlacePayload(uint16_t Map, uint16_t X, uint16_t Y) {
  return PayloadBuilder().Byte(11).Word(Map).Word(X).Word(Y);
}

std::string TopTenPayload(uint8_t Kind, const std::vector<std::pair<std::string, int64_t>>& Entries) {
  PayloadBuilder b;
  b.Byte(Kind);
  for (const auto& [name, value] : Entries) b.LText(name).Int64(value);
  return b;
}

}  // namespace vdtest
