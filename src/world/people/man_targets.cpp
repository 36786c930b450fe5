// Whether and under which id a man may be targeted, and whether a point on
// the screen lies within reach of the own character's armed tools.
#include <cstdint>

#include "data/work_tools.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

bool ManEngaged(const Tvr_Man& Man) {
  return Man.FAction == 2 || Man.FAction == 3;
}

uint8_t ManActivityMode(const Tvr_Man& Man) {
  return static_cast<uint8_t>(Man.FMode & 0x3F);
}

// The id the attack goes to: a group is attacked as a whole; -1 for an
// engaged man and for the own man's own side.
int32_t AttackIdOf(const Tvr_Man& Man) {
  if (ManEngaged(Man)) return -1;
  const int32_t id = Man.FGroup ? Man.FGroupId : Man.FId;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t ownId = own ? own->FId : 0;
  const int32_t ownGroupId = own && own->FGroup ? own->FGroupId : -1;
  if (id == ownId || id == ownGroupId) return -1;
  return id;
}

struct ToolReachRange {
  int32_t First, Last;
};

// Reach squared of the armed work tools, by item: seeds and hoes 3600,
// picks and axes 6400, the rods by these lists.
constexpr int32_t kReach150[] = {45001, 45018, 45033, 45037};
constexpr int32_t kReach180[] = {45002, 45405, 45425};
constexpr int32_t kCraftReach[] = {45003, 45004, 45009, 45012, 45013, 45019, 45022, 45025};
constexpr ToolReachRange kItemReach[] = {
    {41003, 41003}, {41006, 41006}, {41027, 41027}, {41262, 41268},
    {42001, 42003}, {42115, 42116}, {45411, 45411}, {45431, 45431},
};

template <size_t N>
bool ToolListed(const int32_t (&List)[N], int32_t Item) {
  for (int32_t id : List)
    if (id == Item) return true;
  return false;
}

template <size_t N>
bool ToolListed(const ToolReachRange (&List)[N], int32_t Item) {
  for (const ToolReachRange& r : List)
    if (Item >= r.First && Item <= r.Last) return true;
  return false;
}

int64_t WorkToolReach2(int32_t Item) {
  const uint16_t tool = static_cast<uint16_t>(Item);
  const bool workItem = Item >= 0 && Item <= 0xFFFF;
  if (workItem && (IsSeedItem(tool) || IsHoeTool(tool))) return 3600;
  if (workItem && (ToolResourceKind(tool) == kResourceRock || ToolResourceKind(tool) == kResourceTrees)) return 6400;
  if (ToolListed(kReach150, Item)) return 22500;
  if (ToolListed(kReach180, Item)) return 32400;
  return -1;
}

// The screen point (X, Y) within Reach2 (squared pixels) of the man; never
// for a negative reach (an item that has none).
bool ScreenPointInReach(const Tvr_Man& Man, int32_t X, int32_t Y, int64_t Reach2) {
  if (Reach2 < 0) return false;
  const int64_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
  const int64_t vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int64_t dx = Man.FX - vx - X;
  const int64_t dy = Man.FY - vy - Y;
  return dx * dx + dy * dy <= Reach2;
}

}  // namespace

bool Tvr_Man::IsFreeToFight() const {
  return !ManEngaged(*this) && (!FGroup || FGroupLeader != 0);
}

int32_t Tvr_Man::GetTargetIdUnlessMode2() const {
  return ManActivityMode(*this) == 2 ? -1 : FId;
}

int32_t Tvr_Man::GetTargetableId() const {
  if (IsOwnMan() || ManActivityMode(*this) != 0 || FGroup) return -1;
  if (ManEngaged(*this)) return -1;
  return FId == 0 ? -1 : FId;
}

int32_t Tvr_Man::GetAttackTargetId() const {
  // The ids 100..300 belong to the game's own staff.
  if (FId >= 100 && FId <= 300) return -1;
  if (IsOwnMan() || ManActivityMode(*this) != 0) return -1;
  return AttackIdOf(*this);
}

int32_t Tvr_Man::GetMode2TargetId() const {
  if (IsOwnMan() || ManActivityMode(*this) != 2) return -1;
  return AttackIdOf(*this);
}

bool Tvr_Man::InToolReach(int32_t X, int32_t Y) const {
  const int32_t tool = vr_Role1 ? vr_Role1->FToolId : 0;
  return ScreenPointInReach(*this, X, Y, WorkToolReach2(tool));
}

bool Tvr_Man::InCraftToolReach(int32_t X, int32_t Y) const {
  const int32_t tool = vr_Role1 ? vr_Role1->FTargetItemId : 0;
  return ScreenPointInReach(*this, X, Y, ToolListed(kCraftReach, tool) ? 25600 : -1);
}

bool Tvr_Man::InItemReach(int32_t ItemId, int32_t X, int32_t Y) const {
  return ScreenPointInReach(*this, X, Y, ToolListed(kItemReach, ItemId) ? 25600 : -1);
}
