// The main form's frame and input forwarding.
#include <string>

#include "app/form1.h"
#include "app/frame_tick.h"
#include "app/ping.h"
#include "app/settings.h"
#include "app/stage_ctrl.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "resources/cache_pic_db.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"

void CloseMainForm() {
  if (Form1)
    Form1->Close();
  else
    platform::RequestQuit(platform::QuitRequested() ? platform::ExitCode() : 0);
}

void TForm1::RunOnce() {
  if (vr_Commute) vr_Commute->PollSockets();
  platform::InputEvent ev;
  while (platform::GetHost().PollInput(ev)) HandleInput(ev);
  if (TimerEnabled) DXTimer1Timer();
}

void TForm1::HandleInput(const platform::InputEvent& Ev) {
  using platform::InputKind;
  if (Ev.kind == InputKind::Activate) return Activate();
  if (Ev.kind == InputKind::Deactivate) return Deactivate();
  if (Ev.kind == InputKind::Close) return Close();
  Tvr_StageCtrl* s = vr_StageCtrl;
  if (!s) return;
  uint16_t key = Ev.key;
  switch (Ev.kind) {
    case InputKind::KeyDown:
      // Tab belongs to the game's own focus order.
      if (s->OnKeyDown) s->OnKeyDown(key, Ev.shift);
      break;
    case InputKind::KeyUp:
      if (s->OnKeyUp) s->OnKeyUp(key, Ev.shift);
      break;
    case InputKind::Char:
      if (s->OnChar) s->OnChar(Ev.ch);
      break;
    case InputKind::MouseDown:
      if (s->OnMouseDown) s->OnMouseDown(Ev.button, Ev.shift, Ev.x, Ev.y);
      break;
    case InputKind::MouseUp:
      if (s->OnMouseUp) s->OnMouseUp(Ev.button, Ev.shift, Ev.x, Ev.y);
      break;
    case InputKind::MouseMove:
      if (s->OnMouseMove) s->OnMouseMove(Ev.shift, Ev.x, Ev.y);
      break;
    case InputKind::DoubleClick:
      if (s->OnDblClick) s->OnDblClick();
      break;
    default:
      break;
  }
}

void TForm1::SecondServerLogin() {
  Tvr_Commute* c = vr_Commute;
  if (!c || !vr_StageCtrl) return;
  if (c->FSecondServer && !SecondServerLoginDone && !c->ActiveSocket().Active()) {
    c->ResetSession();
    if (vr_MsgSender) {
      vr_MsgSender->SetSerial(0);
      vr_MsgSender->FReportX = 0;
      vr_MsgSender->FReportY = 0;
    }
    vr_StageCtrl->Connect(std::to_string(vr_StageCtrl->OwnId), FReloginPassword);
    SecondServerLoginDone = true;
  }
  if (c->FSwitchRequested) {
    c->FSecondServer = true;
    c->FSwitchRequested = false;
  }
}

void TForm1::GameMasterRepeat() {
  if (GameMasterFlag == 0) return;
  ModeTimer.Mark();
  if (GmRepeatOn != 1) return;
  if (GmRepeatMinutes == 0) {
    GmRepeatState = 0;
  } else if (ModeTimer.IntervalPassed(static_cast<uint32_t>(GmRepeatMinutes) * 60000u)) {
    if (vr_MsgSender) vr_MsgSender->SendGmCommand(GmRepeatTarget, 15);
  }
}

void TForm1::DXTimer1Timer() {
  UpdateFrameTick();
  if (Ping) Ping->Tick();
  AdvanceServerDateTime(ServerDateTime, ServerDateTimeTick, FrameTick);
  SecondServerLogin();
  GameMasterRepeat();
  if (vr_StageCtrl) vr_StageCtrl->Update();
  DrawFrame();
}

void TForm1::DrawFrame() {
  if (!FDisplayInitialized || !FSurface) return;
  if (!AppActive || !vr_StageCtrl || !vr_StageCtrl->ReadyToDraw) return;
  FillRows800(FSurface->Pixels, 0, platform::kScreenHeight);
  vr_StageCtrl->Draw();
  // Windows, tooltips, the dragged icon and the cursor are the last layers:
  // nothing is drawn after the frame is shown.
  if (MenuHandler) MenuHandler->PaintAll();
  if (vr_CachePicDB) vr_CachePicDB->Tick();
  platform::GetHost().Present(FSurface->Pixels, FSurface->Pitch / 2);
}
