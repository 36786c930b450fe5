/*
 * Prepares the command panel's pictures and the windows that show them. One list of names feeds
 * both the recording canvas and the menu archive, so both offer the same pictures at the same
 * sizes. The world defines the pictures first, then registers the bar and the panel with the
 * window manager, and its helpers drive them through the UI driver.
 */
#include "support/command_panel_world.h"

#include <algorithm>
#include <cstdio>

#include "app/game_set.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"

namespace vdtest {

namespace {

// Returns a value only so that it can run in the constructor's initializer list. pictures_ is
// declared between ui and world, so the canvas knows the pictures before the world's forms are
// built.
bool DefinePanelPictures(RecordingCanvas& canvas, const std::vector<std::string>& missing) {
  for (const std::string& name : CommandPanelPictureNames()) {
    if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
    // The background has its own size. The prefix test catches both tab sets, such as tab006 and
    // tab006s, and everything else gets the command size, even the scroll bar's pictures.
    if (name == "frm001")
      canvas.AddPicture(name, 523, 458);
    else if (name.compare(0, 3, "tab") == 0)
      canvas.AddPicture(name, 112, 20);
    else
      canvas.AddPicture(name, 72, 36);
  }
  return true;
}

}  // namespace

std::vector<std::string> CommandPanelPictureNames() {
  std::vector<std::string> names = {"frm001", "scr001", "scr002", "scr003", "cls002"};
  for (const char* tab : {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"}) {
    names.push_back(tab);
    // The second picture of each tab has the same name with an s added.
    names.push_back(std::string(tab) + "s");
  }
  for (const char* pic :
       {"btn003",  "btn004",  "btn005",  "btn006",  "btn007",  "btn008", "btn151",  "btn121", "btn127", "btn128",
        "btn147",  "btn148",  "btn010",  "btn015",  "btn016",  "btn017", "btn019",  "btn026", "btn139", "btn028",
        "btn131",  "btn021",  "btn022",  "btn023",  "btn024",  "btn025", "btn027",  "btn138", "btn142", "btn137",
        "btn158",  "btn157",  "btn146",  "btn159",  "btn169",  "btn179", "btn185",  "btn186", "btn191", "btn192",
        "btn187",  "btn161",  "btn162",  "btn030",  "btn031",  "btn032", "btn033",  "btn133", "btn134", "btn135",
        "btn155",  "btn156",  "btn166",  "btn164",  "btn141",  "btn126", "btnN153", "btn089", "btn143", "btn145",
        "btn144",  "btn149",  "btnN154", "btnN152", "ptbm",    "btn067", "btn090",  "btn091", "btn092", "btn114",
        "btn110",  "btn112",  "btn117",  "btn122",  "btn140",  "btn168", "btn079",  "btn178", "btn184", "kbtn001",
        "ExBonus", "outfort", "btn190",  "btn193",  "move457", "btn167"})
    names.push_back(pic);
  char name[16];
  // Numbers are padded to three digits, so 40 gives btn040. The gaps are deliberate in the list:
  // btn067 and btn079 are already named above and must not be added twice.
  for (int n : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
                62, 63, 64, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 81, 82, 83, 84, 85, 86, 87, 88}) {
    std::snprintf(name, sizeof name, "btn%03d", n);
    names.push_back(name);
  }
  return names;
}

std::string CommandPanelMenuArchive() {
  ArchiveWriter archive;
  archive.Add("demo01", SolidMenuPic(4, 4, 0xFFFF));
  for (const std::string& name : CommandPanelPictureNames())
    if (name == "frm001")
      archive.Add(name, SolidMenuPic(523, 458, 0x0841));
    else if (name.compare(0, 3, "tab") == 0)
      archive.Add(name, NumberedMenuPic(112, 20, 1));
    else
      archive.Add(name, NumberedMenuPic(72, 36, 1));
  return archive.Build();
}

CommandPanelWorld::CommandPanelWorld(const std::vector<std::string>& missing)
    : pictures_(DefinePanelPictures(ui.canvas(), missing)) {
  ui.menus().RegisterForm(&world.bar());
  ui.menus().SetFormVisible(&world.bar(), true);
  ui.menus().RegisterForm(&world.commandForm);
  ClearTagPages();
}

// The forms belong to world, which is destroyed before ui, so they are unregistered here while
// both exist.
CommandPanelWorld::~CommandPanelWorld() {
  ui.menus().UnregisterForm(&world.commandForm);
  ui.menus().UnregisterForm(&world.bar());
}

void CommandPanelWorld::ShowPanel() {
  ui.menus().SetFormVisible(&world.commandForm, true);
  ui.Frame();
}

void CommandPanelWorld::RightDrag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  ui.Hover(x0, y0);
  ui.Down(platform::MouseButton::Right);
  ui.Move(x1, y1);
  // This frame runs with the button still held, so the move is seen as a drag before the release.
  ui.Frame();
  ui.Up(platform::MouseButton::Right);
}

void CommandPanelWorld::ClearTagPages() {
  // A slot value of -1 means empty. The bar reloads afterwards so that its tags match the cleared
  // table.
  for (auto& page : world.gameSet.CommandTable) page.fill(-1);
  world.gameSet.CommandPage = 1;
  world.bar().LoadTagPage();
}

}  // namespace vdtest
