// The request builders that take a password leave no copy of it in a freed
// block: not the blank-stripped, lower-cased working copies, not the request
// writer's buffer as it grows. The passwords are longer than the bytes a
// string keeps inside itself, so every copy lives on the heap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "net/net_common_write.h"
#include "scanning_allocator.h"
#include "support/request_world.h"

namespace {

// 17 bytes each: one more than a string holds without the heap.
const char kTypedPassword[] = "Zq7!pw-SECRET-x9#";
const char kSentPassword[] = "zq7!pw-secret-x9#";
const char kTypedSecond[] = "Kd4$SECOND-code-8";
const char kSentSecond[] = "kd4$second-code-8";

// The typed texts as the windows hold them, made before a search is armed.
const std::string& TypedPassword() {
  static const std::string text = kTypedPassword;
  return text;
}
const std::string& TypedSecond() {
  static const std::string text = kTypedSecond;
  return text;
}
const std::string& AccountName() {
  static const std::string text = "hero";
  return text;
}

struct BuilderCase {
  const char* name;
  std::function<void(Tvr_MsgSender&)> send;
  std::vector<std::string> secrets;
  size_t requests;
};

}  // namespace

TEST(BuilderCopies, NoBuilderFreesACopyOfThePassword) {
  ASSERT_EQ(sizeof(kTypedPassword) - 1, 17u);
  const BuilderCase cases[] = {
      {"login",
       [](Tvr_MsgSender& s) { s.SendLogin(AccountName(), TypedPassword()); },
       {kTypedPassword, kSentPassword},
       1},
      {"first passwords",
       [](Tvr_MsgSender& s) { s.SendFirstPasswords(TypedPassword(), TypedSecond()); },
       {kTypedPassword, kSentPassword, kTypedSecond, kSentSecond},
       1},
      {"change password",
       [](Tvr_MsgSender& s) { s.SendChangePassword(AccountName(), TypedPassword(), TypedSecond()); },
       {kTypedPassword, kSentPassword, kTypedSecond, kSentSecond},
       1},
  };
  for (const BuilderCase& k : cases) {
    SCOPED_TRACE(k.name);
    vdtest::RequestWorld w;
    // A fresh writer, so that its buffer grows while the request is written.
    NetWriter = TNetCommon_Write();
    {
      vdtest::scan::Armed armed(k.secrets);
      k.send(w.sender);
      EXPECT_EQ(vdtest::scan::Hits(), 0);
      EXPECT_GT(vdtest::scan::Searched(), 0u);
    }
    std::vector<std::string> sent = w.Take();
    ASSERT_EQ(sent.size(), k.requests);
    // The request itself carries the lower-cased password.
    EXPECT_NE(sent[0].find(kSentPassword), std::string::npos);
    for (std::string& r : sent) r.assign(r.size(), '\0');
  }
}
