/*
 * Reads a list of the player's ships from a server payload, shows it as a modal window and turns
 * the chosen row into a sea command. The mode given to ShowShips decides which fields a row has,
 * which checks ChooseShip makes and which command goes out. Most of the flow runs from
 * LeftButtonDown through RowAt to ChooseShip; selling and consigning first ask a question, and
 * their answers arrive later through callbacks. Those callbacks find the window again by
 * vr_SelReBuildShip, which Close sets to null.
 */
#include "features/sea/sel_rebuild_ship.h"

#include "base/file_log.h"
#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_main_sel_form.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace sel_rebuild_detail {

constexpr uint32_t kRebuildFee = 10000;
constexpr int32_t kRowHeight = 25, kFirstRowY = 80;

std::string ActionWord(uint8_t Mode) {
  switch (Mode) {
    case 1:
      return GBK("改造");
    case 2:
      return GBK("启航");
    case 3:
      return GBK("補給");
    case 4:
    case 7:
      return GBK("變賣");
    case 5:
      return GBK("修理");
    case 6:
      return GBK("装霹雳弹");
    default:
      return std::string();
  }
}

void Send(int32_t Sub, const std::string& Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(Sub, Bytes);
}

// Keeps the low 8 bits, so a row or ship id has to fit in 0..255.
std::string OneByte(int32_t Value) {
  return std::string(1, static_cast<char>(Value));
}

// Without a role the money counts as 0, so a rebuild or a repair with a fee is refused.
uint32_t OwnMoney() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

}  // namespace sel_rebuild_detail

using namespace sel_rebuild_detail;

TMarn_SelReBuildShip::TMarn_SelReBuildShip() {
  Visible = 0;
  SetBounds(300, 144, 254, 240);
  SetBorder(8);
  LoadFrame2();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("ash002");
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(219, 3, 16, 16);
  close->OnClick = [this] { Close(); };
}

TMarn_SelReBuildShip::~TMarn_SelReBuildShip() {
  // The pointer may already name a newer window, which must stay reachable.
  if (vr_SelReBuildShip == this) vr_SelReBuildShip = nullptr;
}

void TMarn_SelReBuildShip::ShowShips(uint8_t Mode, const std::string& Ships) {
  static uint32_t shown = 0;
  FListSerial = ++shown;
  FMode = Mode;
  FRows.clear();
  FChosen = -1;
  // These flags describe the payload's layout for the mode. A wrong one would shift the reading of
  // all fields after it. Modes 1 and 6 carry no ship id, so ChooseShip answers them with the row
  // number.
  const bool withId = Mode != 1 && Mode != 6;
  const bool withState = Mode == 1 || Mode == 6;
  const bool withValue = Mode == 4 || Mode == 5 || Mode == 7;
  TPayloadReader in(Ships);
  try {
    while (!in.AtEnd()) {
      TShipRow row;
      if (withId) row.ShipId = in.Byte();
      row.HullKind = in.Byte();
      // Besides ending the reading, this keeps HullKind - 1 a valid index for the hull names used
      // in Paint and ChooseShip.
      if (row.HullKind < 1 || row.HullKind > 8) break;
      row.Name = in.LText();
      if (withState) row.State = in.Byte();
      if (withValue) row.Value = in.Int32();
      if (Mode == 4 || Mode == 7) row.ValueText = GBK("价值:") + std::to_string(row.Value) + " " + GBK("两");
      FRows.push_back(std::move(row));
    }
  } catch (const vd::RangeError& e) {
    // The rows read so far are offered; the cut one is not.
    WriteErrorLog(vd::Format("code 186 ship list (mode %d): %s", int(Mode), e.what()));
  }
  if (Mode == 7 && vr_MarnForm) vr_MarnForm->FValues.clear();
  FTitle = GBK("请选择要") + ActionWord(Mode) + GBK("的船只");
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// Rows repeat every 25 pixels but only a 16-pixel band of each reacts; the gap between two bands
// gives -1. Row 2, for example, begins at Top + 80 + 25 = Top + 105.
int32_t TMarn_SelReBuildShip::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < static_cast<int32_t>(FRows.size()); ++i) {
    const int32_t y = Top + kFirstRowY + kRowHeight * i;
    if (TRect{Left + 17, y, Left + 265, y + 16}.Contains(X, Y)) return i + 1;
  }
  return -1;
}

void TMarn_SelReBuildShip::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row > 0) ChooseShip(row);
}

void TMarn_SelReBuildShip::ModalAgain() {
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

// A case that returns leaves the list open, for another choice or for the answer to a prompt. A
// case that breaks reaches the Close at the end, which also happens after some refusals, such as
// too little money.
void TMarn_SelReBuildShip::ChooseShip(int32_t Row) {
  if (Row < 1 || Row > static_cast<int32_t>(FRows.size())) return;
  FChosen = Row;
  // This refers into FRows, which Close empties, so it must not be used after Close.
  const TShipRow& ship = FRows[static_cast<size_t>(Row - 1)];
  switch (FMode) {
    case 1:
      if (ship.HullKind == 7) return SeaNotice(GBK("幽灵船不能改造"));
      if (ship.State == 1) return SeaNotice(GBK("待修复，修理好才能改造"));
      if (OwnMoney() < kRebuildFee) {
        SeaNotice(GBK("改造费要一万元，身上钱不够"));
      } else {
        Send(10, OneByte(Row));
        const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
        if (vr_CommandForm && own) vr_CommandForm->FPendingValue = own->FId;
        ShipyardOnFirstUse();
      }
      break;
    case 2:
    case 3:
      Send(FMode == 2 ? 12 : 25, OneByte(ship.ShipId));
      if (vr_CommandForm) vr_CommandForm->FPendingValue = ship.HullKind;
      break;
    case 4: {
      if (!vr_ConfirmForm) return;
      const uint8_t id = ship.ShipId;
      // The answer comes after this call may have returned, so the callback captures no row or
      // window. It works with the Id handed to it and looks the window up again, doing nothing
      // when that is gone.
      vr_ConfirmForm->Confirm(id, GBK("你的船") + ship.ValueText + GBK("，确定要卖吗？"), [](bool OK, int32_t Id) {
        if (!vr_SelReBuildShip) return;
        if (!OK) return vr_SelReBuildShip->ModalAgain();
        Send(28, OneByte(Id));
        vr_SelReBuildShip->Close();
      });
      return;
    }
    // The fee is compared as an unsigned number, so a negative one is sorted out first. With 500
    // in hand a fee of 500 is sent and one of 501 is refused.
    case 5:
      if (ship.HullKind == 7)
        SeaNotice(GBK("幽灵船不能修复"));
      else if (ship.Value < 0 || OwnMoney() < static_cast<uint32_t>(ship.Value))
        SeaNotice(GBK("修理费要") + std::to_string(ship.Value));
      else
        Send(45, OneByte(ship.ShipId));
      break;
    case 6:
      if (ship.HullKind == 7)
        SeaNotice(GBK("幽灵船不能补给弹药"));
      else if (ship.HullKind == 8)
        SeaNotice(GBK("爆炸船不能补给弹药"));
      else
        Send(53, OneByte(Row));
      break;
    case 7: {
      // Hull kinds 1 to 3 can be consigned; the refusal keeps the list open for another row.
      if (ship.HullKind > 3) return SeaNotice(GBK("此等级的船不能寄卖"));
      if (!vr_TextInputForm) return;
      vr_TextInputForm->AskNumber(
          GBK("请输入要卖") + HullKindNames()[ship.HullKind - 1] + "_" + ship.Name + GBK("」号的价钱"), 0,
          [Serial = FListSerial, Row](bool OK, int32_t Price) {
            // The shared prompt gets its usual length back whatever became
            // of this list; a list that replaced it takes no answer meant
            // for this one's row.
            if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(16);
            if (vr_SelReBuildShip && vr_SelReBuildShip->FListSerial == Serial)
              vr_SelReBuildShip->ConsignPriceAnswer(Row, OK, Price);
          });
      // Eight digits are just enough for the highest price accepted, 12000000. The callback above
      // puts the limit back to 16.
      if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(8);
      return;
    }
    default:
      return;
  }
  Close();
}

// Both ends of the range are valid: 0 and 12000000 are sent, 12000001 is refused. A refusal or a
// cancel makes the list modal again, so the player can pick anew.
void TMarn_SelReBuildShip::ConsignPriceAnswer(int32_t Row, bool OK, int32_t Price) {
  if (!OK) return ModalAgain();
  if (Price < 0 || Price > kMostConsignPrice) {
    SeaNotice(GBK("金额不正确"));
    return ModalAgain();
  }
  Send(65, OneByte(Row) + Tvr_MsgSender::PackDWord(Price));
  Close();
}

void TMarn_SelReBuildShip::Close() {
  FRows.clear();
  // Cleared before the window is left, so that a prompt answered later finds no list. Nothing here
  // touches the object after LeaveSeaWindow.
  if (vr_SelReBuildShip == this) vr_SelReBuildShip = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_SelReBuildShip::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(1, Left + 50, Top + 25, 0, 1344, 0, 400, 20, FTitle, true);
  c.DrawText(1, Left + 50, Top + 50, 0, 21, 0, 400, 20, GBK("船類"), true);
  c.DrawText(1, Left + 162, Top + 50, 0, 21, 0, 400, 20, GBK("船號"), true);
}

void TMarn_SelReBuildShip::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // The hover uses the same RowAt as the click, so the lit row is the one a click would choose.
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t i = 0; i < static_cast<int32_t>(FRows.size()); ++i) {
    const TShipRow& row = FRows[static_cast<size_t>(i)];
    const int32_t y = Top + kFirstRowY + kRowHeight * i;
    const bool lit = i + 1 == hover;
    const int32_t fore = 31, back = lit ? 2047 : 0;
    // In the rebuild list a ship awaiting repair gets its own name colour, matching the refusal in
    // ChooseShip; under the mouse it takes the normal one.
    const int32_t nameFore = !lit && FMode == 1 && row.State == 1 ? 0xF800 : fore;
    c.DrawText(1, Left + 17, y, 0, fore, back, 128, 20, HullKindNames()[row.HullKind - 1], !lit);
    c.DrawText(1, Left + 112, y, 0, nameFore, back, 128, 20, row.Name, !lit);
    if (lit && FMode == 4)
      c.DrawText(1, Manager.FMouseX + 20, Manager.FMouseY, 0, 0xF800, 0xFFFF, 400, 20, row.ValueText, false);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
