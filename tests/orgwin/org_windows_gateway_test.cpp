// The organisation windows in the running client over the loopback gateway:
// the leader edits a rule and leaves the rules window with OK, and the
// server receives request 70 before the dialog's end (36, 5, 1); the rank
// view's close button ends its dialog the same way. The demo's menu archive
// holds no button pictures to hit, so the buttons' own clicks are used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/org_payloads.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_memo.h"
#include "ui/menu_handler.h"
#include "windows/social/edit_org_rule.h"
#include "windows/social/org_rule_form.h"
#include "windows/social/view_org_rank_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"

namespace orgwin_gateway {

class OrgWindowsGateway : public vdtest::ShellFixture {
 protected:
  // The own organisation in the game's table, led by the own character.
  void LeadOwnOrganisation() {
    ASSERT_NE(vr_OrgManager, nullptr);
    Tvr_Organization& org = *vr_OrgManager->OrgAt(vr_OrgManager->AddOrg(7));
    org.SetName("Seven");
    org.FPlaces[0] = {vr_Role1->FMyId, 1};
    vr_Role1->SetMyOrgId(7);
  }
  // The organisation requests (70, 81 and the dialog's end 36, 5, 1)
  // received until the dialog's end arrived; the game's other requests are
  // passed over.
  std::vector<std::string> AwaitDialogEnd(vdtest::TestGateway& gw) {
    const std::string end = vdtest::Bytes({36, 5, 1});
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 70 || r.code == 81 || r.Bytes() == end) out.push_back(r.Bytes());
      return !out.empty() && out.back() == end;
    });
    return out;
  }
};

TEST_F(OrgWindowsGateway, AnEditedRuleThenTheDialogsEndReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_Role1, nullptr);
  LeadOwnOrganisation();
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // As the rules message's handler opens it.
  auto* rules = new Tvr_OrgRuleForm();
  MenuHandler->RegisterForm(rules);
  vr_OrgRuleForm = rules;
  ASSERT_TRUE(rules->ShowRules(vdtest::OrgRulesPayload({{1, "first"}}),
                               [](bool, const std::string& Text) { vr_OrgManager->OnRuleCommand(Text); }));
  Frame();
  ASSERT_TRUE(rules->Visible);
  rules->FModifyButton->OnClick();
  rules->FEditButtons[2]->OnClick();
  ASSERT_NE(rules->FEditor, nullptr);
  Frame();
  ASSERT_EQ(MenuHandler->FModalForm, rules->FEditor);
  for (char c : std::string("abc")) rules->FEditor->FMemo->CharInput(static_cast<uint8_t>(c));
  rules->FEditor->FOkButton->OnClick();
  Frame();
  rules->FOkButton->OnClick();
  Frame();
  EXPECT_EQ(vr_OrgRuleForm, nullptr);

  const std::vector<std::string> got = AwaitDialogEnd(gw);
  std::string expected70 = std::string(1, static_cast<char>(70));
  for (int n = 1; n <= 15; ++n) {
    const std::string text = n == 1 ? "first" : n == 3 ? "abc" : "";
    expected70 += std::string(1, static_cast<char>(n)) + std::string(1, static_cast<char>(text.size())) + text;
  }
  ASSERT_EQ(got.size(), 3u) << ::testing::PrintToString(got);
  EXPECT_EQ(got[0], expected70);
  EXPECT_EQ(got[1], vdtest::Bytes({81, 2}));
  EXPECT_EQ(got[2], vdtest::Bytes({36, 5, 1}));

  // The rank view the rank list would open, closed by its close button.
  auto* view = new Tvr_ViewOrgRankForm();
  MenuHandler->RegisterForm(view);
  vr_ViewOrgRankForm = view;
  ASSERT_TRUE(view->ShowRanks(vdtest::OrgRankEntries({{"Hero", 1, ""}}),
                              [](bool, const std::string& Text) { vr_OrgManager->OnRankListCommand(Text); }));
  Frame();
  ASSERT_TRUE(view->Visible);
  view->FCloseButton->OnClick();
  Frame();
  EXPECT_EQ(vr_ViewOrgRankForm, nullptr);
  EXPECT_EQ(AwaitDialogEnd(gw), std::vector<std::string>{vdtest::Bytes({36, 5, 1})});
}

}  // namespace orgwin_gateway
