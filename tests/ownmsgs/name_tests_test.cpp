// The name tests of the stage controller and the answers of the rename,
// school-name and child-name prompts, with the requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "data/school_names.h"
#include "platform/code_page.h"
#include "support/own_msgs_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "text/dirty_word.h"
#include "text/gb_big5.h"
#include "ui/button.h"
#include "ui/editor.h"

namespace name_tests_test {

using vdtest::Bytes;

// The Big5 pair A4 A4 converts to the GB pair D6 D0, which the list holds.
const std::string kBig5Pair = "\xA4\xA4";
const std::string kGbPair = "\xD6\xD0";

class NameTests : public ::testing::Test {
 protected:
  NameTests() {
    savedFilter_ = DirtyWordFilter;
    DirtyWordFilter = &filter;
    filter.AddWord("bad");
    filter.AddWord(kGbPair);
    savedPair_ = Big5ToGBTable[static_cast<size_t>(Big5PairIndex(kBig5Pair))];
    Big5ToGBTable[static_cast<size_t>(Big5PairIndex(kBig5Pair))] = 0xD6D0;
    ChineseType = 1;
    w.Sent();
  }
  ~NameTests() override {
    DirtyWordFilter = savedFilter_;
    Big5ToGBTable[static_cast<size_t>(Big5PairIndex(kBig5Pair))] = savedPair_;
    ChineseType = savedType_;
  }
  bool CancelShown() const { return w.prompt.CancelButton->Visible != 0; }
  vdtest::OwnMsgsWorld w;
  VOZ_DirtyWord filter;

 private:
  VOZ_DirtyWord* savedFilter_ = nullptr;
  uint16_t savedPair_ = 0;
  int32_t savedType_ = ChineseType;
};

TEST_F(NameTests, ValidNameRows) {
  struct Row {
    std::string name;
    int32_t chineseType;
    int32_t server;
    bool valid;
    const char* why;
  };
  const Row rows[] = {
      {"Abc12", 1, 0, true, "letters and digits"},
      {"", 1, 0, false, "empty"},
      {" Abc", 1, 0, false, "a blank"},
      {GBK("系统") + " ", 1, 0, false, "the reserved word with a blank (step 2)"},
      {GBK("系统"), 1, 0, false, "the reserved word alone (step 3)"},
      {"Ab#c", 1, 0, false, "a number sign"},
      {"Ab\xA1\x40", 1, 0, false, "the full-width blank"},
      {"Ab\xA4", 1, 0, false, "a lead byte without its trail"},
      {"xbadx", 1, 0, false, "a dirty word"},
      {"xbadx", 1, 250, true, "servers of band 3 keep no list"},
      {"xbadx", 1, 401, false, "above 400: the list again"},
      {kBig5Pair, 1, 0, true, "traditional display: the name itself"},
      {kBig5Pair, 0, 0, false, "simplified display: the GB copy is dirty"},
      {kBig5Pair, 0, 301, true, "band 4"},
  };
  for (const Row& r : rows) {
    ChineseType = r.chineseType;
    vdtest::ReceiveServerNumber(r.server);
    EXPECT_EQ(w.stage.IsValidName(r.name), r.valid) << r.why;
  }
}

TEST_F(NameTests, RenameAnswerSendsOrAsksAgainWithoutCancel) {
  w.stage.OnRenameAnswer(true, "NewName");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + "NewName"});
  EXPECT_TRUE(CancelShown());
  w.stage.OnRenameAnswer(true, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + "ABCDEFGHIJKLMNOP"});
  // The Big5 text itself is tested: its GB copy would be dirty.
  ChineseType = 0;
  w.stage.OnRenameAnswer(true, kBig5Pair);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + kBig5Pair});

  w.stage.OnRenameAnswer(true, "a b");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("请输入正确玩家姓名"));
  EXPECT_EQ(w.prompt.FPrompt, GBK("您的姓名跟其他的玩家重复，必须更名"));
  EXPECT_FALSE(CancelShown());
  // The prompt asks again with the same answer.
  w.prompt.Confirm("Fixed");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + "Fixed"});
  EXPECT_TRUE(CancelShown());
  w.stage.OnRenameAnswer(false, "x");
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(NameTests, SchoolNameAnswerRows) {
  std::string builtIn;
  for (const std::string& n : BuiltInSchoolNames())
    if (!n.empty() && n.size() <= 8) builtIn = n;
  struct Row {
    std::string text;
    std::vector<std::string> sent;
    std::string notice;  // empty: none
    bool askedAgain;
  };
  std::vector<Row> rows = {
      {"Clan", {Bytes({161, 1}) + "Clan"}, "", false}, {"ClanOfTheEast", {Bytes({161, 1}) + "ClanOfTh"}, "", false},
      {"", {}, GBK("门派名称不能空白"), true},         {"Eastern1bad", {}, GBK("请输入正确名称"), true},
      {"Cl#n", {}, GBK("请输入适用名称"), false},
  };
  if (!builtIn.empty()) rows.push_back({builtIn, {}, GBK("请输入适用名称"), false});
  for (const Row& r : rows) {
    w.prompt.FPrompt.clear();
    w.prompt.Edit->SetMaxLength(8);
    const size_t noticesBefore = w.Notices().size();
    w.stage.OnSchoolNameAnswer(true, r.text);
    EXPECT_EQ(w.Sent(), r.sent) << r.text;
    EXPECT_EQ(w.prompt.Edit->MaxLength, 16) << r.text;
    if (r.notice.empty()) {
      EXPECT_EQ(w.Notices().size(), noticesBefore) << r.text;
    } else {
      EXPECT_EQ(w.LastNotice(), r.notice) << r.text;
    }
    EXPECT_EQ(w.prompt.FPrompt == GBK("请输入要创立门派的名字"), r.askedAgain) << r.text;
  }
  w.prompt.Edit->SetMaxLength(8);
  w.stage.OnSchoolNameAnswer(false, "Clan");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
}

TEST_F(NameTests, ChildNameAnswerSendsThePendingValue) {
  w.stage.OnChildNameAnswer(true, "Kid");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({164, 23, 0, 0}) + "Kid"}) << "before any value: 0";
  w.stage.FPendingChildValue = 0x0102;
  w.stage.OnChildNameAnswer(true, "Kid");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({164, 23, 0x02, 0x01}) + "Kid"});
  EXPECT_TRUE(CancelShown());
  w.stage.OnChildNameAnswer(true, "K d");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("请输入适当的名字"));
  EXPECT_EQ(w.prompt.FPrompt, GBK("请为小孩取名"));
  EXPECT_FALSE(CancelShown());
  w.prompt.Cancel();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(CancelShown());
}

}  // namespace name_tests_test
