// The scene controller's life and its small queries: map groups, map
// origins, the contest sign-up refusals and the own character's lists.
#include "world/scene/scene_ctrl.h"

#include <algorithm>

#include "battle/client/qm.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "world/people/faction_manager.h"
#include "world/own/role.h"
#include "world/scene/keld_work.h"
#include "world/scene/particle_system.h"

Tvr_SceneCtrl* vr_SceneCtrl = nullptr;

namespace scene_ctrl_detail {

struct TMapGroupRange {
  int32_t First, Last;
  int32_t Group;  // the group of First; see Step
  int32_t Step;   // 0: every id of the range has Group; 1: Group counts up with the id
};

// Map ids whose group is not the id div 100, in no particular order (the
// ranges do not overlap).
constexpr TMapGroupRange kMapGroups[] = {
    {1, 1, 101, 0},       {3, 3, 101, 0},       {8, 8, 28, 0},        {15, 18, 102, 1},     {20, 24, 111, 1},
    {25, 26, 111, 0},     {36, 37, 111, 0},     {46, 47, 111, 0},     {27, 28, 112, 0},     {38, 39, 112, 0},
    {48, 49, 112, 0},     {29, 30, 113, 0},     {40, 41, 113, 0},     {50, 51, 113, 0},     {31, 32, 114, 0},
    {42, 43, 114, 0},     {52, 53, 114, 0},     {33, 34, 115, 0},     {44, 45, 115, 0},     {54, 55, 115, 0},
    {64, 64, 108, 0},     {1234, 1235, 107, 0}, {9001, 9005, 201, 0}, {9006, 9010, 202, 0}, {9011, 9015, 203, 0},
    {9016, 9020, 204, 0}, {9101, 9106, 211, 1}, {9111, 9113, 251, 0}, {9114, 9114, 252, 0}, {9151, 9160, 351, 1},
    {9201, 9210, 217, 0}, {9211, 9211, 218, 0}, {9212, 9212, 219, 0}, {9213, 9219, 219, 0}, {9501, 9517, 221, 1},
    {9601, 9605, 121, 1}, {9606, 9610, 121, 1}, {9611, 9611, 125, 0}, {9612, 9613, 123, 1}, {9701, 9705, 121, 1},
    {9711, 9711, 125, 0}, {9712, 9713, 123, 1}, {9851, 9860, 451, 1},
};

struct TMapOrigin {
  int32_t MapId;
  uint16_t X, Y;
};

// The places of sub-maps on their region's combined map. Only these rows are
// known; every other map lies at (0, 0).
constexpr TMapOrigin kMapOrigins[] = {
    {1000, 0, 0},     {2000, 12800, 0}, {3000, 0, 9600}, {4000, 12800, 9600},
    {5000, 25600, 0}, {4661, 5760, 0},  {4635, 0, 3600}, {4716, 4800, 12600},
};

// The contest battle of each school.
struct TContestBattle {
  int32_t School;
  int32_t BattleNo;
};
constexpr TContestBattle kContestBattles[] = {
    {10, 24029}, {11, 11415}, {21, 11415}, {22, 11415}, {12, 55207}, {15, 22021}, {19, 21101},
    {23, 23104}, {25, 46046}, {26, 52041}, {32, 32019}, {33, 33101}, {36, 36009},
};

// The faction manager's sign-up switch: while it is on no contest test refuses.
bool SignUpSwitchOn() {
  return vr_FactionManager && vr_FactionManager->FSchoolSwitch;
}

// True when Text ends with Suffix at a character boundary.
bool EndsWithGbk(const std::string& Text, const std::string& Suffix) {
  if (Text.size() < Suffix.size()) return false;
  const size_t start = Text.size() - Suffix.size();
  if (Text.compare(start, Suffix.size(), Suffix) != 0) return false;
  return vd::GbkCutPoint(Text, start) == start;
}

}  // namespace scene_ctrl_detail

Tvr_SceneCtrl::Tvr_SceneCtrl() {
  FWeatherOn = 0;
  // The gathering-work areas first, then the firework particles.
  FOwnWork = std::make_unique<TKeld_Work>();
  Keld_Work = FOwnWork.get();
  FOwnParticles = std::make_unique<TParticleSystem>();
  ParticleSystem = FOwnParticles.get();
  FSavedWeather = 0;
  FOnHouseLand = 0;
  FExpelAsked = 0;
  FPetTime = 0;
  ContestPickSlots = {};
  RoleKindSlots = {};
  FFlashCount = 0;
  FFlashTime = 0;
}

Tvr_SceneCtrl::~Tvr_SceneCtrl() {
  if (ParticleSystem == FOwnParticles.get()) ParticleSystem = nullptr;
  FOwnParticles.reset();
  if (Keld_Work == FOwnWork.get()) Keld_Work = nullptr;
  FOwnWork.reset();
  ClearPendingEffects();
  ReleaseEndedStageGames();
}

int32_t MapGroupOf(int32_t MapId) {
  for (const scene_ctrl_detail::TMapGroupRange& g : scene_ctrl_detail::kMapGroups)
    if (MapId >= g.First && MapId <= g.Last) return g.Group + g.Step * (MapId - g.First);
  if (MapId >= 4311 && MapId <= 4399) return 46;  // they join the 46xx group
  if (MapId <= 100) return 106;
  return MapId / 100;
}

bool Tvr_SceneCtrl::IsSameMapGroup(int32_t MapA, int32_t MapB) const {
  return MapGroupOf(MapA) == MapGroupOf(MapB);
}

void Tvr_SceneCtrl::LookUpMapOrigin() {
  FMapOriginX = 0;
  FMapOriginY = 0;
  for (const scene_ctrl_detail::TMapOrigin& row : scene_ctrl_detail::kMapOrigins)
    if (row.MapId == FMapId) {
      FMapOriginX = row.X;
      FMapOriginY = row.Y;
      return;
    }
}

bool Tvr_SceneCtrl::IsContestSignUpClosed(int32_t BattleNo) const {
  if (scene_ctrl_detail::SignUpSwitchOn()) return false;
  const int32_t school = vr_Role1 ? vr_Role1->MyFactionId() : 0;
  for (const scene_ctrl_detail::TContestBattle& c : scene_ctrl_detail::kContestBattles)
    if (c.School == school) return c.BattleNo == BattleNo;
  return false;
}

bool Tvr_SceneCtrl::IsContestNpcClosed(int32_t Kind, const std::string& NpcName) const {
  if (scene_ctrl_detail::SignUpSwitchOn()) return false;
  if (Kind == 21) return NpcName == GBK("门派比武");
  if (Kind == 22) return scene_ctrl_detail::EndsWithGbk(NpcName, GBK("门派比武报名"));
  return false;
}

void Tvr_SceneCtrl::LeaveBattle() {
  if (QM) QM->LeaveBattle();
}

int32_t OwnSkillLevel(int16_t Id) {
  if (!vr_Role1) return -1;
  const int32_t used = std::clamp<int32_t>(vr_Role1->FSkillCount, 0, static_cast<int32_t>(vr_Role1->FSkills.size()));
  for (int32_t k = 0; k < used; ++k) {
    const Tvr_Role::TLearnedSkill& s = vr_Role1->FSkills[static_cast<size_t>(k)];
    if (s.SkillId == static_cast<uint16_t>(Id)) return s.Level;
  }
  return -1;
}

bool CheckItemList(std::span<const int16_t> Items, uint8_t Mode) {
  auto held = [](int16_t Id) { return vr_Role1 && vr_Role1->CountItemEntries(static_cast<uint16_t>(Id)) != 0; };
  if (Mode == 1) {
    for (int16_t id : Items)
      if (!held(id)) return false;
    return true;
  }
  if (Mode == 2) {
    for (int16_t id : Items)
      if (held(id)) return true;
    return false;
  }
  return false;
}
