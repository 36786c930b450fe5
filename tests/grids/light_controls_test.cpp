// Picture controls, clickable labels, floating windows, the drop-down select
// list with its routing, the combo box and the choice dialog.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/b_choose_form.h"
#include "ui/b_combo_box.h"
#include "ui/b_image.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/label.h"

namespace {

using Op = vdtest::RecordingCanvas::OpKind;
using platform::MouseButton;

TEST(PictureControl, TextIsPlacedOnceFromTheParentsOuterCorner) {
  vdtest::UiDriver ui;
  vdtest::TestWindow parent(200, 50, 300, 300);
  struct Case {
    uint8_t align;
    int32_t x;
  };
  // The control starts at 200 + 10 = 210 on the screen and "abcd" is 32 pixels wide here. Centred,
  // that gives 210 + (100 - 32) / 2 = 244; at the right edge it gives 210 + 68 = 278.
  for (const Case c : {Case{0, 210}, Case{1, 244}, Case{2, 278}}) {
    SCOPED_TRACE(+c.align);
    auto* img = new TB_Image(&parent);
    img->SetBounds(10, 20, 100, 30);
    img->SetTextAlign(c.align);
    img->SetText("abcd");
    EXPECT_EQ(img->TextX, c.x);
    EXPECT_EQ(img->TextY, 50 + 20 + 7);
    EXPECT_EQ(img->SourceRect, Bounds(0, 0, 100, 30));
  }
  auto* img = new TB_Image(&parent);
  img->SetBounds(0, 0, 100, 30);
  // An alignment of 7 is none of the three known ones and leaves TextX alone; the 5 set beforehand
  // makes that visible.
  img->TextX = 5;
  img->SetTextAlign(7);
  img->SetText("x");
  EXPECT_EQ(img->TextX, 5);
}

TEST(PictureControl, WithoutPictureItIsNeitherDrawnNorHitAndDisabledFiresNothing) {
  vdtest::UiDriver ui;
  auto* window = new vdtest::TestWindow(0, 0, 300, 300);
  ui.menus().RegisterForm(window);
  window->SetVisible(true);
  auto* img = new TB_Image(window);
  img->SetBounds(10, 10, 50, 50);
  img->SetText("hi");
  img->SetVisible(true);
  std::vector<std::pair<int32_t, int32_t>> downs;
  img->Id = 7;
  img->OnMouseDown = [&](int32_t id, int32_t x) { downs.push_back({id, x}); };
  // The mouse is over the control's bounds, yet without a picture its text stays undrawn and the
  // hover passes it by.
  ui.Hover(20, 20);
  EXPECT_TRUE(ui.canvas().Texts().empty());
  EXPECT_NE(ui.menus().HoverControl(), img);

  img->Picture = ui.canvas().AddPicture("pic", 50, 50);
  ui.Click(20, 20);
  EXPECT_EQ(ui.canvas().Texts(), (std::vector<std::string>{"hi"}));
  // The handler gets the control's Id and the x of the mouse on the screen: 20, not the 10 it
  // would be from the control's edge.
  EXPECT_EQ(downs, (std::vector<std::pair<int32_t, int32_t>>{{7, 20}}));
  img->SetEnabled(false);
  ui.Click(20, 20);
  EXPECT_EQ(downs.size(), 1u);

  auto* label = new TB_Label(window);
  int clicks = 0;
  label->OnClick = [&](int32_t, int32_t) { ++clicks; };
  // Called directly, without the routing, so the label's own check of its enabled state is what
  // keeps the second press from counting.
  label->LeftButtonDown(0, 1, 1);
  label->SetEnabled(false);
  label->LeftButtonDown(0, 1, 1);
  EXPECT_EQ(clicks, 1);
  ui.menus().UnregisterForm(window);
  delete window;
}

TEST(FloatForm, FollowsTheMouseButStopsAtTheTopLeftCorner) {
  Ttolv_FloatForm movable(1), fixed(0), unchanged(5);
  // A mode of 5 is not taken over; the form stays fixed.
  EXPECT_EQ(unchanged.Draggable, 0);
  for (Ttolv_FloatForm* f : {&movable, &fixed}) f->SetBounds(100, 100, 50, 50);
  for (Ttolv_FloatForm* f : {&movable, &fixed}) {
    // The press stores where the form was grabbed: 110, 120 is 10, 20 from its corner. The move to
    // 200, 300 then puts the corner at 190, 280.
    f->LeftButtonDown(0, 110, 120);
    f->CapturedMouseMove(0, 200, 300);
  }
  EXPECT_EQ(movable.GetBoundsRect(), Bounds(190, 280, 50, 50));
  EXPECT_EQ(fixed.GetBoundsRect(), Bounds(100, 100, 50, 50));
  // With the same grab offset the corner would go to -5, -15; both are held at 0.
  movable.CapturedMouseMove(0, 5, 5);
  EXPECT_EQ(movable.Left, 0);
  EXPECT_EQ(movable.Top, 0);
  movable.LeftButtonUp(0, 5, 5);
  // After the release a move has no effect until a new press inside the form.
  movable.CapturedMouseMove(0, 300, 300);
  EXPECT_EQ(movable.Left, 0);
  movable.LeftButtonDown(0, 400, 400);  // outside: no drag
  movable.CapturedMouseMove(0, 300, 300);
  EXPECT_EQ(movable.Left, 0);
  EXPECT_EQ(MakeBounds(1, 2, 3, 4), (TBoundsRec{1, 2, 3, 4}));
}

// --- Select list -----------------------------------------------------------------------

class SelectListTest : public ::testing::Test {
 protected:
  SelectListTest() { ui.menus().RegisterForm(&list); }
  // Runs before the members are destroyed, so the handler drops the list while both still exist.
  ~SelectListTest() override { ui.menus().UnregisterForm(&list); }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list.AddItem("e" + std::to_string(i));
  }
  vdtest::UiDriver ui;
  TB_SelectForm list;
};

TEST_F(SelectListTest, ScrollStopsAtTheLastFullPage) {
  Fill(20);
  // More steps than there are: nine rows are shown, so 20 entries end at TopIndex 20 - 9 = 11,
  // with the thumb at the bottom of its track.
  for (int i = 0; i < 30; ++i) list.ScrollDown();
  EXPECT_EQ(list.TopIndex, 11);
  EXPECT_EQ(list.Thumb->Top, list.ThumbMaxY);
  list.ScrollUp();
  EXPECT_EQ(list.TopIndex, 10);
  EXPECT_EQ(list.Thumb->Top, 15 + 143);  // 10 * 157 / 11 = 142.7

  TB_SelectForm small;
  for (int i = 0; i < 5; ++i) small.AddItem("x");
  // Five entries fit the nine rows, so there is nothing to scroll. Neither a scroll step nor a
  // drag may move the list or lift the thumb from its top position of 15.
  small.ScrollDown();
  small.ThumbDragging = 1;
  small.Draw();
  EXPECT_EQ(small.TopIndex, 0);
  EXPECT_EQ(small.Thumb->Top, 15);
}

TEST_F(SelectListTest, ThumbRoundsHalvesToEven) {
  Fill(11);  // two rows to scroll: one row is 78.5 pixels of thumb travel
  list.ScrollDown();
  // 78.5 goes to the even 78; rounding halves up would give 79.
  EXPECT_EQ(list.Thumb->Top, 15 + 78);
  list.SetListHeight(106);  // travel 76: the drag position 19 of 76 is TopIndex 0.5
  list.ScrollUp();
  list.ThumbDragging = 1;
  // With no grab offset the mouse's y is the thumb's top, so the numbers below are exact positions
  // on the track. 19 * 2 / 76 is 0.5 and goes to 0, while 57 * 2 / 76 is 1.5 and goes to 2.
  list.ThumbGrab = 0;
  ui.Move(0, list.Top + 15 + 19);
  list.Draw();
  EXPECT_EQ(list.TopIndex, 0);
  ui.Move(0, list.Top + 15 + 57);  // 1.5
  list.Draw();
  EXPECT_EQ(list.TopIndex, 2);
}

TEST_F(SelectListTest, ThumbDraggedToTheBottomShowsTheLastEntries) {
  Fill(30);
  list.SetVisible(true);
  list.ThumbDragging = 1;
  // The lowest line of the screen lies past the end of the track, so the thumb must stop at
  // ThumbMaxY. That is the last full page: 30 - 9 = 21, entries e21 to e29.
  ui.Move(10, 599);
  ui.Frame();  // the rows are drawn before the thumb moves: the next frame shows where it went
  ui.Frame();
  EXPECT_EQ(list.Thumb->Top, list.ThumbMaxY);
  EXPECT_EQ(list.TopIndex, 21);
  const auto texts = ui.canvas().Texts();
  ASSERT_EQ(texts.size(), 9u);
  EXPECT_EQ(texts.front(), "e21");
  EXPECT_EQ(texts.back(), "e29");
}

TEST_F(SelectListTest, ShortListKeepsThePicturesBottomEdge) {
  list.Picture = ui.canvas().AddPicture("tolv001", 140, 199);
  list.SetHeight(120);
  list.Draw();
  const auto pics = ui.canvas().PicturesDrawn(list.Picture);
  // The list is drawn in two pieces: the picture's top 120 lines, then its last 100 lines at 20
  // pixels down. The second covers part of the first and ends at 20 + 100 = 120, so the bottom
  // border survives the shortening.
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_EQ(pics[0].src, Rect(0, 0, 140, 120));
  EXPECT_EQ(pics[1].src, Rect(0, 99, 140, 199));
  EXPECT_EQ(pics[1].y, list.Top + 20);
}

TEST_F(SelectListTest, ItemsAndSelection) {
  Fill(300);
  EXPECT_EQ(list.IndexOf("e299"), 299);  // found beyond the first 256
  EXPECT_EQ(list.IndexOf("none"), -1);
  // One past the last entry: answered with an empty text, not an error.
  EXPECT_EQ(list.GetItem(300), "");
  int selects = 0;
  list.OnSelect = [&] { ++selects; };
  list.SelectIndex(9);  // not a shown row
  EXPECT_EQ(selects, 0);
  list.SelectIndex(8);
  EXPECT_EQ(list.SelectedText, "e8");
  list.Clear();
  // Clearing the entries has to drop the selection too, or the index would point at an entry that
  // is gone.
  EXPECT_EQ(list.SelectedIndex, -1);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(SelectListTest, OpenListRoutesPresses) {
  auto* window = new vdtest::TestWindow(300, 300, 200, 200);
  ui.menus().RegisterForm(window);
  ui.menus().RegisterForm(&list);  // the list above the window
  window->SetVisible(true);
  auto* label = new Tvr_Label(window);
  label->SetCaption("label");
  label->SetBounds(10, 10, 60, 20);
  auto* button = new Tvr_Button(window);
  button->Picture = ui.canvas().AddPicture("b", 40, 20);
  button->SetBounds(10, 100, 40, 20);
  int buttonClicks = 0;
  button->OnClick = [&] { ++buttonClicks; };
  window->SetVisible(true);
  for (int i = 0; i < 3; ++i) ui.canvas().AddPicture("p" + std::to_string(i), 15, 200);
  list.DownButton->Picture = ui.canvas().AddPicture("down", 15, 15);
  Fill(20);
  std::vector<int32_t> picks;
  list.OnSelect = [&] { picks.push_back(list.SelectedIndex); };

  // PopupAt takes effect with the next frame, hence the Frame call before the check. A failed
  // ASSERT_TRUE leaves this lambda, not the test.
  auto open = [&] {
    list.PopupAt(0, 0);
    ui.Frame();
    ASSERT_TRUE(list.Visible);
  };
  // The hover comes first so that the control under the mouse is known when the press is routed.
  // The frame afterwards lets a closing list disappear before Visible is read.
  auto press = [&](int32_t x, int32_t y) {
    ui.Hover(x, y);
    SelectPopupClick(ui.menus(), MouseButton::Left, 0, x, y);
    ui.Frame();
  };
  open();
  press(list.Left + 145, list.Top + 190);  // down button
  EXPECT_EQ(list.TopIndex, 1);
  EXPECT_TRUE(list.Visible);
  // The list has been scrolled by one, so the second shown row is entry 2, not 1. A pick closes
  // the list and clears the handler's open pop-up.
  press(list.Left + 20, list.Top + 30);  // second shown row
  EXPECT_EQ(picks, (std::vector<int32_t>{2}));
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(ui.menus().FOpenPopup, nullptr);

  open();
  // Inside the button, which lies at 310, 400 and is 40 x 20 pixels. The press reaches it although
  // the list is open, and the list stays.
  press(300 + 20, 300 + 110);  // a button elsewhere
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_TRUE(list.Visible);
  press(300 + 15, 300 + 15);  // a label: only closes
  EXPECT_FALSE(list.Visible);
  EXPECT_EQ(picks.size(), 1u);
  ui.menus().UnregisterForm(window);
  delete window;
}

// --- Choice dialog -----------------------------------------------------------------------

class ChooseFormTest : public ::testing::Test {
 protected:
  // Tests that leave the dialog unanswered are cleaned up here. An answer has already set the
  // global to null, so an answered dialog is not deleted twice.
  ~ChooseFormTest() override {
    if (vr_ChooseForm) {
      ui.menus().UnregisterForm(vr_ChooseForm);
      delete vr_ChooseForm;
      vr_ChooseForm = nullptr;
    }
  }
  vdtest::UiDriver ui;
};

TEST_F(ChooseFormTest, AnswersWithTheIndexOfTheEditText) {
  struct Case {
    const char* name;
    std::function<void(TB_ChooseForm&)> act;
    std::pair<int, int> result;
  };
  // The result pairs the answer, 1 for ok and 0 for cancel, with the index of the edit's text in
  // the list. Cancel still reports the chosen 2, and a typed text that is no entry gives -1.
  const std::vector<Case> cases = {
      {"ok",
       [](TB_ChooseForm& f) {
         f.Combo->List->SelectIndex(2);
         f.OkClick();
       },
       {1, 2}},
      {"cancel",
       [](TB_ChooseForm& f) {
         f.Combo->List->SelectIndex(2);
         f.CancelClick();
       },
       {0, 2}},
      {"typed",
       [](TB_ChooseForm& f) {
         f.Combo->SetText("zzz");
         f.OkClick();
       },
       {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TB_ChooseForm* f = TB_ChooseForm::EnsureCreated();
    // A second call returns the open dialog. After an answer the global is null, so the next case
    // gets a new one.
    EXPECT_EQ(TB_ChooseForm::EnsureCreated(), f);
    std::vector<std::pair<int, int>> got;
    f->Open("abcdefgh", [&](uint8_t ok, int32_t i) { got.push_back({ok, i}); });
    EXPECT_EQ(f->TitleLabel->GetBoundsRect(), Bounds(79, 25, 96, 20));
    EXPECT_EQ(ui.menus().FModalForm, f);
    for (const char* e : {"a", "b", "c"}) f->AddEntry(e);
    // The answer runs the callback and clears both the global and the modal form at once, but the
    // object lives on until the next frame. Nothing may use f after that frame.
    c.act(*f);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{c.result}));
    EXPECT_EQ(vr_ChooseForm, nullptr);
    EXPECT_EQ(ui.menus().FModalForm, nullptr);
    ui.Frame();  // frees the dialog
  }
}

TEST_F(ChooseFormTest, HoldModePicksTheFirstHoldAndReopeningClearsEntries) {
  TB_ChooseForm* f = TB_ChooseForm::EnsureCreated();
  f->Open("", nullptr);
  EXPECT_EQ(f->TitleLabel->Caption, "");
  std::vector<int32_t> picks;
  // Setting up the mode picks the first entry by itself: the callback gets 0 before any click.
  f->SetupMode(1, [&](int32_t i) { picks.push_back(i); });
  EXPECT_EQ(f->Combo->List->Count(), 5);
  EXPECT_EQ(f->Combo->GetText(), GBK("材1舱"));
  EXPECT_EQ(picks, (std::vector<int32_t>{0}));
  EXPECT_TRUE(f->NameEdit->Visible);
  EXPECT_EQ(f->OkButton->Top, 179);
  // The list is shorter in this mode: the thumb's travel is 76 pixels, and 15 + 76 = 91.
  EXPECT_EQ(f->Combo->List->ThumbMaxY, 91);
  EXPECT_FALSE(f->Combo->List->Thumb->OnMouseDown);
  // The same dialog is opened again, and the five entries of the mode must not remain in it.
  f->Open("t", nullptr);
  EXPECT_EQ(f->Combo->List->Count(), 0);
}

TEST_F(ChooseFormTest, ThumbOfTheOpenListLetsGoWhenReleasedOverTheModalDialog) {
  // The dialog is modal and does not contain its pop-up list: the press on
  // the list's thumb is routed by the open list alone.
  ui.canvas().AddPicture("cwugon24", 13, 13);
  TB_ChooseForm* f = TB_ChooseForm::EnsureCreated();
  f->Open("t", nullptr);
  // More entries than the nine rows, so the thumb has room to move and a drag that was not
  // released would show.
  for (int i = 0; i < 20; ++i) f->AddEntry("e" + std::to_string(i));
  TB_SelectForm* list = f->Combo->List;
  f->Combo->DropDownClick();
  ui.Frame();
  ASSERT_TRUE(list->Visible);
  // The screen rectangle is needed for the mouse, while Top is kept separately as the position
  // inside the list.
  const TRect thumb = list->Thumb->ScreenRect();
  const int32_t top = list->Thumb->Top;
  ui.Hover(thumb.Left + 5, thumb.Top + 5);
  ui.Down();
  EXPECT_EQ(list->ThumbDragging, 1);
  ui.Up();
  EXPECT_EQ(list->ThumbDragging, 0);
  ui.Move(thumb.Left + 5, thumb.Top + 105);  // the button is up: the thumb stays
  ui.Frames(2);
  EXPECT_EQ(list->Thumb->Top, top);
  EXPECT_EQ(list->TopIndex, 0);
  EXPECT_TRUE(list->Visible);
}

TEST(ComboBox, DropDownOpensAndHidesTheListAndPickingFillsTheEdit) {
  vdtest::UiDriver ui;
  auto* window = new vdtest::TestWindow(100, 200, 300, 300);
  ui.menus().RegisterForm(window);
  auto* combo = new TB_ComboBox(window);
  combo->MoveBy(20, 30);
  // The pop-up list is placed on the screen: 100 + 20 = 120, and 200 + 30 plus 32 pixels down to
  // 262. The edit is a child of the window, so its left is counted from there: 20 + 5 = 25.
  EXPECT_EQ(combo->List->Left, 120);
  EXPECT_EQ(combo->List->Top, 262);
  EXPECT_EQ(combo->Edit->Left, 25);
  combo->AddItem("one");
  combo->AddItem("two");
  combo->DropDownClick();
  ui.Frame();
  EXPECT_TRUE(combo->List->Visible);
  // Picking an entry writes its text into the edit, which is where GetText reads it.
  combo->List->SelectIndex(1);
  EXPECT_EQ(combo->GetText(), "two");
  combo->DropDownClick();
  ui.Frame();
  EXPECT_FALSE(combo->List->Visible);
  ui.menus().UnregisterForm(window);
  delete window;
}

}  // namespace
