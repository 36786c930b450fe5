#include "app/game_main.h"

#include <exception>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/game_message_sink.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "platform/desktop_form.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/sdl_host.h"
#include "platform/system_facts.h"
#include "base/data_root.h"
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

int RunGame(int argc, char** argv) {
  // First of all: the password's argument is blanked in argv from here on.
  std::vector<std::string> args = TakeCommandLine(argc, argv);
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
        form.RunOnce();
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
