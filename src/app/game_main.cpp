#include "app/game_main.h"

#include <vector>

#include "app/file_log.h"
#include "app/settings.h"
#include "app/text_helpers.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/sdl_host.h"
#include "platform/system_facts.h"
#include "resources/data_root.h"

int RunGame(int, char**) {
  // Files the game reads "from the current folder" are read from the program root.
  std::string exeDir = platform::ExecutableDir();
  platform::SetCurrentDirectory(exeDir);
  InitDataRoots(exeDir);
  MoveOldDataFolders();
  platform::SdlHost host;
  platform::SetHost(&host);
  DetectGBLocale();
  InitSettings();
  CreateLogs();

  if (!host.OpenDisplay(false)) {
    FreeLogs();
    platform::SetHost(nullptr);
    return 1;
  }
  host.SetCaption("Vardelin");

  std::vector<uint16_t> back(static_cast<size_t>(platform::kScreenWidth) * platform::kScreenHeight, 0);
  platform::FrameTimer timer(20);
  timer.Start();
  while (!platform::QuitRequested()) {
    platform::InputEvent ev;
    while (host.PollInput(ev))
      if (ev.kind == platform::InputKind::Close) platform::RequestQuit(0);
    host.Present(back.data(), platform::kScreenWidth);
    timer.Wait();
  }

  SaveChineseType();
  ClearLoginTexts();
  host.CloseDisplay();
  platform::SetHost(nullptr);
  FreeLogs();
  return platform::ExitCode();
}
