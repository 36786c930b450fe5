// The enter-world message (code 30) and the own character's refresh (code
// 159) as far as a stage controller in its login stage shows them: a body
// too short for its fields changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/range_error.h"
#include "support/handler_messages.h"
#include "support/login_stage.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/request_world.h"
#include "support/state_block_writer.h"
#include "world/own/role.h"

namespace {

TEST(WorldEntry, AShortBodyChangesNothing) {
  vdtest::LoginStage env;
  env.EnterLoginStage();
  env.stage.NextStage = 3;
  vdtest::BasicManInfo own;
  own.map = 1000;
  const std::string man = vdtest::BasicManInfoBytes(own);
  const std::string twoBags = vdtest::PayloadBuilder().Word(2).Fill(10, 1).Fill(45, 0).Fill(8, 0);
  const std::string whole = vdtest::EnterWorldPayload(96, twoBags, man);
  const std::vector<std::string> cases = {
      "",
      vdtest::PayloadBuilder().Int(96),                     // no body
      vdtest::PayloadBuilder().Int(96).Byte(2),             // the bag count cut
      whole.substr(0, 4 + 2 + 10 + 45 + 49),                // the man record cut
      vdtest::PayloadBuilder().Int(96).Word(200).Raw(man),  // more bags than bytes
      vdtest::EnterWorldPayload(-1, twoBags, man),          // a calendar count below 0
  };
  for (const std::string& p : cases) {
    SCOPED_TRACE(p.size());
    EXPECT_THROW(env.stage.DispatchMessage(30, p), vd::RangeError);
    EXPECT_EQ(env.stage.Stage, 1);
    EXPECT_NE(env.stage.LoginForm, nullptr);
  }
}

TEST(WorldEntry, TheRefreshReadsTheCaptionThenTheStatusBlock) {
  vdtest::LoginStage env;
  vdtest::RequestWorld world;
  vdtest::BasicManInfo info;
  info.name = "Hero";
  vdtest::StatusBlockWriter block;
  block.Word(1, 600);
  env.stage.DispatchMessage(159, vdtest::NameAndStatsBody(vdtest::BasicManInfoBytes(info), block));
  EXPECT_EQ(world.ownPlayer.GetName(), "Hero");
  EXPECT_EQ(world.role.FMaxEssence, 600);
  // A caption cut short is refused before anything changes.
  EXPECT_THROW(env.stage.DispatchMessage(159, std::string(49, 'c')), vd::RangeError);
  EXPECT_EQ(world.ownPlayer.GetName(), "Hero");
}

}  // namespace
