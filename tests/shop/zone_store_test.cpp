// The headquarters material shop: quantities in steps of 10,000, the total
// against the carried money and the purchase request.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "features/economy/shop/keld_zone_store_res_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"

namespace zone_store_test {

using Strings = std::vector<std::string>;
// Drives the material shop's form through its step and buy clicks and compares the amounts, the
// total, the request bytes and what is left open. Each test starts with the form shown modally and
// one pending effect of kind 27, and a purchase ends both. The constants are the indexes StepClick
// takes, not the numbers in the request: stone goes out as 2 and wood as 1.
constexpr int32_t kStone = 0, kCharcoal = 1, kSteel = 2, kWood = 3;

class ZoneStore : public ::testing::Test {
 protected:
  ZoneStore() {
    vr_ZoneStoreResForm = new TKeld_ZoneStoreResForm();
    w.menus.RegisterForm(vr_ZoneStoreResForm);
    vr_ZoneStoreResForm->ShowModal();
    w.scene.AddPendingEffect({}).Kind = 27;
    w.Requests();
  }
  ~ZoneStore() override {
    // A purchase has already cleared the global pointer, so only a form that is still open is
    // taken out of the menus and deleted here.
    w.menus.ProcessQueues();
    if (vr_ZoneStoreResForm) {
      w.menus.SetModal(false, vr_ZoneStoreResForm);
      w.menus.UnregisterForm(vr_ZoneStoreResForm);
      delete vr_ZoneStoreResForm;
    }
  }
  TKeld_ZoneStoreResForm& Form() { return *vr_ZoneStoreResForm; }
  vdtest::ShopWorld w;
};

TEST_F(ZoneStore, StepsStayAtOrAboveZeroAndWithinTheSignedRange) {
  Form().StepClick(kSteel, -1);
  EXPECT_EQ(Form().FSteel, 0);
  Form().StepClick(kStone, 1);
  Form().StepClick(kStone, 1);
  Form().StepClick(kWood, 1);
  EXPECT_EQ(Form().FTotal, 30'000);
  // The amount is written directly as 2,147,450,000, so the step down is needed to bring the total
  // up to date: 2,147,440,000 + 30,000 = 2,147,470,000. One step up gives 2,147,480,000, and a
  // second would pass 2,147,483,647.
  Form().FCharcoal = std::numeric_limits<int32_t>::max() / 10'000 * 10'000 - 30'000;
  Form().StepClick(kCharcoal, -1);
  const int32_t total = Form().FTotal;
  Form().StepClick(kCharcoal, 1);
  EXPECT_EQ(Form().FTotal, total + 10'000);
  Form().StepClick(kCharcoal, 1);
  EXPECT_EQ(Form().FTotal, total + 10'000) << "a step past the signed range is not taken";
}

TEST_F(ZoneStore, BuyingSendsTheNonZeroMaterialsInTheirOrderAndCloses) {
  struct Row {
    const char* name;
    std::vector<int32_t> plus;  // materials stepped up
    uint32_t money;
    std::string sent;  // empty: refused
  };
  // The money equals the total in the accepted rows, so an exact amount is enough. With nothing
  // chosen the request is just its two leading bytes.
  const std::vector<Row> rows = {
      {"stone and wood",
       {kStone, kStone, kWood},
       30'000,
       vdtest::PayloadBuilder().Byte(147).Byte(15).Byte(2).Int(20'000).Byte(1).Int(10'000).Bytes()},
      {"all four",
       {kWood, kSteel, kCharcoal, kStone},
       40'000,
       vdtest::PayloadBuilder()
           .Byte(147)
           .Byte(15)
           .Byte(2)
           .Int(10'000)
           .Byte(4)
           .Int(10'000)
           .Byte(3)
           .Int(10'000)
           .Byte(1)
           .Int(10'000)
           .Bytes()},
      {"nothing", {}, 0, vdtest::PayloadBuilder().Byte(147).Byte(15).Bytes()},
      {"one unit short", {kSteel}, 9'999, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The purchase in the row before ended the form and used up its effect, so both are set up
    // again. The refused row stands last and leaves its form to the destructor.
    if (!vr_ZoneStoreResForm) {
      vr_ZoneStoreResForm = new TKeld_ZoneStoreResForm();
      w.menus.RegisterForm(vr_ZoneStoreResForm);
      w.scene.AddPendingEffect({}).Kind = 27;
    }
    w.noteForm.FNotices.clear();
    w.role.FMoney = row.money;
    for (int32_t m : row.plus) Form().StepClick(m, 1);
    Form().BuyClick();
    if (row.sent.empty()) {
      EXPECT_TRUE(w.Requests().empty());
      EXPECT_EQ(w.Notices(), Strings{GBK("金钱不足")});
      EXPECT_NE(vr_ZoneStoreResForm, nullptr) << "stays open";
      continue;
    }
    EXPECT_EQ(w.Requests(), Strings{row.sent});
    EXPECT_EQ(vr_ZoneStoreResForm, nullptr);
    EXPECT_TRUE(w.scene.FEffects.empty());
    w.menus.ProcessQueues();
  }
}

}  // namespace zone_store_test
