// The sea over the real dispatcher: the fort and facility fire of code 188,
// the sea headquarters (194) with the facility list, and the ship messages
// (186): forwarding, the own-ship lists, invitations, putting to sea, the
// ships around, shells and the probe.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_supply.h"
#include "features/sea/sea_zone_edit.h"
#include "features/sea/sel_rebuild_ship.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "world/scene/keld_draw.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/ship_writers.h"
#include "support/ui_recording_canvas.h"
#include "ui/button.h"
#include "windows/control/command_form.h"

namespace sea_messages_test {

using vdtest::PayloadBuilder;

// Ships go by the man id of their owner, so this one number stands for the own man and also finds
// his ship in the boat manager.
constexpr int32_t kOwnId = 500;

// Each test gets a fresh world with the own man in it. Send passes a message code and a payload,
// whose first byte is the sub-code, to the dispatcher. Its result tells a message that was taken
// (true, even if it changed nothing) from one that broke off at a refused or cut entry (false).
// What follows is read from the managers, windows, notices, sounds and requests.
class SeaMessages : public ::testing::Test {
 protected:
  // Placing the man may leave requests and sounds behind. Both recorders are emptied on reading,
  // so the tests' exact comparisons start from nothing.
  SeaMessages() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.Requests();
    w.sounds.Take();
  }
  // The placeholder keeps back() off an empty list and makes a missing notice readable in the
  // failure text.
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string("<none>") : n.back();
  }
  // The projectile manager's bursts as {kind, id, x, y}, in slot order.
  std::vector<std::vector<int32_t>> Bursts() const {
    std::vector<std::vector<int32_t>> out;
    // The manager is tested in the loop condition, so a world that has fired nothing yet gives an
    // empty list. Slots without a burst are skipped, which means a position in the result need not
    // be the slot number.
    for (int32_t i = 0; vr_AmmuManager && i < vr_AmmuManager->FBurstTop; ++i)
      if (const TMarn_AmmuFire* b = vr_AmmuManager->BurstAt(i))
        out.push_back({b->FKind, static_cast<int32_t>(b->FId), b->FX, b->FY});
    return out;
  }
  // A missing fire becomes an empty vector, so the comparison fails with both values printed
  // instead of reading through null.
  static std::vector<int32_t> Fire(const TMarn_AmmuFire* b) {
    return b ? std::vector<int32_t>{b->FKind, b->FX, b->FY} : std::vector<int32_t>{};
  }
  vdtest::SeaWorld w;
};

// -- Fort and facility fire (188) ----------------------------------------------------

TEST_F(SeaMessages, FortAndFacilityShells) {
  // The first argument is the slot, counted from 0, while messages number facilities from 1: slot
  // 2 is number 3 on the wire and slot 3 is number 4.
  Ttolv_SeaZoneEqu& battery = w.PutFacility(2, 40, 1000, 2000);
  Ttolv_SeaZoneEqu& fort = w.PutFacility(3, 30, 1200, 2000);
  // Entries are number, target x, target y. Number 10000 is no facility: its shell goes to the
  // shared projectile manager and starts at a fixed point (7368, 3912). Number 3 is the battery in
  // slot 2.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(82).Word(10000).Word(500).Word(600).Word(3).Word(700).Word(800)));
  ASSERT_NE(vr_AmmuManager, nullptr);
  const TMarn_Ammunition* shell = vr_AmmuManager->ShellAt(0);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(shell->FId), shell->FKind, shell->FMode, shell->FType,
                                  shell->FReport, shell->FStartX, shell->FStartY, shell->FTargetX, shell->FTargetY}),
            (std::vector<int32_t>{1, 13, 4, 5, 1, 7368, 3912, 500, 600}));
  EXPECT_EQ(Bursts(), (std::vector<std::vector<int32_t>>{{1, 1, 7368, 3912}}));
  // One sound is recorded for the whole message, although two shells were fired.
  EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{"Ammu09"});
  // The battery fires its own shell from 100 pixels above it, with a muzzle flash.
  ASSERT_NE(battery.FShells, nullptr);
  const TMarn_Ammunition* own = battery.FShells->ShellAt(0);
  ASSERT_NE(own, nullptr);
  // The battery stands at (1000, 2000), so the shell starts at y 2000 - 100 = 1900.
  EXPECT_EQ((std::vector<int32_t>{own->FKind, own->FType, own->FStartX, own->FStartY, own->FTargetX, own->FTargetY}),
            (std::vector<int32_t>{13, 5, 1000, 1900, 700, 800}));
  EXPECT_EQ((std::vector<int32_t>{battery.FTargetX, battery.FTargetY}), (std::vector<int32_t>{700, 800}));
  // The flash is placed by its top left corner: 1000 - 15 = 985 and 1900 - 10 = 1890.
  EXPECT_EQ(Fire(battery.FFires[0].get()), (std::vector<int32_t>{1, 985, 1890}));
  // Only batteries fire; empty slots and slots past the last facility are
  // ignored, the number 0 ends the message.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(82).Word(4).Word(1).Word(1)));
  EXPECT_EQ(fort.FShells, nullptr);
  // Number 1 is the empty slot 0 and is passed over; it is the 0 after it that makes Send return
  // false.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(82).Word(1).Word(1).Word(1).Word(0).Word(1).Word(1)));
  // Number 9 lies past the last facility in use but inside the table's 1000 places, so it is
  // skipped and the message still counts as taken.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(82).Word(9).Word(1).Word(1)));
  // The battery still has its single shell, so none of these messages fired it again.
  EXPECT_EQ(battery.FShells->ShellAt(1), nullptr);
  EXPECT_TRUE(w.sounds.Take().empty());
}

// Sub-code 83 carries number, x, y and a result byte. The number decides where the burst is kept
// and from which point it is measured.
TEST_F(SeaMessages, ImpactsByTargetAndResult) {
  Ttolv_SeaZoneEqu& wall = w.PutFacility(0, 20, 5000, 3000, 400, 500);
  // Number 10000 bursts in the open at the message's own point: 1000 - 55 = 945 and 900 - 80 =
  // 820.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(83).Word(10000).Word(1000).Word(900).Byte(0)));
  EXPECT_EQ(Bursts(), (std::vector<std::vector<int32_t>>{{15, 1, 945, 820}}));
  EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{"Ammu02"});
  // The message gives 0, 0 here, so the place comes from the facility, from the last two numbers
  // given to PutFacility: 400 - 130 = 270 and 500 - 155 = 345.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(83).Word(1).Word(0).Word(0).Byte(2)));
  EXPECT_EQ(Fire(wall.FFires[1].get()), (std::vector<int32_t>{2, 270, 345}));
  EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{"Ammu01"});
  // Numbers outside the table end the message: no fire, no sound.
  wall.FFires[1].reset();
  // 1001 is one past the table's 1000 places and 0 is below its first number. Unlike an unused
  // number inside the table, these end the message.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(83).Word(1001).Word(0).Word(0).Byte(2)));
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(83).Word(0).Word(0).Word(0).Byte(2)));
  EXPECT_EQ(wall.FFires[1], nullptr);
}

// Sub-code 84 sets points for number and value pairs. On a gate, the value 0 also writes the
// destroyed pattern into the map's sea-block tiles, so the test reads both the facility and the
// map.
TEST_F(SeaMessages, FacilityPointsGateAtZeroAndHall) {
  TKeld_Draw& map = w.UseOutdoorMap(200, 200, {});
  // Slots 4 and 5 are numbers 5 and 6 in the messages below.
  Ttolv_SeaZoneEqu& gate = w.PutFacility(4, 20, 5344, 5584);
  Ttolv_SeaZoneEqu& hall = w.PutFacility(5, 10, 6000, 2600);
  // Gate 1's tiles start at (105, 109): the destroyed pattern's row 1 is column 1 only.
  const auto tile = [&map](int tx, int ty) { return map.IsSeaBlocked(tx * 48, ty * 48); };
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(84).Word(5).Int(0).Word(6).Int(1500)));
  EXPECT_EQ(gate.FRecord.Points, 0);
  // Counted from the gate's first tile (105, 109), these are columns 0, 1 and 2 of row 1, column 9
  // of row 8, and column 0 of row 0. The neighbours that stay open show that the pattern is laid
  // at the right offset.
  EXPECT_EQ((std::vector<bool>{tile(105, 110), tile(106, 110), tile(107, 110), tile(114, 117), tile(105, 109)}),
            (std::vector<bool>{false, true, false, true, false}));
  // The floating number shows even a value of 0, as one digit, 60 pixels right of the gate: 5344 +
  // 60 = 5404.
  ASSERT_NE(gate.FNumber, nullptr);
  EXPECT_EQ((std::vector<int32_t>{gate.FNumber->FValue, gate.FNumber->FDigitCount, gate.FNumber->FDigits[0].FX}),
            (std::vector<int32_t>{0, 1, 5404}));
  EXPECT_EQ(gate.FPicture, 41199);
  EXPECT_EQ(hall.FRecord.Points, 1500);
  EXPECT_EQ(hall.FNumber, nullptr) << "the emblem has no floating number";
  // Giving points back changes the picture but leaves the tiles of the destroyed pattern as they
  // were.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(84).Word(5).Int(7000)));
  EXPECT_EQ(gate.FPicture, 41195);
  EXPECT_TRUE(tile(106, 110)) << "only points of 0 stamp the gate";
  // Number 0 or a number past the table ends the message after its earlier
  // entries, in every sub-code that names facilities.
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(84).Word(6).Int(900).Word(0).Int(7000).Word(5).Int(0)));
  EXPECT_EQ(hall.FRecord.Points, 900);
  EXPECT_EQ(gate.FPicture, 41195) << "the entry after the refused one is not done";
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(83).Word(1001).Word(10).Word(10).Byte(1)));
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(83).Word(0).Word(10).Word(10).Byte(1)));
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(82).Word(0).Word(10).Word(10)));
  EXPECT_FALSE(w.Send(188, PayloadBuilder().Byte(85).Word(0)));
  // Fire slot 1 is where an impact on a facility is kept, so its being empty shows that no refused
  // message reached the gate.
  EXPECT_EQ(gate.FFires[1], nullptr);

  // Sub-code 85 needs just the number; the burst is measured from the gate: 5344 - 66 = 5278 and
  // 5584 - 130 = 5454.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(85).Word(5)));
  EXPECT_EQ(Fire(gate.FFires[1].get()), (std::vector<int32_t>{16, 5278, 5454}));
}

TEST_F(SeaMessages, FortEntryBurstsAndMarker) {
  TMarn_Boat& own = vdtest::GiveOwnShip(w.Ships(), kOwnId, 1);
  // A value other than 0 is set by hand so that the two answers can be told apart: 1 leaves the
  // entered fort alone, 2 shows the refusal and clears it.
  own.FEnteredFort = 3;
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(87).Byte(1)));
  EXPECT_EQ(own.FEnteredFort, 3);
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(87).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("距离太远或碉堡空间已满无法进入"));
  EXPECT_EQ(own.FEnteredFort, 0);
  // One point gives two bursts, each with its own offset to its picture's corner: 1000 - 100 and
  // 2000 - 160 for kind 2, 1000 - 60 and 2000 - 120 for kind 16.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(89).Word(1000).Word(2000)));
  EXPECT_EQ(Bursts(), (std::vector<std::vector<int32_t>>{{2, 1, 900, 1840}, {16, 1, 940, 1880}}));
  w.Ships().AddShip(7, 1, 100, 100, 0, 0, "Side");
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(86).Int(7).Byte(1)));
  EXPECT_EQ(w.Ships().BoatAt(w.Ships().IndexOfBoat(7))->FSide, 1);
}

// -- Sea headquarters (194) -------------------------------------------------------------

TEST_F(SeaMessages, FacilityListGatesAndRegions) {
  // The dispatcher stores the list's text in the form behind vr_CommandForm, so the test supplies
  // one to read it from.
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  TKeld_Draw& map = w.UseOutdoorMap(200, 200, {});
  // Side 2 is the attackers' side. It is set before the list arrives because the gates are stamped
  // open or closed for the own side while the list is being built.
  vdtest::GiveOwnShip(w.Ships(), kOwnId, 2).FSide = 2;
  // A leftover in a slot the new list does not reach; it must be gone afterwards, which shows that
  // a list replaces the table.
  w.PutFacility(7, 40, 1, 1);
  // A count, then the records. Three of them share kind 20, and their position alone tells the
  // first gate, the second gate and an ordinary facility apart.
  const std::string list = PayloadBuilder()
                               .Word(4)
                               .Raw(vdtest::FacilityRecord(10, 6000, 3000))
                               .Raw(vdtest::FacilityRecord(20, 5344, 5584))
                               .Raw(vdtest::FacilityRecord(20, 4816, 5966))
                               .Raw(vdtest::FacilityRecord(20, 4000, 3300));
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(1).Raw(list)));
  // The kept text is the payload after the sub-code byte, unchanged, count included.
  EXPECT_EQ(panel.FSeaZoneList, list);
  EXPECT_EQ(panel.FSeaZoneListLoaded, 1);
  TMarn_BoatManager& ships = w.Ships();
  EXPECT_EQ(ships.FFacilityCount, 4);
  EXPECT_EQ(ships.FacilityAt(7), nullptr);
  EXPECT_EQ(ships.FacilityAt(1)->FGate, 1);
  EXPECT_TRUE(ships.FacilityAt(1)->UnderPoint(5300, 5500));
  // The second gate's tiles start at (94, 117), so tiles 95 and 96 on row 122 below are columns 1
  // and 2 of its row 5.
  EXPECT_EQ(ships.FacilityAt(2)->FGate, 2);
  EXPECT_EQ(ships.FacilityAt(3)->FGate, 0);
  // Ids are the slot plus one, the same numbers that message 188 uses.
  EXPECT_EQ(ships.FacilityAt(3)->FId, 4);
  EXPECT_EQ(ships.FacilityAt(0)->FName, GBK("总坛标志"));
  // The attackers' side finds both gates closed: row 5 of the closed pattern is columns 2..10.
  EXPECT_EQ((std::vector<bool>{map.IsSeaBlocked(106 * 48, 114 * 48), map.IsSeaBlocked(107 * 48, 114 * 48),
                               map.IsSeaBlocked(96 * 48, 122 * 48), map.IsSeaBlocked(95 * 48, 122 * 48)}),
            (std::vector<bool>{false, true, true, false}));
  EXPECT_NE(ships.FSeaZoneMark, nullptr);

  // Count 0 changes nothing but the text the panel keeps.
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(1).Word(0)));
  // The table keeps its four records while the panel's text becomes the two zero bytes of the
  // count, so the two differ after an empty list.
  EXPECT_EQ(ships.FFacilityCount, 4);
  EXPECT_EQ(panel.FSeaZoneList, std::string(2, '\0'));

  // A 1001st record ends the list there, without a marker.
  PayloadBuilder big;
  big.Word(1001);
  for (int i = 0; i < 1001; ++i) big.Raw(vdtest::FacilityRecord(30, 10, 10));
  // The marker from the first list is dropped so that one made by the refused list would show.
  ships.FSeaZoneMark.reset();
  EXPECT_FALSE(w.Send(194, PayloadBuilder().Byte(1).Raw(big)));
  // The first 1000 records stay in the table; the one too many stops the message but does not undo
  // them.
  EXPECT_EQ(ships.FFacilityCount, 1000);
  EXPECT_EQ(ships.FSeaZoneMark, nullptr);
  vr_CommandForm = nullptr;
}

// Gate tiles depend on the own side. When sub-code 86 changes it, the facilities are built again
// from the text the panel kept, with no new list from the server.
TEST_F(SeaMessages, TheOwnSideRebuildsTheFacilitiesFromTheKeptList) {
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  TKeld_Draw& map = w.UseOutdoorMap(200, 200, {});
  vdtest::GiveOwnShip(w.Ships(), kOwnId, 2);
  w.Ships().AddShip(7, 1, 100, 100, 0, 0, "Other");
  const std::string list = PayloadBuilder().Word(1).Raw(vdtest::FacilityRecord(20, 5344, 5584));
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(1).Raw(list)));
  // Row 5 of gate 1 (tile row 114): open, columns 1..3 and 10..11; closed, columns 2..10.
  const auto row5 = [&map] {
    // Column 1 and column 5 of the row. The first is blocked only in the open pattern and the
    // second only in the closed one, so the pair names the pattern.
    return std::vector<bool>{map.IsSeaBlocked(106 * 48, 114 * 48), map.IsSeaBlocked(110 * 48, 114 * 48)};
  };
  EXPECT_EQ(row5(), (std::vector<bool>{true, false})) << "open for side 0";
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(86).Int(7).Byte(2)));
  EXPECT_EQ(row5(), (std::vector<bool>{true, false})) << "another ship's side changes no gate";
  // Two entries in one message: the other ship's side comes first, and the own ship's entry after
  // it is the one that turns the gates.
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(86).Int(7).Byte(1).Int(kOwnId).Byte(2)));
  EXPECT_EQ(w.Ships().FOwnShip->FSide, 2);
  EXPECT_EQ(row5(), (std::vector<bool>{false, true})) << "closed for the attackers' side";
  // A rebuild replaces the table; adding to it would have left 2.
  EXPECT_EQ(w.Ships().FFacilityCount, 1);
  vr_CommandForm = nullptr;
}

// The small answers of message 194, in turn: the beast's level and feeding, the device counts, the
// editor's results, the feeding notice and the bonus levels.
TEST_F(SeaMessages, BeastDepotEditorResultsAndFeeding) {
  // Without the beast window the level and the feeding value are kept.
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(4).Byte(7).Int(0).Int(1234)));
  EXPECT_EQ(w.stage.FHqBeastLevel, 7);
  EXPECT_EQ(w.stage.FBeastFeedValue, 1234);
  vr_FeedStBeast = new TVLT_FeedStBeast();
  // With the window open the first number goes to its gauge, and the level and the last number are
  // still kept in the stage.
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(4).Byte(2).Int(3750).Int(5)));
  EXPECT_EQ(vr_FeedStBeast->Visible, 1);
  EXPECT_EQ(vr_FeedStBeast->FFeedValue, 3750);
  EXPECT_EQ(vr_FeedStBeast->FGaugeWidth, 115);
  EXPECT_EQ(w.stage.FHqBeastLevel, 2);
  EXPECT_EQ(w.stage.FBeastFeedValue, 5);
  // The last number is missing, so the cut message is refused.
  EXPECT_FALSE(w.Send(194, PayloadBuilder().Byte(4).Byte(9).Int(0)));

  // Each entry is a device code, three bytes passed over here, and a count. Codes run from 49053,
  // so 49055 lands at index 2; code 1 is no device and leaves no count.
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(2).Word(1).Fill(3, 0).Word(4).Word(49055).Fill(3, 0).Word(6)));
  ASSERT_NE(vr_SeaBuild, nullptr);
  EXPECT_EQ((std::vector<int32_t>(vr_SeaBuild->FDeviceCounts.begin(), vr_SeaBuild->FDeviceCounts.begin() + 5)),
            (std::vector<int32_t>{0, 0, 6, 0, 0}));

  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(3).Byte(2).Word(12).Word(0)));
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(3).Byte(3)));
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(3).Byte(4)));
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"12" + GBK("正在布置中!"), GBK("布置总坛失败"), GBK("布置总坛成功")}));
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(5).Int(66)));
  EXPECT_EQ(LastNotice(), GBK("此次贡献喂养值:") + "66");
  EXPECT_EQ(w.noteForm.FNotices.back().ColourIndex, 2);
  // Kinds are numbered from 1 and the levels from 0, so kind 2 fills index 1.
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(6).Byte(2).Byte(5)));
  EXPECT_EQ(w.professions.FBonusLevels[1], 5);
}

// The scene already has the headquarters map's number, so the editor opens within Send, with no
// frames run in between.
TEST_F(SeaMessages, EditorStartsOnTheHeadquartersMap) {
  w.scene.FMapId = 9857;
  ASSERT_TRUE(w.Send(194, PayloadBuilder().Byte(3).Byte(1)));
  EXPECT_EQ(w.scene.FSceneKind, 12);
  ASSERT_NE(vr_SeaZoneEdit, nullptr);
  ASSERT_NE(vr_SeaBuild, nullptr);
  EXPECT_EQ(vr_SeaBuild->Visible, 1);
  // The page arrows belong to the add mode it opens in, and stay hidden in
  // the demolish mode when a right click shows the window again.
  vdtest::RecordingCanvas canvas;
  // Draw is what settles the arrows' visibility, so each change of mode is drawn before the
  // buttons are looked at.
  vr_SeaBuild->Draw();
  EXPECT_TRUE(vr_SeaBuild->FPageDown->Visible);
  EXPECT_TRUE(vr_SeaBuild->FPageUp->Visible);
  vr_SeaBuild->SetMode(1);
  vr_SeaBuild->RightButtonDown({}, 0, 0);
  vr_SeaBuild->Draw();
  EXPECT_FALSE(vr_SeaBuild->FPageDown->Visible);
  EXPECT_FALSE(vr_SeaBuild->FPageUp->Visible);
  vr_SeaBuild->SetMode(0);
  vr_SeaBuild->Draw();
  EXPECT_TRUE(vr_SeaBuild->FPageUp->Visible);
}

// -- Ships (186) -----------------------------------------------------------------------------

TEST_F(SeaMessages, ForwardingOnlyToObjectsThatExist) {
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(5).Byte(1)));
  EXPECT_EQ(vr_BuildShip, nullptr);
  // A hire offer makes the shipyard, which keeps the ship number and the offer byte.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(2).Int(777).Byte(21).Int(100).Byte(3).Byte(9)));
  ASSERT_NE(vr_BuildShip, nullptr);
  EXPECT_EQ((std::vector<int32_t>{vr_BuildShip->FShipNo, vr_BuildShip->FOfferByte}), (std::vector<int32_t>{3, 9}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(40).Byte(9).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("仓库已满"));
  // The same sub-code is sent before and after the control window exists: the first is dropped,
  // the second sets the wind.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(61).Byte(1)));
  vr_CtrlBoat = new TMarn_CtrlBoat();
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(61).Word(30)));
  EXPECT_EQ(vr_CtrlBoat->FWindSector, 7);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(27).Int(5)));
  EXPECT_EQ(vr_BoatManager, nullptr);
  // Four bytes of 1 read as the id 16843009, which ends in 9.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(100).Fill(28, 1)));
  EXPECT_EQ(w.Ships().FNpcCount, 0) << "ids ending in 9 name no hull kind of the NPC ships";
  // Sub-codes with nothing to do here still count as taken.
  for (int sub : {0, 28, 99, 109, 255}) EXPECT_TRUE(w.Send(186, PayloadBuilder().Byte(sub).Int(1)));
}

// Sub-code 14 leaves a window that is already open as it is. The other list sub-codes put up a
// list in their own mode even though one is still there from the step before.
TEST_F(SeaMessages, ShipListWindowsOnceOrReplaced) {
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(14)));
  EXPECT_EQ(LastNotice(), GBK("你没有任何船只"));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(14).Byte(3).Byte(1).Raw("a").Byte(0)));
  // Kept to show that the second message neither makes a new window nor changes its row.
  TMarn_SelReBuildShip* first = vr_SelReBuildShip;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FMode, 1);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(14).Byte(3).Byte(1).Raw("b").Byte(0)));
  EXPECT_EQ(vr_SelReBuildShip, first);
  ASSERT_EQ(first->FRows.size(), 1u);
  EXPECT_EQ(first->FRows[0].Name, "a");
  struct Row {
    uint8_t sub;
    uint8_t mode;
  };
  for (const Row& r : std::vector<Row>{{15, 2}, {44, 3}, {47, 4}, {49, 5}, {83, 6}}) {
    // Names the sub-code in a failure inside the loop.
    SCOPED_TRACE(int(r.sub));
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(r.sub).Raw("s")));
    ASSERT_NE(vr_SelReBuildShip, nullptr);
    EXPECT_EQ(vr_SelReBuildShip->FMode, r.mode);
    EXPECT_TRUE(vr_SelReBuildShip->FRows.empty()) << "a cut row is not offered";
  }
  // Asked for from the ship trade menu (156 first): the consign list in mode 7.
  w.choice.FValues = {156};
  // The same sub-code 47 gave mode 4 in the loop; the 156 at the front of the choice's values is
  // the whole difference.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(47).Raw("s")));
  EXPECT_EQ(vr_SelReBuildShip->FMode, 7);
}

TEST_F(SeaMessages, CrewInvitationInBattleIsRefusedAtOnce) {
  w.AddPlayer(321, "Cap");
  // A battle counts as running while QMFight is not null. The int just lends it an address, which
  // works as long as nothing on this path reads through the pointer.
  int dummy = 0;
  QMFight = reinterpret_cast<decltype(QMFight)>(&dummy);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(17).Int(321).Raw("Ark")));
  // Cleared before the same invitation is sent again, so that this time it reaches the question.
  QMFight = nullptr;
  // The answer is 156, 14, the inviter's id and a last byte: 2 refuses, 1 accepts.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({156, 14}) + Tvr_MsgSender::PackDWord(321) + '\2'});
  EXPECT_TRUE(w.confirm.Prompt.empty());
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(17).Int(321).Raw("Ark")));
  EXPECT_EQ(w.confirm.Prompt, "Cap" + GBK("邀请你上「") + "Ark" + GBK("」号，你是否愿意跟他(她)一起冒险？"));
  // The tag carries the inviter's id from the message to the OK button, which puts it in the
  // answer.
  EXPECT_EQ(w.confirm.IntTag, 321);
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::Bytes({156, 14}) + Tvr_MsgSender::PackDWord(321) + '\1'});
}

// Sub-code 30 puts a ship to sea. Whose ship it is decides whether the own man is crew or captain,
// and the scene and map decide where it starts.
TEST_F(SeaMessages, PuttingToSeaWithoutAnEntryPoint) {
  // Another man's ship on a map without an entry point: the ship lies at the own man.
  w.scene.FSceneKind = 0;
  w.AddPlayer(777, "Cap");
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(30).Int(777).Byte(3).LText("Ark").Raw("crew")));
  TMarn_BoatManager& ships = w.Ships();
  // This is the ship the own man sails on, here another man's, so it need not equal his own id.
  EXPECT_EQ(ships.FOwnShipId, 777);
  // Hull kind, name and place in one string, so a single comparison checks them all and an absent
  // ship reads as "none".
  const auto shipAt = [&ships](int32_t id) {
    const TMarn_Boat* b = ships.BoatAt(ships.IndexOfBoat(id));
    return b ? std::to_string(b->FHullKind) + " " + b->FName + " " + std::to_string(b->FX) + " " + std::to_string(b->FY)
             : std::string("none");
  };
  EXPECT_EQ(shipAt(777), "3 Ark 100 100");
  EXPECT_EQ(w.role.FShip, 777);
  ASSERT_NE(vr_CtrlBoat, nullptr);
  EXPECT_EQ(vr_CtrlBoat->FCrewIds[0], 777);
  EXPECT_EQ(vr_CtrlBoat->FHullKind, 3);
  EXPECT_EQ(vr_CtrlBoat->Visible, 1);
  EXPECT_EQ(ships.FCrewMember, 1);
  EXPECT_EQ(ships.FCaptainName, "Cap");
  // The own ship on the outdoor map would start at the cursor's kept point;
  // nothing keeps one, so it lies at the own man as well.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(30).Int(kOwnId).Byte(1).LText("Mine")));
  EXPECT_EQ(shipAt(kOwnId), "1 Mine 100 100");
  EXPECT_EQ(vr_CtrlBoat->Visible, 0);
  // Outside the outdoor map the own ship leaves from the map's entry point.
  struct Row {
    uint16_t map;
    const char* ship;
  };
  w.scene.FSceneKind = 1;
  for (const Row& r :
       std::vector<Row>{{66, "1 Mine 1318 4869"}, {10100, "1 Mine 10089 865"}, {10400, "1 Mine 10300 1945"}}) {
    w.scene.FMapId = r.map;
    // Without this the ship from the row before would still be there, and its old place could hide
    // a wrong entry point.
    ships.RemoveShip(kOwnId);
    ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(30).Int(kOwnId).Byte(1).LText("Mine")));
    EXPECT_EQ(shipAt(kOwnId), r.ship) << r.map;
  }
  EXPECT_EQ(w.scene.FSceneKind, 1);
}

TEST_F(SeaMessages, ShipsAroundSkipTheHarbourRecords) {
  w.scene.FMapId = 9853;
  TMarn_Boat& own = vdtest::GiveOwnShip(w.Ships(), kOwnId, 2, 70, 80);
  // The two numbers after the name are the greatest durability, 900, and then the present one,
  // 800, ahead of the place.
  const auto record = [](int32_t owner, const std::string& name, uint16_t x, uint16_t y) {
    return std::string(PayloadBuilder().Int(owner).Byte(2).LText(name).Word(900).Word(800).Word(x).Word(y));
  };
  // Three cases in one message: a ship at this map's harbour point (980, 1127) is left out, a ship
  // elsewhere is added, and the own ship, already known, has its durability updated.
  ASSERT_TRUE(w.Send(186, PayloadBuilder()
                              .Byte(60)
                              .Raw(record(601, "Moored", 980, 1127))
                              .Raw(record(602, "Out", 50, 60))
                              .Raw(record(kOwnId, "Own", 70, 80))));
  TMarn_BoatManager& ships = w.Ships();
  EXPECT_EQ(ships.IndexOfBoat(601), -1);
  ASSERT_GE(ships.IndexOfBoat(602), 0);
  const TMarn_Boat& out = *ships.BoatAt(ships.IndexOfBoat(602));
  EXPECT_EQ((std::vector<int32_t>{out.FX, out.FY, out.FDurability, out.FMaxDurability}),
            (std::vector<int32_t>{50, 60, 800, 900}));
  EXPECT_EQ((std::vector<int32_t>{own.FX, own.FDurability, own.FMaxDurability}), (std::vector<int32_t>{70, 800, 900}));
  ASSERT_NE(vr_CtrlBoat, nullptr);
  EXPECT_EQ(vr_CtrlBoat->Visible, 0);
  // A known ship takes its look and keeps its place.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(60).Raw(std::string(
                              PayloadBuilder().Int(602).Byte(2).LText("Out").Word(900).Word(100).Word(51).Word(61)))));
  // The record now gives durability 100 and place (51, 61): the picture changes, but x stays at
  // 50.
  EXPECT_EQ(out.FPicture, 20609);
  EXPECT_EQ(out.FX, 50);
}

// Sub-code 51 fires a shell and 52 lands one. The fires share one list, so the slots read below
// count up through the test: flash, splash, hit, burst.
TEST_F(SeaMessages, ShellsFiredAndLanded) {
  TMarn_BoatManager& ships = w.Ships();
  vdtest::GiveOwnShip(ships, kOwnId, 1, 100, 100);
  vr_CtrlBoat = new TMarn_CtrlBoat();
  vr_CtrlBoat->FGunDeckCode = 12;
  // Two shells are put in a supply slot by hand, hence the recount before the shot uses one.
  vr_CtrlBoat->FSupplies[6] = 2;
  vr_CtrlBoat->RecountSupplies();
  // After the shooter come a byte, the shell's id 2, the target (300, 400), another byte, the kind
  // 4 and the type 8.
  ASSERT_TRUE(
      w.Send(186, PayloadBuilder().Byte(51).Int(kOwnId).Byte(3).Word(2).Word(300).Word(400).Byte(7).Byte(4).Byte(8)));
  EXPECT_EQ(vr_CtrlBoat->FSupplies[6], 1) << "one shell of kind 4 used";
  EXPECT_EQ(vr_CtrlBoat->FFlash, 1) << "the own gun deck's shot flashes";
  ASSERT_EQ(ships.FShellCount, 1);
  const TMarn_Ammunition& shell = *ships.ShellAt(0);
  EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(shell.FId), shell.FKind, shell.FType, shell.FReport, shell.FMode,
                                  shell.FTargetX, shell.FStartX, shell.FStartY}),
            (std::vector<int32_t>{2, 4, 8, 1, 1, 300, 100, 100}));
  EXPECT_EQ(Fire(ships.FireAt(0)), (std::vector<int32_t>{1, 100 - 32, 100 - 40})) << "the muzzle flash";
  EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{"Ammu09"});
  // A landing on open water away from ships, then a hit on the own ship while landed.
  ships.FDeckView = 1;
  // Landing points arrive with 30000 added, so this is (100, 200), and the splash's corner is 100
  // - 25 = 75 and 200 - 80 = 120. Target 0 is no ship, hence slot -1.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(52).Word(9).Word(30100).Word(30200).Int(0).Byte(1).Byte(2)));
  const TMarn_AmmuFire& splash = *ships.FireAt(1);
  EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(splash.FId), splash.FKind, splash.FAttachedSlot, splash.FX,
                                  splash.FY}),
            (std::vector<int32_t>{9, 4, -1, 75, 120}));
  EXPECT_EQ(w.sounds.Take(), std::vector<std::string>{"Ammu02"});
  // A hit of type 0 on the own medium ship: the hit and the burst after it, attached, then the shake.
  ships.FOwnShip->FHullKind = 3;
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(52).Word(9).Word(30100).Word(30200).Int(kOwnId).Byte(3).Byte(0)));
  // Two of the four come from this one hit; the other two are the flash and the splash from
  // before.
  ASSERT_EQ(ships.FFireCount, 4);
  const TMarn_AmmuFire& hit = *ships.FireAt(2);
  const TMarn_AmmuFire& after = *ships.FireAt(3);
  const int32_t ownSlot = ships.IndexOfBoat(kOwnId);
  EXPECT_EQ((std::vector<int32_t>{hit.FKind, hit.FAttachedSlot, hit.FX, hit.FY, after.FKind, after.FAttachedSlot,
                                  after.FX, after.FY}),
            (std::vector<int32_t>{3, ownSlot, 100 - 105, 200 - 185, 7, ownSlot, 100 - 135, 200 - 170}));
  // The ship is at (100, 100) and the hit's corner at (-5, 15), so the offsets are 105 and 85.
  // Kept on the fire, they give its place relative to the ship.
  EXPECT_EQ((std::vector<int32_t>{hit.FOffsetX, hit.FOffsetY}), (std::vector<int32_t>{105, 100 - 200 + 185}))
      << "the ship's point less the burst's";
  EXPECT_EQ(ships.FShaking, 1);
  // Take empties the recorder, so the result is held in a local. Just the first sound is fixed
  // here, and the check for an empty list must come before front().
  const std::vector<std::string> played = w.sounds.Take();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), "Ammu01");
}

TEST_F(SeaMessages, MoneyResultsAboardSinkingAndProbe) {
  w.role.FMoney = 1000;
  // The message gives the money left, not the price: 1000 before and 700 after makes the 300 in
  // the notice.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(42).Int(700)));
  EXPECT_EQ(LastNotice(), GBK("整艘船已修复好") + "300");
  EXPECT_EQ(w.role.FMoney, 700u);
  // The money is taken over even when the result byte reports a failure.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(46).Int(650).Byte(2)));
  EXPECT_EQ(LastNotice(), GBK("补给失败"));
  EXPECT_EQ(w.role.FMoney, 650u);
  // A negative amount of money is refused.
  EXPECT_FALSE(w.Send(186, PayloadBuilder().Byte(48).Int(-5)));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(103).Byte(1)));
  EXPECT_EQ(LastNotice(), GBK("寄卖成功"));

  Tvr_Man& other = w.AddManAt(600, 10, 10);
  // Man 601 is not in the world; his entry does no harm to the one for 600. Byte 1 puts a man
  // aboard as a guest and byte 3 takes him off again.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(82).Int(600).Byte(1).Int(601).Byte(1)));
  EXPECT_EQ(other.FBoatGuest, 1);
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(82).Int(600).Byte(3)));
  EXPECT_EQ(other.FBoatGuest, 0);

  TMarn_Boat& own = vdtest::GiveOwnShip(w.Ships(), kOwnId, 1);
  w.role.FShip = kOwnId;
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(62).Int(kOwnId).Byte(0)));
  // The own ship's place is taken from the message with y moved 70 down: 6 + 70 = 76.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(77).Int(kOwnId).Byte(0).LText("Own").Word(5).Word(6).Byte(0)));
  EXPECT_EQ((std::vector<int32_t>{own.FState, own.FX, own.FY, own.FPicture}), (std::vector<int32_t>{3, 5, 76, 41095}));
  EXPECT_EQ(w.role.FShip, 0);

  // Empties the recorder, so the probe's answer must be the one request found below.
  w.Requests();
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(108)));
  EXPECT_EQ(w.Requests(),
            std::vector<std::string>{vdtest::Bytes({102}) + Tvr_MsgSender::PackDWord(protocol::kShipProbeManId)});
}

}  // namespace sea_messages_test
