#include "ui/menu_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/form.h"
#include "ui/pop_form.h"

namespace {

using vdtest::TestWindow;

// A control covering its rectangle that counts what the manager does to it.
class Spot : public Tvr_GrBasic {
 public:
  explicit Spot(Tvr_GrBasic* parent, int32_t l = 0, int32_t t = 0, int32_t w = 10, int32_t h = 10)
      : Tvr_GrBasic(parent) {
    SetBounds(l, t, w, h);
  }
  void Draw() override {}
  void Paint(Tvr_MenuHandler& m) override {
    if (Visible && MouseInRect(m)) ClaimHover(m);
  }
  void DrawHint() override { ++hints; }
  void MouseEnter() override {
    ++enters;
    if (throwOnEnter) throw std::runtime_error("enter");
  }
  void MouseLeave() override {
    ++leaves;
    if (throwOnLeave) throw std::runtime_error("leave");
  }
  int hints = 0, enters = 0, leaves = 0;
  bool throwOnEnter = false, throwOnLeave = false;
};

// A window that counts how often it is hidden and shown, and its releases.
class CountingWindow : public TestWindow {
 public:
  CountingWindow(int32_t l, int32_t t, int32_t w, int32_t h, std::vector<std::string>* log = nullptr)
      : TestWindow(l, t, w, h), log_(log) {}
  ~CountingWindow() override {
    if (log_) log_->push_back("destroyed");
  }
  void SetVisible(bool v) override {
    (v ? shows : hides)++;
    TestWindow::SetVisible(v);
  }
  void ReleaseModal() override { ++releases; }
  int shows = 0, hides = 0, releases = 0;

 private:
  std::vector<std::string>* log_;
};

TEST(MenuHandler, UnregisterClearsWhatPointsIntoTheWindow) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow a(0, 0, 100, 100), b(200, 0, 100, 100);
  auto* inA = new Spot(&a);
  auto* inB = new Spot(&b);
  int mapObject = 0;
  m.RegisterForm(&a);
  m.RegisterForm(&b);
  EXPECT_EQ(m.FFormCount, 2);

  m.FFocus = inA;
  m.FHoverObject = inA;
  m.FLastHover = &mapObject;  // not a control: never inside a window
  m.UnregisterForm(&b);
  EXPECT_EQ(m.FFocus, inA);
  m.FFocus = inB;
  m.FHoverObject = &a;
  m.UnregisterForm(&a);
  EXPECT_EQ(m.FFocus, inB);
  EXPECT_EQ(m.FHoverObject, nullptr);
  EXPECT_EQ(m.FLastHover, &mapObject);
  EXPECT_EQ(m.FFormCount, 0);

  m.UnregisterForm(&a);  // not registered: nothing
  EXPECT_EQ(m.FFormCount, 0);
}

TEST(MenuHandler, SetFocusShowsAndRaisesTheWindowThatHoldsTheControl) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow a(0, 0, 100, 100), b(0, 0, 100, 100);
  auto* inA = new Spot(&a);
  auto* inB = new Spot(&b);
  Spot loose(nullptr);
  m.RegisterForm(&a);
  m.RegisterForm(&b);

  EXPECT_EQ(m.SetFocus(inA), nullptr);
  EXPECT_TRUE(a.Visible && inA->Visible && inA->Focused);
  EXPECT_EQ(m.Forms().Get(1), &a);  // on top
  EXPECT_FALSE(b.Visible);

  EXPECT_EQ(m.SetFocus(inA), inA);  // already focused: nothing changes
  EXPECT_EQ(m.SetFocus(&loose), inA);
  EXPECT_EQ(inA->Focused, 0);
  EXPECT_EQ(m.FFocus, &loose);  // focused although no window holds it
  EXPECT_EQ(loose.Focused, 0);

  // Focusing the hover raises its window but does not show it.
  m.FHoverObject = inB;
  m.FocusHoverControl();
  EXPECT_EQ(m.FFocus, inB);
  EXPECT_EQ(m.Forms().Get(1), &b);
  EXPECT_FALSE(b.Visible);

  // A hover outside every window leaves the old focus, without its flag.
  m.FHoverObject = &loose;
  m.FocusHoverControl();
  EXPECT_EQ(m.FFocus, inB);
  EXPECT_EQ(inB->Focused, 0);

  int mapObject = 0;
  m.FHoverObject = &mapObject;
  m.FocusHoverControl();
  EXPECT_EQ(m.FFocus, nullptr);
}

TEST(MenuHandler, QueuesApplyHideThenShowThenFree) {
  struct Case {
    const char* what;
    std::vector<char> requests;  // h hide, s show, f free, c cancel hide, x cancel show
    bool visible;
    int hides;
    bool destroyed;
  };
  const Case cases[] = {
      {"hide", {'h'}, false, 1, false},
      {"queued twice in a tick: hidden", {'h', 'h'}, false, 2, false},
      {"show and hide in one tick: ends visible", {'s', 'h'}, true, 1, false},
      {"cancelled hide", {'h', 'c'}, true, 0, false},
      {"cancelled show", {'s', 'x', 'h'}, false, 1, false},
      {"free", {'f'}, false, 0, true},
      {"freed twice: destroyed once", {'f', 'f'}, false, 0, true},
  };
  for (const Case& c : cases) {
    vdtest::UiDriver ui;
    auto& m = ui.menus();
    std::vector<std::string> log;
    auto* w = new CountingWindow(0, 0, 10, 10, &log);
    auto* inner = new Spot(w);
    m.RegisterForm(w);
    w->SetVisible(true);
    w->hides = 0;
    for (char r : c.requests) {
      switch (r) {
        case 'h':
          m.QueueHide(w);
          break;
        case 's':
          m.QueueShow(inner);
          break;
        case 'f':
          m.QueueFree(w);
          break;
        case 'c':
          m.CancelHide(w);
          break;
        case 'x':
          m.CancelShow(inner);
          break;
      }
    }
    m.QueueHide(nullptr);
    m.QueueShow(nullptr);
    m.QueueFree(nullptr);
    EXPECT_TRUE(w->Visible) << c.what << ": nothing happens before the tick";
    m.ProcessQueues();
    EXPECT_EQ(log.size(), c.destroyed ? 1u : 0u) << c.what;
    if (c.destroyed) {
      EXPECT_EQ(m.FFormCount, 0) << c.what;
      continue;
    }
    EXPECT_EQ(w->Visible != 0, c.visible) << c.what;
    EXPECT_EQ(w->hides, c.hides) << c.what;
    if (c.visible && std::find(c.requests.begin(), c.requests.end(), 's') != c.requests.end()) {
      EXPECT_EQ(m.FFocus, inner) << c.what;
    }
    delete w;
  }
}

// A window queued for showing is focused itself, unless one of its controls
// already has the focus (its opener focused the control it shows it for):
// then that control keeps it, and the window is shown and raised.
TEST(MenuHandler, AQueuedWindowKeepsTheFocusOfItsOwnControl) {
  struct Case {
    const char* what;
    bool focusInside;
  };
  for (const Case c : {Case{"focus outside", false}, Case{"focus on its control", true}}) {
    vdtest::UiDriver ui;
    auto& m = ui.menus();
    TestWindow w(0, 0, 10, 10);
    TestWindow other(0, 0, 10, 10);
    auto* inner = new Spot(&w);
    auto* elsewhere = new Spot(&other);
    m.RegisterForm(&w);
    m.RegisterForm(&other);
    m.SetFocus(c.focusInside ? inner : elsewhere);
    if (!c.focusInside) w.SetVisible(false);
    m.FForms.BringToFront(m.FForms.IndexOf(&other));
    m.QueueShow(&w);
    m.ProcessQueues();
    EXPECT_TRUE(w.Visible) << c.what;
    EXPECT_EQ(m.FForms.Get(m.FForms.Count() - 1), &w) << c.what << ": raised";
    EXPECT_EQ(m.FFocus, c.focusInside ? static_cast<Tvr_GrBasic*>(inner) : &w) << c.what;
    EXPECT_EQ(inner->Focused != 0, c.focusInside) << c.what;
    EXPECT_EQ(elsewhere->Focused, 0) << c.what;
  }
}

TEST(MenuHandler, HidingDropsFocusHoverAndModality) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow w(0, 0, 10, 10);
  auto* inner = new Spot(&w);
  m.RegisterForm(&w);
  m.SetFocus(inner);
  m.FHoverObject = &w;
  m.SetModal(true, &w);
  m.SetFormVisible(&w, false);
  EXPECT_EQ(m.FFocus, nullptr);
  EXPECT_EQ(m.FHoverObject, nullptr);
  EXPECT_EQ(m.FModal, 0);
  EXPECT_EQ(m.FModalForm, nullptr);
  EXPECT_FALSE(w.Visible);

  // An unregistered window is not shown, but hiding it still drops the focus.
  TestWindow loose(0, 0, 10, 10);
  auto* looseInner = new Spot(&loose);
  m.FFocus = looseInner;
  m.SetFormVisible(&loose, true);
  EXPECT_FALSE(loose.Visible);
  m.SetFormVisible(&loose, false);
  EXPECT_EQ(m.FFocus, nullptr);
  m.UnregisterForm(&w);
}

// A modal window hidden with its own SetVisible or unregistered gives the
// modality back without SetModal's release, and a click on another window
// reaches it again; hiding or unregistering another window leaves the modal
// one alone.
TEST(MenuHandler, AHiddenOrUnregisteredModalWindowGivesTheModalityBack) {
  struct Row {
    const char* what;
    void (*end)(Tvr_MenuHandler&, Tvr_GrBasic&);
  };
  const Row rows[] = {
      {"hidden with its own SetVisible", [](Tvr_MenuHandler&, Tvr_GrBasic& w) { w.SetVisible(false); }},
      {"unregistered", [](Tvr_MenuHandler& m, Tvr_GrBasic& w) { m.UnregisterForm(&w); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    vdtest::UiDriver ui;
    auto& m = ui.menus();
    CountingWindow modal(0, 0, 10, 10), other(20, 0, 10, 10), third(40, 0, 10, 10);
    auto* button = new Spot(&other, 0, 0, 10, 10);
    for (Tvr_GrBasic* w : std::initializer_list<Tvr_GrBasic*>{&modal, &other, &third}) {
      m.RegisterForm(w);
      w->SetVisible(true);
    }
    m.SetModal(true, &modal);
    row.end(m, third);
    EXPECT_EQ(m.FModalForm, &modal) << "another window's end leaves the modal one alone";
    m.FHoverObject = button;
    m.MouseDown(platform::MouseButton::Left, 0, 25, 5);
    m.MouseUp(platform::MouseButton::Left, 0, 25, 5);
    EXPECT_NE(m.FFocus, button) << "the modal window holds the click";
    row.end(m, modal);
    EXPECT_EQ(m.FModal, 0);
    EXPECT_EQ(m.FModalForm, nullptr);
    EXPECT_EQ(modal.releases, 0) << "not released as a replaced modal window";
    m.FHoverObject = button;
    m.MouseDown(platform::MouseButton::Left, 0, 25, 5);
    m.MouseUp(platform::MouseButton::Left, 0, 25, 5);
    EXPECT_EQ(m.FFocus, button);
    for (Tvr_GrBasic* w : std::initializer_list<Tvr_GrBasic*>{&modal, &other, &third}) m.UnregisterForm(w);
  }
}

// RestoreModal makes a window modal again only while it is registered and
// shown; otherwise the modality stays as it is.
TEST(MenuHandler, RestoreModalOnlyOntoAShownRegisteredWindow) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow list(0, 0, 10, 10), dialog(20, 0, 10, 10);
  m.RegisterForm(&dialog);
  dialog.SetVisible(true);
  list.SetVisible(true);
  m.SetModal(true, &dialog);
  EXPECT_FALSE(m.RestoreModal(&list)) << "shown, not registered";
  EXPECT_EQ(m.FModalForm, &dialog);
  m.RegisterForm(&list);
  list.SetVisible(false);
  EXPECT_FALSE(m.RestoreModal(&list)) << "registered, hidden";
  EXPECT_EQ(m.FModalForm, &dialog);
  list.SetVisible(true);
  EXPECT_TRUE(m.RestoreModal(&list));
  EXPECT_EQ(m.FModalForm, &list);
  EXPECT_EQ(m.FModal, 1);
  EXPECT_FALSE(m.RestoreModal(nullptr));
  m.SetModal(false, &list);
  m.UnregisterForm(&list);
  m.UnregisterForm(&dialog);
}

TEST(MenuHandler, SetModalReleasesOnlyTheOldModalWindow) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  CountingWindow a(0, 0, 10, 10), b(0, 0, 10, 10);
  std::vector<Tvr_GrBasic*> told;
  m.OnModalChange = [&](Tvr_GrBasic* f) { told.push_back(f); };

  m.SetModal(true, &a);
  EXPECT_EQ(a.releases, 0);
  m.SetModal(true, &b);
  EXPECT_EQ(a.releases, 1);
  EXPECT_EQ(b.releases, 0);
  m.SetModal(true, &b);  // the very same window is released too
  EXPECT_EQ(b.releases, 1);
  EXPECT_EQ(m.FModalForm, &b);
  EXPECT_EQ(m.FModal, 1);
  m.SetModal(false, &b);
  EXPECT_EQ(b.releases, 1);
  EXPECT_EQ(m.FModalForm, nullptr);
  EXPECT_EQ(m.FModal, 0);
  EXPECT_EQ(told, (std::vector<Tvr_GrBasic*>{&a, &b, &b, &b}));
}

TEST(MenuHandler, DestroyingAWindowLeavesNoReferenceBehind) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  auto* w = new TestWindow(0, 0, 10, 10);
  auto* inner = new Spot(w);
  m.RegisterForm(w);
  m.SetFocus(inner);
  m.FHoverObject = inner;
  m.FLastHover = w;
  m.FDragSource = inner;
  m.SetModal(true, w);
  m.OpenPopup(w);
  m.QueueHide(w);
  delete w;  // by its owner, without unregistering
  EXPECT_EQ(m.Forms().Count(), 0);
  EXPECT_EQ(m.FFormCount, 0);
  EXPECT_EQ(m.FFocus, nullptr);
  EXPECT_EQ(m.FHoverObject, nullptr);
  EXPECT_EQ(m.FLastHover, nullptr);
  EXPECT_EQ(m.FDragSource, nullptr);
  EXPECT_EQ(m.FModalForm, nullptr);
  EXPECT_EQ(m.FOpenPopup, nullptr);
  EXPECT_TRUE(m.FHideQueue.empty() && m.FShowQueue.empty());
  ui.Frame();  // nothing left to touch
}

TEST(MenuHandler, PopupSlotsHideThePreviousPopup) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  Tvr_PopForm p1, p2;
  TMarn_PopForm s1, s2;
  for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{&p1, &p2, &s1, &s2}) m.RegisterForm(f);

  p1.PopupAt(10, 20);
  EXPECT_EQ(p1.GetBoundsRect().Left, 10);
  m.ProcessQueues();
  EXPECT_TRUE(p1.Visible);
  EXPECT_EQ(m.FFocus, &p1);
  p2.PopupAt(0, 150);  // both coordinates must be non-zero to move it
  EXPECT_EQ(p2.Top, 0);
  EXPECT_FALSE(p1.Visible);
  EXPECT_EQ(m.FOpenPopup, &p2);
  m.OpenPopup(nullptr);
  EXPECT_FALSE(p2.Visible);
  EXPECT_EQ(m.FOpenPopup, nullptr);

  s1.PopupAt(5, 5);
  m.ProcessQueues();
  s2.PopupAt(5, 5);
  EXPECT_FALSE(s1.Visible);
  EXPECT_EQ(m.FOpenScrollPopup, &s2);
  for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{&p1, &p2, &s1, &s2}) m.UnregisterForm(f);
}

// A pop-up closed or replaced in the tick it was opened in never shows: its
// queued show goes with it (else it would open at the next tick, outside the
// slot, where no click closes it).
TEST(MenuHandler, PopupClosedBeforeItsShowNeverOpens) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  Tvr_PopForm p1, p2;
  TMarn_PopForm s1, s2;
  for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{&p1, &p2, &s1, &s2}) m.RegisterForm(f);

  p1.PopupAt(10, 20);
  m.OpenPopup(nullptr);
  s1.PopupAt(5, 5);
  m.OpenScrollPopup(nullptr);
  ui.Frame();
  EXPECT_FALSE(p1.Visible);
  EXPECT_FALSE(s1.Visible);

  p1.PopupAt(10, 20);
  p2.PopupAt(30, 40);
  s1.PopupAt(5, 5);
  s2.PopupAt(6, 6);
  ui.Frame();
  EXPECT_FALSE(p1.Visible);
  EXPECT_TRUE(p2.Visible);
  EXPECT_FALSE(s1.Visible);
  EXPECT_TRUE(s2.Visible);
  EXPECT_EQ(m.FOpenPopup, &p2);
  EXPECT_EQ(m.FOpenScrollPopup, &s2);

  p2.PopupAt(30, 40);  // opened again while open: still shown
  ui.Frame();
  EXPECT_TRUE(p2.Visible);
  for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{&p1, &p2, &s1, &s2}) m.UnregisterForm(f);
}

TEST(HoverProtocol, EnterAndLeaveComeOneFrameLateAndTopmostWins) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow bottom(0, 0, 100, 100), top(50, 0, 100, 100);
  auto* a = new Spot(&bottom, 50, 0, 10, 10);  // under `top`'s spot
  auto* b = new Spot(&top, 0, 0, 10, 10);
  m.RegisterForm(&bottom);
  m.RegisterForm(&top);
  bottom.SetVisible(true);
  top.SetVisible(true);

  ui.Hover(55, 5);
  EXPECT_EQ(m.FHoverObject, b);  // the window painted last wins
  EXPECT_EQ(b->enters, 0);       // told at the start of the next frame
  ui.Frame();
  EXPECT_EQ(b->enters, 1);
  ui.Frame();
  EXPECT_EQ(b->enters, 1);

  top.SetVisible(false);
  ui.Frame();
  EXPECT_EQ(m.FHoverObject, a);
  ui.Frame();
  EXPECT_EQ(b->leaves, 1);
  EXPECT_EQ(a->enters, 1);

  // Not while the left button holds a control.
  m.FPressed = 1;
  ui.Hover(300, 300);
  ui.Frame();
  EXPECT_EQ(a->leaves, 0);
  m.FPressed = 0;
  ui.Frame();  // the hover is already nil on both sides: the leave is not sent late
  EXPECT_EQ(a->leaves, 0);
  m.UnregisterForm(&bottom);
  m.UnregisterForm(&top);
}

TEST(HoverProtocol, AHandlerErrorIsLoggedAndTheOtherCallStillRuns) {
  struct Case {
    const char* what;
    bool leaveThrows, enterThrows;
    const char* logged;
  };
  const Case cases[] = {
      {"the old control's leave fails", true, false, "mouse leave: leave"},
      {"the new control's enter fails", false, true, "mouse enter: enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vdtest::TempDir dir;
    vdtest::LogCapture logs;
    vdtest::UiDriver ui;
    auto& m = ui.menus();
    TestWindow w(0, 0, 100, 100);
    auto* a = new Spot(&w, 0, 0, 10, 10);
    auto* b = new Spot(&w, 20, 0, 10, 10);
    m.RegisterForm(&w);
    w.SetVisible(true);
    ui.Hover(5, 5);
    ui.Frame();
    a->throwOnLeave = c.leaveThrows;
    b->throwOnEnter = c.enterThrows;
    ui.Hover(25, 5);
    EXPECT_NO_THROW(ui.Frame());
    // Each call runs in its own guard: the failure of one does not cost the
    // other its call.
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(m.FLastHover, b);
    EXPECT_NE(logs.ErrorText().find(c.logged), std::string::npos) << logs.ErrorText();
    m.UnregisterForm(&w);
  }
}

TEST(Tooltip, ShownAfterMoreThan400msOfRestOverAHintedControl) {
  struct Case {
    const char* what;
    uint32_t restMs;
    bool showHint, popup, scrollPopup, holding;
    bool drawn;
  };
  const Case cases[] = {
      {"400 ms is not enough", 400, true, false, false, false, false},
      {"just over 400 ms", 401, true, false, false, false, true},
      {"hint switched off", 1000, false, false, false, false, false},
      {"a pop-up is open", 1000, true, true, false, false, false},
      {"a scrolling pop-up does not stop it", 1000, true, false, true, false, true},
      {"something is being dragged", 1000, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    vdtest::UiDriver ui;
    auto& m = ui.menus();
    TestWindow w(0, 0, 100, 100);
    auto* spot = new Spot(&w, 0, 0, 50, 50);
    spot->SetShowHint(c.showHint);
    Tvr_PopForm popup;
    TMarn_PopForm scroll;
    m.RegisterForm(&w);
    w.SetVisible(true);
    if (c.popup) m.FOpenPopup = &popup;
    if (c.scrollPopup) m.FOpenScrollPopup = &scroll;
    ui.cursor().Holding = c.holding ? 1 : 0;
    ui.Move(10, 10);
    ui.Frame(c.restMs);
    EXPECT_EQ(spot->hints, c.drawn ? 1 : 0) << c.what;
    m.UnregisterForm(&w);
  }
}

TEST(Tooltip, MovingOnePixelRestartsTheWait) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow w(0, 0, 100, 100);
  auto* spot = new Spot(&w, 0, 0, 50, 50);
  spot->SetShowHint(true);
  m.RegisterForm(&w);
  w.SetVisible(true);
  ui.Move(10, 10);
  ui.Frames(15);  // 300 ms
  ui.Move(11, 10);
  ui.Frames(15);  // 300 ms since the move
  EXPECT_EQ(spot->hints, 0);
  ui.Move(11, 10);  // the same point is no movement
  ui.Frames(6);
  EXPECT_GT(spot->hints, 0);
  m.UnregisterForm(&w);
}

// An item slot: the manager draws its item at the mouse while it is the drag source.
class Slot : public Spot {
 public:
  using Spot::Spot;
  bool IsItemDragSource() const override { return true; }
};

TEST(PaintAll, DrawsTheDraggedItemOfASlotAndForgetsTheId) {
  vdtest::UiDriver ui;
  auto& m = ui.menus();
  TestWindow w(0, 0, 100, 100);
  auto* slot = new Slot(&w);
  auto* other = new Spot(&w);
  m.RegisterForm(&w);
  ui.Move(100, 200);

  m.FDragSource = slot;
  m.FDraggedItem = 77;
  ui.Frame();
  auto icons = ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Icon);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, 77);
  EXPECT_EQ(icons[0].x, 82);
  EXPECT_EQ(icons[0].y, 182);
  EXPECT_EQ(m.FDraggedItem, 0);

  m.FDragSource = other;
  m.FDraggedItem = 78;
  ui.Frame();
  EXPECT_TRUE(ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Icon).empty());
  EXPECT_EQ(m.FDraggedItem, 0);
  m.UnregisterForm(&w);
}

TEST(MenuHandler, DestroyingTheManagerFreesQueuedWindows) {
  std::vector<std::string> log;
  {
    Tvr_MenuHandler m;
    auto* w = new CountingWindow(0, 0, 10, 10, &log);
    m.RegisterForm(w);
    m.QueueFree(w);
    m.QueueFree(w);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

}  // namespace
