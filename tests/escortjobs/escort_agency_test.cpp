// The escort agency: sending picked items (pick order, runs of bytes, the
// fee), the waiting-items list with its multiple selection and the collect
// request, the job list and the precious-job thresholds, over the real visit
// and windows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "support/data_writers.h"
#include "support/escort_payloads.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "ui/marn_text_input_form.h"
#include "world/own/role.h"

namespace escort_agency_test {

using Strings = std::vector<std::string>;
using vdtest::PayloadBuilder;

// Runs one ShopWorld per test, while the visit and its windows hang on globals (the vr_ pointers)
// that outlive a test. Whatever a test leaves open must therefore be ended here, or the next test
// would start with it.
class EscortAgency : public ::testing::Test {
 protected:
  // The destructor body runs before w and items are destroyed, so the visit and the name prompt
  // still find their menus and item records when they close. ProcessQueues comes last, to finish
  // what the two closings have queued.
  ~EscortAgency() override {
    TVQ_BodyGaurdHandle::EndVisit();
    if (vr_MarnTextInputForm) vr_MarnTextInputForm->Close();
    w.menus.ProcessQueues();
  }

  // A reply of the talk window clicked.
  void Reply(int32_t Index) {
    // Index counts from 0: for the fee question 0 agrees and 1 declines. The click lands 3 pixels
    // inside the reply's rectangle, clear of its edge.
    const TRect r = w.talk.FReplyRects[static_cast<size_t>(Index)];
    w.talk.LeftButtonDown(0, r.Left + 3, r.Top + 3);
  }
  // The screen point of a line of a list box shown at its page.
  static TPoint LinePoint(const TVQ_MultiSelectListBox& Box, int32_t Line) {
    const TRect r = Box.ScreenRect();
    return TPoint{r.Left + 22, r.Top + 10 + (Line - Box.FTopLine) * Box.FLineHeight + 3};
  }
  static void Click(TVQ_MultiSelectListBox& Box, int32_t Line, TShiftState Shift = 0) {
    const TPoint p = LinePoint(Box, Line);
    Box.LeftButtonDown(Shift, p.X, p.Y);
  }
  // Asks only the lines below kSelectableLines, so a selection can be compared as a whole set, and
  // a line missing from the expected set fails as surely as an extra one.
  static std::set<int32_t> Selected(const TVQ_MultiSelectListBox& Box) {
    std::set<int32_t> lines;
    for (int32_t k = 0; k < TVQ_MultiSelectListBox::kSelectableLines; ++k)
      if (Box.IsSelected(k)) lines.insert(k);
    return lines;
  }
  // The item window of a sending visit on the third bag.
  TVQ_BodyGaurdItemForm& OpenItemWindow() {
    // OpenItemForm fills the global that the next line dereferences. Id has to be set before
    // TabClick, which turns the window to the bag that Id names.
    TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kSend).OpenItemForm();
    TVQ_BodyGaurdItemForm& form = *vr_BodyGaurdItemForm;
    form.Id = 3;
    form.TabClick();
    return form;
  }
  // Builds the expected request 61: code, receiver's name, item id, value, byte and count. One
  // request stands for Count items that share id, value and byte, so items with different bytes
  // need separate requests.
  std::string SendRequest(const std::string& Name, uint16_t Id, uint16_t Value, uint8_t Byte, uint8_t Count) {
    return PayloadBuilder().Byte(61).LText(Name).Word(Id).Word(Value).Byte(Byte).Byte(Count).Bytes();
  }

  // w is declared before items and so destroyed after it: the item records are taken back while
  // the world still exists.
  vdtest::ShopWorld w;
  vdtest::ScopedItemRecords items{vdtest::EscortItems()};
};

TEST_F(EscortAgency, ARightPickSendsTheRunsOfItsPickOrder) {
  // The bytes go in as 5, 7, 3, 7 and are picked as 3, 7, 5, 7: the lowest leads, but the rest is
  // not sorted, since 5 stands between the two sevens. A test that expected bag order or ascending
  // order would fail.
  for (uint8_t b : {5, 7, 3, 7}) w.Give(vdtest::kRice, 1, b);
  w.Give(vdtest::kRice, 2, 9);  // another value: not the same item
  w.role.FMoney = 1000;
  TVQ_BodyGaurdItemForm& form = OpenItemWindow();
  EXPECT_EQ(w.menus.FModalForm, &form);
  form.FSlots[0]->RightButtonDown(0, 0, 0);
  EXPECT_EQ(EscortPickBytes, (std::vector<uint8_t>{3, 7, 5, 7}));
  ASSERT_NE(vr_BodyGaurdHandle, nullptr);
  // Five rice lie in the bag, but the one with value 2 does not match the clicked slot, which
  // leaves 4.
  EXPECT_EQ(vr_BodyGaurdHandle->FCount, 4);
  ASSERT_TRUE(w.prompt.Visible);
  w.prompt.Confirm("9");  // more than found: the four found go
  EXPECT_EQ(vr_BodyGaurdItemForm, nullptr) << "the fee question replaced the item window";
  ASSERT_TRUE(w.talk.Visible);
  // The typed 9 is cut to the 4 found, and the fee follows the cut count: 4 times 100 is 400,
  // within the 1000 carried.
  EXPECT_EQ(w.talk.FPages[0], GBK("总共要") + "400" + GBK("元") + GBK("请问您愿意托镖吗?"));
  Reply(0);
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_MarnTextInputForm->Prompt, GBK("请输入对方姓名"));
  // Requests() hands over what was sent and empties the list. Calling it here drops anything
  // earlier, so the comparison below sees only what the OK click sends.
  w.Requests();
  vr_MarnTextInputForm->EditBox->SetText("Bob");
  vr_MarnTextInputForm->OkClick();
  // Only neighbours in pick order are joined. The two sevens are parted by the 5, so four requests
  // of one item each go out instead of three.
  EXPECT_EQ(w.Requests(),
            (Strings{SendRequest("Bob", vdtest::kRice, 1, 3, 1), SendRequest("Bob", vdtest::kRice, 1, 7, 1),
                     SendRequest("Bob", vdtest::kRice, 1, 5, 1), SendRequest("Bob", vdtest::kRice, 1, 7, 1)}));
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr) << "the visit closed";
}

TEST_F(EscortAgency, RunsOfEqualBytesGoAsOneRequestWithinTheTypedCount) {
  for (uint8_t b : {7, 7, 7, 2}) w.Give(vdtest::kRice, 1, b);
  w.role.FMoney = 1000;
  OpenItemWindow().FSlots[0]->RightButtonDown(0, 0, 0);
  // The typed 3 takes the first three of this order, 2, 7, 7, and leaves the last 7 behind. That
  // gives two runs: byte 2 once and byte 7 twice.
  EXPECT_EQ(EscortPickBytes, (std::vector<uint8_t>{2, 7, 7, 7}));
  w.prompt.Confirm("3");
  Reply(0);
  w.Requests();
  vr_MarnTextInputForm->EditBox->SetText("Bob");
  vr_MarnTextInputForm->OkClick();
  EXPECT_EQ(w.Requests(),
            (Strings{SendRequest("Bob", vdtest::kRice, 1, 2, 1), SendRequest("Bob", vdtest::kRice, 1, 7, 2)}));
}

TEST_F(EscortAgency, FeesAndRefusedPicks) {
  struct Row {
    uint16_t item;
    int64_t fee;
  };
  // These are fees for a single item; the question shown to the player multiplies them by the
  // count, as with the 400 for four rice above.
  for (const Row& r : std::vector<Row>{
           {vdtest::kRice, 100}, {vdtest::kPrice1999, 100}, {vdtest::kPrice4000, 200}, {vdtest::kPrice10000, 500}})
    EXPECT_EQ(TVQ_BodyGaurdHandle::FeePerItem(r.item), r.fee) << r.item;

  // A left pick of an item never given away, of an activated one, and one
  // the money does not cover: the item window stays.
  w.Give(vdtest::kKeptOnly, 0, 1);
  w.Give(vdtest::kLamp, 0, 232);
  w.Give(vdtest::kPrice10000, 0, 1);
  // One short of the 500 that the third item costs, so its refusal tests the boundary; the 500 set
  // further down is just enough.
  w.role.FMoney = 499;
  TVQ_BodyGaurdItemForm& form = OpenItemWindow();
  // The slots follow the order of the Give calls, so the three notices compared below also show
  // which item got which refusal.
  for (int slot = 0; slot < 3; ++slot) form.FSlots[static_cast<size_t>(slot)]->LeftButtonDown(0, 0, 0);
  EXPECT_EQ(w.Notices(), (Strings{GBK("此物品不可托送"), GBK("该物品已启用，无法执行此动作"), GBK("您的钱不够喔")}));
  EXPECT_EQ(vr_BodyGaurdItemForm, &form);
  EXPECT_FALSE(w.talk.Visible);
  // The waist pack with things on it is not picked at all.
  w.role.FWaistPack[0].ItemId = vdtest::kRice;
  w.Give(vdtest::kPouch, 0, 1);
  form.FSlots[3]->LeftButtonDown(0, 0, 0);
  // Only the newest notice is compared, because the three earlier refusals have not been cleared.
  EXPECT_EQ(w.Notices().back(), GBK("请先卸下霹雳腰包上的东西"));
  // Declining the fee ends the visit.
  w.role.FMoney = 500;
  form.FSlots[2]->LeftButtonDown(0, 0, 0);
  ASSERT_TRUE(w.talk.Visible);
  Reply(1);
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  EXPECT_TRUE(w.Requests().empty());
}

// A pick that stops short of the fee question (the money does not cover it,
// or its count is answered with nothing) leaves the item window open; the
// next pick is quoted and sent alone, not behind the stopped one.
TEST_F(EscortAgency, APickAfterARefusedOneSendsOnlyTheNewPick) {
  struct Row {
    const char* what;
    uint32_t money;
    platform::MouseButton firstButton;
    const char* typedCount;  // answer of the count prompt, nullptr: none asked
  };
  // In the first row 300 is below the first item's fee of 500 but above the second's 100, so only
  // the first pick can fail. In the second row 1000 covers both, so the typed 0 alone stops the
  // first pick.
  const Row rows[] = {
      {"the money covers no fee of the first pick", 300, platform::MouseButton::Left, nullptr},
      {"the first pick's count is answered with 0", 1000, platform::MouseButton::Right, "0"},
  };
  // The mouse to the point, a frame's painting for the hover, then a click.
  auto clickAt = [this](TPoint P, platform::MouseButton Button) {
    // The click goes through the menus rather than straight to a slot's handler, so they decide
    // which window and control receive it, as they do for a real mouse.
    w.menus.SetMousePos(P.X, P.Y);
    w.menus.BeginFrame();
    w.menus.PaintAll();
    w.menus.MouseDown(Button, 0, P.X, P.Y);
    w.menus.MouseUp(Button, 0, P.X, P.Y);
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Index 2 is the third bag. It is emptied for each row so that the two items land in slots 0
    // and 1 again.
    w.role.FBags[2] = Tvr_Role::TBag{};
    w.Give(vdtest::kPrice10000, 0, 1);  // a fee of 500
    w.Give(vdtest::kRice, 1, 7);        // a fee of 100
    w.role.FMoney = r.money;
    TVQ_BodyGaurdItemForm& form = OpenItemWindow();
    const TRect first = form.FSlots[0]->ScreenRect();
    const TRect second = form.FSlots[1]->ScreenRect();
    clickAt(TPoint{first.Left + 18, first.Top + 18}, r.firstButton);
    if (r.typedCount) {
      ASSERT_TRUE(w.prompt.Visible);
      w.prompt.Confirm(r.typedCount);
    }
    ASSERT_EQ(vr_BodyGaurdItemForm, &form) << "the item window stays for another pick";
    EXPECT_FALSE(w.talk.Visible);
    clickAt(TPoint{second.Left + 18, second.Top + 18}, platform::MouseButton::Left);
    ASSERT_TRUE(w.talk.Visible);
    // The amount shows that nothing of the stopped pick is left: had its 500 been kept, the
    // question would name 600.
    EXPECT_EQ(w.talk.FPages[0], GBK("总共要") + "100" + GBK("元") + GBK("请问您愿意托镖吗?"));
    const TRect yes = w.talk.FReplyRects[0];
    clickAt(TPoint{yes.Left + 3, yes.Top + 3}, platform::MouseButton::Left);
    ASSERT_NE(vr_MarnTextInputForm, nullptr);
    w.Requests();
    vr_MarnTextInputForm->EditBox->SetText("Bob");
    vr_MarnTextInputForm->OkClick();
    EXPECT_EQ(w.Requests(), (Strings{SendRequest("Bob", vdtest::kRice, 1, 7, 1)}));
    EXPECT_EQ(vr_BodyGaurdHandle, nullptr) << "the visit closed";
    // Lets the closed windows leave the menus before the next row opens its own.
    w.menus.ProcessQueues();
  }
}

TEST_F(EscortAgency, WaitingItemsAreChosenWithShiftCtrlAndTheRightButton) {
  TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kCollect).SendPickupListRequest();
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({62})});
  std::vector<vdtest::EscortWaiting> waiting;
  for (uint8_t k = 0; k < 20; ++k) waiting.push_back({"Ann", vdtest::kRice, 1, k});
  ASSERT_TRUE(w.Send(73, vdtest::EscortWaitingPayload(waiting)));
  ASSERT_NE(vr_BodyGaurdReciveObjForm, nullptr);
  TVQ_BodyGaurdReciveObjForm& form = *vr_BodyGaurdReciveObjForm;
  TVQ_BodyGaurdListBox& box = *form.FList;
  EXPECT_EQ(w.menus.FModalForm, &form);
  // An OK without a chosen line sends nothing and keeps the window.
  form.ConfirmClick();
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(vr_BodyGaurdReciveObjForm, &form);

  struct Step {
    const char* what;
    int32_t line;
    TShiftState shift;
    bool right;
    std::set<int32_t> selected;
    int32_t anchor;
  };
  const std::vector<Step> steps = {
      {"a click", 2, 0, false, {2}, 2},
      {"Shift four lines lower", 6, platform::ssShift | platform::ssLeft, false, {2, 3, 4, 5, 6}, 6},
      {"Ctrl adds one", 9, platform::ssCtrl, false, {2, 3, 4, 5, 6, 9}, 9},
      {"the right button on the anchor", 9, 0, true, {2, 3, 4, 5, 6}, 6},
      {"the right button elsewhere", 3, 0, true, {2, 4, 5, 6}, 6},
      {"Shift upwards", 0, platform::ssShift, false, {0, 1, 2, 3, 4, 5, 6}, 0},
      {"a plain click leaves one", 4, 0, false, {4}, 4},
      {"Ctrl adds another", 11, platform::ssCtrl, false, {4, 11}, 11},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const TPoint p = LinePoint(box, s.line);
    if (s.right)
      box.RightButtonDown(s.shift, p.X, p.Y);
    else
      box.LeftButtonDown(s.shift, p.X, p.Y);
    EXPECT_EQ(Selected(box), s.selected);
    EXPECT_EQ(box.FAnchor, s.anchor);
  }
  // A click beside every line changes nothing.
  box.LeftButtonDown(0, box.ScreenRect().Left + 2, box.ScreenRect().Top + 2);
  EXPECT_EQ(Selected(box), (std::set<int32_t>{4, 11}));

  form.ConfirmClick();
  const Strings sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 4u);
  EXPECT_EQ(sent[0][0], 63);
  EXPECT_EQ(sent[0].substr(2), vdtest::Bytes({5, 12})) << "1-based line numbers in line order";
  EXPECT_EQ(vr_BodyGaurdReciveObjForm, nullptr);
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  w.menus.ProcessQueues();
  // After the queues have run the window may be gone, so form serves only as an address to look up
  // and is not read.
  EXPECT_FALSE(w.menus.IsRegistered(&form));
}

TEST_F(EscortAgency, PagesOfFourteenAndTheLastSelectableLine) {
  TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kCollect);
  for (int32_t count : {13, 14}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(w.Send(73, vdtest::EscortWaitingPayload(std::vector<vdtest::EscortWaiting>(
                               static_cast<size_t>(count), {"A", vdtest::kRice, 1, 1}))));
    TVQ_BodyGaurdReciveObjForm& form = *vr_BodyGaurdReciveObjForm;
    form.PageDown();
    EXPECT_EQ(form.FList->FTopLine, count == 14 ? 14 : 0);
    form.PageUp();
    EXPECT_EQ(form.FList->FTopLine, 0);
  }
  // 250 lines: the lines past 240 take no click.
  ASSERT_TRUE(
      w.Send(73, vdtest::EscortWaitingPayload(std::vector<vdtest::EscortWaiting>(250, {"A", vdtest::kRice, 1, 1}))));
  TVQ_BodyGaurdReciveObjForm& form = *vr_BodyGaurdReciveObjForm;
  TVQ_BodyGaurdListBox& box = *form.FList;
  for (int k = 0; k < 17; ++k) form.PageDown();
  ASSERT_EQ(box.FTopLine, 238);
  Click(box, 239);
  // The Shift click past the limit is ignored as a whole: it neither extends the selection as far
  // as 239 allows nor moves the anchor, and the next Shift click still starts from 239.
  Click(box, 245, platform::ssShift);
  EXPECT_EQ(Selected(box), std::set<int32_t>{239});
  EXPECT_EQ(box.FAnchor, 239);
  Click(box, 238, platform::ssShift);
  EXPECT_EQ(Selected(box), (std::set<int32_t>{238, 239}));
}

TEST_F(EscortAgency, AJobIsChosenFromTheListOfItsKind) {
  TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kJob).AskJobKind();
  ASSERT_TRUE(w.talk.Visible);
  EXPECT_EQ(w.talk.FReplyCount, 4);
  Reply(1);
  // The reply's index is not the job kind: the second reply asks for kind 3, and the server's list
  // carries the same kind.
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({64, 3})});
  ASSERT_TRUE(w.Send(77, vdtest::JobListPayload(3, {800, 0, 1200})));
  TVQ_BodyGaurdListCanSendForm* first = vr_BodyGaurdListCanSendForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FList->FLines,
            (Strings{GBK("报酬") + " 800 " + GBK("元的工作"), GBK("报酬") + " 0 " + GBK("元的工作"),
                     GBK("报酬") + "1200 " + GBK("元的工作")}));
  // A second list closes the first before the new one is made modal.
  ASSERT_TRUE(w.Send(77, vdtest::JobListPayload(3, {800, 0, 1200})));
  TVQ_BodyGaurdListCanSendForm& list = *vr_BodyGaurdListCanSendForm;
  EXPECT_NE(&list, first);
  EXPECT_FALSE(w.menus.IsRegistered(first));
  EXPECT_EQ(w.menus.FModalForm, &list);
  Click(*list.FList, 1);
  EXPECT_TRUE(w.Requests().empty()) << "a job without a reward";
  EXPECT_EQ(vr_BodyGaurdListCanSendForm, &list);
  // Taken before the click, because sending changes the serial. The request is compared with the
  // serial held afterwards, so it must carry the new one.
  const int32_t serialBefore = w.sender.GetSerial();
  Click(*list.FList, 2);
  const Strings sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  // Ten bytes are compared: code, kind, a four-byte reward and a four-byte serial. Whatever
  // follows them is not checked.
  EXPECT_EQ(sent[0].substr(0, 10),
            PayloadBuilder().Byte(67).Byte(3).Int(1200).Int(w.sender.GetSerial()).Bytes().substr(0, 10));
  EXPECT_NE(w.sender.GetSerial(), serialBefore);
  EXPECT_EQ(vr_BodyGaurdListCanSendForm, nullptr);
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
  // The job's goods arrive with message 76 (no visit is left to end).
  ASSERT_TRUE(w.Send(76, PayloadBuilder().Word(vdtest::kJobGoods).Word(1).Byte(1).Int(30).Bytes()));
  EXPECT_EQ(w.Count(vdtest::kJobGoods), 1);
  // Carrying job goods: no job talk, the visit closes.
  TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kJob).AskJobKind();
  EXPECT_EQ(w.Notices().back(), GBK("您的身上已经有打工物品"));
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
}

TEST_F(EscortAgency, PreciousJobThresholds) {
  struct Row {
    const char* what;
    uint32_t combat, fame, practice;
    uint16_t carried;
    std::string notice;  // empty: allowed
  };
  // The thresholds are inclusive: 100000, 100 and 100 pass. Each short row lowers a single value
  // by one, so its notice can only come from that check. The last two rows meet all thresholds and
  // differ only in the carried mark.
  const std::vector<Row> rows = {
      {"all at the thresholds", 100000, 100, 100, 0, ""},
      {"combat experience short", 99999, 100, 100, 0, GBK("实战经验不足100000,无法运送贵重镖")},
      {"fame short", 100000, 99, 100, 0, GBK("名声不足100,无法运送贵重镖")},
      {"practice short", 100000, 100, 99, 0, GBK("江湖历练不足100,无法运送贵重镖")},
      {"the no-precious mark", 100000, 100, 100, vdtest::kNoPreciousMark, GBK("目前没有贵重镖可供运送...")},
      {"the precious mark", 100000, 100, 100, vdtest::kPreciousMark, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Notices, bag and visit are renewed for each row; otherwise an earlier row's notice or mark
    // would decide this one.
    w.noteForm.FNotices.clear();
    w.role.FCombatExp = r.combat;
    w.role.FFame = r.fame;
    w.role.FWorldExp = r.practice;
    w.role.FBags[2] = Tvr_Role::TBag{};
    if (r.carried != 0) w.Give(r.carried, 0, 0);
    TVQ_BodyGaurdHandle& visit = TVQ_BodyGaurdHandle::NewVisit(TVQ_BodyGaurdHandle::kJob);
    EXPECT_EQ(visit.CanCarryPrecious(), r.notice.empty());
    EXPECT_EQ(w.Notices(), r.notice.empty() ? Strings{} : Strings{r.notice});
  }
  // A precious visit in place of one whose job list is open closes that list.
  TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kJob).AskPreciousJobKind();
  EXPECT_EQ(w.talk.FReplyCount, 3);
  Reply(0);
  EXPECT_EQ(w.Requests().back(), vdtest::Bytes({64, 6}));
  ASSERT_TRUE(w.Send(77, vdtest::JobListPayload(6, {5000})));
  // Kept to ask the menus about this window once it is closed; from then on the pointer must not
  // be dereferenced.
  TVQ_BodyGaurdListCanSendForm* list = vr_BodyGaurdListCanSendForm;
  ASSERT_NE(list, nullptr);
  TVQ_BodyGaurdHandle::NewVisit(TVQ_BodyGaurdHandle::kJob);
  EXPECT_EQ(vr_BodyGaurdListCanSendForm, nullptr);
  EXPECT_FALSE(w.menus.IsRegistered(list));
  // A closed list still held as the modal window would keep the other windows from getting input.
  EXPECT_EQ(w.menus.FModalForm, nullptr);
}

TEST_F(EscortAgency, JobGoodsAreFoundInTheThirdThenTheFifthBag) {
  TVQ_BodyGaurdHandle& visit = TVQ_BodyGaurdHandle::Visit(TVQ_BodyGaurdHandle::kDeliver);
  EXPECT_FALSE(visit.HasJobGoods());
  w.Give(vdtest::kFifthBagGoods, 2, 3);
  // HasJobGoods does more than answer: it stores the item it found in FJobGoodsId, so it must be
  // called again after the bags change.
  ASSERT_TRUE(visit.HasJobGoods());
  EXPECT_EQ(visit.FJobGoodsId, vdtest::kFifthBagGoods);
  w.Give(vdtest::kBothGoods, 4, 5);
  ASSERT_TRUE(visit.HasJobGoods());
  EXPECT_EQ(visit.FJobGoodsId, vdtest::kBothGoods) << "the third bag first";
  EXPECT_FALSE(TVQ_BodyGaurdHandle::IsJobGoods(vdtest::kWorkItem));
  w.Requests();
  visit.SendDeliverRequest();
  const Strings sent = w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  // Six bytes: the code 65, then the id, value and byte of the goods from the third bag, not those
  // of the goods given first.
  EXPECT_EQ(sent[0].substr(0, 6), PayloadBuilder().Byte(65).Word(vdtest::kBothGoods).Word(4).Byte(5).Bytes());
  EXPECT_EQ(vr_BodyGaurdHandle, &visit) << "a delivering visit stays";
  // The reward takes the goods out of the bag and ends the visit.
  ASSERT_TRUE(w.Send(72, PayloadBuilder().Int(0).Int(0).Int(0).Bytes()));
  // The goods leave the bag with the server's message 72, not when the request is sent.
  EXPECT_EQ(w.Count(vdtest::kBothGoods), 0);
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
}

}  // namespace escort_agency_test
