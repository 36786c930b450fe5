// An escort visit left open by one service and found by the next: the NPC
// services run through the scene's effect runner, the windows they open close
// with the visit, whichever way it ends.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "data/item_table.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/npc_command_rows.h"
#include "support/payload_builder.h"
#include "support/trigger_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace escort_visits_test {

constexpr uint16_t kJobGoods = 47001;

std::vector<Item3Record> Goods() {
  Item3Record r;
  r.ItemId = kJobGoods;
  r.Kind = 20;  // the third bag
  return {r};
}

class EscortVisits : public ::testing::Test {
 protected:
  EscortVisits() {
    vr_CommandForm = &commands;
    oldQm_ = QM;
    QM = &qm;
    w.SetOwn(vdtest::kNpcRowOwnId);
    w.role.FMoney = 1000;
  }
  ~EscortVisits() override {
    TVQ_BodyGaurdHandle::EndVisit();
    w.ui.menus().ProcessQueues();
    vr_CommandForm = nullptr;
    QM = oldQm_;
  }

  // The NPC's service, as its trigger runs it.
  void Service(int32_t Number) {
    TKeld_Effect& e = w.scene.AddPendingEffect({});
    e.Kind = 19;
    e.Number = Number;
    w.scene.RunEffect();
    w.ui.menus().ProcessQueues();
  }
  void Reply(int32_t Index) {
    const TRect r = w.talk.FReplyRects[static_cast<size_t>(Index)];
    w.talk.LeftButtonDown(0, r.Left + 3, r.Top + 3);
  }
  void NoEscortWindow() {
    w.ui.menus().ProcessQueues();
    EXPECT_EQ(vr_BodyGaurdItemForm, nullptr);
    EXPECT_EQ(vr_BodyGaurdListCanSendForm, nullptr);
    EXPECT_EQ(vr_BodyGaurdReciveObjForm, nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  }

  vdtest::ScopedItemRecords records{Goods()};
  vdtest::TriggerWorld w;
  Tvr_CommandForm commands;
  TQM qm;
  TQM* oldQm_ = nullptr;
};

TEST_F(EscortVisits, TheItemWindowOverACancelledJobTalkClosesWithItsButton) {
  Service(6);
  ASSERT_TRUE(w.talk.Visible);
  Reply(3);  // 取消: the visit stays
  ASSERT_NE(vr_BodyGaurdHandle, nullptr);
  Service(4);
  ASSERT_NE(vr_BodyGaurdItemForm, nullptr);
  EXPECT_EQ(vr_BodyGaurdHandle->FKind, TVQ_BodyGaurdHandle::kSend);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_BodyGaurdItemForm);
  vr_BodyGaurdItemForm->FCloseButton->OnClick();
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  NoEscortWindow();
  EXPECT_EQ(commands.FItemWindowFlag, 1);
}

TEST_F(EscortVisits, TheRewardForADeliveryEndsTheServiceThatTookItsVisitOver) {
  ASSERT_NE(w.role.AddBagItem(kJobGoods, 3, 1, 0), 0);
  w.Take();
  Service(11);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 65) << "the goods handed in";
  Service(4);
  ASSERT_NE(vr_BodyGaurdItemForm, nullptr);
  w.stage.DispatchMessage(72, vdtest::PayloadBuilder().Int(1500).Int(0).Int(0).Bytes());
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  NoEscortWindow();
  // The goods handed in by the delivery leave the bag with the reward.
  EXPECT_EQ(w.role.CountItemEntries(kJobGoods), 0);
  EXPECT_EQ(w.role.FMoney, 1500u);
}

TEST_F(EscortVisits, ARefusedPreciousJobLeavesTheOpenVisitToItsReward) {
  ASSERT_NE(w.role.AddBagItem(kJobGoods, 3, 1, 0), 0);
  Service(11);
  w.Take();
  // Too little combat experience for precious goods: refused with its notice.
  const size_t shown = w.Notices().size();
  Service(26);
  const std::vector<std::string> notices = w.Notices();
  EXPECT_EQ(std::vector<std::string>(notices.begin() + static_cast<std::ptrdiff_t>(shown), notices.end()),
            std::vector<std::string>{GBK("实战经验不足100000,无法运送贵重镖")});
  EXPECT_TRUE(w.Take().empty());
  ASSERT_NE(vr_BodyGaurdHandle, nullptr);
  EXPECT_EQ(vr_BodyGaurdHandle->FKind, TVQ_BodyGaurdHandle::kDeliver);
  // The delivery's reward still takes the goods handed in.
  w.stage.DispatchMessage(72, vdtest::PayloadBuilder().Int(1500).Int(0).Int(0).Bytes());
  EXPECT_EQ(w.role.CountItemEntries(kJobGoods), 0);
  EXPECT_EQ(w.role.FMoney, 1500u);
}

}  // namespace escort_visits_test
