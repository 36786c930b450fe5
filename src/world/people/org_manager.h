#pragma once
// The organisations (gangs) the server announces: a leader and up to
// fourteen officers in three lower posts, which player holds which post, the
// emblems of the site owners the captions draw, and the result handlers of
// the organisation dialogs that the command panel opens.
//
// 700 slots with a live count and a high-water count (slots at or above it
// are empty); scans cover slots 0 .. high-water - 1 and give the first match.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "world/people/slot_table.h"

class Tvr_Organization {
 public:
  static constexpr size_t kNameRoom = 20;
  static constexpr int32_t kPlaces = 15;

  // One organisation body from the front of Payload, removed from it: the
  // member ids of places 1..15, a length byte and the name. A body cut short
  // is a range error that changes neither the record nor the payload.
  void ParseInfo(std::string& Payload);
  // The post of the first place holding that member; -1 when none.
  int32_t PostOf(int32_t MemberId) const;
  // Titles are not kept in the record: always empty.
  std::string TitleOf(int32_t MemberId) const;
  // The fixed post of place 1..15: 1 leader, 2 for places 2-3, 3 for 4-7, 4 for 8-15.
  static int32_t PostOfPlace(int32_t Place);
  void SetName(const std::string& Name) { FName = Name.substr(0, kNameRoom); }

  uint16_t FId = 0;
  std::string FName;  // GBK, at most 20 bytes
  struct TPlace {
    int32_t MemberId = 0;  // 0 empty
    int32_t Post = 0;
  };
  std::array<TPlace, kPlaces> FPlaces{};
};

class Tvr_OrgManager {
 public:
  static constexpr int32_t kCapacity = 700;
  static constexpr int32_t kSites = 9;
  // Sites 1..8 are the land headquarters, site 9 the sea headquarters.
  static constexpr int32_t kLandSites = 8;

  // Takes the nine emblem pictures from the picture cache.
  Tvr_OrgManager();
  ~Tvr_OrgManager();
  Tvr_OrgManager(const Tvr_OrgManager&) = delete;
  Tvr_OrgManager& operator=(const Tvr_OrgManager&) = delete;

  int32_t IndexOfOrg(int32_t Id) const;
  // Null for a slot outside 0 .. high-water - 1 and for a hole.
  Tvr_Organization* OrgAt(int32_t Slot) const;
  // A new record of that id in the first hole, else at the high-water slot;
  // no search for one of the same id. A full table is a range error.
  int32_t AddOrg(int32_t Id);
  // Frees the first record of that id; the high-water count falls past the
  // holes at its top.
  void RemoveOrg(int32_t Id);
  // The own character's post in his organisation, -1 when it is unknown or
  // no place holds him.
  int32_t GetMyPost() const;
  // Code 157: a count at byte 1, then 16-bit owners of sites 1..n from byte
  // 2. A tenth owner is a range error; the first nine stay.
  void ParseSiteOwners(const std::string& Payload);
  // The owner organisation of site (headquarters number) 1..9, 0 for none or
  // another number: the guarded headquarters maps, their NPCs and windows
  // ask it whether the own organisation holds the place. Numbers above 9
  // (maps 9711..9713) are not in the list the server sends.
  int16_t SiteOwner(int32_t Site) const;

  // -- Results of the organisation dialogs (org_dialogs.cpp) ---------------------
  // Each does nothing when its dialog was cancelled; refusals are notices.
  void OnRecommendName(bool Ok, const std::string& Name);  // 68
  void OnFoundName(bool Ok, const std::string& Name);      // 69
  void OnHandOverName(bool Ok, const std::string& Name);   // 71
  void OnRecruitName(bool Ok, const std::string& Name);    // 78
  void OnWithdrawAmount(bool Ok, int32_t Amount);          // 73, 1
  void OnDonateAmount(bool Ok, int32_t Amount);            // 73, 2
  void OnBidAmount(bool Ok, int32_t Amount);               // 146, 2, site
  // The rank form's text: name length, "@#@", name, value.
  void OnRankEntry(bool Ok, const std::string& Text);   // 72
  void OnTitleEntry(bool Ok, const std::string& Text);  // 77
  // The invitation window: OK accepts, anything else refuses.
  void OnInviteAnswer(bool Ok, const std::string& InviterName);  // 79
  // The rules window's and the rank list's commands.
  void OnRuleCommand(const std::string& Command);      // "ViewRank": 81, 2
  void OnRankListCommand(const std::string& Command);  // "ViewRule": 81, 3; "ChangeRank": the rank form

  // The rank form's text split at the first "@#@" (no separator: all empty).
  struct TRankText {
    int32_t NameLength = 0;
    std::string Name;
    std::string Value;
  };
  static TRankText SplitRankText(const std::string& Text);

  int32_t Count() const { return FTable.FCount; }
  int32_t HighWater() const { return FTable.FHighWater; }

  // -- Fields ------------------------------------------------------------------
  TSlotTable<Tvr_Organization, kCapacity> FTable;
  uint8_t FBidSite = 0;  // the site of the bid prompt, set before it opens
  // Owner organisation of sites 1..9 ([0] is site 1), the headquarters by
  // their numbers.
  std::array<int16_t, kSites> FSiteOwners{};
  // Picture numbers of the site emblems ("god004", "god003", "god002",
  // "god005", "god001", "xztg001", "xztd001", "xztw001", "god006").
  std::array<int32_t, kSites> FEmblems{};
  // Code 47 sub-code 3: the captions show "天下第一帮" for its members.
  int16_t FTopOrgId = 0;
};

// The organisation table; none outside the game stage.
extern Tvr_OrgManager* vr_OrgManager;
