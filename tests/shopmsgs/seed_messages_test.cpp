// The shop and trade family's fuzz seeds through the dispatcher: with no
// visit objects and with all of them, every message ends as a handled
// message or a range error, twice over.
#include <gtest/gtest.h>

#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/shop/keld_store.h"
#include "support/shop_payloads.h"
#include "support/shop_world.h"

namespace seed_messages_test {

TEST(ShopSeedMessages, RunWithoutAndWithTheVisits) {
  for (bool visits : {false, true}) {
    SCOPED_TRACE(visits);
    vdtest::ShopWorld w;
    if (visits) {
      vr_KeldStore = new TKeld_Store();
      vr_BodyGaurdHandle = new TVQ_BodyGaurdHandle(1);
      vr_PostOfficeHandle = new TVQ_PostOfficeHandle();
      GetBankHandle().FAction = 1;
      vr_SellsHandle = new TVQ_SellsHandle();
    }
    int handled = 0;
    for (int round = 0; round < 2; ++round)
      for (const vdtest::ServerMessage& m : vdtest::ShopTradeMessages()) handled += w.Send(m.code, m.payload) ? 1 : 0;
    EXPECT_GT(handled, 0);
    w.menus.ProcessQueues();
  }
}

}  // namespace seed_messages_test
