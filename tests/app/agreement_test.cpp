/*
 * Checks how the player's agreement is read from a scrambled file, shown, and turned into an
 * outcome. ShowAgreement picks a file by language, loads its lines into a TForm2 and passes the
 * form to a view, whose modal result decides between agreed and refused. A fake view stands in for
 * the desktop dialog, answering through a callback and recording what it was given. When there is
 * no file, the view is not called at all. The last tests cover line ends, unscrambling and the
 * real view without a desktop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/form2.h"
#include "platform/code_page.h"
#include "support/agreement_writer.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

// Answers the dialog as the player would and keeps what it was shown.
class FakeAgreementView : public TAgreementView {
 public:
  // May be empty. The form then keeps its initial ModalResult, as if the player had given no
  // answer.
  std::function<void(TForm2&)> answer;
  int shown = 0;
  bool showingWhileOpen = false;
  // Points at the flag the caller hands to ShowAgreement, so its value can be sampled while the
  // dialog is open.
  const bool* showingFlag = nullptr;
  std::vector<std::string> lines;
  TAgreementButton button1, button2;
  std::string caption;

  TModalResult ShowModal(TForm2& form) override {
    ++shown;
    if (showingFlag) showingWhileOpen = *showingFlag;
    // The form's contents are copied before the answer runs, so the tests see what the player saw
    // and can still read it after the call returns.
    lines = form.Memo1;
    button1 = form.Button1;
    button2 = form.Button2;
    caption = form.Caption;
    if (answer) answer(form);
    return form.ModalResult;
  }
};

TEST(Agreement, ScrambledLinesComeBackWithButtonsPlaced) {
  vdtest::TempDir dir;
  // 0x0A and 0x0D scramble into each other: a line holding neither must
  // never be cut by the reader, whatever its bytes.
  std::vector<std::string> lines = {GBK("第一条：遵守游戏规则"), "", std::string("a\x07z\x7f", 4),
                                    GBK("第三条") + "%s%d"};
  vdtest::WriteAgreement(dir, lines);

  FakeAgreementView view;
  bool showing = false;
  view.showingFlag = &showing;
  view.answer = [](TForm2& f) { f.Button1Click(); };
  EXPECT_EQ(ShowAgreement(0, view, showing), TAgreementOutcome::Agreed);

  EXPECT_EQ(view.shown, 1);
  EXPECT_TRUE(view.showingWhileOpen);
  // The flag must be true only while the dialog is open, so it has dropped again by now.
  EXPECT_FALSE(showing);
  EXPECT_EQ(view.lines, lines);
  EXPECT_EQ(view.caption, "Vardelin Contract");
  EXPECT_EQ(view.button1.Caption, GBK("同意"));
  EXPECT_EQ(view.button2.Caption, GBK("不同意"));
  // The buttons are placed as fractions of an 800 wide window: 800 * 27 / 80 is 270 and 800 * 29 /
  // 50 is 464.
  EXPECT_EQ(view.button1.Left, 800 * 27 / 80);
  EXPECT_EQ(view.button2.Left, 800 * 29 / 50);
  EXPECT_EQ(view.button1.Width, 61);
  EXPECT_EQ(view.button2.Width, 60);
}

TEST(Agreement, EveryAnswerButAgreeEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<void(TForm2&)> answer;
    TAgreementOutcome outcome;
  };
  // Only mrCancel or an untouched result stand beside the refuse button here, and both must count
  // as a refusal. A null answer gives an empty callback, which the view skips.
  const Case cases[] = {
      {"agree", [](TForm2& f) { f.Button1Click(); }, TAgreementOutcome::Agreed},
      {"refuse", [](TForm2& f) { f.Button2Click(); }, TAgreementOutcome::Refused},
      {"window closed", [](TForm2& f) { f.ModalResult = TModalResult::mrCancel; }, TAgreementOutcome::Refused},
      {"no answer at all", nullptr, TAgreementOutcome::Refused},
  };
  vdtest::TempDir dir;
  vdtest::WriteAgreement(dir, {GBK("条款")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAgreementView view;
    view.answer = c.answer;
    bool showing = false;
    EXPECT_EQ(ShowAgreement(0, view, showing), c.outcome);
    EXPECT_EQ(view.shown, 1);
  }
}

TEST(Agreement, FileChoiceByLanguageAndMissingFileSkipsTheDialog) {
  vdtest::TempDir dir;
  FakeAgreementView view;
  view.answer = [](TForm2& f) { f.Button1Click(); };
  bool showing = false;

  // No agreement file exists yet, so there is nothing to ask and the view stays unused.
  EXPECT_EQ(ShowAgreement(0, view, showing), TAgreementOutcome::NotShown);
  EXPECT_EQ(view.shown, 0);

  // Only agrees_gat.dat (language 2) exists: language 1 reads agrees.dat,
  // finds none and shows nothing.
  vdtest::WriteAgreement(dir, {"gat"}, true);
  EXPECT_EQ(ShowAgreement(1, view, showing), TAgreementOutcome::NotShown);
  EXPECT_EQ(ShowAgreement(2, view, showing), TAgreementOutcome::Agreed);
  EXPECT_EQ(view.lines, std::vector<std::string>{"gat"});
  EXPECT_FALSE(showing);
}

TEST(Agreement, EmptyFileStillAsksWithAnEmptyText) {
  vdtest::TempDir dir;
  dir.WriteFile("agrees.dat", "");
  FakeAgreementView view;
  bool showing = false;
  // The view has no answer set, so the result is a refusal. An empty file differs from a missing
  // one: the dialog is still shown.
  EXPECT_EQ(ShowAgreement(0, view, showing), TAgreementOutcome::Refused);
  EXPECT_EQ(view.shown, 1);
  EXPECT_TRUE(view.lines.empty());
  EXPECT_EQ(view.button1.Caption, GBK("同意"));
}

TEST(Agreement, LineEndsOfEveryKindAndAMissingLastEnd) {
  vdtest::TempDir dir;
  // Scrambles one line and cuts off the line end that the list adds, so that the test can supply
  // its own ends.
  auto s = [](const std::string& plain) { return vdtest::ScrambledTextList({plain}).substr(0, plain.size()); };
  // After "three" a lone carriage return ends the line, and the following pair then ends an empty
  // one. "last" has no end and must still be read.
  dir.WriteFile("a.dat", s("one") + "\r\n" + s("two") + "\n" + s("three") + "\r" + "\r\n" + s("last"));
  TForm2 form;
  EXPECT_TRUE(form.LoadAgreement(dir.Path() + "a.dat"));
  EXPECT_EQ(form.Memo1, (std::vector<std::string>{"one", "two", "three", "", "last"}));

  TForm2 missing;
  // Loading a missing file also returns true and leaves the memo empty, so the return value does
  // not tell the two cases apart.
  EXPECT_TRUE(missing.LoadAgreement(dir.Path() + "none.dat"));
  EXPECT_TRUE(missing.Memo1.empty());
}

TEST(Agreement, UnscramblingKeepsLengthAndUndoesTheStore) {
  // The length 3 is given explicitly because the text begins with a zero byte, which would
  // otherwise end it at once.
  for (const std::string& plain : {std::string(), std::string("x"), std::string("\0\x07\xff", 3), GBK("协议内容")}) {
    std::string stored = vdtest::ScrambledTextList({plain});
    // Drops the line end stored behind the text, leaving only the scrambled bytes that
    // UnscrambleLine expects.
    stored.resize(plain.size());
    std::string back = UnscrambleLine(stored);
    EXPECT_EQ(back.size(), plain.size());
    EXPECT_EQ(back, plain);
  }
}

}  // namespace

namespace {

// Without a desktop the agreement cannot be read, so it counts as refused.
TEST(Agreement, NoDesktopMeansNoAgreement) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  // Neither an X11 nor a Wayland display is named in the environment now, so the real view has
  // nowhere to open a window.
  TForm2 form;
  form.Memo1 = {"x"};
  // The refusal must be both returned and stored in the form, so that either one gives the same
  // answer.
  EXPECT_EQ(DesktopAgreementView().ShowModal(form), TModalResult::mrCancel);
  EXPECT_EQ(form.ModalResult, TModalResult::mrCancel);
}

}  // namespace
