// Server message 184: the game-hall lobby (its tables, seats and idle
// players), the hall value, and the end of a running table game when the
// opponent leaves the table. The sub-code's body starts after the sub-code
// byte.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "handlers/handler_kit.h"
#include "handlers/leisure_sub_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace leisure_hall_detail {

// The value the server adds to the hall value on the wire.
constexpr int64_t kHallValueBias = 60000;

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// The stage games of the hall whose opponent's leaving ends them (not the
// card table, 56).
bool EndsWhenOpponentLeaves(int32_t Game) {
  return Game == 36 || Game == 37 || Game == 38 || Game == 39 || Game == 55;
}

void CheckOpponentLeft(int32_t LeavingId) {
  if (!vr_SceneCtrl) return;
  Tvr_SceneCtrl& scene = *vr_SceneCtrl;
  if (scene.FSceneKind != 3 || scene.FTableSeats.empty()) return;
  // The own player leaving ends nothing here.
  if (LeavingId == OwnManId()) return;
  const auto& seats = scene.FTableSeats;
  if (std::find(seats.begin(), seats.end(), LeavingId) == seats.end()) return;
  if (!EndsWhenOpponentLeaves(scene.FStageGame)) return;
  scene.EndStageGame();
  handler_kit::Notice(GBK("对方已离开此局"));
}

}  // namespace leisure_hall_detail

void HandleGameHallMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_hall_detail;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 32:
      if (!vr_Casino) {
        // The lobby opens: the cursor's activity goes aside until it closes.
        // A table list that never comes leaves the activity running.
        TidyCursorForGameHall();
        handler_kit::FormOnFirstUse(vr_Casino).SetGame();
      }
      vr_Casino->LoadTables(Body);
      return;
    case 33: {
      in.Skip(2);  // game kind, table
      const int32_t id = in.Count32();
      const uint8_t result = in.Byte();
      if (result != 1) {
        if (vr_Casino) vr_Casino->FIdle = 1;
        handler_kit::Notice(GBK("此桌已经有人开局"));
      } else if (id == OwnManId()) {
        // The table wizard, at its public or private step.
        TMarn_CasinoMenu::Open(2);
      }
      return;
    }
    case 35: {
      const uint8_t result = in.Byte();
      if (result != 1) {
        if (vr_Casino) vr_Casino->FIdle = 1;
        handler_kit::Notice(GBK("开桌失败"));
      } else if (vr_Casino) {
        vr_Casino->UpdateTable(in.Rest());
      }
      return;
    }
    case 36: {
      const uint8_t result = in.Byte();
      if (result != 0) {
        handler_kit::Notice(GBK("加入成功"));
        if (vr_Casino) vr_Casino->FJoinAllowed = 0;
      } else {
        handler_kit::Notice(GBK("加入失败"));
        if (vr_Casino) {
          vr_Casino->FIdle = 1;
          vr_Casino->FJoinedTable = 0;
        }
      }
      return;
    }
    case 37:
      if (vr_Casino) vr_Casino->SeatPlayer(Body);
      return;
    case 38: {
      // The lobby frees the seat first; the check then reads the id.
      if (vr_Casino) vr_Casino->UnseatPlayer(Body);
      in.Skip(2);  // game kind, table
      CheckOpponentLeft(in.Count32());
      return;
    }
    case 39:
      if (vr_Casino) vr_Casino->StartGame(Body);
      return;
    case 40:
      if (vr_Casino) vr_Casino->OnTableCleared(Body);
      return;
    case 41:
      if (vr_Casino) vr_Casino->AddIdlePlayers(Body);
      return;
    case 42:
      if (vr_Casino) vr_Casino->PlayerEnteredOrLeft(Body);
      return;
    case 43: {
      const int32_t value = vd::Narrow<int32_t>(int64_t{in.Int32()} - kHallValueBias);
      if (vr_Role1) vr_Role1->FHallValue = value;
      return;
    }
    default:
      return;
  }
}
