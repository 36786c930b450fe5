// The own child's gathering work: the tool or seed its bags hold, the reach
// of the click, the work request, and the work display of every working
// child (the place shown occupied, its stages advancing every 3.2 seconds).
#include <array>
#include <initializer_list>

#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_work.h"
#include "world/scene/map_ctrl.h"

namespace child_work_detail {

constexpr uint32_t kWorkTickMs = 3200;
constexpr uint16_t kHoeSent = 45014;

// The seeds a child sows, in the order they are tried.
constexpr std::array<uint16_t, 40> kChildSeeds = {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220, 44221,
                                                  44222, 44226, 44227, 44228, 44229, 44231, 55001, 55002, 55003, 55028,
                                                  55029, 55030, 55031, 55032, 55033, 55034, 55035, 55036, 55037, 55038,
                                                  55039, 55040, 55041, 55042, 55043, 55044, 55045, 55046, 55047, 55048};

bool IsChildSeed(int32_t ItemId) {
  for (uint16_t s : kChildSeeds)
    if (s == ItemId) return true;
  return false;
}

// Squared reach of the item in use, -1 for an item that never reaches.
int64_t WorkReachSquared(int32_t ItemId) {
  if (IsChildSeed(ItemId)) return 12100;
  switch (ItemId) {
    case 45001:
      return 40000;
    case 45002:
      return 52900;
    case 45007:
    case 45010:
    case 45021:
    case 45023:
    case 45034:
    case 45035:
    case 45038:
    case 45039:
      return 16900;
    case 45014:
    case 45026:
    case 45036:
    case 45040:
    case 45214:
      return 12100;
    case 45018:
    case 45033:
    case 45037:
      return 40000;
    default:
      return -1;
  }
}

void WorkNotice(const std::string& Text) {
  vd::RaiseNotice(Text, 0);
}

// The work place of a child, nullptr for a number the map's places do not
// hold (the place then shows nothing).
bool HasWorkPlace(uint8_t Slot) {
  return Keld_Work && Keld_Work->PlotAt(Slot) != nullptr;
}

}  // namespace child_work_detail

using namespace child_work_detail;

int32_t TMarn_ChildManager::FindWorkTool() const {
  auto held = [this](int32_t ItemId) { return CountMatchingItems(1, static_cast<uint16_t>(ItemId), 0, 0) > 0; };
  auto firstHeld = [&](std::initializer_list<int32_t> Tools) {
    for (int32_t t : Tools)
      if (held(t)) return t;
    return -1;
  };
  switch (FWorkKind) {
    case 1:
      return firstHeld({45010, 45023});
    case 2:
      return firstHeld({45001, 45002, 45018});
    case 3:
      return firstHeld({45007, 45021});
    case 4: {
      int32_t seed = -1;
      for (uint16_t s : kChildSeeds)
        if (held(s)) {
          seed = s;
          break;
        }
      if (!held(45014) && !held(45026)) return -2;
      return seed;
    }
    default:
      return -1;
  }
}

bool TMarn_ChildManager::IsWithinWorkRange(int32_t MouseX, int32_t MouseY, int32_t ItemId) const {
  const int64_t reach = WorkReachSquared(ItemId);
  if (reach < 0 || !FOwnChild) return false;
  const int64_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int64_t dx = FOwnChild->FX - vx - MouseX, dy = FOwnChild->FY - vy - MouseY;
  return dx * dx + dy * dy <= reach;
}

void TMarn_ChildManager::PickWorkPlace() {
  // Only a click on a work spot counts.
  if (!vr_KeldDraw || !vr_KeldDraw->ChildPicked) return;
  if (vr_Cursor) vr_Cursor->Reset();
  vr_KeldDraw->ChildPick = false;
  vr_KeldDraw->ChildPicked = false;

  const int32_t tool = FindWorkTool();
  if (FWorkKind == 4 && tool == -1) {
    WorkNotice(GBK("没有种子"));
    FWorkKind = 0;
    return;
  }
  if ((FWorkKind == 4 && tool == -2) || (FWorkKind != 4 && tool == -1)) {
    WorkNotice(GBK("小孩身上没有此技能的工具"));
    FWorkKind = 0;
    return;
  }
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  if (!IsWithinWorkRange(mouseX, mouseY, tool)) {
    WorkNotice(GBK("距离太远，无法工作"));
    FWorkKind = 0;
    return;
  }
  const int32_t viewX = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, viewY = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int32_t place = Keld_Work ? Keld_Work->FindArea(viewX + mouseX, viewY + mouseY, FWorkKind) : -1;
  if (place == -1) return;
  const uint8_t placeByte = vd::Narrow<uint8_t>(place);
  const uint16_t item = vd::Narrow<uint16_t>(tool);
  std::string payload(1, static_cast<char>(FWorkKind));
  payload += static_cast<char>(placeByte);
  // The farm work always names the hoe 45014, whichever hoe the child holds.
  if (FWorkKind == 4) payload += Tvr_MsgSender::PackWord(kHoeSent);
  payload += Tvr_MsgSender::PackWord(item);
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(16, payload);
  if (FOwnChild) {
    FOwnChild->FWorkSlot = placeByte;
    FOwnChild->FWorkTool = item;
  }
}

void TMarn_ChildMan::StartWorkDisplay() {
  FWorking = 1;
  FWorkTime = vr_NowTime;
  FWorkTicks = 0;
  if (!HasWorkPlace(FWorkSlot)) return;
  Keld_Work->OccupySlot(FId, FWorkSlot, FWorkTool);
  Keld_Work->SetSlotOccupied(FWorkSlot, 1);
}

void TMarn_ChildMan::WorkTick() {
  if (FWorking == 0 || vr_NowTime - FWorkTime <= kWorkTickMs) return;
  FWorkTime = vr_NowTime;
  ++FWorkTicks;
  const bool place = HasWorkPlace(FWorkSlot);
  if (FWorkTicks > 6) {
    FWorkTicks = 0;
    if (place) {
      Keld_Work->OccupySlot(FId, FWorkSlot, FWorkTool);
      Keld_Work->SetSlotOccupied(FWorkSlot, 1);
    }
  }
  if (!place) return;
  if (FWorkTicks == 1) Keld_Work->SetSlotDone(FWorkSlot);
  const bool own = vr_Mans && vr_Mans->MyRole &&
                   static_cast<int64_t>(vr_Mans->MyRole->FId) + TMarn_ChildManager::kChildIdOffset == FId;
  // Only other players' children show the growth stages at their places.
  if (!own && FWorkTicks >= 2) Keld_Work->SetSlotOccupied(FWorkSlot, FWorkTicks);
  if (FWorkTicks >= 6) Keld_Work->SetSlotOccupied(FWorkSlot, 0);
}
