/*
 * Asks for the code of the safe box and sends the request that the current mode stands for.
 * AskCode stores the mode and shows the window; Confirm, reached by the button or the Enter key,
 * sends the code with whatever that mode needs and then closes. Modes 1 and 2 withdraw an item,
 * whose row and quantity are read from vr_StageCtrl at the moment of confirming. Draw picks its
 * prompt by the same mode. The typed text is wiped from the editor whenever the window closes.
 */
#include "features/professions/tolv_apply_strong_box.h"

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/secret_editing.h"
#include "windows/items/marn_form.h"

Ttolv_ApplyStrongBox::Ttolv_ApplyStrongBox() {
  SetBounds(300, 200, 238, 150);
  SetBorder(8);
  // The window starts hidden, since it has no purpose until AskCode sets a mode.
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add006");
  FCode = MakeChild<Tvr_PasswdEditor>(this);
  FCode->SetBounds(43, 71, 140, 32);
  FCode->Picture = c.PictureId("yes003");
  FCode->SetFontColor(0xFFE0);
  FCode->SetBackColor(0);
  FCode->SetMaxLength(kCodeBytes);
  vd::ReserveSecretRoom(*FCode);
  FCode->OnEnter = [this](uint16_t&, TShiftState) { Confirm(); };
  const bool simplified = IsSimplifiedChinese(false);
  auto* ok = MakeChild<Tvr_Button>(this);
  ok->Picture = c.PictureId(simplified ? "flw002s" : "flw002");
  ok->SetBounds(45, 110, 48, 20);
  ok->OnClick = [this] { Confirm(); };
  auto* cancel = MakeChild<Tvr_Button>(this);
  cancel->Picture = c.PictureId(simplified ? "flw003s" : "flw003");
  cancel->SetBounds(127, 110, 48, 20);
  cancel->OnClick = [this] { Close(); };
}

Ttolv_ApplyStrongBox::~Ttolv_ApplyStrongBox() {
  // The wipe is repeated here for a window that is destroyed without going through Close.
  if (FCode) vd::WipeEditor(*FCode);
  if (vr_ApplyStrongBox == this) vr_ApplyStrongBox = nullptr;
}

void Ttolv_ApplyStrongBox::AskCode(int32_t Mode) {
  // The mode is set before the window is shown, because Draw and Confirm both depend on it.
  // Without a menu handler the window merely becomes visible, with no focus or modality.
  FMode = Mode;
  if (!MenuHandler) {
    Visible = 1;
    return;
  }
  MenuHandler->SetFormVisible(this, true);
  MenuHandler->SetFocus(FCode);
  MenuHandler->SetModal(true, this);
}

void Ttolv_ApplyStrongBox::Confirm() {
  // This refers to the editor's own text, not to a copy, so it must be used before Close wipes the
  // editor.
  const std::string& code = FCode->Text;
  if (vr_MsgSender) {
    switch (FMode) {
      case 0:
        vr_MsgSender->SendCmd153_36(code);
        break;
      case 1:
      case 2: {
        const int32_t row = vr_StageCtrl ? vr_StageCtrl->FStorageLine : 0;
        // Rows count from 1: row 3 reads element 2, and row 0 means that none is chosen. A bad row
        // is logged and nothing is sent, but the dialog still closes.
        if (!vr_StageCtrl || row < 1 || static_cast<size_t>(row) > vr_StageCtrl->FSafeBoxItems.size()) {
          WriteErrorLog("safe box: no record on row " + std::to_string(row));
          break;
        }
        const Tvr_StageCtrl::TStoredItem& e = vr_StageCtrl->FSafeBoxItems[static_cast<size_t>(row - 1)];
        // Quantities travel in one byte; the prompt allows no more than 255.
        const int32_t amount = FMode == 1 ? 1 : vr_StageCtrl->FStorageQuantity;
        // A larger amount would lose its high bits in the cast below: 300 would travel as 44.
        if (amount < 1 || amount > 255) {
          WriteErrorLog("safe box: amount " + std::to_string(amount) + " outside 1..255");
          break;
        }
        // Only the single withdrawal records the item's name, and does so before its request goes
        // out.
        if (FMode == 1) PendingTakeName = e.Name;
        vr_MsgSender->SendCmd153_38(code, Tvr_MsgSender::PackWord(e.ItemId) + Tvr_MsgSender::PackWord(e.Value) +
                                              std::string{static_cast<char>(e.Byte), static_cast<char>(amount)});
        break;
      }
      case 3:
        vr_MsgSender->SendCmd153_44(code);
        break;
      default:
        break;
    }
  }
  Close();
}

void Ttolv_ApplyStrongBox::Close() {
  vd::WipeEditor(*FCode);
  // The mode is copied first so that nothing after CloseProfessionWindow reads a member of the
  // window being closed; the rest works on globals.
  const int32_t mode = FMode;
  CloseProfessionWindow(vr_ApplyStrongBox, this);
  // Both withdrawals are asked over the safe box's list, which stays open
  // under the dialog (the count one after its prompt turned the list's
  // highlight off): it takes its highlight and modality back either way.
  if ((mode == 1 || mode == 2) && vr_MarnForm) {
    vr_MarnForm->FHighlight = true;
    if (MenuHandler) MenuHandler->RestoreModal(vr_MarnForm);
  }
}

void Ttolv_ApplyStrongBox::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  switch (FMode) {
    case 0:
      c.DrawText(0, Left + 12, Top + 14, 0, 31, 0, 210, 20,
                 GBK("申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码"), true);
      break;
    case 1:
    case 2:
      c.DrawText(0, Left + 22, Top + 36, 0, 31, 0, 210, 20, GBK("提领物品请输入暗码"), true);
      break;
    // Mode 3 has no case of its own and takes its prompt from here.
    default:
      c.DrawText(0, Left + 42, Top + 18, 0, 31, 0, 160, 20, GBK("不续租保险箱,请输入保险箱暗码"), true);
      break;
  }
}
