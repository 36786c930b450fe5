// The world map's marks (code 149) for the handler tests and the dispatch fuzz corpus.
#include "support/handler_messages.h"
#include "support/payload_builder.h"

namespace vdtest {

std::string MapMarksPayload(const std::vector<MapMarkEntry>& Entries) {
  PayloadBuilder b;
  for (const MapMarkEntry& e : Entries) b.Word(e.map).Word(e.x).Word(e.y);
  return b;
}

std::vector<ServerMessage> MapMarkMessages() {
  std::vector<MapMarkEntry> eleven;
  for (uint16_t i = 0; i < 11; ++i)
    eleven.push_back({static_cast<uint16_t>(1000 + i), static_cast<uint16_t>(i * 100), 50});
  return {
      {149, MapMarksPayload({{1000, 3200, 3200}, {1504, 0, 0}})},
      {149, MapMarksPayload(eleven)},
      {149, MapMarksPayload({{6000, 10, 10}}) + std::string(5, '\x01')},
      {149, std::string()},
  };
}

}  // namespace vdtest
