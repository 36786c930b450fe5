// Men on the map: records (2, 48, 97), leaving (98), walks (6), placing and
// teleports (7, 113), the server's walk order for the own man (28), deaths
// (29), emotes (19), action states (130), carts (134), overlays (135) and the
// two caption values (167).
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "handlers/belt_items.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/kid_manager.h"
#include "world/own/role.h"
#include "world/people/body_manager.h"
#include "world/people/car.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Every man these handlers add, or whose map becomes this one, is disguised.
constexpr uint16_t kManDisguiseMap = 3345;
constexpr uint16_t kManDisguiseLook = 10102;
// A men-info entry: man id, map id and the 90-byte record (codes 2 and 48);
// a view entry carries the 48-byte record instead (code 97).
constexpr size_t kManEntryHead = 6;
constexpr size_t kManFullEntry = kManEntryHead + Tvr_Man::kFullInfoSize;
constexpr size_t kManViewEntry = kManEntryHead + Tvr_Man::kShortInfoSize;
constexpr size_t kManWalkEntry = 12;
// The block of the death message's character body that nothing reads.
constexpr size_t kDeathSkippedBlock = 50;
// Carts whose effect starts when their man comes into view.
constexpr std::array<std::pair<int32_t, int32_t>, 8> kCartEffectRanges = {{
    {43001, 43010},
    {47037, 47072},
    {47085, 47090},
    {47115, 47138},
    {47147, 47160},
    {51019, 51054},
    {51204, 51209},
    {51283, 51320},
}};
// The porter's deliveries: the tool item of each work state and the
// delivery number that asks for it.
constexpr uint16_t kPorterBeltItem = 28007;
constexpr int32_t kPorterBeltCount = 400;

void DisguiseOnMap(Tvr_Man& Man) {
  if (Man.NowMap != kManDisguiseMap) return;
  Man.FSpecialLook = 1;
  Man.FSpecialLookId = kManDisguiseLook;
}

bool IsCartEffectKind(int32_t Kind) {
  for (const auto& r : kCartEffectRanges)
    if (Kind >= r.first && Kind <= r.second) return true;
  return false;
}

Tvr_Man* KnownMan(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

bool IsOwnManId(int32_t Id) {
  return vr_Mans && vr_Mans->MyRole && vr_Mans->MyRole->FId == Id;
}

// The man of an info entry: the slot he has or a new one; -1 when the table
// is full and he is not in it (the entry is passed over whole).
int32_t ManSlotForEntry(int32_t Id) {
  const int32_t known = vr_Mans->IndexOfId(Id);
  if (known >= 0) return known;
  if (vr_Mans->ManCount() >= Tvr_ManManager::kCapacity) return -1;
  return vr_Mans->AddMan(Id);
}

void QueueProbeAnswer(Tvr_StageCtrl& Stage, const std::array<uint8_t, 2>& Answer) {
  Stage.Commute().QueueMessage(std::string(Answer.begin(), Answer.end()));
}

// What the porter delivers for the own man's work state: the belt's supply
// of item 28007 and the state's tool (item, delivery number).
void AskPorterForWorkItems(uint8_t State) {
  if (!vr_Role1) return;
  // The belt of every shortcut page counts, not only the page shown.
  if (vr_Role1->CountBeltStateItems(kPorterBeltItem) == 0) {
    if (vr_Role1->HasItemCount(kPorterBeltItem, 0, 2))
      PutItemsOnBelt(kPorterBeltItem, kPorterBeltCount);
    else if (vr_MsgSender)
      vr_MsgSender->SendCmd158_39(4);
  }
  uint16_t tool = 0;
  int32_t delivery = 0;
  if (State == 3) tool = 45010, delivery = 2;
  if (State == 4) tool = 45001, delivery = 3;
  if (State == 5) tool = 45007, delivery = 1;
  if (tool != 0 && !vr_Role1->HasItemCount(tool, 0, 2) && vr_MsgSender) vr_MsgSender->SendCmd158_39(delivery);
}

}  // namespace

int32_t Tvr_StageCtrl::OwnManId() const {
  if (vr_Mans && vr_Mans->MyRole) return vr_Mans->MyRole->FId;
  return OwnId;
}

// -- Codes 2 and 48: men info ----------------------------------------------------------

namespace {

// Each entry of a men-info list (id, map, the full record) whose man has or
// gets a slot, in the list's order.
template <class TApply>
void ForEachMenInfoEntry(const std::string& payload, TApply Apply) {
  TPayloadReader in(payload);
  while (!in.AtEnd()) {
    const int32_t id = in.Int32();
    const uint16_t map = in.UInt16();
    std::string record = in.Text(Tvr_Man::kFullInfoSize);
    const int32_t slot = ManSlotForEntry(id);
    if (slot >= 0) Apply(*vr_Mans->ManAt(slot), map, record);
  }
}

}  // namespace

void Tvr_StageCtrl::HandleMenInfo(const std::string& payload) {
  if (!vr_Mans) return;
  ForEachMenInfoEntry(payload, [](Tvr_Man& man, uint16_t map, std::string& record) {
    man.SetMapId(map);
    man.ApplyFullInfo(record);
    DisguiseOnMap(man);
  });
}

void Tvr_StageCtrl::HandleNewMenInfo(const std::string& payload) {
  if (!vr_Mans) return;
  // The record first: the map of a man new to the table is set over it.
  ForEachMenInfoEntry(payload, [](Tvr_Man& man, uint16_t map, std::string& record) {
    man.ApplyFullInfo(record);
    man.SetMapId(map);
  });
}

// -- Code 97: men coming into view -----------------------------------------------------

namespace {

// A man of a known party, seen while the world is not awaited, travels in
// the group of the party's leader: the group is made when it is missing.
void JoinViewedManToPartyGroup(Tvr_Man& Man) {
  if (!vr_GroupManager || !vr_PartyManager || !Man.FPlayer || Man.FPlayer->FPartyId == 0) return;
  if (vr_SceneCtrl && vr_SceneCtrl->FWaitWorld != 0) return;
  const Tvr_Party* party = vr_PartyManager->PartyAt(vr_PartyManager->IndexOfParty(Man.FPlayer->FPartyId));
  if (!party || !party->FLeader) return;
  const int32_t leaderId = party->FLeader->FId;
  const bool hasGroup = vr_GroupManager->IndexOfGroup(leaderId) >= 0;
  if (Man.FId == leaderId) {
    if (!hasGroup) vr_GroupManager->AddGroup(leaderId, party->FName);
  } else if (!hasGroup) {
    vr_GroupManager->GroupAt(vr_GroupManager->AddGroup(leaderId, party->FName))->AddMember(&Man);
  } else {
    vr_GroupManager->AddMember(leaderId, &Man);
  }
}

}  // namespace

void Tvr_StageCtrl::HandleMenEnterView(const std::string& payload) {
  if (!vr_Mans) return;
  TPayloadReader in(payload);
  while (!in.AtEnd()) {
    const int32_t id = in.Int32();
    const uint16_t map = in.UInt16();
    std::string record = in.Text(Tvr_Man::kShortInfoSize);
    const bool known = vr_Mans->IndexOfId(id) >= 0;
    const int32_t slot = ManSlotForEntry(id);
    if (slot < 0) continue;
    Tvr_Man& man = *vr_Mans->ManAt(slot);
    man.ApplyShortInfo(record);
    man.SetMapId(map);
    if (!known && man.FCart && IsCartEffectKind(man.FCart->FKind)) {
      man.FCartEffect = 1;
      man.FCartEffectTick = vr_NowTime;
    }
    if (vr_KidManager) vr_KidManager->ShowChildOfPlayer(id, slot);
    JoinViewedManToPartyGroup(man);
    DisguiseOnMap(man);
  }
}

// -- Code 98: a man leaves -------------------------------------------------------------

void Tvr_StageCtrl::HandleManLeft(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const Tvr_Man* man = KnownMan(id);
  if (man && man->FGroup && (man->FGroup->FLeader == man || man->FGroup->FLeaderId == id) && vr_GroupManager)
    vr_GroupManager->RemoveGroup(id);
  if (vr_Mans) vr_Mans->RemoveMan(id);
}

// -- Code 6: walks -----------------------------------------------------------------------

void Tvr_StageCtrl::HandleMenWalk(const std::string& payload) {
  TPayloadReader in(payload);
  const size_t entries = in.EntriesLeft(kManWalkEntry);
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = i * kManWalkEntry;
    const int32_t id = in.Int32At(at);
    const uint16_t fromX = in.UInt16At(at + 4), fromY = in.UInt16At(at + 6);
    const uint16_t toX = in.UInt16At(at + 8), toY = in.UInt16At(at + 10);
    if (fromX == protocol::kWalkProbeX && fromY == protocol::kWalkProbeY) {
      QueueProbeAnswer(*this, protocol::kWalkProbeAnswer);
      continue;
    }
    // The own man walks on his own route; the server's echo of it is ignored.
    if (IsOwnManId(id)) continue;
    Tvr_Man* man = KnownMan(id);
    if (!man) continue;
    // One failing walk does not stop the others.
    try {
      man->WalkFrom(fromX, fromY, toX, toY);
    } catch (const std::exception& e) {
      WriteErrorLog(std::string("code 6: walk of one man failed: ") + e.what());
    }
  }
}

// -- Code 7: a man placed ------------------------------------------------------------------

void Tvr_StageCtrl::HandleManPlaced(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint16_t x = in.UInt16(), y = in.UInt16();
  const uint8_t dir = in.Byte();
  if (dir == protocol::kPlaceProbeDirection) {
    QueueProbeAnswer(*this, protocol::kPlaceProbeAnswer);
    return;
  }
  if (dir > 7) throw vd::RangeError("code 7: direction");
  Tvr_Man* man = KnownMan(id);
  if (!man) return;
  man->PlaceAt(x, y, dir);
  // On the sea map the man's ship goes with him.
  if (vr_BoatManager && vr_SceneCtrl && vr_SceneCtrl->FMapId == 9857) {
    if (TMarn_Boat* ship = vr_BoatManager->BoatAt(vr_BoatManager->IndexOfBoat(id))) {
      ship->FX = ship->FExactX = x;
      ship->FY = ship->FExactY = y;
    }
  }
  if (man->IsOwnMan()) {
    vr_Mans->FLegIndex = -1;
    if (vr_MapCtrl) vr_MapCtrl->CenterOn(x, y);
  }
}

// -- Code 113: a man teleported ------------------------------------------------------------

void Tvr_StageCtrl::HandleManTeleported(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint16_t map = in.UInt16();
  const uint16_t x = in.UInt16(), y = in.UInt16();
  const uint8_t dir = in.Byte();
  if (dir > 7) throw vd::RangeError("code 113: direction");
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2 && id == OwnManId()) vr_SceneCtrl->LeaveBattle();
  Tvr_Man* man = KnownMan(id);
  if (!man) return;
  man->PlaceAt(x, y, dir);
  man->SetMapId(map);
  DisguiseOnMap(*man);
  if (!man->IsOwnMan()) return;
  vr_Mans->FLegIndex = -1;
  if (vr_SceneCtrl) {
    vr_SceneCtrl->CancelInteraction();
    vr_SceneCtrl->ChangeScene(map);
  }
  if (MenuHandler) {
    MenuHandler->FHoverObject = nullptr;
    MenuHandler->FMapChangeTime = vr_NowTime;
  }
}

// -- Code 28: the own man walks to a point ------------------------------------------------

void Tvr_StageCtrl::HandleWalkOwnTo(const std::string& payload) {
  TPayloadReader in(payload);
  int32_t x = in.UInt16();
  const int32_t y = in.UInt16();
  // Walk targets lie on points whose coordinates add up to an even number.
  if ((x + y) % 2 != 0) ++x;
  if (!vr_Mans || !vr_Mans->MyRole || !vr_SceneCtrl) return;
  // Only a follower walks where his group goes; a leader walks his own way.
  const Tvr_Man& own = *vr_Mans->MyRole;
  if (!own.FGroup || own.FGroup->FLeader == &own || own.FGroup->FLeaderId == own.FId) return;
  switch (vr_SceneCtrl->FSceneKind) {
    case 0:
      vr_Mans->OrderWalkTiles(x, y);
      break;
    case 1:
      vr_Mans->OrderWalkScene(x, y);
      break;
    case 6:
    case 8:
      vr_Mans->OrderWalkIndoors(x, y);
      break;
    default:
      break;
  }
}

// -- Code 29: a man died -------------------------------------------------------------------

void Tvr_StageCtrl::HandleManDied(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint16_t item = in.UInt16();
  std::array<uint16_t, 3> values{};
  for (uint16_t& v : values) v = in.UInt16();
  // The character body: its item count N, then the block at 5N + 2 that
  // nothing reads.
  const size_t body = in.Pos();
  const size_t skipAt = body + 5 * static_cast<size_t>(in.UInt16At(body)) + 2;
  in.TextAt(skipAt, kDeathSkippedBlock);
  std::string rest = payload.substr(body, skipAt - body) + payload.substr(skipAt + kDeathSkippedBlock);

  // The remains: value, x, y.
  if (item != 0 && vr_BodyManager) vr_BodyManager->AddBody(id, item, values[1], values[2], values[0]);
  if (id == OwnManId()) {
    if (vr_Role1) {
      vr_Role1->ClearBags();
      vr_Role1->LoadBagAndStats(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
    }
    if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->StopMove();
    if (MenuHandler) MenuHandler->FHoverObject = nullptr;
  } else if (vr_Mans) {
    vr_Mans->RemoveMan(id);
  }
}

// -- Code 19: an emote ----------------------------------------------------------------------

void Tvr_StageCtrl::HandleEmote(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const int32_t value = in.Int32();
  const uint8_t emote = in.Byte();
  if (!vr_GameSet || vr_GameSet->Special(TSpecialOption::ShowEmotes) == 0) return;
  Tvr_Man* man = KnownMan(id);
  if (!man) return;
  // The value is the man the emote is aimed at (0: none).
  man->ShowEmote(emote, value);
}

// -- Code 130: action state and flags -----------------------------------------------------

void Tvr_StageCtrl::HandleManStateFlags(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint8_t state = in.Byte();
  const uint8_t flags = in.Byte();
  Tvr_Man* man = KnownMan(id);
  if (!man) return;
  // The steps compare activity modes, the low six bits of the mode byte: the
  // two bits above them are the states a wound or a hold sets.
  const uint8_t previous = man->FMode & 0x3F;
  man->SetModeStates(state, flags);
  if (!man->IsOwnMan() || !vr_Role1) return;
  const uint8_t mode = state & 0x3F;
  // A work cycle began: the cursor's work goes on by itself from now on.
  if (mode >= 3 && mode <= 6 && vr_Cursor && vr_Cursor->WorkStep == 1) vr_Cursor->WorkStep = 2;
  if (mode == 0) {
    if (vr_Role1->FWorkKind == 0) {
      if (vr_Cursor && vr_Cursor->WorkStep == 2) vr_Cursor->StartSkillWork(1);
    } else if (previous != 6 && !vr_Role1->ResumeAutoWork(2)) {
      vr_Role1->CheckAutoWork(0);
      if (vr_Cursor) vr_Cursor->SetKind(0);
      if (vr_KeldDraw) vr_KeldDraw->WorkPick = false;
      // No cycle runs any more: the working flag is cleared, or map clicks
      // would stay refused as during a cycle (the stop above already
      // cleared the automatic work type).
      vr_Role1->FWorkState = 0;
    }
  }
  if (mode >= 3 && mode <= 5 && vr_HighLevelSkill && vr_HighLevelSkill->FPorterViaBank != 0)
    AskPorterForWorkItems(mode);
}

// -- Codes 134, 135 and 167: cart, overlay and caption values -----------------------------

void Tvr_StageCtrl::HandleManCart(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint16_t kind = in.UInt16();
  Tvr_Man* man = KnownMan(id);
  if (!man) return;
  if (kind == 0)
    man->DetachCart();
  else
    man->AttachCart(kind);
}

void Tvr_StageCtrl::HandleManOverlay(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint8_t code = in.Byte();
  Tvr_Man* man = KnownMan(id);
  if (!man) return;
  if (code == 0)
    man->ClearAura();
  else
    man->SetAuraByCode(code);
}

void Tvr_StageCtrl::HandleManCaptionValues(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const uint8_t which = in.Byte();
  const uint8_t value = in.Byte();
  Tvr_Man* man = KnownMan(id);
  if (man && (which == 1 || which == 2)) man->ApplyTitle(which, value);
}
