/*
 * Runs the main form on the headless host in a temporary demo installation. The constructor
 * prepares the folder and the units, EnsureGameStage creates the form and walks it to stage 3, and
 * Frame and Click then drive it in 20 ms steps. Calls that start, run or end the form do so inside
 * the game's folder. Without a form, Frame, Click and RegainFocus do nothing.
 */
#include "support/headless_game.h"

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "net/commute.h"
#include "platform/files.h"
#include "platform/host.h"
#include "support/demo_pictures.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"

namespace vdtest {

namespace {

// Runs with the game's folder as the working folder, and back.
class InGameFolder {
 public:
  // The old folder is stored before the switch, and the destructor restores it on early returns as
  // well.
  explicit InGameFolder(const std::string& Folder) : previous_(platform::CurrentDirectory()) {
    platform::SetCurrentDirectory(Folder);
  }
  ~InGameFolder() { platform::SetCurrentDirectory(previous_); }
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;

 private:
  std::string previous_;
};

}  // namespace

HeadlessGame::HeadlessGame(bool WithLook) {
  // The installation has to exist first: its program folder becomes the data root before the units
  // start.
  demo_ = WriteDemoInstallation(dir_.Path());
  if (WithLook) WriteDemoLook(demo_, "");
  InitDataRoots(demo_.ProgramDir);
  platform::ClearQuitRequest();
  InGameFolder in(dir_.Path());
  UnitStartUp();
  // Nothing of a fed message may end up in a file beside the caller.
  FreeLogs();
}

HeadlessGame::~HeadlessGame() {
  // The form goes before the units are shut down.
  Stop();
  UnitEnd();
  platform::ClearQuitRequest();
}

void HeadlessGame::Stop() {
  if (!form_) return;
  InGameFolder in(dir_.Path());
  form_->FormDestroy();
  form_.reset();
}

bool HeadlessGame::InGameStage() const {
  // The pointer tests come first, so this can be asked at any time, also after Stop.
  return form_ && !form_->Closing && !platform::QuitRequested() && vr_StageCtrl && vr_StageCtrl->Stage == 3;
}

void HeadlessGame::EnsureGameStage() {
  if (InGameStage()) return;
  Stop();
  // A quit request left over from the previous run would keep InGameStage false for the new form.
  platform::ClearQuitRequest();
  host->ClearMessages();
  InGameFolder in(dir_.Path());
  form_ = std::make_unique<TForm1>(demo_.ProgramDir);
  // The launcher's hand-over names a gateway that is never connected to.
  if (!form_->FormCreate({"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "1"})) return;
  host->Advance(20);
  form_->RunOnce();
  // Past the intro, then into the game as the login and enter-world replies would.
  vr_StageCtrl->LeaveStage();
  // The own id is set after the first stage is left and before the next two steps lead into the
  // game.
  vr_StageCtrl->OwnId = kOwnId;
  vr_StageCtrl->LeaveStage();
  vr_StageCtrl->LeaveStage();
  host->Advance(20);
  form_->RunOnce();
}

void HeadlessGame::Restart() {
  Stop();
  EnsureGameStage();
}

void HeadlessGame::Frame() {
  if (!form_) return;
  InGameFolder in(dir_.Path());
  host->Advance(20);
  form_->RunOnce();
}

void HeadlessGame::Click(int32_t X, int32_t Y, bool Right) {
  if (!form_) return;
  platform::InputEvent ev;
  ev.x = X;
  ev.y = Y;
  ev.kind = platform::InputKind::MouseMove;
  host->PushInput(ev);
  Frame();
  // The hover frame may itself have ended the game stage; the button is then not pressed.
  if (!InGameStage()) return;
  ev.button = Right ? platform::MouseButton::Right : platform::MouseButton::Left;
  ev.kind = platform::InputKind::MouseDown;
  host->PushInput(ev);
  // Press and release are queued together, so both are there for the same frame.
  ev.kind = platform::InputKind::MouseUp;
  host->PushInput(ev);
  Frame();
}

void HeadlessGame::RegainFocus() {
  if (!form_) return;
  InGameFolder in(dir_.Path());
  form_->Deactivate();
  form_->Activate();
}

void HeadlessGame::ProcessWindowQueues() {
  if (MenuHandler) MenuHandler->ProcessQueues();
}

void HeadlessGame::Drain() {
  // Each global is tested because the client may not be up when this is called.
  if (vr_Commute) {
    vr_Commute->FPriorityQueue.clear();
    vr_Commute->FNormalQueue.clear();
  }
  if (vr_MessageForm) vr_MessageForm->FShown.clear();
  if (vr_NoteForm) {
    vr_NoteForm->FNotices.clear();
    vr_NoteForm->ClearHistory();
  }
  host->ClearMessages();
}

}  // namespace vdtest
