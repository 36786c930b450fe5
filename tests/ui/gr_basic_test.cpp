/*
 * Tests the base control from its child list and geometry up to saving a window and painting it.
 * The plain tests build small trees of Probe controls, whose destructors write their names to a
 * log, and read the public fields back. The stream tests compare saved bytes with a record put
 * together by hand, load them into a second window and then damage them at fixed offsets. The
 * paint test runs whole frames through a UiDriver with the window registered at the menu handler.
 */
#include "ui/gr_basic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/archive_writer.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/widget_stream.h"
#include "ui/z_order_list.h"

namespace {

using vdtest::TestWindow;

// A control that reports its destruction.
class Probe : public Tvr_GrBasic {
 public:
  // log may be null when the end of the control is of no interest. Otherwise the vector is only
  // borrowed and has to outlive the control.
  Probe(Tvr_GrBasic* parent, std::string name, std::vector<std::string>* log)
      : Tvr_GrBasic(parent), name_(std::move(name)), log_(log) {}
  ~Probe() override {
    // This body runs before the base class destructor, which destroys the children. A parent
    // therefore appears in the log before its own child.
    if (log_) log_->push_back(name_);
  }
  void Draw() override {}
  void Paint(Tvr_MenuHandler&) override {}

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

TEST(ZOrderList, KeepsOrderAndIgnoresBadIndexes) {
  std::vector<std::string> log;
  // The list is declared after the controls and so is destroyed first, while its pointers are
  // still valid.
  Probe a(nullptr, "a", nullptr), b(nullptr, "b", nullptr), c(nullptr, "c", nullptr);
  Tvr_ZOrderList list;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&b), 1);
  EXPECT_EQ(list.Add(&c), 2);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(3), nullptr);

  // The front is the end of the list: entry 0 goes to the last index and the others move down by
  // one. The indexes 7 and -1 below change nothing.
  list.BringToFront(0);  // b c a
  list.BringToFront(7);
  list.BringToFront(-1);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), &b);
  EXPECT_EQ(list.Get(2), &a);

  list.Add(&b);  // no duplicate test: b c a b
  // Remove takes out the first match only: b c a b becomes c a b, so the second entry of b is now
  // found at index 2.
  list.Remove(&b);
  EXPECT_EQ(list.IndexOf(&b), 2);
  list.Delete(9);
  list.Remove(nullptr);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(GrBasic, SettersClampNegativeValuesButSetBoundsDoesNot) {
  Probe p(nullptr, "p", nullptr);
  // Each single setter raises a negative value to 0, which leaves an empty rectangle at the
  // origin.
  p.SetLeft(-5);
  p.SetTop(-1);
  p.SetWidth(-3);
  p.SetHeight(-4);
  EXPECT_EQ(p.GetBoundsRect(), Rect(0, 0, 0, 0));
  // The setter returns its own control, so calls can be chained.
  EXPECT_EQ(p.SetLeft(7), &p);
  // SetBounds stores the values as given; the right and bottom edges are -5 + 10 = 5.
  p.SetBounds(-5, -5, 10, 10);
  EXPECT_EQ(p.GetBoundsRect(), Rect(-5, -5, 5, 5));
  // A new control is invisible and disabled.
  EXPECT_EQ(p.Visible, 0);
  EXPECT_EQ(p.Enabled, 0);
  EXPECT_EQ(p.Picture, 0);
}

TEST(GrBasic, WindowOwnsItsChildrenAndDestroysThemLastFirst) {
  std::vector<std::string> log;
  // Allocated on the heap so that the test can delete it and look at the log afterwards.
  auto* window = new TestWindow(0, 0, 100, 100);
  auto* a = new Probe(window, "a", &log);
  auto* b = new Probe(window, "b", &log);
  new Probe(window, "c", &log);
  // Its parent is b, so the window still counts three children, not four.
  new Probe(b, "b1", &log);  // grandchild
  EXPECT_EQ(a->Parent, window);
  ASSERT_EQ(window->ChildCount, 3);

  delete b;  // takes its own child with it and leaves the window's list
  EXPECT_EQ(log, (std::vector<std::string>{"b", "b1"}));
  EXPECT_EQ(window->ChildCount, 2);
  EXPECT_EQ(window->Children.IndexOf(b), -1);

  // RemoveChild only detaches: the control stays alive and its Parent becomes null, so without the
  // AddChild below nobody would free it.
  window->RemoveChild(a);  // a leaves: no longer owned
  EXPECT_EQ(a->Parent, nullptr);
  // Added again, a goes behind c, giving the order c a. The window destroys its last child first,
  // hence a before c in the log.
  window->AddChild(a);

  log.clear();
  delete window;
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST(GrBasic, VisibilityCascadesAndFocusClearsOneLevel) {
  TestWindow window(0, 0, 100, 100);
  auto* child = new Probe(&window, "child", nullptr);
  auto* grandchild = new Probe(child, "grandchild", nullptr);

  window.SetVisible(true);
  EXPECT_TRUE(window.Visible && child->Visible && grandchild->Visible);

  window.Focused = child->Focused = grandchild->Focused = 1;
  // Clears the flag of the window and of its direct children, and does not descend further.
  window.SetFocused(false);
  EXPECT_EQ(window.Focused, 0);
  EXPECT_EQ(child->Focused, 0);
  EXPECT_EQ(grandchild->Focused, 1);  // one level only

  grandchild->Focused = 1;
  // Hiding reaches every depth and takes the focus flag with it, unlike SetFocused above.
  window.SetVisible(false);
  EXPECT_FALSE(window.Visible || child->Visible || grandchild->Visible);
  EXPECT_EQ(grandchild->Focused, 0);
}

TEST(GrBasic, ContainsCoversNilSelfAndDescendants) {
  TestWindow window(0, 0, 100, 100), other(0, 0, 10, 10);
  auto* child = new Probe(&window, "child", nullptr);
  auto* grandchild = new Probe(child, "grandchild", nullptr);
  int notAControl = 0;
  // Null counts as contained, so a caller that needs a real control has to test for null
  // separately.
  EXPECT_TRUE(window.Contains(nullptr));
  EXPECT_TRUE(window.Contains(&window));
  EXPECT_TRUE(window.Contains(grandchild));
  EXPECT_FALSE(child->Contains(&window));
  EXPECT_FALSE(window.Contains(&other));
  EXPECT_TRUE(window.ContainsObject(nullptr));
  EXPECT_TRUE(window.ContainsObject(grandchild));
  // The address of a plain int stands for an object that is no control: it is not contained, and
  // FromObject turns it into null.
  EXPECT_FALSE(window.ContainsObject(&notAControl));
  EXPECT_EQ(Tvr_GrBasic::FromObject(&notAControl), nullptr);
}

TEST(GrBasic, CoordinatesCountFromTheClientOrigin) {
  TestWindow window(100, 50, 200, 100);
  window.SetBorder(8);
  EXPECT_EQ(window.GetClientOrigin(), (TPoint{108, 58}));
  // The border is taken off on all four sides: 100 + 8, 50 + 8, 100 + 200 - 8 and 50 + 100 - 8.
  EXPECT_EQ(window.GetClientRect(), Rect(108, 58, 292, 142));
  window.SetBorder(-3);
  EXPECT_EQ(window.Border, 0);
  window.SetBorder(8);
  window.CaptionHeight = 20;
  // The caption moves only the top of the client area: 50 + 8 + 20 = 78.
  EXPECT_EQ(window.GetClientOrigin(), (TPoint{108, 78}));

  auto* child = new Probe(&window, "child", nullptr);
  child->SetBounds(5, 6, 10, 10);
  // Client origin plus own position: 108 + 5 = 113 and 78 + 6 = 84.
  EXPECT_EQ(child->ScreenRect(), Rect(113, 84, 123, 94));
  window.SetLeft(0);  // moving the window moves its controls
  EXPECT_EQ(child->ScreenRect(), Rect(13, 84, 23, 94));

  Probe orphan(nullptr, "orphan", nullptr);
  orphan.SetBounds(30, 40, 5, 5);
  // Without a parent the bounds already are screen coordinates.
  EXPECT_EQ(orphan.ScreenRect(), Rect(30, 40, 35, 45));
}

TEST(GrBasic, FrameStylesLoadTheirPicturesByName) {
  vdtest::RecordingCanvas canvas;
  // The pictures are added before the window is built, because its construction already looks up
  // the first frame style.
  int32_t b1 = canvas.AddPicture("brd001", 1, 1);
  int32_t b211 = canvas.AddPicture("BRD211", 1, 1);
  int32_t b302 = canvas.AddPicture("brd302", 1, 1);
  TestWindow window(0, 0, 10, 10);
  EXPECT_EQ(window.FramePictures[0], b1);
  // A picture that is not found gives -1, while an entry that the style does not load stays 0.
  EXPECT_EQ(window.FramePictures[1], -1);  // "brd003" is missing
  EXPECT_EQ(window.FramePictures[8], 0);   // style 1 leaves entry 9
  window.LoadFrame2();
  EXPECT_EQ(window.FramePictures[8], b211);
  window.LoadFrame3();
  EXPECT_EQ(window.FramePictures[1], b302);
}

// The record of a control, written by hand from the layout.
std::string RecordOf(int32_t id, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& caption,
                     const std::string* hint) {
  using vdtest::Le16;
  using vdtest::Le32;
  // Nine 32-bit values take 36 bytes and the three colours 6 more, so the caption length lies at
  // offset 42. The constants are those that Fill sets; change both together.
  std::string r = Le32(id) + Le32(l) + Le32(t) + Le32(w) + Le32(h) + Le32(3) + Le32(4) + Le32(5) + Le32(6) +
                  Le16(0x1111) + Le16(0x2222) + Le16(0x3333) + Le32(static_cast<int32_t>(caption.size())) + caption;
  // A flag byte tells whether a hint follows; without one the record ends at the flag.
  if (hint) return r + '\x01' + Le32(static_cast<int32_t>(hint->size())) + *hint;
  return r + '\x00';
}

void Fill(Tvr_GrBasic& c, int32_t id, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& caption) {
  c.Id = id;
  c.SetBounds(l, t, w, h);
  c.CaptionX = 3;
  c.CaptionY = 4;
  c.CursorKind = 5;
  c.Reserved = 6;
  c.BackColor = 0x1111;
  c.FontColor = 0x2222;
  c.CaptionColor = 0x3333;
  c.Caption = caption;
}

TEST(WindowStream, RecordLayoutAndRoundTrip) {
  const std::string caption = GBK("标题"), hint = "tip";
  TestWindow window(0, 0, 0, 0);
  Fill(window, 9, 10, 20, 300, 200, caption);
  auto* label = new Tvr_Label(&window);
  Fill(*label, 1, 11, 12, 13, 14, "L");
  label->ShowHint = 1;
  label->Hint = hint;
  new Tvr_Button(&window);  // not part of a layout: left out
  auto* editor = new Tvr_Editor(&window);
  Fill(*editor, 2, 21, 22, 23, 24, "");

  Tvr_WidgetStream out;
  window.SaveToStream(out);
  // After the window's own record comes the number of saved children, then for each its kind, 1
  // for a label or 2 for an editor, and its record.
  const std::string expected = RecordOf(9, 10, 20, 300, 200, caption, nullptr) + vdtest::Le32(2) + vdtest::Le32(1) +
                               RecordOf(1, 11, 12, 13, 14, "L", &hint) + vdtest::Le32(2) +
                               RecordOf(2, 21, 22, 23, 24, "", nullptr);
  EXPECT_EQ(out.Bytes(), expected);

  TestWindow copy(0, 0, 0, 0);
  Tvr_WidgetStream in(out.Bytes());
  copy.LoadFromStream(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(copy.Caption, caption);
  EXPECT_EQ(copy.GetBoundsRect(), Rect(10, 20, 310, 220));
  ASSERT_EQ(copy.ChildCount, 2);
  auto* l = dynamic_cast<Tvr_Label*>(copy.Children.Get(0));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Parent, &copy);
  EXPECT_EQ(l->Hint, hint);
  EXPECT_EQ(l->CaptionColor, 0x3333);
  EXPECT_EQ(l->Reserved, 6u);
  EXPECT_NE(dynamic_cast<Tvr_Editor*>(copy.Children.Get(1)), nullptr);
}

TEST(WindowStream, DamagedLayoutsAreRangeErrors) {
  TestWindow window(0, 0, 0, 0);
  new Tvr_Label(&window);
  Tvr_WidgetStream out;
  window.SaveToStream(out);
  const std::string good = out.Bytes();
  // Only the size matters here: 36 + 6 + 4 + 1 = 47 bytes. The child count starts there, and the
  // kind of the first child 4 bytes later.
  const size_t childCountAt = RecordOf(0, 0, 0, 0, 0, "", nullptr).size();

  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badKind = good, negativeCaption = good, hugeCaption = good;
  badKind.replace(childCountAt + 4, 4, vdtest::Le32(3));
  negativeCaption.replace(36 + 6, 4, vdtest::Le32(-1));
  hugeCaption.replace(36 + 6, 4, vdtest::Le32(0x7FFFFFFF));
  const Case cases[] = {
      {"cut inside the window's record", good.substr(0, 20)},
      {"cut before the child count", good.substr(0, childCountAt)},
      {"cut inside a child", good.substr(0, good.size() - 3)},
      {"unknown child kind", badKind},
      {"negative caption length", negativeCaption},
      {"caption longer than the stream", hugeCaption},
  };
  for (const Case& c : cases) {
    // Each case loads into a fresh window, so nothing left from a broken load reaches the next
    // one.
    TestWindow copy(0, 0, 0, 0);
    Tvr_WidgetStream in(c.bytes);
    EXPECT_THROW(copy.LoadFromStream(in), vd::RangeError) << c.what;
  }
}

TEST(PaintProtocol, FirstChildIsOnTopForScreenAndMouse) {
  vdtest::UiDriver ui;
  int32_t pic = ui.canvas().AddPicture("square", 20, 10);  // strip of two 10x10 frames
  TestWindow window(100, 100, 200, 200);
  auto* first = new Tvr_Button(&window);
  auto* second = new Tvr_Button(&window);
  first->SetBounds(10, 10, 10, 10);
  // On the screen the buttons cover 110 to 120 and 115 to 125 in both directions, so 117 lies in
  // both.
  second->SetBounds(15, 15, 10, 10);
  first->Picture = second->Picture = pic;
  ui.menus().RegisterForm(&window);
  window.SetVisible(true);

  ui.Hover(117, 117);  // over both
  auto drawn = ui.canvas().PicturesDrawn(pic);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].x, 115);  // the second child first, the first one over it
  EXPECT_EQ(drawn[1].x, 110);
  EXPECT_EQ(ui.menus().FHoverObject, first);

  // Hidden controls are neither drawn nor hit; the window itself takes the hover.
  first->SetVisible(false);
  second->SetVisible(false);
  ui.Frame();
  EXPECT_TRUE(ui.canvas().PicturesDrawn(pic).empty());
  EXPECT_EQ(ui.menus().FHoverObject, &window);
  // Showing the window also shows the two buttons that were hidden one by one.
  window.SetVisible(true);
  ui.Frame();
  EXPECT_EQ(ui.canvas().PicturesDrawn(pic).size(), 2u);

  // A rectangle takes its left and top edges in and leaves the right and bottom out.
  ui.Hover(300, 150);
  EXPECT_EQ(ui.menus().FHoverObject, nullptr);
  ui.Hover(100, 100);
  EXPECT_EQ(ui.menus().FHoverObject, &window);
  ui.menus().UnregisterForm(&window);
}

}  // namespace
