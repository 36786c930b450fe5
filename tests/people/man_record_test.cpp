// One man: creation, action, followers and mount, equipment looks, and the
// server's full, short and basic man records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/man_record_writer.h"
#include "support/own_value_messages.h"
#include "support/people_world.h"
#include "ui/now_time.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/own/qe_pet.h"
#include "world/scene/single_flash_pic_draw.h"

namespace {

// These tests drive one Tvr_Man from two sides: directly through its setters, and through server
// records given as raw bytes. SampleRecord supplies a valid record that tests vary, the vdtest
// writers turn it into bytes, and ApplyFullInfo, ApplyShortInfo or ApplyBasicInfo parses them into
// the man's fields, his player record and his followers. The full and short parsers take their
// record off the front of the caller's buffer, so records can follow one another in it. A record
// that is refused must leave both man and buffer as they were. Where looks, children or the own
// man matter, a PeopleWorld supplies the surrounding tables.
TEST(ManRecord, CreationDefaults) {
  vdtest::PeopleWorld w;
  w.Frames(3);
  Tvr_Man man;
  EXPECT_EQ(man.FAction, 0);
  EXPECT_EQ(man.FFrame, 0);
  EXPECT_EQ(man.FFrameCount, 8);
  EXPECT_EQ(man.FFrameInterval, 100);
  EXPECT_EQ(man.FFrameTime, vr_NowTime);
  EXPECT_EQ(man.FSpeed, 260);
  EXPECT_EQ(man.FWalkFrameTime, 100);
  EXPECT_EQ(man.FVisible, 1);
  EXPECT_EQ(man.FStallColour, 0xF800);
  EXPECT_EQ(man.FNpcShowSwitch, 1);
  EXPECT_EQ(man.FStatusIcons[0].OneShot, 1);
  for (size_t k = 1; k < man.FStatusIcons.size(); ++k) EXPECT_EQ(man.FStatusIcons[k].OneShot, 0) << k;
  for (const auto& player : man.FEffectPlayers) EXPECT_NE(player, nullptr);
  // A man built outside the table is linked to no player record, and name and face are kept there,
  // so the getters below have to answer with empty values instead of following a null pointer.
  EXPECT_EQ(man.FPlayer, nullptr);
  EXPECT_EQ(man.GetName(), "") << "no record: empty";
  EXPECT_EQ(man.GetFaceCode(), 0);
  man.SetName("x");  // no record: nothing to write to
}

TEST(ManRecord, SettingTheSameActionKeepsTheRunningFrame) {
  Tvr_Man man;
  man.SetAction(1, 0, 100, 8);
  man.FFrame = 5;
  man.SetAction(1, 0, 100, 8);
  EXPECT_EQ(man.FFrame, 5);
  // Both values are moved off 8 and 100 first, so finding them again after SetAction(0, ...)
  // proves that a change of action writes them, along with frame 0.
  man.FFrameCount = 3;
  man.FFrameInterval = 40;
  man.SetAction(0, 0, 100, 8);
  EXPECT_EQ(man.FAction, 0);
  EXPECT_EQ(man.FFrame, 0);
  EXPECT_EQ(man.FFrameCount, 8);
  EXPECT_EQ(man.FFrameInterval, 100);
}

TEST(ManRecord, SpeedLevels) {
  struct Case {
    int32_t level, speed, frameTime;
  };
  // Levels 1 and 2 share the speed 20, and level 20 gives the 260 a new man starts with. The walk
  // frame time stays at 100 up to there; at speed 400 it is 65, which is 100 * 260 / 400, so the
  // legs move faster in step with the ground covered.
  const Case cases[] = {{1, 20, 100}, {2, 20, 100}, {3, 22, 100}, {20, 260, 100}, {30, 400, 65}};
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  // A man's child is found by number: 30000000 plus the man's id, here 9.
  TMarn_ChildMan* child = w.children.ChildAt(w.children.AddChild(30000009));
  for (const Case& c : cases) {
    man.SetSpeedLevel(c.level);
    EXPECT_EQ(man.FSpeed, c.speed) << c.level;
    EXPECT_EQ(man.FWalkFrameTime, c.frameTime) << c.level;
  }
  EXPECT_EQ(child->FSpeed, 400) << "his child keeps pace";
}

// The own man's looks reach the battle side effects of what he wears (item
// 27173 halves his move points while worn); another man's looks do not.
TEST(ManRecord, EquipmentLooksAndTheirBattleEffects) {
  vdtest::PeopleWorld w;
  vdtest::ScopedMessageStage stage;
  // The flag is read again through vr_StageCtrl at each call, so every check sees the state after
  // the latest change of looks.
  const auto halving = [] { return vr_StageCtrl->HalvingItemWorn; };
  Tvr_Man& other = w.AddManAt(77, 10, 10);
  other.SetEquipLook(3, 27173, 11, 1001);
  EXPECT_EQ(halving(), 0);
  EXPECT_EQ(other.FLooks[1].ItemId, 27173);
  Tvr_Man& man = w.AddOwnMan(500);
  man.SetEquipLook(2, 27173, 1, 1);
  EXPECT_EQ(halving(), 0) << "kind 2 has no look";
  // Kinds 1, 3 and 6 map to FLooks[0], [1] and [2]. The third argument lands in Extra and the
  // fourth in Value, so 11 and 1001 must not change places.
  man.SetEquipLook(1, 101, 11, 1001);
  man.SetEquipLook(3, 27173, 13, 1003);
  man.SetEquipLook(6, 106, 16, 1006);
  EXPECT_EQ(halving(), 1);
  EXPECT_EQ(man.FLooks[0].ItemId, 101);
  EXPECT_EQ(man.FLooks[0].Extra, 11);
  EXPECT_EQ(man.FLooks[0].Value, 1001);
  EXPECT_EQ(man.FLooks[1].ItemId, 27173);
  EXPECT_EQ(man.FLooks[2].ItemId, 106);
  // Clearing a single look also takes back its battle effect: FLooks[1] is emptied and the halving
  // flag falls to 0.
  man.ClearEquipLook(3);
  EXPECT_EQ(man.FLooks[1].ItemId, 0);
  EXPECT_EQ(halving(), 0);
  man.SetEquipLook(3, 27173, 13, 1003);
  ASSERT_EQ(halving(), 1);
  // Kind 4 has no look, so this call changes nothing. ClearEquipLooks then empties the first two
  // looks but, unlike ClearEquipLook, leaves the halving flag as it was.
  man.ClearEquipLook(4);
  man.ClearEquipLooks();
  EXPECT_EQ(man.FLooks[0].ItemId, 0);
  EXPECT_EQ(man.FLooks[1].ItemId, 0);
  EXPECT_EQ(man.FLooks[2].ItemId, 106) << "look 3 stays";
  EXPECT_EQ(halving(), 1) << "no side effects";
}

TEST(ManRecord, FollowersReplaceAndDetach) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(9, 120, 80);
  man.AttachCart(47037);
  // This pointer may dangle once the second cart is attached; it is only compared, never followed.
  Tvr_Car* first = man.FCart.get();
  man.AttachCart(47040);
  EXPECT_NE(man.FCart.get(), first);
  EXPECT_EQ(man.FCart->FKind, 47040);
  // A new cart starts at its owner's position and points back to him through FOwner.
  EXPECT_EQ(man.FCart->FX, 120);
  EXPECT_EQ(man.FCart->FY, 80);
  EXPECT_EQ(man.FCart->FOwner, &man);
  man.AttachMercenary(43001, "m");
  EXPECT_EQ(man.FMercenary->GetName(), "m");
  man.DetachCart();
  man.DetachMercenary();
  EXPECT_EQ(man.FCart, nullptr);
  EXPECT_EQ(man.FMercenary, nullptr);
}

TEST(ManRecord, MountingByFigure) {
  struct Case {
    uint8_t figure;
    int32_t kind, horseFigure;
  };
  // The horse figure is 20581 plus the kind, and 6 more for the riders of the second set, here 6,
  // 8, 132 and 134. Figure 8 on kind 5 gives 20581 + 5 + 6 = 20592, while figure 135 on kind 3
  // gives 20584.
  const Case cases[] = {{5, 0, 20581},   {6, 0, 20587},   {8, 5, 20592},  {9, 1, 20582},
                        {132, 2, 20589}, {134, 3, 20590}, {135, 3, 20584}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    Tvr_Man& man = w.AddManAt(9, 50, 60);
    // The figure has to be set before mounting, because Mount picks the horse's figure from it.
    man.SetFigureCode(c.figure);
    man.Mount(c.kind);
    ASSERT_NE(man.FHorse, nullptr);
    EXPECT_EQ(man.FHorse->FFigure, c.horseFigure) << int(c.figure);
    EXPECT_EQ(man.FHorse->FX, 50);
    EXPECT_EQ(man.FHorse->FFood, man.FHorse->FFoodMax);
  }
}

TEST(ManRecord, ABadHorseKindKeepsTheHorseAndDismountingSlowsTheRider) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(9, 0, 0);
  man.Mount(4);
  Tvr_Horse* horse = man.FHorse.get();
  // Kinds run from 0 to 5. Kind 6 would give 20587, which is already kind 0 of the second set. The
  // check comes before the old horse is let go, so a refused kind costs the rider nothing.
  EXPECT_THROW(man.Mount(6), vd::RangeError);
  EXPECT_EQ(man.FHorse.get(), horse);
  man.FRiding = 1;
  // A speed away from 260 shows that Dismount sets the speed itself and does not just leave it
  // alone.
  man.FSpeed = 500;
  man.Dismount();
  EXPECT_EQ(man.FHorse, nullptr);
  EXPECT_EQ(man.FRiding, 0);
  EXPECT_EQ(man.FSpeed, 260) << "speed level 20";
}

TEST(ManRecord, TitleAndStateMessages) {
  vdtest::PeopleWorld w;
  Tvr_Man& own = w.AddOwnMan(1);
  Tvr_Man& other = w.AddManAt(2, 0, 0);
  other.ApplyTitle(1, 2);
  other.ApplyTitle(2, 13);
  // Kind 1 sets the school side and kind 2 the life title. Kind 3 is neither, so the 99 must turn
  // up in neither field.
  other.ApplyTitle(3, 99);
  EXPECT_EQ(other.FSchoolSide, 2);
  EXPECT_EQ(other.FLifeTitle, 13);
  for (Tvr_Man* m : {&own, &other}) {
    m->ApplyStateFlag(1, 1);
    m->ApplyStateFlag(2, 2);
    m->ApplyStateFlag(3, 1);
    // Flags 4 to 10 go to FExtraStates at index flag - 4, so 4 sets the first entry and 10 the
    // seventh and last. Flag 11 would be index 7, past the end of the array, and has to be
    // ignored.
    m->ApplyStateFlag(4, 1);
    m->ApplyStateFlag(10, 1);
    m->ApplyStateFlag(11, 1);
  }
  EXPECT_EQ(other.FPose21, 1);
  EXPECT_EQ(other.FPose22, 0) << "only the value 1 is on";
  EXPECT_EQ(other.FConcealed, 1);
  EXPECT_EQ(own.FConcealed, 0) << "the own man is never concealed";
  EXPECT_EQ(other.FExtraStates, (std::array<uint8_t, 7>{1, 0, 0, 0, 0, 0, 1}));
}

// -- The server's man records -----------------------------------------------------

vdtest::ManRecord SampleRecord() {
  // A valid baseline with no cart, mercenary or pet. Several values are stored differently from
  // how they are sent: goodEvil 1500 reads back as -500, aura code 3 as FAura 4 and speed level 30
  // as speed 400.
  vdtest::ManRecord r;
  r.x = 1234;
  r.y = 567;
  r.dir = 6;
  r.name = GBK("张三");
  r.nickname = GBK("小三");
  r.school = 3;
  r.org = 4;
  r.party = 5;
  r.face = 0x82;
  r.figure = 7;
  r.looks = {101, 103, 106};
  r.goodEvil = 1500;
  r.killValue = 2;
  r.mode = 0x43;
  r.states = 0x21;
  r.schoolSide = 1;
  r.lifeTitle = 12;
  r.auraCode = 3;
  r.speedLevel = 30;
  return r;
}

TEST(ManRecord, TwoFullRecordsFromOneBuffer) {
  vdtest::PeopleWorld w;
  w.factions.FactionAt(w.factions.IndexOfFaction(3))->FName = "ABCDEFGHIJ";
  w.orgs.OrgAt(w.orgs.AddOrg(4))->FName = "Org Four";
  vdtest::ManRecord second = SampleRecord();
  second.x = 10;
  second.name = "Li";
  second.mercenaryKind = 43003;
  second.mercenaryName = "Mer";
  second.petKind = 52004;
  second.petName = "Pet";
  // A full record takes 90 bytes, so the buffer holds 90 + 90 + 4 = 184. The first call leaves 94
  // and the second leaves just the tail. The second name is shorter than the first, yet the record
  // size stays the same.
  std::string buffer = vdtest::FullManRecord(SampleRecord()) + vdtest::FullManRecord(second) + "tail";
  Tvr_Man& a = w.AddManAt(1, 0, 0);
  Tvr_Man& b = w.AddManAt(2, 0, 0);
  // The man is put in action 1 so that the check for action 0 shows the record making him stand.
  a.SetAction(1, 0, 100, 8);
  a.ApplyFullInfo(buffer);
  EXPECT_EQ(buffer.size(), 94u);
  b.ApplyFullInfo(buffer);
  EXPECT_EQ(buffer, "tail");

  EXPECT_EQ(a.GetX(), 1234);
  EXPECT_EQ(a.GetY(), 567);
  EXPECT_EQ(a.FDir, 6);
  EXPECT_EQ(a.GetName(), GBK("张三"));
  EXPECT_EQ(a.GetNickname(), GBK("小三"));
  EXPECT_EQ(a.FPlayer->FSchoolId, 3);
  EXPECT_EQ(a.FPlayer->GetSchoolName(), "ABCDEFGH") << "cut to 8 bytes";
  EXPECT_EQ(a.FPlayer->FOrgId, 4);
  EXPECT_EQ(a.FPlayer->FOrgName, "Org Four");
  EXPECT_EQ(a.FPlayer->FPartyId, 5);
  EXPECT_EQ(a.GetFaceCode(), 0x82);
  EXPECT_EQ(a.GetFigureCode(), 7);
  EXPECT_EQ(a.FLooks[0].ItemId, 101);
  EXPECT_EQ(a.FLooks[1].ItemId, 103);
  EXPECT_EQ(a.FLooks[2].ItemId, 106);
  EXPECT_EQ(a.FGoodEvil, -500);
  EXPECT_EQ(a.FKillValue, 2);
  EXPECT_EQ(a.FMode, 0x43);
  EXPECT_EQ(a.FStates, 0x21);
  EXPECT_EQ(a.FSchoolSide, 1);
  EXPECT_EQ(a.FLifeTitle, 12);
  EXPECT_EQ(a.FAura, 4) << "aura code 3";
  EXPECT_EQ(a.FAuraLength, 1000000u);
  EXPECT_EQ(a.FSpeed, 400);
  EXPECT_EQ(a.FAction, 0) << "the man stands";
  // The follower kinds in this record are 0, and a man who had no followers gets none from them.
  EXPECT_EQ(a.FCart, nullptr);
  EXPECT_EQ(a.FMercenary, nullptr);
  EXPECT_EQ(a.FPet, nullptr);

  EXPECT_EQ(b.GetX(), 10);
  EXPECT_EQ(b.GetName(), "Li");
  ASSERT_NE(b.FMercenary, nullptr);
  EXPECT_EQ(b.FMercenary->FKind, 43003);
  EXPECT_EQ(b.FMercenary->GetName(), "Mer");
  ASSERT_NE(b.FPet, nullptr);
  EXPECT_EQ(b.FPet->FKind, 52004);
  EXPECT_EQ(b.FPet->FName, "Pet");
}

TEST(ManRecord, CartKindZeroKeepsTheCartAndAPetIsMadeOnce) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(1, 0, 0);
  vdtest::ManRecord r = SampleRecord();
  r.cartKind = 47037;
  r.petKind = 52001;
  r.petName = "A";
  std::string buffer = vdtest::FullManRecord(r);
  man.ApplyFullInfo(buffer);
  Tvr_Car* cart = man.FCart.get();
  Tqe_Pet* pet = man.FPet.get();
  ASSERT_NE(cart, nullptr);
  ASSERT_NE(pet, nullptr);

  // Zero means "no change" for the cart and is not an order to remove it. The pet differs from the
  // cart when its kind is not zero: the existing object takes the new kind, so pointers to it stay
  // valid, whereas a new cart kind replaces the cart object.
  r.cartKind = 0;
  r.petKind = 52002;
  r.petName = "";
  buffer = vdtest::FullManRecord(r);
  man.ApplyFullInfo(buffer);
  EXPECT_EQ(man.FCart.get(), cart) << "kind 0 keeps the cart";
  EXPECT_EQ(man.FPet.get(), pet) << "the companion is made once";
  EXPECT_EQ(pet->FKind, 52002);
  EXPECT_EQ(pet->FName, "A") << "an empty name keeps the old one";

  r.cartKind = 47040;
  r.petKind = 0;
  buffer = vdtest::FullManRecord(r);
  man.ApplyFullInfo(buffer);
  EXPECT_NE(man.FCart.get(), cart);
  EXPECT_EQ(man.FCart->FKind, 47040);
  EXPECT_EQ(man.FPet.get(), pet);
}

TEST(ManRecord, TheAuraCodeIsForOtherMenOnly) {
  vdtest::PeopleWorld w;
  Tvr_Man& own = w.AddOwnMan(1);
  own.FAura = 1;
  own.FAuraLength = 777;
  // The full record must come first because each parser takes its own layout from the front. Both
  // carry aura code 3, which on another man would give FAura 4 and a length of 1000000.
  std::string buffer = vdtest::FullManRecord(SampleRecord()) + vdtest::ShortManRecord(SampleRecord());
  own.ApplyFullInfo(buffer);
  own.ApplyShortInfo(buffer);
  EXPECT_EQ(own.FAura, 1);
  EXPECT_EQ(own.FAuraLength, 777u);
}

TEST(ManRecord, LengthBytesAboveTheirRoomAreCut) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(1, 0, 0);
  vdtest::ManRecord r = SampleRecord();
  r.name = "ABCDEFGHIJKLMNOP";
  // The stated lengths exceed the room of their fields: 16 bytes for each of the two names and 10
  // for the mercenary's. Each length is cut to that room, so 255 reads 16 bytes and does not run
  // into the next field. The nickname's 17 tests the first value that is too large.
  r.nameLength = 255;
  r.nickname = "abcdefghijklmnop";
  r.nicknameLength = 17;
  r.mercenaryKind = 43001;
  r.mercenaryName = "0123456789";
  r.mercenaryNameLength = 200;
  std::string buffer = vdtest::FullManRecord(r);
  man.ApplyFullInfo(buffer);
  EXPECT_EQ(man.GetName(), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(man.GetNickname(), "abcdefghijklmnop");
  EXPECT_EQ(man.FMercenary->GetName(), "0123456789");
  EXPECT_TRUE(buffer.empty()) << "the record is 90 bytes whatever its lengths say";
}

TEST(ManRecord, ShownNamesAreCleaned) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(1, 0, 0);
  vdtest::ManRecord r = SampleRecord();
  // A space in a name from the server is shown as a dollar sign.
  r.name = "a b";
  std::string buffer = vdtest::FullManRecord(r);
  man.ApplyFullInfo(buffer);
  EXPECT_EQ(man.GetName(), "a$b");
}

TEST(ManRecord, ACutOrDamagedRecordChangesNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    bool full;
  };
  vdtest::ManRecord badDir = SampleRecord();
  // Directions run from 0 to 7, so 8 is the first bad value.
  badDir.dir = 8;
  const std::string full = vdtest::FullManRecord(SampleRecord());
  const std::string brief = vdtest::ShortManRecord(SampleRecord());
  const Case cases[] = {
      {"full record one byte short", full.substr(0, 89), true},
      {"empty buffer", "", true},
      {"full record facing 8", vdtest::FullManRecord(badDir), true},
      {"short record one byte short", brief.substr(0, 47), false},
      {"short record facing 8", vdtest::ShortManRecord(badDir), false},
  };
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    Tvr_Man& man = w.AddManAt(1, 40, 50);
    man.SetName("Old");
    // The short record sets FArtKind to 0, so a 3 that survives shows that the parser checked
    // length and direction before its first write.
    man.FArtKind = 3;
    std::string buffer = c.bytes;
    if (c.full)
      EXPECT_THROW(man.ApplyFullInfo(buffer), vd::RangeError) << c.what;
    else
      EXPECT_THROW(man.ApplyShortInfo(buffer), vd::RangeError) << c.what;
    // Nothing is consumed on failure; the caller still holds the whole buffer and decides what to
    // do with it.
    EXPECT_EQ(buffer, c.bytes) << c.what;
    EXPECT_EQ(man.GetX(), 40) << c.what;
    EXPECT_EQ(man.GetName(), "Old") << c.what;
    EXPECT_EQ(man.FArtKind, 3) << c.what;
    EXPECT_EQ(man.FSpeed, 260) << c.what;
  }
}

TEST(ManRecord, TheShortRecord) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(1, 0, 0);
  // The short record, 48 bytes long, leaves the name alone, so the one set here has to survive
  // while position, looks and followers are replaced.
  man.SetName("Keep");
  man.FArtKind = 2;
  vdtest::ManRecord r = SampleRecord();
  r.cartKind = 47037;
  r.mercenaryKind = 43002;
  r.mercenaryName = "M2";
  r.speedLevel = 3;
  std::string buffer = vdtest::ShortManRecord(r) + "x";
  man.ApplyShortInfo(buffer);
  EXPECT_EQ(buffer, "x");
  EXPECT_EQ(man.FArtKind, 0);
  EXPECT_EQ(man.GetName(), "Keep");
  EXPECT_EQ(man.GetX(), 1234);
  EXPECT_EQ(man.FDir, 6);
  EXPECT_EQ(man.FLooks[2].ItemId, 106);
  EXPECT_EQ(man.FGoodEvil, -500);
  EXPECT_EQ(man.FMode, 0x43);
  EXPECT_EQ(man.FLifeTitle, 12);
  EXPECT_EQ(man.FCart->FKind, 47037);
  EXPECT_EQ(man.FMercenary->GetName(), "M2");
  EXPECT_EQ(man.FAura, 4);
  EXPECT_EQ(man.FSpeed, 22);
}

TEST(ManRecord, TheBasicManMessage) {
  struct Case {
    uint16_t map;
    uint8_t lookBefore;
    uint8_t lookAfter;
    uint16_t lookIdAfter;
  };
  // Map 3345 turns the special look on with id 10102. Another map does not turn it off: a man who
  // had look 7 keeps it on 3346, and one without a look stays without.
  const Case cases[] = {{3345, 0, 1, 10102}, {3346, 0, 0, 0}, {3346, 1, 1, 7}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    Tvr_Man& man = w.AddManAt(1, 0, 0);
    man.FSpecialLook = c.lookBefore;
    man.FSpecialLookId = c.lookBefore ? 7 : 0;
    man.FDir = 2;
    man.SetAction(1, 0, 100, 8);
    vdtest::BasicManInfo info;
    info.id = 1;
    info.name = "A B";
    info.nickname = "Nick";
    info.nicknameLength = 30;
    info.map = c.map;
    // Both coordinates lie above 32767, so reading them as signed 16-bit values would give -1 and
    // -25536.
    info.x = 65535;
    info.y = 40000;
    // This parser accepts a temporary, so unlike the other two it gives the caller no shortened
    // buffer back.
    man.ApplyBasicInfo(vdtest::BasicManInfoBytes(info));
    EXPECT_EQ(man.FSpecialLook, c.lookAfter) << c.map;
    EXPECT_EQ(man.FSpecialLookId, c.lookIdAfter) << c.map;
    EXPECT_EQ(man.NowMap, c.map);
    EXPECT_EQ(man.GetX(), 65535) << "the 16-bit values of the message";
    EXPECT_EQ(man.GetY(), 40000);
    EXPECT_EQ(man.GetName(), "A$B");
    EXPECT_EQ(man.GetNickname(), "Nick" + std::string(12, '\0')) << "a length of 30 takes the whole room";
    EXPECT_EQ(man.FDir, 4);
    EXPECT_EQ(man.FAction, 0);
  }
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(1, 5, 5);
  // A block of 49 bytes is too short and is refused before the position is written.
  EXPECT_THROW(man.ApplyBasicInfo(std::string(49, '\0')), vd::RangeError);
  EXPECT_EQ(man.GetX(), 5);
}

}  // namespace
