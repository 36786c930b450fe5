// The tagged questions of the shared text prompt: where the prompt stands,
// which callbacks OK and Cancel reach, and the number bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/choice_growth_world.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"

namespace vdtest {
namespace {

// Both kinds of tagged callback write into one list of strings, so a test can check which callback
// ran, how often and in what order. An entry reads kind, ok flag, answer, tag, as in "tag 1 Bob
// 37750".
class TaggedPrompt : public ::testing::Test {
 protected:
  ChoiceGrowthWorld w;
  Tvr_TextInputForm& p = *w.prompt;
  std::vector<std::string> answers;

  Tvr_TextInputForm::TTextTagEvent TextAnswer() {
    return [this](bool ok, const std::string& text, int32_t tag) {
      answers.push_back("tag " + std::to_string(ok) + " " + text + " " + std::to_string(tag));
    };
  }
  Tvr_TextInputForm::TNumberTagEvent NumberAnswer() {
    return [this](bool ok, int32_t value, int32_t tag) {
      answers.push_back("num " + std::to_string(ok) + " " + std::to_string(value) + " " + std::to_string(tag));
    };
  }
};

// Each character missing from a width of 20 moves the text 4 to the right, starting from 18. "abc"
// lands at 18 + 4 * 17 = 86 and 19 characters at 22; from 20 on it stays at 18 and never goes
// further left.
TEST_F(TaggedPrompt, ThePromptIsCentredOverItsWidthWhenShorter) {
  struct Case {
    std::string prompt;
    int32_t x;
  };
  const Case cases[] = {
      {"abc", 18 + 4 * (20 - 3)}, {std::string(19, 'a'), 22}, {std::string(20, 'a'), 18},
      {std::string(30, 'a'), 18}, {"", 18 + 4 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt.size());
    p.AskTextTagged(1, c.prompt, TextAnswer());
    EXPECT_EQ(p.TextX, c.x);
    EXPECT_EQ(p.TextY, 24);
    EXPECT_EQ(p.FPrompt, c.prompt);
    p.Cancel();
  }
}

TEST_F(TaggedPrompt, OkAnswersTheTaggedCallbackAndCancelAnswersNothing) {
  // An ordinary question first: the tagged one cancels it, then replaces its callback.
  p.AskText("old", [this](bool ok, const std::string&) { answers.push_back(ok ? "old ok" : "old no"); });
  w.ui.Frame();
  // Left visible and filled on purpose, so the checks below prove that the tagged question hides
  // and empties it.
  p.MaskedEdit->SetVisible(true);
  p.MaskedEdit->SetText("secret");
  p.AskTextTagged(37750, "name?", TextAnswer());
  w.ui.Frame();
  // The replaced question is answered with no, exactly once, before the new one stands.
  EXPECT_EQ(answers, (std::vector<std::string>{"old no"}));
  EXPECT_EQ(w.ui.menus().FModalForm, &p);
  EXPECT_FALSE(p.MaskedEdit->Visible) << "the masked box is hidden";
  EXPECT_TRUE(p.MaskedEdit->Text.empty());
  EXPECT_EQ(p.Edit->Alignment, 0);
  EXPECT_EQ(p.Edit->NumberMode, 0);
  p.Cancel();
  EXPECT_EQ(answers.size(), 1u) << "Cancel of a tagged question calls nothing";
  p.AskTextTagged(37750, "name?", TextAnswer());
  p.Confirm("Bob");
  EXPECT_EQ(answers.back(), "tag 1 Bob 37750");
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(TaggedPrompt, NumbersKeepTheirBoundsAndTypeFromTheLeft) {
  // This question is still open when the tagged one arrives. Its callback gets ok 0 and value -1,
  // which the joined strings show as "0-1".
  p.AskNumber("plain", 9,
              [this](bool ok, int32_t v) { answers.push_back("plain " + std::to_string(ok) + std::to_string(v)); });
  p.AskNumberTagged(12, "count 1..80", 1, 80, NumberAnswer());
  EXPECT_EQ(answers, (std::vector<std::string>{"plain 0-1"}));
  EXPECT_EQ(p.Edit->NumberMode, 1);
  EXPECT_EQ(p.Edit->MinValue, 1);
  EXPECT_EQ(p.Edit->MaxValue, 80);
  EXPECT_EQ(p.Edit->Alignment, 0);
  EXPECT_TRUE(p.Edit->Text.empty());
  p.Confirm("42");
  EXPECT_EQ(answers.back(), "num 1 42 12");
  // The count stays at 2: the cancelled plain question and the answer 42.
  p.AskNumberTagged(13, "count", 0, 5, NumberAnswer());
  p.Cancel();
  EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
}  // namespace vdtest
