// A copy book over the loopback gateway: the server opens the learning
// window with three arts, the player double-clicks the first offer, the
// learn request arrives byte for byte, and the server's answer puts the art
// into the own list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/activities/skills/study_wugon.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/wugon_train_fixtures.h"
#include "world/own/role.h"

namespace study_gateway_test {

class StudyGateway : public vdtest::ShellFixture {};

TEST_F(StudyGateway, ACopyBookLearnGoesOutAndItsAnswerUpdatesTheLists) {
  vdtest::WriteTrainSkillTables(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::OwnSkills(*vr_Role1).Art(vdtest::kTrainSword, 40).Essence(100, 900).Insight(10).Points(300).Experience(
      1000000);
  gw.TakeReceived();

  gw.SendMessage(190, vdtest::CopyBook190({vdtest::kTrainPalm, vdtest::kTrainSword, vdtest::kTrainHidden}));
  ASSERT_TRUE(FramesUntil([] { return vr_StudyWugon && vr_StudyWugon->Visible; }));
  EXPECT_EQ(vr_StudyWugon->FTeachIds.size(), 3u);
  // Half a second after the opening, a double click on the first offer.
  for (int i = 0; i < 30; ++i) Frame();
  const int32_t x = vr_StudyWugon->Left + 150, y = vr_StudyWugon->Top + 185;
  ClickAt(x, y);
  Input(platform::InputKind::DoubleClick, x, y);
  EXPECT_EQ(AwaitRequests(gw, 0xA3),
            std::vector<std::string>{vdtest::PayloadBuilder().Byte(0xA3).Byte(2).Word(vdtest::kTrainPalm)});

  gw.SendMessage(104, vdtest::LearnResult104(vdtest::kTrainPalm, 1, 3, 299, 85));
  ASSERT_TRUE(FramesUntil([] {
    const std::vector<int32_t>& ids = vr_StudyWugon->FOwnIds;
    return std::find(ids.begin(), ids.end(), vdtest::kTrainPalm) != ids.end();
  }));
  EXPECT_EQ(vr_StudyWugon->FIdle, 1);
  EXPECT_EQ(vr_Role1->FStudyPoints, 299);
  EXPECT_TRUE(vr_Role1->KnowsSkill(vdtest::kTrainPalm));
}

}  // namespace study_gateway_test
