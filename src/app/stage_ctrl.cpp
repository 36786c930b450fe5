#include "app/stage_ctrl.h"

#include <exception>
#include <string>

#include "app/form1.h"
#include "app/game_input_world.h"
#include "app/ping.h"
#include "app/receive_server_code93.h"
#include "app/transport_binding.h"
#include "base/file_log.h"
#include "base/frame_tick.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "resources/dx_sur_item_db.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "windows/control/login_form.h"
#include "world/scene/scene_ctrl.h"

Tvr_StageCtrl* vr_StageCtrl = nullptr;

Tvr_StageCtrl::Tvr_StageCtrl() : FCommute(std::make_unique<Tvr_Commute>()) {
  vr_Commute = FCommute.get();
  BindTransport(*FCommute);
  QuitRequested = false;
  QuickQuit = false;
  ResumeAccount.clear();
  ResumePassword.clear();
  ResumeAddress.clear();
  ResumeRetry = 0;
  ResumeRecord = TResumeRecord{};
}

Tvr_StageCtrl::~Tvr_StageCtrl() {
  WipeCredentials();
  BackgroundSurface.reset();
  UnbindCode93Hooks();
  FreeLoginWindows();
  delete LoginForm;
  LoginForm = nullptr;
  if (vr_StageCtrl == this) {
    // The objects of the stage the program ended in.
    FreeNewRoleWindows();
    FreeGameWindows();
    FreeRemainingGameObjects();
    UnbindGameHooks();
    try {
      if (vr_SceneCtrl) vr_SceneCtrl->TearDownWorld();
    } catch (...) {
      WriteCaughtErrorLog("World tear-down");
    }
    delete vr_MsgSender;
    vr_MsgSender = nullptr;
    delete vr_SceneCtrl;
    vr_SceneCtrl = nullptr;
    delete vr_DXSurItemDB;
    vr_DXSurItemDB = nullptr;
  }
  if (vr_Commute == FCommute.get()) vr_Commute = nullptr;
  if (vr_StageCtrl == this) vr_StageCtrl = nullptr;
}

void Tvr_StageCtrl::Start() {
  // Any key or click leaves the intro. The window manager may do that itself;
  // testing the stage after it keeps the intro from being left twice.
  Tvr_MenuHandler* m = MenuHandler;
  Input.BindTo(m);
  Input.OnKeyDown = [this, m](uint16_t& Key, uint32_t Shift) {
    if (m) m->KeyDown(Key, Shift);
    if (Stage == 0 && !SwitchPending) LeaveStage();
  };
  Input.OnMouseDown = [this, m](platform::MouseButton B, uint32_t S, int32_t X, int32_t Y) {
    if (m) m->MouseDown(B, S, X, Y);
    if (Stage == 0 && !SwitchPending) LeaveStage();
  };
  BindCode93Hooks();
  NextStage = 0;
  EnterStageSwallowed();
  ForgetPendingWalk();
  ReminderCount = 0;
  ErrorCount = 0;
}

void Tvr_StageCtrl::Update() {
  ReadyToDraw = true;
  // Every message queued so far is handled this frame, in arrival order; one
  // that fails ends only itself.
  uint8_t code = 0;
  std::string payload;
  while (FCommute->TakeMessage(code, payload)) {
    // A refused message is logged by its code, its handler and the reason,
    // never with its payload.
    try {
      DispatchMessage(code, payload);
    } catch (const std::exception& e) {
      FFaults.Note("server message " + std::to_string(code) + " (" + HandlerName(code) + ")", &e);
    } catch (...) {
      FFaults.Note("server message " + std::to_string(code) + " (" + HandlerName(code) + ")", nullptr);
    }
  }
  // Requests the handlers queued leave with this frame's pump.
  try {
    FCommute->PumpSendQueues();
  } catch (const std::exception& e) {
    // A request too long to frame is lost; the frame goes on.
    FFaults.Note("request framing", &e);
  }
  FCommute->FlushOutBuffers();
  if (MenuHandler) MenuHandler->ProcessQueues();
  UpdateStage();
}
