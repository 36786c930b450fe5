// Ground items, remains and the own inventory over the real handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "handlers/belt_items.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/list_menu_probe.h"
#include "support/payload_builder.h"
#include "support/ui_recording_canvas.h"
#include "ui/now_time.h"
#include "windows/items/marn_form.h"

namespace {

using vdtest::GroundEntry;
using vdtest::PayloadBuilder;

// Sends server messages about items through the handlers and checks what they leave in the bags,
// the worn slots, the ground, the remains, the notices and the stats panel. The own man has id
// 500, and other ids in a payload stand for other men. Many tests first put an entry into a
// waiting state, as a client request would, then send the server's answer and check that the entry
// is confirmed, returned or removed. The helpers count bag entries by state, drop one entry, and
// read a figure back from the drawn panel.
class ItemMessages : public ::testing::Test {
 protected:
  ItemMessages() {
    // Kind 18 (bag 3, gained whole), 20 (bag 3), 5 (bag 1), 27 (aura).
    w.UseItems({{100, 18}, {200, 20}, {300, 5}, {37003, 27}, {58396, 20}, {58397, 20}, {58398, 20}, {37147, 20}});
    own = &w.PlaceOwn(500, 100, 100);
  }
  // Counts entries, not their Value, over all bags. The state is compared through entry_state::Of,
  // so callers pass the plain state and not the raw State field.
  int32_t Entries(uint16_t id, uint8_t state) const {
    int32_t n = 0;
    for (const auto& bag : w.role.FBags)
      for (const BagEntry& e : bag.Entries) n += e.ItemId == id && entry_state::Of(e.State) == state ? 1 : 0;
    return n;
  }
  // The own man drops the first free entry of the item.
  void Drop(uint16_t id) {
    for (int32_t b = 0; b < 4; ++b)
      for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i) {
        const BagEntry& e = w.role.FBags[static_cast<size_t>(b)].Entries[static_cast<size_t>(i)];
        if (e.ItemId != id || entry_state::Of(e.State) != entry_state::kFree) continue;
        // DropBagEntry takes the bag number from 1 but the entry index from 0, hence b + 1 beside
        // a plain i.
        w.role.DropBagEntry(b + 1, i);
        return;
      }
    // Reached only when no bag holds a free entry. It marks the test as failed but lets it run on.
    ADD_FAILURE() << "no free entry of " << id;
  }
  // The stats panel's text that begins with the label.
  std::string PanelText(const std::string& label) {
    // DrawStats is given no canvas, so the recording one has to exist before the call for its
    // texts to be found afterwards. The whole text, label included, is returned, or an empty
    // string when no text begins with the label.
    vdtest::RecordingCanvas canvas;
    w.professions.DrawStats(0, 0, 1, true);
    for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.text.compare(0, label.size(), label) == 0) return op.text;
    return {};
  }
  vdtest::HandlerWorld w;
  Tvr_Man* own = nullptr;
};

TEST_F(ItemMessages, TheGroundListSkipsEmptyEntriesAndAnswersTheProbe) {
  w.ground.AddItem(9, 9, 9, 9, 9);
  w.Requests();
  // An empty slot gives an empty list, so a missing item fails the comparison instead of
  // dereferencing null.
  auto lying = [&](int32_t slot) {
    const Tvr_GroundItem* g = w.ground.ItemAt(slot);
    return g ? std::vector<int32_t>{g->ItemId, g->Value, g->Durability, g->X, g->Y, g->Kind} : std::vector<int32_t>{};
  };
  ASSERT_TRUE(w.Send(61, vdtest::GroundItemsPayload({{200, 2, 3, 40, 50},
                                                     {0, 7, 7, 41, 51},
                                                     {0, 0, 0, protocol::kGroundProbeX, protocol::kGroundProbeY},
                                                     {300, 4, 5, 42, 52}})));
  ASSERT_EQ(w.ground.Count(), 2) << "the item before the list is gone";
  // The two real items take slots 0 and 1: the skipped entries between them leave no gap.
  EXPECT_EQ(lying(0), (std::vector<int32_t>{200, 2, 3, 40, 50, 0}));
  EXPECT_EQ(lying(1), (std::vector<int32_t>{300, 4, 5, 42, 52, 0}));
  // One code byte and four words make the 9 bytes checked below. The probe is the entry with item
  // 0 at the probe position; the other entry with item 0 gets no answer.
  const std::string answer = std::string(1, char(protocol::kGroundProbeCode)) + PayloadBuilder()
                                                                                    .Word(protocol::kGroundProbeX)
                                                                                    .Word(protocol::kGroundProbeY)
                                                                                    .Word(protocol::kGroundProbeValueA)
                                                                                    .Word(protocol::kGroundProbeValueB)
                                                                                    .Bytes();
  ASSERT_EQ(answer.size(), 9u);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{answer}));
}

TEST_F(ItemMessages, TakenAwayOddValuesAreRemainsEvenOnesGroundItems) {
  w.bodies.AddBody(77, 200, 40, 50, 3);
  // AddItem takes Y before X, while the payload lists X first: 50, 40 here is the place 40, 50 in
  // the message.
  w.ground.AddItem(200, 3, 0, 50, 40);  // an odd value is never a ground item here
  w.ground.AddItem(200, 2, 0, 51, 41);
  // Value 3 takes the body away and leaves the ground item with the same id, value and place.
  // Value 2 takes the second ground item, and the entry with item 0 removes nothing. One ground
  // item is left, still in slot 0.
  ASSERT_TRUE(w.Send(53, vdtest::GroundItemsPayload({{200, 3, 0, 40, 50}, {200, 2, 0, 41, 51}, {0, 3, 0, 1, 1}})));
  EXPECT_EQ(w.bodies.Count(), 0);
  EXPECT_EQ(w.ground.Count(), 1);
  EXPECT_EQ(w.ground.FindItem(200, 3, 0, 0, 50, 40), 0);
}

TEST_F(ItemMessages, DropsOfTheOwnManEndThePendingDropAndTheElementBonus) {
  w.role.AddBagItem(58396, 2, 1, entry_state::kDropSent);
  // Each drop carries the id of the man who dropped it. Value 1 is odd and becomes remains owned
  // by 77; value 2 is even and becomes a ground item. Since the second is from the own man, it
  // also ends the waiting bag entry.
  ASSERT_TRUE(w.Send(13, vdtest::DropListPayload({{77, {300, 1, 0, 5, 6}}, {500, {58396, 2, 1, 40, 50}}})));
  ASSERT_EQ(w.bodies.Count(), 1);
  EXPECT_EQ(w.bodies.BodyAt(0)->Owner, 77);
  EXPECT_EQ(w.bodies.BodyAt(0)->X, 5);
  EXPECT_EQ(w.bodies.BodyAt(0)->Y, 6);
  EXPECT_EQ(w.ground.FindItem(58396, 2, 0, 1, 50, 40), 0);
  EXPECT_EQ(Entries(58396, entry_state::kDropSent), 0);
  EXPECT_EQ(PanelText(GBK("日防")), GBK("日防") + "   0") << "none of it is held any more";
}

TEST_F(ItemMessages, TheFirstElementItemPickedUpRaisesTheBonusASecondDoesNot) {
  // Message 16 confirms a pick-up, so the waiting entry must be in the bag before it is sent. The
  // handler then turns that entry free.
  w.role.AddBagItem(37147, 1, 1, entry_state::kPickedUp);
  ASSERT_TRUE(w.Send(16, vdtest::GroundItemsPayload({{37147, 1, 1, 40, 50}})));
  EXPECT_EQ(PanelText(GBK("冰防")), GBK("冰防") + "100");
  EXPECT_EQ(Entries(37147, entry_state::kFree), 1);
  w.role.AddBagItem(37147, 1, 1, entry_state::kPickedUp);
  w.ground.MarkPickedUp(w.ground.AddItem(37147, 1, 1, 50, 40));
  ASSERT_TRUE(w.Send(16, vdtest::GroundItemsPayload({{37147, 1, 1, 40, 50}})));
  EXPECT_EQ(PanelText(GBK("冰防")), GBK("冰防") + "100");
  EXPECT_EQ(w.ground.Count(), 0) << "the confirmed pick-up leaves the ground";
}

// Each element item held adds 100 to its own defence total on the stats
// panel, one of it or more; dropping the last one takes the 100 back.
TEST_F(ItemMessages, ElementItemsHeldRaiseTheirDefenceOnTheStatsPanel) {
  // raised and back are the texts expected after the label. They are kept per row because the
  // panel pads the first three figures to four characters and prints the last one unpadded.
  struct Row {
    uint16_t item;
    std::string label, raised, back;
  };
  const Row rows[] = {{58396, GBK("日防"), " 100", "   0"},
                      {58397, GBK("月防"), " 100", "   0"},
                      {58398, GBK("星防"), " 100", "   0"},
                      {37147, GBK("冰防"), "100", "0"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    const std::string& label = r.label;
    for (int i = 0; i < 2; ++i) {
      w.role.AddBagItem(r.item, 2, 1, entry_state::kPickedUp);
      ASSERT_TRUE(w.Send(16, vdtest::GroundItemsPayload({{r.item, 2, 1, 40, 50}})));
      EXPECT_EQ(PanelText(label), label + r.raised) << "pick-up " << i + 1;
    }
    for (int i = 0; i < 2; ++i) {
      Drop(r.item);
      ASSERT_TRUE(w.Send(13, vdtest::DropListPayload({{500, {r.item, 2, 1, 40, 50}}})));
      // After the first drop one entry is still held, so the figure stays at 100. Only the second
      // drop brings it back to 0.
      EXPECT_EQ(PanelText(label), label + (i == 0 ? r.raised : r.back)) << "drop " << i + 1;
    }
    EXPECT_EQ(Entries(r.item, entry_state::kFree), 0);
  }
}

TEST_F(ItemMessages, ARefusedPickUpLosesItsPendingEntry) {
  Tvr_GroundItem* g = w.ground.AddItem(200, 1, 1, 50, 40);
  // Marking the ground item also puts a waiting entry in the bag, as the next check shows; the
  // test adds none itself.
  w.ground.MarkPickedUp(g);
  EXPECT_EQ(Entries(200, entry_state::kPickedUp), 1);
  ASSERT_TRUE(w.Send(168, vdtest::GroundItemsPayload({{200, 1, 1, 40, 50}})));
  EXPECT_EQ(Entries(200, entry_state::kPickedUp), 0);
  // The refusal keeps the ground item and only resets its kind, so g still points to it.
  EXPECT_EQ(g->Kind, Tvr_GroundItem::kLying) << "it lies again";
}

TEST_F(ItemMessages, ItemsUsedUpPreferTheEntriesInUse) {
  for (int i = 0; i < 2; ++i) w.role.AddBagItem(200, 1, 1, entry_state::kFree);
  w.role.AddBagItem(200, 1, 1, entry_state::kUseSent);
  // The fields are item, value, durability and count. Of three entries a count of 2 takes the
  // waiting one first and then one free one, which leaves one free.
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Word(200).Word(1).Byte(1).Byte(2)));
  EXPECT_EQ(Entries(200, entry_state::kUseSent), 0);
  EXPECT_EQ(Entries(200, entry_state::kFree), 1);
  // Kind 18 with count 0 adds one entry.
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Word(100).Word(3).Byte(4).Byte(0)));
  EXPECT_EQ(Entries(100, entry_state::kFree), 1);
  // Kind 27 puts the item's aura on the own man: item 37003 is aura 4 for 900 s.
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Word(37003).Word(0).Byte(0).Byte(0)));
  EXPECT_EQ(own->FAura, 4);
  // The length is kept in milliseconds: 900 s is 900,000.
  EXPECT_EQ(own->FAuraLength, 900000u);
  // An item the table does not know ends the message.
  EXPECT_FALSE(w.Send(11, PayloadBuilder().Word(999).Word(0).Byte(0).Byte(1)));
}

TEST_F(ItemMessages, TheBagListSkipsItsHead) {
  // Each record is item, value and durability. The payload starts with a head, and reading it as a
  // record would shift all that follow.
  ASSERT_TRUE(w.Send(36, vdtest::InventoryPayload({{200, 1, 2}, {300, 3, 4}})));
  EXPECT_EQ(Entries(200, entry_state::kFree), 1);
  EXPECT_EQ(Entries(300, entry_state::kFree), 1);
}

TEST_F(ItemMessages, RemainsListsAndRefusals) {
  w.bodies.AddBody(1, 1, 1, 1, 1);
  // Message 66 replaces the whole list, so the body added above is gone. Message 131 below adds to
  // the list instead.
  ASSERT_TRUE(w.Send(66, vdtest::RemainsPayload({{500, 300, {1, 2, 3}}, {77, 0, {4, 5, 6}}, {77, 200, {7, 8, 9}}})));
  ASSERT_EQ(w.bodies.Count(), 2) << "the list replaces the remains and skips item 0";
  ASSERT_TRUE(w.Send(131, vdtest::RemainsPayload({{78, 200, {10, 11, 12}}})));
  ASSERT_EQ(w.bodies.Count(), 3);
  const Tvr_Body& added = *w.bodies.BodyAt(2);
  EXPECT_EQ((std::vector<int32_t>{added.Owner, added.ItemId, added.Value, added.X, added.Y}),
            (std::vector<int32_t>{78, 200, 10, 11, 12}));
  // All three bodies wait for an answer, and two of them hold item 200, so the refusals below can
  // show which one is released.
  for (int32_t s = 0; s < 3; ++s) w.bodies.MarkPending(w.bodies.BodyAt(s));
  ASSERT_TRUE(w.Send(132, PayloadBuilder().Word(300).Word(1)));
  ASSERT_TRUE(w.Send(132, PayloadBuilder().Word(200).Word(7)));
  // No body holds item 70. The message is still accepted, and the three refusals together give
  // only two notices.
  ASSERT_TRUE(w.Send(132, PayloadBuilder().Word(70).Word(80)));
  EXPECT_EQ(w.bodies.BodyAt(0)->Pending, 0);
  EXPECT_EQ(w.bodies.BodyAt(2)->Pending, 1) << "only the first match";
  ASSERT_EQ(w.noteForm.FNotices.size(), 2u);
  EXPECT_EQ(w.noteForm.FNotices[0].Text, GBK("负重不足无法捡取"));
  EXPECT_EQ(w.noteForm.FNotices[1].Text, GBK("你无权捡取此遗物"));
}

TEST_F(ItemMessages, LootPermissionsNameKnownPlayers) {
  w.AddPlayer(77, "Bob");
  ASSERT_TRUE(w.Send(41, PayloadBuilder().Int(77).Byte(1)));
  ASSERT_TRUE(w.Send(41, PayloadBuilder().Int(77).Byte(2)));
  // Player 78 is not known, so the message is handled without a notice. Byte 1 grants the
  // permission and byte 2 withdraws it.
  ASSERT_TRUE(w.Send(41, PayloadBuilder().Int(78).Byte(1)));
  ASSERT_EQ(w.noteForm.FNotices.size(), 2u);
  EXPECT_EQ(w.noteForm.FNotices[0].Text, "Bob" + GBK("授权你捡取他遗物上的物品"));
  EXPECT_EQ(w.noteForm.FNotices[1].Text, "Bob" + GBK("取消授权你捡取他遗物上的物品"));
}

TEST_F(ItemMessages, EquipmentOnOthersAndTheOwnMan) {
  Tvr_Man& bob = w.AddManAt(77, 1, 1);
  // After the man's id come records of slot, item, value and durability, as many as the payload
  // holds.
  ASSERT_TRUE(w.Send(23, PayloadBuilder().Int(77).Byte(1).Word(300).Word(9).Byte(8).Byte(255).Word(1).Word(1).Byte(1)));
  EXPECT_EQ(bob.FLooks[0].ItemId, 300);
  EXPECT_EQ(w.role.FEquip[0].ItemId, 0) << "slot 255 returns only the own man's item";
  // A waiting slot 6 (11180 requested) and a refused item 5 waiting in slot 2;
  // item 11128 is a school item, put straight on.
  w.UseItems({{100, 18}, {200, 20}, {300, 5}, {400, 27}, {11128, 5}, {11180, 5}, {5, 5}});
  // This must follow UseItems, which puts item 11180 into the table that ItemIdMap points into.
  ItemTable[ItemIdMap[11180]].EquipSlotKind = 6;
  // FEquip counts from 0 and the messages count slots from 1, so slot 6 is FEquip[5] and slot 2 is
  // FEquip[1].
  w.role.FEquip[5] = {11180, 1, 2, entry_state::kEquipSent};
  w.role.FEquip[1] = {5, 6, 7, entry_state::kEquipSent};
  w.role.AddBagItem(11128, 9, 8, entry_state::kFree);
  // The stage's record of the worn growth weapon: value 1, id 11180, kind 11,
  // no martial art paired yet: the worn-item list menu follows.
  auto& record = w.stage.AncientWeaponTable[0];
  record[0] = 1;
  // The id is stored low byte first: 11180 is 0x2BAC, so byte 6 holds 0xAC and byte 7 holds 0x2B.
  record[6] = 11180 & 0xFF;
  record[7] = 11180 >> 8;
  record[9] = 11;
  TMarn_Form choice;
  vr_MarnForm = &choice;
  // Three records in one message take three paths: slot 3 is put on without a request, slot 6
  // confirms the waiting weapon, and slot 255 returns item 5 to the bag.
  ASSERT_TRUE(w.Send(23, PayloadBuilder()
                             .Int(500)
                             .Byte(3)
                             .Word(11128)
                             .Word(9)
                             .Byte(8)
                             .Byte(6)
                             .Word(11180)
                             .Word(1)
                             .Byte(2)
                             .Byte(255)
                             .Word(5)
                             .Word(6)
                             .Byte(7)));
  EXPECT_EQ(w.role.FEquip[2].ItemId, 11128) << "the school item is on";
  EXPECT_EQ(Entries(11128, entry_state::kFree), 0) << "and out of the bag";
  EXPECT_EQ(w.role.FEquip[5].State, entry_state::kFree) << "the waiting slot is confirmed";
  EXPECT_EQ(w.role.FEquip[1].ItemId, 0) << "the refused item left its slot";
  EXPECT_EQ(Entries(5, entry_state::kFree), 1) << "and went back into the bag";
  EXPECT_EQ(vdtest::TakeShownListMenu(), (std::vector<std::string>{GBK("请设定『爆』搭配的武功")}));
  EXPECT_EQ(choice.FContext, 1) << "the weapon key";
  // The form is local to this test, so the global pointer must let go of it before it is
  // destroyed.
  vr_MarnForm = nullptr;
  // Looks are not indexed by slot: slot 3 shows in FLooks[1] and slot 6 in FLooks[2].
  EXPECT_EQ(own->FLooks[1].ItemId, 11128);
  EXPECT_EQ(own->FLooks[2].ItemId, 11180);

  // Taking off: another man's slot 23 is look 3's slot 3, 10 clears looks 1 and 2.
  bob.FLooks = {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}};
  ASSERT_TRUE(w.Send(24, PayloadBuilder().Int(77).Byte(23)));
  EXPECT_EQ(bob.FLooks[1].ItemId, 0);
  EXPECT_EQ(bob.FLooks[0].ItemId, 1);
  ASSERT_TRUE(w.Send(24, PayloadBuilder().Int(77).Byte(10)));
  EXPECT_EQ(bob.FLooks[0].ItemId, 0);
  EXPECT_EQ(bob.FLooks[2].ItemId, 3);
  w.role.AddBagItem(11180, 4, 4, entry_state::kUnequipped);
  w.role.FEquip[2] = {11128, 9, 8, 0};
  // Message 24 takes several codes after the id. Code 6 confirms the waiting unequip, while code
  // 12 leaves the item in slot 3 alone.
  ASSERT_TRUE(w.Send(24, PayloadBuilder().Int(500).Byte(6).Byte(12)));
  EXPECT_EQ(Entries(11180, entry_state::kUnequipped), 0) << "the unequip of slot 6 is confirmed";
  EXPECT_EQ(w.role.FEquip[2].ItemId, 11128) << "code 12 takes only an older school item from slot 6";
  EXPECT_EQ(own->FLooks[2].ItemId, 0);
  ASSERT_TRUE(w.Send(24, PayloadBuilder().Int(500).Byte(23)));
  EXPECT_EQ(w.role.FEquip[2].ItemId, 0) << "code 23 empties slot 3";
  // The item went from the bag to slot 3 earlier, and code 23 gives it back as a free entry.
  EXPECT_EQ(Entries(11128, entry_state::kFree), 1);
}

// Taking one piece off leaves what the others give: the weapon's slot
// upgrade still counts on the stats panel once a ring's unequip is confirmed.
TEST_F(ItemMessages, AnUnequipKeepsTheUpgradesOfThePiecesStillWorn) {
  constexpr uint16_t kWeapon = 11001, kRing = 24064;
  w.UseItems({{kWeapon, 0}, {kRing, 12}});
  ItemTable[ItemIdMap[kWeapon]].EquipSlotKind = 6;
  ItemTable[ItemIdMap[kWeapon]].TradeClass = 11;
  ItemTable[ItemIdMap[kRing]].EquipSlotKind = 3;
  constexpr uint16_t kUpgraded = 1 << 12 | 1 << 2;  // grade 1, first upgrade sun: +5 sun attack
  // Plays a whole equip: a free bag entry, the client's request and the server's confirmation in
  // message 23. It returns false if the item is in neither of the first two bags or if the message
  // fails.
  auto equip = [&](int32_t Slot, uint16_t Id, uint16_t Value) {
    // The clock moves on by 1000 for each equip, so that the two requests do not fall at the same
    // moment.
    vr_NowTime += 1000;
    w.role.AddBagItem(Id, Value, 1, entry_state::kFree);
    for (int32_t b = 0; b < 2; ++b)
      for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i)
        if (w.role.FBags[static_cast<size_t>(b)].Entries[static_cast<size_t>(i)].ItemId == Id) {
          w.role.RequestEquip(Slot, b + 1, i);
          return w.Send(23, PayloadBuilder().Int(500).Byte(static_cast<uint8_t>(Slot)).Word(Id).Word(Value).Byte(1));
        }
    return false;
  };
  ASSERT_TRUE(equip(6, kWeapon, kUpgraded));
  EXPECT_EQ(PanelText(GBK("日攻")), GBK("日攻") + "   5") << "the worn weapon's upgrade";
  ASSERT_TRUE(equip(3, kRing, 0));
  ASSERT_EQ(w.role.FEquip[2].ItemId, kRing);
  // The request alone only starts the unequip; message 24 for slot 3 confirms it and leaves the
  // ring free in the bag.
  w.role.RequestUnequip(3);
  ASSERT_TRUE(w.Send(24, PayloadBuilder().Int(500).Byte(3)));
  EXPECT_EQ(Entries(kRing, entry_state::kFree), 1) << "the ring's unequip is confirmed";
  EXPECT_EQ(PanelText(GBK("日攻")), GBK("日攻") + "   5") << "the weapon still gives its upgrade";
  // The clock is a global, so it is set back for the tests that run after this one.
  vr_NowTime = 0;
}

TEST_F(ItemMessages, Durability) {
  w.role.FEquip[3] = {300, 4, 30, 0};
  // The message carries the item, its value, the old durability 30 and the new one 29. Only the
  // durability of the worn item changes.
  ASSERT_TRUE(w.Send(147, PayloadBuilder().Word(300).Word(4).Byte(30).Byte(29)));
  EXPECT_EQ(w.role.FEquip[3].Durability, 29);
  EXPECT_EQ(w.role.FEquip[3].ItemId, 300);
}

TEST_F(ItemMessages, ItemsGoOnTheBeltUpToTheCountAndThePageIsKept) {
  w.gameSet.ShortcutPage = 7;
  for (int i = 0; i < 3; ++i) w.role.AddBagItem(300, 1, 1, entry_state::kFree);
  w.role.AddBagItem(200, 1, 1, entry_state::kBag3Free);
  // A count of 0 places nothing. A count above what the bags hold, such as 5 for the single item
  // 200 below, places what there is.
  PutItemsOnBelt(300, 0);
  EXPECT_EQ(Entries(300, entry_state::kOnBelt), 0);
  PutItemsOnBelt(300, 2);
  PutItemsOnBelt(200, 5);
  EXPECT_EQ(Entries(300, entry_state::kOnBelt), 2);
  EXPECT_EQ(Entries(300, entry_state::kFree), 1);
  EXPECT_EQ(Entries(200, entry_state::kOnBelt), 1);
  EXPECT_EQ(w.gameSet.ShortcutPage, 7);
  EXPECT_EQ(w.role.FBelt[0].ItemId, 300);
  // Items take the next empty slot: the two of item 300 fill slots 0 and 1, so item 200 lands in
  // slot 2.
  EXPECT_EQ(w.role.FBelt[2].ItemId, 200);
  EXPECT_EQ(w.role.FBelt[2].Page, 7);

  // Nine items fill page 7 and go on to page 8; page 7 is shown again.
  for (int i = 0; i < 9; ++i) w.role.AddBagItem(300, 2, 2, entry_state::kFree);
  PutItemsOnBelt(300, 9);
  EXPECT_EQ(w.gameSet.ShortcutPage, 7);
  for (const BeltSlot& b : w.role.FBelt) EXPECT_NE(b.ItemId, 0);
  // Two were placed before and nine now, which makes 11. One of the ten that were free stays in
  // the bag.
  EXPECT_EQ(Entries(300, entry_state::kOnBelt), 11);
}

}  // namespace
