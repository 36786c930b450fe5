// A man's identity, his player record, action and speed, followers, mount and
// looks. The server's man records are read in man_records.cpp.
#include "world/people/man.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/own/qe_pet.h"
#include "world/scene/single_flash_pic_draw.h"

std::function<void(Tvr_Man&)> ManStepProbe;

namespace {

// Look 1, 2 or 3 of equipment slot kinds 1, 3 and 6; -1 for other kinds.
int32_t ManLookIndexOfKind(int32_t Kind) {
  switch (Kind) {
    case 1:
      return 0;
    case 3:
      return 1;
    case 6:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

Tvr_Man::Tvr_Man() {
  FFrameTime = vr_NowTime;
  FStatusIcons[0].OneShot = 1;
  for (auto& player : FEffectPlayers) player = std::make_unique<TSingleFlashPicDraw>();
}

// The horse, followers, pet and effect players go with their man.
Tvr_Man::~Tvr_Man() = default;

void Tvr_Man::SetId(int32_t Id) {
  FId = Id;
  if (!vr_PlayerManager) return;
  int32_t slot = vr_PlayerManager->IndexOfPlayer(Id);
  if (slot < 0) slot = vr_PlayerManager->AddPlayer(Id);
  FPlayer = vr_PlayerManager->PlayerAt(slot);
}

bool Tvr_Man::IsOwnMan() const {
  return vr_Mans && vr_Mans->MyRole == this;
}

std::string Tvr_Man::GetName() const {
  return FPlayer ? FPlayer->GetName().substr(0, kNameRoom) : std::string();
}

std::string Tvr_Man::GetNickname() const {
  return FPlayer ? FPlayer->GetNickname() : std::string();
}

void Tvr_Man::SetName(const std::string& Name) {
  if (FPlayer) FPlayer->SetName(Name);
}

void Tvr_Man::SetNickname(const std::string& Name) {
  if (FPlayer) FPlayer->SetNickname(Name);
}

uint8_t Tvr_Man::GetFaceCode() const {
  return FPlayer ? FPlayer->FFaceCode : 0;
}

uint8_t Tvr_Man::GetFigureCode() const {
  return FPlayer ? FPlayer->FFigureCode : 0;
}

void Tvr_Man::SetFaceCode(uint8_t Code) {
  if (FPlayer) FPlayer->FFaceCode = Code;
}

void Tvr_Man::SetFigureCode(uint8_t Code) {
  if (FPlayer) FPlayer->FFigureCode = Code;
}

int32_t Tvr_Man::GetLevelCode() const {
  if (IsOwnMan()) return vr_Role1 ? vr_Role1->FMaxQi : 0;
  return FPlayer ? FPlayer->FQiMax : 0;
}

void Tvr_Man::SetAction(uint8_t Action, uint8_t Frame, uint16_t Interval, uint8_t Count) {
  if (FAction == Action) return;
  FAction = Action;
  FFrame = Frame;
  FFrameInterval = Interval;
  FFrameCount = Count;
}

void Tvr_Man::SetSpeedLevel(int32_t Level) {
  FSpeed = Level < 3 ? 20 : vd::Narrow<int32_t>(static_cast<int64_t>(Level) * 14 - 20);
  FWalkFrameTime = std::min<int32_t>(26000 / FSpeed, 100);
  if (vr_ChildManager) vr_ChildManager->SetChildSpeed(FId, FSpeed);
}

void Tvr_Man::RebaseStep() {
  if (FAction != 1) return;
  const int64_t dx = static_cast<int64_t>(FX) - FStartX;
  const int64_t dy = static_cast<int64_t>(FY) - FStartY;
  if (std::llabs(dx) > 10000 || std::llabs(dy) > 10000 || FSpeed <= 0) {
    FStepTime = vr_NowTime;
  } else {
    // The time the walked part of the leg took: the leg restarts that much
    // in the past, unless that would be before the leg began.
    const auto t = static_cast<uint32_t>(std::trunc(std::sqrt(static_cast<double>(dx * dx + dy * dy)) / FSpeed));
    if (t < vr_NowTime - FStepTime)
      FStepTime += t;
    else
      FStepTime = vr_NowTime;
  }
  FStartX = FX;
  FStartY = FY;
}

// -- Followers and mounts ---------------------------------------------------------

namespace {
std::unique_ptr<Tvr_Car> MakeManFollower(Tvr_Man* Man, int32_t Kind) {
  auto car = std::make_unique<Tvr_Car>(Man);
  car->SetKind(Kind);
  car->FX = Man->GetX();
  car->FY = Man->GetY();
  return car;
}
}  // namespace

void Tvr_Man::AttachCart(int32_t Kind) {
  FCart = MakeManFollower(this, Kind);
}

void Tvr_Man::AttachMercenary(int32_t Kind, const std::string& Name) {
  FMercenary = MakeManFollower(this, Kind);
  FMercenary->SetName(Name);
}

void Tvr_Man::AttachMaster(int32_t Kind) {
  FMaster = MakeManFollower(this, Kind);
}

void Tvr_Man::AttachMaster2(int32_t Kind) {
  FMaster2 = MakeManFollower(this, Kind);
}

void Tvr_Man::DetachCart() {
  FCart.reset();
}

void Tvr_Man::DetachMercenary() {
  FMercenary.reset();
}

void Tvr_Man::DetachMaster() {
  FMaster.reset();
}

void Tvr_Man::DetachMaster2() {
  FMaster2.reset();
}

void Tvr_Man::Mount(int32_t Kind) {
  // The kind indexes the horse table: a bad one changes nothing.
  vd::CheckIndex(Kind, 0, Tvr_Horse::kKinds - 1);
  Dismount();
  auto horse = std::make_unique<Tvr_Horse>(this);
  horse->SetKind(Kind);
  const uint8_t figure = GetFigureCode();
  if ((figure >= 6 && figure <= 8) || (figure >= 132 && figure <= 134)) horse->FFigure += 6;
  horse->FX = FX;
  horse->FY = FY;
  FHorse = std::move(horse);
}

void Tvr_Man::Dismount() {
  if (FRiding) {
    RebaseStep();
    SetSpeedLevel(20);
  }
  FHorse.reset();
  FRiding = 0;
}

void Tvr_Man::ReleaseChild() {
  if (!FHasChild || IsOwnMan() || !vr_ChildManager) return;
  // An id whose child id does not fit 32 bits has no child in the table.
  const int64_t childId = static_cast<int64_t>(FId) + kChildIdOffset;
  if (childId > std::numeric_limits<int32_t>::max()) return;
  vr_ChildManager->RemoveChild(static_cast<int32_t>(childId));
}

// -- Looks and auras -------------------------------------------------------------------

void Tvr_Man::SetEquipLook(int32_t Kind, uint16_t ItemId, uint8_t Extra, uint16_t Value) {
  const int32_t look = ManLookIndexOfKind(Kind);
  if (look < 0) return;
  // The battle equipment effects are the own character's: another man's
  // looks change nothing of them.
  if (IsOwnMan()) Tvr_StageCtrl::ApplyBattleEquipEffect(ItemId, true, Extra);
  FLooks[static_cast<size_t>(look)] = TEquipLook{ItemId, Value, Extra};
}

void Tvr_Man::ClearEquipLook(int32_t Kind) {
  const int32_t look = ManLookIndexOfKind(Kind);
  if (look < 0) return;
  TEquipLook& slot = FLooks[static_cast<size_t>(look)];
  if (IsOwnMan()) Tvr_StageCtrl::ApplyBattleEquipEffect(slot.ItemId, false, slot.Extra);
  slot = TEquipLook{};
}

void Tvr_Man::ClearEquipLooks() {
  FLooks[0] = TEquipLook{};
  FLooks[1] = TEquipLook{};
}

void Tvr_Man::SetAuraByCode(uint8_t Code) {
  FAuraTime = vr_NowTime;
  int32_t kind = 0;
  switch (Code) {
    case 1:
    case 2:
      kind = 1;
      break;
    case 3:
      kind = 4;
      break;
    case 4:
      kind = 3;
      break;
    case 5:
      kind = 2;
      break;
    default:
      return;  // only the time is renewed
  }
  FAura = kind;
  FAuraLength = 1000000;
}
