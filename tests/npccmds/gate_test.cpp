// The gate every NPC command passes: the restricted ids may use only a few
// commands, merchants none of the marriage and battle ones, and a number
// without a row is dropped. A row that runs drops the effect once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/housing/home_handle.h"
#include "platform/code_page.h"
#include "support/npc_command_rows.h"
#include "support/walk_world.h"
#include "world/scene/scene_ctrl.h"

using vdtest::Bytes;
using vdtest::NoRequests;
using vdtest::NpcCommandRow;
using vdtest::NpcNotice;
using vdtest::TriggerWorld;

namespace {

void Restricted(TriggerWorld& w) {
  w.SetOwn(200);
}
void Merchant(TriggerWorld& w) {
  w.SetOwn(vdtest::kNpcRowOwnId, 12);
}

void FreeGateWorld(TriggerWorld&) {
  delete vr_HomeHandle;
  vr_HomeHandle = nullptr;
}

TEST(NpcCommandGate, RestrictedIdsAndMerchants) {
  vdtest::RunNpcCommandRows(
      {
          // The restricted ids keep the rank query and going home, not the
          // bank or marriage.
          {"rank query for a restricted id", 13, Restricted, {}, Bytes({86, 9})},
          {"marriage 13 for a restricted id", 39, Restricted, {}, Bytes({138, 13})},
          {"escort for a restricted id", 6, Restricted},
          {"post office for a restricted id", 5, Restricted},
          {"billboard for a restricted id", 1, Restricted},
          {"marriage for a restricted id", 20, Restricted},
          {"id 70 is not restricted", 1, [](TriggerWorld& w) { w.SetOwn(70); }, {}, Bytes({86, 1})},
          {"id 401 is not restricted", 1, [](TriggerWorld& w) { w.SetOwn(401); }, {}, Bytes({86, 1})},
          {"id 71 is restricted", 1, [](TriggerWorld& w) { w.SetOwn(71); }},
          {"id 400 is restricted", 1, [](TriggerWorld& w) { w.SetOwn(400); }},
          {"go home for a restricted id",
           58,
           [](TriggerWorld& w) {
             Restricted(w);
             // Leaving plot 5 of village 21003 from its first floor.
             w.scene.FMapId = 23309;
             vr_HomeHandle = new Ttolv_homeHandle();
             Rtolv_EmptySpace plot;
             plot.AreaMap = 21003;
             plot.PlotNo = 5;
             plot.HouseType = 3;
             vr_HomeHandle->FAreaPlots = {plot};
           },
           {},
           [](TriggerWorld& w) {
             std::vector<std::string> r = {std::string{36, 5, 2},
                                           vdtest::StandAtRequest(w.ownMan.GetX(), w.ownMan.GetY(), w.ownMan.FDir)};
             r.push_back(vdtest::P().Byte(8).Serial().Word(21003).Word(2280).Word(731).Byte(1).Check().Build(
                 w.sender.GetSerial()));
             return r;
           }},
          // Merchants may not marry or book a wedding.
          {"marriage for a merchant", 20, Merchant},
          {"wedding for a merchant", 28,
           [](TriggerWorld& w) {
             Merchant(w);
             w.role.FMoney = 5000;
           }},
          {"wedding for a merchant of figure 145", 28,
           [](TriggerWorld& w) {
             w.SetOwn(vdtest::kNpcRowOwnId, 145);
             w.role.FMoney = 5000;
           }},
          {"wedding for figure 19",
           28,
           [](TriggerWorld& w) {
             w.SetOwn(vdtest::kNpcRowOwnId, 19);
             w.role.FMoney = 5000;
           },
           {},
           Bytes({138, 1})},
          {"divorce question for a merchant", 21, Merchant, {NpcNotice{GBK("你不是已婚者"), 0}}},
      },
      {}, FreeGateWorld);
}

TEST(NpcCommandGate, NumbersWithoutRows) {
  vdtest::RunNpcCommandRows({
      {"past the last row", 237},
      {"far past", 60000},
      {"negative", -1},
  });
}

}  // namespace
