// Server message 188, the furniture other players pay to use: the bed (a
// night's rest) and the game table (a choice of stage games), their price
// questions, the owner's prices and the start of the rest or of the choice.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_game_board_form.h"
#include "handlers/handler_kit.h"
#include "handlers/land_house_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

namespace land_house {

namespace {

// The cursor slot and file of a night's rest.
constexpr int32_t kRestCursorSlot = 15;
constexpr const char* kRestCursorFile = "cursor\\cur40_02.ani";

// The price questions: OK sends the request, Cancel nothing.
void AskToPay(const std::string& Prompt, void (Tvr_MsgSender::*Request)()) {
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, Prompt, [Request](bool OK, int32_t) {
    if (OK && vr_MsgSender) (vr_MsgSender->*Request)();
  });
}

void PriceSetNotice(const std::string& Done, const std::string& Failed, int32_t Price, uint8_t Result) {
  if (Result == 1)
    handler_kit::Notice(Done + std::to_string(Price) + GBK(" 两"));
  else if (Result == 2)
    handler_kit::Notice(Failed);
  else
    handler_kit::Notice(std::string());
}

}  // namespace

void HandleTablePriceQuestion(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // A negative price is asked as 0: the visitor still gets the question.
  const int32_t price = std::max(in.Int32(), 0);
  AskToPay(GBK("小游戏,需要要花银两 ") + std::to_string(price) + GBK(" 两") + GBK("是否要使用？"),
           &Tvr_MsgSender::SendCmd158_36);
}

void HandleBedPriceQuestion(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t price = in.Count32();
  AskToPay(GBK("休息要花银两 ") + std::to_string(price) + GBK(" 两") + GBK("是否要休息？"),
           &Tvr_MsgSender::SendCmd158_35);
}

void HandleTablePriceSet(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t price = in.Count32();
  const uint8_t result = in.Byte();
  PriceSetNotice(GBK("设定棋盘价格成功 一次"), GBK("设定棋盘价格失败"), price, result);
}

void HandleBedPriceSet(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t price = in.Count32();
  const uint8_t result = in.Byte();
  PriceSetNotice(GBK("设定床的价格成功 一次"), GBK("设定床的价格失败"), price, result);
}

void HandleBedRest(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t result = in.Byte();
  const int32_t money = in.Count32();
  if (result == 2) {
    SetOwnMoney(money);
    handler_kit::Notice(GBK("钱不够休息失败"));
    return;
  }
  if (result != 1) return;
  SetOwnMoney(money);
  handler_kit::Notice(GBK("过夜休息..."));
  if (vr_MsgSender) vr_MsgSender->SendCmd87_4();
  if (vr_SceneCtrl) vr_SceneCtrl->FRestTime = vr_NowTime;
  vr_Resting = 1;
  vr_RestFilling = 1;
  if (vr_Cursor) {
    vr_Cursor->LoadSlotFile(kRestCursorSlot, kRestCursorFile);
    vr_Cursor->SetKind(kRestCursorSlot);
    vr_Cursor->SetActionMode(true);
  }
  // The window manager shows the control bar when it is hidden.
  if (MenuHandler && vr_ControlForm) MenuHandler->SetFocus(&vr_ControlForm->ChatEdit);
}

void HandleTableUsed(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t result = in.Byte();
  const int32_t money = in.Count32();
  if (result == 2) {
    SetOwnMoney(money);
    handler_kit::Notice(GBK("钱不够,不能使用"));
    return;
  }
  if (result != 1) return;
  SetOwnMoney(money);
  OpenGameBoard();
}

}  // namespace land_house
