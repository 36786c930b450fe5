// The pick of the Q-pet trade partner: which map click asks the server for
// the trade, which is refused with a notice, and which leaves the pick armed.
#include "windows/social/qpet_trade_pick.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/cmd_target_world.h"
#include "support/request_pattern.h"
#include "world/own/qe_pet.h"
#include "world/people/group.h"
#include "world/people/man.h"

namespace {

using Texts = std::vector<std::string>;

struct PickCase {
  std::string name;
  // What lies under the mouse at the click (nullptr: the bare ground).
  std::function<const void*(vdtest::CmdTargetWorld&)> hover;
  Texts sent;
  Texts notices;
  bool cursorKept;
};

TEST(QPetTradePick, EachClickOnTheMap) {
  vdtest::CmdTargetWorld w;
  Tvr_Man& plain = w.AddMan(6001, 360, 240, "plain");
  Tvr_Man& withPet = w.AddMan(6002, 380, 240, "petowner");
  SetManQPet(withPet, 52003, "qq");
  Tvr_Man& petGone = w.AddMan(6003, 400, 240, "petgone");
  SetManQPet(petGone, 52003, "qq");
  petGone.FPet->FKind = 0;  // the pet record stays, no Q-pet is with him
  Tvr_Man& inTeam = w.AddMan(6004, 420, 240, "teamed");
  Tvr_Group team;
  inTeam.FGroup = &team;
  Tvr_Man& busy = w.AddMan(6005, 440, 240, "busy");
  busy.FAction = 2;
  Tvr_Man outsider;  // a man the table does not hold
  outsider.FId = 6006;
  Tvr_NPC& npc = w.AddMapNpc(12, 3, 0);
  int groundItem = 0;  // any other object under the mouse

  const std::string trade = vdtest::RequestPattern().Byte(151).Byte(21).DWord(6001).Build();
  const std::string petNotice = GBK("无法与身上已有Q宝的玩家进行交易");
  const std::string npcNotice = GBK("欲进行Q宝交易请点选玩家");
  const std::vector<PickCase> cases = {
      {"another player", [&](auto&) { return &plain; }, {trade}, {}, false},
      {"a player with a Q-pet", [&](auto&) { return &withPet; }, {}, {petNotice}, false},
      {"a pet record without a Q-pet",
       [&](auto&) { return &petGone; },
       {vdtest::RequestPattern().Byte(151).Byte(21).DWord(6003).Build()},
       {},
       false},
      {"the own man", [&](vdtest::CmdTargetWorld& t) { return &t.ownMan; }, {}, {}, true},
      {"a man in a team", [&](auto&) { return &inTeam; }, {}, {}, true},
      {"a man in a fight", [&](auto&) { return &busy; }, {}, {}, true},
      {"a man not in the table", [&](auto&) { return &outsider; }, {}, {}, true},
      {"the bare ground", [](auto&) { return nullptr; }, {}, {}, true},
      {"a ground item", [&](auto&) { return &groundItem; }, {}, {}, true},
      {"an NPC", [&](auto&) { return &npc; }, {}, {npcNotice}, true},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.Sent();
    w.noteForm.FNotices.clear();
    w.ui.cursor().StartTargetPick([](int32_t, uint32_t) { PickQPetTradePartner(); });
    w.Click(c.hover(w));
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.Notices(), c.notices);
    EXPECT_EQ(static_cast<bool>(w.ui.cursor().OnPick), c.cursorKept);
  }
  inTeam.FGroup = nullptr;
}

}  // namespace
