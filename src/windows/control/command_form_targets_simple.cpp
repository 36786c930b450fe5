// The map-click picks of the command panel that send one request: looking
// at and dealing with other men and NPCs, the love message, the gift of an
// item, the objects placed on the map and the fireworks.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "features/activities/events/marn_let_char_fire.h"
#include "features/professions/item_npc.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/scene/keld_draw.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

namespace cmd_simple_picks {

using namespace cmd_targets;

// NPC codes from this one on are no creatures of the map.
constexpr int32_t kFirstNonCreature = 40001;
constexpr int32_t kNpcIdBase = 100000000;
// Squared pixels of the love message and the gift.
constexpr int64_t kNearDistance2 = 12100;
constexpr int32_t kObjectReach = 100;

void SendIdRequest(int32_t Code, int32_t Id) {
  SendRaw(WithId(std::string(1, static_cast<char>(Code)), Id));
}

void SendSubIdRequest(int32_t Code, int32_t Sub, int32_t Id) {
  SendRaw(WithId(Bytes2(Code, Sub), Id));
}

// The player name of a man, when the player is known.
bool KnownName(const Tvr_Man& Man, std::string& Name) {
  const Tvr_Player* player = KnownPlayer(Man.FId);
  if (!player) return false;
  Name = player->GetName();
  return true;
}

// -1 for the own man, a man with status bits (an activity mode), in a team
// (a travelling group) or engaged.
int32_t PairTargetId(const Tvr_Man& Man) {
  if (&Man == OwnMan() || Man.FId == OwnManId()) return -1;
  if ((Man.FMode & 0x3F) != 0 || Man.FGroup) return -1;
  if (Man.FAction == 2 || Man.FAction == 3) return -1;
  return Man.FId;
}

bool IsFemale(uint8_t Figure) {
  return (Figure & 0x80) != 0;
}

// What each placed object says and how it fits the map.
struct TGroundObject {
  int32_t Footprint;
  uint8_t Sub;
  const char* CannotHere;
  const char* TooClose;
  bool Campfire;
  bool Tree;
};

constexpr TGroundObject kCampfire{2, 16, "此地不能生火", "此地不能生火", true, false};
constexpr TGroundObject kPumpkin{2, 90, "此地不能种南瓜", "南瓜之间不能太靠近", false, false};
constexpr TGroundObject kPeaceTree{5, 90, "此地不能种", "树之间不能太靠近", false, true};
constexpr TGroundObject kSnowman{4, 90, "此地不能堆雪人", "雪人之间不能太靠近", false, false};
constexpr TGroundObject kSandCastle{6, 90, "此地不能堆沙堡", "沙堡之间不能太靠近", false, false};

// The cells from two above to three below the point's cell must be walkable.
bool GroundIsFree(int32_t X, int32_t Y) {
  if (!vr_KeldDraw) return false;
  const int32_t cx = X / 16, cy = Y / 16;
  for (int32_t dy = -2; dy <= 3; ++dy)
    if (vr_KeldDraw->IsBlocked(cx, cy + dy)) return false;
  return true;
}

// Places Object at the map point (X, Y); true when the request went out.
bool PlaceObject(const TGroundObject& Object, int32_t X, int32_t Y) {
  if (!GroundIsFree(X, Y)) {
    Notice(platform::Utf8ToGbk(Object.CannotHere));
    return false;
  }
  if (vr_ItemNpcManager && vr_ItemNpcManager->IsSpotTaken(X, Y, Object.Footprint)) {
    Notice(platform::Utf8ToGbk(Object.TooClose));
    return false;
  }
  const Tvr_Man* own = OwnMan();
  const int64_t dx = std::llabs(int64_t{own ? own->GetX() : 0} - X);
  const int64_t dy = std::llabs(int64_t{own ? own->GetY() : 0} - Y);
  // A campfire may lie far along one axis as long as it is near along the other.
  const bool tooFar =
      Object.Campfire ? (dx > kObjectReach && dy > kObjectReach) : (dx > kObjectReach || dy > kObjectReach);
  if (tooFar) {
    Notice(GBK("距离太远"));
    return false;
  }
  SendRaw(Bytes2(0x98, Object.Sub) + Tvr_MsgSender::PackWord(X) + Tvr_MsgSender::PackWord(Y));
  return true;
}

// The belt slot the pending action started from; -1 when none.
int32_t PickedBeltSlot() {
  return vr_Cursor && vr_Cursor->BeltSlot < 8 ? vr_Cursor->BeltSlot : -1;
}

// Pumpkin, tree, snowman and sand castle: a placed object empties its belt
// slot; the cursor resets on a refusal, after the tree always, after the
// others only when a belt slot was picked.
void PlaceFromBelt(const TGroundObject& Object, int32_t X, int32_t Y) {
  const int32_t slot = PickedBeltSlot();
  if (!PlaceObject(Object, X, Y)) {
    ResetCursor();
    return;
  }
  if (slot >= 0 && vr_Role1) vr_Role1->ClearBeltSlot(slot);
  if (Object.Tree || slot >= 0) ResetCursor();
}

int32_t RandomFrom1(uint32_t Top) {
  return static_cast<int32_t>(vd::Rng().Next(Top)) + 1;
}

}  // namespace cmd_simple_picks

void Tvr_CommandForm::EvaluateTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  if (Tvr_Man* man = ClickedOtherMan()) {
    KnownName(*man, FPlayerName);
    SendIdRequest(0x66, man->FId);
  } else if (Tvr_NPC* npc = ClickedNpc()) {
    FPlayerName = npc->FName;
    SendIdRequest(0x66, npc->FKind + kNpcIdBase);
  }
}

void Tvr_CommandForm::IntimidateTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_NPC* npc = ClickedNpc();
  if (!npc) return;
  FNpcCode = npc->FKind;
  FMapCode = static_cast<uint16_t>(npc->FNumber);
  if (npc->FKind < kFirstNonCreature && vr_MsgSender) vr_MsgSender->SendCmd104(npc->FKind);
}

void Tvr_CommandForm::BegTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_NPC* npc = ClickedNpc();
  if (npc && npc->FKind < kFirstNonCreature && vr_MsgSender) vr_MsgSender->SendCmd143(npc->FKind);
}

void Tvr_CommandForm::AlmsTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_NPC* npc = ClickedNpc();
  if (!npc) return;
  if (npc->FNpcClass >= 10 && npc->FNpcClass <= 37) {
    Notice(GBK("你找错对象了"));
    return;
  }
  if (npc->FKind < kFirstNonCreature && vr_MsgSender) vr_MsgSender->SendCmd154(npc->FKind);
}

void Tvr_CommandForm::RecruitTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  const bool staff = man->FId >= 100 && man->FId <= 400;
  if (!staff && man != OwnMan() && !man->FGroup && vr_Mans && vr_Mans->CanReachMan(*man)) {
    if (vr_MsgSender) vr_MsgSender->SendCmd44(man->FId);
  } else {
    Notice(GBK("所选对象无法加入队伍"));
  }
}

void Tvr_CommandForm::ExpelTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  const Tvr_Man* own = OwnMan();
  // A member of the own travelling group; the id a disbanded group leaves
  // with its members is no membership.
  if (own && man != own && own->FGroup && man->FGroup == own->FGroup) {
    if (vr_MsgSender) vr_MsgSender->SendCmd40(man->FId);
  } else {
    Notice(GBK("所选对象无法加入队伍"));
  }
}

void Tvr_CommandForm::SafeTradeTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  Tvr_Man* man = cmd_targets::ClickedMan();
  if (!man) return;
  const int32_t target = man->GetTargetableId();
  if (target != -1 && vr_MsgSender) vr_MsgSender->SendTradeInvite(target);
}

void Tvr_CommandForm::FuseTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  const int32_t target = PairTargetId(*man);
  if (target != -1 && vr_MsgSender) vr_MsgSender->SendCmd144(target);
}

void Tvr_CommandForm::RemoveTalismanTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  KnownName(*man, FPlayerName);
  SendSubIdRequest(0x94, 12, man->FId);
}

void Tvr_CommandForm::RemoveDeepTalismanTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedMan();
  if (!man) return;
  KnownName(*man, FPlayerName);
  SendSubIdRequest(0x94, 23, man->FId);
}

void Tvr_CommandForm::PickMarriagePartner(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedOtherMan();
  if (!man) return;
  if (IsMerchantCode(man->GetFigureCode())) {
    Notice(GBK("选择的对象无法联姻"));
    return;
  }
  if (!KnownPlayer(man->FId)) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd138_6(man->FId);
  Notice(GBK("讯息已送出等待回应"));
}

void Tvr_CommandForm::PickPlayerForScene(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedOtherMan();
  if (man && KnownPlayer(man->FId) && vr_MsgSender) vr_MsgSender->SendCmd138_14(man->FId);
}

void Tvr_CommandForm::StopOwnAction() {
  using namespace cmd_simple_picks;
  if (vr_Mans && OwnMan()) vr_Mans->ClearActionState(vr_Mans->IndexOfId(OwnManId()));
  SendRaw(Bytes2(0xA3, 11));
  ResetCursor();
}

void Tvr_CommandForm::SendLoveMessage(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedOtherMan();
  const Tvr_Man* own = OwnMan();
  if (!man || !own || !vr_Role1) {
    StopOwnAction();
    return;
  }
  if (vr_Role1->FSpouseId == 0 || man->FId != vr_Role1->FSpouseId) {
    Notice(GBK("对方必须是自己的配偶"));
    StopOwnAction();
    return;
  }
  const bool aboard = vr_Role1->FShip > 0;
  const int64_t ownX = aboard ? own->FSeaX : own->GetX(), ownY = aboard ? own->FSeaY : own->GetY();
  const int64_t manX = aboard ? man->FSeaX : man->GetX(), manY = aboard ? man->FSeaY : man->GetY();
  if (IsFemale(own->GetFigureCode()) == IsFemale(man->GetFigureCode())) {
    Notice(GBK("请选择适当人选"));
    StopOwnAction();
    return;
  }
  const int64_t dx = ownX - manX, dy = ownY - manY;
  if (dx * dx + dy * dy > kNearDistance2) {
    Notice(GBK("距离太远"));
    StopOwnAction();
    return;
  }
  if (std::llabs(dx) > 85 || std::llabs(dy) > 40) {
    Notice(GBK("对方要站在圈圈内"));
    StopOwnAction();
    return;
  }
  SendSubIdRequest(0xA3, 9, man->FId);
  Notice(GBK("爱的讯息已送出，请耐心等候"));
}

void Tvr_CommandForm::OfferItemTarget(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  Tvr_Man* man = ClickedOtherMan();
  const Tvr_Man* own = OwnMan();
  if (!man || !own) {
    ResetCursor();
    return;
  }
  const int64_t dx = int64_t{own->GetX()} - man->GetX(), dy = int64_t{own->GetY()} - man->GetY();
  if (dx * dx + dy * dy >= kNearDistance2) {
    Notice(GBK("距离太远"));
    ResetCursor();
    return;
  }
  // Wearing a pair ring (169/94) oneself, one offers none.
  const uint16_t worn = vr_Role1 ? vr_Role1->FRingItemId : 0;
  const int32_t item = vr_Cursor ? vr_Cursor->ActionParam1 : 0;
  if ((item == 23045 || item == 23046) && worn != 23045 && worn != 23046) {
    SendRaw(WithId(Bytes2(0x9B, 0x33), man->FId) + Tvr_MsgSender::PackWord(item));
    Notice(GBK("询问讯息已送出，请耐心等候"));
  }
  ResetCursor();
}

void Tvr_CommandForm::LightFire(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  PlaceObject(kCampfire, MouseX() + CameraX(), MouseY() + CameraY());
  ResetCursor();
}

void Tvr_CommandForm::PlantPumpkin(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  PlaceFromBelt(kPumpkin, MouseX() + CameraX(), MouseY() + CameraY());
}

void Tvr_CommandForm::PlantTree(int32_t /*Button*/, uint32_t /*Shift*/) {
  using namespace cmd_simple_picks;
  PlaceFromBelt(kPeaceTree, MouseX() + CameraX(), MouseY() + CameraY());
}

void Tvr_CommandForm::BuildSnowman(int32_t X, int32_t Y) {
  using namespace cmd_simple_picks;
  PlaceFromBelt(kSnowman, X + CameraX(), Y + CameraY());
}

void Tvr_CommandForm::BuildSandCastle(int32_t X, int32_t Y) {
  using namespace cmd_simple_picks;
  PlaceFromBelt(kSandCastle, X + CameraX(), Y + CameraY());
}

void Tvr_CommandForm::FireworkAt(uint16_t ItemId, uint16_t Value, uint8_t Arg) {
  using namespace cmd_simple_picks;
  const int32_t r = RandomFrom1(5);
  const auto k = static_cast<uint8_t>(ItemId - 37006);
  const Tvr_Man* own = OwnMan();
  const int32_t ownX = own ? own->GetX() : 0, ownY = own ? own->GetY() : 0;
  std::array<int32_t, 256> ids{};
  uint8_t count = 0;
  if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
  const std::span<const int32_t> men(ids.data(), count);
  const TItemTriple item{ItemId, Value, Arg};
  if (ItemId >= 37013 && ItemId <= 37015) {
    const auto style = static_cast<uint8_t>(ItemId - 37012);
    if (vr_MapCtrl) {
      vr_MapCtrl->FShowCounter = 0;
      vr_MapCtrl->FShowStyle = style;
      vr_MapCtrl->FShowActive = true;
    }
    if (vr_MsgSender) vr_MsgSender->SendCmd142(5, ownX, ownY, item, r, style, count, men, std::string());
    return;
  }
  if (ItemId == 37012) {
    const auto style = static_cast<uint8_t>(RandomFrom1(6));
    if (Tvr_SceneCtrl::LaunchTextFirework(ownX, ownY, FFireworkText, style, 1, 7) == 0) return;
    if (vr_MsgSender) vr_MsgSender->SendCmd142(2, ownX, ownY, item, style, k, count, men, FFireworkText);
    return;
  }
  if (vr_MapCtrl) {
    vr_MapCtrl->FShowCounter = 1000;
    vr_MapCtrl->FShowActive = true;
    vr_MapCtrl->LaunchFireworks(MouseX(), MouseY(), static_cast<uint8_t>(r), k);
  }
  const int32_t x = MouseX() + CameraX(), y = MouseY() + CameraY();
  if (x >= 1 && y >= 1 && vr_MsgSender) vr_MsgSender->SendCmd142(1, x, y, item, r, k, count, men, std::string());
}
