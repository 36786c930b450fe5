// The request builders that take a password leave no copy of it in a freed
// block: not the blank-stripped, lower-cased working copies, not the request
// writer's buffer as it grows. The passwords are longer than the bytes a
// string keeps inside itself, so every copy lives on the heap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

namespace {

// The secrets as the windows hand them on (already in the form sent).
const std::string& Sent(const char* Text) {
  static std::vector<std::unique_ptr<std::string>> kept;
  for (const auto& k : kept)
    if (*k == Text) return *k;
  kept.push_back(std::make_unique<std::string>(Text));
  return *kept.back();
}
const char kCode[] = "box-CODE-7788-x1q";
const char kCard[] = "4417123456789012";
const char kCardPassword[] = "card#PASS-99-zzq7";
const char kSkills[] = "skill-list-of-forty-bytes-kkkkkkkkkkkkkk";
// A protected action's text: the password and the second code behind their
// length bytes, then the action's own bytes.
const std::string& ProtectedText() {
  static const std::string text =
      std::string("\x11") + kSentPassword + std::string("\x11") + kSentSecond + std::string(30, 'p');
  return text;
}
const std::string& TableFields() {
  static const std::string text = std::string(4, 'h') + kSentPassword + "memo";
  return text;
}

}  // namespace

// Every request that carries a password, a second code, a safe-box or storage
// code or a card's number and password: no block freed while it is built and
// queued holds the secret, and the request on the wire carries it.
TEST(BuilderCopies, NoRequestCarryingASecretFreesACopyOfIt) {
  ASSERT_GE(sizeof(kCard) - 1, 16u);
  const BuilderCase cases[] = {
      {"51/1 protected item action",
       [](Tvr_MsgSender& s) { s.SendCmd51_1(Sent(kSentPassword), Sent(kSentSecond)); },
       {kSentPassword, kSentSecond},
       1},
      {"103 second code check",
       [](Tvr_MsgSender& s) { s.SendCmd103(Sent(kSentPassword), Sent(kSentSecond)); },
       {kSentPassword, kSentSecond},
       1},
      {"106 forget skills",
       [](Tvr_MsgSender& s) { s.SendCmd106(2, Sent(kSentPassword), Sent(kSentSecond), Sent(kSkills)); },
       {kSentPassword, kSentSecond},
       1},
      {"160/5 forget a life skill",
       [](Tvr_MsgSender& s) { s.SendCmd160_5(Sent(kSentPassword), Sent(kSentSecond), Sent(kSkills)); },
       {kSentPassword, kSentSecond},
       1},
      {"152/13",
       [](Tvr_MsgSender& s) { s.SendCmd152_13(Sent(kSentPassword), Sent(kSentSecond)); },
       {kSentPassword, kSentSecond},
       1},
      {"153/19",
       [](Tvr_MsgSender& s) { s.SendCmd153_19(Sent(kSentPassword), Sent(kSentSecond)); },
       {kSentPassword, kSentSecond},
       1},
      {"153/36 strong-box code", [](Tvr_MsgSender& s) { s.SendCmd153_36(Sent(kCode)); }, {kCode}, 1},
      {"153/44 strong-box code", [](Tvr_MsgSender& s) { s.SendCmd153_44(Sent(kCode)); }, {kCode}, 1},
      {"153/38 storage code and entry",
       [](Tvr_MsgSender& s) { s.SendCmd153_38(Sent(kCode), Sent(kSkills)); },
       {kCode},
       1},
      {"163/16 protected personal action",
       [](Tvr_MsgSender& s) { s.SendCommand163(16, ProtectedText()); },
       {kSentPassword, kSentSecond},
       1},
      {"164/5 protected child action",
       [](Tvr_MsgSender& s) { s.SendChildCommand(5, ProtectedText()); },
       {kSentPassword, kSentSecond},
       1},
      {"79/2 dissolve the organisation",
       [](Tvr_MsgSender& s) { s.SendCmd79_2(Sent(kSentPassword)); },
       {kSentPassword},
       1},
      {"152/25 open a table with its password",
       [](Tvr_MsgSender& s) { s.SendActivityCommand(25, TableFields()); },
       {kSentPassword},
       1},
      {"1/1 legal name and id number",
       [](Tvr_MsgSender& s) { s.SendLegalName(Sent("Real-Name-Of-Him"), Sent(kSentPassword)); },
       {kSentPassword},
       1},
      {"120 point card",
       [](Tvr_MsgSender&) { SendPointCardRecharge(Sent(kCard), Sent(kCardPassword), 1); },
       {kCard, kCardPassword},
       1},
      {"193/8 month card",
       [](Tvr_MsgSender&) { SendMonthCardRecharge(Sent(kCard), Sent(kCardPassword), 1); },
       {kCard, kCardPassword},
       1},
  };
  // The texts handed in exist before any search is armed.
  for (const char* t : {kSentPassword, kSentSecond, kCode, kCard, kCardPassword, kSkills}) Sent(t);
  ProtectedText();
  TableFields();
  size_t searched = 0;
  for (const BuilderCase& k : cases) {
    SCOPED_TRACE(k.name);
    vdtest::RequestWorld w;
    NetWriter = TNetCommon_Write();
    {
      vdtest::scan::Armed armed(k.secrets);
      k.send(w.sender);
      EXPECT_EQ(vdtest::scan::Hits(), 0);
      searched += vdtest::scan::Searched();
    }
    std::vector<std::string> sent = w.Take();
    ASSERT_EQ(sent.size(), k.requests);
    EXPECT_NE(sent[0].find(k.secrets[0]), std::string::npos);
    for (std::string& r : sent) r.assign(r.size(), '\0');
  }
  EXPECT_GT(searched, 0u) << "the search was armed";
}
