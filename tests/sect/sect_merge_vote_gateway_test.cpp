// The sect merger vote in the running client over TCP (loopback test
// gateway, headless host): before the server proposes a merger the school
// window refuses the vote; the proposal opens it and the OK of its question
// reaches the server byte for byte; the merge closes it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/family/marn_my_faction.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"

namespace sect_merge_vote_gateway_test {

using P = vdtest::PayloadBuilder;

constexpr uint16_t kSect = 120;
constexpr uint16_t kOther = 121;

class SectMergeVoteGatewayTest : public vdtest::ShellFixture {
 protected:
  // The school window as the sect guide's close opens it, and its vote command.
  void Vote() {
    if (!vr_MyFactionForm) {
      vr_MyFactionForm = new TMarn_MyFactionForm();
      MenuHandler->RegisterForm(vr_MyFactionForm);
    }
    vr_MyFactionForm->ShowModal();
    vr_MyFactionForm->ExecuteCommand(311);
    Frame();
  }
  static bool LastNoticeIs(const std::string& Text) {
    return vr_NoteForm && !vr_NoteForm->FNotices.empty() && vr_NoteForm->FNotices.back().Text == Text;
  }
  // Frames until the message box has shown one more text; that text.
  std::string NextMessage(size_t before) {
    EXPECT_TRUE(FramesUntil([&] { return vr_MessageForm && vr_MessageForm->FShown.size() > before; }));
    return vr_MessageForm && vr_MessageForm->FShown.size() > before ? vr_MessageForm->FShown.back() : std::string();
  }
};

TEST_F(SectMergeVoteGatewayTest, TheProposalOpensTheVoteAndTheMergeClosesIt) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_MessageForm, nullptr);
  const int32_t own = vr_StageCtrl->OwnManId();
  // Two sects founded by others; the own character joins the first.
  gw.SendMessage(191, P().Byte(1).Int(own + 1).Word(kSect).Byte(1).Raw("Sect").Bytes());
  gw.SendMessage(191, P().Byte(1).Int(own + 2).Word(kOther).Byte(1).Raw("Other").Bytes());
  gw.SendMessage(191, P().Byte(10).Int(own).Word(kSect).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->MyFactionId() == kSect; }));
  gw.TakeReceived();

  size_t shown = vr_MessageForm->FShown.size();
  Vote();
  EXPECT_TRUE(LastNoticeIs(GBK("无并派状态 无法投票"))) << "no vote before the proposal";
  EXPECT_FALSE(vr_ConfirmForm && vr_ConfirmForm->Visible);

  gw.SendMessage(188, P().Byte(72).Word(kOther).Bytes());
  EXPECT_EQ(NextMessage(shown), GBK("Sect将并入Other 请去投票吧"));
  Vote();
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  EXPECT_EQ(vr_ConfirmForm->Prompt, GBK("确定要并派吗?"));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 158), std::vector<std::string>{vdtest::Bytes({158, 60, 1})});
  ASSERT_TRUE(FramesUntil([] { return vr_MyFactionForm == nullptr; }));

  gw.SendMessage(188, P().Byte(70).Word(kOther).Word(kSect).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->MyFactionId() == kOther; }));
  vr_NoteForm->FNotices.clear();
  Vote();
  EXPECT_TRUE(LastNoticeIs(GBK("无并派状态 无法投票"))) << "the merge ended the vote";
  EXPECT_TRUE(AwaitRequests(gw, 158, 1, 20).empty());
}

}  // namespace sect_merge_vote_gateway_test
