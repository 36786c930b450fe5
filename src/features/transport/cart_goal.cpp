/*
 * Lets the player choose a destination on a line, finds a fitting ticket or pass in the bag and
 * sends the boarding request. Show fills the list with the stops after the boarding stop, the
 * popup records the choice, and OkClick passes it to FindTicket and packs the message from the
 * ticket fields that leaves behind. Sending sets FBoardPending on the vehicle manager. Close
 * clears the global pointer and queues the window and its popup to be freed, so handlers may still
 * run on a closed window.
 */
#include "features/transport/cart_goal.h"

#include "data/transport_names.h"
#include "features/transport/cart_lines.h"
#include "features/transport/cart_manager.h"
#include "features/transport/cart_pops.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace {

Tvr_Man* GoalOwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// The own man leads a travelling group: its followers ride with him.
const Tvr_Group* LedGroup() {
  // A follower gets null here and is therefore treated as a single rider.
  const Tvr_Man* own = GoalOwnMan();
  return own && own->FGroup && own->FGroupLeader != 0 ? own->FGroup : nullptr;
}

}  // namespace

TMarn_CartGoal::TMarn_CartGoal() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(290, 110, 238, 210);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add005");
  FFieldPicture = c.PictureId("yes003");
  auto button = [&](const char* Name, int32_t X, int32_t Y, int32_t W) {
    Tvr_Button* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Name);
    b->SetBounds(X, Y, W, 20);
    return b;
  };
  FOkButton = button("yes001", 55, 160, 48);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = button("yes002", 140, 160, 48);
  FCancelButton->OnClick = [this] { Close(); };
  FDropButton = button("ivt005", 181, 111, 17);
  FDropButton->OnClick = [this] { FDestinationPop->PopupAt(Left + 52, Top + 130); };
  FDestinationPop = new TMarn_CartGoalPop(FDestinationNames);
  if (MenuHandler) MenuHandler->RegisterForm(FDestinationPop);
}

TMarn_CartGoal::~TMarn_CartGoal() {
  if (vr_CartGoal == this) vr_CartGoal = nullptr;
  // Close sets this pointer to null after queueing the popup, so it is not freed twice.
  delete FDestinationPop;
}

void TMarn_CartGoal::Show(int32_t VehicleId, int32_t Line, int32_t Station) {
  FVehicleId = VehicleId;
  FLine = static_cast<uint8_t>(cart_lines::ValidLine(Line) ? Line : 0);
  FStationId = static_cast<uint8_t>(Station);
  FPosition = static_cast<uint8_t>(cart_lines::PositionOnLine(FLine, Station));
  FStopName = StopName(FLine, FPosition - 1);
  FDestinationNames.clear();
  FDestinationPositions.clear();
  // Positions count from 1 and StopName takes an index from 0. Boarding at position 3 of 6 lists
  // 4, 5 and 6, named by indexes 3 to 5. Both vectors are filled together, so the popup's choice
  // indexes either one.
  for (int32_t k = FPosition + 1; k <= cart_lines::LastPosition(FLine); ++k) {
    FDestinationNames.push_back(StopName(FLine, k - 1));
    FDestinationPositions.push_back(k);
  }
  FDestinationPop->SetItemCount(static_cast<int32_t>(FDestinationNames.size()));
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// The price ranks tickets in FindTicket. From 2 to 5 for two persons it is 3 * 2000 * 2 = 12000. A
// person count outside 1 to 7 gets a price so high that such a ticket comes last.
int32_t TMarn_CartGoal::TicketCost(int32_t From, int32_t To, int32_t Persons) {
  if (Persons < 1 || Persons > 7) return 1000000;
  return (To - From) * 2000 * Persons;
}

// Picks the cheapest ticket that covers the ride and falls back on a pass only if there is none.
// On success the chosen entry's item, value and durability are copied for OkClick.
bool TMarn_CartGoal::FindTicket(int32_t Destination, int32_t Riders) {
  if (!vr_Role1) return false;
  const Tvr_Man* own = GoalOwnMan();
  const bool grouped = own && own->FGroup;
  const auto& bag = vr_Role1->FBags[2].Entries;
  const uint16_t ticket = static_cast<uint16_t>(cart_lines::kFirstTicketItem + FLine);
  const BagEntry* best = nullptr;
  int32_t bestCost = 0;
  for (const BagEntry& e : bag) {
    if (e.ItemId != ticket) continue;
    // Bits 3 to 7 hold the start, 8 to 10 the persons and 11 to 15 the end. A value of 10512 reads
    // as from 2 to 5 for one person.
    const int32_t from = (e.Value >> 3) & 31, persons = (e.Value >> 8) & 7, to = e.Value >> 11;
    // The ticket may cover a longer stretch than the ride, but must include both ends.
    if (FPosition < from || to < Destination) continue;
    // A party needs a ticket for at least its size. A group member riding alone may use any size,
    // while somebody without a group needs a ticket for exactly one.
    if (grouped ? !(Riders == 1 || persons >= Riders) : persons != 1) continue;
    const int32_t cost = TicketCost(from, to, persons);
    if (!best || cost < bestCost) {
      best = &e;
      bestCost = cost;
    }
  }
  if (!best) {
    // A pass of a later kind wins over one of an earlier kind.
    for (uint16_t pass = cart_lines::kFirstRidePass; pass <= cart_lines::kLastRidePass; ++pass)
      for (const BagEntry& e : bag)
        if (e.ItemId == pass) {
          best = &e;
          break;
        }
    if (!best) return false;
    // A pass carries no stretch of its own, so the destination is noted here and OkClick adds it
    // to the message.
    FRideTo = static_cast<uint8_t>(Destination);
  }
  FTicketItem = best->ItemId;
  FTicketValue = best->Value;
  FTicketByte = best->Durability;
  return true;
}

void TMarn_CartGoal::OkClick() {
  if (!FDestinationPop) return;  // closed, awaiting its free
  const int32_t chosen = FDestinationPop->FChosen;
  if (chosen >= 0 && static_cast<size_t>(chosen) < FDestinationPositions.size()) {
    const Tvr_Group* group = LedGroup();
    const int32_t riders = group ? 1 + group->FCount : 1;
    if (FindTicket(FDestinationPositions[static_cast<size_t>(chosen)], riders)) {
      // The leading byte is 1 for a single rider and 3 for a party, whose man ids follow at the
      // end.
      std::string bytes{static_cast<char>(riders == 1 ? 1 : 3)};
      bytes += Tvr_MsgSender::PackWord(static_cast<uint16_t>(FVehicleId));
      bytes += static_cast<char>(FStationId);
      bytes += Tvr_MsgSender::PackWord(FTicketItem) + Tvr_MsgSender::PackWord(FTicketValue);
      bytes += static_cast<char>(FTicketByte);
      if (FRideTo != 0) bytes += static_cast<char>(FRideTo);
      // More than one rider is possible only with a led group, so group is not null in this
      // branch.
      if (riders != 1) {
        const Tvr_Man* own = GoalOwnMan();
        bytes += Tvr_MsgSender::PackDWord(own ? own->FId : 0);
        for (int32_t m = 0; m < group->FCount && m < Tvr_Group::kMaxMembers; ++m)
          if (const Tvr_Man* follower = group->FMembers[static_cast<size_t>(m)])
            bytes += Tvr_MsgSender::PackDWord(follower->FId);
      }
      if (vr_MsgSender) vr_MsgSender->SendCommand153(bytes);
      // Makes HandleClick ignore further clicks while the request is open.
      if (vr_CartManager) vr_CartManager->FBoardPending = 1;
    } else if (vr_NoteForm) {
      vr_NoteForm->ShowNotice(GBK("身上无符合的票"), 0);
    }
  }
  // The window closes in every case, even when nothing was chosen or no ticket fitted.
  Close();
}

// Runs from the click handlers of the window's own buttons, so the window is queued for freeing
// rather than deleted here. The null popup pointer tells OkClick and Draw that it has closed, and
// modality is given up only if this window holds it.
void TMarn_CartGoal::Close() {
  if (vr_CartGoal == this) vr_CartGoal = nullptr;
  if (!MenuHandler) return;
  if (FDestinationPop) MenuHandler->QueueFree(FDestinationPop);
  FDestinationPop = nullptr;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->QueueFree(this);
}

void TMarn_CartGoal::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(FFieldPicture, Left + 45, Top + 105, Rect(0, 0, 106, 32), true);
  // The field is put together from two pieces of one picture, the second starting 106 pixels to
  // the right, where the first ends.
  c.DrawPictureRect(FFieldPicture, Left + 151, Top + 105, Rect(105, 0, 158, 32), true);
  c.DrawText(2, Left + 68, Top + 22, 0, 0x001F, 0, 144, 20, FStopName, true);
  c.DrawText(0, Left + 72, Top + 50, 0, 0x0841, 0, 144, 20, LineName(FLine), true);
  c.DrawText(0, Left + 45, Top + 73, 0, 0x0841, 0, 144, 20, GBK("请选择欲到达的站名"), true);
  const int32_t chosen = FDestinationPop ? FDestinationPop->FChosen : -1;
  if (chosen >= 0 && static_cast<size_t>(chosen) < FDestinationNames.size())
    c.DrawText(0, Left + 60, Top + 114, 0, 0xFFFF, 0, 144, 20, FDestinationNames[static_cast<size_t>(chosen)], true);
}

void TMarn_CartGoal::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
