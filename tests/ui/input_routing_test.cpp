#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"

namespace {

using platform::MouseButton;
using vdtest::TestWindow;

// A control that logs the events it gets.
class Logger : public Tvr_GrBasic {
 public:
  Logger(Tvr_GrBasic* parent, std::string name, std::vector<std::string>* log, int32_t l, int32_t t)
      : Tvr_GrBasic(parent), name_(std::move(name)), log_(log) {
    SetBounds(l, t, 20, 20);
  }
  void Draw() override {}
  void Paint(Tvr_MenuHandler& m) override {
    if (Visible && MouseInRect(m)) ClaimHover(m);
  }
  void LeftButtonDown(TShiftState, int32_t x, int32_t y) override { Log("ldown", x, y); }
  void LeftButtonUp(TShiftState, int32_t x, int32_t y) override { Log("lup", x, y); }
  void RightButtonDown(TShiftState, int32_t x, int32_t y) override { Log("rdown", x, y); }
  void RightButtonUp(TShiftState, int32_t x, int32_t y) override { Log("rup", x, y); }
  void CapturedMouseMove(TShiftState, int32_t x, int32_t y) override { Log("move", x, y); }
  void DblClick() override { log_->push_back(name_ + " dbl"); }
  void KeyDown(uint16_t& key, TShiftState) override { log_->push_back(name_ + " keydown " + std::to_string(key)); }
  void KeyUp(uint16_t& key, TShiftState) override { log_->push_back(name_ + " keyup " + std::to_string(key)); }

 private:
  void Log(const char* what, int32_t x, int32_t y) {
    log_->push_back(name_ + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::string name_;
  std::vector<std::string>* log_;
};

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = new TestWindow(0, 0, 100, 100);
    b_ = new TestWindow(200, 0, 100, 100);
    inA_ = new Logger(a_, "a", &log_, 10, 10);
    inB_ = new Logger(b_, "b", &log_, 10, 10);
    ui_.menus().RegisterForm(a_);
    ui_.menus().RegisterForm(b_);
    a_->SetVisible(true);
    b_->SetVisible(true);
  }
  void TearDown() override {
    delete a_;
    delete b_;
  }
  vdtest::UiDriver ui_;
  std::vector<std::string> log_;
  TestWindow *a_ = nullptr, *b_ = nullptr;
  Logger *inA_ = nullptr, *inB_ = nullptr;
};

TEST_F(RoutingTest, ClickFocusesAndRaisesAndTheReleaseGoesToTheFocus) {
  ui_.Hover(15, 15);
  ui_.Down();
  EXPECT_EQ(ui_.menus().FFocus, inA_);
  EXPECT_EQ(ui_.menus().Forms().Get(1), a_);
  EXPECT_EQ(ui_.menus().FPressed, 3);
  ui_.Move(250, 90);  // captured: the focus follows, wherever the mouse is
  ui_.Up();
  EXPECT_EQ(ui_.menus().FPressed, 0);
  ui_.Move(16, 16);  // no longer captured
  EXPECT_EQ(log_, (std::vector<std::string>{"a ldown 15,15", "a move 250,90", "a lup 250,90"}));
}

TEST_F(RoutingTest, TheOtherButtonHeldStopsAPress) {
  ui_.Hover(15, 15);
  ui_.Down(MouseButton::Right);
  ui_.Down(MouseButton::Left);  // right already down: stop
  ui_.Up(MouseButton::Left);    // right still down: stop
  ui_.Up(MouseButton::Right);
  ui_.Down(MouseButton::Left);
  ui_.Down(MouseButton::Right);  // left down: stop
  ui_.Up(MouseButton::Right);    // left still down: stop
  ui_.Up(MouseButton::Left);
  ui_.Down(MouseButton::Middle);
  EXPECT_EQ(log_, (std::vector<std::string>{"a rdown 15,15", "a ldown 15,15", "a lup 15,15"}));
}

TEST_F(RoutingTest, ModalWindowRestrictsClicksAndKeys) {
  ui_.menus().SetModal(true, b_);
  ui_.Click(15, 15);  // outside the modal window: ignored
  ui_.DoubleClick();
  EXPECT_EQ(ui_.menus().FFocus, nullptr);
  ui_.Click(215, 15);
  uint16_t key = 65;
  ui_.KeyDown(key);
  ui_.KeyUp(key);
  ui_.Click(150, 150);  // nothing under the mouse: the focus goes
  EXPECT_EQ(ui_.menus().FFocus, nullptr);
  ui_.KeyDown(66);
  ui_.Hover(215, 15);
  ui_.DoubleClick();  // the focus is gone, but the hover lies inside the modal window
  EXPECT_EQ(log_, (std::vector<std::string>{"b ldown 215,15", "b lup 215,15", "b keydown 65", "b keyup 65", "b dbl"}));
}

TEST_F(RoutingTest, OutsideModalityOnlyEditorsTakeKeyDowns) {
  ui_.Click(15, 15);
  log_.clear();
  ui_.KeyDown(65);
  ui_.KeyUp(65);
  ui_.Char('x');
  ui_.DoubleClick();
  EXPECT_EQ(log_, (std::vector<std::string>{"a keyup 65", "a dbl"}));

  auto* editor = new Tvr_Editor(a_);
  editor->SetBounds(50, 50, 40, 20);
  a_->SetVisible(true);
  ui_.Click(55, 55);
  ui_.Char('h');
  ui_.Char('i');
  EXPECT_EQ(editor->Text, "hi");
}

// Game code hides windows with SetVisible as well as through the window
// manager: either way the editor the player typed in gives the keys up, so
// what he types next lands nowhere unseen; shown again, the window takes the
// keys once the player clicks into it.
TEST_F(RoutingTest, AHiddenWindowsEditorTakesNoMoreKeys) {
  auto* editor = new Tvr_Editor(a_);
  editor->SetBounds(50, 50, 40, 20);
  a_->SetVisible(true);
  for (const bool throughTheManager : {false, true}) {
    editor->Text.clear();
    ui_.Click(55, 55);
    ui_.Char('h');
    ASSERT_EQ(editor->Text, "h");
    if (throughTheManager)
      ui_.menus().SetFormVisible(a_, false);
    else
      a_->SetVisible(false);
    uint16_t key = 'I';
    ui_.KeyDown(key);
    ui_.Char('i');
    EXPECT_EQ(editor->Text, "h") << throughTheManager;
    EXPECT_EQ(ui_.menus().FFocus, nullptr) << throughTheManager;
    a_->SetVisible(true);
  }
}

TEST_F(RoutingTest, RightClickGoesToTheHoverWithoutFocusing) {
  ui_.Click(15, 15);
  ui_.Click(215, 15, MouseButton::Right);
  EXPECT_EQ(ui_.menus().FFocus, inA_);  // the release goes to the focus
  EXPECT_EQ(log_, (std::vector<std::string>{"a ldown 15,15", "a lup 15,15", "b rdown 215,15", "a rup 215,15"}));
}

}  // namespace
