#include "app/game_main.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/game_message_sink.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "platform/desktop_form.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/sdl_host.h"
#include "platform/system_facts.h"
#include "tools/form3.h"
#include "tools/form4.h"

bool StartClient(TForm1& Form, std::vector<std::string>& Args) {
  bool started = false;
  try {
    started = Form.FormCreate(Args);
  } catch (const std::exception& e) {
    // A data file the start-up cannot do without.
    Form.Halting = true;
    platform::GetHost().MessageBox(e.what(), "Vardelin", platform::MsgButtons::Ok);
    platform::RequestQuit(1);
  }
  // The start-up has taken what it needs of the arguments, the password too.
  for (std::string& arg : Args) SecureClear(arg);
  // A halted start (no launcher, a wrong version, missing tables) has shown
  // its one message: nothing more is made, no window and no second box.
  if (!started) return false;
  // The assistant and the batch card redemption come after the main form
  // (the item table is loaded); they are desktop windows of their own.
  platform::EnableDesktopForms(true);
  Form3 = new TForm3();
  Form4 = new TForm4();
  return true;
}

namespace {

// Set to 1, the client measures its own start-up: once the intro is shown it
// presses Enter as a player would, and right after the first frame of the
// login stage is shown it prints "login frame presented" and ends at once
// (no shut-down). Used by scripts/startup_time.sh.
constexpr const char* kExitAfterLoginFrameVariable = "VARDELIN_EXIT_AFTER_LOGIN_FRAME";

class TStartUpProbe {
 public:
  TStartUpProbe() : FOn(platform::TakeEnvironmentVariable(kExitAfterLoginFrameVariable) == "1") {}

  // After one pass of the loop; FramesBefore is the form's count before it.
  void AfterPass(TForm1& Form, uint32_t FramesBefore) {
    if (!FOn || !vr_StageCtrl) return;
    if (!FKeyed && Form.FramesPresented > 0 && vr_StageCtrl->Stage == 0) {
      FKeyed = true;
      platform::InputEvent ev;
      ev.kind = platform::InputKind::KeyDown;
      ev.key = 13;
      Form.HandleInput(ev);
      ev.kind = platform::InputKind::KeyUp;
      Form.HandleInput(ev);
    }
    if (vr_StageCtrl->Stage == 1 && Form.FramesPresented != FramesBefore) {
      std::printf("login frame presented\n");
      std::fflush(stdout);
      std::_Exit(0);
    }
  }

 private:
  bool FOn;
  bool FKeyed = false;
};

}  // namespace

int RunGame(int argc, char** argv) {
  // First of all: the password's argument is blanked in argv from here on.
  std::vector<std::string> args = TakeCommandLine(argc, argv);
  TStartUpProbe probe;
  // Notices and lines raised by the lower areas (tables, request builder)
  // reach the message log; the game has no message box of its own.
  InstallGameMessageSink();
  // Files the game reads "from the current folder" are read from the program root.
  std::string exeDir = platform::ExecutableDir();
  platform::SetCurrentDirectory(exeDir);
  InitDataRoots(exeDir);
  MoveOldDataFolders();
  platform::SdlHost host;
  platform::SetHost(&host);
  DetectGBLocale();
  InitSettings();
  UnitStartUp();

  {
    TForm1 form(exeDir);
    const bool started = StartClient(form, args);
    if (started) {
      platform::FrameTimer timer(20);
      timer.Start();
      while (!platform::QuitRequested()) {
        const uint32_t framesBefore = form.FramesPresented;
        form.RunOnce();
        // The logs still waiting for their files get them once due.
        CreateDueLogs();
        probe.AfterPass(form, framesBefore);
        platform::PumpDesktopForms();
        timer.Wait();
      }
    }
    form.FormDestroy();
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
  }
  ClearLoginTexts();
  UnitEnd();
  platform::SetHost(nullptr);
  return platform::ExitCode();
}
