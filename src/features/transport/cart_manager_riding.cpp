// The server's vehicle messages (185) and the own character's riding: the
// inside view, the ferry's ride view and alighting.
#include <string>

#include "app/stage_ctrl.h"
#include "data/transport_names.h"
#include "features/sea/boat_menu_temp.h"
#include "features/transport/cart.h"
#include "features/transport/cart_lines.h"
#include "features/transport/cart_manager.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/control_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace cart_riding_detail {

void RidingNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

Tvr_Man* RidingOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// Returns 0 when there is no own man. Callers therefore also test the id for 0, or an entry with
// id 0 would count as the own character.
int32_t RidingOwnId() {
  const Tvr_Man* own = RidingOwnMan();
  return own ? own->FId : 0;
}

Tvr_Man* ManOnMap(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// One passenger entry: a man id that may not be negative and a seat 1..20.
std::pair<int32_t, int32_t> ReadRider(TPayloadReader& R) {
  // An entry takes five bytes, four for the id and one for the seat. Both are checked before the
  // seat is used as an index; a throw abandons the rest of the message, but riders handled earlier
  // stay changed.
  const int32_t id = R.Int32();
  const int32_t seat = R.Byte();
  if (id < 0) throw vd::RangeError("public vehicle passenger with a negative man id");
  if (seat < 1 || seat > TMarn_Cart::kSeats) throw vd::RangeError("public vehicle seat " + std::to_string(seat));
  return {id, seat};
}

void SetControlBarShown(bool Shown) {
  if (MenuHandler && vr_ControlForm) MenuHandler->SetFormVisible(vr_ControlForm, Shown);
}

// Does nothing without a ferry bar, so it can be called for riders of any vehicle. Otherwise it
// brings back the control bar that BoardPassengers hid.
void CloseFerryBar() {
  if (!vr_BoatMenuTemp) return;
  vr_BoatMenuTemp->Close();
  SetControlBarShown(true);
}

void SetViewOrigin(int32_t X, int32_t Y) {
  if (!vr_MapCtrl) return;
  vr_MapCtrl->FViewX = X;
  vr_MapCtrl->FViewY = Y;
}

}  // namespace cart_riding_detail

using namespace cart_riding_detail;

// The first byte selects the action, and the same reader is passed on so that the helpers consume
// the rest. Unknown sub-codes are ignored.
void TMarn_CartManager::OnCartMessage(const std::string& Payload) {
  TPayloadReader r(Payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 1:
      // Several vehicles follow one another here, which is why each carries a rider count. A
      // vehicle with two riders takes 4 + 2 * 5 = 14 bytes; reading fewer or more would shift the
      // next one.
      while (!r.AtEnd()) {
        const int32_t id = r.UInt16();
        const int32_t code = r.Byte();
        const int32_t count = r.Byte();
        AddStandingCart(r, id, code, count);
      }
      return;
    case 2: {
      const int32_t id = r.UInt16();
      const int32_t station = r.Byte();
      if (station < 1 || station > kTransportStations)
        throw vd::RangeError("public vehicle arrival at station " + std::to_string(station));
      int32_t slot = IndexOfCart(id);
      // Remembers whether the vehicle was here before the message, because AlightPassengers resets
      // the ride view and the ferry bar only in that case.
      const bool held = slot >= 0;
      if (held)
        StopAtStation(slot, station);
      else
        slot = AddArrivedCart(id, station);
      TMarn_Cart& cart = *CartAt(slot);
      // Riders are set down before the announcement, so its distance test uses the own character's
      // place at the stop.
      AlightPassengers(r, slot, station, held);
      AnnounceArrival(cart);
      cart.FCountdown = 30;
      cart.FCountTick = vr_NowTime;
      cart.FSegStart = vr_NowTime;
      return;
    }
    case 3: {
      const int32_t id = r.UInt16();
      const int32_t station = r.Byte();
      // A departure for an unknown vehicle is dropped. The new flags also make AskAlight refuse
      // until the next arrival.
      if (TMarn_Cart* cart = CartAt(IndexOfCart(id))) {
        cart->FMoving = 1;
        cart->FStation = static_cast<uint8_t>(station);
        cart->FSegStart = vr_NowTime;
        cart->FAtStation = 0;
      }
      return;
    }
    case 4: {
      const int32_t slot = IndexOfCart(r.UInt16());
      // One byte stands between the vehicle id and the riders; without the skip each rider would
      // be read one byte off.
      r.Skip(1);
      if (slot >= 0) BoardPassengers(r, slot);
      return;
    }
    case 5: {
      const int32_t slot = IndexOfCart(r.UInt16());
      if (slot >= 0) DropPassengers(r, slot);
      return;
    }
    case 6: {
      const int32_t id = r.UInt16();
      const int32_t code = r.Byte();
      AddEnteringCart(r, id, code);
      return;
    }
    case 7:
      return RemoveCart(r.UInt16());
    case 8:
      // No seat for the boarding request: it is answered, as by sub-code 9,
      // or the next click on a vehicle would wait for an answer for ever.
      FBoardPending = 0;
      return RidingNotice(GBK("马车空位不足"));
    case 9:
      FBoardPending = 0;
      return RidingNotice(GBK("上车失败"));
    case 10:
      return RidingNotice(GBK("下车失败"));
    case 11: {
      // Results other than 1 and 2 give no notice.
      const uint8_t result = r.Byte();
      if (result == 1) RidingNotice(GBK("买票成功"));
      if (result == 2) RidingNotice(GBK("买票失败"));
      return;
    }
    default:
      return;
  }
}

// The seat is recorded even when the man is not on the map, so SeatPassengers can place him later.
// Slot must hold a vehicle and Seat must have passed ReadRider's check.
void TMarn_CartManager::SeatRider(int32_t Slot, int32_t ManId, int32_t Seat) {
  TMarn_Cart& cart = *CartAt(Slot);
  cart.Seat(Seat) = ManId;
  const int32_t manSlot = vr_Mans ? vr_Mans->IndexOfId(ManId) : -1;
  Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(manSlot) : nullptr;
  if (!man) return;
  man->FPublicCart = cart.FId;
  // The point depends on line and seat only, not on where the vehicle is.
  const cart_lines::TCartPoint p = cart_lines::SeatPoint(cart.FLine, Seat);
  man->MoveTo(p.X, p.Y);
  if (vr_ChildManager) vr_ChildManager->PutChildInCart(manSlot, cart.FId);
}

// The calls after TakeSlot read FLine, so the slot must come back with its line already set.
void TMarn_CartManager::AddStandingCart(TPayloadReader& Riders, int32_t VehicleId, int32_t Code, int32_t Count) {
  const int32_t slot = TakeSlot(VehicleId);
  TMarn_Cart& cart = *CartAt(slot);
  cart.FStation = static_cast<uint8_t>(StopStationId(Code, cart.FLine));
  // EntryIndexAtStop is asked by code here, with position 0; the arrival paths pass code 0 and a
  // position instead.
  cart.FEntryIdx = static_cast<uint8_t>(EntryIndexAtStop(cart.FLine, Code, 0));
  PlaceAtCode(slot, Code);
  for (int32_t i = 0; i < Count; ++i) {
    const auto [id, seat] = ReadRider(Riders);
    SeatRider(slot, id, seat);
  }
  cart.FSegStart = vr_NowTime;
}

void TMarn_CartManager::AddEnteringCart(TPayloadReader& Riders, int32_t VehicleId, int32_t Code) {
  const int32_t slot = TakeSlot(VehicleId);
  TMarn_Cart& cart = *CartAt(slot);
  cart.FStation = static_cast<uint8_t>(StopStationId(Code, cart.FLine));
  // EnterMap starts its search at this index, so it has to be set first.
  cart.FEntryIdx = static_cast<uint8_t>(EntryIndexAtStop(cart.FLine, Code, 0));
  cart.FAtStation = 0;
  EnterMap(slot);
  while (!Riders.AtEnd()) {
    const auto [id, seat] = ReadRider(Riders);
    SeatRider(slot, id, seat);
    // The rest of the loop is for the own character only: he rides in with the outside view, his
    // buttons hidden and the view placed around the vehicle.
    if (id != RidingOwnId() || id == 0) continue;
    QueueCartButtons(false);
    FInsideView = 0;
    if (vr_Role1) vr_Role1->FGetOnCartID = cart.FId;
    SetViewOrigin(cart.FX - 400, cart.FY - 270);
    // Overrides the seat point SeatRider has just given him, so it must come after that call.
    if (Tvr_Man* own = RidingOwnMan()) own->MoveTo(cart.FX, cart.FY);
  }
  cart.FSegStart = vr_NowTime;
}

// Creates a vehicle first heard of through its arrival, following the same order as StopAtStation:
// the code is taken from the old entry index, then the index is renewed, then service may end.
int32_t TMarn_CartManager::AddArrivedCart(int32_t VehicleId, int32_t Station) {
  const int32_t slot = TakeSlot(VehicleId);
  TMarn_Cart& cart = *CartAt(slot);
  cart.FStation = static_cast<uint8_t>(Station);
  const int32_t code = StopCode(Station, cart.FLine, cart.FEntryIdx);
  cart.FEntryIdx = static_cast<uint8_t>(EntryIndexAtStop(cart.FLine, 0, code / 2 + 1));
  if (Station == cart_lines::FirstStation(cart.FLine) && cart.FEntryIdx != 0) cart.FInService = 0;
  // PlaceAtCode returns early for a station without a record; setting the flag here marks the
  // vehicle as standing even then.
  cart.FAtStation = 1;
  PlaceAtCode(slot, code);
  return slot;
}

// Empties the seats named in the message and puts the riders on the station's alighting point.
// Held tells whether the vehicle was already on the map before this arrival.
void TMarn_CartManager::AlightPassengers(TPayloadReader& Riders, int32_t Slot, int32_t Station, bool Held) {
  TMarn_Cart& cart = *CartAt(Slot);
  const TMarn_CartStaRd* record = StationRecord(StationIndex(Station));
  const int32_t line = cart.FLine;
  const bool first = line == 1 || line == 4 || line == 5;
  while (!Riders.AtEnd()) {
    const auto [id, seat] = ReadRider(Riders);
    const bool own = id != 0 && id == RidingOwnId();
    if (own) {
      if (vr_Role1) vr_Role1->FGetOnCartID = 0;
      FInsideView = 0;
    }
    // The seat is cleared by its number from the message, whether or not the man is on this map.
    cart.Seat(seat) = 0;
    const int32_t manSlot = vr_Mans ? vr_Mans->IndexOfId(id) : -1;
    if (Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(manSlot) : nullptr) {
      man->FPublicCart = 0;
      // Without a station record the man is freed from the vehicle but stays where he is.
      if (record) man->MoveTo(first ? record->Alight1X : record->Alight2X, first ? record->Alight1Y : record->Alight2Y);
      if (vr_ChildManager) vr_ChildManager->PutChildInCart(manSlot, 0);
    }
    if (!own || !Held) continue;
    if (cart.IsFerry()) {
      // The ride view gives the map its saved size back before the origin is set. By now the own
      // character stands at the alighting point, so the view is placed around that.
      SetRideView(2);
      if (const Tvr_Man* me = RidingOwnMan()) SetViewOrigin(me->GetX() - 400, me->GetY() - 300);
    }
    if (vr_Role1) vr_Role1->FGetOnCartID = 0;
    QueueCartButtons(false);
    FInsideView = 0;
    CloseFerryBar();
  }
}

// Only an own character near the vehicle is told. With the vehicle at x 1000 he must be at 500 to
// 1499, and vertically from 400 above to 399 below it.
void TMarn_CartManager::AnnounceArrival(const TMarn_Cart& Cart) {
  const Tvr_Man* own = RidingOwnMan();
  if (!own || !vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0) return;
  const int32_t x = own->GetX(), y = own->GetY();
  if (x < Cart.FX - 500 || x >= Cart.FX + 500 || y < Cart.FY - 400 || y >= Cart.FY + 400) return;
  const bool ferry = Cart.IsFerry();
  // StopAtStation and AddArrivedCart clear this flag at the terminus, so it has to be settled
  // before the notice: in service the station is named, otherwise the run number.
  if (Cart.FInService != 0)
    RidingNotice(LineName(Cart.FLine) + GBK("的") + StationName(Cart.FStation) +
                 (ferry ? GBK("已靠港，请把握时间上下船") : GBK("已靠站，请把握时间上下车")));
  else
    RidingNotice(LineName(Cart.FLine) + GBK("的第 ") + std::to_string(Cart.FRun) +
                 (ferry ? GBK(" 班船已到终点站") : GBK(" 班车已到终点站")));
}

// Marks riders as aboard without moving them; SeatPassengers does the placing. For the own
// character it also loads the inside scene of the line and, on a ferry, swaps the control bar for
// the ferry bar.
void TMarn_CartManager::BoardPassengers(TPayloadReader& Riders, int32_t Slot) {
  TMarn_Cart& cart = *CartAt(Slot);
  while (!Riders.AtEnd()) {
    const auto [id, seat] = ReadRider(Riders);
    if (id != 0 && id == RidingOwnId()) {
      if (vr_Role1) vr_Role1->FGetOnCartID = cart.FId;
      if (vr_SceneHandle) vr_SceneHandle->LoadScene(cart_lines::InsideScene(cart.FLine));
      // An existing bar is kept, so a repeated boarding message does not create a second one.
      if (cart.IsFerry() && !vr_BoatMenuTemp) {
        SetControlBarShown(false);
        vr_BoatMenuTemp = new TMarn_BoatMenuTemp();
        if (MenuHandler) MenuHandler->RegisterForm(vr_BoatMenuTemp);
        vr_BoatMenuTemp->Focus();
      }
      // The boarding request is answered, so vehicles can be clicked again.
      FBoardPending = 0;
    }
    if (Tvr_Man* man = ManOnMap(id)) {
      man->FPublicCart = cart.FId;
      // A child's id is the man's id plus a fixed offset; the comparison keeps that sum from
      // overflowing.
      if (man->FHasChild && vr_ChildManager && man->FId <= INT32_MAX - Tvr_Man::kChildIdOffset) {
        TMarn_ChildMan* child =
            vr_ChildManager->ChildAt(vr_ChildManager->IndexOfChild(man->FId + Tvr_Man::kChildIdOffset));
        if (child && child->FState == 0) child->FPublicCart = cart.FId;
      }
    }
    // Stands outside the test for the man, so the seat is taken even if he is not on this map.
    cart.Seat(seat) = id;
  }
}

// This message gives ids without seats, so the vehicle's seats are searched and each one holding
// the id is emptied. An id of 0 changes no seat.
void TMarn_CartManager::DropPassengers(TPayloadReader& Ids, int32_t Slot) {
  TMarn_Cart& cart = *CartAt(Slot);
  while (!Ids.AtEnd()) {
    const int32_t id = Ids.Int32();
    if (id != 0 && id == RidingOwnId()) {
      // Dropped from the vehicle: no inside view of a vehicle he left.
      if (vr_Role1) vr_Role1->FGetOnCartID = 0;
      FInsideView = 0;
    }
    const int32_t manSlot = vr_Mans ? vr_Mans->IndexOfId(id) : -1;
    if (Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(manSlot) : nullptr) {
      man->FPublicCart = 0;
      man->FAction = 0;
      if (vr_ChildManager) vr_ChildManager->PutChildInCart(manSlot, 0);
    }
    for (int32_t& seat : cart.FSeats)
      if (seat == id) seat = 0;
  }
}

// An unknown id returns before the count is lowered, so a repeated removal does not count twice.
void TMarn_CartManager::RemoveCart(int32_t VehicleId) {
  const int32_t slot = IndexOfCart(VehicleId);
  if (slot < 0) return;
  // The inside of a vehicle no longer on the map cannot be shown.
  if (vr_Role1 && vr_Role1->FGetOnCartID == VehicleId) FInsideView = 0;
  --FCount;
  FCarts[static_cast<size_t>(slot)].reset();
  // The bound shrinks only when the topmost slot is freed, and then passes over older gaps. With
  // slots 0, 1 and 3 in use, removing 3 lowers FHigh from 4 to 2; removing 0 leaves it at 4.
  if (slot == FHigh - 1)
    while (FHigh > 0 && !FCarts[static_cast<size_t>(FHigh - 1)]) --FHigh;
}

// -- Riding ------------------------------------------------------------------------

void TMarn_CartManager::QueueCartButtons(bool Show) {
  if (!MenuHandler || !vr_StageCtrl) return;
  // Buttons that do not exist are skipped; the others are queued in the menu handler for showing
  // or hiding.
  for (Tvr_GrBasic* button : vr_StageCtrl->CartButtons) {
    if (!button) continue;
    if (Show)
      MenuHandler->QueueShow(button);
    else
      MenuHandler->QueueHide(button);
  }
}

// Moves the own character along with the view, so that his position matches the vehicle's. A
// vehicle at 1000, 800 gives the view origin 600, 530.
void TMarn_CartManager::CenterOnOwnCart() {
  const TMarn_Cart* cart = OwnCart();
  if (!cart) return;
  SetViewOrigin(cart->FX - 400, cart->FY - 270);
  if (Tvr_Man* own = RidingOwnMan()) own->MoveTo(cart->FX, cart->FY);
}

// Places the riders of the own vehicle from its seat list, including those who were not on the map
// when their seat was recorded. Repeating it gives the same places.
void TMarn_CartManager::SeatPassengers() {
  const TMarn_Cart* cart = OwnCart();
  if (!cart || !vr_Mans) return;
  for (int32_t seat = 1; seat <= TMarn_Cart::kSeats; ++seat) {
    const int32_t id = cart->Seat(seat);
    if (id == 0) continue;
    const int32_t manSlot = vr_Mans->IndexOfId(id);
    Tvr_Man* man = vr_Mans->ManAt(manSlot);
    if (!man) continue;
    const cart_lines::TCartPoint p = cart_lines::SeatPoint(cart->FLine, seat);
    man->MoveTo(p.X, p.Y);
    if (vr_ChildManager) vr_ChildManager->PutChildInCart(manSlot, cart->FId);
  }
}

void TMarn_CartManager::SetRideView(int32_t Mode) {
  // The mode is kept even when there is no map controller to apply it to.
  FRideViewMode = static_cast<uint8_t>(Mode);
  if (!vr_MapCtrl) return;
  Tvr_MapCtrl& map = *vr_MapCtrl;
  if (Mode == 1) {
    // The old size and limits must be saved before SetMapSize replaces them. Mode 1 saves whatever
    // is current, so mode 2 has to come between two uses of it.
    FSavedMapW = map.FMapWidth;
    FSavedMapH = map.FMapHeight;
    FSavedLimitX = map.FMaxViewX;
    FSavedLimitY = map.FMaxViewY;
    map.SetMapSize(1555, 1023);
    // The limits leave a view of 1555 - 755 = 800 by 1023 - 533 = 490. The offsets 400 and 245
    // below are half of that and put the own character in its middle.
    map.FMaxViewX = 755;
    map.FMaxViewY = 533;
    if (const Tvr_Man* own = RidingOwnMan()) {
      map.CenterOn(own->GetX(), own->GetY());
      SetViewOrigin(own->GetX() - 400, own->GetY() - 245);
    }
  } else if (Mode == 2 && FSavedMapW != 0 && FSavedMapH != 0) {
    // A saved size of 0 means there is nothing to restore, as after Clear.
    map.SetMapSize(FSavedMapW, FSavedMapH);
    map.FMaxViewX = FSavedLimitX;
    map.FMaxViewY = FSavedLimitY;
  }
}

// Alighting is offered only while the vehicle is standing at a station; otherwise a notice asks
// the player to wait.
void TMarn_CartManager::AskAlight() {
  const TMarn_Cart* cart = OwnCart();
  if (!cart) return;
  if (cart->FMoving == 1 || cart->FAtStation == 0) return RidingNotice(GBK("还未靠站请稍候"));
  ConfirmAlight(*cart);
}

void TMarn_CartManager::ConfirmAlight(const TMarn_Cart& Cart) {
  if (!vr_ConfirmForm) return;
  const std::string& prompt = Cart.IsFerry() ? GBK("确定要在此站下船？") : GBK("确定要在此站下车？");
  // The answer comes later, so the callback keeps no vehicle or manager: it looks up the manager
  // then, and OnAlightConfirm finds the vehicle anew.
  vr_ConfirmForm->Confirm(0, prompt, [](bool OK, int32_t) {
    if (vr_CartManager) vr_CartManager->OnAlightConfirm(OK);
  });
}

// Sends the request and returns to the outside view at once. The seat and the riding id stay set
// until a message from the server clears them.
void TMarn_CartManager::OnAlightConfirm(bool OK) {
  if (!OK) return;
  SendAlight();
  QueueCartButtons(false);
  FInsideView = 0;
  CenterOnOwnCart();
  const TMarn_Cart* cart = OwnCart();
  // The vehicle may have departed while the question was open. For one still standing, the bar
  // stays until AlightPassengers closes it.
  if (vr_BoatMenuTemp && cart && cart->FMoving == 1) CloseFerryBar();
}

void TMarn_CartManager::SendAlight() {
  const TMarn_Cart* cart = OwnCart();
  const Tvr_Man* own = RidingOwnMan();
  if (!cart || !own || !vr_MsgSender) return;
  const int32_t ownId = own->FId;
  // One past the last seat is sent if his id is found in none of them.
  int32_t ownSeat = TMarn_Cart::kSeats + 1;
  for (int32_t seat = 1; seat <= TMarn_Cart::kSeats; ++seat)
    if (cart->Seat(seat) == ownId) {
      ownSeat = seat;
      break;
    }
  const auto word = [](int32_t v) { return Tvr_MsgSender::PackWord(static_cast<uint16_t>(v)); };
  const auto byte = [](int32_t v) { return std::string(1, static_cast<char>(v)); };
  std::string bytes;
  // Alone, the request is five bytes: 2, the vehicle id, the station and the seat. In a group it
  // starts with 4 and also carries his id, nine bytes in all, followed by five more for each
  // member found in this vehicle.
  if (!own->FGroup) {
    bytes = byte(2) + word(cart->FId) + byte(cart->FStation) + byte(ownSeat);
  } else {
    bytes = byte(4) + word(cart->FId) + byte(cart->FStation) + Tvr_MsgSender::PackDWord(ownId) + byte(ownSeat);
    const Tvr_Group& group = *own->FGroup;
    // The second bound keeps the index inside the member array whatever the count says.
    for (int32_t m = 0; m < group.FCount && m < Tvr_Group::kMaxMembers; ++m) {
      const Tvr_Man* member = group.FMembers[static_cast<size_t>(m)];
      if (!member) continue;
      for (int32_t seat = 1; seat <= TMarn_Cart::kSeats; ++seat)
        if (cart->Seat(seat) == member->FId) bytes += Tvr_MsgSender::PackDWord(member->FId) + byte(seat);
    }
  }
  vr_MsgSender->SendCommand153(bytes);
}

// True if the leader or a member of the own character's group has an escort. Without a group it is
// false, even if he escorts someone himself.
bool TMarn_CartManager::GroupEscorting() const {
  // A man escorts while his cart slot holds a follower: the escort carts and
  // convoys and the escorted people (follower classes 0..6) are the only ones
  // it takes. Another man's follower comes with his cart message (134) or his
  // map record; the own man's from his bags.
  const auto escorts = [](const Tvr_Man* m) { return m && m->FCart && m->FCart->FClass >= 0 && m->FCart->FClass <= 6; };
  const Tvr_Man* own = RidingOwnMan();
  if (!own || !own->FGroup) return false;
  const Tvr_Group& group = *own->FGroup;
  // The leader is tested apart from the member list, and the first escort found ends the search.
  if (escorts(group.FLeader)) return true;
  for (int32_t m = 0; m < group.FCount && m < Tvr_Group::kMaxMembers; ++m)
    if (escorts(group.FMembers[static_cast<size_t>(m)])) return true;
  return false;
}
