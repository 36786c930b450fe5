#pragma once
// The known players: one record for every player the server has told the
// client about (the own player included), kept from the first info message or
// sighting until the kick notice for that id or the end of the game scene. A
// man on the map points to the record of his id (not owned).
//
// 2800 slots with a live count and a high-water count (slots at or above it
// are all empty, slots below it may be holes); scans cover slots 0 ..
// high-water - 1 and give the first match. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Tvr_Player {
 public:
  // Room of the fixed texts, in bytes.
  static constexpr size_t kNameRoom = 16;
  static constexpr size_t kSchoolNameRoom = 8;
  static constexpr size_t kSchoolTitleRoom = 8;
  static constexpr size_t kOrgNameRoom = 20;
  // The fixed part of an info block after the two names: face and figure
  // codes and the school, organisation and party ids.
  static constexpr size_t kInfoTailSize = 8;

  Tvr_Player() = default;
  // A record with id and name (at most 16 bytes) and school title (at most 8).
  Tvr_Player(int32_t Id, const std::string& Name, const std::string& SchoolTitle = {}) : FId(Id) {
    SetName(Name);
    SetSchoolTitle(SchoolTitle);
  }

  // Reads one player-info block from the front of Payload and removes the
  // bytes read: name length and name, nickname length and nickname, face and
  // figure codes, school, organisation and party ids (16-bit). A block cut
  // short is a range error that changes neither the record nor the payload.
  void ParseInfo(std::string& Payload);

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& Name) { FName = Name.substr(0, kNameRoom); }
  const std::string& GetNickname() const { return FNickname; }
  void SetNickname(const std::string& Name) { FNickname = Name.substr(0, kNameRoom); }
  const std::string& GetSchoolName() const { return FSchoolName; }
  void SetSchoolName(const std::string& Name) { FSchoolName = Name.substr(0, kSchoolNameRoom); }
  // The player's title in the school (GBK); empty without one.
  const std::string& GetSchoolTitle() const { return FSchoolTitle; }
  void SetSchoolTitle(const std::string& Title) { FSchoolTitle = Title.substr(0, kSchoolTitleRoom); }
  void SetOrgName(const std::string& Name) { FOrgName = Name.substr(0, kOrgNameRoom); }
  // The name prepared for display: every double-byte pair A1 40 becomes A1 B7;
  // a name whose last byte is a lone A1 shows as an empty text.
  std::string GetShownName() const;

  int32_t FId = 0;
  std::string FName;      // GBK, at most 16 bytes
  std::string FNickname;  // GBK, at most 16 bytes
  uint16_t FSchoolId = 0;
  // Growth marks the server announces for each player: 舒精活脉 and the third
  // rebirth; the man's caption puts his name on a purple or a blue back for them.
  uint8_t FMeridiansOpened = 0;
  uint8_t FThirdRebirth = 0;
  std::string FSchoolName;   // GBK, at most 8 bytes
  std::string FSchoolTitle;  // GBK, at most 8 bytes
  uint16_t FOrgId = 0;
  std::string FOrgName;  // GBK, at most 20 bytes
  uint16_t FPartyId = 0;
  uint8_t FFaceCode = 0;    // portrait; bit 7 set = female
  uint8_t FFigureCode = 0;  // body appearance
  // 100 from creation on; the battle lists read it for other players.
  int32_t FQiMax = 100;
  uint8_t FExpecting = 0;  // the player expects a child (his man shows a mark)
  uint8_t FHasChild = 0;   // a child record of this player arrived
  uint8_t FEventRank = 0;  // 4..10 light the rank glow of his man
  // The contest label (at most 15 bytes): shown in brackets over his masked
  // fighter in battle kind 26; on the masked maps his team lines show only
  // while it equals the manager's current label.
  std::string FLabel;
  // Mirrors of the current mercenary (own player only).
  int16_t FMercenaryLevel = 0;
  int32_t FMercenaryExp = 0;
  int32_t FMercenaryQi = 0;
  int32_t FMercenaryQiMax = 0;
  uint8_t FMercenaryMode = 0;
};

class Tvr_PlayerManager {
 public:
  static constexpr int32_t kCapacity = 2800;

  Tvr_PlayerManager() = default;
  Tvr_PlayerManager(const Tvr_PlayerManager&) = delete;
  Tvr_PlayerManager& operator=(const Tvr_PlayerManager&) = delete;

  // A new record for Id in the first hole, else at the high-water slot; no
  // search for a record of the same id (a caller that must not make a second
  // one looks the id up first). A full table is a range error, unchanged.
  int32_t AddPlayer(int32_t Id);
  // Frees the record of Id (nothing for an unknown id): the friend-offline
  // notice, the high-water count lowered past the holes at its top, and the
  // player's child (man id Id + 30,000,000) leaves the child and kid tables.
  // A man of that id still on the map is linked to a fresh record.
  void RemovePlayer(int32_t Id);
  // First slot whose record has the id; -1 when none.
  int32_t IndexOfPlayer(int32_t Id) const;
  // First slot whose name equals Name with ASCII letters upper-cased (GBK
  // trail bytes untouched); -1 when none.
  int32_t IndexOfName(const std::string& Name) const;
  // Null for a slot outside 0 .. high-water - 1 and for a hole.
  Tvr_Player* PlayerAt(int32_t Slot) const;
  // The record of the id, null when unknown.
  Tvr_Player* PlayerOfId(int32_t Id) const { return PlayerAt(IndexOfPlayer(Id)); }
  // Tvr_Player::ParseInfo on the slot's record; an empty slot leaves the
  // payload unread.
  void ParseInfoAt(int32_t Slot, std::string& Payload);
  // Every record of the organisation gets organisation id 0 (names stay).
  void ClearOrganisation(uint16_t OrgId);
  // Every record of the old organisation gets the new id (names stay).
  void ReplaceOrganisation(uint16_t OldId, uint16_t NewId);
  // Player id not 0: the first record of that id leaves its school; school id
  // not 0: every member of that school leaves it. Leaving empties the school
  // id, name and title.
  void ClearSchool(int32_t PlayerId, uint16_t SchoolId);
  // Skips 2 bytes, then whole 13-byte entries (32-bit player id, length byte,
  // 8 bytes of title); a known id gets the title. A shorter tail is ignored.
  void ParseSchoolTitles(const std::string& Payload);
  // The man table added a man: his expecting mark when his player expects.
  void NotifyManAdded(int32_t Id);
  // Sets (clears) the expecting flag of each known id and shows (removes) the
  // mark on its man when he is on the map.
  void MarkExpecting(const std::vector<int32_t>& Ids);
  void UnmarkExpecting(const std::vector<int32_t>& Ids);

  int32_t Count() const { return FCount; }
  int32_t HighWater() const { return FHighWater; }

  // -- Fields ------------------------------------------------------------------
  int32_t FCount = 0;
  int32_t FHighWater = 0;
  std::array<std::unique_ptr<Tvr_Player>, kCapacity> FSlots;

  // State kept here for the message handlers and the drawing of men.
  std::string FCurrentLabel;  // the last label of the latest label list
  // Three id lists of code 47 (sub-codes 11 and 12) for the figure overlays.
  std::array<std::vector<int32_t>, 3> FOverlayLists;
  // The figure code saved for the first leader-title holder, and his id.
  uint8_t FSavedFigureCode = 0;
  int32_t FSavedFigureId = 0;
  int32_t FSelfArtsFirstId = 0;            // "自创第一人"
  int32_t FWarGodId = 0;                   // "战神" (message 169 sub-code 207 kind 7), 0 none
  std::array<int32_t, 4> FHonourRanks{};   // places 1..4 select a figure overlay
  std::array<int32_t, 3> FLeaderTitles{};  // "武林盟主", "武林霸主", "武林少主"
  // The third honour list; an entry not 0 keeps the man table's frame
  // counter B, C or D running.
  std::array<int32_t, 3> FThirdHonours{};
  // Event NPCs: six show bytes and two lists.
  struct TEventNpc {
    uint16_t Kind = 0;
    int32_t MapId = 0;
    int32_t X = 0, Y = 0;
  };
  std::array<uint8_t, 6> EventNpcShown{};
  std::array<TEventNpc, 19> EventNpcPlaces{};
  std::array<TEventNpc, 2> FEventNpcs2{};
};

// The known players; none outside the game stage.
extern Tvr_PlayerManager* vr_PlayerManager;
