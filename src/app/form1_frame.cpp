// The main form's frame and input forwarding.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/ping.h"
#include "app/stage_ctrl.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/qm_menu.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/scene/scene_ctrl.h"

namespace {
// The shortest frame of a battle that waits for the server's grant.
constexpr uint32_t kTurnGrantFrameMs = 25;

// The pixels of R (inside the surface) into Saved, and back.
void SaveRect(const Tvr_PlainPic& Surface, const TRect& R, std::vector<uint16_t>& Saved) {
  Saved.clear();
  const size_t pitch = static_cast<size_t>(Surface.Pitch / 2);
  for (int32_t y = R.Top; y < R.Bottom; ++y) {
    const uint16_t* row = Surface.Pixels + static_cast<size_t>(y) * pitch;
    Saved.insert(Saved.end(), row + R.Left, row + R.Right);
  }
}

void RestoreRect(Tvr_PlainPic& Surface, const TRect& R, const std::vector<uint16_t>& Saved) {
  const size_t pitch = static_cast<size_t>(Surface.Pitch / 2);
  const size_t width = static_cast<size_t>(std::max(R.Width(), 0));
  size_t at = 0;
  for (int32_t y = R.Top; y < R.Bottom && at + width <= Saved.size(); ++y, at += width)
    std::copy_n(Saved.data() + at, width, Surface.Pixels + static_cast<size_t>(y) * pitch + R.Left);
}
}  // namespace

void CloseMainForm() {
  if (Form1)
    Form1->Close();
  else
    platform::RequestQuit(platform::QuitRequested() ? platform::ExitCode() : 0);
}

template <class Step>
void TForm1::Guarded(const char* Where, Step&& Run) {
  try {
    Run();
  } catch (const std::exception& e) {
    FFaults.Note(Where, &e);
  } catch (...) {
    FFaults.Note(Where, nullptr);
  }
}

// An exception ends only the step it came from: the socket events, one input
// event or the frame. It is logged and the next one runs.
void TForm1::RunOnce() {
  Guarded("socket events", [] {
    if (vr_Commute) vr_Commute->PollSockets();
  });
  platform::InputEvent ev;
  while (platform::GetHost().PollInput(ev)) Guarded("input event", [&] { HandleInput(ev); });
  if (TimerEnabled) Guarded("frame", [this] { DXTimer1Timer(); });
}

void TForm1::HandleInput(const platform::InputEvent& Ev) {
  using platform::InputKind;
  if (Ev.kind == InputKind::Activate) return Activate();
  if (Ev.kind == InputKind::Deactivate) return Deactivate();
  if (Ev.kind == InputKind::Close) return Close();
  if (vr_StageCtrl) vr_StageCtrl->Input.Deliver(Ev);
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
      vr_MsgSender->FWalkCount = 0;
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
    if (vr_MsgSender) vr_MsgSender->SendGmCommand(GmRepeatTarget, 15, vr_GmTools.NameText);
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
  const bool battlefield = vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2;
  if (!AppActive || !vr_StageCtrl || !vr_StageCtrl->ReadyToDraw) {
    // The battle goes on while nothing is shown.
    if (battlefield && QM) QM->RunFighterEffects();
    return;
  }
  // The stage controller clears the surface it draws on, once (or covers it
  // whole); a surface it does not draw on is cleared here.
  if (BackSurface != FSurface.get()) FillRows800(FSurface->Pixels, 0, platform::kScreenHeight);
  vr_StageCtrl->Draw();
  if (MenuHandler) MenuHandler->PaintAll();
  if (vr_CachePicDB) vr_CachePicDB->Tick();
  if (vr_StageCtrl->Stage == 3 && battlefield && QM) QM->DrawBattleLayer(*FSurface);
  if (vr_QMMenu) vr_QMMenu->Draw(*FSurface);
  CountFrameRate();
  if (GameMasterFlag != 0) DrawDiagnosticOverlay();
  // The dragged item and the cursor are the last layers of the composed
  // frame: nothing is drawn onto the screen after it is shown. What they
  // cover is put back after the present, so the back surface keeps the game
  // without the mouse for a screenshot.
  TRect under{};
  if (vr_Cursor && MenuHandler) {
    const TRect r = vr_Cursor->DrawnBounds(MenuHandler->FMouseX, MenuHandler->FMouseY);
    under = TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, platform::kScreenWidth),
                  std::min(r.Bottom, platform::kScreenHeight)};
    if (under.Width() <= 0 || under.Height() <= 0) under = TRect{};
    SaveRect(*FSurface, under, FUnderCursor);
    vr_Cursor->DrawDraggedItem(MenuHandler->FMouseX, MenuHandler->FMouseY);
    vr_Cursor->DrawSoftware(*FSurface, MenuHandler->FMouseX, MenuHandler->FMouseY);
  }
  platform::GetHost().Present(FSurface->Pixels, FSurface->Pitch / 2);
  ++FramesPresented;
  RestoreRect(*FSurface, under, FUnderCursor);
  if (MenuHandler) MenuHandler->ScreenshotFrame = FSurface.get();
  if (vr_Cursor && MenuHandler) {
    Tvr_GrBasic* hover = MenuHandler->HoverControl();
    vr_Cursor->Update(MenuHandler->FHoverObject != nullptr, hover != nullptr, hover ? hover->GetCursorKind() : 0);
  }
  // Battles that wait for the server's grant run at most 40 frames a second.
  if (battlefield && IsTurnGrantBattle()) {
    const uint32_t elapsed = MsSinceTickOrigin() - FrameTick;
    if (elapsed < kTurnGrantFrameMs)
      platform::GetHost().SleepUntil(platform::MonotonicMs() + (kTurnGrantFrameMs - elapsed));
  }
}
