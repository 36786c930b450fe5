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
#include "ui/button.h"
#include "ui/editor.h"

namespace name_tests_test {

using vdtest::Bytes;

// A word of the dirty-word list, as the prompt hands it over: typed, in GBK.
const std::string kListedWord = GBK("中");

// Puts a dirty-word list of its own in place of the global one for the length of a test, so the
// refusals depend on two known words. The character set is switched by single tests and put back
// at the end.
class NameTests : public ::testing::Test {
 protected:
  NameTests() {
    savedFilter_ = DirtyWordFilter;
    DirtyWordFilter = &filter;
    filter.AddWord("bad");
    filter.AddWord(kListedWord);
    ChineseType = 1;
    // Drops the requests of the set-up, so the first comparison in a test sees only the answer's
    // own request.
    w.Sent();
  }
  ~NameTests() override {
    // Must be put back here: the destructor body runs before the members are destroyed, so the
    // global never points at a dead filter.
    DirtyWordFilter = savedFilter_;
    ChineseType = savedType_;
  }
  bool CancelShown() const { return w.prompt.CancelButton->Visible != 0; }
  vdtest::OwnMsgsWorld w;
  VOZ_DirtyWord filter;

 private:
  VOZ_DirtyWord* savedFilter_ = nullptr;
  // Initialised before the constructor body sets the character set to 1, so this holds the value
  // from before the test.
  int32_t savedType_ = ChineseType;
};

// The same name is tried under different server numbers and character sets to show which of them
// decides. Numbers 250 and 301 let listed words pass, 0 and 401 do not. With set 0 the word list
// is matched against the typed bytes, while the refused ranges are matched against the Big5 code.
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
      {kListedWord, 1, 0, false, "a listed word"},
      {kListedWord, 0, 0, false, "a listed word with the simplified set: the typed text itself"},
      {kListedWord, 0, 301, true, "band 4"},
      {GBK("系统"), 0, 0, false, "the reserved word with the simplified set"},
      {GBK("钱人"), 0, 0, true, "GBK bytes in the refused Big5 ranges, drawn as other codes"},
      {GBK("林瓶"), 0, 0, true, "GBK bytes that are a banned pair, drawn as another code"},
      {"\xA7\xA5", 0, 0, false, "a letter whose Big5 code lies in a refused range"},
      {"\xF7\xFE", 0, 0, false, "a character without a Big5 code"},
  };
  for (const Row& r : rows) {
    // Both settings are global to the name test and must be in place before it is called; each row
    // sets both, so no row inherits from the one before.
    ChineseType = r.chineseType;
    vdtest::ReceiveServerNumber(r.server);
    EXPECT_EQ(w.stage.IsValidName(r.name), r.valid) << r.why;
  }
}

TEST_F(NameTests, RenameAnswerSendsOrAsksAgainWithoutCancel) {
  w.stage.OnRenameAnswer(true, "NewName");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + "NewName"});
  EXPECT_TRUE(CancelShown());
  // Nineteen letters go in and the request carries the first sixteen, A to P.
  w.stage.OnRenameAnswer(true, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + "ABCDEFGHIJKLMNOP"});
  // The typed text itself is tested and sent, whatever the character set.
  ChineseType = 0;
  w.stage.OnRenameAnswer(true, GBK("钱人"));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({148, 18}) + GBK("钱人")});

  // The blank makes the name invalid. Nothing is sent, and the prompt opens again without its
  // cancel button until a valid name has been given.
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
  // Takes a built-in name of at most 8 bytes, because a longer one would be cut and no longer
  // match the list. If there is none, its row is left out.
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
    // Cleared per row, or the question from an earlier row would pass for a new one. The length of
    // 8 set next makes the return to 16 visible.
    w.prompt.FPrompt.clear();
    w.prompt.Edit->SetMaxLength(8);
    // Notices add up over the rows, so a row without one is checked by an unchanged count.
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
  // Refusing the prompt also has to restore the edit length, even though nothing is sent.
  w.stage.OnSchoolNameAnswer(false, "Clan");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.prompt.Edit->MaxLength, 16);
}

TEST_F(NameTests, ChildNameAnswerSendsThePendingValue) {
  w.stage.OnChildNameAnswer(true, "Kid");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({164, 23, 0, 0}) + "Kid"}) << "before any value: 0";
  // Goes out as a word with the low byte first: 0x0102 becomes 02 01 after the two code bytes.
  w.stage.FPendingChildValue = 0x0102;
  w.stage.OnChildNameAnswer(true, "Kid");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({164, 23, 0x02, 0x01}) + "Kid"});
  EXPECT_TRUE(CancelShown());
  w.stage.OnChildNameAnswer(true, "K d");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("请输入适当的名字"));
  EXPECT_EQ(w.prompt.FPrompt, GBK("请为小孩取名"));
  EXPECT_FALSE(CancelShown());
  // Cancelling the repeated question sends nothing and brings the cancel button back for the next
  // use of the prompt.
  w.prompt.Cancel();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(CancelShown());
}

// The child-name prompt (191/85) with the simplified character set: the
// typed text reaches the name test as typed, so the reserved word and a
// listed word are refused and nothing is sent; a plain name goes out.
TEST_F(NameTests, TheChildNamePromptRefusesTheReservedAndListedWordsAsTyped) {
  ChineseType = 0;
  struct Row {
    std::string typed;
    bool sent;
  } rows[] = {{GBK("系统"), false}, {"a" + kListedWord, false}, {GBK("钱人"), true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.typed));
    // The word 7 is the pending value of this prompt and comes back as the bytes 7, 0 in the
    // request for the accepted name.
    ASSERT_TRUE(w.Send(191, vdtest::PayloadBuilder().Byte(85).Word(7).Bytes()));
    ASSERT_EQ(w.prompt.FPrompt, GBK("请为小孩取名"));
    w.prompt.Confirm(r.typed);
    if (r.sent) {
      EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({164, 23, 7, 0}) + r.typed});
    } else {
      EXPECT_TRUE(w.Sent().empty());
      EXPECT_EQ(w.LastNotice(), GBK("请输入适当的名字"));
      // A refused name leaves the prompt asking again, so it is closed before the next row opens
      // its own.
      w.prompt.Cancel();
    }
  }
}

}  // namespace name_tests_test
