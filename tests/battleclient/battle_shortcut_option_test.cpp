// The battle shortcut option ("战斗快捷") as the options file stores it: with
// it the command the own fighter ended its turn with is armed again once the
// fighter is ready; without it the bar waits for the player.
#include <gtest/gtest.h>

#include <string>

#include "app/game_set.h"
#include "base/data_root.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_command_world.h"
#include "support/gameset_writers.h"
#include "support/temp_dir.h"

namespace battle_shortcut_option_test {

using vdtest::BattleCommandWorld;

TEST(BattleShortcutOption, TheOptionsFileDecidesWhetherTheLastCommandIsArmedAgain) {
  for (const uint8_t stored : {1, 0}) {
    SCOPED_TRACE(int(stored));
    vdtest::TempDir dir;
    BattleCommandWorld s;
    Tvr_GameSet options;
    struct Installed {
      explicit Installed(Tvr_GameSet& G) { vr_GameSet = &G; }
      ~Installed() { vr_GameSet = nullptr; }
    } installed(options);
    vdtest::OptionsFileFields fields;
    fields.special[62] = stored;  // the option's byte in the file
    const std::string name = Tvr_GameSet::OptionsFileName(BattleCommandWorld::kOwnId);
    dir.WriteFile("prlfile\\" + name, vdtest::OptionsFile(fields));
    options.LoadFromFiles(DataRoot + "prlfile\\" + name);

    // The player takes the attack of the bar; the turn ends with it.
    s.Run(2);
    ASSERT_EQ(s.f->Command.CommandMode, 2);
    s.f->EndOwnTurn(true);
    ASSERT_EQ(s.f->Command.CommandMode, 0);
    s.f->StepOwnFighter();
    EXPECT_EQ(s.f->Command.CommandMode, 0) << "not before the fighter is ready again";

    s.Own().Readiness = 43;
    s.f->StepOwnFighter();
    EXPECT_EQ(s.f->Command.CommandMode, stored != 0 ? 2 : 0);
  }
}

}  // namespace battle_shortcut_option_test
