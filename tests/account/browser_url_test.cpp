// The addresses the browser launcher hands over: https only, one argument of
// plain printable ASCII. A refused address starts nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser.h"

namespace {

// Most refused rows spoil an otherwise acceptable address in one respect, such as the scheme, a
// blank, a shell character, a quote, a line feed or bytes above ASCII. The scheme is matched in
// lower case only, while a port and a query string pass.
TEST(BrowserUrl, OnlyPlainHttpsAddressesAreLaunchable) {
  struct Case {
    std::string url;
    bool launchable;
  };
  const std::vector<Case> cases = {
      {"https://pay.example.net/atm/webfree/", true},
      {"https://pay.example.net:8443/a.aspx?gameid=g1", true},
      {"https://", false},
      {"http://pay.example.net/", false},
      {"file:///etc/passwd", false},
      {"HTTPS://pay.example.net/", false},
      {"https://pay.example.net/a b", false},
      {"https://pay.example.net/$(reboot)'", false},
      {"https://pay.example.net/\"x\"", false},
      {"https://pay.example.net/\n", false},
      {"https://pay.example.net/\xD6\xD0", false},
      {"-https://pay.example.net/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsLaunchableUrl(c.url), c.launchable) << c.url;
}

TEST(BrowserUrl, ARefusedAddressStartsNothing) {
  // The launcher itself has to report false, for the wrong scheme and for an empty string.
  EXPECT_FALSE(platform::LaunchBrowser("http://pay.example.net/"));
  EXPECT_FALSE(platform::LaunchBrowser(""));
}

}  // namespace
