// What the ship world's two sailing bytes stop once the own ship has put to
// sea (message 186 sub 25), off deck and on deck, as captain and as crew:
// the auction command and the water balloon are refused while the ship is
// out, whatever view the own man has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/data_writers.h"
#include "support/item_use_world.h"
#include "support/payload_builder.h"
#include "support/ship_panel_world.h"
#include "windows/items/item_form.h"

namespace ship_sailing_flags_test {

using vdtest::PayloadBuilder;
using vdtest::ShipPanelWorld;

constexpr uint16_t kWaterBalloon = 58465;

TEST(ShipSailingFlags, PutToSeaRefusesTheAuctionAndTheWaterBalloonOnAndOffDeck) {
  struct Row {
    const char* what;
    bool captain, putToSea, deck;
  } rows[] = {
      {"in port, the ship not yet out", true, false, false},
      {"the captain at sea off deck", true, true, false},
      {"the captain at sea on deck", true, true, true},
      {"a crew member at sea off deck", false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ShipPanelWorld w;
    vdtest::ScopedItemRecords items({vdtest::MakeUseItem(kWaterBalloon, 30)});
    Tvr_ItemForm itemWindow;
    vr_ItemForm = &itemWindow;
    const int32_t captain = r.captain ? ShipPanelWorld::kOwnId : ShipPanelWorld::kOtherId;
    ASSERT_TRUE(w.PutToSea(captain, 3, vdtest::StandardHull()));
    if (!r.captain) {
      ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(31).Int(ShipPanelWorld::kOwnId)));
    }
    if (r.putToSea) {
      ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(25).Byte(1)));
    }
    if (r.deck) vr_BoatManager->EnterDeckView();
    ASSERT_EQ(vr_BoatManager->FDeckView, r.deck ? 1 : 0);
    w.Sent();
    w.Notices();
    const size_t before = w.Notices().size();

    w.command.DoSystemAction(8002);
    vdtest::UseItemFromBag(kWaterBalloon);
    const std::vector<std::string> all = w.Notices();
    const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    if (r.putToSea) {
      EXPECT_EQ(shown, (std::vector<std::string>{GBK("出海无法使用此指令"), GBK("航海不能丢水球")}));
      EXPECT_NE(w.cursor.Kind, 57) << "no throw";
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{});
      EXPECT_EQ(w.cursor.Kind, 57) << "the throw's target pick";
    }
    vr_ItemForm = nullptr;
  }
}

}  // namespace ship_sailing_flags_test
