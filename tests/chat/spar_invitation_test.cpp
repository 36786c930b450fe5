/*
 * Exercises the three outcomes of an invitation to spar: refused, passed on as a group invitation
 * by name, or sent as a solo request. Each case builds a fixture that puts its own dialog into the
 * global vr_OKCancelForm and supplies TSparInvitation with a context and a group callback. The
 * outcome is then read from the result of Invite, the requests taken from the world and the
 * SparWaiting flag of the stage. The solo case runs on through driver frames to the withdrawal and
 * the server message that ends the wait.
 */
#include "ui/spar_invitation.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/marn_ok_cancel_form.h"

namespace {

// The member order matters: oldDialog keeps the global form before the constructor body replaces
// it. GetContext reads the context at call time, so a test may change it after construction.
struct SparFixture {
  vdtest::UiDriver ui;
  vdtest::RequestWorld world;
  TMarn_OKCancelForm* dialog = new TMarn_OKCancelForm();
  TMarn_OKCancelForm* oldDialog = vr_OKCancelForm;
  TSparContext context;
  std::vector<std::string> groupInvites;
  TSparInvitation spar;
  SparFixture() {
    ui.menus().RegisterForm(dialog);
    vr_OKCancelForm = dialog;
    spar.GetContext = [this] { return context; };
    spar.InviteToSparByName = [this](const std::string& name) { groupInvites.push_back(name); };
    // Empties the request list, so that a later Take returns just what the test caused.
    world.Take();
  }
  ~SparFixture() { vr_OKCancelForm = oldDialog; }
};

// The contest request: code, sub-code, then the text.
std::string Contest(int32_t subCode, const std::string& text) {
  return std::string{static_cast<char>(155), static_cast<char>(subCode)} + text;
}

TEST(SparInvitation, RefusedWhereSparringIsNotAllowed) {
  struct Case {
    const char* name;
    std::function<void(TSparContext&)> set;
    int32_t target;
  } cases[] = {
      {"special scene", [](TSparContext& c) { c.MapId = 1742; }, 5000},
      {"no-spar map", [](TSparContext& c) { c.MapId = 17108; }, 5000},
      {"barred", [](TSparContext& c) { c.ActionBarred = true; }, 5000},
      {"game window open", [](TSparContext& c) { c.GameWindowOpen = true; }, 5000},
      {"row without writer", [](TSparContext&) {}, -1},
      {"not the leader", [](TSparContext& c) { c.InGroup = true; }, 5000},
      {"merchant",
       [](TSparContext& c) {
         // InGroup alone is refused by the case above, so the own man must lead here for the face
         // code to decide.
         c.InGroup = c.OwnManLeads = true;
         c.TargetFaceCode = 140;
       },
       5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SparFixture f;
    c.set(f.context);
    EXPECT_EQ(f.spar.Invite(c.target), TSparResult::Refused);
    EXPECT_TRUE(f.world.Take().empty());
    EXPECT_FALSE(f.world.stage.SparWaiting);
  }
}

TEST(SparInvitation, GroupWithMembersInvitesByName) {
  SparFixture f;
  f.context.InGroup = f.context.OwnManLeads = f.context.GroupHasMembers = true;
  f.context.TargetName = "Rival";
  EXPECT_EQ(f.spar.Invite(5000), TSparResult::GroupInvite);
  EXPECT_EQ(f.groupInvites, std::vector<std::string>{"Rival"});
  EXPECT_TRUE(f.world.Take().empty());
}

TEST(SparInvitation, SoloInvitationWithdrawnWhenCountdownRunsOut) {
  SparFixture f;
  f.context.MapId = 2807;
  EXPECT_EQ(f.spar.Invite(0x01020304), TSparResult::Solo);
  // The target id goes out low byte first: 0x01020304 becomes 04 03 02 01. None of its bytes is
  // zero, which would end the literal early.
  EXPECT_EQ(f.world.Take(), std::vector<std::string>{Contest(20, "\x04\x03\x02\x01")});
  EXPECT_TRUE(f.world.stage.SparWaiting);
  EXPECT_EQ(f.dialog->FPrompt, GBK("等待对方回应中，需扣除一张生死帖"));
  EXPECT_FALSE(f.dialog->OkButton->Visible);
  EXPECT_EQ(f.dialog->FButton2.Left, 70);

  // At 50 frames a second this is 2950 frames; the 100 below reach 61 s, so the withdrawal falls
  // between the two checks.
  f.ui.Frames(50 * 59);  // 59 s: still waiting
  EXPECT_TRUE(f.world.Take().empty());
  EXPECT_TRUE(f.world.stage.SparWaiting);
  f.ui.Frames(50 * 2);
  EXPECT_EQ(f.world.Take(), std::vector<std::string>{Contest(22, "")});
  // The flag waits for the server's word on the invitation, not for the dialog.
  EXPECT_TRUE(f.world.stage.SparWaiting);
  f.world.stage.HandleContestMessage(std::string{'\x22', 1, 0, 0, 0, 4});
  EXPECT_FALSE(f.world.stage.SparWaiting);
}

TEST(SparInvitation, SoloPromptOutsideTheCardMap) {
  EXPECT_EQ(TSparInvitation::SoloPrompt(1000), GBK("等待对方回应中"));
}

}  // namespace
