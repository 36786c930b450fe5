// The headless client's followers, horse, jump and arrival rules reach the
// loopback gateway byte-exact: the mercenary query, the mount asked for once
// when the horse stands on its man, the dismount, the leap, the school gear
// requests, the work request and the marriage answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/walk_world.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/faction_manager.h"
#include "world/people/horse.h"
#include "world/people/player_manager.h"

namespace {

TEST(FollowersGateway, FollowerHorseJumpAndArrivalRequestsArriveByteExact) {
  vdtest::WalkWorld w;
  w.UseTileRows({});
  w.Camera();
  w.stage.Stage = 3;
  w.stage.AddressReported = true;
  Tvr_Man& own = w.PlaceOwn(5, 168, 168);

  vdtest::TestGateway gw;
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *w.host));

  auto frame = [&] {
    vdtest::RunClientFrame(w.stage, *w.host);
    w.men.Update();
  };
  std::vector<std::string> got;
  auto receive = [&](size_t n) {
    for (int i = 0; i < 5000 && got.size() < n; ++i) {
      frame();
      for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    }
    return got.size() >= n;
  };

  // The own mercenary double-clicked.
  w.role.FCurMercenary = 1;
  w.role.FMercenaries[0].Id = 43001;
  w.role.FMercenaries[0].Taken = 1;
  own.AttachMercenary(43001, "m");
  {
    // The window manager's double click with the mercenary under the mouse.
    Tvr_MenuHandler menus;
    Tvr_MenuHandler* const savedMenus = MenuHandler;
    MenuHandler = &menus;
    menus.FHoverObject = own.FMercenary.get();
    Tvr_GameInputWorld game;
    game.FollowerDblClick();
    ASSERT_NE(Tqe_MercenaryForm::Instance(), nullptr);
    Tqe_MercenaryForm::Instance().reset();
    MenuHandler = savedMenus;
  }
  ASSERT_TRUE(receive(1));

  // The horse walks up from 60 pixels away and asks once, standing on him.
  own.Mount(0);
  own.FHorse->FX = 108;
  own.FHorse->FY = 168;
  own.FHorse->RequestMount();
  ASSERT_TRUE(receive(2));
  EXPECT_EQ(own.FHorse->FX, 168);
  for (int i = 0; i < 20; ++i) frame();
  for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
  ASSERT_EQ(got.size(), 2u) << "the mount is asked for once";
  own.StartRiding();
  own.FHorse->RequestMount();  // riding: get off
  ASSERT_TRUE(receive(3));
  own.StopRiding();
  own.Dismount();  // the jump wants the own man without a horse

  // Alt+J with the jump item worn arms the leap; the drawn range is 12.
  {
    Tvr_MenuHandler menus;
    Tvr_MenuHandler* const savedMenus = MenuHandler;
    MenuHandler = &menus;
    Tvr_GameInputWorld game;
    menus.World = &game;
    w.role.FEquip[2].ItemId = 45307;
    uint16_t key = 'J';
    menus.KeyDown(key, 2);  // Alt held
    MenuHandler = savedMenus;
  }
  ASSERT_EQ(w.men.FJumpMode, 1);
  w.men.DrawJumpRange(0, 0);
  w.men.ClickJump(12 * 16 + 4, 12 * 16 + 7);
  ASSERT_TRUE(receive(4));

  // Arriving home with the gear open, then on a return map with the old item.
  own.FPlayer->FSchoolId = 15;
  for (auto& gear : w.factions.FGear)
    if (gear.SchoolId == 15) gear.Open = true;
  w.scene.FMapId = 1713;
  w.role.CheckSchoolEquipment();
  ASSERT_TRUE(receive(5));
  vdtest::FillRoleBag(w.role, 1, {{11128, 1, 10, 0}});
  w.scene.FMapId = 4000;
  w.role.CheckSchoolEquipment();
  ASSERT_TRUE(receive(6));

  // Work of mode 4 without a tool, and the marriage answer.
  Tvr_Cursor cursor;
  vr_Cursor = &cursor;
  cursor.WorkAreaKind = 4;
  cursor.WorkAreaNo = 2;
  w.sender.SetSerial(900);
  w.role.SendToolWork(1);
  const int32_t workSerial = w.sender.GetSerial();
  MarriageChoiceAnswered(true, 0);
  vr_Cursor = nullptr;
  ASSERT_TRUE(receive(8));

  const std::vector<std::string> expected = {
      vdtest::RequestPattern().Byte(151).Byte(26).Build(),
      vdtest::RequestPattern().Byte(159).Byte(2).Byte(1).Build(),
      vdtest::RequestPattern().Byte(159).Byte(2).Byte(2).Build(),
      vdtest::RequestPattern().Byte(159).Byte(7).Word(168).Word(168).Word(196).Word(199).Build(),
      vdtest::RequestPattern().Byte(155).Byte(9).Byte(15).Byte(0).Build(),
      vdtest::RequestPattern().Byte(155).Byte(10).Byte(15).Byte(0).Build(),
      vdtest::RequestPattern()
          .Byte(160)
          .Byte(32)
          .Serial()
          .Byte(1)
          .Byte(4)
          .Word(0)
          .Word(0)
          .Word(0)
          .Byte(2)
          .Check()
          .Build(workSerial),
      vdtest::RequestPattern().Byte(138).Byte(1).Build(),
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
