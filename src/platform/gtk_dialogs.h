#pragma once
// Ordinary desktop windows beside the game window, built with GTK 3: the
// agreement now, later the assistant and the card-redemption windows. Texts
// come in as GBK and are converted to UTF-8 here.
#include <string>
#include <vector>

namespace platform {

// Starts GTK on first use; false when there is no desktop to open windows on.
bool GtkReady();

struct GtkDialogButton {
  std::string gbkCaption;
  int left = 0;  // pixels from the left edge of the button panel
  int width = 0;
  int height = 0;
};

// A window of read-only text with both scroll bars above a panel of buttons.
struct GtkTextDialog {
  std::string gbkCaption;
  int width = 800;
  int height = 600;
  std::vector<std::string> gbkLines;
  int panelHeight = 89;
  std::vector<GtkDialogButton> buttons;
};

// Shows the dialog modally and waits for the answer: the index of the button
// pressed, or -1 when the window was closed otherwise or no desktop exists.
int RunGtkTextDialog(const GtkTextDialog& dialog);

}  // namespace platform
