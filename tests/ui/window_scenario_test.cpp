// One window with the usual controls, driven through its whole life: opened
// through the show queue, painted over another window, hovered, clicked,
// dragged, made modal, its tooltip shown, a pop-up opened from it, and freed
// from inside its own button handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/pop_form.h"
#include "ui/scroll_bar.h"

namespace {

using vdtest::RecordingCanvas;
using vdtest::TestWindow;

class ChannelPop : public Tvr_PopForm {
 public:
  ChannelPop() { SetBounds(0, 0, 80, 60); }
  void Paint(Tvr_MenuHandler& m) override { PaintWindow(m); }
};

TEST(WindowScenario, OpenPaintHoverClickDragModalAndFree) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  RecordingCanvas& canvas = ui.canvas();
  const int32_t backBottom = canvas.AddPicture("bottom", 400, 300);
  const int32_t backTop = canvas.AddPicture("top", 300, 200);
  const int32_t okPic = canvas.AddPicture("ok", 120, 30);  // two 60 x 30 frames
  const int32_t underPic = canvas.AddPicture("under", 120, 30);
  const int32_t closePic = canvas.AddPicture("cls", 32, 16);
  canvas.AddPicture("scr001", 36, 20);
  canvas.AddPicture("scr002", 36, 20);
  const int32_t thumbPic = canvas.AddPicture("scr003", 24, 20);

  // The window underneath, with a button of its own where the top window does not reach.
  auto* bottom = new TestWindow(0, 0, 400, 300, backBottom);
  auto* under = new Tvr_Button(bottom);
  under->SetBounds(350, 250, 60, 30);
  under->Picture = underPic;
  int underClicks = 0;
  under->OnClick = [&] { ++underClicks; };

  // The window under test.
  auto* top = new TestWindow(50, 50, 300, 200, backTop);
  top->SetBorder(8);
  auto* ok = new Tvr_Button(top);
  ok->SetBounds(20, 140, 60, 30);
  ok->Picture = okPic;
  ok->SetCaption("OK");
  auto* close = new Tvr_DoCloseButton(top);
  close->SetBounds(260, 0, 16, 16);
  close->Picture = closePic;
  auto* title = new Tvr_Label(top);
  title->SetCaption("Title");
  title->SetAlignment(1);
  auto* tip = new TMarn_Label(top);
  tip->SetBounds(20, 40, 100, 20);
  tip->SetCaption("Hover me");
  tip->SetHint("Tip");
  tip->SetShowHint(true);
  auto* bar = new Tvr_ScrollBar(top);
  bar->ApplyStandardLayout(250, 20);
  bar->SetRange(0, 10, 0);
  std::vector<int32_t> positions;
  bar->OnChange = [&] { positions.push_back(bar->Position); };
  ChannelPop pop;

  std::vector<std::string> events;
  ok->OnMouseEnter = [&] { events.push_back("enter ok"); };
  ok->OnMouseLeave = [&] { events.push_back("leave ok"); };
  ok->OnClick = [&] {
    events.push_back("ok");
    pop.PopupAt(400, 300);
  };
  close->OnClick = [&] {
    events.push_back("close");
    m.QueueFree(top);  // from inside its own handler: freed at the next tick
  };

  m.RegisterForm(bottom);
  m.RegisterForm(top);
  m.RegisterForm(&pop);
  bottom->SetVisible(true);

  // Opened by focusing a control inside it, at the next tick.
  m.QueueShow(ok);
  EXPECT_FALSE(top->Visible);
  ui.Frame();
  ASSERT_TRUE(top->Visible && ok->Visible && bar->Visible);
  EXPECT_EQ(m.FFocus, ok);
  // Painted bottom to top, each window's children last to first.
  EXPECT_LT(canvas.FirstIndexOfPicture(backBottom), canvas.FirstIndexOfPicture(backTop));
  EXPECT_LT(canvas.FirstIndexOfPicture(thumbPic), canvas.FirstIndexOfPicture(okPic));
  EXPECT_EQ(title->Left, (284 - title->Width) / 2);

  // Hovered: the top window's button wins over the window under it; enter
  // comes one frame later, leave likewise.
  ui.Hover(90, 210);
  EXPECT_EQ(m.FHoverObject, ok);
  EXPECT_TRUE(events.empty());
  ui.Frame();
  EXPECT_EQ(events, std::vector<std::string>{"enter ok"});

  // Tooltip of the hinted label after more than 400 ms without movement.
  ui.Hover(90, 100);
  ui.Frames(19);  // 400 ms since the move
  EXPECT_TRUE(canvas.OfKind(RecordingCanvas::OpKind::Fill).empty());
  ui.Frame(20);
  EXPECT_EQ(canvas.OfKind(RecordingCanvas::OpKind::Fill).size(), 1u);
  EXPECT_EQ(events.back(), "leave ok");

  // Clicked: the pop-up opens at the next tick; the pressed frame shows.
  events.clear();
  ui.Click(90, 210);
  EXPECT_EQ(events, std::vector<std::string>{"ok"});
  ui.Frame();
  EXPECT_TRUE(pop.Visible);
  EXPECT_EQ(canvas.PicturesDrawn(okPic).back().src, Rect(60, 0, 120, 30));
  ui.Click(700, 500);  // outside: closes it
  EXPECT_FALSE(pop.Visible);

  // Dragged: the scroll bar's thumb, held through the captured moves.
  ui.Drag(58 + 250 + 5, 58 + 20 + 30, 58 + 250 + 5, 58 + 20 + 30 + 45);
  EXPECT_EQ(positions, (std::vector<int32_t>{5}));
  EXPECT_EQ(bar->ThumbOffset, 45);

  // Modal: the window underneath no longer takes clicks.
  m.SetModal(true, top);
  ui.Click(380, 260);
  EXPECT_EQ(underClicks, 0);
  m.SetModal(false, top);
  ui.Frame(300);
  ui.Click(380, 260);
  EXPECT_EQ(underClicks, 1);

  // Freed from its own close button, after the pressed frame, through the queues.
  m.SetFocus(ok);
  ui.Click(58 + 265, 58 + 5);
  ui.Frames(13);
  EXPECT_EQ(events.back(), "close");
  EXPECT_NE(m.Forms().IndexOf(top), -1);  // still there until the next tick
  ui.Frame();
  EXPECT_EQ(m.Forms().IndexOf(top), -1);
  EXPECT_EQ(m.FFormCount, 2);
  EXPECT_EQ(m.FFocus, nullptr);
  EXPECT_EQ(canvas.FirstIndexOfPicture(backTop), -1);
  ui.Click(380, 260);
  ui.Frame(300);
  EXPECT_EQ(underClicks, 2);

  m.UnregisterForm(&pop);
  m.UnregisterForm(bottom);
  delete bottom;
}

}  // namespace
