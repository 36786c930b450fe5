#pragma once
// Server messages the handler tests send, as (code, payload) pairs, built
// with the same builders as the tests; the dispatch fuzz target's seed
// corpus is written from them. Each handler family adds its own list.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/man_record_writer.h"

namespace vdtest {

struct ServerMessage {
  uint8_t code = 0;
  std::string payload;
};

// Login, characters and world entry: codes 1 (refusals, the markers, a
// name, the three-byte accept), 22, 37, 54, 146, 148, 255, 3, 30 and 159.
std::vector<ServerMessage> LoginAndWorldMessages();

// -- Men, items, chat, session end and world ready -------------------------
// Codes 2 and 48: entries of man id, map id and the 90-byte record; code 97
// the same with the 48-byte record.
struct ManEntry {
  int32_t id = 0;
  uint16_t map = 1000;
  ManRecord record;
};
std::string MenInfoPayload(const std::vector<ManEntry>& Entries);
std::string MenViewPayload(const std::vector<ManEntry>& Entries);
// Code 6: 12-byte walk entries.
struct WalkEntry {
  int32_t id = 0;
  uint16_t fromX = 0, fromY = 0, toX = 0, toY = 0;
};
std::string MenWalkPayload(const std::vector<WalkEntry>& Entries);
// Code 4: channel, sender, the item links (id, value, byte) and the text
// (channels 11 and 13: the int32 target first, see ChatTargetText).
struct ChatLink {
  uint16_t id = 0, value = 0;
  uint8_t byte = 0;
};
std::string ChatPayload(uint8_t Channel, int32_t Sender, const std::string& Text,
                        const std::vector<ChatLink>& Links = {});
std::string ChatTargetText(int32_t Target, const std::string& Text);
// The server's probe whisper: its text right after the sender.
std::string ChatProbePayload(int32_t Sender);
// Ground items (61, 53): item triple and position, 9 bytes each.
struct GroundEntry {
  uint16_t id = 0, value = 0;
  uint8_t byte = 0;
  uint16_t x = 0, y = 0;
};
std::string GroundItemsPayload(const std::vector<GroundEntry>& Entries);
// Code 13: the owner before each ground entry (13 bytes each).
std::string DropListPayload(const std::vector<std::pair<int32_t, GroundEntry>>& Entries);
// Codes 66 and 131: owner, item id, three remains values (12 bytes each).
struct RemainsEntry {
  int32_t owner = 0;
  uint16_t item = 0;
  std::array<uint16_t, 3> values{};
};
std::string RemainsPayload(const std::vector<RemainsEntry>& Entries);
// Code 36: the 9 unused bytes, then item triples.
std::string InventoryPayload(const std::vector<ChatLink>& Items);
// Code 20 kind 4: the unused int32, the decay amount and (when given) the
// builder value.
std::string DailyNoticePayload(int32_t Decay, const int32_t* Builder);

// Codes 2, 4 to 7, 11, 13, 16, 17, 19 to 21, 23, 24, 28, 29, 36, 41, 48, 49,
// 53, 61, 66, 97, 98, 113, 120, 130 to 132, 134, 135, 147, 167 and 168.
std::vector<ServerMessage> MenItemsChatMessages();

// -- Entering a battle (code 209) ------------------------------------------------
// Serial 7, battle id 900, the AI-host flag Host (byte 6; 1 makes this
// client run the NPCs), the battle kind, the scene number and the event (0:
// an ordinary battle, otherwise the war effect); Value is the start value
// (bytes 16-19, the seed of the shared random picks), CampMode the own
// camp's mode (byte 10; 1 a knock-out battle, 2 watching), Mode byte 11, how
// the own client takes part (6 watches).
std::string BattleEntryPayload(uint8_t Kind, int32_t Scene, uint16_t Event = 0, int32_t Value = 0, uint8_t CampMode = 0,
                               uint8_t Mode = 0, uint8_t Host = 0);

// -- The own map change (code 8) ------------------------------------------------
// Map, x, y (16-bit each) and the facing byte.
std::string MapChangePayload(uint16_t Map, uint16_t X, uint16_t Y, uint8_t Dir);
// Tile maps, a scene, a house, headquarters, an arena, map 66, a sea map,
// a facing out of range and a short payload.
std::vector<ServerMessage> MapChangeMessages();

// -- The world map's marks (code 149) --------------------------------------------
// Entries of map id, x and y (16-bit each).
struct MapMarkEntry {
  uint16_t map = 0, x = 0, y = 0;
};
std::string MapMarksPayload(const std::vector<MapMarkEntry>& Entries);
// Two marks, eleven marks, a cut entry at the end and an empty list.
std::vector<ServerMessage> MapMarkMessages();

// The dispatch fuzz target's input for these messages: per message its code
// byte, then its payload's length (32-bit little-endian) and the payload.
std::string DispatchInput(const std::vector<ServerMessage>& Messages);

}  // namespace vdtest
