// Men on the map over the real handlers: records in, walks, placing, the
// server's walk order, deaths, emotes, states, carts, overlays and captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/sea/boat_manager.h"
#include "handlers/belt_items.h"
#include "net/protocol_profile.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/own_player.h"
#include "support/payload_builder.h"
#include "support/work_requests.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/control/shortcut_pages.h"
#include "world/people/car.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/party_manager.h"
#include "world/scene/keld_draw.h"

namespace {

using vdtest::ManEntry;
using vdtest::PayloadBuilder;

// Only place and name are set here; the other fields keep the record's defaults, so a test changes
// just the ones it is about, as the cart tests do with cartKind.
vdtest::ManRecord At(uint16_t x, uint16_t y) {
  vdtest::ManRecord r;
  r.x = x;
  r.y = y;
  r.name = "Bob";
  return r;
}

// Turns a two-byte protocol answer into a string, the form in which the sent requests are
// collected, so both can be compared directly.
std::string Answer(const std::array<uint8_t, 2>& a) {
  return std::string(a.begin(), a.end());
}

// The id decides the slot: 77 arrives by code 2, then 48, then 2 again, and each time the man
// already in the table is overwritten instead of a second one being added.
TEST(MenMessages, MenInfoAddsAndReReadsIntoTheSameSlot) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  ASSERT_TRUE(w.Send(2, vdtest::MenInfoPayload({{77, 1000, At(300, 200)}, {78, 3345, At(10, 20)}})));
  // The index is kept and the man is fetched anew after each message, so the later checks show
  // that the slot itself was reused.
  const int32_t slot = w.men.IndexOfId(77);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(w.men.ManAt(slot)->GetX(), 300);
  EXPECT_EQ(w.men.ManAt(slot)->NowMap, 1000);
  EXPECT_EQ(w.men.ManAt(slot)->FSpecialLook, 0);
  const Tvr_Man& disguised = *w.men.ManAt(w.men.IndexOfId(78));
  EXPECT_EQ(disguised.FSpecialLook, 1) << "map 3345 disguises";
  EXPECT_EQ(disguised.FSpecialLookId, 10102);

  ASSERT_TRUE(w.Send(48, vdtest::MenInfoPayload({{77, 1001, At(320, 210)}})));
  EXPECT_EQ(w.men.IndexOfId(77), slot);
  EXPECT_EQ(w.men.ManAt(slot)->GetX(), 320);
  EXPECT_EQ(w.men.ManAt(slot)->NowMap, 1001);
  ASSERT_TRUE(w.Send(2, vdtest::MenInfoPayload({{77, 1000, At(330, 210)}})));
  EXPECT_EQ(w.men.IndexOfId(77), slot);
  EXPECT_EQ(w.men.ManAt(slot)->GetX(), 330);
  // Code 48 leaves the disguise rule out.
  ASSERT_TRUE(w.Send(48, vdtest::MenInfoPayload({{79, 3345, At(10, 20)}})));
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(79))->FSpecialLook, 0);
}

// A man who finds no room must still have his bytes read to the end. Otherwise the entry of 77
// behind him would be read from the wrong offset and his X would not become 300. Codes 2 and 48
// are both held to this.
TEST(MenMessages, AFullTablePassesOverAWholeEntry) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  w.AddManAt(77, 1, 1);
  // The loop ends on the man count, not on the id. Ids from 1000 up do not collide with 500 and
  // 77, so each call adds a new man until the table is at capacity.
  for (int32_t id = 1000; w.men.ManCount() < Tvr_ManManager::kCapacity; ++id) w.men.AddMan(id);
  ASSERT_TRUE(w.Send(2, vdtest::MenInfoPayload({{90000, 1000, At(5, 5)}, {77, 1000, At(300, 200)}})));
  EXPECT_EQ(w.men.IndexOfId(90000), -1);
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(77))->GetX(), 300) << "the entry after it is read";
  ASSERT_TRUE(w.Send(48, vdtest::MenInfoPayload({{90001, 1000, At(5, 5)}, {77, 1000, At(301, 200)}})));
  EXPECT_EQ(w.men.ManAt(w.men.IndexOfId(77))->GetX(), 301);
}

// Entries take effect one after another and are not rolled back: the cut in the second entry makes
// the message fail, yet 77, read whole before it, stays on the map.
TEST(MenMessages, ACutEntryEndsTheMessageBeforeItsManIsAdded) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  std::string payload = vdtest::MenInfoPayload({{77, 1000, At(300, 200)}, {78, 1000, At(1, 1)}});
  // The byte removed is the last one of 78's entry, so everything before that entry is still
  // complete.
  payload.pop_back();
  EXPECT_FALSE(w.Send(2, payload));
  EXPECT_GE(w.men.IndexOfId(77), 0);
  EXPECT_EQ(w.men.IndexOfId(78), -1);
}

// The two entries differ in what matters: cart kind 47037 starts the effect while 47036 does not,
// and only the first man's player record has the child flag set.
TEST(MenMessages, MenComingIntoViewStartTheirCartEffectAndBringTheirChild) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  vdtest::ManRecord carted = At(300, 200);
  carted.cartKind = 47037;
  vdtest::ManRecord plain = At(310, 200);
  plain.cartKind = 47036;
  // The kid table knows both children, following (state 0); only 77's
  // player record says he has one.
  for (int32_t owner : {77, 78}) {
    TChildRecord kid;
    // A child's id is derived from the owner's: man 77 has child 30000077. The checks below look
    // the children up by the same sum.
    kid.Id = owner + 30000000;
    w.kids.StoreKid(kid);
  }
  vdtest::AddKnownPlayer(w.players, 77, "Ann").FHasChild = 1;
  vdtest::AddKnownPlayer(w.players, 78, "Bob");
  w.Frames(3);
  // Man 77 is also sent on map 3345, which shows that code 97 applies the disguise rule just as
  // code 2 does.
  ASSERT_TRUE(w.Send(97, vdtest::MenViewPayload({{77, 3345, carted}, {78, 1000, plain}})));
  const Tvr_Man& a = *w.men.ManAt(w.men.IndexOfId(77));
  const Tvr_Man& b = *w.men.ManAt(w.men.IndexOfId(78));
  EXPECT_EQ(a.FCartEffect, 1);
  EXPECT_EQ(a.FCartEffectTick, vr_NowTime);
  EXPECT_EQ(b.FCartEffect, 0);
  EXPECT_EQ(a.FSpecialLookId, 10102);
  // Man 77's following child is shown beside him; 78's player has no child.
  ASSERT_GE(w.children.IndexOfChild(77 + 30000000), 0);
  EXPECT_EQ(w.kids.EntryAt(w.kids.IndexOfKid(77 + 30000000))->X, 300);
  EXPECT_EQ(w.children.IndexOfChild(78 + 30000000), -1);
}

// All four cases travel in one message: the own man, the probe under id 0, an unknown id and a
// known man. The known one comes last, so his walk is right only if the three before him were read
// in full.
TEST(MenMessages, WalksMoveOthersNeverTheOwnManAndAnswerTheProbe) {
  vdtest::HandlerWorld w;
  Tvr_Man& own = w.PlaceOwn(500, 100, 100);
  Tvr_Man& bob = w.AddManAt(77, 300, 200);
  // Requests() hands over what was sent since the last call and empties the list. Calling it here
  // drops anything the setup sent, leaving only the answers to the message under test.
  w.Requests();
  ASSERT_TRUE(w.Send(6, vdtest::MenWalkPayload({{500, 100, 100, 400, 400},
                                                {0, protocol::kWalkProbeX, protocol::kWalkProbeY, 1, 1},
                                                {4242, 1, 1, 2, 2},
                                                {77, 310, 210, 400, 200}})));
  EXPECT_EQ(own.GetX(), 100);
  EXPECT_EQ(own.FAction, 0) << "the own man is never moved by code 6";
  // Bob stands at 300, 200 and the walk is reported from 310, 210. He is set to the middle, (300 +
  // 310) / 2 = 305 and (200 + 210) / 2 = 205, and walks on to the target from there.
  EXPECT_EQ(bob.GetX(), 305) << "halfway to the reported start";
  EXPECT_EQ(bob.GetY(), 205);
  EXPECT_EQ(bob.FTargetX, 400);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Answer(protocol::kWalkProbeAnswer)}));
}

TEST(MenMessages, PlacingAManAndTheDirectionProbe) {
  vdtest::HandlerWorld w;
  Tvr_Man& own = w.PlaceOwn(500, 100, 100);
  Tvr_Man& bob = w.AddManAt(77, 300, 200);
  w.Requests();
  // This direction value marks a probe: the message is answered, and the coordinates 50, 60 in it
  // are ignored although it names a real man.
  ASSERT_TRUE(w.Send(7, PayloadBuilder().Int(77).Word(50).Word(60).Byte(protocol::kPlaceProbeDirection)));
  EXPECT_EQ(bob.GetX(), 300);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Answer(protocol::kPlaceProbeAnswer)}));
  ASSERT_TRUE(w.Send(7, PayloadBuilder().Int(77).Word(50).Word(60).Byte(2)));
  EXPECT_EQ(bob.GetX(), 50);
  EXPECT_EQ(bob.FDir, 2);
  // A value other than -1 is set first, so the reset that comes with placing the own man can be
  // seen.
  w.men.FLegIndex = 3;
  ASSERT_TRUE(w.Send(7, PayloadBuilder().Int(500).Word(70).Word(80).Byte(6)));
  EXPECT_EQ(own.GetX(), 70);
  EXPECT_EQ(w.men.FLegIndex, -1);
  // The direction is checked before the man is moved: the message fails and Bob stays at 50
  // instead of going to 1.
  EXPECT_FALSE(w.Send(7, PayloadBuilder().Int(77).Word(1).Word(1).Byte(9))) << "no direction 9";
  EXPECT_EQ(bob.GetX(), 50);
}

TEST(MenMessages, PlacingAManOnTheSeaMapMovesHisShip) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  w.AddManAt(77, 300, 200);
  TMarn_BoatManager boats;
  // Another ship is added first, so the handler has to find the ship by the man's id; taking the
  // first one would leave ship 77 where it was.
  boats.AddShip(12, 1, 100, 100, 10, 10, "A");
  TMarn_Boat& ship = *boats.BoatAt(boats.AddShip(77, 1, 100, 100, 200, 300, "B"));
  vr_BoatManager = &boats;
  w.scene.FMapId = 1000;
  ASSERT_TRUE(w.Send(7, PayloadBuilder().Int(77).Word(50).Word(60).Byte(2)));
  EXPECT_EQ(ship.FX, 300) << "ships move with their men only on the sea map";
  w.scene.FMapId = 9857;
  ASSERT_TRUE(w.Send(7, PayloadBuilder().Int(77).Word(55).Word(65).Byte(2)));
  // Man 500 has no ship. The message still succeeds, and the check after it shows that ship 77 was
  // not moved to 70, 80 in his place.
  ASSERT_TRUE(w.Send(7, PayloadBuilder().Int(500).Word(70).Word(80).Byte(6))) << "a man without a ship";
  // Both pairs of coordinates must follow the man, the plain ones and the exact ones.
  EXPECT_EQ((std::vector<int32_t>{ship.FX, ship.FY, ship.FExactX, ship.FExactY}),
            (std::vector<int32_t>{55, 65, 55, 65}));
  vr_BoatManager = nullptr;
}

// The same order, 10 and 5, is sent three times while only the group changes. In the last case the
// even X 10 becomes 11, and the odd Y 5 stays as it is.
TEST(MenMessages, TheWalkOrderTakesAnEvenPointAndOnlyMovesAFollower) {
  vdtest::HandlerWorld w;
  w.UseTileRows(std::vector<std::string>(40, std::string(40, '.')));
  Tvr_Man& own = w.PlaceOwn(500, 40, 40);
  Tvr_Man& leader = w.AddManAt(77, 60, 60);
  Tvr_Group group;
  group.FLeaderId = 77;
  group.FLeader = &leader;
  // Not in a group: nothing.
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Word(10).Word(5)));
  EXPECT_EQ(own.FAction, 0);
  // Leading the group: nothing.
  own.FGroup = &group;
  // The leader is held twice, as an id and as a pointer. Both are changed together so that the
  // group never names two different leaders.
  group.FLeaderId = 500;
  group.FLeader = &own;
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Word(10).Word(5)));
  EXPECT_EQ(own.FAction, 0);
  // A follower walks to (11, 5).
  group.FLeaderId = 77;
  group.FLeader = &leader;
  ASSERT_TRUE(w.Send(28, PayloadBuilder().Word(10).Word(5)));
  EXPECT_EQ(own.FAction, 1);
  EXPECT_EQ(own.FTargetX, 11);
  EXPECT_EQ(own.FTargetY, 5);
  // The group is a local declared after the world and is destroyed before it, so the own man must
  // not keep pointing at it.
  own.FGroup = nullptr;
}

TEST(MenMessages, DeathsLeaveRemainsAndTakeOthersOffTheMap) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  w.AddManAt(77, 300, 200);
  // The remains' body is a word, a block of 5 + 50 bytes and a text of free length behind it.
  const std::string body = PayloadBuilder().Word(1).Fill(5, 9).Fill(50, 0xEE).Raw("tail");
  ASSERT_TRUE(w.Send(29, PayloadBuilder().Int(77).Word(30001).Word(1).Word(2).Word(3).Raw(body)));
  EXPECT_EQ(w.men.IndexOfId(77), -1);
  ASSERT_EQ(w.bodies.Count(), 1);
  const Tvr_Body& remains = *w.bodies.BodyAt(0);
  // The four words after the man's id land in this order: item 30001, value 1, X 2 and Y 3.
  EXPECT_EQ((std::vector<int32_t>{remains.Owner, remains.ItemId, remains.Value, remains.X, remains.Y}),
            (std::vector<int32_t>{77, 30001, 1, 2, 3}));
  // No remains item: only the man goes; a body too short for its block ends it.
  w.AddManAt(78, 1, 1);
  // Only 20 bytes follow the word here, where the body above had 55. The message fails before the
  // man is taken off, so 78 is still found.
  EXPECT_FALSE(w.Send(29, PayloadBuilder().Int(78).Word(0).Word(0).Word(0).Word(0).Word(1).Fill(20, 0)));
  EXPECT_GE(w.men.IndexOfId(78), 0);
}

TEST(MenMessages, EmotesStatesCartsOverlaysAndCaptions) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  Tvr_Man& bob = w.AddManAt(77, 300, 200);
  w.gameSet.SetSpecial(TSpecialOption::ShowEmotes, 0);
  ASSERT_TRUE(w.Send(19, PayloadBuilder().Int(77).Int(0).Byte(3)));
  EXPECT_EQ(bob.FEmoting, 0) << "emotes off";
  w.gameSet.SetSpecial(TSpecialOption::ShowEmotes, 1);
  ASSERT_TRUE(w.Send(19, PayloadBuilder().Int(77).Int(0).Byte(3)));
  EXPECT_EQ(bob.FEmoting, 1);
  // The frame count depends on the emote: number 3 has 4 frames, while number 27 further down has
  // 5.
  EXPECT_EQ(bob.FEmoteFrames, 4);
  // Cleared by hand, as otherwise the refused emote 28 could not be told from the one already
  // running.
  bob.FEmoting = 0;
  EXPECT_FALSE(w.Send(19, PayloadBuilder().Int(77).Int(500).Byte(28))) << "emotes run 0..27";
  EXPECT_EQ(bob.FEmoting, 0);
  ASSERT_TRUE(w.Send(19, PayloadBuilder().Int(77).Int(0x01020304).Byte(27))) << "a target id of all 32 bits";
  EXPECT_EQ(bob.FEmoteFrames, 5);

  // The two bytes go to separate fields, and the second is kept whole: 0x81 has its highest and
  // its lowest bit set, and both must arrive.
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(77).Byte(4).Byte(0x81)));
  EXPECT_EQ(bob.FMode, 4);
  EXPECT_EQ(bob.FStates, 0x81);

  ASSERT_TRUE(w.Send(134, PayloadBuilder().Int(77).Word(47037)));
  ASSERT_NE(bob.FCart, nullptr);
  EXPECT_EQ(bob.FCart->FKind, 47037);
  // Kind 0 takes the cart away altogether; no cart object of kind 0 is left behind.
  ASSERT_TRUE(w.Send(134, PayloadBuilder().Int(77).Word(0)));
  EXPECT_EQ(bob.FCart, nullptr);

  w.Frames(2);
  ASSERT_TRUE(w.Send(135, PayloadBuilder().Int(77).Byte(3)));
  // The byte sent and the value stored differ: 3 is kept as aura 4, while 0 further down clears it
  // to 0.
  EXPECT_EQ(bob.FAura, 4);
  EXPECT_EQ(bob.FAuraLength, 1000000u);
  // Bob already shows an aura, so a fresh man is needed to see that code 6 leaves the aura at 0.
  Tvr_Man& cat = w.AddManAt(79, 1, 1);
  w.Frames(2);
  ASSERT_TRUE(w.Send(135, PayloadBuilder().Int(79).Byte(6)));
  EXPECT_EQ(cat.FAuraTime, vr_NowTime) << "code 6 sets the time";
  EXPECT_EQ(cat.FAura, 0) << "and shows nothing";
  ASSERT_TRUE(w.Send(135, PayloadBuilder().Int(77).Byte(2)));
  ASSERT_TRUE(w.Send(135, PayloadBuilder().Int(77).Byte(0)));
  EXPECT_EQ(bob.FAura, 0);

  // The first byte after the id picks the field and the second is its value: 1 fills FSchoolSide
  // and 2 fills FLifeTitle. For 3 the test only asks that the message is accepted.
  ASSERT_TRUE(w.Send(167, PayloadBuilder().Int(77).Byte(1).Byte(5)));
  ASSERT_TRUE(w.Send(167, PayloadBuilder().Int(77).Byte(2).Byte(6)));
  ASSERT_TRUE(w.Send(167, PayloadBuilder().Int(77).Byte(3).Byte(7)));
  EXPECT_EQ(bob.FSchoolSide, 5);
  EXPECT_EQ(bob.FLifeTitle, 6);

  // A leader's group goes with him.
  Tvr_GroupManager groups;
  vr_GroupManager = &groups;
  groups.AddGroup(77, "Team");
  ASSERT_EQ(bob.FGroup, groups.FindGroup(77));
  // Taking the man off also dissolves the group he leads. From here on he is looked up by id,
  // since the reference to him no longer stands for a man on the map.
  ASSERT_TRUE(w.Send(98, PayloadBuilder().Int(77)));
  EXPECT_EQ(w.men.IndexOfId(77), -1);
  EXPECT_EQ(groups.FindGroup(77), nullptr);
  EXPECT_EQ(groups.Count(), 0);
  vr_GroupManager = nullptr;
  ASSERT_TRUE(w.Send(98, PayloadBuilder().Int(77))) << "an unknown man is passed over";
}

// Code 130 for the own man: the cursor's work mode follows the work cycle,
// and the end of a cycle starts the next one or stops the automatic work.
TEST(MenMessages, TheOwnMansStateDrivesTheWork) {
  vdtest::HandlerWorld w;
  Tvr_Man& own = w.PlaceOwn(500, 100, 100);
  TKeld_Draw& map = w.UseTileRows({"...."});
  Tvr_Cursor cursor;
  vr_Cursor = &cursor;
  w.role.FEssence = 30;  // enough 精 to work
  // A cycle began: work mode 1 becomes 2; other modes stay.
  cursor.WorkStep = 1;
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(6).Byte(0)));
  EXPECT_EQ(cursor.WorkStep, 2);
  cursor.WorkStep = 1;
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(2).Byte(0)));
  EXPECT_EQ(cursor.WorkStep, 1);
  // The cycle ended without a work kind: the cursor work goes on.
  cursor.WorkStep = 2;
  w.role.FWorkKind = 0;
  w.Requests();
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(0).Byte(0)));
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::ToolWorkRequest160(w.sender.GetSerial(), 1, 0, 0, 0, 0, 0)});
  EXPECT_EQ(cursor.Kind, 22);
  // With a work kind and nothing to go on with: the automatic work stops,
  // and with it the cycle that was running (its working flag 5 refuses map
  // clicks while it is set).
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(3).Byte(0)));
  w.role.FWorkKind = 10;
  w.role.FAutoWorkState = 0;
  w.role.FWorkState = 5;
  map.WorkPick = true;
  // The state he leaves decides what the change to 0 does: he comes from 3 here, so the work
  // stops, while the loop below comes from 6 and keeps it.
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(0).Byte(0)));
  EXPECT_EQ(w.role.FWorkKind, 0);
  EXPECT_EQ(cursor.Kind, 0);
  EXPECT_FALSE(map.WorkPick);
  EXPECT_EQ(w.role.FWorkState, 0);
  // Coming from state 6 nothing stops, with or without a wound (status
  // counter 2, the mode byte's bit 6) on.
  for (const int16_t wound : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(testing::Message() << "wound " << wound);
    ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(6).Byte(0)));
    // With the counter on, the mode byte is 0x46 instead of 6 (6 + 0x40). The handler must look at
    // the state without the high bit, or it would not recognise state 6.
    ASSERT_TRUE(w.Send(114, PayloadBuilder().Byte('>').Byte(2).Flagged(wound)));
    w.role.FWorkKind = 10;
    map.WorkPick = true;
    ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(0).Byte(0)));
    EXPECT_EQ(w.role.FWorkKind, 10);
    EXPECT_TRUE(map.WorkPick);
  }
  // Code 130 replaces the whole mode byte, so the wound bit of the last round is gone as well.
  EXPECT_EQ(own.FMode, 0);
  vr_Cursor = nullptr;
}

TEST(MenMessages, TeleportingAnotherMan) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  Tvr_Man& bob = w.AddManAt(77, 300, 200);
  // The fields are the man's id, the map, X, Y and the direction. Map and place change together
  // for another man, without touching the scene.
  ASSERT_TRUE(w.Send(113, PayloadBuilder().Int(77).Word(1002).Word(50).Word(60).Byte(3)));
  EXPECT_EQ(bob.GetX(), 50);
  EXPECT_EQ(bob.NowMap, 1002);
  EXPECT_EQ(w.scene.FMapId, 1000) << "another man's teleport keeps the scene";
  EXPECT_EQ(bob.FSpecialLook, 0);
  // Teleported onto the disguise map he is disguised as every man put there.
  ASSERT_TRUE(w.Send(113, PayloadBuilder().Int(77).Word(3345).Word(50).Word(60).Byte(3)));
  EXPECT_EQ(bob.NowMap, 3345);
  EXPECT_EQ(bob.FSpecialLook, 1);
  EXPECT_EQ(bob.FSpecialLookId, 10102);
  // A teleport for a man who is not in the table is read and passed over without an error.
  ASSERT_TRUE(w.Send(113, PayloadBuilder().Int(4242).Word(1002).Word(50).Word(60).Byte(3)));
}

TEST(MenMessages, TheOwnManAtWorkGetsThePortersDeliveries) {
  vdtest::HandlerWorld w;
  w.UseItems({{28007, 20}, {45010, 20}, {45001, 20}, {45007, 20}});
  w.PlaceOwn(500, 100, 100);
  w.professions.FPorterViaBank = 1;
  w.Requests();
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(3).Byte(0)));
  // No 28007 on the belt nor in the bag: its delivery (4), then the state's
  // tool 45010 (2).
  const std::vector<std::string> sent = w.Requests();
  ASSERT_EQ(sent.size(), 2u);
  // Only the two leading bytes are compared; the byte behind them carries the number of the
  // delivery.
  EXPECT_EQ(sent[0].substr(0, 2), std::string({char(158), char(39)}));
  // With two 28007 in the bag they go onto the belt instead.
  w.role.AddBagItem(28007, 1, 1, 0);
  w.role.AddBagItem(28007, 1, 1, 0);
  w.role.AddBagItem(45001, 1, 1, 0);
  w.role.AddBagItem(45001, 1, 1, 0);
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(4).Byte(0)));
  EXPECT_EQ(w.Requests().size(), 0u) << "both held twice";
  int32_t onBelt = 0;
  // Counts belt slots, not pieces: the two items must take up one slot each for the sum to reach
  // 2.
  for (const BeltSlot& b : w.role.FBelt) onBelt += b.ItemId == 28007 ? 1 : 0;
  EXPECT_EQ(onBelt, 2);
}

// The porter's supply check of the item message reads the work state from
// the activity mode: a hold (status counter 10, the mode byte's bit 7) on a
// worker still has his spent tool replaced.
TEST(MenMessages, AHeldWorkerGetsThePortersDelivery) {
  vdtest::HandlerWorld w;
  w.UseItems({{45010, 20}});
  w.PlaceOwn(500, 100, 100);
  w.professions.FPorterViaBank = 1;
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(3).Byte(0)));
  ASSERT_TRUE(w.Send(114, PayloadBuilder().Byte('>').Byte(10).Flagged(1)));
  // State 3 with the hold bit 0x80 gives 0x83. Comparing the whole byte with 3 would take this man
  // for idle and send no tool.
  ASSERT_EQ(w.men.MyRole->FMode, 0x83);
  // Entering state 3 can already have ordered supplies; those are dropped so that only the order
  // caused by the used-up tool is left.
  w.Requests();
  // The last tool of state 3 is used up.
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Word(45010).Word(1).Byte(1).Byte(1)));
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{char(158), char(39), 2}}));
}

TEST(MenMessages, ThePorterCountsTheSupplyOnEveryShortcutPage) {
  vdtest::HandlerWorld w;
  w.UseItems({{28007, 20}, {45010, 20}});
  w.PlaceOwn(500, 100, 100);
  w.professions.FPorterViaBank = 1;
  // Two tools in the bag settle the question of 45010, so any request seen later could only be
  // about 28007.
  w.role.AddBagItem(45010, 1, 1, 0);
  w.role.AddBagItem(45010, 1, 1, 0);
  // One 28007 goes onto the belt of the first page; the second page is shown.
  w.role.AddBagItem(28007, 1, 1, 0);
  // The current page is kept outside the test's world, so the test sets page 1 at the start and
  // puts it back at the end for whatever runs next.
  shortcut_pages::SetCurrent(1);
  shortcut_pages::LoadCurrent(w.role);
  PutItemsOnBelt(28007, 1);
  ASSERT_EQ(w.role.CountBeltStateItems(28007), 1);
  shortcut_pages::Next(w.role);
  ASSERT_EQ(shortcut_pages::Current(), 2);
  w.Requests();
  ASSERT_TRUE(w.Send(130, PayloadBuilder().Int(500).Byte(3).Byte(0)));
  EXPECT_TRUE(w.Requests().empty()) << "the supply is on the belt, one page on";
  // The item message of the supply asks the same question.
  ASSERT_TRUE(w.Send(11, PayloadBuilder().Word(28007).Word(1).Byte(1).Byte(0)));
  EXPECT_TRUE(w.Requests().empty()) << "no delivery of what the belt holds";
  // Counting over all pages must not leave another page showing than the one the player had open.
  EXPECT_EQ(shortcut_pages::Current(), 2);
  shortcut_pages::SetCurrent(1);
}

}  // namespace

namespace {

// The party is known only through the player records and the party manager; the group itself is
// made when a member's view entry is handled. The entry for 78 is sent twice, because the first
// one arrives while the world is awaited and forms nothing.
TEST(MenMessages, AManOfAKnownPartyJoinsItsLeadersGroupOnceTheWorldIsThere) {
  vdtest::HandlerWorld w;
  w.PlaceOwn(500, 100, 100);
  Tvr_GroupManager groups;
  vr_GroupManager = &groups;
  Tvr_PartyManager parties;
  vr_PartyManager = &parties;
  Tvr_Man& leader = w.AddManAt(77, 300, 200);
  Tvr_Man& member = w.AddManAt(78, 310, 200);
  leader.FPlayer->FPartyId = 5;
  member.FPlayer->FPartyId = 5;
  // AddParty gives an index, which PartyAt turns into the party. The leader is set as a player
  // record, not as a man on the map.
  parties.PartyAt(parties.AddParty(5))->SetLeader(leader.FPlayer, "Five");
  w.scene.FWaitWorld = 1;
  ASSERT_TRUE(w.Send(97, vdtest::MenViewPayload({{78, 1000, At(310, 200)}})));
  EXPECT_EQ(groups.Count(), 0) << "not while the world is awaited";
  w.scene.FWaitWorld = 0;
  // The leader is not in this message, but he is already on the map, so the group can be made
  // under his id 77 and the member put into it.
  ASSERT_TRUE(w.Send(97, vdtest::MenViewPayload({{78, 1000, At(310, 200)}})));
  ASSERT_EQ(groups.Count(), 1);
  EXPECT_EQ(member.FGroup, groups.FindGroup(77));
  ASSERT_TRUE(w.Send(97, vdtest::MenViewPayload({{77, 1000, At(300, 200)}})));
  EXPECT_EQ(groups.Count(), 1) << "the leader finds his group";
  // Both managers are locals of this test, so the global pointers are cleared before the managers
  // go out of scope.
  vr_GroupManager = nullptr;
  vr_PartyManager = nullptr;
}

}  // namespace
