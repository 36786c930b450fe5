// The road into the world with the real client over TCP (loopback test
// gateway, headless host): the login reply with a character's name and what
// the client answers, byte for byte; then the enter-world message and the
// own man on his map.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/ping.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/frame_tick.h"
#include "net/commute.h"
#include "net/data_checksum.h"
#include "net/protocol_profile.h"
#include "support/gameset_writers.h"
#include "support/login_replies.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"

namespace {

const std::string kEntrySeed = vdtest::Bytes({1, 2, 3, 4});
constexpr std::array<uint8_t, 7> kLoginBytes = {10, 11, 12, 13, 14, 15, 16};

class WorldEntryIntegrationTest : public vdtest::ShellFixture {
 protected:
  // Frames until the client sent Count requests of the codes; others are dropped.
  std::vector<vdtest::DecodedRequest> Collect(vdtest::TestGateway& gw, const std::vector<uint8_t>& codes,
                                              size_t count) {
    std::vector<vdtest::DecodedRequest> out;
    FramesUntil([&] {
      for (auto& r : gw.TakeReceived())
        for (uint8_t c : codes)
          if (r.code == c) out.push_back(r);
      return out.size() >= count;
    });
    return out;
  }
  // The checksum report of the demo installation's data files, as expected.
  static std::string ExpectedChecksums(int32_t mode) {
    vdtest::PayloadBuilder b;
    for (const std::string& name : vdtest::ChecksumFileNames()) b.DWord(FileChecksum(DataRoot + name, mode));
    return b.Bytes();
  }
};

TEST_F(WorldEntryIntegrationTest, ANameSendsTheChecksumsThenTheCharacterRequest) {
  vdtest::TestGateway gw;
  LogIn(gw);
  // Every one of the 17 files is there: none counts as 0 for being missing.
  for (const std::string& name : vdtest::ChecksumFileNames()) EXPECT_NO_THROW(FileChecksum(DataRoot + name, 1)) << name;
  gw.SendHandshake(kEntrySeed, vdtest::LoginForEntry("Hero", "login", kLoginBytes, 4711, 1));
  const auto sent = Collect(gw, {116, 24, 25}, 4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].Bytes(), (std::string{116, 2} + ExpectedChecksums(2)));
  EXPECT_EQ(sent[1].Bytes(), (std::string{116, 1} + ExpectedChecksums(1)));
  std::string identification = std::string(1, 24) + vdtest::PayloadBuilder().Int(201).Bytes();
  identification.push_back(static_cast<char>(protocol::RequestCheckByte(identification)));
  identification += vdtest::PayloadBuilder().Int(5).Int(protocol::kClientIdentification).Bytes();
  EXPECT_EQ(sent[2].Bytes(), identification);
  EXPECT_EQ(sent[3].Bytes(), (std::string{25, 1}));
  EXPECT_EQ(gw.BadFrames(), 0) << "every request under the seed's header";
  ASSERT_NE(Ping, nullptr);
  EXPECT_TRUE(Ping->Enabled) << "the keep-alive runs from the accepted login on";
  EXPECT_EQ(vr_StageCtrl->OwnId, 4711);
  EXPECT_EQ(vr_StageCtrl->NextStage, 3);
  EXPECT_EQ(vr_StageCtrl->Stage, 1) << "the enter-world message moves on";
}

TEST_F(WorldEntryIntegrationTest, TheEnterWorldMessageBringsTheGameStageAndTheOwnManOnHisMap) {
  vdtest::TestGateway gw;
  LogIn(gw);
  gw.SendHandshake(kEntrySeed, vdtest::LoginForEntry("Hero", "login", kLoginBytes, 4711, 1));
  ASSERT_EQ(Collect(gw, {116, 24, 25}, 4).size(), 4u);
  vdtest::BasicManInfo own;
  own.id = 4711;
  own.name = "Hero";
  own.map = 1000;
  own.x = 300;
  own.y = 200;
  // One bag entry, a weapon in slot 1, the status block and the tail.
  std::array<vdtest::ListedItem, 9> equipment{};
  equipment[0] = {1001, 4, 9};
  vdtest::StatusBlockWriter block;
  block.Word(1, 600);
  const std::string fullState = vdtest::FullStateBody({{1002, 3, 5}}, equipment, block, vdtest::FullStateTail{});
  gw.SendMessage(30, vdtest::EnterWorldPayload(34567, fullState, vdtest::BasicManInfoBytes(own)));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 3 && vr_SceneCtrl && vr_SceneCtrl->FMapId == 1000; }));
  ASSERT_NE(vr_Mans, nullptr);
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  const Tvr_Man& man = *vr_Mans->MyRole;
  EXPECT_EQ(man.NowMap, 1000);
  EXPECT_EQ(man.GetX(), 300);
  EXPECT_EQ(man.GetY(), 200);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 0);
  EXPECT_EQ(vr_SceneCtrl->FWaitWorld, 1) << "until the world-ready message";
  ASSERT_NE(vr_KeldDraw, nullptr);
  EXPECT_GT(vr_KeldDraw->MapWidth, 0) << "the demo's tile map is loaded";
  // Calendar 34,567: three quarters of the double-hour had passed.
  EXPECT_EQ(vr_GameTime, 34564);
  EXPECT_GE(FrameTick - vr_SceneCtrl->FClockTick, 225000u);
  EXPECT_LT(FrameTick - vr_SceneCtrl->FClockTick, 226000u);
  EXPECT_EQ(vr_SceneCtrl->FYear, 1);
  EXPECT_EQ(vr_SceneCtrl->FQuarter, 7);
  // The own character's state is read from the body without the man's record.
  ASSERT_NE(vr_Role1, nullptr);
  EXPECT_EQ(vr_Role1->FEquip[0].ItemId, 1001);
  EXPECT_EQ(vr_Role1->FEquip[0].Value, 4);
  EXPECT_EQ(vr_Role1->CountItemEntries(1002), 1);
  EXPECT_EQ(vr_Role1->FMaxEssence, 600);
}

}  // namespace
