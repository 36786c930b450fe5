#pragma once
// What the list menus leave on screen, for tests of their openers: the
// title of the shared choice window while it is shown (an entry per shown
// menu, "" for a menu without a title), after which the window is closed
// for the next one.
#include <string>
#include <vector>

namespace vdtest {

std::vector<std::string> TakeShownListMenu();

}  // namespace vdtest
