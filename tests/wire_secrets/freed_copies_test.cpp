// No block the transport frees holds a request's password: not the plain
// request, not the framed one. The allocator of this program searches every
// freed block while a test arms it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "net/commute.h"
#include "scanning_allocator.h"
#include "support/payload_builder.h"
#include "support/scripted_socket.h"

using vdtest::Bytes;

namespace {

// Long enough to be found nowhere else; its enciphered form inside a frame
// is the chain of each byte with the one two places on.
const char kPassword[] = "Zq7!pw-SECRET-x9#Lm";
const char kShortPassword[] = "Pw#77x!q";

std::string Enciphered(const std::string& secret) {
  std::string out;
  for (size_t i = 0; i + 2 < secret.size(); ++i) out.push_back(static_cast<char>(secret[i] ^ secret[i + 2]));
  return out;
}

// The password between other fields, never at the end of the frame (the
// masks change the last two bytes).
std::string Login(const std::string& password) {
  return Bytes({1, 5}) + "hero" + Bytes({static_cast<int>(password.size())}) + password + "tail";
}

struct Case {
  const char* name;
  std::string password;
  std::vector<std::string> requests;
  std::function<void(vdtest::ScriptedCommute&)> run;
};

void Pump(vdtest::ScriptedCommute& t, int frames) {
  for (int i = 0; i < frames; ++i) {
    t.commute.PumpSendQueues();
    t.commute.FlushOutBuffers();
  }
}

}  // namespace

TEST(FreedCopies, TheSearchFindsAPasswordLeftInAFreedBlock) {
  std::string kept = Login(kPassword);
  const std::vector<std::string> secrets{kPassword};
  {
    vdtest::scan::Armed armed(secrets);
    { std::string copy = kept; }
    EXPECT_EQ(vdtest::scan::Hits(), 1);
    {
      std::string copy = kept;
      for (char& c : copy) c = 0;
    }
    EXPECT_EQ(vdtest::scan::Hits(), 1);
    EXPECT_GE(vdtest::scan::Searched(), 2u);
  }
  for (char& c : kept) c = 0;
}

TEST(FreedCopies, NoFreedBlockHoldsThePasswordOnAnyWayOut) {
  const std::string password = kPassword;
  const std::string shortPassword = kShortPassword;
  const Case cases[] = {
      {"paced login", password, {Login(password)}, [](auto& t) { Pump(t, 1); }},
      {"request short enough to live in the string itself",
       shortPassword,
       {Bytes({9}) + shortPassword + "!"},
       [](auto& t) { Pump(t, 1); }},
      {"long form", password, {Login(password) + std::string(600, 'f')}, [](auto& t) { Pump(t, 1); }},
      {"priority queue", password, {Bytes({3, 1}) + password + "tail"}, [](auto& t) { Pump(t, 1); }},
      {"unpaced, several at once",
       password,
       {Login(password), Bytes({9, 1, 2}), Login(password) + std::string(300, 'g')},
       [](auto& t) {
         t.commute.UnpacedNow = [] { return true; };
         Pump(t, 1);
       }},
      {"the socket takes a few bytes at a time",
       password,
       {Login(password), Login(password)},
       [](auto& t) {
         t.game->sendResults = {5, 3, 7, 1, 9, 2, 11, 4};
         t.commute.UnpacedNow = [] { return true; };
         Pump(t, 10);
       }},
      {"frames wait while disconnected and the out buffer grows",
       password,
       {Login(password), Login(password), Login(password) + std::string(2000, 'h'), Login(password)},
       [](auto& t) {
         t.commute.FGameConnected = false;
         t.game->connected = false;
         t.commute.UnpacedNow = [] { return true; };
         Pump(t, 1);
         t.game->connected = true;
         t.commute.FGameConnected = true;
         Pump(t, 1);
       }},
      {"written out by the disconnect",
       password,
       {Login(password), Bytes({3}) + password + "x"},
       [](auto& t) { t.commute.Disconnect(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    vdtest::ScriptedCommute t;
    // The socket's record of what it took must not grow while armed.
    t.game->sent.reserve(1 << 16);
    const std::vector<std::string> secrets{k.password, Enciphered(k.password)};
    {
      vdtest::scan::Armed armed(secrets);
      for (const std::string& r : k.requests) t.commute.QueueMessage(r);
      k.run(t);
      EXPECT_EQ(vdtest::scan::Hits(), 0);
      EXPECT_GT(vdtest::scan::Searched(), 0u);
    }
    // Everything left, and whole.
    EXPECT_TRUE(t.commute.FNormalQueue.empty());
    EXPECT_TRUE(t.commute.FPriorityQueue.empty());
    EXPECT_TRUE(t.commute.FOutBuffer.empty());
    std::vector<std::string> got;
    for (const auto& r : vdtest::DecodeRequestFrames(t.game->sent, 0, 0)) got.push_back(r.Bytes());
    std::vector<std::string> expected = k.requests;
    // The priority queue goes first.
    std::stable_partition(expected.begin(), expected.end(), [](const std::string& r) { return r[0] == 3; });
    EXPECT_EQ(got, expected);
  }
}

TEST(FreedCopies, ClearedQueuesAndADestroyedTransportLeaveNoPassword) {
  const std::string password = kPassword;
  std::string login = Login(password);
  const std::vector<std::string> secrets{password};
  {
    vdtest::scan::Armed armed(secrets);
    {
      vdtest::ScriptedCommute t;
      t.commute.QueueMessage(login);
      t.commute.QueueMessage(Bytes({3}) + "x");
      t.commute.ClearQueues();
      EXPECT_TRUE(t.commute.FNormalQueue.empty());
      EXPECT_TRUE(t.commute.FPriorityQueue.empty());
      t.commute.QueueMessage(login);
    }
    EXPECT_EQ(vdtest::scan::Hits(), 0);
  }
  for (char& c : login) c = 0;
}
