#pragma once
// The kid table: the last record the server sent of every child the client
// was told about (up to 2800), also while the child is not shown. From the
// records of route children (states 5 and 6) the client shows a route child
// where it would be now: the seconds it has walked since its record arrived
// give the point of its route it has reached.
//
// Entries are scanned 0..FTop-1; an addition fills the first hole, else the
// entry at FTop. Route kid entries expire 155 seconds after their record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TChildRecord;

// One kid entry.
struct TKidEntry {
  int32_t Id = 0;  // child id; 0 empty
  uint8_t Figure = 0, Sex = 0;
  std::array<uint16_t, 3> Looks{};
  std::string Name;  // at most 16 bytes
  uint8_t State = 0;
  uint16_t Tool = 0;
  uint16_t X = 0, Y = 0;
  uint16_t RouteCode = 0;
  uint8_t Walked = 0;  // seconds already walked when the record arrived
  uint8_t WorkSlot = 0;
  uint32_t Arrival = 0;  // tick the route record arrived (or the route changed)
  uint16_t Costume = 0;
};

// A route kid as the server sends it (35 bytes, little-endian).
struct TRouteKidRecord {
  static constexpr size_t kSize = 35;
  int32_t Id = 0;                   // 0
  uint8_t Figure = 0, Sex = 0;      // 4, 5
  std::array<uint16_t, 3> Looks{};  // 6, 8, 10
  std::string Name;                 // 12: length byte and up to 16 bytes (cut to 16)
  uint8_t State = 0;                // 29
  uint16_t RouteCode = 0;           // 30
  uint8_t Walked = 0;               // 32
  uint16_t Costume = 0;             // 33; 0 none
  // Reads the record from its 35 bytes (the caller makes sure they exist).
  static TRouteKidRecord FromBytes(const uint8_t* Bytes);
};

class TMarn_KidManager {
 public:
  static constexpr int32_t kEntries = 2800;
  static constexpr uint32_t kRouteKidLifeMs = 155000;

  TMarn_KidManager();

  // Entry index of the id among 0..FTop-1, -1 when absent.
  int32_t IndexOfKid(int32_t Id) const;
  // The entry with the record's id, else the first empty one, else a new
  // one at FTop; -1 (the record dropped) when the table is full.
  int32_t StoreRouteKid(const TRouteKidRecord& Record);
  int32_t StoreKid(const TChildRecord& Record);
  // The entry becomes empty; FTop shrinks past empty entries at its top.
  void RemoveKid(int32_t Id);
  void SetKidState(int32_t Id, uint8_t State);
  // The entry as a child record (work slot and costume NPC 0); its index, or
  // -1 with Record untouched.
  int32_t GetChildRecord(int32_t Id, TChildRecord& Record) const;
  // A man of player PlayerId came into view (ManSlot his slot in the man
  // table, -1 to look it up): his following child is shown beside him.
  void ShowChildOfPlayer(int32_t PlayerId, int32_t ManSlot);
  // The route kids of server message 191: whole 35-byte records, a shorter
  // tail ignored.
  void ReceiveRouteKids(const std::string& Payload);
  // Shows the route child of entry Index where its walk has brought it;
  // Group is its route code's group.
  void PlaceRouteChild(int32_t Index, int32_t Group);
  // After a change of map: every route child of the map's group.
  void PlaceRouteChildrenOfMap();
  // The server moved a route child onto another route.
  void UpdateRouteKid(int32_t Id, uint16_t RouteCode);
  // A point of town point list List lies on the current map.
  bool IsCurrentMapInTownGroup(int32_t List) const;
  // Route kid entries older than 155 seconds leave the table.
  void ExpireRouteKids();

  // The town point list (0..4) of a town group (13, 28, 33, 81, 107), -1
  // for any other group.
  static int32_t TownListOfGroup(int32_t Group);
  // Seconds a route kid has walked by now: at most 255.
  static int32_t RouteSecondsOf(const TKidEntry& Entry);

  // Entry Index (0..kEntries-1), nullptr outside the table.
  TKidEntry* EntryAt(int32_t Index);
  const TKidEntry* EntryAt(int32_t Index) const;

  int32_t FTop = 0;
  std::vector<TKidEntry> FEntries;

 private:
  // The entry for Id: its own, the first hole, or a new one; -1 when full.
  int32_t EntryFor(int32_t Id);
  // The entry of Record's id with what both record kinds carry (id, figure,
  // sex, looks, name, state); -1 with a log line when the table is full.
  template <class TRecord>
  int32_t StoreCommon(const TRecord& Record, const char* What);
  // The route walk of a held child starts again on the entry's route.
  void RestartRouteWalk(int32_t Slot, uint16_t RouteCode);
};

// The kid table; none outside the game stage.
extern TMarn_KidManager* vr_KidManager;
