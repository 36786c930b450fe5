#pragma once
// The command panel in the game for tests of its grid, tags and dispatcher:
// a UI driver (clock, recording canvas, window manager, cursor) whose canvas
// knows the panel's pictures by name, then the chat-bar world (request
// world, known players, settings, the panel itself), with the panel and the
// bar registered with the window manager and the bar shown. The panel starts
// hidden, as in the game.
//
//   vdtest::CommandPanelWorld w;
//   w.ShowPanel();
//   w.ui.Click(w.CellX(0), w.CellY(0));   // 1000, run six frames later
//   w.ui.Frames(6);
//
// Every command picture is a two-frame strip 72 x 36, every tab picture one
// of 112 x 20; the names passed as missing are left out, so their cells are
// empty.
#include <cstdint>
#include <string>
#include <vector>

#include "support/chat_bar_world.h"
#include "support/ui_driver.h"
#include "windows/control/command_form.h"

namespace vdtest {

class CommandPanelWorld {
 public:
  explicit CommandPanelWorld(const std::vector<std::string>& missing = {});
  ~CommandPanelWorld();
  CommandPanelWorld(const CommandPanelWorld&) = delete;
  CommandPanelWorld& operator=(const CommandPanelWorld&) = delete;

  Tvr_CommandForm& panel() { return world.commandForm; }
  Tvr_ControlForm& bar() { return world.bar(); }
  // The number the canvas gave a picture name (-1 for none).
  int32_t Pic(const std::string& name) { return ui.canvas().PictureId(name); }
  // Shows the panel through the window manager and paints one frame.
  void ShowPanel();
  // Screen point inside the cell of (column, row) and of tab button 1..6.
  static int32_t CellX(int32_t column) { return 150 + 85 + 40 * column + 18; }
  static int32_t CellY(int32_t row) { return 30 + (row == 3 ? 298 : 177 + 40 * row) + 18; }
  static int32_t TabX(int32_t tab) { return 150 + 83 + 50 * (tab - 1) + 28; }
  static int32_t TabY() { return 30 + 153 + 10; }
  // The screen point of the bar's tag of slot 0..7.
  static int32_t TagX(int32_t slot) { return 190 + 42 * slot + 18; }
  static int32_t TagY() { return 600 - 102 + 18; }
  // A right-button drag from one point to another, one frame on the way.
  void RightDrag(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // Every tag page empty, page 1 current, the tags loaded.
  void ClearTagPages();
  std::vector<std::string> Notices() const { return world.Notices(); }

  UiDriver ui;

 private:
  bool pictures_;

 public:
  ChatBarWorld world;
};

// The names of the panel's pictures: background, both tab picture sets,
// every command picture, the scroll bar's and the close button's.
std::vector<std::string> CommandPanelPictureNames();
// A menu archive ("pic\menu.mrg") with those pictures (of the sizes above, the
// background 523 x 458) and the demo's own, for the client on the headless host.
std::string CommandPanelMenuArchive();

}  // namespace vdtest
