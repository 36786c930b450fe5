// The assistant and the batch card window as GTK windows (run under
// xvfb-run): both open, the assistant docks beside the game window, and its
// close box writes the settings file. Skipped without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/desktop_form.h"
#include "platform/gtk_dialogs.h"
#include "support/assistant_world.h"

// The desktop libraries keep allocations of their own for the life of the
// process (font tables, the session bus, type data); they are not leaks of
// this program, and only show when a display lets GTK start.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libpango\nleak:libcairo.so\nleak:libgio-2.0.so\n";
}

namespace {

// Pumps the desktop until done holds, at most two seconds.
bool PumpDesktopUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 200; ++i) {
    platform::PumpDesktopForms();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class DesktopWindowsGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !platform::GtkReady()) GTEST_SKIP() << "no desktop to open windows on";
    platform::EnableDesktopForms(true);
  }
  void TearDown() override { platform::EnableDesktopForms(false); }
};

TEST_F(DesktopWindowsGtkTest, BothWindowsOpenTheAssistantDocksAndItsCloseBoxWritesTheSettings) {
  vdtest::AssistantWorld w;
  w.PlaceGameWindow(100, 50, 800, 600);
  w.Enable();
  TForm3& a = *w.assistant;
  a.ToggleShow(true);
  ASSERT_TRUE(a.HasView());
  int left = -1, top = -1;
  EXPECT_TRUE(PumpDesktopUntil([&] { return a.ViewPosition(left, top) && left == 900 && top == 50; }))
      << "at " << left << ", " << top;

  a.Menu[0].OnClick();  // "批量冲卡"
  ASSERT_TRUE(w.batch->HasView());
  EXPECT_TRUE(w.batch->Visible);
  for (int i = 0; i < 10; ++i) platform::PumpDesktopForms();

  a[a.Edit[4]].Text = "42";
  ASSERT_TRUE(a.RequestViewClose());
  EXPECT_TRUE(PumpDesktopUntil([&] { return !a.Visible; })) << "the close box hides the window";
  EXPECT_NE(w.SettingsFile().find("Value_Life_Low=42"), std::string::npos);

  ASSERT_TRUE(w.batch->RequestViewClose());
  EXPECT_TRUE(PumpDesktopUntil([&] { return !w.batch->Visible; }));
}

}  // namespace
