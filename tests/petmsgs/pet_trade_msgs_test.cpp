// Message 183, sub-codes 27..31: the pet trade window driven by the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"
#include "windows/social/qe_pet_trade_form.h"

namespace pet_trade_msgs_test {

using vdtest::PayloadBuilder;
using Notices = std::vector<std::pair<std::string, int32_t>>;

// The fixture makes kOwnId the client's own id, so the side under test follows from where the two
// ids stand in a message.
constexpr int32_t kOwnId = 5;
constexpr int32_t kOtherId = 77;

// Body of sub-code 27: the two ids, then the pet as tameness 40, growth 1500, five more values up
// to speed 14, condition 90, a state byte, growth points 2 and the kind as a word. The order must
// stay as it is, because the checks in OpenAsOwnerOrPartner read single fields back. The bytes of
// "tail" lie behind the last field and must not make the message fail.
std::string OpenBody(int32_t owner, int32_t partner) {
  return PayloadBuilder()
      .Int(owner)
      .Int(partner)
      .Byte(40)
      .Int(1500)
      .Byte(60)
      .Byte(10)
      .Byte(11)
      .Byte(12)
      .Byte(13)
      .Byte(14)
      .Byte(90)
      .Byte(1)
      .Byte(2)
      .Word(52006)
      .Raw("tail");
}

class PetTradeMessages : public ::testing::Test {
 protected:
  // Both players need a name here, since the opened form is checked for the owner's and the
  // partner's name. The option is switched on for every test of the fixture; the switched-off test
  // sets it back to 0 itself.
  PetTradeMessages() {
    w.role.FMyId = kOwnId;
    w.AddPlayer(kOwnId, "Me");
    w.AddPlayer(kOtherId, "Lin");
    w.gameSet.SetSpecial(TSpecialOption::QPetTrade, 1);
  }
  vdtest::PetMessageWorld w;
};

TEST_F(PetTradeMessages, OpenAsOwnerOrPartner) {
  struct Row {
    const char* what;
    int32_t owner, partner;
    uint8_t side;
    size_t requests;
  };
  const std::vector<Row> rows = {
      {"the own pet is offered", kOwnId, kOtherId, 1, 1},
      {"the other's pet", kOtherId, kOwnId, 2, 0},
  };
  for (const Row& row : rows) {
    // Both rows share one world, so the second row opens a form that the first has already used.
    // The 99 is left in it on purpose: only an opening that resets the form brings the money back
    // to 0.
    if (vr_PetTradeForm) vr_PetTradeForm->FMoney = 99;
    w.FollowingPet(52006);
    // Empties the list of sent messages, so that the count below covers the opening alone.
    w.Take();
    ASSERT_TRUE(w.Send(27, OpenBody(row.owner, row.partner))) << row.what;
    ASSERT_NE(vr_PetTradeForm, nullptr);
    const Tqe_PetTradeForm& t = *vr_PetTradeForm;
    EXPECT_EQ(t.FMode, row.side) << row.what;
    EXPECT_EQ(t.FMoney, 0u) << row.what << ": opening resets";
    EXPECT_EQ(t.FEditing, 1);
    EXPECT_EQ(t.FPartnerConfirmed, 0);
    EXPECT_EQ(t.FTradeInProgress, 1);
    EXPECT_EQ(t.FPet.Kind, 52006);
    EXPECT_EQ(t.FPet.Tameness, 40);
    EXPECT_EQ(t.FPet.Growth, 1500);
    EXPECT_EQ(t.FPet.Speed, 14);
    EXPECT_EQ(t.FPet.GrowthPoints, 2);
    EXPECT_EQ(t.FPet.Mood, 2) << "condition 90";
    EXPECT_EQ(t.FOwnerName, row.owner == kOwnId ? "Me" : "Lin") << "the owner's name first";
    EXPECT_EQ(t.FPartnerName, row.partner == kOwnId ? "Me" : "Lin");
    const std::vector<std::string> sent = w.Take();
    ASSERT_EQ(sent.size(), row.requests) << row.what;
    if (row.requests == 1) {
      // The cast matters where char is signed: the byte 151 would otherwise read as -105. Only the
      // owner's side sends this message; on the partner's side nothing may go out.
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 151) << row.what;
    }
  }
}

TEST_F(PetTradeMessages, SwitchedOffOpensAndSendsNothing) {
  w.gameSet.SetSpecial(TSpecialOption::QPetTrade, 0);
  w.FollowingPet(52006);
  w.Take();
  ASSERT_TRUE(w.Send(27, OpenBody(kOwnId, kOtherId)));
  // A null pointer means that the form was not even made, which is stricter than a hidden one.
  EXPECT_EQ(vr_PetTradeForm, nullptr);
  EXPECT_TRUE(w.Take().empty());
  ASSERT_TRUE(w.Send(27)) << "ignored before anything is read";
}

TEST_F(PetTradeMessages, OfferedItemsAndMoney) {
  Tqe_PetTradeForm& t = w.OpenTrade(1);
  // Two entries of different sorts in one message: a trade good with the byte 7 and a pet kind.
  // They must part into the offer list and the pet list, one each.
  const std::string entries = PayloadBuilder()
                                  .Raw(vdtest::PetItemBytes(vdtest::kTradeGood, 3, 7))
                                  .Byte(0)
                                  .Raw(vdtest::PetItemBytes(52004, 0, 1))
                                  .Byte(0);
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Int(0).Byte(1).Raw(entries)));
  EXPECT_EQ(t.FOfferCount, 1);
  EXPECT_EQ(t.FPetCount, 1) << "a pet kind goes to the pet list";
  EXPECT_EQ(t.FOffered[0].ItemId, vdtest::kTradeGood);
  EXPECT_EQ(t.FOffered[0].Byte, 7);
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Int(0).Byte(3).Raw(entries))) << "mode 3";
  EXPECT_EQ(t.FOfferCount, 1);
  // The single byte "x" is no entry, yet the message counts as handled because mode 3 stops after
  // the mode byte.
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Int(0).Byte(3).Raw("x"))) << "mode 3 reads nothing further";
  // Mode 2 gets just the first six bytes of the entries. The message is still handled, but slot 0
  // ends up empty, where mode 3 had left the trade good in it.
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Int(0).Byte(2).Raw(entries.substr(0, 6))));
  EXPECT_EQ(t.FOffered[0].ItemId, 0);
  // A negative leading number refuses the whole message, so the good entries behind it do not fill
  // slot 0 again. Sub-code 29 follows the same rule: after -3 the money stays at 2500 and does not
  // become 10.
  EXPECT_FALSE(w.Send(28, PayloadBuilder().Int(-1).Byte(1).Raw(entries)));
  EXPECT_EQ(t.FOffered[0].ItemId, 0);
  ASSERT_TRUE(w.Send(29, PayloadBuilder().Int(0).Int(2500)));
  EXPECT_EQ(t.FMoney, 2500u);
  EXPECT_FALSE(w.Send(29, PayloadBuilder().Int(-3).Int(10)));
  EXPECT_EQ(t.FMoney, 2500u);
}

TEST_F(PetTradeMessages, DoneWithAndWithoutTheWindow) {
  w.TakeNotices();
  ASSERT_TRUE(w.Send(30));
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("完成Q宝交易!"), 2}})) << "no window";
  Tqe_PetTradeForm& t = w.OpenTrade(1);
  t.SetMoney(300);
  // On the owner's side the agreed money is added to the purse: 1000 + 300 = 1300.
  w.role.FMoney = 1000;
  ASSERT_TRUE(w.Send(30));
  w.ui.Frame();
  EXPECT_EQ(w.role.FMoney, 1300u) << "the owner gains the money";
  // The flag has to outlive the closed window. Sub-codes 10 and 15 choose the trade text over the
  // plain purchase or abandon text by it, and clear it then, as qpet_msgs_test.cpp checks.
  EXPECT_EQ(t.FTradeInProgress, 1) << "kept for the pet's move";
  EXPECT_FALSE(t.Visible);
  EXPECT_EQ(w.TakeNotices(), (Notices{{GBK("完成Q宝交易!"), 2}}));
}

TEST(PetTradeStatus, EachStatusWithAndWithoutTheWindow) {
  struct Row {
    const char* what;
    bool window;
    uint8_t status;
    int32_t id;
    bool visibleAfter;
    // The loop leaves a row without a window before these values are compared, so the zeros in
    // such rows are fillers.
    uint8_t editing, partnerConfirmed, inProgress;
    Notices notices;
  };
  const std::vector<Row> rows = {
      {"0 cancels and closes", true, 0, kOtherId, false, 1, 0, 0, {{GBK("交易取消"), 0}}},
      {"0 without a window", false, 0, kOtherId, false, 0, 0, 0, {{GBK("交易取消"), 0}}},
      {"1 from the other", true, 1, kOtherId, true, 0, 1, 1, {{"Lin" + GBK("已经确认交易"), 0}}},
      {"1 for the own id", true, 1, kOwnId, true, 1, 0, 1, {}},
      {"2 cancels, window stays", true, 2, kOtherId, true, 1, 0, 0, {{GBK("Server取消交易"), 0}}},
      {"2 without a window", false, 2, 0, false, 0, 0, 0, {{GBK("Server取消交易"), 0}}},
      {"3 withdrawn", true, 3, kOtherId, true, 1, 0, 1, {{"Lin" + GBK("已经取消交易"), 0}}},
      {"3 without a window", false, 3, kOtherId, false, 0, 0, 0, {}},
      {"4 full", false, 4, 0, false, 0, 0, 0, {{GBK("对方可拥有的Q宝数量已满,无法进行Q宝交易"), 0}}},
      {"5 nothing", true, 5, 0, true, 1, 0, 1, {}},
  };
  for (const Row& row : rows) {
    // Each row gets a fresh world, because the rows without a window expect the global form
    // pointer to be null.
    vdtest::PetMessageWorld x;
    x.role.FMyId = kOwnId;
    x.AddPlayer(kOtherId, "Lin");
    if (row.window) {
      Tqe_PetTradeForm& t = x.OpenTrade(2);
      // An opened trade starts with editing 1 and not confirmed, which is also what status 3 leads
      // to. Turning both values round first makes the withdrawal visible.
      if (row.status == 3) {
        t.FEditing = 0;
        t.FPartnerConfirmed = 1;
      }
    }
    x.TakeNotices();
    PayloadBuilder b;
    b.Byte(row.status);
    // Statuses 0 to 3 carry a player id; 4 and 5 are sent as the status byte alone.
    if (row.status <= 3) b.Int(row.id);
    ASSERT_TRUE(x.Send(31, b)) << row.what;
    x.ui.Frame();
    EXPECT_EQ(x.TakeNotices(), row.notices) << row.what;
    if (!row.window) {
      EXPECT_EQ(vr_PetTradeForm, nullptr) << row.what;
      continue;
    }
    const Tqe_PetTradeForm& t = *vr_PetTradeForm;
    EXPECT_EQ(t.Visible, row.visibleAfter) << row.what;
    EXPECT_EQ(t.FEditing, row.editing) << row.what;
    EXPECT_EQ(t.FPartnerConfirmed, row.partnerConfirmed) << row.what;
    EXPECT_EQ(t.FTradeInProgress, row.inProgress) << row.what;
  }
}

}  // namespace pet_trade_msgs_test
