// Server messages 187 (furniture and house reminders) and 180 (headquarters)
// over the real dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/economy/storage/sivo_player_box_item_form.h"
#include "features/family/marn_item_form.h"
#include "features/family/marn_org_compete_price.h"
#include "features/housing/keld_box_select_menu.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/keld_zone_work_form.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/sivo_player_box_handle.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/house_room_payloads.h"
#include "support/house_world.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/keld_list_box3.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/sivo_list_box3.h"
#include "world/people/man.h"

namespace furniture_hq_messages_test {

using vdtest::PayloadBuilder;

// Runs messages 187 and 180 against a world with the player's own figure inside a house. Most
// answers name a map, which is why the tests first move the figure with SetMapId. HqMessages
// reuses the fixture unchanged.
class FurnitureMessages : public ::testing::Test {
 protected:
  // own is bound to an object inside w, so w has to be declared, and thereby constructed, before
  // it.
  FurnitureMessages() : own(w.PlaceOwn(500, 100, 100)) { w.UseInterior(8); }
  // The placeholder avoids calling back() on an empty vector and makes a missing notice readable
  // in the failure text.
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  // Templates at object slots 1, 2, ... of the current layout.
  void PlaceTemplates(const std::vector<int32_t>& templates) {
    // Clearing first makes the numbering start at slot 1 again, so the position in the list is the
    // furniture number used in the messages. The pieces all stand at (1, 1).
    w.houseObjects.ClearMapLayout();
    for (int32_t t : templates) w.houseObjects.PlaceTemplate(t, 1, 1);
  }
  vdtest::HouseWorld w;
  Tvr_Man& own;
};

TEST_F(FurnitureMessages, ArrangingOnlyOnTheOwnMap) {
  own.SetMapId(23005);
  PlaceTemplates({7, 300});
  // An answer for another map is accepted as well formed but changes nothing: no work form, and
  // the scene kind stays 8.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(1).Word(23006).Byte(1).Byte(0)));
  EXPECT_EQ(vr_HomeWorkForm, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 8);

  // The grant carries a count of 4 for category 3, stored at index 2, and object 1 at (5, 6) as a
  // piece that holds items.
  ASSERT_TRUE(w.Send(187, vdtest::ArrangementGrantPayload(23005, {{3, 4}}, {{1, 5, 6}})));
  ASSERT_NE(vr_HomeWorkForm, nullptr);
  // The placed cabinet (template 7) counts as owned and went into the buffer.
  EXPECT_EQ(vr_SivoKDraw->FCategories[1].Owned, 0);
  EXPECT_EQ(vr_SivoKDraw->FCategories[2].Owned, 4);
  // The layout is copied twice, to the slot being edited and to the undo slot.
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kEditSlot, 0).TemplateId, 7);
  EXPECT_EQ(w.houseObjects.Record(TSIVO_KBuildingNPC::kUndoSlot, 0).TemplateId, 7);
  // The check goes by template and position together: the same template at (1, 1) may be removed.
  EXPECT_FALSE(vr_HomeWorkForm->CanRemove(7, 5, 6)) << "it holds items";
  EXPECT_TRUE(vr_HomeWorkForm->CanRemove(7, 1, 1));
  EXPECT_EQ(vr_SivoKDraw->FTemplateId, 0);
  EXPECT_EQ(w.scene.FSceneKind, 9);
  EXPECT_EQ(LastNotice(), GBK("警告!重新布置或搬移,家俱授权使用名单需重新设定"));
  // Records of no category or no object are skipped; a cut record is refused.
  ASSERT_TRUE(w.Send(187, vdtest::ArrangementGrantPayload(23005, {{23, 2}, {0, 2}}, {{0, 5, 6}, {121, 1, 1}})));
  EXPECT_EQ(vr_SivoKDraw->FCategories[2].Owned, 0);
  EXPECT_TRUE(vr_HomeWorkForm->CanRemove(7, 5, 6));
  EXPECT_FALSE(w.Send(187, PayloadBuilder().Byte(1).Word(23005).Byte(1).Byte(0).Byte(2).Byte(0)));
  // Someone else arranges: a known player is named.
  w.AddPlayer(66, "Cy");
  // Mode 2 carries a player id instead of lists. The scene kind goes from 9 back to 8, which ends
  // the own arrangement.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(1).Word(23005).Byte(2).Int(66)));
  EXPECT_EQ(LastNotice(), "Cy" + GBK("正在布置家"));
  EXPECT_EQ(w.scene.FSceneKind, 8);
}

TEST_F(FurnitureMessages, TheHouseLayoutChoosesSceneAndRoomKind) {
  own.SetMapId(23005);
  // The payload gives the house type 9, the loan left 42 and one object, template 3 at (10, 11).
  // On map 23005 the objects go to layout slot 10.
  ASSERT_TRUE(w.Send(187, vdtest::RoomLayoutPayload(9, 42, {{3, 10, 11}})));
  EXPECT_EQ(w.stage.FHouseSceneId, 23006);
  EXPECT_EQ(vr_SivoKDraw->FRoomKind, 4);
  EXPECT_EQ(w.home.FLoanLeft, 42);
  EXPECT_EQ(w.houseObjects.FCurrentSlot, 10);
  EXPECT_EQ(w.houseObjects.TemplateAt(1), 3);
  EXPECT_EQ(vr_SivoKDraw->FFloorLeft, 17) << "the room was set up";
  EXPECT_EQ(vr_SivoKDraw->FFloorBottom, 25);
  // A second layout replaces the first.
  ASSERT_TRUE(w.Send(187, vdtest::RoomLayoutPayload(9, 42, {{5, 12, 13}, {6, 14, 15}})));
  EXPECT_EQ(w.houseObjects.TemplateAt(1), 5);
  EXPECT_EQ(w.houseObjects.TemplateAt(2), 6);
  // Two and not three: the object of the first layout is gone, not kept beside the new ones.
  EXPECT_EQ(w.houseObjects.Count(10), 2);
  // An even map, and a type of no group keeps the scene.
  own.SetMapId(24102);
  ASSERT_TRUE(w.Send(187, vdtest::RoomLayoutPayload(20, 0, {})));
  EXPECT_EQ(w.stage.FHouseSceneId, 24026);
  EXPECT_EQ(w.houseObjects.FCurrentSlot, 5);
  // Type 21 follows type 20 on the same map, so an unchanged 24026 shows that the scene was left
  // alone.
  ASSERT_TRUE(w.Send(187, vdtest::RoomLayoutPayload(21, 0, {})));
  EXPECT_EQ(w.stage.FHouseSceneId, 24026);
  EXPECT_EQ(vr_SivoKDraw->FRoomKind, 7);
  // A map past the 120 layouts holds none.
  own.SetMapId(23061);
  ASSERT_TRUE(w.Send(187, vdtest::RoomLayoutPayload(9, 0, {{3, 1, 1}})));
  // The message is accepted, but the current slot stays at 5, the one map 24102 had chosen.
  EXPECT_EQ(w.houseObjects.FCurrentSlot, 5);
}

TEST_F(FurnitureMessages, UsingStorageFurnitureMakesItsHandleAnew) {
  // Template 2 becomes furniture number 1, a cabinet, and template 10 number 2, a bookcase.
  PlaceTemplates({2, 10});
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(5).Byte(1).Byte(1)));
  SIVO_PlayerBoxHandle* cabinet = vr_PlayerBoxHandle;
  ASSERT_NE(cabinet, nullptr);
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(5).Byte(2).Byte(1)));
  SIVO_PlayerBookHandle* books = vr_PlayerBookHandle;
  ASSERT_NE(books, nullptr);
  // The count serves as a mark. A new handle may get the address of the old one, so comparing
  // pointers would prove nothing, while a count back at 0 does.
  books->FCount = 9;
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(5).Byte(2).Byte(1)));
  EXPECT_EQ(vr_PlayerBookHandle->FCount, 0) << "a new bookcase handle";
  EXPECT_EQ(vr_PlayerBoxHandle, cabinet) << "the cabinet handle untouched";
  EXPECT_EQ(w.stage.FFurnitureSlot, 2);
  // Furniture numbers end at 120, so 121 makes the whole message fail.
  EXPECT_FALSE(w.Send(187, PayloadBuilder().Byte(5).Byte(121).Byte(1)));
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(5).Byte(1).Byte(3)));
  EXPECT_EQ(LastNotice(), GBK("您无权使用此柜"));

  // The cabinet's contents fill its cells down the columns.
  PayloadBuilder contents;
  contents.Byte(6).Byte(1);
  // Each record is five bytes: the id word, the value word and one byte.
  for (int i = 0; i < 7; ++i) contents.Word(uint16_t(30001 + i)).Word(0).Byte(0);
  ASSERT_TRUE(w.Send(187, contents));
  EXPECT_EQ(cabinet->FCount, 7);
  ASSERT_NE(vr_PlayerBoxItemForm, nullptr);
  // The range follows the size of the grid, not the contents: seven items fill two rows, yet the
  // bar goes to 4.
  EXPECT_EQ(vr_PlayerBoxItemForm->FStoredScrollBar->Max, 4);
  EXPECT_EQ(cabinet->FSlots[0].ItemId, 30001);
  // FSlots keeps eight rows per column, so a slot's index is column * 8 + row, while the list runs
  // across the five columns. The fifth entry is at column 4, row 0, index 32; the sixth wraps to
  // column 0, row 1, index 1.
  EXPECT_EQ(cabinet->FSlots[4 * 8].ItemId, 30005);
  EXPECT_EQ(cabinet->FSlots[1].ItemId, 30006) << "the second row";
}

TEST_F(FurnitureMessages, RemindersAndSeizures) {
  // Sub-command 14 carries the map, the lot number 3 and the 5 days left; the seizures 17 and 18
  // end after the number.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(14).Word(22004).Byte(3).Byte(5)));
  EXPECT_EQ(LastNotice(),
            std::string("3") + GBK(" 号") + GBK("  此地请赶快缴交地税,") + GBK(" 还剩") + "5" + GBK(" 天到期"));
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(18).Word(22004).Byte(3)));
  EXPECT_EQ(LastNotice(), std::string("3") + GBK("  因为房税没缴,地和房子被没收"));
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(17).Word(21001).Byte(12)));
  EXPECT_EQ(LastNotice(), std::string("12") + GBK(" 号") + GBK("  因为地税没缴,地被没收"));
  // Sub-command 15 with nothing behind the number is refused.
  EXPECT_FALSE(w.Send(187, PayloadBuilder().Byte(15).Word(21001).Byte(12)));
}

TEST_F(FurnitureMessages, PermitsAndTheProbe) {
  // Object 1 is the piece without permits and object 2, a bookcase, the one with them.
  PlaceTemplates({30, 12});
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(9).Byte(1).Byte(1).LText("Ann")));
  ASSERT_NE(vr_PermitFriListForm, nullptr);
  // The form is created even when the piece takes no permits; it just stays hidden, so a null
  // check alone would not tell the two cases apart.
  EXPECT_EQ(vr_PermitFriListForm->Visible, 0) << "template 30 is no furniture to permit";
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(9).Byte(2).Byte(0).LText("Bo")));
  EXPECT_EQ(vr_PermitFriListForm->Visible, 1);
  EXPECT_EQ(vr_PermitFriListForm->FNames, (std::vector<std::string>{"Bo"})) << "each list replaces the last";
  EXPECT_EQ(vr_PermitFriListForm->FOrgFlag, 0);
  // The names are joined as they come, each behind its length byte.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(10).Byte(1).Byte(0).LText("Ann").LText("Bo")));
  EXPECT_EQ(LastNotice(), GBK("授权给") + "AnnBo" + GBK("成功"));
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(11).Byte(1).Byte(0).LText("Ann")));
  EXPECT_EQ(LastNotice(), GBK("取消授权给") + "Ann" + GBK("成功"));
  // The length byte promises five characters and three follow, so the message is refused instead
  // of naming a shortened player.
  EXPECT_FALSE(w.Send(187, PayloadBuilder().Byte(10).Byte(1).Byte(0).Byte(5).Raw("Ann")));

  w.Requests();
  // The number sent, 999, does not come back: the reply is 28, 1, 1 and a fixed value packed as
  // four bytes.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(20).Int(999)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({28, 1, 1}) +
                                                   Tvr_MsgSender::PackDWord(protocol::kFurnitureProbeValue)});
}

// -- Headquarters -----------------------------------------------------------------------

class HqMessages : public FurnitureMessages {};

TEST_F(HqMessages, BidsAndRefunds) {
  // Headquarters 9 is not known to the bids: the message passes without a notice.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(2).Byte(9).Byte(1).Int64(500)));
  EXPECT_TRUE(w.Notices().empty());
  // The amount is above what 32 bits hold (4294967295), so a price cut to an int would show in the
  // notice.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(2).Byte(1).Byte(1).Int64(5000000000LL)));
  EXPECT_EQ(LastNotice(), GBK("竞标「") + GBK("」") + GBK("成功") + GBK("，目前最高标价：") + "5000000000");
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(3).Byte(8).Int64(77)));
  EXPECT_EQ(LastNotice(), GBK("组织竞标「") + GBK("」") + GBK("被取代，退回标价钱：") + "77");
  // The organisation's name comes behind its length byte, 2 for "AB", and the 64-bit price follows
  // it.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(1).Byte(3).Byte(2).Raw("AB").Int64(900)));
  ASSERT_NE(vr_OrgCompetePrice, nullptr);
  EXPECT_EQ(vr_OrgCompetePrice->FNames, std::vector<std::string>{"1_AB"});
  EXPECT_EQ(vr_OrgCompetePrice->FStates, std::vector<std::string>{"900"});
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(4).Int(10).Int(20).Int(30).Int(40)));
  ASSERT_NE(vr_MarnItemForm, nullptr);
  TMarn_ItemForm* open = vr_MarnItemForm;
  EXPECT_EQ(open->FMode, TMarn_ItemForm::kHqDonationMode);
  EXPECT_EQ(open->FHeldTotals, (std::array<int64_t, 4>{10, 20, 30, 40}));
  // The open window only takes the new totals.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(4).Int(11).Int(21)));
  EXPECT_EQ(vr_MarnItemForm, open);
  EXPECT_EQ(open->FHeldTotals, (std::array<int64_t, 4>{11, 21, 30, 40}));
  // An empty message 180 counts as handled, without a sub-command to read.
  EXPECT_TRUE(w.Send(180, ""));
}

TEST_F(HqMessages, ArrangementModes) {
  w.scene.FSceneKind = 6;
  own.SetMapId(9607);
  w.hqObjects.PlaceTemplate(7, 10, 20);
  // Player 66 has not been added yet, so there is no name to show and no notice comes. The same
  // message is sent again once the player exists.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(5).Byte(2).Int(66)));
  EXPECT_TRUE(w.Notices().empty()) << "an unknown player";
  w.AddPlayer(66, "Cy");
  // The kind is set to a value the handler does not leave, so the 6 below must have been written
  // by the message and is not the one from the start.
  w.scene.FSceneKind = 0;
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(5).Byte(2).Int(66)));
  EXPECT_EQ(LastNotice(), "Cy" + GBK("正在布置总坛"));
  EXPECT_EQ(w.scene.FSceneKind, 6);
  // Mode 1 starts the own arrangement; kind 98 with a count of 9 must reach the first entry of
  // category 3.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(5).Byte(1).Byte(98).Word(9)));
  ASSERT_NE(vr_ZoneWorkForm, nullptr);
  EXPECT_EQ(vr_KDraw->Categories(3)[0].Owned, 9) << "the hall's stone walls";
  EXPECT_FALSE(vr_ZoneWorkForm->FPageUpButton->Visible);
  EXPECT_FALSE(vr_ZoneWorkForm->FPageDownButton->Visible);
  EXPECT_EQ(w.scene.FSceneKind, 7);
  // The arrangement starts from the stored layout.
  EXPECT_EQ(w.hqObjects.Count(TKeld_KBuildingNPC::kEditSlot), 1);
  EXPECT_EQ(w.hqObjects.Record(TKeld_KBuildingNPC::kEditSlot, 0).TemplateId, 7);
}

// Builds a stock answer for one map. Each kind gets 10 pieces owned and 2 placed, so the list has
// to show 8 free.
std::string StockPayload(uint16_t map, const std::vector<int>& kinds) {
  PayloadBuilder b;
  b.Byte(7).Word(map).Int(0);
  for (int k : kinds) b.Byte(uint8_t(k)).Word(10).Word(2);
  return b;
}

TEST_F(HqMessages, StockSkipsTheListedKindsOnTheSpecialMaps) {
  own.SetMapId(9607);
  ASSERT_TRUE(w.Send(180, StockPayload(9608, {11})));
  EXPECT_EQ(vr_ZoneStoreForm, nullptr) << "another map";
  // Kinds 12 and 85 are left out on this map. The rows close up behind them: 91, the last sent,
  // lands in row 1 and row 2 stays empty.
  ASSERT_TRUE(w.Send(180, StockPayload(9607, {11, 12, 85, 91})));
  ASSERT_NE(vr_ZoneStoreForm, nullptr);
  EXPECT_EQ(vr_ZoneStoreForm->FRows[0].Kind, 11);
  EXPECT_EQ(vr_ZoneStoreForm->FRows[1].Kind, 91);
  EXPECT_EQ(vr_ZoneStoreForm->FRows[2].Kind, 0);
  // Kind 11 names no category and is not listed; the free count is owned less placed.
  const std::vector<std::string> lines = {GBK("茶几") + std::string(16, ' ') + "10" + std::string(12, ' ') + "8" +
                                          std::string(13, ' ')};
  EXPECT_EQ(vr_ZoneStoreForm->FList->Items, lines);
  // An open stock window is only shown again.
  ASSERT_TRUE(w.Send(180, StockPayload(9607, {1})));
  EXPECT_EQ(vr_ZoneStoreForm->FRows[2].Kind, 0);
  EXPECT_EQ(vr_ZoneStoreForm->FList->Items, lines);
}

TEST_F(HqMessages, CabinetMenusAndItems) {
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(9).Byte(0).Byte(0)));
  TKeld_BoxSelectMenu* first = vr_BoxSelectMenu;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(9).Byte(0).Byte(0)));
  EXPECT_NE(vr_BoxSelectMenu, first) << "a second menu while one is open";
  // The global now points at the second menu, so the test has to delete the first through its own
  // pointer.
  delete first;
  // The last byte decides: 0 opens a menu, 1 shows the refusal.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(9).Byte(0).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("你无权使用此柜"));

  // Only a bank visit lists a storage's contents; a refusal still lists them.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(10).Byte(0).Byte(0).Word(30001).Word(0).Byte(0).Byte(2)));
  EXPECT_EQ(vr_BankHandle, nullptr);
  // Called for its side effect: it makes the bank handle on demand, and the same kind of message
  // now has a place for its items.
  GetBankHandle();
  w.UseNamedItems({{30001, "Herb"}, {30002, "Silk"}});
  ASSERT_TRUE(w.Send(
      180,
      PayloadBuilder().Byte(10).Byte(0).Byte(1).Word(30001).Word(0).Byte(0).Byte(2).Word(30002).Word(0).Byte(0).Byte(
          3)));
  EXPECT_EQ(LastNotice(), GBK("你无权使用此柜"));
  EXPECT_EQ(vr_BankHandle->FItemCount, 2);
  // Units are the sum of the counts, 2 + 3 = 5, while FItemCount counts the two entries.
  EXPECT_EQ(vr_BankItemUnits, 5);
  EXPECT_EQ(vr_BankHandle->FItems[1].ItemId, 30002);
  EXPECT_EQ(vr_BankHandle->FItems[1].Count, 3);
  ASSERT_NE(vr_BankReciveObjForm, nullptr);
  EXPECT_EQ(vr_BankReciveObjForm->FList->FCount, 2);
  // No entry: nothing to list.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(10).Byte(0).Byte(0)));
  EXPECT_EQ(LastNotice(), GBK("您没有任何物品"));
  EXPECT_EQ(vr_BankItemUnits, 0);
  EXPECT_EQ(vr_BankReciveObjForm->FList->FCount, 0);
}

// The menu the cabinet answer opens takes the player's click on its list:
// the row's command runs and the menu goes.
TEST_F(HqMessages, TheCabinetAnswersMenuTakesItsRows) {
  // The click lands on the given row, counted from 0. Taking sends one request to the server;
  // cancelling sends none, yet both rows must close the menu.
  struct Case {
    const char* name;
    int row;
    std::vector<std::string> requests;
  } cases[] = {
      {"take", 1, {vdtest::Bytes({147, 10, 0})}},
      {"cancel", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vdtest::UiDriver ui;
    ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(9).Byte(0).Byte(0)));
    TKeld_BoxSelectMenu* menu = vr_BoxSelectMenu;
    ASSERT_NE(menu, nullptr);
    // Drops what was sent before, so the comparison sees the click's requests alone.
    w.Requests();
    // The list starts 20 below the menu's top and its rows 10 further down, 18 high each; 5 more
    // lands inside the row. Row 1 is hit at Top + 53 and row 2 at Top + 71.
    ui.Click(menu->Left + 50, menu->Top + 20 + 10 + 18 * c.row + 5);
    EXPECT_EQ(w.Requests(), c.requests);
    EXPECT_EQ(vr_BoxSelectMenu, nullptr);
    // The global is cleared by the click itself, but the menu leaves the list of windows only with
    // the next frame.
    ui.Frame();
    EXPECT_FALSE(ui.menus().IsRegistered(menu));
  }
}

// Two cabinets clicked one after the other open two menus, the newer over
// the older; each goes with a click on its own list, the older one too.
TEST_F(HqMessages, EveryCabinetMenuClosesWithItsOwnClick) {
  vdtest::UiDriver ui;
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(9).Byte(0).Byte(0)));
  TKeld_BoxSelectMenu* older = vr_BoxSelectMenu;
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(9).Byte(0).Byte(0)));
  TKeld_BoxSelectMenu* newer = vr_BoxSelectMenu;
  ASSERT_NE(older, nullptr);
  ASSERT_NE(older, newer);
  // Both menus must lie exactly on each other, as the same point is clicked twice below: first it
  // hits the newer menu and then the older.
  ASSERT_EQ(older->Left, newer->Left);
  ASSERT_EQ(older->Top, newer->Top);
  ASSERT_TRUE(ui.menus().IsRegistered(older));
  ASSERT_TRUE(ui.menus().IsRegistered(newer));
  // "取消", the third row of the list at (20, 20) in the menu.
  const int32_t x = newer->Left + 50, y = newer->Top + 20 + 10 + 18 * 2 + 5;

  ui.Click(x, y);
  ui.Frame();
  EXPECT_FALSE(ui.menus().IsRegistered(newer)) << "the menu on top goes";
  EXPECT_TRUE(ui.menus().IsRegistered(older)) << "the one below is still open";
  // The global is null from here on although the older menu is still open, so that menu cannot
  // rely on it to close itself.
  EXPECT_EQ(vr_BoxSelectMenu, nullptr);

  ui.Click(x, y);
  ui.Frame();
  EXPECT_FALSE(ui.menus().IsRegistered(older)) << "the older menu goes with its own click";
  EXPECT_EQ(vr_BoxSelectMenu, nullptr);
}

TEST_F(FurnitureMessages, StockIsFilledOnceAndStoringCountsDown) {
  own.SetMapId(23005);
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureStockPayload(23006, {{1, 2}})));
  EXPECT_EQ(vr_HomeStoreForm, nullptr) << "another map";
  // Entries are pairs of first id and count. The stock keeps all three, id 5 at index 2, even
  // though id 2 gets no row in the list.
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureStockPayload(23005, {{1, 2}, {2, 7}, {5, 3}})));
  ASSERT_NE(vr_HomeStoreForm, nullptr);
  EXPECT_EQ(vr_HomeStoreForm->FStock[2].FirstId, 5);
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureStockPayload(23005, {{9, 9}})));
  EXPECT_EQ(vr_HomeStoreForm->FStock[3].FirstId, 0) << "an open stock window is not refilled";
  // Id 2 names no category: two rows, padded, both counts alike.
  const std::string first = GBK("大型置物柜");
  ASSERT_EQ(vr_HomeStoreForm->FList->Items.size(), 2u);
  // The name is 10 bytes in GBK and is padded to 20; each count takes 14, here "2" and 13 spaces.
  // Nothing is placed, so owned and free are both 2.
  EXPECT_EQ(vr_HomeStoreForm->FList->Items[0],
            first + std::string(20 - first.size(), ' ') + "2" + std::string(13, ' ') + "2" + std::string(13, ' '));
  // A 78th stock entry is dropped.
  vr_HomeStoreForm->Close();
  // The stock holds 77 entries, indexes 0 to 76. All 78 sent carry id 76, so the last index is
  // filled and the list ends at 77 rows.
  std::vector<vdtest::StockPieces> many(78, vdtest::StockPieces{76, 1});
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureStockPayload(23005, many)));
  ASSERT_NE(vr_HomeStoreForm, nullptr);
  EXPECT_EQ(vr_HomeStoreForm->FStock[76].FirstId, 76);
  EXPECT_EQ(vr_HomeStoreForm->FList->Items.size(), 77u);

  // Storing is confirmed by a notice; taking a book out puts it back into
  // the bag-manual list.
  w.UseNamedItems({{30001, "Book"}});
  PlaceTemplates({12});
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(5).Byte(1).Byte(1)));
  // The count is set by hand so that its change can be seen: the store answer must leave it at 1
  // and the take-out answer bring it to 0.
  vr_PlayerBookHandle->FCount = 1;
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(7).Byte(1).Word(30001).Word(0)));
  EXPECT_EQ(vr_PlayerBookHandle->FCount, 1);
  EXPECT_EQ(LastNotice(), GBK("您已经成功存入") + "Book");
  // The answer carries the id, value 4 and a byte. The book returns to the first place of the
  // manual list, which is empty here, and keeps its value.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(8).Byte(1).Word(30001).Word(4).Byte(5)));
  EXPECT_EQ(vr_PlayerBookHandle->FCount, 0);
  EXPECT_EQ(vr_PlayerBookHandle->ManualAt(0, 0).ItemId, 30001);
  EXPECT_EQ(vr_PlayerBookHandle->ManualAt(0, 0).Value, 4);
  EXPECT_EQ(LastNotice(), GBK("您已经成功提出") + "Book");
  // Furniture number 0 lies below the valid range, so the same store answer that passed for number
  // 1 is refused.
  EXPECT_FALSE(w.Send(187, PayloadBuilder().Byte(7).Byte(0).Word(30001).Word(0)));
}

TEST_F(HqMessages, ArrangementResultPlacedObjectsAndStoredItem) {
  own.SetMapId(9604);
  w.Requests();
  // Result 2 reports that the arrangement failed.
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(6).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("布置总坛失败"));
  // The arrangement mode is asked for again.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({147, 4, 0x84, 0x25})});
  // Sub-command 8 is cut off after two bytes and is refused.
  EXPECT_FALSE(w.Send(180, PayloadBuilder().Byte(8).Byte(7).Byte(10)));

  w.UseNamedItems({{30001, "Herb"}});
  w.role.AddBagItem(30001, 3, 4, 0);
  ASSERT_EQ(w.role.CountItemEntries(30001), 1);
  // Answer 11 names no item, so what was stored is known from the pending id, value and byte. They
  // are set to match the bag item added above (30001, 3, 4); the answer then removes that entry
  // and shows its name.
  GetBankHandle().FPendingId = 30001;
  GetBankHandle().FPendingValue = 3;
  GetBankHandle().FPendingByte = 4;
  ASSERT_TRUE(w.Send(180, PayloadBuilder().Byte(11)));
  EXPECT_EQ(LastNotice(), GBK("您已经成功存入") + "Herb");
  EXPECT_EQ(w.role.CountItemEntries(30001), 0);
}

}  // namespace furniture_hq_messages_test
