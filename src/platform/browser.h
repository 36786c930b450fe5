#pragma once
// Hands a web address to the desktop's default browser. The address goes to
// "xdg-open" as one argument of its own (no shell ever reads it), in a
// process detached from the game, so that the game neither waits for the
// browser nor keeps a finished child behind.
#include <string>

namespace platform {

// Only "https://" addresses of printable ASCII without blanks or quotes are
// handed over; false when the address is refused or no process could start.
bool LaunchBrowser(const std::string& url);
// The test the launcher applies to an address.
bool IsLaunchableUrl(const std::string& url);

}  // namespace platform
