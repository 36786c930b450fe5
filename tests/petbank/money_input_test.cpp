// The pet bank's money input: the two modes, the typed amount's checks and
// limits, the one request, and the focus handed back to the bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/pet_bank_world.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "windows/social/sivo_input_edit_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "world/people/man.h"

namespace petbank_money {

using vdtest::PayloadBuilder;

// Drives the money window with clicks and typed keys, then compares the requests and notices that
// come out. Open sets both purses before the bank opens, presses the money area and drops what was
// sent or shown so far, so later checks see only what the amount causes. Enter types, confirms and
// hands back the resulting requests; a test stays in deposit mode unless it calls Withdraw. The
// window is reached through the global vr_PetMoneyInputForm, which turns null once an amount is
// accepted, so the reference from Open must not be used after that.
class MoneyInput : public ::testing::Test {
 protected:
  // The bank open, the money area pressed; the own and the pet's money.
  Tsivo_InputEditForm& Open(uint32_t Own, int32_t Pet) {
    w.GivePet();
    w.role.FMoney = Own;
    w.role.SetCurQPetMoney(Pet);
    w.OpenBank();
    w.ui.Click(420, 80);
    w.ui.Frame();
    w.Take();
    w.Notices();
    EXPECT_NE(vr_PetMoneyInputForm, nullptr);
    return *vr_PetMoneyInputForm;
  }
  void Withdraw() { w.ui.Click(335, 295); }
  // Types the text into the editor and confirms with Enter.
  std::vector<std::string> Enter(Tsivo_InputEditForm& f, const std::string& Text) {
    // Text left from an earlier attempt would otherwise stand in front of the new amount.
    f.FEdit->Clear();
    for (char ch : Text) f.FEdit->CharInput(static_cast<uint8_t>(ch));
    uint16_t key = 13;
    f.FEdit->KeyDown(key, 0);
    return w.Take();
  }
  vdtest::PetBankWorld w;
};

// The pet's purse ends at 1,000,000: 999,000 + 1,001 is one too many, while 999,000 + 1,000 lands
// exactly on the limit and passes. The own 5,000,000 is ample, so only the pet's limit can refuse.
TEST_F(MoneyInput, DepositUpToAMillionOnThePet) {
  Tsivo_InputEditForm& f = Open(5000000, 999000);
  EXPECT_EQ(vr_PetBankForm->FDeposit, 1);
  EXPECT_TRUE(Enter(f, "1001").empty());
  EXPECT_EQ(w.ColouredNotices(), (std::vector<std::pair<std::string, int32_t>>{{GBK("宠物金额上限已满"), 2}}));
  // A refusal empties the editor but keeps the same window open for another try.
  EXPECT_TRUE(f.FEdit->Text.empty());
  EXPECT_EQ(vr_PetMoneyInputForm, &f);
  EXPECT_EQ(Enter(f, "1000"), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(31).DWord(1000).Bytes()});
  EXPECT_EQ(vr_PetMoneyInputForm, nullptr);
  // The global is null at once, but the modality is checked only after a frame has run.
  w.ui.Frame();
  EXPECT_EQ(w.ui.menus().FModalForm, vr_PetBankForm) << "the bank takes the modality back";
}

// The editor stands in its "yes003" box; the caret stays the editor's own.
TEST_F(MoneyInput, TheAmountIsTypedInItsBox) {
  const int32_t box = w.ui.canvas().AddPicture("yes003", 160, 32);
  Tsivo_InputEditForm& f = Open(5000, 0);
  w.ui.Frame();
  const auto drawn = w.ui.canvas().PicturesDrawn(box);
  ASSERT_EQ(drawn.size(), 1u);
  // The box begins 10 pixels left of the editor and shares its top edge.
  EXPECT_EQ(drawn[0].x, f.FEdit->ParentOrigin().X + f.FEdit->Left - 10);
  EXPECT_EQ(drawn[0].y, f.FEdit->ParentOrigin().Y + f.FEdit->Top);
  EXPECT_NE(f.FEdit->CaretPicture, box);
}

// 99 in the own purse against 100 typed; the pet holds 0, so its limit plays no part.
TEST_F(MoneyInput, DepositNeedsTheOwnMoney) {
  Tsivo_InputEditForm& f = Open(99, 0);
  EXPECT_TRUE(Enter(f, "100").empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("玩家身上无足够金额！")});
}

// The own limit here is 6,000,000: 5,000,000 + 1,000,001 exceeds it by one, 5,000,000 + 1,000,000
// meets it exactly. The pet's 2,000,000 covers both amounts, so its purse cannot be the cause of
// the refusal.
TEST_F(MoneyInput, WithdrawUpToTheOwnLimit) {
  Tsivo_InputEditForm& f = Open(5000000, 2000000);
  Withdraw();
  EXPECT_EQ(vr_PetBankForm->FWithdraw, 1);
  EXPECT_EQ(vr_PetBankForm->FDeposit, 0);
  // The two mark positions swap with the mode: 330 is chosen for a withdrawal, 420 for a deposit.
  EXPECT_EQ(f.FChosenX, 330);
  EXPECT_EQ(f.FOtherX, 420);
  EXPECT_TRUE(Enter(f, "1000001").empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("玩家金额上限已满")});
  EXPECT_EQ(Enter(f, "1000000"), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(32).DWord(1000000).Bytes()});
  w.ui.Frame();
}

TEST_F(MoneyInput, WithdrawNeedsThePetsMoney) {
  Tsivo_InputEditForm& f = Open(0, 50);
  Withdraw();
  EXPECT_TRUE(Enter(f, "51").empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("宠物身上无那么多金额！")});
  EXPECT_EQ(vr_PetBankForm->FWithdraw, 1) << "the mode stays";
}

TEST(MoneyLimit, AMerchantsStallSkillRaisesHisLimit) {
  // The stall skill level of 189/33 is the commerce level: a merchant figure
  // (11..18, 138..145) with level 10 or more may hold (level div 10) x
  // 100,000,000; everyone else 6,000,000.
  struct Row {
    uint8_t figure;
    uint16_t level;
    int64_t limit;
  };
  // Levels 9 and 10 stand on both sides of the first step. Level 25 gives 25 div 10 = 2, so
  // 200,000,000; figure 19 lies just past 11..18, so even level 50 leaves it at 6,000,000.
  for (const Row& r : {Row{12, 0, 6000000}, Row{12, 9, 6000000}, Row{12, 10, 100000000}, Row{140, 25, 200000000},
                       Row{19, 50, 6000000}, Row{0, 30, 6000000}}) {
    SCOPED_TRACE(testing::Message() << int(r.figure) << " at level " << r.level);
    vdtest::PetBankWorld w;
    w.ownPlayer.FFigureCode = r.figure;
    vdtest::ReceiveStallSkill(r.level, 1234);
    EXPECT_EQ(Tsivo_InputEditForm::OwnMoneyLimit(), r.limit);
  }
}

TEST_F(MoneyInput, TypedTextIsCheckedBeforeTheAmount) {
  Tsivo_InputEditForm& f = Open(100, 0);
  // Leading zeros are accepted and dropped by the conversion: "0012" asks for 12.
  EXPECT_EQ(Enter(f, "0012"), std::vector<std::string>{PayloadBuilder().Byte(151).Byte(31).DWord(12).Bytes()});
  w.ui.Frame();
  // The accepted amount closed the first window, so the money area is pressed again and g refers
  // to the new one.
  Tsivo_InputEditForm& g = *([&] {
    w.ui.Click(420, 80);
    w.ui.Frame();
    return vr_PetMoneyInputForm;
  })();
  EXPECT_TRUE(Enter(g, "12a").empty());
  // A letter is refused without a word, while the empty text below brings the notice. IsDigits is
  // true for "", so emptiness has to be caught by a check of its own.
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(g.FEdit->Text.empty());
  EXPECT_TRUE(Enter(g, "").empty());
  EXPECT_EQ(w.ColouredNotices(), (std::vector<std::pair<std::string, int32_t>>{{GBK("请输入正确数字"), 2}}));
  // At most seven digits are typed.
  for (char ch : std::string("123456789")) g.FEdit->CharInput(static_cast<uint8_t>(ch));
  EXPECT_EQ(g.FEdit->Text, "1234567");
  EXPECT_TRUE(Tsivo_InputEditForm::IsDigits(""));
  EXPECT_FALSE(Tsivo_InputEditForm::IsDigits(" 1"));
  // 0 passes and closes without a request.
  EXPECT_TRUE(Enter(g, "0").empty());
  EXPECT_EQ(vr_PetMoneyInputForm, nullptr);
  w.ui.Frame();
}

TEST_F(MoneyInput, APressBetweenTheMarksChangesNothingAndCancelSendsNothing) {
  Tsivo_InputEditForm& f = Open(100, 100);
  // The press falls between the marks at 330 and 420, so the deposit mode and its mark stay.
  w.ui.Click(380, 295);
  EXPECT_EQ(vr_PetBankForm->FDeposit, 1);
  EXPECT_EQ(f.FChosenX, 420);
  f.FCancelButton->OnClick();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(vr_PetMoneyInputForm, nullptr);
  w.ui.Frame();
  EXPECT_NE(vr_PetBankForm, nullptr);
}

}  // namespace petbank_money
