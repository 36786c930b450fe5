// The ways a service answer, a pick or a dialog's answer left the modality
// on a window nobody sees, so that the client took no click: an answer that
// hides the NPC talk, a storage quote or a withdrawal count whose window has
// gone, the safe box and logistics lists under their dialogs, the quiz's
// answer and the own man's travel show that never starts. After each
// sequence a click on the bare map walks the own man again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bank/bank_list_box.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/escort_payloads.h"
#include "support/event_payloads.h"
#include "support/ground_click.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace modal_release_test {

using platform::MouseButton;
using vdtest::kRice;
using vdtest::PayloadBuilder;

constexpr uint16_t kHerb = 2001;  // an item the safe box and the logistics centre name

std::vector<Item3Record> Items() {
  std::vector<Item3Record> items = vdtest::ShopItems();
  Item3Record herb = vdtest::MakeKindItem(kHerb, 0);
  herb.Name.assign("herb");
  items.push_back(herb);
  return items;
}

// The shop world with the shared choice window, and the bare map under the
// window manager.
class Services {
 public:
  Services() {
    vr_MarnForm = &choice;
    w.menus.RegisterForm(&choice);
  }
  ~Services() {
    TVQ_PostOfficeHandle::EndVisit();
    TVQ_BodyGaurdHandle::EndVisit();
    if (vr_ApplyStrongBox) {
      w.menus.UnregisterForm(vr_ApplyStrongBox);
      delete vr_ApplyStrongBox;
    }
    if (vr_SivoStitchQA) {
      w.menus.UnregisterForm(vr_SivoStitchQA);
      delete vr_SivoStitchQA;
    }
    w.menus.ProcessQueues();
    w.menus.UnregisterForm(&choice);
    vr_MarnForm = nullptr;
  }

  // An NPC's talk with a reply, open and modal as the services' talks are.
  void OpenTalk() {
    w.talk.Clear();
    w.talk.SetReplies(1, {"ok"});
    w.talk.SetFirstPage("page");
    w.talk.ShowWithCallback([](int32_t) {});
  }
  // A left or right press and release on Control, as the window manager
  // gets them with Control under the mouse.
  void Press(Tvr_GrBasic& Control, int32_t X, int32_t Y, MouseButton Button = MouseButton::Left) {
    w.menus.FHoverObject = &Control;
    w.menus.MouseDown(Button, 0, X, Y);
    w.menus.MouseUp(Button, 0, X, Y);
    w.menus.FHoverObject = nullptr;
  }
  void PressCentre(Tvr_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    Press(Control, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Line 0 of the shown choice list, picked with Button.
  void PickFirstLine(MouseButton Button) {
    const TRect r = choice.RowRect(0);
    Press(choice, r.Left + 2, r.Top + 2, Button);
  }
  // The server closes the shared choice window (191/96) under a dialog.
  void CloseListFromTheServer() {
    ASSERT_TRUE(w.Send(191, PayloadBuilder().Byte(96).Bytes()));
    ASSERT_FALSE(choice.Visible);
  }
  // The list shown and modal: its close button closes it.
  void CloseListByItsButton() {
    ASSERT_TRUE(choice.Visible) << "the list stays open under its dialogs";
    ASSERT_EQ(w.menus.FModalForm, &choice) << "and takes the modality back";
    PressCentre(*choice.FCloseButton);
    EXPECT_FALSE(choice.Visible);
  }

  vdtest::ShopWorld w;
  vdtest::ScopedItemRecords records{Items()};
  TMarn_Form choice;
  vdtest::GroundClick ground{w, w.menus};
};

// -- The NPC talk hidden by an answer ----------------------------------------------------

TEST(ModalRelease, AnAnswerThatHidesTheTalkGivesItsModalityBack) {
  struct Row {
    const char* what;
    std::function<void()> visit;
    uint8_t code;
    std::string payload;
  };
  const std::vector<Row> rows = {
      {"72, the job reward", [] {}, 72, PayloadBuilder().Int(0).Int(0).Int(0).Bytes()},
      {"26/11, the wrong place", [] { TVQ_PostOfficeHandle::Visit(); }, 26, PayloadBuilder().Byte(11).Bytes()},
      {"26/15, the receiver's goods full", [] { TVQ_BodyGaurdHandle::Visit(1); }, 26,
       PayloadBuilder().Byte(15).Bytes()},
      {"26/16, nothing to collect", [] { TVQ_BodyGaurdHandle::Visit(5); }, 26, PayloadBuilder().Byte(16).Bytes()},
      {"26/17, not money enough", [] { TVQ_BodyGaurdHandle::Visit(1); }, 26, PayloadBuilder().Byte(17).Bytes()},
      {"26/18, no such player", [] { TVQ_BodyGaurdHandle::Visit(1); }, 26, PayloadBuilder().Byte(18).Bytes()},
      {"26/19, the server's store full", [] { TVQ_BodyGaurdHandle::Visit(1); }, 26, PayloadBuilder().Byte(19).Bytes()},
      {"26/22, the deposit short", [] { TVQ_BodyGaurdHandle::Visit(1); }, 26, PayloadBuilder().Byte(22).Bytes()},
      {"40, no money deposited", [] { GetBankHandle().FAction = 0; }, 40, PayloadBuilder().Int(0).Bytes()},
      {"77/1, the post office's jobs", [] { TVQ_PostOfficeHandle::Visit(); }, 77, vdtest::JobListPayload(1, {800})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Services t;
    row.visit();
    t.OpenTalk();
    ASSERT_EQ(t.w.menus.FModalForm, &t.w.talk);
    EXPECT_FALSE(t.ground.Walks()) << "the talk holds the clicks";
    ASSERT_TRUE(t.w.Send(row.code, row.payload));
    EXPECT_FALSE(t.w.talk.Visible);
    EXPECT_TRUE(t.ground.Walks());
  }
}

TEST(ModalRelease, TheJobListTakesItsClickOnceTheTalkIsHidden) {
  Services t;
  TVQ_PostOfficeHandle::Visit();
  t.OpenTalk();
  ASSERT_TRUE(t.w.Send(77, vdtest::JobListPayload(1, {800})));
  ASSERT_NE(vr_PostOfficeWorkForm, nullptr);
  t.w.menus.ProcessQueues();
  t.w.Requests();
  const auto& list = *vr_PostOfficeWorkForm->FList;
  const TRect r = list.ScreenRect();
  t.Press(*vr_PostOfficeWorkForm->FList, r.Left + 22, r.Top + 10 + 3);
  const std::vector<std::string> sent = t.w.Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 67);
  EXPECT_TRUE(t.ground.Walks());
}

// -- The bank's storage window and withdrawal list ----------------------------------------

// A quote that comes after the visit ended makes a new storage window, never
// shown: neither the count prompt's answer nor the fee confirmation's makes
// it modal.
TEST(ModalRelease, ALateStorageQuoteLeavesNoWindowModal) {
  struct Row {
    const char* what;
    std::function<void(Services&)> answer;
  };
  const std::vector<Row> rows = {
      {"the count prompt cancelled", [](Services& t) { t.w.prompt.Cancel(); }},
      {"a count above the pieces held", [](Services& t) { t.w.prompt.Confirm("9"); }},
      {"the fee confirmed",
       [](Services& t) {
         t.w.prompt.Confirm("1");
         ASSERT_TRUE(t.w.confirm.Visible);
         t.w.confirm.OkClick();
       }},
      {"the fee refused",
       [](Services& t) {
         t.w.prompt.Confirm("1");
         ASSERT_TRUE(t.w.confirm.Visible);
         t.w.confirm.CancelClick();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Services t;
    t.w.Give(kRice, 1, 7);
    GetBankHandle();
    ShowBankItemForm();
    vr_StorageLimit = 1;  // as the window's pick of the one rice leaves it
    EndBankVisit();
    t.w.menus.ProcessQueues();
    ASSERT_TRUE(t.w.Send(136, PayloadBuilder().Word(kRice).Word(1).Byte(7).Int(10).Bytes()));
    ASSERT_TRUE(t.w.prompt.Visible);
    row.answer(t);
    EXPECT_NE(t.w.menus.FModalForm, vr_BankItemForm);
    EXPECT_TRUE(t.ground.Walks());
  }
}

TEST(ModalRelease, AWithdrawalCountAfterTheListWasEmptiedLeavesNoWindowModal) {
  for (const bool cancelled : {true, false}) {
    SCOPED_TRACE(cancelled ? "the count cancelled" : "a count typed");
    Services t;
    GetBankHandle().FAction = 1;
    ASSERT_TRUE(t.w.Send(40, PayloadBuilder().Int(0).Word(kRice).Word(1).Byte(7).Word(4).Bytes()));
    TVQ_BankReciveObjForm& list = *vr_BankReciveObjForm;
    ASSERT_TRUE(list.Visible);
    ASSERT_EQ(t.w.menus.FModalForm, &list);
    // The right click on the first line asks how many.
    const TRect r = list.FList->ScreenRect();
    t.Press(*list.FList, r.Left + 22, r.Top + 10 + 5, MouseButton::Right);
    ASSERT_TRUE(t.w.prompt.Visible);
    // The bank's contents come again, empty: the list is hidden.
    ASSERT_TRUE(t.w.Send(40, PayloadBuilder().Int(0).Bytes()));
    EXPECT_FALSE(list.Visible);
    if (cancelled)
      t.w.prompt.Cancel();
    else
      t.w.prompt.Confirm("3");
    EXPECT_NE(t.w.menus.FModalForm, &list);
    EXPECT_TRUE(t.ground.Walks());
  }
}

// -- The safe box and the logistics centre -------------------------------------------------

// The box's list (185/36) stays open under the code dialog a left pick opens
// and the count prompt a right pick opens; their Cancel gives it the
// modality back, and its close button ends it. A list the server closed
// meanwhile (191/96) does not take the modality back.
TEST(ModalRelease, TheSafeBoxListStaysOpenUnderItsDialogs) {
  struct Row {
    const char* what;
    MouseButton button;
    bool closedUnder;
    std::function<void(Services&)> cancel;
  };
  const auto codeCancelled = [](Services&) {
    ASSERT_NE(vr_ApplyStrongBox, nullptr);
    ASSERT_TRUE(vr_ApplyStrongBox->Visible);
    vr_ApplyStrongBox->Close();
  };
  const auto countCancelled = [](Services& t) {
    ASSERT_TRUE(t.w.prompt.Visible);
    t.w.prompt.Cancel();
  };
  const std::vector<Row> rows = {
      {"the code dialog of a left pick", MouseButton::Left, false, codeCancelled},
      {"the count prompt of a right pick", MouseButton::Right, false, countCancelled},
      {"the code dialog, the list closed under it", MouseButton::Left, true, codeCancelled},
      {"the count prompt, the list closed under it", MouseButton::Right, true, countCancelled},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Services t;
    ASSERT_TRUE(t.w.Send(185, PayloadBuilder().Byte(36).Word(kHerb).Word(0).Byte(1).Word(3).Bytes()));
    ASSERT_TRUE(t.choice.Visible);
    t.PickFirstLine(row.button);
    if (row.closedUnder) t.CloseListFromTheServer();
    row.cancel(t);
    t.w.menus.ProcessQueues();
    if (!row.closedUnder) t.CloseListByItsButton();
    EXPECT_NE(t.w.menus.FModalForm, &t.choice);
    EXPECT_TRUE(t.ground.Walks());
  }
}

// The bank goods to store (188/48) and another centre's goods (188/51): after
// a pick, the amount prompt's Cancel or 0 and the confirmation's answer give
// the list, still open, its modality back; a list the server closed
// meanwhile (191/96) does not take it back.
TEST(ModalRelease, TheLogisticsListsStayOpenUnderTheirPrompts) {
  struct Row {
    const char* what;
    std::string list;
    bool closedUnder;
    std::function<void(Services&)> answer;
  };
  const std::string bank = PayloadBuilder().Byte(48).Word(1).Word(kHerb).Word(0).Word(5).Bytes();
  const std::string other = PayloadBuilder().Byte(51).Int(601).Byte(1).Raw("a").Word(1).Word(kHerb).Word(0).Word(5);
  const auto cancelled = [](Services& t) {
    ASSERT_TRUE(t.w.prompt.Visible);
    t.w.prompt.Cancel();
  };
  const auto amount = [](const std::string& Typed) {
    return [Typed](Services& t) {
      ASSERT_TRUE(t.w.prompt.Visible);
      t.w.prompt.Confirm(Typed);
    };
  };
  const auto confirmed = [](bool OK) {
    return [OK](Services& t) {
      ASSERT_TRUE(t.w.prompt.Visible);
      t.w.prompt.Confirm("2");
      ASSERT_TRUE(t.w.confirm.Visible);
      if (OK)
        t.w.confirm.OkClick();
      else
        t.w.confirm.CancelClick();
    };
  };
  const std::vector<Row> rows = {
      {"48, the amount prompt cancelled", bank, false, cancelled},
      {"48, an amount of 0", bank, false, amount("0")},
      {"48, the store confirmed", bank, false, confirmed(true)},
      {"48, the store refused", bank, false, confirmed(false)},
      {"51, the amount prompt cancelled", other, false, cancelled},
      {"51, the take confirmed", other, false, confirmed(true)},
      {"48, the list closed under the prompt", bank, true, cancelled},
      {"51, the list closed before the take is confirmed", other, true, confirmed(true)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Services t;
    t.w.role.FMoney = 100000;
    ASSERT_TRUE(t.w.Send(188, row.list));
    ASSERT_TRUE(t.choice.Visible);
    t.PickFirstLine(MouseButton::Left);
    if (row.closedUnder) t.CloseListFromTheServer();
    row.answer(t);
    t.w.menus.ProcessQueues();
    if (!row.closedUnder) t.CloseListByItsButton();
    EXPECT_NE(t.w.menus.FModalForm, &t.choice);
    EXPECT_TRUE(t.ground.Walks());
  }
}

// -- The quiz --------------------------------------------------------------------------------

// The answer button hides the question window (50/12); the next question
// shows it again.
TEST(ModalRelease, TheQuizAnswerGivesTheModalityBackUntilTheNextQuestion) {
  Services t;
  ASSERT_TRUE(t.w.Send(50, vdtest::QuizQuestionPayload("Q", {"a", "b", "c", "d"})));
  ASSERT_NE(vr_SivoStitchQA, nullptr);
  Tsivo_StitchQA& quiz = *vr_SivoStitchQA;
  EXPECT_FALSE(t.ground.Walks()) << "the question holds the clicks";
  ASSERT_EQ(t.w.menus.FModalForm, &quiz);
  t.PressCentre(*quiz.FAnswerButton);
  EXPECT_FALSE(quiz.Visible);
  EXPECT_TRUE(t.ground.Walks());
  ASSERT_TRUE(t.w.Send(50, vdtest::QuizQuestionPayload("Q2", {"a", "b", "c", "d"})));
  EXPECT_FALSE(t.ground.Walks()) << "the next question holds them again";
}

// -- The own man's travel show (185/33) ------------------------------------------------------

// The modality of the own man's show is set only when the show starts: a
// state outside 0..3 starts none, and a show whose effect archive is missing
// is abandoned at once.
TEST(ModalRelease, TheOwnTravelShowHoldsClicksOnlyWhenItStarts) {
  struct Row {
    const char* what;
    uint8_t state;
  };
  const Row rows[] = {
      {"a state outside 0..3", 4},
      {"a show without its effect archive", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Services t;
    ASSERT_TRUE(t.w.Send(185, PayloadBuilder().Byte(33).Int(vdtest::ShopWorld::kOwnId).Byte(row.state).Bytes()));
    EXPECT_NE(t.w.men.MyRole->FAction, 5) << "no show runs";
    EXPECT_TRUE(t.ground.Walks());
  }
}

}  // namespace modal_release_test
