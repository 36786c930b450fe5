// A window whose show waits in the window manager's queue loses that show
// when a question takes the modal from it before the queue runs: the message
// box of one batch and the talk window of the frame before stay hidden, the
// question stands on top and its Cancel answers it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_session.h"
#include "platform/code_page.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/talk_form.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

class DemoQueuedShow : public DemoSession {
 protected:
  // The topmost shown window.
  static const Tvr_GrBasic* TopShown() {
    const Tvr_GrBasic* top = nullptr;
    for (size_t i = 0; i < MenuHandler->Forms().size(); ++i)
      if (MenuHandler->Forms()[i]->Visible) top = MenuHandler->Forms()[i];
    return top;
  }
  // The inn's rest offer (code 139 with its price).
  static std::string RestOffer() { return vdtest::PacketA(139, vdtest::PayloadBuilder().Int(50)); }
  void SendRestOffer() { gw->SendFrame(RestOffer()); }
  // The question stands on top, holds the modal and its Cancel answers it:
  // the dialog goes, the modal with it, and no rest is asked for.
  void ExpectTheQuestionAnswerable() {
    ASSERT_TRUE(vr_ConfirmForm->Visible);
    EXPECT_EQ(MenuHandler->FModalForm, vr_ConfirmForm);
    EXPECT_EQ(TopShown(), vr_ConfirmForm) << "the question on top";
    seen.clear();
    Click(vr_ConfirmForm->CancelButton);
    ASSERT_TRUE(Until([] { return !vr_ConfirmForm->Visible; }, 20)) << "the Cancel answers the question";
    EXPECT_EQ(MenuHandler->FModalForm, nullptr);
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    EXPECT_FALSE(Sent(87)) << "Cancel asks for no rest";
  }
};

// The sign-up's failure (169, sub-code 2) shows the message box and the inn's
// offer comes in the same batch.
TEST_F(DemoQueuedShow, AMessageBoxOfTheSameBatchStaysUnderTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_FALSE(vr_MessageForm->Visible);
  const size_t shownBefore = vr_MessageForm->FShown.size();
  // Both frames in one write: the client reads them in one tick.
  gw->SendRaw(vdtest::ServerFrame(vdtest::PacketA(169, vdtest::PayloadBuilder().Byte(2))) +
              vdtest::ServerFrame(RestOffer()));
  ASSERT_TRUE(Until([] { return vr_ConfirmForm->Visible != 0; }, 50)) << "the question";
  ASSERT_EQ(vr_MessageForm->FShown.size(), shownBefore + 1);
  EXPECT_EQ(vr_MessageForm->FShown.back(), GBK("报名失败！"));
  Serve(), Frame(true);
  EXPECT_FALSE(vr_MessageForm->Visible) << "the box gave the modal up and its show with it";
  ExpectTheQuestionAnswerable();
}

// A click on the keeper runs his talk effect, which queues the talk window's
// show; the offer comes before the queues run.
TEST_F(DemoQueuedShow, ATalkWindowWaitingForItsShowStaysUnderTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  const Tvr_NPC* keeper = vr_NPCManager->FindByNumber(vdtest::kDemoNpcSlot);
  ASSERT_NE(keeper, nullptr);
  ClickFigure(keeper->FX - vr_MapCtrl->FViewX, keeper->FY - vr_MapCtrl->FViewY - 45);
  ASSERT_TRUE(Until([] { return MenuHandler->FModalForm == vr_TalkForm; }, 50)) << "the talk takes the modal";
  ASSERT_FALSE(vr_TalkForm->Visible) << "its show still queued";
  SendRestOffer();
  ASSERT_TRUE(Until([] { return vr_ConfirmForm->Visible != 0; }, 50)) << "the question";
  Serve(), Frame(true);
  EXPECT_FALSE(vr_TalkForm->Visible) << "the talk gave the modal up and its show with it";
  ExpectTheQuestionAnswerable();
}

}  // namespace e2e
