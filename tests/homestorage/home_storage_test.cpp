// The storage cabinet and the bookcase of the own house over message 187/5..8
// and the windows' drags: opening by kind, the contents and their cap, the
// storing rules with their notices, taking out and releasing the furniture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/storage/sivo_player_box_item_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_player_box_handle.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/escort_payloads.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "ui/close_button.h"
#include "ui/scroll_bar.h"
#include "world/own/role.h"

namespace home_storage_test {

using Strings = std::vector<std::string>;
using vdtest::Bytes;
using vdtest::PayloadBuilder;

// The house is published through the global vr_SivoBuildingNpc for the length of one test, so
// message 187 finds the furniture that Place wrote. Tests play the server with w.Send and read
// what the client did from w.Requests and w.Notices.
class HomeStorage : public ::testing::Test {
 protected:
  HomeStorage() { vr_SivoBuildingNpc = &house; }
  // The body runs before the members are destroyed, so the visits are closed while the world and
  // the house still exist. The global is cleared last because it points at the member house, which
  // dies right after.
  ~HomeStorage() override {
    if (vr_PlayerBoxHandle) SIVO_PlayerBoxHandle::Close();
    if (vr_PlayerBookHandle) SIVO_PlayerBookHandle::Close();
    // Closed windows leave the menu list when the queues are processed, so this must happen while
    // w is alive.
    w.menus.ProcessQueues();
    vr_SivoBuildingNpc = nullptr;
  }
  // Furniture number n (1..120) of the house is of Kind.
  void Place(int32_t N, int32_t Kind) {
    // Furniture numbers start at 1 and records at 0: number 4 is record 3 of the current layout.
    house.Record(house.FCurrentSlot, N - 1).TemplateId = static_cast<uint16_t>(Kind);
  }
  // A press on the slot and the release of the mouse.
  static void Drag(TBagItemCell& Slot) {
    // Press and release go to the same cell and no target is named; the pair alone makes the
    // window store the item or take it out.
    Slot.LeftButtonDown(0, 0, 0);
    Slot.LeftButtonUp(0, 0, 0);
  }
  // Builds the expected request 157: sub-command, furniture number, item id, value and byte. The
  // tests use sub-command 7 for storing and 8 for taking out.
  static std::string Order(uint8_t Sub, uint8_t N, uint16_t Id, uint16_t Value, uint8_t Byte) {
    return PayloadBuilder().Byte(157).Byte(Sub).Byte(N).Word(Id).Word(Value).Byte(Byte).Bytes();
  }
  // A cabinet of Kind opened as furniture number 4.
  SIVO_PlayerBoxItemForm& OpenCabinet(int32_t Kind) {
    // The kind must be in the record before the message arrives, as it decides which window opens.
    Place(4, Kind);
    // ASSERT macros work only in functions returning void, so this helper, which returns a
    // reference, checks with EXPECT.
    EXPECT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(4, 1)));
    EXPECT_NE(vr_PlayerBoxItemForm, nullptr);
    // TabClick takes no argument, so Id is set before the call. The dragging tests then expect the
    // item they gave in FBagSlots[0].
    vr_PlayerBoxItemForm->Id = 3;
    vr_PlayerBoxItemForm->TabClick();
    return *vr_PlayerBoxItemForm;
  }

  vdtest::ShopWorld w;
  vdtest::ScopedItemRecords items{vdtest::EscortItems()};
  TSIVO_KBuildingNPC house;
};

// Answer 1 opens the piece, 2 tells that another player uses it and 3 refuses it. Kind 20 opens
// nothing, while the two notices come for it all the same.
TEST_F(HomeStorage, OpeningByKindAndTheRefusals) {
  w.AddPlayer(321, "Neighbour");
  Place(7, 20);
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(7, 1)));
  EXPECT_EQ(vr_PlayerBoxHandle, nullptr) << "not storage furniture";
  EXPECT_EQ(vr_PlayerBookHandle, nullptr);
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(7, 2, 321)));
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(7, 3)));
  EXPECT_EQ(w.Notices(), (Strings{"Neighbour" + GBK("正在使用此家俱"), GBK("您无权使用此柜")}));
  // Called for its side effect: reading the requests empties the log, so the exact comparisons
  // below see only what came after.
  w.Requests();

  struct Row {
    int32_t kind;
    bool bookcase;
    int32_t storedMax;
  };
  // Both windows are tried with a scroll range of 4 and of 0. The grid has eight rows and four are
  // visible, which leaves 8 - 4 = 4 steps; kinds 6 and 13 have nothing to scroll.
  for (const Row& r : std::vector<Row>{{3, false, 4}, {6, false, 0}, {12, true, 4}, {13, true, 0}}) {
    SCOPED_TRACE(r.kind);
    Place(9, r.kind);
    ASSERT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(9, 1)));
    EXPECT_EQ(w.stage.FFurnitureSlot, 9);
    // Opening asks the server for the contents with 157/6 and the furniture number; the next
    // message plays the server's answer.
    EXPECT_EQ(w.Requests(), Strings{Bytes({157, 6, 9})});
    ASSERT_TRUE(w.Send(187, vdtest::FurnitureContentsPayload(9, {{vdtest::kRice, 1, 7}})));
    Tvr_Form* form = r.bookcase ? static_cast<Tvr_Form*>(vr_PlayerBookItemForm) : vr_PlayerBoxItemForm;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(w.menus.IsRegistered(form));
    const Tvr_ScrollBar& bar =
        r.bookcase ? *vr_PlayerBookItemForm->FStoredScrollBar : *vr_PlayerBoxItemForm->FStoredScrollBar;
    EXPECT_EQ(bar.Max, r.storedMax);
    // One pointer serves both kinds because the bookcase handle converts to the cabinet handle's
    // type.
    const SIVO_PlayerBoxHandle* visit = r.bookcase ? vr_PlayerBookHandle : vr_PlayerBoxHandle;
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(visit->FCount, 1);
    // The close button releases the piece.
    if (r.bookcase)
      vr_PlayerBookItemForm->FCloseButton->OnClick();
    else
      vr_PlayerBoxItemForm->FCloseButton->OnClick();
    EXPECT_EQ(w.Requests(), Strings{Bytes({157, 14, 9})});
    EXPECT_EQ(r.bookcase ? static_cast<void*>(vr_PlayerBookHandle) : static_cast<void*>(vr_PlayerBoxHandle), nullptr);
    // The handle is gone as soon as the button is clicked, but the window leaves the menu list
    // only once the queues are processed.
    w.menus.ProcessQueues();
    EXPECT_FALSE(w.menus.IsRegistered(form));
  }
}

TEST_F(HomeStorage, AnotherOpeningClosesTheOldWindowFirst) {
  SIVO_PlayerBoxItemForm* old = &OpenCabinet(3);
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(4, 1)));
  // No ProcessQueues call stands between the message and these checks, so the old window has to be
  // unregistered within Send.
  EXPECT_NE(vr_PlayerBoxItemForm, old);
  EXPECT_FALSE(w.menus.IsRegistered(old));
  EXPECT_TRUE(w.menus.IsRegistered(vr_PlayerBoxItemForm));
}

TEST_F(HomeStorage, ContentsFillRowByRowUpToFortyAndASecondListReplacesThem) {
  OpenCabinet(2);
  std::vector<std::vector<int32_t>> contents;
  // Two entries more than the forty slots, with ids 30001 to 30042, so an id tells its place in
  // the list.
  for (int32_t k = 0; k < 42; ++k) contents.push_back({30001 + k, k, 1});
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureContentsPayload(4, contents)));
  const SIVO_PlayerBoxHandle& visit = *vr_PlayerBoxHandle;
  EXPECT_EQ(visit.FCount, 40);
  // Entry i, counted from 0, lands in column i % 5 and row i / 5: entry 4 at (4, 0), entry 5 at
  // (0, 1) and entry 39, id 30040, at (4, 7).
  EXPECT_EQ(visit.SlotAt(4, 0).ItemId, 30005);
  EXPECT_EQ(visit.SlotAt(0, 1).ItemId, 30006) << "the second row";
  EXPECT_EQ(visit.SlotAt(4, 7).ItemId, 30040);
  // A second list replaces the first: no count past the forty slots, no stale slot.
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureContentsPayload(4, {{30100, 0, 1}, {30101, 0, 1}})));
  EXPECT_EQ(visit.FCount, 2);
  EXPECT_EQ(visit.SlotAt(1, 0).ItemId, 30101);
  EXPECT_EQ(visit.SlotAt(2, 0).ItemId, 0);
  EXPECT_EQ(visit.SlotAt(4, 7).ItemId, 0);
  // A record is an id word, a value word and a byte; here only the id follows the furniture
  // number, so the message is refused.
  EXPECT_FALSE(w.Send(187, PayloadBuilder().Byte(6).Byte(4).Word(1).Bytes())) << "a record cut short";
}

TEST_F(HomeStorage, StoringRulesOfTheCabinet) {
  struct Row {
    const char* what;
    uint16_t item;
    uint16_t value;
    uint8_t byte;
    std::string notice;  // empty: stored
  };
  // The two lamp rows differ only in the value: with byte 232, value 0 is refused as activated and
  // value 3 is stored.
  const std::vector<Row> rows = {
      {"an ordinary item", vdtest::kRice, 1, 7, ""},
      {"never given away", vdtest::kKeptOnly, 0, 1, GBK("此物品不可存放")},
      {"a portable bank bag", vdtest::kBankBag, 0, 1, GBK("此物品不可存放")},
      {"the waist pack in use", vdtest::kPouch, 0, 1, GBK("请先卸下霹雳腰包上的东西")},
      {"a manual", vdtest::kManual, 0, 1, GBK("秘笈手札只能存放于书柜")},
      {"57000 is no manual", vdtest::kNotManual, 0, 1, ""},
      {"an activated item", vdtest::kLamp, 0, 232, GBK("该物品已启用，无法执行此动作")},
      {"an item not yet activated", vdtest::kLamp, 3, 232, ""},
  };
  // Something in the waist pack is what makes the pouch row fail; it stays there for the other
  // rows, which it does not affect.
  w.role.FWaistPack[0].ItemId = vdtest::kRice;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Refused items stay in the bag, so the page is emptied to bring the next item into the first
    // cell.
    w.role.FBags[2] = Tvr_Role::TBag{};
    w.Give(r.item, r.value, r.byte);
    // A fresh opening per row gives an empty handle, so the count starts at 0 whatever the row
    // before stored.
    SIVO_PlayerBoxItemForm& form = OpenCabinet(3);
    w.noteForm.FNotices.clear();
    w.Requests();
    Drag(*form.FBagSlots[0]);
    if (r.notice.empty()) {
      // A stored item appears in the grid at once, without waiting for the server's answer.
      EXPECT_EQ(w.Requests(), Strings{Order(7, 4, r.item, r.value, r.byte)});
      EXPECT_EQ(vr_PlayerBoxHandle->FCount, 1);
      EXPECT_EQ(vr_PlayerBoxHandle->SlotAt(0, 0).ItemId, r.item);
    } else {
      EXPECT_EQ(w.Notices(), Strings{r.notice});
      EXPECT_TRUE(w.Requests().empty());
      EXPECT_EQ(vr_PlayerBoxHandle->FCount, 0);
    }
  }
}

TEST_F(HomeStorage, AFullCabinetTakesNothingAndTakingOutWaitsForTheServer) {
  w.Give(vdtest::kRice, 1, 7);
  SIVO_PlayerBoxItemForm& form = OpenCabinet(3);
  // Thirty-nine items leave exactly one free slot, the last one at (4, 7).
  std::vector<std::vector<int32_t>> contents(39, std::vector<int32_t>{vdtest::kTea, 0, 3});
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureContentsPayload(4, contents)));
  w.Requests();
  Drag(*form.FBagSlots[0]);
  EXPECT_EQ(w.Requests(), Strings{Order(7, 4, vdtest::kRice, 1, 7)}) << "the 40th item";
  EXPECT_EQ(vr_PlayerBoxHandle->SlotAt(4, 7).ItemId, vdtest::kRice);
  Drag(*form.FBagSlots[0]);
  EXPECT_TRUE(w.Requests().empty()) << "a 41st drop does nothing";
  EXPECT_TRUE(w.Notices().empty());
  // The stored grid scrolled to its last rows: the drag takes that slot out.
  form.FStoredScrollBar->SetPosition(4);
  form.StoredScrollChanged();
  Drag(*form.FStoredSlots[3 * 5 + 4]);
  EXPECT_EQ(w.Requests(), Strings{Order(8, 4, vdtest::kRice, 1, 7)});
  EXPECT_EQ(vr_PlayerBoxHandle->SlotAt(4, 7).ItemId, 0);
  // The slot is emptied with the request, but the count drops from 40 to 39 only with the server's
  // answer 8.
  EXPECT_EQ(vr_PlayerBoxHandle->FCount, 40);
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(8).Byte(4).Word(vdtest::kRice).Word(1).Byte(7).Bytes()));
  EXPECT_EQ(vr_PlayerBoxHandle->FCount, 39);
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(7).Byte(4).Bytes()));
  EXPECT_EQ(w.Notices(), Strings{GBK("您已经成功提出") + "item30201"}) << "a bare store answer shows nothing";
}

TEST_F(HomeStorage, TheBookcaseListsSixManualsAndTakesThemBack) {
  w.Give(vdtest::kRice, 1, 7);
  // Eight manuals follow the rice, two more than the list shows; the rice must not take a place in
  // it.
  for (uint16_t id = vdtest::kManual; id < vdtest::kManual + 8; ++id) w.Give(id, 0, 1);
  Place(5, 10);
  ASSERT_TRUE(w.Send(187, vdtest::FurnitureUsePayload(5, 1)));
  ASSERT_NE(vr_PlayerBookHandle, nullptr);
  SIVO_PlayerBookHandle& visit = *vr_PlayerBookHandle;
  SIVO_PlayerBookItemForm& form = *vr_PlayerBookItemForm;
  EXPECT_EQ(visit.ManualAt(0, 0).ItemId, vdtest::kManual);
  EXPECT_EQ(visit.ManualAt(1, 0).ItemId, vdtest::kManual + 1) << "row by row";
  // The list is two columns by three rows: (1, 2) is entry 2 * 2 + 1 = 5, the sixth manual.
  EXPECT_EQ(visit.ManualAt(1, 2).ItemId, vdtest::kManual + 5) << "the first six";
  w.Requests();
  Drag(*form.FManualSlots[1]);
  EXPECT_EQ(w.Requests(), Strings{Order(7, 5, vdtest::kManual + 1, 0, 1)});
  EXPECT_EQ(visit.ManualAt(1, 0).ItemId, 0);
  EXPECT_EQ(visit.SlotAt(0, 0).ItemId, vdtest::kManual + 1);
  // Taken out, the manual returns to the first free bag-manual slot.
  Drag(*form.FStoredSlots[0]);
  EXPECT_EQ(w.Requests(), Strings{Order(8, 5, vdtest::kManual + 1, 0, 1)});
  // The manual comes back with this answer. The drag had left (1, 0) empty and the later manuals
  // did not move up, so that is the first free place.
  ASSERT_TRUE(w.Send(187, PayloadBuilder().Byte(8).Byte(5).Word(vdtest::kManual + 1).Word(0).Byte(1).Bytes()));
  EXPECT_EQ(visit.FCount, 0);
  EXPECT_EQ(visit.ManualAt(1, 0).ItemId, vdtest::kManual + 1);
  // A full bookcase takes no manual.
  visit.FCount = 40;
  Drag(*form.FManualSlots[0]);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(visit.ManualAt(0, 0).ItemId, vdtest::kManual);
}

}  // namespace home_storage_test
