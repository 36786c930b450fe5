// The fifteen rules of the own organisation, their pages and their editing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/code_page.h"
#include "support/log_capture.h"
#include "support/org_payloads.h"
#include "support/org_window_world.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_memo.h"
#include "windows/social/edit_org_rule.h"
#include "windows/social/org_rule_form.h"

namespace orgwin_rules {

using vdtest::OrgRulesPayload;
using vdtest::OrgWindowWorld;
using vdtest::P;

std::string U(const char* utf8) {
  return ::platform::Utf8ToGbk(utf8);
}

// Request 70 of fifteen rules, the given ones with text.
std::string Request70(const std::map<int, std::string>& texts) {
  // Each rule is its number, its byte length and its text, so an empty rule still takes two bytes.
  // The length has to fit in one byte, which the short texts here do.
  auto p = P().Byte(70);
  for (int n = 1; n <= 15; ++n) {
    // The map is const, so a missing rule is looked up with find and becomes an empty text.
    const auto it = texts.find(n);
    const std::string text = it == texts.end() ? std::string() : it->second;
    p.Byte(static_cast<uint8_t>(n)).Byte(static_cast<uint8_t>(text.size())).Raw(text);
  }
  return p.Build();
}

// A test mostly runs through Open, Edit and a click on one of the window's buttons, and then reads
// w.Sent(). That read empties the list, so each comparison covers the requests since the previous
// one.
class Rules : public ::testing::Test {
 protected:
  // Place 1 is the leader, the one who may edit; a test of an ordinary member passes another
  // place. The result is null when the payload is refused.
  Tvr_OrgRuleForm* Open(const std::string& payload, int32_t ownPlace = 1) {
    w.OwnOrgAt(ownPlace);
    Tvr_OrgRuleForm* form = w.OpenRules(payload);
    w.ui.Frame();
    return form;
  }
  // Edits rule N (on the shown page) to Text through the editor's memo.
  void Edit(Tvr_OrgRuleForm& form, int32_t i, const std::string& text) {
    // The index counts from 1 within the shown page while the buttons count from 0: on the first
    // page 3 is button 2 and rule 3, on the third page the same button would be rule 13.
    w.ClickControl(*form.FEditButtons[static_cast<size_t>(i - 1)]);
    // A failed ASSERT returns from this helper but not from the test that called it, which goes on
    // with the next line.
    ASSERT_NE(form.FEditor, nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, form.FEditor);
    // The text goes in through the editor's own line splitting, so that the memo holds lines of
    // the shape it gets when a rule is opened.
    form.FEditor->FMemo->Lines = Tvr_EditOrgRule::MemoLines(text);
    w.ClickControl(*form.FEditor->FOkButton);
    EXPECT_EQ(w.ui.menus().FModalForm, &form);
    w.ui.Frames(15);  // the editor hides after the pressed frame
  }
  OrgWindowWorld w;
};

TEST_F(Rules, AnEmptyPayloadShowsFifteenNumbersAndTheLeadersEmptyEditButtons) {
  Tvr_OrgRuleForm* form = Open("");
  ASSERT_NE(form, nullptr);
  for (int n = 1; n <= 15; ++n) {
    EXPECT_EQ(form->FRules[static_cast<size_t>(n - 1)].Line1, std::to_string(n) + ".");
    // A rule without text still reads as its number and a point, and has no second line.
    EXPECT_EQ(form->FRules[static_cast<size_t>(n - 1)].Line2, "");
  }
  EXPECT_TRUE(form->FLeader);
  for (const Tvr_Button* button : form->FEditButtons) {
    EXPECT_TRUE(button->Visible);
    // The picture of the edit button tells whether the rule has text. The number alone does not
    // count as text.
    EXPECT_EQ(button->Picture, form->FNoTextPicture);
  }
  EXPECT_FALSE(form->FPageUpButton->Visible);
  EXPECT_TRUE(form->FPageDownButton->Visible);
  // Every rule reads at least its number: the leader reaches the empty pages to write them.
  form->PageDownClick();
  form->PageDownClick();
  EXPECT_EQ(form->FFirst, 11);
  // The third page is the last one, so one more step down changes nothing. FFirst and FLast move
  // together in steps of five: 1 to 5, 6 to 10 and 11 to 15.
  form->PageDownClick();
  EXPECT_EQ(form->FLast, 15);
  form->PageUpClick();
  form->PageUpClick();
  const auto texts = w.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1."), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "5."), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "6."), texts.end());
}

TEST_F(Rules, AMemberSeesNoEditButtonsAndModifyClosesTheWindow) {
  Tvr_OrgRuleForm* form = Open(OrgRulesPayload({{2, "keep"}}), 3);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->FLeader);
  for (const Tvr_Button* button : form->FEditButtons) EXPECT_FALSE(button->Visible);
  w.ClickControl(*form->FModifyButton);
  // Pressing Modify without being the leader has the same outcome as in the rank view: a notice,
  // the window gone and the end of the dialog sent.
  EXPECT_EQ(w.Notices(), std::vector<std::string>{U("第一位阶才能修改")});
  EXPECT_EQ(vr_OrgRuleForm, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(36).Byte(5).Byte(1).Build()});
}

TEST_F(Rules, RulesSplitBelowFiftyBytesAtCharacterEdges) {
  const std::string gb = U("规");  // two bytes
  struct Row {
    const char* name;
    std::string text;
    std::string line1, line2;
  } rows[] = {
      {"47 bytes: one line", "1." + std::string(47, 'a'), "1." + std::string(47, 'a'), ""},
      {"48-byte rule: 50 with its number", "1." + std::string(48, 'a'), "1." + std::string(47, 'a'), "a"},
      {"a double-byte character over byte 49", "1." + std::string(46, 'a') + gb + "bb",
       "1." + std::string(46, 'a') + gb, "bb"},
      {"line 2 stops at 50 bytes", "1." + std::string(47, 'a') + std::string(60, 'c'), "1." + std::string(47, 'a'),
       std::string(50, 'c')},
      {"line 2 never ends inside a character", "1." + std::string(47, 'a') + std::string(49, 'c') + gb,
       "1." + std::string(47, 'a'), std::string(49, 'c')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Tvr_OrgRuleForm::TRuleLines lines = Tvr_OrgRuleForm::SplitRule(row.text);
    EXPECT_EQ(lines.Line1, row.line1);
    EXPECT_EQ(lines.Line2, row.line2);
  }
  // Drawn with its indent on the second line.
  Tvr_OrgRuleForm* form = Open(OrgRulesPayload({{1, std::string(48, 'a')}}));
  ASSERT_NE(form, nullptr);
  w.ui.Frame();
  // "1." and 48 letters are 50 bytes, so one "a" moves to the second line, which is drawn with two
  // spaces in front.
  const int i = w.ui.canvas().FirstIndexOfText("  a");
  ASSERT_GE(i, 0);
  EXPECT_EQ(w.ui.canvas().ops[static_cast<size_t>(i)].y, form->Top + 153);
}

TEST_F(Rules, RecordsOutsideTheRangeAreSkippedAndCutPayloadsRefused) {
  vdtest::TempDir dir;
  vdtest::LogCapture log;
  Tvr_OrgRuleForm* form = Open(OrgRulesPayload({{0, "zero"}, {16, "sixteen"}, {4, "four"}}));
  ASSERT_NE(form, nullptr);
  // Rule 4 comes after the records 0 and 16, so a skipped record is still stepped over by its
  // length and does not end the reading.
  EXPECT_EQ(form->FRules[3].Line1, "4.four");
  EXPECT_EQ(form->FRules[0].Line1, "1.");
  // The window of the valid payload has to be gone first, or the modal check in the loop would
  // find it.
  form->CloseClick();
  w.ui.Frame();
  w.Sent();
  // The first payload ends after a rule number with no length behind it, the second gives a length
  // of 3 for two bytes of text. In the first the complete rule 1 in front is given up too: there
  // is no window at all.
  for (const std::string& payload :
       {OrgRulesPayload({{1, "ab"}}) + std::string(1, '\x02'), OrgRulesPayload({{1, "ab", 3}})}) {
    const std::string before = log.ErrorText();
    EXPECT_EQ(w.OpenRules(payload), nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
    EXPECT_NE(log.ErrorText().substr(before.size()).find("organisation rules refused"), std::string::npos);
  }
}

TEST_F(Rules, AnUnchangedEditSendsNothing) {
  Tvr_OrgRuleForm* form = Open(OrgRulesPayload({{1, "keep"}}));
  ASSERT_NE(form, nullptr);
  Edit(*form, 1, "keep");
  // The mark depends on the text being different, not on the editor having been confirmed with OK.
  EXPECT_FALSE(form->FChanged);
  w.ClickControl(*form->FOkButton);
  // Only the rank list's query and the dialog's end.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{P().Byte(81).Byte(2).Build(), P().Byte(36).Byte(5).Byte(1).Build()}));
}

TEST_F(Rules, AnEditedRuleGoesOutWithAllFifteen) {
  Tvr_OrgRuleForm* form = Open(OrgRulesPayload({{1, "first"}, {7, ""}}));
  ASSERT_NE(form, nullptr);
  Edit(*form, 3, "abc");
  EXPECT_TRUE(form->FChanged);
  // The editor handles the bare text here, and the window puts the number back in front of it.
  EXPECT_EQ(form->FRules[2].Line1, "3.abc");
  EXPECT_EQ(form->FEditButtons[2]->Picture, form->FHasTextPicture);
  w.ClickControl(*form->FOkButton);
  const std::vector<std::string> sent = w.Sent();
  ASSERT_EQ(sent.size(), 3u);
  // The request carries the full set and not just the edit: the untouched rule 1 goes along with
  // its text and the others as empty records.
  EXPECT_EQ(sent[0], Request70({{1, "first"}, {3, "abc"}}));
  // Rule 3 as 3, 3, "abc"; empty rule 7 as 7, 0.
  EXPECT_NE(sent[0].find(std::string("\x03\x03"
                                     "abc\x04\x00",
                                     7)),
            std::string::npos);
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end. The 8 behind it is the number of the next rule, which proves that rule 7 has no text
  // bytes.
  EXPECT_NE(sent[0].find(std::string("\x07\x00\x08", 3)), std::string::npos);
  EXPECT_EQ(sent[1], P().Byte(81).Byte(2).Build());
  EXPECT_EQ(sent[2], P().Byte(36).Byte(5).Byte(1).Build());
  EXPECT_EQ(vr_OrgRuleForm, nullptr);
}

TEST_F(Rules, ARefusedSendKeepsTheWindowAndItsChanges) {
  Tvr_OrgRuleForm* form = Open("");
  ASSERT_NE(form, nullptr);
  Edit(*form, 2, "two");
  w.SpendActionRate();
  w.ClickControl(*form->FOkButton);
  // The refusal comes before anything is sent, so the rank list's query and the end of the dialog
  // are held back as well.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{});
  // The wait goes past the button's pressed frame, so a window that closed late would be noticed.
  w.ui.Frames(20);
  EXPECT_EQ(vr_OrgRuleForm, form);
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, form);
  EXPECT_EQ(form->FRules[1].Line1, "2.two");
  // A second later the next press sends them.
  w.ui.Frames(60);
  w.ClickControl(*form->FOkButton);
  const std::vector<std::string> sent = w.Sent();
  // The next line reads the first element, so an empty list has to stop the test here.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], Request70({{2, "two"}}));
  EXPECT_EQ(vr_OrgRuleForm, nullptr);
}

TEST_F(Rules, TheCloseButtonSendsChangesWithoutTheRateCheck) {
  Tvr_OrgRuleForm* form = Open("");
  ASSERT_NE(form, nullptr);
  Edit(*form, 5, "five");
  w.SpendActionRate();
  w.ClickControl(*form->FCloseButton);
  // This way out sends the changed rules and the end of the dialog, but not the rank list's query
  // 81/2 that the OK button adds between them.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Request70({{5, "five"}}), P().Byte(36).Byte(5).Byte(1).Build()}));
  EXPECT_EQ(vr_OrgRuleForm, nullptr);
}

TEST_F(Rules, PagesOfFiveRules) {
  Tvr_OrgRuleForm* form = Open(OrgRulesPayload({{6, "six"}, {12, "twelve"}}));
  ASSERT_NE(form, nullptr);
  w.ClickControl(*form->FPageDownButton);
  EXPECT_EQ(form->FFirst, 6);
  EXPECT_EQ(form->FLast, 10);
  // The frames let the button's pressed state run out before it is clicked again.
  w.ui.Frames(15);
  w.ClickControl(*form->FPageDownButton);
  EXPECT_EQ(form->FFirst, 11);
  w.ui.Frame();
  EXPECT_FALSE(form->FPageDownButton->Visible);
  EXPECT_TRUE(form->FPageUpButton->Visible);
  const auto texts = w.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12.twelve"), texts.end());
  // Edit button 2 of this page stands for rule 12.
  EXPECT_EQ(form->FEditButtons[1]->Picture, form->FHasTextPicture);
  EXPECT_EQ(form->FEditButtons[0]->Picture, form->FNoTextPicture);
  // Two steps lead from the third page back to the first, and the third step must stop there.
  form->PageUpClick();
  form->PageUpClick();
  form->PageUpClick();
  EXPECT_EQ(form->FFirst, 1);
  EXPECT_EQ(form->FLast, 5);
}

// -- The editor ---------------------------------------------------------------------

TEST(RuleEditor, MemoLinesOfThirtyBytesNeverSplitACharacter) {
  const std::string gb = "\xB9\xE6";
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } rows[] = {
      {"empty", "", {""}},
      {"30 bytes stay one line", std::string(30, 'a'), {std::string(30, 'a')}},
      // The walk stops below byte 30: single bytes give lines of 29.
      {"31 bytes", std::string(31, 'a'), {std::string(29, 'a'), "aa"}},
      {"60 bytes", std::string(60, 'a'), {std::string(29, 'a'), std::string(29, 'a'), "aa"}},
      {"a full last cut leaves an empty line",
       std::string(57, 'a') + gb,
       {std::string(29, 'a'), std::string(28, 'a') + gb, ""}},
      {"a character at byte 30 moves on", std::string(29, 'a') + gb + "b", {std::string(29, 'a'), gb + "b"}},
      {"a character over byte 29", std::string(28, 'a') + gb + gb + "b", {std::string(28, 'a') + gb, gb + "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A text of up to 30 bytes is one line. A longer one is cut by characters as soon as a line
    // has 29 bytes or more: 60 letters give 29, then 29 of the remaining 31, then 2. With 57
    // letters and a double-byte character the second cut takes 28 + 2 = 30 bytes and uses up the
    // text, yet a last, empty line follows. An empty text also gives one line, so the result is
    // never without one in these rows.
    EXPECT_EQ(Tvr_EditOrgRule::MemoLines(row.text), row.lines);
  }
}

TEST(RuleEditor, OpensGbkAsItIsAndCutsTheResultToAHundredBytes) {
  OrgWindowWorld w;
  auto* editor = new Tvr_EditOrgRule(0);
  w.ui.menus().RegisterForm(editor);
  std::vector<std::pair<bool, std::string>> answers;
  auto owner = std::make_unique<vdtest::TestWindow>(0, 0, 10, 10);
  w.ui.menus().RegisterForm(owner.get());
  const std::string rule = U("组织规定") + std::string(120, 'x');
  // The owner is handed over so that the editor knows which window becomes modal again once it is
  // done.
  editor->Open(
      "12." + rule,
      [&](bool Ok, const std::string& Text) {
        answers.push_back({Ok, Text});
      },
      owner.get());
  EXPECT_EQ(editor->FRuleNumber, "12");
  // The memo holds the rule without its "12.". Four double-byte characters are 8 bytes, so 21
  // letters fill the line up to the cut at 29.
  EXPECT_EQ(editor->FMemo->Lines[0], U("组织规定") + std::string(21, 'x'));  // GBK, not converted
  EXPECT_EQ(editor->FMemo->CurrentLine, editor->FMemo->Lines.back());
  EXPECT_EQ(w.ui.menus().FModalForm, editor);
  editor->OkClick();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].second.size(), 100u);
  // The limit of 100 bytes includes the number: "12." takes 3 and leaves 97 of the 128 bytes of
  // the rule.
  EXPECT_EQ(answers[0].second, "12." + rule.substr(0, 97));
  EXPECT_EQ(w.ui.menus().FModalForm, owner.get());
  // The editor outlives its OK, and its callback still answers a second time. That is why it can
  // be kept and opened again by its owner.
  editor->CancelClick();
  EXPECT_EQ(answers[1], std::make_pair(false, std::string()));
  // Both windows are taken out of the menus before they are destroyed, because the menus belong to
  // the world and live longer than either of them.
  w.ui.menus().UnregisterForm(editor);
  w.ui.menus().UnregisterForm(owner.get());
  delete editor;
}

TEST(RuleEditor, ADragLetGoOffTheScreenComesBack) {
  OrgWindowWorld w;
  auto* editor = new Tvr_EditOrgRule(1);
  w.ui.menus().RegisterForm(editor);
  editor->SetVisible(true);
  w.ui.Frame();
  w.ui.Drag(editor->Left + 5, editor->Top + 5, 900, 700);
  // The window is held 5 pixels inside its corner, so following the mouse would put it at 895,
  // 695. On release it is brought back to 780, 580.
  EXPECT_EQ(editor->Left, 780);
  EXPECT_EQ(editor->Top, 580);
  w.ui.Drag(editor->Left + 5, editor->Top + 5, 2, 3);
  EXPECT_EQ(editor->Left, 0);
  EXPECT_EQ(editor->Top, 0);
  // Variant 1 shows the team picture's corner.
  w.ui.Frame();
  const auto drawn = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Picture);
  // The window stands at 0, 0 after the second drag, so the picture's position on the screen is
  // also its offset within the window.
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& op) {
    return op.id == editor->FTeamPicture && op.x == 172 && op.y == 17 && op.src == Rect(0, 0, 62, 40);
  }));
  w.ui.menus().UnregisterForm(editor);
  delete editor;
}

}  // namespace orgwin_rules
