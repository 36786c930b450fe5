// The small account messages on a stage controller: prepaid-card recharge
// results (code 146) with and without the batch window waiting, the
// referral question (code 148), the length diagnostic (code 255) and the
// money buttons of the game stage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/economy/mall/pell_store.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/login_stage.h"
#include "support/payload_builder.h"
#include "tools/form4.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/control/month_card_form.h"

namespace {

using vdtest::PayloadBuilder;

class AccountMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.stage.Stage = 3;
    vr_NoteForm = &notes;
    vr_TextInputForm = &prompt;
    Form4 = &batch;
  }
  void TearDown() override {
    vr_NoteForm = nullptr;
    vr_TextInputForm = nullptr;
    Form4 = nullptr;
    for (Tvr_GrBasic* f : {static_cast<Tvr_GrBasic*>(vr_PellStore), static_cast<Tvr_GrBasic*>(vr_MonthCardForm)})
      if (f) env.ui.menus().UnregisterForm(f);
    delete vr_PellStore;
    vr_PellStore = nullptr;
    delete vr_MonthCardForm;
    vr_MonthCardForm = nullptr;
  }
  static std::string Recharge(uint8_t result, int32_t points, const std::string& card) {
    return PayloadBuilder().Byte(result).Int(points).String16(card);
  }

  vdtest::LoginStage env;
  Tvr_NoteForm notes;
  Tvr_TextInputForm prompt;
  TForm4 batch;
};

TEST_F(AccountMessagesTest, RechargeResultsInTheMessageBox) {
  const std::string card = "AB%sC%d";  // the server's text is never a format
  struct Case {
    uint8_t result;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {0, GBK("卡片<") + card + GBK(">充值完成！共充值了1500点")},
      {1, GBK("卡片资料错误，请重新输入")},
      {4, GBK("卡片资料错误，请重新输入")},
      {2, GBK("卡号或密码错误")},
      {3, GBK("卡已使用过")},
      {5, GBK("充值失败")},
      {6, GBK("非指定卡号")},
      {7, GBK("卡号类别错误")},
      {8, GBK("操作太快")},
      {9, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    env.message->FShown.clear();
    env.stage.DispatchMessage(146, Recharge(c.result, 1500, card));
    EXPECT_EQ(env.Shown(), c.text ? std::vector<std::string>{*c.text} : std::vector<std::string>{});
  }
  // A result cut short reads its missing fields as 0 and empty.
  env.message->FShown.clear();
  env.stage.DispatchMessage(146, std::string(1, '\0'));
  EXPECT_EQ(env.Shown(), std::vector<std::string>{GBK("卡片<>充值完成！共充值了0点")});
  // Negative points do not fit.
  EXPECT_THROW(env.stage.DispatchMessage(146, Recharge(0, -1, card)), vd::RangeError);
  // At the login form nothing is shown.
  env.message->FShown.clear();
  env.stage.Stage = 1;
  env.stage.DispatchMessage(146, Recharge(0, 10, card));
  EXPECT_TRUE(env.Shown().empty());
  EXPECT_TRUE(batch[batch.Memo2].Items.empty());
}

TEST_F(AccountMessagesTest, AWaitingBatchWindowTakesEveryResultWithoutABox) {
  for (uint8_t result : {0, 3, 9}) {
    batch.SetState(TForm4::kAwaiting);
    env.stage.DispatchMessage(146, Recharge(result, 100, "card" + std::to_string(result)));
    EXPECT_EQ(batch.State(), TForm4::kSending) << "the next card may go";
  }
  EXPECT_TRUE(env.Shown().empty()) << "not even for a successful recharge";
  EXPECT_EQ(batch[batch.Memo2].Items,
            (std::vector<std::string>{"card0 " + GBK("成功"), "card3 " + GBK("卡已使用过"), "card9 "}));
}

TEST_F(AccountMessagesTest, TheReferralQuestion) {
  // Asked: the prompt, whose answer carries the value plus 5.
  env.stage.DispatchMessage(148, PayloadBuilder().Int(40).Byte(1));
  EXPECT_EQ(env.stage.ReferralValue, 45);
  EXPECT_EQ(prompt.FAskCount, 1);
  EXPECT_EQ(prompt.FPrompt, GBK("请输入给你正式版游戏光碟的玩家ID"));
  EXPECT_FALSE(env.stage.FReferralDone);
  prompt.Confirm("321");
  EXPECT_EQ(env.Take(), std::vector<std::string>{PayloadBuilder().Byte(121).Int(321).Int(45).Bytes()});
  // Not asked: done, no prompt.
  env.stage.DispatchMessage(148, PayloadBuilder().Int(7).Byte(0));
  EXPECT_TRUE(env.stage.FReferralDone);
  EXPECT_EQ(env.stage.ReferralValue, 12);
  EXPECT_EQ(prompt.FAskCount, 1);
  // Cut short, or a value that cannot take its 5: nothing changes.
  for (const std::string& p : {PayloadBuilder().Int(7).Bytes(), PayloadBuilder().Int(0x7FFFFFFC).Byte(1).Bytes()}) {
    EXPECT_THROW(env.stage.DispatchMessage(148, p), vd::RangeError);
    EXPECT_EQ(env.stage.ReferralValue, 12);
    EXPECT_EQ(prompt.FAskCount, 1);
  }
}

TEST_F(AccountMessagesTest, TheLengthDiagnosticAndCodeThree) {
  env.stage.DispatchMessage(255, std::string(300, 'x'));
  env.stage.DispatchMessage(255, "");
  env.stage.DispatchMessage(3, "whatever");
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"300", "0"}));
  EXPECT_TRUE(env.Take().empty());
}

TEST_F(AccountMessagesTest, TheMoneyButtons) {
  // 0: the mall, made and registered once, opened on every click.
  env.stage.OnMoneyButtonClick(0);
  ASSERT_NE(vr_PellStore, nullptr);
  TPell_store* mall = vr_PellStore;
  EXPECT_TRUE(env.ui.menus().IsRegistered(mall));
  EXPECT_FALSE(mall->FPagesBuilt) << "no page index without the catalogue";
  mall->HideWindow();
  env.stage.OnMoneyButtonClick(0);
  EXPECT_EQ(vr_PellStore, mall);
  EXPECT_NE(mall->Visible, 0);
  // 1: the card window, its first button focused, which brings it up.
  env.stage.OnMoneyButtonClick(1);
  ASSERT_NE(vr_MonthCardForm, nullptr);
  EXPECT_TRUE(env.ui.menus().IsRegistered(vr_MonthCardForm));
  EXPECT_TRUE(vr_MonthCardForm->Visible);
  EXPECT_EQ(env.ui.menus().FFocus, vr_MonthCardForm->FirstButton);
  // Already visible: the focus stays where the player put it.
  env.ui.menus().SetFocus(nullptr);
  Tvr_MonthCardForm* cards = vr_MonthCardForm;
  env.stage.OnMoneyButtonClick(1);
  EXPECT_EQ(vr_MonthCardForm, cards);
  EXPECT_EQ(env.ui.menus().FFocus, nullptr);
  env.stage.OnMoneyButtonClick(7);
}

}  // namespace
