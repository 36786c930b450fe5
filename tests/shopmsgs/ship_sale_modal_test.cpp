// The market's ship on sale (list 181/107, message 186/107): its OK asks the
// bought ship's name; the prompt's Cancel gives the list, still open, its
// modality back. A list the server closed meanwhile (191/96) does not take
// it back: the market under it does, and once the market is closed a click
// on the bare map walks the own man again.
#include <gtest/gtest.h>

#include "features/sea/marn_main_sel_form.h"
#include "support/ground_click.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"

namespace ship_sale_modal_test {

using vdtest::PayloadBuilder;

// A press and release on Control's centre, as the window manager gets them
// with Control under the mouse.
void PressCentre(vdtest::ShopWorld& W, Tvr_GrBasic& Control) {
  const TRect r = Control.ScreenRect();
  const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  W.menus.FHoverObject = &Control;
  W.menus.MouseDown(platform::MouseButton::Left, 0, x, y);
  W.menus.MouseUp(platform::MouseButton::Left, 0, x, y);
  W.menus.FHoverObject = nullptr;
}

TEST(ShipSaleModal, TheShipListTakesTheModalityBackOnlyWhileShown) {
  for (const bool closedUnder : {false, true}) {
    SCOPED_TRACE(closedUnder ? "the list closed under the prompt" : "the list open");
    vdtest::ShopWorld w;
    TMarn_Form choice;
    vr_MarnForm = &choice;
    w.menus.RegisterForm(&choice);
    vdtest::GroundClick ground{w, w.menus};
    vr_MainSelForm = new TMarn_MainSelForm(3, 1);
    w.menus.RegisterForm(vr_MainSelForm);
    TMarn_MainSelForm& market = *vr_MainSelForm;
    // One row: ship 4, hull kind 2, price 5000, "Ark"; the row is chosen.
    market.ShowMenu(PayloadBuilder().Byte(4).Byte(2).Int(5000).ShortText("Ark").Bytes());
    market.ChooseShip(0);
    // The ship's kind and name, then one part entry.
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(107).Byte(2).ShortText("Ark").Byte(0).Byte(10).Byte(9).Bytes()));
    ASSERT_TRUE(choice.Visible);
    PressCentre(w, *choice.FYesButton);
    ASSERT_TRUE(w.prompt.Visible);
    if (closedUnder) {
      ASSERT_TRUE(w.Send(191, PayloadBuilder().Byte(96).Bytes()));
      ASSERT_FALSE(choice.Visible);
    }
    w.prompt.Cancel();
    w.menus.ProcessQueues();
    if (closedUnder) {
      EXPECT_EQ(w.menus.FModalForm, &market);
    } else {
      ASSERT_EQ(w.menus.FModalForm, &choice);
      PressCentre(w, *choice.FCloseButton);
      EXPECT_FALSE(choice.Visible);
    }
    EXPECT_NE(w.menus.FModalForm, &choice);
    market.Close();
    w.menus.ProcessQueues();
    EXPECT_TRUE(ground.Walks());
    w.menus.UnregisterForm(&choice);
    vr_MarnForm = nullptr;
  }
}

}  // namespace ship_sale_modal_test
