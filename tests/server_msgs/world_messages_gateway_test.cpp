// The real client over TCP (loopback test gateway, headless host): into the
// world, then men, a walk, an item list, a chat line both ways and the
// world-ready message; what the client holds and what reaches the gateway,
// byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/professions/high_level_skill.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "support/walk_world.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

const std::string kSeed = vdtest::Bytes({1, 2, 3, 4});
constexpr std::array<uint8_t, 7> kLoginBytes = {10, 11, 12, 13, 14, 15, 16};
// The requests the game sends by itself while it runs (checksums, keep-alive,
// the options of request 36): left out of the comparisons.
bool IsBackgroundRequest(const std::string& bytes) {
  const uint8_t code = static_cast<uint8_t>(bytes[0]);
  if (code == 36) return bytes.size() < 2 || bytes[1] != 5;
  return code != 2 && code != 6 && code != 114 && code != 158 && code != 250 && code != 251;
}

class WorldMessagesGateway : public vdtest::ShellFixture {
 protected:
  // The requests of interest received so far, as bytes.
  std::vector<std::string> Received(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    for (const auto& r : gw.TakeReceived())
      if (!IsBackgroundRequest(r.Bytes())) out.push_back(r.Bytes());
    return out;
  }
  // Login, the character and the world entry of Hero (id 4711) on map 1000;
  // the requests of the entry are taken.
  void EnterWorld(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Received(gw);
  }
  std::vector<std::string> Await(vdtest::TestGateway& gw, size_t count) {
    std::vector<std::string> got;
    FramesUntil([&] {
      for (std::string& r : Received(gw)) got.push_back(std::move(r));
      return got.size() >= count;
    });
    return got;
  }
};

TEST_F(WorldMessagesGateway, MenWalkItemsChatAndWorldReadyEndToEnd) {
  vdtest::TestGateway gw;
  LogIn(gw);
  gw.SendHandshake(kSeed, vdtest::LoginForEntry("Hero", "login", kLoginBytes, 4711, 1));
  // The checksums, the identification and the character request first.
  bool asked = false;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& r : gw.TakeReceived()) asked = asked || r.code == 25;
    return asked;
  }));
  vdtest::BasicManInfo ownInfo;
  ownInfo.id = 4711;
  ownInfo.name = "Hero";
  ownInfo.map = 1000;
  ownInfo.x = 300;
  ownInfo.y = 200;
  const std::string fullState = vdtest::FullStateBody({}, {}, vdtest::StatusBlockWriter(), vdtest::FullStateTail());
  gw.SendMessage(30, vdtest::EnterWorldPayload(34567, fullState, vdtest::BasicManInfoBytes(ownInfo)));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 3 && vr_SceneCtrl && vr_SceneCtrl->FMapId == 1000; }))
      << "stage " << int(vr_StageCtrl->Stage) << " scene " << (vr_SceneCtrl != nullptr) << " map "
      << (vr_SceneCtrl ? vr_SceneCtrl->FMapId : -1) << " men " << (vr_Mans != nullptr);
  EXPECT_EQ(vr_SceneCtrl->FWaitWorld, 1);
  ASSERT_NE(vr_Mans, nullptr);
  Received(gw);

  // Men: two by their records, a third coming into view.
  vdtest::ManRecord bob;
  bob.x = 400;
  bob.y = 260;
  bob.name = "Bob";
  vdtest::ManRecord ann = bob;
  ann.x = 420;
  ann.name = "Ann";
  gw.SendMessage(2, vdtest::MenInfoPayload({{77, 1000, bob}, {78, 1000, ann}}));
  vdtest::ManRecord cat = bob;
  cat.x = 440;
  gw.SendMessage(97, vdtest::MenViewPayload({{79, 1000, cat}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(79) >= 0; }));
  ASSERT_GE(vr_Mans->IndexOfId(77), 0);
  ASSERT_GE(vr_Mans->IndexOfId(78), 0);
  EXPECT_EQ(vr_Mans->ManAt(vr_Mans->IndexOfId(79))->GetX(), 440);

  // A walk of Bob (the server's own-man echo and its probe with it).
  gw.SendMessage(6, vdtest::MenWalkPayload({{4711, 300, 200, 900, 900},
                                            {0, protocol::kWalkProbeX, protocol::kWalkProbeY, 0, 0},
                                            {77, 410, 270, 500, 260}}));
  const std::vector<std::string> probe = Await(gw, 1);
  ASSERT_EQ(probe.size(), 1u);
  EXPECT_EQ(probe[0], std::string(protocol::kWalkProbeAnswer.begin(), protocol::kWalkProbeAnswer.end()));
  const Tvr_Man& walker = *vr_Mans->ManAt(vr_Mans->IndexOfId(77));
  EXPECT_EQ(walker.FTargetX, 500);
  EXPECT_EQ(vr_Mans->MyRole->FAction, 0);

  // The own walk request.
  vr_StageCtrl->RequestWalk(340, 220);
  const std::vector<std::string> walk = Await(gw, 1);
  ASSERT_EQ(walk.size(), 1u);
  // Its distance runs from the last position the builder reported (none yet
  // on this map: the origin) to the own man: 360 pixels.
  EXPECT_EQ(walk[0], vdtest::WalkRequest(300, 200, 340, 220, 360));

  // The bag list and a ground-item probe.
  gw.SendMessage(36, vdtest::InventoryPayload({{30001, 5, 6}}));
  gw.SendMessage(61, vdtest::GroundItemsPayload({{0, 0, 0, protocol::kGroundProbeX, protocol::kGroundProbeY}}));
  const std::vector<std::string> ground = Await(gw, 1);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0], std::string(1, char(protocol::kGroundProbeCode)) + vdtest::PayloadBuilder()
                                                                              .Word(protocol::kGroundProbeX)
                                                                              .Word(protocol::kGroundProbeY)
                                                                              .Word(protocol::kGroundProbeValueA)
                                                                              .Word(protocol::kGroundProbeValueB)
                                                                              .Bytes());
  ASSERT_NE(vr_Role1, nullptr);
  EXPECT_EQ(vr_Role1->CountItemEntries(30001), 1);

  // A chat line into the log, and the own line out.
  gw.SendMessage(4, vdtest::ChatPayload(1, 77, "hello"));
  ASSERT_TRUE(FramesUntil([] {
    return vr_NoteForm && vr_NoteForm->FMessageCount > 0 &&
           vr_NoteForm->Message(vr_NoteForm->FMessageCount - 1) == GBK("<全>Bob: hello");
  }));
  vr_StageCtrl->SayWorld("hi all");
  const std::vector<std::string> chat = Await(gw, 1);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], (std::string{2, 1, 0} + "hi all"));

  // World ready: the busy flag, then request 114; a second one sends nothing.
  gw.SendMessage(49, "");
  const std::vector<std::string> ready = Await(gw, 2);
  ASSERT_EQ(ready.size(), 2u);
  EXPECT_EQ(ready[0], (std::string{36, 5, 1}));
  EXPECT_EQ(ready[1], (std::string{114}));
  EXPECT_EQ(vr_SceneCtrl->FWaitWorld, 0);
  gw.SendMessage(49, "");
  gw.SendMessage(4, vdtest::ChatProbePayload(77));
  const std::vector<std::string> after = Await(gw, 1);
  ASSERT_EQ(after.size(), 1u) << "only the probe answer";
  EXPECT_EQ(after[0], std::string(protocol::kChatProbeAnswer.begin(), protocol::kChatProbeAnswer.end()));
  EXPECT_EQ(gw.BadFrames(), 0);
}

// A kick the resume option covers ends the session without a word and keeps
// the activity; after the re-login the first world-ready message takes it up:
// the training request, the porter and the owl, byte for byte after the
// world-ready steps' own two requests.
TEST_F(WorldMessagesGateway, AKickKeepsTheActivityAndTheNextWorldReadyResumesIt) {
  Ttolv_HighLevelSkill professions;
  vr_HighLevelSkill = &professions;
  Tvr_StageCtrl::TResumeRecord kept;
  {
    vdtest::TestGateway gw;
    EnterWorld(gw);
    ASSERT_NE(vr_GameSet, nullptr);
    vr_GameSet->SetSpecial(TSpecialOption::AutoReconnect, 1);
    // Skill training with a practice item, a porter storing in mode 1, the owl out.
    vr_Role1->FEssence = 100;
    vr_Role1->FWorkSkillsA[7].Level = 80;
    professions.FPracticeTick = vr_NowTime;
    professions.UsePracticeItem(58919);
    EXPECT_EQ(Await(gw, 1), (std::vector<std::string>{std::string{char(158), 49, 7, 1}}));
    professions.FPorterViaBank = 1;
    professions.FPorterTick = 1000;
    professions.FPorterItems[0] = {30001, 5, 6};
    professions.FOwlState = 2;
    vr_Role1->FOwlOut = 1;
    gw.SendMessage(5, vdtest::PayloadBuilder().Int(4711).Byte(77));
    ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->ResumeQuitStarted; }));
    EXPECT_TRUE(gw.WaitClientClosed()) << "the client hangs up";
    EXPECT_TRUE(Received(gw).empty()) << "and sends nothing";
    kept = vr_StageCtrl->ResumeRecord;
    EXPECT_EQ(kept.FResumeKind, 8);
    EXPECT_EQ(kept.FResumeExtras, 1 | 8);
    EXPECT_EQ(kept.Porter[0].ItemId, 30001);
    EXPECT_EQ(kept.OwlState, 2);
  }
  Restart();
  professions = Ttolv_HighLevelSkill{};
  {
    vdtest::TestGateway gw;
    EnterWorld(gw);
    // The record lives on with the program across the re-login.
    vr_StageCtrl->ResumeRecord = kept;
    gw.SendMessage(49, "");
    const std::vector<std::string> ready = Await(gw, 5);
    const std::string k158(1, char(158));
    EXPECT_EQ(ready, (std::vector<std::string>{std::string{36, 5, 1}, std::string{114}, k158 + std::string{49, 7, 1},
                                               k158 + std::string{37}, k158 + std::string{51, 2}}));
    EXPECT_EQ(professions.FPorterViaBank, 1);
    EXPECT_EQ(professions.FPorterItems[0].ItemId, 30001);
    EXPECT_EQ(vr_StageCtrl->ResumeRecord.FResumeKind, 0);
    // The next map entry resumes nothing.
    gw.SendMessage(8, vdtest::MapChangePayload(1000, 320, 200, 2));
    ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl && vr_SceneCtrl->FWaitWorld == 1; }));
    Received(gw);
    gw.SendMessage(49, "");
    const std::vector<std::string> again = Await(gw, 2);
    EXPECT_EQ(again, (std::vector<std::string>{std::string{36, 5, 1}, std::string{114}}));
    Frame(true);
    EXPECT_TRUE(Received(gw).empty());
    EXPECT_EQ(gw.BadFrames(), 0);
  }
  vr_HighLevelSkill = nullptr;
}

}  // namespace
