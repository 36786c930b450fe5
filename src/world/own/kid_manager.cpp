/*
 * Keeps the last known record of each child in a fixed table and uses it to put children on the
 * current map. Records enter through StoreRouteKid or StoreKid, which share StoreCommon; the
 * placing methods then turn an entry back into a child record and hand it to vr_ChildManager,
 * which holds the children being shown. For route children the elapsed time picks the point to
 * start from, either on a line route or on a town's point list. The table and the shown children
 * are separate: removing or expiring an entry here does not take a child off the screen.
 */
#include "world/own/kid_manager.h"

#include <algorithm>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/own/child_route.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

TMarn_KidManager* vr_KidManager = nullptr;

namespace kid_manager_detail {

// A child's id is its player's id plus this offset; PlayerOfChild subtracts it and
// ShowChildOfPlayer adds it.
constexpr int32_t kKidIdOffset = TMarn_ChildManager::kChildIdOffset;

uint16_t KidWordAt(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

bool IsRouteState(uint8_t State) {
  return State == 5 || State == 6;
}

// Groups whose routes are line routes of 20 points.
bool IsLineGroup(int32_t Group) {
  return Group < 13 || Group == 98;
}

uint16_t CurrentMapOfKids() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// The player of a child id, nullptr when the player table does not know him.
Tvr_Player* PlayerOfChild(int32_t ChildId) {
  // Worked out in 64 bits, because the subtraction could overflow for ids near the ends of the
  // 32-bit range.
  const int64_t player = static_cast<int64_t>(ChildId) - kKidIdOffset;
  if (!vr_PlayerManager || player < INT32_MIN || player > INT32_MAX) return nullptr;
  return vr_PlayerManager->PlayerOfId(static_cast<int32_t>(player));
}

}  // namespace kid_manager_detail

using namespace kid_manager_detail;

TRouteKidRecord TRouteKidRecord::FromBytes(const uint8_t* Bytes) {
  TRouteKidRecord r;
  // Each byte is widened to unsigned before its shift; a top byte of 128 or more shifted by 24
  // would not fit a signed int.
  r.Id = static_cast<int32_t>(static_cast<uint32_t>(Bytes[0]) | (static_cast<uint32_t>(Bytes[1]) << 8) |
                              (static_cast<uint32_t>(Bytes[2]) << 16) | (static_cast<uint32_t>(Bytes[3]) << 24));
  r.Figure = Bytes[4];
  r.Sex = Bytes[5];
  for (size_t k = 0; k < 3; ++k) r.Looks[k] = KidWordAt(Bytes + 6 + 2 * k);
  // The name field has room for 16 bytes; a longer length byte is cut.
  const size_t length = std::min<size_t>(Bytes[12], 16);
  r.Name.assign(reinterpret_cast<const char*>(Bytes + 13), length);
  // The name always takes its full room, so the state sits at 13 + 16 = 29 whatever the length
  // byte says.
  r.State = Bytes[29];
  r.RouteCode = KidWordAt(Bytes + 30);
  r.Walked = Bytes[32];
  r.Costume = KidWordAt(Bytes + 33);
  return r;
}

// All entries exist from the start and no method here resizes the vector, so entry pointers and
// references stay valid while records come and go.
TMarn_KidManager::TMarn_KidManager() : FEntries(static_cast<size_t>(kEntries)) {}

// Checks against the table size, not FTop, so the entry may be an empty one. The -1 of a failed
// IndexOfKid gives nullptr, which UpdateRouteKid relies on.
TKidEntry* TMarn_KidManager::EntryAt(int32_t Index) {
  if (Index < 0 || Index >= kEntries) return nullptr;
  return &FEntries[static_cast<size_t>(Index)];
}

const TKidEntry* TMarn_KidManager::EntryAt(int32_t Index) const {
  return const_cast<TMarn_KidManager*>(this)->EntryAt(Index);
}

// Id must not be 0: that value marks empty entries, so the scan would report a hole as a match.
int32_t TMarn_KidManager::IndexOfKid(int32_t Id) const {
  for (int32_t i = 0; i < FTop; ++i)
    if (FEntries[static_cast<size_t>(i)].Id == Id) return i;
  return -1;
}

// The whole used part is searched for the id before a hole is taken; otherwise a hole in front of
// the child's own entry would give it a second one. With FTop 5 and a hole at 2, a new id gets 2
// and FTop stays 5.
int32_t TMarn_KidManager::EntryFor(int32_t Id) {
  const int32_t held = IndexOfKid(Id);
  if (held >= 0) return held;
  for (int32_t i = 0; i < FTop; ++i)
    if (FEntries[static_cast<size_t>(i)].Id == 0) return i;
  if (FTop >= kEntries) return -1;
  return FTop++;
}

// Works for both record kinds through the fields they have in common. Fields that only the other
// kind carries keep their values when the id already has an entry.
template <class TRecord>
int32_t TMarn_KidManager::StoreCommon(const TRecord& Record, const char* What) {
  const int32_t index = EntryFor(Record.Id);
  if (index < 0) {
    WriteErrorLog(std::string("kid table full, ") + What + " " + std::to_string(Record.Id) + " dropped");
    return -1;
  }
  TKidEntry& e = FEntries[static_cast<size_t>(index)];
  e.Id = Record.Id;
  e.Figure = Record.Figure;
  e.Sex = Record.Sex;
  e.Looks = Record.Looks;
  // Cut here as well, so the 16-byte limit also holds for records that did not come through
  // FromBytes.
  e.Name = Record.Name.substr(0, 16);
  e.State = Record.State;
  return index;
}

int32_t TMarn_KidManager::StoreRouteKid(const TRouteKidRecord& Record) {
  const int32_t index = StoreCommon(Record, "route child");
  if (index < 0) return -1;
  TKidEntry& e = FEntries[static_cast<size_t>(index)];
  e.RouteCode = Record.RouteCode;
  e.Walked = Record.Walked;
  e.Costume = Record.Costume;
  // Starts the clock for both RouteSecondsOf and ExpireRouteKids. A repeated record restarts it,
  // with Walked replaced to match.
  e.Arrival = vr_NowTime;
  return index;
}

// Leaves the route fields and Arrival alone, so storing such a record does not restart the route
// clock.
int32_t TMarn_KidManager::StoreKid(const TChildRecord& Record) {
  const int32_t index = StoreCommon(Record, "child");
  if (index < 0) return -1;
  TKidEntry& e = FEntries[static_cast<size_t>(index)];
  e.Tool = Record.Tool;
  e.WorkSlot = Record.WorkSlot;
  e.X = Record.X;
  e.Y = Record.Y;
  return index;
}

// Other entries are not moved, so their indexes stay valid. With FTop 6 and a hole at 4, removing
// the child at 5 brings FTop down to 4.
void TMarn_KidManager::RemoveKid(int32_t Id) {
  const int32_t index = IndexOfKid(Id);
  if (index < 0) return;
  FEntries[static_cast<size_t>(index)] = TKidEntry{};
  while (FTop > 0 && FEntries[static_cast<size_t>(FTop - 1)].Id == 0) --FTop;
}

void TMarn_KidManager::SetKidState(int32_t Id, uint8_t State) {
  const int32_t index = IndexOfKid(Id);
  if (index >= 0) FEntries[static_cast<size_t>(index)].State = State;
}

int32_t TMarn_KidManager::GetChildRecord(int32_t Id, TChildRecord& Record) const {
  const int32_t index = IndexOfKid(Id);
  if (index < 0) return -1;
  const TKidEntry& e = FEntries[static_cast<size_t>(index)];
  Record = TChildRecord{};
  Record.Id = e.Id;
  Record.Figure = e.Figure;
  Record.Sex = e.Sex;
  Record.Looks = e.Looks;
  Record.Name = e.Name;
  Record.State = e.State;
  Record.Tool = e.Tool;
  Record.X = e.X;
  Record.Y = e.Y;
  return index;
}

void TMarn_KidManager::ShowChildOfPlayer(int32_t PlayerId, int32_t ManSlot) {
  if (!vr_ChildManager || !vr_PlayerManager) return;
  const Tvr_Player* player = vr_PlayerManager->PlayerOfId(PlayerId);
  const int64_t childId = static_cast<int64_t>(PlayerId) + kKidIdOffset;
  if (!player || childId > INT32_MAX) return;
  const int32_t index = IndexOfKid(static_cast<int32_t>(childId));
  if (index < 0 || player->FHasChild == 0) return;
  TKidEntry& e = FEntries[static_cast<size_t>(index)];
  // Only a child in state 0 is shown beside its player; route children are placed by
  // PlaceRouteChild instead.
  if (e.State != 0) return;
  if (ManSlot == -1) ManSlot = vr_Mans ? vr_Mans->IndexOfId(PlayerId) : -1;
  const Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(ManSlot) : nullptr;
  if (!man) return;
  // The man's position goes into the entry first, because GetChildRecord copies it from there; the
  // other way round the child would appear at its old spot.
  e.X = vd::Narrow<uint16_t>(man->FX);
  e.Y = vd::Narrow<uint16_t>(man->FY);
  TChildRecord record;
  GetChildRecord(e.Id, record);
  vr_ChildManager->AddOrUpdateChild(record);
  if (man->FPublicCart != 0) {
    vr_ChildManager->PutChildInCart(ManSlot, -1);
  } else if (man->FBoat != 0) {
    vr_ChildManager->SetChildBoat(man->FId, 1);
    vr_ChildManager->PlaceChildAtSea(man->FId, man->FX, man->FY);
  }
}

void TMarn_KidManager::ReceiveRouteKids(const std::string& Payload) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(Payload.data());
  // Whole records only: a shorter tail is no record.
  for (size_t off = 0; off + TRouteKidRecord::kSize <= Payload.size(); off += TRouteKidRecord::kSize) {
    const TRouteKidRecord record = TRouteKidRecord::FromBytes(bytes + off);
    if (Tvr_Player* player = PlayerOfChild(record.Id)) player->FHasChild = 1;
    // Stored before anything is shown, since PlaceRouteChild reads the entry and not the record.
    const int32_t index = StoreRouteKid(record);
    // The hundreds of a route code are its map group: 2805 belongs to group 28.
    const int32_t group = record.RouteCode / 100;
    const bool onThisGroup = group == MapGroupCode();
    const int32_t slot = vr_ChildManager ? vr_ChildManager->IndexOfChild(record.Id) : -1;
    if (slot < 0) {
      if (onThisGroup && index >= 0) PlaceRouteChild(index, group);
      continue;
    }
    TMarn_ChildMan* child = vr_ChildManager->ChildAt(slot);
    if (!child) continue;
    if (vr_ChildRoute) {
      TChildRouteBytes route{};
      vr_ChildRoute->GetRoute(record.RouteCode, route);
      child->FRoute = route;
    }
    child->FState = record.State;
    // A costume of 0 leaves the costume of a shown child as it was.
    if (record.Costume != 0) {
      child->FCostume = 1;
      child->FCostumeCode = record.Costume;
    }
    // On this group it shows up and walks; elsewhere it vanishes from here.
    vr_ChildManager->StartEffect(slot, onThisGroup ? 1 : 3);
  }
}

// The list numbers do not follow the order of the groups: 107 is list 0. No group here is also a
// line group, so -1 sends the callers to the line route branch or to nothing.
int32_t TMarn_KidManager::TownListOfGroup(int32_t Group) {
  switch (Group) {
    case 13:
      return 1;
    case 28:
      return 2;
    case 33:
      return 3;
    case 81:
      return 4;
    case 107:
      return 0;
    default:
      return -1;
  }
}

// Walked 40 and a record 12500 ms old give 40 + 12 = 52 seconds. The elapsed part is capped before
// the addition, so the sum is at most 510 and cannot wrap before the final cap of 255.
int32_t TMarn_KidManager::RouteSecondsOf(const TKidEntry& Entry) {
  const uint32_t since = (vr_NowTime - Entry.Arrival) / 1000;
  return static_cast<int32_t>(std::min<uint32_t>(255, Entry.Walked + std::min<uint32_t>(since, 255)));
}

void TMarn_KidManager::PlaceRouteChild(int32_t Index, int32_t Group) {
  const TKidEntry* entry = EntryAt(Index);
  if (!entry || entry->Id == 0 || !vr_ChildManager || !vr_ChildRoute) return;
  // A child already shown keeps its place, so calling this again does not throw it back on its
  // route.
  if (vr_ChildManager->IndexOfChild(entry->Id) >= 0) return;
  const int32_t list = TownListOfGroup(Group);
  const int32_t seconds = RouteSecondsOf(*entry);
  bool found = false;
  int32_t point = 0;
  if (list >= 0)
    vr_ChildRoute->TownProgress(list, seconds, found, point);
  else
    vr_ChildRoute->LineProgress(entry->RouteCode, seconds, found, point);
  if (!found) return;
  // A town list can span several maps; the child is added only when the current one is among them.
  if (list >= 0 && !IsCurrentMapInTownGroup(list)) return;

  TChildRecord record;
  GetChildRecord(entry->Id, record);
  vr_ChildManager->AddOrUpdateChild(record);
  TMarn_ChildMan* child = vr_ChildManager->ChildAt(vr_ChildManager->IndexOfChild(entry->Id));
  if (!child) return;  // the child table is full
  if (list < 0) {
    if (!IsLineGroup(Group)) return;
    vr_ChildRoute->GetRoute(entry->RouteCode, child->FRoute);
    // Points below 18 still have a stretch to walk. From 18 on the child is put straight on the
    // route's last point.
    if (point < 18) {
      child->StartRouteAt(point);
    } else {
      const TChildRoutePoint last = ChildRoutePointAt(child->FRoute, TChild_Route::kLinePoints - 1);
      child->PlaceAt(last.X, last.Y, child->FDir);
    }
    return;
  }
  // With 10 points lastIndex is 9: points 0..8 walk on from there, while 9 or more means the walk
  // is over.
  const int32_t lastIndex = static_cast<int32_t>(vr_ChildRoute->TownList(list).size()) - 1;
  if (point < lastIndex) {
    child->FCityGroup = static_cast<uint8_t>(list);
    child->FRoutePoint = static_cast<uint8_t>(point);
    child->JumpToTownPoint();
  } else {
    // Past the end of its list: it stands on the last point, unseen.
    const TTownPoint* last = vr_ChildRoute->TownPointAt(list, lastIndex);
    if (!last) return;
    child->FMapId = vd::Narrow<uint16_t>(last->MapId);
    child->PlaceAt(last->X, last->Y, child->FDir);
    child->FVisible = 0;
  }
}

void TMarn_KidManager::PlaceRouteChildrenOfMap() {
  const int32_t group = MapGroupCode();
  for (int32_t i = 0; i < FTop; ++i) {
    const TKidEntry& e = FEntries[static_cast<size_t>(i)];
    if (e.Id == 0 || !IsRouteState(e.State) || e.RouteCode / 100 != group) continue;
    PlaceRouteChild(i, group);
  }
}

// Begins at the first point whatever time has passed, unlike PlaceRouteChild. A group that is
// neither a line group nor a town group leaves the child as it is.
void TMarn_KidManager::RestartRouteWalk(int32_t Slot, uint16_t RouteCode) {
  TMarn_ChildMan* child = vr_ChildManager ? vr_ChildManager->ChildAt(Slot) : nullptr;
  if (!child) return;
  const int32_t group = RouteCode / 100;
  const int32_t list = TownListOfGroup(group);
  if (IsLineGroup(group)) {
    if (vr_ChildRoute) vr_ChildRoute->GetRoute(RouteCode, child->FRoute);
    child->StartRoute();
  } else if (list >= 0) {
    child->FCityGroup = static_cast<uint8_t>(list);
    child->FRoutePoint = 0;
    child->JumpToTownPoint();
  }
}

// Three cases: a route in another group takes the child off this map, a shown child restarts its
// walk, and a child not shown is added first if it has an entry and the map fits. The entry takes
// the new code and arrival time in each case, if there is one.
void TMarn_KidManager::UpdateRouteKid(int32_t Id, uint16_t RouteCode) {
  const int32_t group = MapGroupCode();
  const int32_t index = IndexOfKid(Id);
  TKidEntry* entry = EntryAt(index);
  int32_t slot = vr_ChildManager ? vr_ChildManager->IndexOfChild(Id) : -1;
  // Only routes within the current group reset Walked; one that leads to another group keeps the
  // old count.
  auto updateEntry = [&](bool resetWalked) {
    if (!entry) return;
    entry->RouteCode = RouteCode;
    if (resetWalked) entry->Walked = 0;
    entry->Arrival = vr_NowTime;
  };
  if (RouteCode / 100 != group) {
    if (TMarn_ChildMan* child = vr_ChildManager ? vr_ChildManager->ChildAt(slot) : nullptr) {
      child->FState = 0;
      vr_ChildManager->RemoveChild(Id);
    }
    updateEntry(false);
    return;
  }
  if (slot >= 0) {
    RestartRouteWalk(slot, RouteCode);
    updateEntry(true);
    return;
  }
  const int32_t list = TownListOfGroup(group);
  if ((list >= 0 && !IsCurrentMapInTownGroup(list)) || !entry || !vr_ChildManager) {
    updateEntry(true);
    return;
  }
  TChildRecord record;
  GetChildRecord(Id, record);
  vr_ChildManager->AddOrUpdateChild(record);
  updateEntry(true);
  slot = vr_ChildManager->IndexOfChild(Id);
  if (slot >= 0) RestartRouteWalk(slot, RouteCode);
}

bool TMarn_KidManager::IsCurrentMapInTownGroup(int32_t List) const {
  if (!vr_ChildRoute) return false;
  const int32_t map = CurrentMapOfKids();
  for (const TTownPoint& p : vr_ChildRoute->TownList(List))
    if (p.MapId == map) return true;
  return false;
}

void TMarn_KidManager::ExpireRouteKids() {
  for (int32_t i = 0; i < FTop; ++i) {
    const TKidEntry& e = FEntries[static_cast<size_t>(i)];
    // RemoveKid may lower FTop during the loop, which is why the bound is read again each round;
    // entries do not shift, so i stays right. The limit is strict: at exactly 155000 ms the entry
    // still stays.
    if (e.Id != 0 && IsRouteState(e.State) && vr_NowTime - e.Arrival > kRouteKidLifeMs) RemoveKid(e.Id);
  }
}
