// Followers: kinds, their places behind the man, the timed legs, speech,
// captions and the mercenary window.
#include "world/people/car.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/random.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/man_draw_recorder.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "ui/now_time.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/people/horse.h"

namespace {

TEST(CarKinds, ClassPictureAndNameByKind) {
  struct Row {
    int32_t kind;
    int32_t cls, picture;
    std::string name;
    bool valuable;
  } rows[] = {
      {47085, 0, 42101, "", true},
      {47160, 0, 42101, "", true},
      {47161, 2, 42102, "", true},
      {47040, 1, 42101, "", false},
      {47120, 1, 42101, "", false},
      {47061, 2, 42102, "", false},
      {51019, 3, 10517, GBK("少妇"), false},
      {51305, 4, 10382, GBK("富豪"), false},
      {51501, 5, 10398, GBK("官绅"), false},
      {51051, 5, 10398, GBK("官绅"), true},
      {51290, 6, 10398, GBK("有钱官绅"), true},
      {43003, 7, 10215, "", false},
      {43010, 7, 10058, "", false},
      {56011, 8, 0, "", false},
      {59100, 9, 0, "", false},
  };
  for (const Row& r : rows) {
    Tvr_Car car(nullptr);
    car.FCaptionColour = 0x1234;
    car.SetKind(r.kind);
    EXPECT_EQ(car.FClass, r.cls) << r.kind;
    EXPECT_EQ(car.FPicture, r.picture) << r.kind;
    EXPECT_EQ(car.GetName(), r.name) << r.kind;
    EXPECT_EQ(car.IsValuableEscort(), r.valuable) << r.kind;
    EXPECT_EQ(car.FCaptionColour, 0xFFFF);
  }
  // A kind in no row keeps what the follower had.
  Tvr_Car car(nullptr);
  car.SetKind(51019);
  car.SetKind(12345);
  EXPECT_EQ(car.FClass, 3);
  EXPECT_EQ(car.FKind, 12345);
  EXPECT_EQ(car.GetName(), GBK("少妇"));
}

TEST(CarPlaces, TheOffsetFollowsCountPlaceSceneAndFacing) {
  struct Row {
    const char* what;
    uint8_t sceneKind;
    bool mercenary, master, horse;
    int follower;  // 0 cart, 1 mercenary, 2 master
    uint8_t dir;
    int32_t x, y;
    int32_t wantX, wantY;
  } rows[] = {
      {"outdoor, one", 0, false, false, false, 0, 0, 100, 100, 100, 134},
      {"outdoor, two, second place", 0, true, false, false, 1, 2, 100, 100, 122, 86},
      {"outdoor, three, master third", 0, true, true, false, 2, 6, 100, 100, 72, 118},
      {"scene, one", 1, false, false, false, 0, 4, 100, 100, 100, 54},
      {"house, three, cart first", 8, true, true, false, 0, 1, 100, 100, 108, 146},
      {"other scene kind", 3, false, false, false, 0, 0, 100, 100, 100, 100},
      {"four followers: no table", 0, true, true, true, 0, 0, 100, 100, 100, 100},
      {"clamped at 0", 0, false, false, false, 0, 6, 10, 5, 0, 5},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& man = w.AddManAt(9, 100, 100);
    w.scene.FSceneKind = r.sceneKind;
    man.AttachCart(47040);
    if (r.mercenary) man.AttachMercenary(43001, "m");
    if (r.master) man.AttachMaster(10119);
    if (r.horse) man.Mount(0);
    man.FDir = r.dir;
    Tvr_Car* car = r.follower == 0 ? man.FCart.get() : r.follower == 1 ? man.FMercenary.get() : man.FMaster.get();
    car->FollowTo(r.x, r.y);
    EXPECT_EQ(car->FTargetX, r.wantX) << r.what;
    EXPECT_EQ(car->FTargetY, r.wantY) << r.what;
    EXPECT_EQ(car->FWalking, 1) << r.what;
    EXPECT_EQ(car->FStartX, 100) << r.what;
  }
}

// A cart of a man at (0, 0) on a leg from its start to (TX, TY).
struct CarLegFixture {
  CarLegFixture(int32_t tx, int32_t ty) : man(w.AddManAt(9, 0, 0)) {
    man.AttachCart(47040);
    car = man.FCart.get();
    car->FTargetX = tx;
    car->FTargetY = ty;
    car->FStepTime = vr_NowTime;
    car->FWalking = 1;
  }
  vdtest::WalkWorld w;
  Tvr_Man& man;
  Tvr_Car* car = nullptr;
};

TEST(CarLegs, LegsOf3000PixelsOrMoreJumpToTheTarget) {
  struct Row {
    int32_t tx, ty;
    bool jumps;
  } rows[] = {{2999, 0, false}, {3000, 0, true}, {0, -3000, false}, {0, -3001, true}, {-200, 3000, true}};
  for (const Row& r : rows) {
    CarLegFixture f(r.tx, r.ty);
    vr_NowTime += 20;
    f.car->Step();
    EXPECT_EQ(f.car->FX == r.tx && f.car->FY == r.ty, r.jumps) << r.tx << "," << r.ty;
    EXPECT_EQ(f.car->FWalking, r.jumps ? 0 : 1) << r.tx << "," << r.ty;
  }
}

TEST(CarLegs, PositionsInSinglePrecisionTruncatedWithAnOddXBump) {
  struct Row {
    int32_t tx, ty;
    uint32_t elapsed;
    int32_t wantX, wantY;
  } rows[] = {
      // 280 px per 2000 ms on a diagonal of 141.42: 9.899 each way.
      {100, 100, 100, 9, 9},
      {100, 100, 150, 14, 14},
      // 14 and 0: even; 300 px along x for 100 ms is exactly 14.
      {300, 0, 100, 14, 0},
      // 3.44 and 6.89 truncated to 3 and 6: odd, so x becomes 4.
      {100, 200, 55, 4, 6},
      // Never past the target.
      {10, 0, 2000, 10, 0},
  };
  for (const Row& r : rows) {
    CarLegFixture f(r.tx, r.ty);
    f.car->FStepTime = vr_NowTime - r.elapsed;
    f.car->Step();
    EXPECT_EQ(f.car->FX, r.wantX) << r.tx << "," << r.ty << " after " << r.elapsed;
    EXPECT_EQ(f.car->FY, r.wantY) << r.tx << "," << r.ty << " after " << r.elapsed;
  }
}

TEST(CarLegs, AStepThatWouldTurnBackRestartsTheLeg) {
  CarLegFixture f(100, 0);
  f.car->FX = 50;  // ahead of where the leg's time puts it
  f.car->FStepTime = vr_NowTime - 20;
  f.car->Step();
  EXPECT_EQ(f.car->FX, 50);
  EXPECT_EQ(f.car->FStartX, 50);
  EXPECT_EQ(f.car->FStepTime, vr_NowTime);
  EXPECT_EQ(f.car->FWalking, 1);
}

TEST(CarLegs, WalkingFramesLast92MsAtSpeed260AndSpeechLasts2000) {
  CarLegFixture f(2000, 0);
  ASSERT_EQ(f.man.GetEffectiveSpeed(), 260);
  f.car->FFrameTime = vr_NowTime;
  f.car->Say("hi");
  const uint32_t t0 = vr_NowTime;
  vr_NowTime = t0 + 92;
  f.car->FStepTime = vr_NowTime;
  f.car->Step();
  EXPECT_EQ(f.car->FFrame, 0);
  vr_NowTime = t0 + 93;
  f.car->Step();
  EXPECT_EQ(f.car->FFrame, 1);
  // Standing, the frame interval of 120 ms counts.
  f.car->StopAt();
  vr_NowTime = t0 + 93 + 120;
  f.car->Step();
  EXPECT_EQ(f.car->FFrame, 1);
  vr_NowTime = t0 + 2000;
  f.car->Step();
  EXPECT_EQ(f.car->FSpeechText, "hi");
  vr_NowTime = t0 + 2001;
  f.car->Step();
  EXPECT_EQ(f.car->FSpeechShown, 0);
  EXPECT_EQ(f.car->FSpeechText, "");
}

// The mouse over a follower picks the follower, not its man: the click that
// makes it speak and the double click that opens the mercenary window find it.
TEST(CarDrawing, TheFollowersFigureIsPickedAsTheFollower) {
  vdtest::WalkWorld w;
  Tvr_Man& other = w.AddManAt(9, 300, 400);
  other.AttachMercenary(43001, "m");
  vdtest::ManDrawRecorder rec;
  other.FMercenary->Draw(0, 0);
  ASSERT_EQ(rec.Figures().size(), 1u);
  EXPECT_EQ(rec.Figures()[0].HitOwner, other.FMercenary.get());
  EXPECT_EQ(rec.Figures()[0].Man, &other);
}

// Likewise a led horse: its click and right click look for the horse itself.
TEST(CarDrawing, ALedHorsesFigureIsPickedAsTheHorse) {
  vdtest::WalkWorld w;
  Tvr_Man& other = w.AddManAt(9, 300, 400);
  other.Mount(0);
  vdtest::ManDrawRecorder rec;
  other.FHorse->Draw(0, 0);
  ASSERT_EQ(rec.Figures().size(), 1u);
  EXPECT_EQ(rec.Figures()[0].HitOwner, other.FHorse.get());
  EXPECT_EQ(rec.Figures()[0].Man, &other);
}

TEST(CarCaptions, EscortCaptionsFollowTheOwnItemsWear) {
  vdtest::ScopedItemRecords items({vdtest::MakeKindItem(47040, 21, 0, 100)});
  struct Row {
    int durability;  // -1: the own character has none
    uint16_t colour;
  } rows[] = {{90, 0x07E0}, {50, 0xFFE0}, {10, 0xF800}, {-1, 0xFFFF}};
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    if (r.durability >= 0) vdtest::FillRoleBag(w.role, 3, {{47040, 1, static_cast<uint8_t>(r.durability), 0}});
    Tvr_Man& other = w.AddManAt(9, 300, 400);
    other.AttachCart(47040);
    other.FCart->SetName("cart");
    vdtest::ManDrawRecorder rec;
    other.FCart->DrawCaption(100, 100);
    ASSERT_EQ(rec.Texts().size(), 1u);
    EXPECT_EQ(rec.Texts()[0].Fore, r.colour) << r.durability;
    EXPECT_EQ(rec.Texts()[0].X, 300 - 100 - 16);
    EXPECT_EQ(rec.Texts()[0].Y, 400 - 100 - 118);
  }
}

TEST(CarSpeech, AMercenaryOnMonth4Day4SaysFestivalLine8) {
  vdtest::WalkWorld w;
  Tvr_Man& other = w.AddManAt(9, 300, 400);
  other.AttachMercenary(43001, "m");
  w.scene.FMonth = 4;
  w.scene.FDay = 4;
  vd::Rng().Seed(7);
  int festival = 0;
  for (int i = 0; i < 200; ++i) {
    const TCarLine line = other.FMercenary->PickLine();
    if (line.Table == TCarLineTable::Festival) {
      ++festival;
      EXPECT_EQ(line.Index, 7);
    }
    EXPECT_NE(line.Table, TCarLineTable::Escort) << "month 4 has festivals";
  }
  EXPECT_GT(festival, 0);
}

TEST(CarSpeech, EscortLinesByPlaceRollAndWear) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  own.AttachCart(51031);  // i 0: from place 0, to place 1; no item of it
  vd::Rng().Seed(11);
  for (int i = 0; i < 200; ++i) {
    const TCarLine line = own.FCart->PickLine();
    if (line.Table == TCarLineTable::None) continue;
    ASSERT_EQ(line.Table, TCarLineTable::Escort);
    if (line.Row == 0) {
      EXPECT_EQ(line.Index, 0);
    }
    if (line.Row == 5) {
      EXPECT_LE(line.Index, 3) << "roll 8 says nothing for these kinds";
    }
    EXPECT_NE(line.Row, 2) << "no own item: no destination line";
  }
  int32_t from = -1, to = -1;
  EXPECT_TRUE(Tvr_Car::EscortPlaces(51501, from, to));
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 4);
  EXPECT_TRUE(Tvr_Car::EscortPlaces(51296, from, to));
  EXPECT_EQ(from, 3);
  EXPECT_EQ(to, 2);
  EXPECT_FALSE(Tvr_Car::EscortPlaces(43001, from, to));
}

TEST(CarSpeech, AnotherMansMercenaryNamesItsMan) {
  vdtest::WalkWorld w;
  Tvr_Man& other = w.AddManAt(9, 300, 400);
  other.SetName("Bob");
  other.AttachMercenary(43001, "m");
  EXPECT_EQ(other.FMercenary->LineText({TCarLineTable::Bodyguard, 0, 0}), GBK("我是") + "Bob" + GBK("的保镖"));
}

TEST(CarMercenaryWindow, NoCurrentMercenaryGivesTheNotice) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  own.AttachMercenary(43001, "m");
  w.Requests();
  own.FMercenary->OpenMercenaryWindow();
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("目前无佣兵跟随,无法使用此指令")});
  EXPECT_TRUE(w.Requests().empty());
}

TEST(CarMercenaryWindow, TheCurrentMercenaryIsListedAndAskedAbout) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  own.AttachMercenary(43002, "m");
  // The server's list (kept without showing) and the slot that follows; the
  // name's tenth byte is the lead byte of a character, so its cut keeps nine.
  w.stage.DispatchMessage(
      183, vdtest::MercenaryList(7, {{1, "x", 1, 0, 0, 0, 0}, {2, "abcdefghi" + GBK("佣兵"), 12, 345, 60, 80, 2}}));
  w.stage.DispatchMessage(183, vdtest::PayloadBuilder().Byte(4).Byte(2).Bytes());
  w.Requests();
  own.FMercenary->OpenMercenaryWindow();
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  ASSERT_EQ(form.FList.size(), 1u);
  EXPECT_EQ(form.FList[0].Id, 43002);
  EXPECT_EQ(form.FList[0].Name, "abcdefghi");
  EXPECT_EQ(form.FList[0].Level, 12);
  EXPECT_EQ(form.FList[0].QiMax, 80);
  EXPECT_EQ(form.FMode, 0);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::RequestPattern().Byte(151).Byte(26).Build()});
  Tqe_MercenaryForm::Instance().reset();
  // Another man's mercenary opens nothing.
  Tvr_Man& other = w.AddManAt(9, 300, 400);
  other.AttachMercenary(43002, "m");
  other.FMercenary->OpenMercenaryWindow();
  EXPECT_EQ(Tqe_MercenaryForm::Instance(), nullptr);
}

}  // namespace
