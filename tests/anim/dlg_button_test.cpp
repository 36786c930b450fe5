/*
 * Checks the chat bar's channel button against real game objects and a simulated mouse. The
 * fixture puts its own role, connection and control bar behind the globals the button reads, and
 * registers a bar window that hosts it. Tests add a button to that bar, click it through the
 * driver, and read back its caption or the window manager's focus. Expected captions depend on
 * flags received from the server, so the globals have to be in place before a button is clicked.
 */
#include "ui/dlg_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "base/settings.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/ui_driver.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace {

// A chat bar with the channel button, over the connection and character
// state the button reads.
class DlgButtonTest : public ::testing::Test {
 protected:
  // The bar has to be registered with the driver's window manager, since clicks and hovers sent
  // through ui find their target there.
  DlgButtonTest() {
    vr_Role1 = &role;
    vr_Commute = &commute;
    vr_ControlForm = &controlBar;
    bar = new vdtest::TestWindow(100, 560, 600, 40);
    ui.menus().RegisterForm(bar);
    bar->SetVisible(true);
  }
  // The bar goes first, while ui and the connection objects still exist, because members are
  // destroyed only after this body has run. The globals are then cleared so that they do not point
  // into a dead fixture.
  ~DlgButtonTest() override {
    delete bar;
    vr_Role1 = nullptr;
    vr_Commute = nullptr;
    vr_ControlForm = nullptr;
  }
  Tvr_DlgButton* MakeButton() {
    auto* b = MakeChild<Tvr_DlgButton>(bar);
    b->SetVisible(true);
    return b;
  }
  // Screen point on the button.
  TPoint On(const Tvr_DlgButton* b) const { return TPoint{b->ScreenRect().Left + 3, b->ScreenRect().Top + 3}; }
  // Captions after each of count clicks.
  std::vector<std::string> Click(Tvr_DlgButton* b, int count) {
    // Entry i holds the caption after click i + 1. The caption shown before the first click is not
    // included, so expected lists start one step on from channel 0.
    std::vector<std::string> captions;
    TPoint p = On(b);
    for (int i = 0; i < count; ++i) {
      ui.Click(p.X, p.Y);
      captions.push_back(b->Caption);
    }
    return captions;
  }

  TForm1 form{""};  // outlives the driver: it frees the window manager global
  vdtest::UiDriver ui;
  Tvr_Role role;
  Tvr_Commute commute;
  Tvr_ControlForm controlBar;
  vdtest::TestWindow* bar = nullptr;
};

TEST_F(DlgButtonTest, SitsAboveItsBarWithAYellowCaption) {
  Tvr_DlgButton* b = MakeButton();
  // The rectangle is relative to the bar. A top of -20 and a bottom of 0 put the button wholly
  // above the bar's upper edge.
  EXPECT_EQ(b->GetBoundsRect(), (TRect{182, -20, 258, 0}));
  EXPECT_EQ(b->FontColor, 0xFFE0);
  EXPECT_EQ(b->Caption, GBK("千里传音"));
  EXPECT_EQ(b->ChannelIndex, 0);
  ui.Frame();
  auto texts = ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].fore, 0xFFE0);
  // Its whole rectangle takes the mouse, without a picture.
  TPoint p = On(b);
  ui.Hover(p.X, p.Y);
  EXPECT_EQ(ui.menus().HoverControl(), b);
  // The point was 3 below the button's top and the button is 20 high, so 20 further down is past
  // its lower edge and on the bar.
  ui.Hover(p.X, p.Y + 20);
  EXPECT_EQ(ui.menus().HoverControl(), bar);
}

TEST_F(DlgButtonTest, StepsThroughTheChannelsOfTheConnection) {
  const std::string all[] = {GBK("千里传音"), GBK("传音入密"), GBK("轻声细语"), GBK("门派交谈"), GBK("组织交谈"),
                             GBK("队伍交谈"), GBK("好友交谈"), GBK("客服中心"), GBK("天外飞仙")};
  const std::string table = GBK("桌频交谈"), party = GBK("队伍交谈");
  auto names = [&](std::vector<int> indexes) {
    std::vector<std::string> out;
    for (int i : indexes) out.push_back(all[i]);
    return out;
  };
  struct Case {
    const char* what;
    uint8_t ninth;
    bool second, special;
    std::vector<std::string> captions;  // after each click
  };
  // On the special server (169/195) the button wraps after 6 and never
  // offers "客服中心"; on the second server it opens the full set then.
  const Case cases[] = {
      {"normal", 0, false, false, names({1, 2, 3, 4, 5, 6, 7, 0, 1})},
      {"ninth channel", 1, false, false, names({1, 2, 3, 4, 5, 6, 7, 8, 0})},
      {"special server", 0, false, true, names({1, 2, 3, 4, 5, 6, 0, 1})},
      {"special server, ninth on", 1, false, true, names({1, 2, 3, 4, 5, 6, 0, 1})},
      {"second server", 0, true, false, {table, party, all[0], table}},
      {"second server, ninth on", 1, true, false, {table, party, all[0], table}},
      {"second server, full set", 1, true, true, names({1, 2, 3, 4, 5, 6, 0, 1})},
  };
  for (const Case& c : cases) {
    // Received before the stage is set up, so the flag is already known when the case's button is
    // made.
    vdtest::ReceiveGameMasterFlag(c.ninth);
    {
      // A transport of its own for the case: only a new one clears the flag.
      vdtest::ScopedMessageStage stage;
      vr_Commute->FSecondServer = c.second;
      if (c.special) vdtest::ReceiveSpecialServerMode();
      // A new button for each case starts again at channel 0. Reusing one would carry the last
      // case's channel into the next.
      Tvr_DlgButton* b = MakeButton();
      EXPECT_EQ(Click(b, static_cast<int>(c.captions.size())), c.captions) << c.what;
      delete b;
    }
    // The case's stage is gone at this point, so the global goes back to the fixture's own object.
    vr_Commute = &commute;
  }
  // The last case left the flag at 1, which would otherwise give later tests a ninth channel.
  vdtest::ReceiveGameMasterFlag(0);
}

TEST_F(DlgButtonTest, EachClickGivesTheFocusToTheChatLineOfTheBarInUse) {
  Tsivo_Warkind_19_Form arena;
  struct Case {
    const char* what;
    bool barVisible, arenaExists;
    Tvr_GrBasic* focus;
  };
  const Case cases[] = {
      {"control bar shown", true, true, &controlBar.ChatEdit},
      {"control bar hidden", false, true, arena.FChatEdit},
      {"control bar hidden, no arena", false, false, &controlBar.ChatEdit},
  };
  Tvr_DlgButton* b = MakeButton();
  for (const Case& c : cases) {
    controlBar.Visible = c.barVisible;
    vr_Warkind19Form = c.arenaExists ? &arena : nullptr;
    // Cleared before each click, so a focus left by the previous case cannot pass for a new one.
    ui.menus().FFocus = nullptr;
    Click(b, 1);
    EXPECT_EQ(ui.menus().FFocus, c.focus) << c.what;
  }
  // The arena form is local to this test, so the global must let go of it before it is destroyed.
  vr_Warkind19Form = nullptr;
}

}  // namespace
