// The password on the command line and in the environment: taken once, then
// gone from where the process list shows it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "base/settings.h"

namespace {

// A command line as the system hands it over: each argument in writable
// bytes of its own, argv ending in a null pointer.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string>& args) {
    for (const auto& a : args) {
      bytes_.emplace_back(a.begin(), a.end());
      bytes_.back().push_back('\0');
    }
    for (auto& b : bytes_) argv_.push_back(b.data());
    argv_.push_back(nullptr);
  }
  int Argc() const { return static_cast<int>(bytes_.size()); }
  char** Argv() { return argv_.data(); }
  // The argument's bytes as they stand now, its terminating zero left out.
  std::string Bytes(size_t i) const { return std::string(bytes_[i].begin(), bytes_[i].end() - 1); }

 private:
  std::vector<std::vector<char>> bytes_;
  std::vector<char*> argv_;
};

struct CleanGlobals {
  ~CleanGlobals() {
    ::unsetenv(kPasswordVariable);
    LoginAccount.clear();
    LoginPassword.clear();
    GatewayAddress.clear();
    GatewayPort = 0;
  }
};

}  // namespace

TEST(CommandLine, ThePasswordsBytesInArgvAreBlankAfterStartUp) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<size_t> blanked;  // argv positions
  };
  const Case cases[] = {
      {"launcher order",
       {"vardelin", "-r", "tag", "-gwsip", "127.0.0.1", "-gwsport", "4000", "-account", "hero", "-password",
        "s3cret-Pass"},
       {10}},
      {"any case, in the middle", {"vardelin", "-PassWord", "pw", "-account", "hero"}, {2}},
      {"given twice", {"vardelin", "-password", "one", "-password", "two"}, {2, 4}},
      {"empty password", {"vardelin", "-password", "", "-account", "hero"}, {2}},
      {"no value behind it", {"vardelin", "-account", "hero", "-password"}, {}},
      {"no password", {"vardelin", "-account", "hero"}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CommandLine line(k.args);
    std::vector<std::string> taken = TakeCommandLine(line.Argc(), line.Argv());
    // The start-up still gets every argument as it was given.
    EXPECT_EQ(taken, std::vector<std::string>(k.args.begin() + 1, k.args.end()));
    for (size_t i = 0; i < k.args.size(); ++i) {
      bool blank = std::find(k.blanked.begin(), k.blanked.end(), i) != k.blanked.end();
      if (blank)
        EXPECT_EQ(line.Bytes(i), std::string(k.args[i].size(), '\0')) << i;
      else
        EXPECT_EQ(line.Bytes(i), k.args[i]) << i;
    }
  }
}

TEST(CommandLine, TakeCommandLineWithoutArguments) {
  CommandLine line({"vardelin"});
  EXPECT_TRUE(TakeCommandLine(line.Argc(), line.Argv()).empty());
  EXPECT_TRUE(TakeCommandLine(0, nullptr).empty());
}

TEST(CommandLine, ThePasswordFromTheEnvironmentIsTakenOnceAndRemoved) {
  CleanGlobals clean;
  const std::vector<std::string> launcher = {"-r",       kLauncherTag, "-gwsip",   "127.0.0.1",
                                             "-gwsport", "4000",       "-account", "hero"};
  ASSERT_EQ(::setenv(kPasswordVariable, "from-the-env", 1), 0);
  char* inEnvironment = ::getenv(kPasswordVariable);
  ASSERT_NE(inEnvironment, nullptr);
  EXPECT_TRUE(ParseCommandLine(launcher));
  EXPECT_EQ(LoginPassword, "from-the-env");
  EXPECT_EQ(LoginAccount, "hero");
  EXPECT_EQ(::getenv(kPasswordVariable), nullptr);

  // Read once: a second start-up finds nothing.
  LoginPassword.clear();
  EXPECT_TRUE(ParseCommandLine(launcher));
  EXPECT_TRUE(LoginPassword.empty());
}

TEST(CommandLine, TheCommandLinesPasswordComesFirstAndTheVariableGoesAnyway) {
  CleanGlobals clean;
  std::vector<std::string> args = {"-r",       kLauncherTag, "-gwsip",    "127.0.0.1",
                                   "-gwsport", "4000",       "-password", "on-the-line"};
  ASSERT_EQ(::setenv(kPasswordVariable, "from-the-env", 1), 0);
  EXPECT_TRUE(ParseCommandLine(args));
  EXPECT_EQ(LoginPassword, "on-the-line");
  EXPECT_EQ(::getenv(kPasswordVariable), nullptr);

  // An empty variable gives no password.
  LoginPassword.clear();
  ASSERT_EQ(::setenv(kPasswordVariable, "", 1), 0);
  args.resize(6);
  EXPECT_TRUE(ParseCommandLine(args));
  EXPECT_TRUE(LoginPassword.empty());
  EXPECT_EQ(::getenv(kPasswordVariable), nullptr);
}
