// The scroll form base, the suggestion prompt with its pop-up, and the digit editor.
#include <gtest/gtest.h>

#include "base/data_root.h"
#include "platform/code_page.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/marn_editor.h"
#include "ui/marn_scroll_form.h"
#include "ui/marn_text_input_form.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"

namespace {

// Drives the forms through their fields and click handlers, then checks scroll positions, callback
// results and the edit box text. The scroll and digit tests stand alone; the prompt tests share a
// fixture that keeps the open prompt in the global vr_MarnTextInputForm and registers it with the
// menus. A prompt is made, asked with AskText, then answered by OK, cancel or another modal
// window, which closes it and clears the global. The closed object lives until the next
// ui.Frame(), so its pointer must not be used after that.
TEST(ScrollForm, FullPageKeepsTheThumbAtItsMinimum) {
  TMarn_ScrollForm form;
  form.Thumb->MinPos = 30;
  form.Thumb->MaxPos = 130;
  form.VisibleRows = 10;
  form.ItemCount = 10;
  // Ten items on ten rows leave a scroll range of 0, so the thumb must rest at MinPos; a position
  // worked out as a share of that range would divide by zero.
  form.ScrollDown();
  form.UpdateThumb();
  EXPECT_EQ(form.TopRow, 0);
  EXPECT_EQ(form.Thumb->Top, 30);
  form.ItemCount = 13;
  for (int i = 0; i < 5; ++i) form.ScrollDown();
  EXPECT_EQ(form.TopRow, 3);
  EXPECT_EQ(form.Thumb->Top, 130);
  form.Thumb->Top = 79;  // 3 * 49 div 100
  // Going from pixels back to rows rounds down: 79 is 49 past MinPos, and 147 div 100 gives row 1.
  form.ThumbMoved();
  EXPECT_EQ(form.TopRow, 1);
}

class PromptTest : public ::testing::Test {
 protected:
  // The global holds one form. A test that makes a second while the first is open must unregister
  // and delete the first itself, as the destructor sees just the latest.
  TMarn_TextInputForm* Make(uint8_t kind) {
    vr_MarnTextInputForm = new TMarn_TextInputForm(kind);
    ui.menus().RegisterForm(vr_MarnTextInputForm);
    return vr_MarnTextInputForm;
  }
  // A closed prompt has cleared the global and is freed by a frame, so deleting it here too would
  // free it twice. This body runs before ui is destroyed, so the menus are still usable.
  ~PromptTest() override {
    if (vr_MarnTextInputForm) {
      ui.menus().UnregisterForm(vr_MarnTextInputForm);
      delete vr_MarnTextInputForm;
    }
  }
  vdtest::UiDriver ui;
};

TEST_F(PromptTest, PopUpScrollsByWholeRowsWithTruncatedThumbSteps) {
  TMarn_TextInputForm* f = Make(0);
  for (int i = 0; i < 20; ++i) f->Suggestions->push_back("n" + std::to_string(i));
  f->Pop->SetItemCount(20);
  EXPECT_EQ(f->Pop->RowsShown, 8);
  for (int i = 0; i < 4; ++i) f->Pop->ScrollDown();
  // Four of the 20 - 8 = 12 possible steps put the thumb 49 pixels below its resting place at 20,
  // the fraction dropped.
  EXPECT_EQ(f->Pop->Thumb->Top, 69);
  for (int i = 0; i < 20; ++i) f->Pop->ScrollDown();
  EXPECT_EQ(f->Pop->TopRow, 12);

  f->Pop->TopRow = 0;
  f->Pop->SetItemCount(5);
  EXPECT_EQ(f->Pop->RowsShown, 5);
  f->Pop->ScrollDown();
  EXPECT_EQ(f->Pop->TopRow, 0);
  f->Pop->UpdateThumb();
  EXPECT_EQ(f->Pop->Thumb->Top, 20);
}

TEST_F(PromptTest, PromptPlacementAndPicking) {
  TMarn_TextInputForm* f = Make(0);
  f->AskText("0123456789", nullptr);
  EXPECT_EQ(f->PromptX(), 58);
  f->AskText(std::string(25, 'x'), nullptr);
  EXPECT_EQ(f->PromptX(), 18);
  EXPECT_EQ(ui.menus().FModalForm, f);
  f->Suggestions->assign({"a", "b"});
  f->PickSuggestion(1);
  EXPECT_EQ(f->EditBox->Text, "b");
  // Index 5 lies past the two entries, so the pick is ignored and the earlier text stays.
  f->PickSuggestion(5);
  EXPECT_EQ(f->EditBox->Text, "b");
}

TEST_F(PromptTest, OkClosesBeforeCallingBackAndCancelReportsNoText) {
  struct Case {
    bool ok;
    std::pair<bool, std::string> expected;
  };
  for (const Case& c : {Case{true, {true, "typed"}}, Case{false, {false, ""}}}) {
    TMarn_TextInputForm* f = Make(0);
    std::vector<std::pair<bool, std::string>> got;
    bool closedFirst = false;
    f->AskText("name", [&](bool ok, const std::string& text) {
      got.push_back({ok, text});
      closedFirst = vr_MarnTextInputForm == nullptr;
    });
    f->EditBox->SetText("typed");
    c.ok ? f->OkClick() : f->CancelClick();
    EXPECT_EQ(got, (std::vector<std::pair<bool, std::string>>{c.expected}));
    // The order differs by answer: OK clears the global before the callback runs, while cancel
    // runs the callback with the global still set.
    EXPECT_EQ(closedFirst, c.ok);
    EXPECT_EQ(vr_MarnTextInputForm, nullptr);
    EXPECT_EQ(ui.menus().FModalForm, nullptr);
    f->Close();  // a second close does nothing
    ui.Frame();  // frees the form
  }
}

// A window made modal over a waiting prompt (a server's message box, a
// confirmation) cancels the prompt: its caller hears false and it closes, so
// no prompt is left on screen that nothing waits for.
TEST_F(PromptTest, AnotherModalWindowCancelsTheWaitingPrompt) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "message box" : "confirmation");
    Tvr_MessageForm message;
    Tvr_OKCancelForm confirm;
    ui.menus().RegisterForm(&message);
    ui.menus().RegisterForm(&confirm);
    TMarn_TextInputForm* f = Make(2);
    std::vector<std::pair<bool, std::string>> got;
    f->AskText("name", [&](bool ok, const std::string& text) { got.push_back({ok, text}); });
    ui.Frame();
    f->EditBox->SetText("half typed");
    Tvr_GrBasic* modal = nullptr;
    if (which == 0) {
      message.ShowMessage("server says");
      modal = &message;
    } else {
      confirm.Confirm(7, "sure?", nullptr);
      modal = &confirm;
    }
    EXPECT_EQ(got, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
    EXPECT_EQ(vr_MarnTextInputForm, nullptr);
    EXPECT_EQ(ui.menus().FModalForm, modal);
    ui.Frame();  // the prompt is freed; the new window stays modal and shown
    EXPECT_EQ(ui.menus().FModalForm, modal);
    EXPECT_TRUE(modal->Visible);
    // Both windows are locals of this pass, so they leave the menus before going out of scope;
    // otherwise the menus would hold pointers to dead objects.
    ui.menus().UnregisterForm(&confirm);
    ui.menus().UnregisterForm(&message);
  }
}

// The prompt asked again while it waits takes the new question; it is not
// cancelled and closed by its own second request.
TEST_F(PromptTest, AskedAgainTheOpenPromptTakesTheNewQuestion) {
  TMarn_TextInputForm* f = Make(0);
  std::vector<std::string> calls;
  f->AskText("first", [&](bool ok, const std::string&) { calls.push_back(ok ? "first ok" : "first cancel"); });
  f->AskText("second", [&](bool ok, const std::string&) { calls.push_back(ok ? "second ok" : "second cancel"); });
  // The second AskText replaces the first callback without calling it, so the first caller hears
  // nothing, not even a cancel.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(vr_MarnTextInputForm, f);
  EXPECT_EQ(ui.menus().FModalForm, f);
  f->OkClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"second ok"}));
  ui.Frame();
}

TEST_F(PromptTest, LookUpListIsReadFromTheFileCutTo30Bytes) {
  vdtest::TempDir dir;
  // Made before the file exists: a missing file gives an empty list, not a failure. The form made
  // after the write has its entries without AskText being called.
  TMarn_TextInputForm* missing = Make(4);
  EXPECT_TRUE(missing->Suggestions->empty());
  ui.menus().UnregisterForm(missing);
  delete missing;
  dir.WriteFile("prlfile/LookUpItem.txt", "short\r\n" + std::string(40, 'k') + "\n");
  TMarn_TextInputForm* f = Make(4);
  EXPECT_EQ(*f->Suggestions, (std::vector<std::string>{"short", std::string(30, 'k')}));
  EXPECT_EQ(f->EditBox->MaxLength, 30);
  EXPECT_EQ(f->Pop->ItemCount, 2);
}

// The shared layout: the data root ("share") is not the working folder. The
// look-up history lies where the auction query writes it, under the data
// root's prlfile, and is read from there.
TEST_F(PromptTest, LookUpListIsReadUnderTheDataRootNotTheWorkingFolder) {
  vdtest::TempDir dir;
  InitDataRoots(dir.Path() + "zudiz/");
  ASSERT_EQ(DataRoot, dir.Path() + "share/");
  dir.WriteFile("share/prlfile/LookUpItem.txt", "kept\r\n");
  dir.WriteFile("prlfile/LookUpItem.txt", "stray\r\n");
  TMarn_TextInputForm* f = Make(4);
  EXPECT_EQ(*f->Suggestions, std::vector<std::string>{"kept"});
}

TEST_F(PromptTest, LookUpLinesAreCutBeforeACharacterAcrossByte30) {
  vdtest::TempDir dir;
  // The character takes two bytes in GBK. After 29 letters it would fill bytes 30 and 31, so it is
  // dropped whole and 29 bytes remain; after 28 letters it ends on byte 30 and stays.
  const std::string zhong = GBK("中");
  dir.WriteFile("prlfile/LookUpItem.txt",
                std::string(29, 'a') + zhong + "tail\r\n" + std::string(28, 'b') + zhong + "\r\n" + zhong + "c\n");
  TMarn_TextInputForm* f = Make(4);
  EXPECT_EQ(*f->Suggestions,
            (std::vector<std::string>{std::string(29, 'a'), std::string(28, 'b') + zhong, zhong + "c"}));
}

TEST_F(PromptTest, PlaceTabsRefillTheListAndPickTheFirstPlace) {
  std::vector<uint8_t> asked;
  // The source is static and outlives the form, while the lambda refers to the local list, so it
  // must be reset before this test ends.
  TMarn_TextInputForm::SuggestionSource = [&](uint8_t kind, uint8_t tab) {
    asked.push_back(tab);
    return kind == 5 ? std::vector<std::string>{"p" + std::to_string(tab), "q"} : std::vector<std::string>{};
  };
  TMarn_TextInputForm* f = Make(5);
  f->AskText("where", nullptr);
  const TRect r = TMarn_TextInputForm::TabRect(3);
  EXPECT_EQ(r, Bounds(456, 226, 64, 14));
  f->LeftButtonDown(0, r.Left + 1, r.Top + 1);
  TMarn_TextInputForm::SuggestionSource = nullptr;
  EXPECT_EQ(asked, (std::vector<uint8_t>{0, 3}));
  EXPECT_EQ(f->Tab, 3);
  EXPECT_EQ(f->EditBox->Text, "p3");
  EXPECT_EQ(f->Pop->ItemCount, 2);
  ui.Frame();
  const auto texts = ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  int current = 0;
  // Exactly one text on the marked background means the mark moved to the clicked tab and the
  // earlier tab lost it.
  for (const auto& t : texts)
    if (t.back == 0x07E0) {
      ++current;
      EXPECT_EQ(t.text, GBK("练功山洞"));
    }
  EXPECT_EQ(current, 1);
}

TEST(DigitEditor, TakesDigitsOnlyAndSaturates) {
  TMarn_Editor e;
  e.SetMaxLength(20);
  for (uint8_t ch : {'1', '2', 'a', '3'}) e.CharInput(ch);
  EXPECT_EQ(e.Text, "123");
  EXPECT_EQ(e.Value, 123);
  e.SetText("");
  e.CharInput('x');
  EXPECT_EQ(e.Value, 0);
  struct Case {
    const char* text;
    int32_t value;
  };
  // Blanks around the number are skipped, a minus sign is read, empty text is 0, and a value past
  // the 32-bit limit stops at 2147483647 instead of wrapping.
  for (const Case c : {Case{" 42 ", 42}, Case{"2147483647", 2147483647}, Case{"99999999999", 2147483647}, Case{"", 0},
                       Case{"-5", -5}}) {
    EXPECT_EQ(TMarn_Editor::ValueOfText(c.text), c.value) << c.text;
  }
  std::vector<int32_t> clicked;
  TMarn_Editor::OnEditorClicked = [&](int32_t id) { clicked.push_back(id); };
  e.Id = 4;
  e.LeftButtonDown(0, 0, 0);
  TMarn_Editor::OnEditorClicked = nullptr;
  EXPECT_EQ(clicked, (std::vector<int32_t>{4}));
}

}  // namespace
