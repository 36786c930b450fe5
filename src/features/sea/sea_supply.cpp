/*
 * Runs the supply window, where amounts are typed per row, held within limits, priced and sent as
 * increases. FMode sets the rules: 1 and 4 take their limits from the player's own boat, 2 takes
 * them from the payload, and 3 gives supplies from the own stock to another ship. LoadValues has
 * to run first, as it fills the base amounts and limits and shows the window. CheckAmount then
 * corrects a row when the focus leaves it, after a plus click and on Confirm. ClosingStep ends the
 * window and, in mode 1, leads on to boarding or departure.
 */
#include "features/sea/sea_supply.h"

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_main_sel_form.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/marn_editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace sea_supply_detail {

// These tables are indexed by row 1..8, with entry 0 as filler, so a new row needs an entry in
// each of them.
constexpr std::array<int32_t, 9> kEditorY = {0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr std::array<int32_t, 9> kButtonY = {0, 79, 116, 152, 190, 229, 265, 302, 338};
constexpr std::array<int32_t, 9> kNameY = {0, 82, 117, 155, 190, 230, 265, 303, 337};

const std::string& RowName(int32_t Row) {
  return SeaSupplyNames()[static_cast<size_t>(Row - 1)];
}

bool AllDigits(const std::string& Text) {
  if (Text.empty()) return false;
  for (char c : Text)
    if (c < '0' || c > '9') return false;
  return true;
}

// 0 stands for no boat and matches none of the hull rules below.
uint8_t PanelHullKind() {
  return vr_CtrlBoat ? vr_CtrlBoat->FHullKind : 0;
}

int32_t PendingValue() {
  return vr_CommandForm ? vr_CommandForm->FPendingValue : 0;
}

}  // namespace sea_supply_detail

using namespace sea_supply_detail;

// The window starts hidden and appears once LoadValues has filled it. Only mode 3 has an eighth
// row.
TMarn_SeaSupply::TMarn_SeaSupply(uint8_t Mode) : FMode(Mode), FRowCount(Mode == 3 ? 8 : 7) {
  Visible = 0;
  SetBounds(200, 25, 399, 507);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("seaf10");
  const auto button = [this, &c](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H,
                                 std::function<void()> OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = std::move(OnClick);
  };
  for (int32_t r = 1; r <= FRowCount; ++r) {
    auto* e = MakeChild<TMarn_Editor>(this);
    e->Id = r;
    e->SetBounds(170, kEditorY[static_cast<size_t>(r)], 64, 18);
    e->SetFontColor(0xFFE0);
    e->SetMaxLength(7);
    e->SetText("0");
    FEditors[static_cast<size_t>(r)] = e;
    button("seaf13", 244, kButtonY[static_cast<size_t>(r)], 15, 15, [this, r] { PlusClick(r); });
    button("seaf14", 263, kButtonY[static_cast<size_t>(r)], 15, 15, [this, r] { MinusClick(r); });
  }
  button("seaf11", 115, 387, 64, 28, [this] { Confirm(); });
  button("seaf12", 225, 387, 64, 28, [this] { ResetClick(); });
  // Mode 1 gets no close button, so it is left through Confirm.
  if (FMode != 1) button("seaf20", 317, 5, 23, 23, [this] { ClosingStep(); });
  // The hook is static and shared by all editors of this type. It goes through the global instead
  // of this, so the window must be stored in vr_SeaSupply for clicks to reach it, and later clicks
  // do nothing.
  TMarn_Editor::OnEditorClicked = [](int32_t Row) {
    if (vr_SeaSupply) vr_SeaSupply->EditorClicked(Row);
  };
}

TMarn_SeaSupply::~TMarn_SeaSupply() {
  // The own pointer has to go first: the next line keeps the hook only when another window has
  // taken the global.
  if (vr_SeaSupply == this) vr_SeaSupply = nullptr;
  if (!vr_SeaSupply) TMarn_Editor::OnEditorClicked = nullptr;
}

std::string TMarn_SeaSupply::EditorText(int32_t Row) const {
  const TMarn_Editor* e = FEditors[static_cast<size_t>(Row)];
  return e ? e->Text : std::string();
}

int32_t TMarn_SeaSupply::Typed(int32_t Row) const {
  return TMarn_Editor::ValueOfText(EditorText(Row));
}

void TMarn_SeaSupply::SetTyped(int32_t Row, int32_t Value) {
  if (TMarn_Editor* e = FEditors[static_cast<size_t>(Row)]) e->SetText(std::to_string(Value));
}

int32_t TMarn_SeaSupply::OwnSupply(int32_t Row) {
  return vr_CtrlBoat ? vr_CtrlBoat->FSupplies[static_cast<size_t>(Row)] : 0;
}

// Rows from 3 on share one ammunition room, so a row's limit depends on what is typed in the
// others. The sum reads the editors, and so counts amounts not yet confirmed.
int32_t TMarn_SeaSupply::OtherAmmo(int32_t Row, int32_t LastRow) const {
  int32_t sum = 0;
  for (int32_t r = 3; r <= LastRow; ++r)
    if (r != Row) sum += Typed(r);
  return sum;
}

void TMarn_SeaSupply::LoadValues(const std::string& Values) {
  TPayloadReader in(Values);
  // Mode 4 ignores the payload and starts from the supplies on the player's own boat.
  if (FMode == 4) {
    for (int32_t r = 1; r <= 7; ++r) {
      const auto amount = static_cast<uint16_t>(OwnSupply(r));
      FBase[static_cast<size_t>(r)] = FLoaded[static_cast<size_t>(r)] = amount;
      SetTyped(r, amount);
    }
  } else {
    // Mode 1 records are a row byte and an amount; the others carry a limit between the two. A
    // tail shorter than a record is ignored.
    const size_t record = FMode == 1 ? 3 : 5;
    while (in.Left() >= record) {
      const uint8_t row = in.Byte();
      const uint16_t limit = FMode == 1 ? 0 : in.UInt16();
      const uint16_t amount = in.UInt16();
      // The row indexes the arrays below, so a value outside 1..8 is refused with an exception.
      if (row < 1 || row > 8) throw vd::RangeError("sea supply: row " + std::to_string(row));
      const auto r = static_cast<size_t>(row);
      // Here the amount is what the other ship already holds. It counts only toward the free room,
      // and the editors keep their 0.
      if (FMode == 3) {
        FLimit[r] = limit;
        FBase[r] = amount;
        continue;
      }
      // Row 8 has no editor outside mode 3.
      if (row == 8) continue;
      FBase[r] = FLoaded[r] = amount;
      if (FMode == 2) FLimit[r] = limit;
      SetTyped(row, amount);
    }
  }
  if (FMode == 3)
    for (int32_t r = 1; r <= 8; ++r) FOwnLeft[static_cast<size_t>(r)] = OwnSupply(r);
  if (FMode == 2 || FMode == 3)
    for (int32_t r = 3; r <= 7 && FAmmoRoom == 0; ++r) FAmmoRoom = FLimit[static_cast<size_t>(r)];
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// A row is checked when another one is clicked, not while it is being typed in. The row last in
// focus is left for Confirm.
void TMarn_SeaSupply::EditorClicked(int32_t Row) {
  if (FFocusRow > 0 && FFocusRow != Row) CheckAmount(FFocusRow);
  FFocusRow = Row;
}

void TMarn_SeaSupply::CheckAmount(int32_t Row) {
  if (Row < 1 || Row > FRowCount) return;
  const auto r = static_cast<size_t>(Row);
  if (EditorText(Row).empty()) SetTyped(Row, 0);
  const int32_t c = Typed(Row);
  if (FMode != 3) {
    // Outside mode 3 an amount cannot drop below what was there at the start, so supplies are only
    // added.
    if (c < FBase[r]) {
      SetTyped(Row, FBase[r]);
      return;
    }
    const bool panelLimits = FMode == 1 || FMode == 4;
    const int32_t capacity = panelLimits ? (vr_CtrlBoat ? vr_CtrlBoat->FAmmoCapacity : 0) : FAmmoRoom;
    int32_t limit = 0;
    if (Row <= 2)
      limit = panelLimits ? (vr_CtrlBoat ? (Row == 1 ? vr_CtrlBoat->FFoodCapacity : vr_CtrlBoat->FSailorCapacity) : 0)
                          : FLimit[r];
    else
      limit = capacity - OtherAmmo(Row, 7);
    if (c <= limit) return;
    // With a capacity of 200 and 150 typed in the other ammunition rows the limit is 50, and 80 is
    // cut to 50. If the row began with 60, it goes back to 60 instead, since the base wins over
    // the limit.
    SetTyped(Row, limit < FBase[r] ? FBase[r] : limit);
    // The notice is not repeated while the same row keeps overflowing, so repeated plus clicks at
    // the limit stay quiet.
    if (Row != FNoticeRow)
      SeaNotice(Row <= 2 ? RowName(Row) + GBK("已超载，上限是") + std::to_string(limit)
                         : RowName(Row) + GBK("已超载，弹药室总置入量是") + std::to_string(capacity));
    FNoticeRow = static_cast<uint8_t>(Row);
    return;
  }
  const int32_t own = OwnSupply(Row);
  // The room is what the other ship can still take: a food limit of 500 with 420 held leaves 80.
  // For ammunition the eighth row counts too.
  const int32_t room = Row <= 2 ? FLimit[r] - FBase[r] : FAmmoRoom - OtherAmmo(Row, 8);
  if (c > room) {
    SetTyped(Row, 0);
    FOwnLeft[r] = own;
    SeaNotice(Row <= 2 ? GBK("援助") + RowName(Row) + GBK("，已超载对方能容纳的最大量")
                       : GBK("援助") + RowName(Row) + GBK("已超载，上限是") + std::to_string(room));
  } else if (c > own) {
    SetTyped(Row, FOwnLeft[r]);
    FOwnLeft[r] = 0;
    SeaNotice(Row <= 2 ? GBK("援助") + RowName(Row) + GBK("，已超载我方的最大量")
                       : GBK("援助") + RowName(Row) + GBK("超过我方物资数量"));
  } else {
    // Only the displayed remainder changes; the boat's own supplies are not touched here.
    FOwnLeft[r] = own - c;
  }
}

void TMarn_SeaSupply::PlusClick(int32_t Row) {
  if (Row < 1 || Row > FRowCount) return;
  // The hull rules cover the shell rows 3..7 only; food, sailors and row 8 are still allowed.
  const bool shells = Row >= 3 && Row <= 7;
  if (shells && (PendingValue() == 7 || PanelHullKind() == 7)) {
    SeaNotice(GBK("幽灵船不能补给弹药"));
    return;
  }
  if (shells && PanelHullKind() == 8) {
    SeaNotice(GBK("爆炸船不能补给弹药"));
    return;
  }
  // Text that is not a plain number is only reset to 0; the amount grows with the next click.
  if (!AllDigits(EditorText(Row))) {
    SetTyped(Row, 0);
    return;
  }
  SetTyped(Row, Typed(Row) + (Row <= 2 ? 100 : 10));
  // The step may overshoot, by up to 100 in the first two rows, and the check brings it back to
  // the limit.
  CheckAmount(Row);
}

void TMarn_SeaSupply::MinusClick(int32_t Row) {
  if (Row < 1 || Row > FRowCount) return;
  const std::string text = EditorText(Row);
  if (text == "0") return;
  if (!AllDigits(text)) {
    SetTyped(Row, 0);
    return;
  }
  const auto r = static_cast<size_t>(Row);
  const int32_t n = Typed(Row);
  const int32_t floor = FMode == 3 ? 0 : FBase[r];
  int32_t next = n - 10;
  // When ten would pass the floor, it goes down by one: with a floor of 40, 45 becomes 44, and 40
  // stays.
  if (next < floor) next = n - 1 >= floor ? n - 1 : n;
  SetTyped(Row, next);
  if (FMode == 3) FOwnLeft[r] = OwnSupply(Row) - next;
}

void TMarn_SeaSupply::ResetClick() {
  for (int32_t r = 1; r <= FRowCount; ++r) {
    if (FMode == 3) {
      SetTyped(r, 0);
      FOwnLeft[static_cast<size_t>(r)] = OwnSupply(r);
    } else {
      SetTyped(r, FBase[static_cast<size_t>(r)]);
    }
  }
}

// The order matters: the totals are gathered first, then money and sailors can refuse the order,
// and only then is anything sent.
void TMarn_SeaSupply::Confirm() {
  if (FFocusRow > 0) CheckAmount(FFocusRow);
  int32_t zeroRows = 0;
  int64_t cost = 0;
  std::string changes;
  for (int32_t r = 1; r <= FRowCount; ++r) {
    if (EditorText(r).empty()) SetTyped(r, 0);
    if (EditorText(r) == "0") ++zeroRows;
    const int32_t typed = Typed(r);
    const int32_t loaded = FLoaded[static_cast<size_t>(r)];
    // The price counts only the difference from the loaded amount, summed in 64 bits. Row 8 and
    // aid are free.
    if (FMode != 3 && r <= 7) cost += int64_t{typed - loaded} * kUnitPrices[static_cast<size_t>(r)];
    // Only increases are sent, each as a row byte and a word: row 3 going from 40 to 55 sends 3
    // and 15.
    if (typed > loaded) changes += std::string(1, static_cast<char>(r)) + Tvr_MsgSender::PackWord(typed - loaded);
  }
  const bool ownMode = FMode == 1 || FMode == 4;
  if (FMode != 3 && cost > int64_t{vr_Role1 ? vr_Role1->FMoney : 0}) {
    SeaNotice(GBK("钱不够"));
    // In mode 1 a refusal is reported to the server, and Close is called instead of ClosingStep,
    // so no departure follows.
    if (FMode == 1 && vr_MsgSender) vr_MsgSender->SendSeaCommand(18, std::string(1, '\x02'));
    Close();
    return;
  }
  const uint8_t hull = PanelHullKind();
  // Row 2 holds the sailors. The range test keeps the hull inside the table and skips the rule
  // when there is no boat.
  if (ownMode && hull >= 1 && hull <= 8 && Typed(2) < kMinSailors[hull]) {
    SeaNotice(GBK("水手数不足(或水手室不够)，最小需要") + std::to_string(kMinSailors[hull]));
    if (FMode == 1 && vr_MsgSender) vr_MsgSender->SendSeaCommand(18, std::string(1, '\x02'));
    Close();
    return;
  }
  if (!changes.empty()) {
    if (vr_MsgSender) {
      if (FMode == 3) {
        // The pending value names the receiver, so it is packed before it is cleared here and in
        // Close.
        vr_MsgSender->SendSeaCommand(44, Tvr_MsgSender::PackDWord(PendingValue()) + changes);
        if (vr_CommandForm) vr_CommandForm->FPendingValue = 0;
      } else {
        vr_MsgSender->SendSeaCommand(FMode == 2 ? 26 : 21, changes);
      }
    }
    ClosingStep();
    return;
  }
  // Outside mode 3 there are seven rows, so this means that all of them read 0. The player is
  // asked before leaving without supplies; on no, this window becomes modal again with its
  // contents kept.
  if (FMode != 3 && zeroRows >= 7 && vr_ConfirmForm) {
    vr_ConfirmForm->Confirm(0, GBK("倘若不补给任何物资，船身会动不了，确定不补给吗？"), [](bool OK, int32_t) {
      if (!vr_SeaSupply) return;
      if (OK)
        vr_SeaSupply->ClosingStep();
      else if (MenuHandler)
        MenuHandler->SetModal(true, vr_SeaSupply);
    });
    return;
  }
  ClosingStep();
}

void TMarn_SeaSupply::ClosingStep() {
  // Hull and mode are copied because the window's members must not be read after Close.
  const uint8_t hull = PanelHullKind();
  const uint8_t mode = FMode;
  Close();
  if (mode != 1) return;
  // Hulls 1 and 8 skip the invitation window and go straight to the departure question, whose
  // answer is passed on either way.
  if (hull != 1 && hull != 8) {
    TMarn_InvitManGetOnShip::OpenOnce();
    return;
  }
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(927, GBK("确定要出海吗？"), [](bool OK, int32_t) {
      if (vr_BoatManager) vr_BoatManager->AnswerDeparture(OK);
    });
}

// The pending value is cleared on every way out, so a later window does not act on an old
// receiver.
void TMarn_SeaSupply::Close() {
  if (vr_CommandForm) vr_CommandForm->FPendingValue = 0;
  if (vr_SeaSupply == this) vr_SeaSupply = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_SeaSupply::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const auto text = [&c, this](int32_t X, int32_t Y, int32_t Colour, const std::string& T) {
    c.DrawText(0, Left + X, Top + Y, 0, Colour, 0, 400, 16, T, true);
  };
  text(65, 59, 2047, GBK("补给品"));
  if (FMode == 3) {
    text(170, 59, 2047, GBK("援助数量"));
    text(290, 59, 2047, GBK("我船数量"));
  } else {
    text(180, 59, 2047, GBK("数  量"));
    text(300, 59, 2047, GBK("价  格"));
  }
  for (int32_t r = 1; r <= FRowCount; ++r) {
    const auto i = static_cast<size_t>(r);
    text(57, kNameY[i], 0xFFFF, RowName(r));
    // Prices are worked out from the editors in each frame and follow the typing at once; the
    // remaining stock in mode 3 changes only after a check, a button click or a reset.
    const int64_t value = FMode == 3 ? FOwnLeft[i] : int64_t{Typed(r) - FLoaded[i]} * kUnitPrices[i];
    text(295, kNameY[i], 0xF800, std::to_string(value));
  }
}
