#include "app/game_main.h"

#include <exception>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/settings.h"
#include "app/text_helpers.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/sdl_host.h"
#include "platform/system_facts.h"
#include "resources/data_root.h"
#include "tools/form3.h"
#include "tools/form4.h"

int RunGame(int argc, char** argv) {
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

  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  {
    TForm1 form(exeDir);
    bool started = false;
    try {
      started = form.FormCreate(args);
    } catch (const std::exception& e) {
      // A data file the start-up cannot do without.
      form.Halting = true;
      host.MessageBox(e.what(), "Vardelin", platform::MsgButtons::Ok);
      platform::RequestQuit(1);
    }
    // The assistant and the batch card redemption come after the main form.
    Form3 = new TForm3();
    Form4 = new TForm4();
    if (started) {
      platform::FrameTimer timer(20);
      timer.Start();
      while (!platform::QuitRequested()) {
        form.RunOnce();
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
