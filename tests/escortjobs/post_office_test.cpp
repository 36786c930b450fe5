// The post office: the job list (77/1) in its non-modal window, the choice of
// a job (67 with kind 1) and the hand-in (60) of the third bag's work item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/jobs/post_office_handle.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/escort_payloads.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "world/own/role.h"

namespace post_office_test {

using Strings = std::vector<std::string>;
using vdtest::PayloadBuilder;

// Visit and window are globals here too, so each test must leave none behind.
class PostOffice : public ::testing::Test {
 protected:
  // Ending the visit also closes its window, so no separate close is needed. The queues run while
  // w is still alive.
  ~PostOffice() override {
    TVQ_PostOfficeHandle::EndVisit();
    w.menus.ProcessQueues();
  }
  // Line is counted from the top of the box without regard to paging, so this suits only lines of
  // the first page.
  static void ClickLine(TVQ_PostOfficeWorkForm& Form, int32_t Line) {
    const TRect r = Form.FList->ScreenRect();
    Form.FList->LeftButtonDown(0, r.Left + 22, r.Top + 10 + Line * Form.FList->FLineHeight + 3);
  }

  vdtest::ShopWorld w;
  vdtest::ScopedItemRecords items{vdtest::EscortItems()};
};

TEST_F(PostOffice, AJobOfTheListIsTakenAndTheWindowCloses) {
  TVQ_PostOfficeHandle::Visit();
  ASSERT_NE(vr_PostOfficeWorkForm, nullptr);
  // The visit creates its window at once, but the menus get it only when the job list arrives with
  // message 77.
  EXPECT_FALSE(w.menus.IsRegistered(vr_PostOfficeWorkForm));
  // Shown on purpose, so that the check below proves the arriving list hides the talk window.
  w.talk.SetVisible(true);
  ASSERT_TRUE(w.Send(77, vdtest::JobListPayload(1, {800, 0})));
  TVQ_PostOfficeWorkForm& form = *vr_PostOfficeWorkForm;
  EXPECT_TRUE(w.menus.IsRegistered(&form));
  EXPECT_NE(form.Visible, 0);
  EXPECT_NE(w.menus.FModalForm, &form) << "not modal";
  EXPECT_FALSE(w.talk.Visible);
  EXPECT_EQ(form.FList->FLines,
            (Strings{GBK("报酬") + " 800 " + GBK("元的工作"), GBK("报酬") + " 0 " + GBK("元的工作")}));
  ClickLine(form, 1);
  EXPECT_TRUE(w.Requests().empty()) << "no reward, no request";
  EXPECT_EQ(vr_PostOfficeWorkForm, &form);
  ClickLine(form, 0);
  const Strings sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  // The serial is read after the click, so the request must carry the value the sender holds once
  // it has sent.
  EXPECT_EQ(sent[0].substr(0, 10), PayloadBuilder().Byte(67).Byte(1).Int(800).Int(w.sender.GetSerial()).Bytes());
  EXPECT_EQ(vr_PostOfficeWorkForm, nullptr);
  EXPECT_EQ(vr_PostOfficeHandle, nullptr);
  w.menus.ProcessQueues();
  EXPECT_FALSE(w.menus.IsRegistered(&form));
}

TEST_F(PostOffice, OnlyTheThirdBagsWorkItemCounts) {
  // 47084 is accepted and 47085, the next number, is not. kBothGoods counts as a work item here
  // and as job goods at the escort agency.
  EXPECT_TRUE(TVQ_PostOfficeHandle::IsWorkItem(47073));
  EXPECT_TRUE(TVQ_PostOfficeHandle::IsWorkItem(47084));
  EXPECT_TRUE(TVQ_PostOfficeHandle::IsWorkItem(vdtest::kBothGoods));
  EXPECT_FALSE(TVQ_PostOfficeHandle::IsWorkItem(47085));
  // In the fifth bag a work item is not found: the list opens, the hand-in
  // is refused and ends the visit.
  w.Give(vdtest::kFifthBagWork, 1, 1);
  TVQ_PostOfficeHandle::Visit();
  ASSERT_TRUE(w.Send(77, vdtest::JobListPayload(1, {500})));
  EXPECT_TRUE(w.menus.IsRegistered(vr_PostOfficeWorkForm));
  TVQ_PostOfficeHandle::Visit().SendDeliverRequest();
  EXPECT_EQ(w.Notices(), Strings{GBK("您的身上没有打工物品")});
  EXPECT_EQ(vr_PostOfficeHandle, nullptr);
  EXPECT_EQ(vr_PostOfficeWorkForm, nullptr) << "the window goes with the visit";
  // In the third bag it blocks the list and is handed in.
  w.noteForm.FNotices.clear();
  w.Give(vdtest::kWorkItem, 2, 3);
  TVQ_PostOfficeHandle::Visit();
  ASSERT_TRUE(w.Send(77, vdtest::JobListPayload(1, {500})));
  EXPECT_EQ(w.Notices(), Strings{GBK("您的身上已经有打工物品")});
  // The window object exists, since the visit made it, but the carried work item keeps the list
  // from being shown.
  EXPECT_FALSE(w.menus.IsRegistered(vr_PostOfficeWorkForm));
  w.Requests();
  TVQ_PostOfficeHandle::Visit().SendDeliverRequest();
  const Strings sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  // Code 60 is followed by the id, value and byte of the item as it was given: 2 and 3.
  EXPECT_EQ(sent[0].substr(0, 6), PayloadBuilder().Byte(60).Word(vdtest::kWorkItem).Word(2).Byte(3).Bytes());
  EXPECT_NE(vr_PostOfficeHandle, nullptr) << "a hand-in keeps the visit";
}

}  // namespace post_office_test
