// Message 182's sub-codes of the self-made martial arts, each with its
// effect and cut short, and the shared preview's sound check.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/activities/skills/main_wugon.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/wugon_fixtures.h"
#include "windows/control/command_form.h"

namespace wugon_protocol_test {

using vdtest::PayloadBuilder;
namespace W182 = vdtest::Wugon182;
using vdtest::kBladeArt;
using vdtest::kLowSwordArt;
using vdtest::kPalmArt;
using vdtest::kSwordArt;

// Feeds message 182 to the client one sub-code at a time and checks what each does to the windows,
// role, notices, scene kind and outgoing requests. The first test walks a table whose rows prepare
// a state, send one payload and check the result, with a full teardown between rows because they
// share one world. The others cut payloads short, where w.Send must return false, and send
// previews with sounds outside the valid range. Results show in the globals vr_MainWugon,
// vr_LightForm and vr_EditLight, which are null while nothing is open.
constexpr int32_t kOwnId = 500;
constexpr int32_t kFriendId = 812;

std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

class WugonProtocol : public ::testing::Test {
 protected:
  WugonProtocol() {
    w.PlaceOwn(kOwnId, 100, 100);
    // The friend must be known by name, since the invitation and the refusal put 阿明 into their
    // texts.
    w.AddPlayer(kFriendId, G("阿明"));
  }
  vdtest::WugonWorld w;
};

TEST_F(WugonProtocol, EverySubCodeAndItsEffect) {
  // Before may be null and runs after the character is reset, so it can override that state; Check
  // runs right after the message.
  struct Row {
    const char* What;
    std::function<void(vdtest::WugonWorld&)> Before;
    std::string Payload;
    std::function<void(vdtest::WugonWorld&)> Check;
  };
  using WW = vdtest::WugonWorld;
  // The whole list is compared, so an extra notice fails a row as surely as a missing one.
  auto notices = [](std::vector<const char*> Texts) {
    std::vector<std::string> out;
    for (const char* t : Texts) out.push_back(G(t));
    return out;
  };
  // The result byte differs by sub-code: for 4, 1 is passed and 2 failed; for 6, 1 is accepted and
  // 2 refused; for 12, 0 is the refusal.
  const std::vector<Row> rows = {
      {"4 passed", nullptr, W182::Result(4, 1), [&](WW& x) { EXPECT_EQ(x.Notices(), notices({"自创一般武学成功"})); }},
      {"4 failed", nullptr, W182::Result(4, 2), [&](WW& x) { EXPECT_EQ(x.Notices(), notices({"自创一般武学失败"})); }},
      {"5 asks", nullptr, W182::Invite(kFriendId, 2),
       [&](WW& x) {
         EXPECT_EQ(x.command.FWugonKind, 2);
         EXPECT_EQ(x.okCancel.Prompt, G("阿明想要邀你共创合体技武功"));
       }},
      {"6 refused", [](WW& x) { x.role.FWugonBusy = 1; }, W182::Answer(kFriendId, 2),
       [&](WW& x) {
         // A refusal has to release the busy mark as well as tell the player.
         EXPECT_EQ(x.role.FWugonBusy, 0);
         EXPECT_EQ(x.Notices(), notices({"阿明不答应跟你共创合体技"}));
       }},
      {"6 accepted", nullptr, W182::Answer(kFriendId, 1),
       [&](WW& x) {
         EXPECT_EQ(x.command.FWugonPartner, kFriendId);
         const std::vector<std::string> sent = x.Requests();
         ASSERT_EQ(sent.size(), 1u);
         // The first 11 bytes are the type, the friend's four-byte id and six single bytes; what
         // follows them is not compared.
         EXPECT_EQ(sent[0].substr(0, 11),
                   PayloadBuilder().Byte(48).Int(kFriendId).Byte(1).Byte(0).Byte(1).Byte(9).Byte(2).Byte(6).Bytes());
       }},
      {"7 own passed", [](WW&) { OpenMainWugon(2, 1)->FChoice = 2; }, W182::Challenge(1, 1, 0, 0),
       [&](WW&) {
         ASSERT_NE(vr_MainWugon, nullptr);
         EXPECT_EQ(vr_MainWugon->FLayout, 3);
         // The choice made before the challenge, 2 here, becomes the weapon kind once it is
         // passed.
         EXPECT_EQ(vr_MainWugon->FWeaponKind, 2);
       }},
      {"7 pair failed, partner", nullptr, W182::Challenge(2, 2, kFriendId, 0),
       [&](WW& x) {
         // A failed pair challenge also reaches the invited partner, whose client shows the notice
         // and answers with the cancel request.
         EXPECT_EQ(x.Notices(), notices({"自我挑战失败"}));
         EXPECT_EQ(x.Requests(), std::vector<std::string>{PayloadBuilder().Byte(150).Byte(10)});
       }},
      {"8", [](WW&) { OpenMainWugon(4, 2); }, W182::Reference(kPalmArt, G("名")),
       [&](WW&) {
         EXPECT_EQ(vr_MainWugon->FOtherRefSkill, kPalmArt);
         // The name shown is 开山掌, that of the art id, although the payload carries another text.
         EXPECT_EQ(vr_MainWugon->FOtherRefName, G("开山掌"));
       }},
      {"9 partner", [](WW&) { OpenMainWugon(4, 2)->SetPartner(std::string()); },
       W182::Preview(kFriendId, kOwnId, {1, 2, 3, 4}, 7),
       [&](WW& x) {
         ASSERT_NE(vr_EditLight, nullptr);
         // The stage takes over from the builder: the window is hidden but not closed, and no
         // modal form may stay behind to catch the input.
         EXPECT_FALSE(vr_MainWugon->Visible);
         EXPECT_EQ(x.menus.FModalForm, nullptr);
         EXPECT_EQ(vr_EditLight->FSoundFile, "100608B");
         EXPECT_EQ(vr_EditLight->FEnds, (std::array<int32_t, 4>{6, 12, 18, 24}));
         EXPECT_EQ(x.scene.FSceneKind, 10);
       }},
      {"10", [](WW& x) { OpenLightChoice(new TMarn_BuildLight()), x.role.FWugonBusy = 1; }, W182::Result(10, 1),
       [&](WW& x) {
         EXPECT_EQ(x.Notices(), notices({"自创合体技成功"}));
         // The result ends the light choice, frees the role and brings the scene kind back from 11
         // to 0.
         EXPECT_EQ(vr_LightForm, nullptr);
         EXPECT_EQ(x.role.FWugonBusy, 0);
         EXPECT_EQ(x.scene.FSceneKind, 0);
       }},
      {"11", [](WW&) { OpenMainWugon(4, 1); }, W182::Result(11, 1),
       [&](WW& x) {
         EXPECT_EQ(x.Notices(), notices({"自创者取消，自创武功失败"}));
         // When the creator cancels, the partner's builder closes by itself and still sends its
         // own cancel request.
         EXPECT_EQ(vr_MainWugon, nullptr);
         EXPECT_EQ(x.Requests(), std::vector<std::string>{PayloadBuilder().Byte(150).Byte(10)});
       }},
      {"12 refused", nullptr, W182::Result(12, 0), [&](WW& x) { EXPECT_EQ(x.Notices(), notices({"非创始者"})); }},
      {"13", [](WW& x) { x.role.FStudyPoints = 5000; }, W182::Result(13, 1),
       [&](WW& x) {
         // A successful change of the lights uses up all 5000 study points.
         EXPECT_EQ(x.role.FStudyPoints, 0);
         EXPECT_EQ(x.Notices(), notices({"修改光影成功"}));
       }},
      {"14 reason 2", nullptr, W182::Result(14, 2), [&](WW& x) { EXPECT_TRUE(x.Notices().empty()); }},
      {"14 reason 5 inviting",
       [](WW& x) {
         OpenMainWugon(2, 2);
         x.command.FWugonInviting = 1;
       },
       W182::Result(14, 5),
       [&](WW& x) {
         EXPECT_EQ(x.Notices(), notices({"名声不足"}));
         // While an invitation is under way, this reason shows its notice and also puts the
         // invitation question up again, with the inviting mark cleared.
         EXPECT_EQ(x.okCancel.Prompt, G("请邀请合体技对象"));
         EXPECT_EQ(x.command.FWugonInviting, 0);
       }},
      {"15", nullptr, W182::Learned(10001, 1),
       [&](WW& x) {
         EXPECT_EQ(x.role.SkillLevel(10001), 1);
         EXPECT_EQ(x.role.FStudyPoints, 335);
       }},
      {"18", nullptr, W182::Result(18, 0),
       [&](WW& x) {
         ASSERT_NE(vr_MainWugon, nullptr);
         EXPECT_EQ(x.command.FWugonSet, 1);
         EXPECT_EQ(x.menus.FModalForm, vr_MainWugon);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    // Earlier rows change the skills, the study points and the busy mark, so the character is set
    // up afresh for each row.
    vdtest::GiveWugonCharacter(w.role);
    if (r.Before) r.Before(w);
    w.ClearNotices();
    // The setup itself may leave requests behind, so they are emptied after Before and ahead of
    // the message.
    w.Requests();
    ASSERT_TRUE(w.Send(182, r.Payload));
    r.Check(w);
    if (vr_MainWugon) vr_MainWugon->FFinished = true;
    if (vr_MainWugon) vr_MainWugon->Close();
    if (vr_KFDemo) vr_KFDemo->Leave();
    EndLightChoice();
    w.okCancel.SetVisible(false);
    w.Queues();
    // The kind is reset last, because closing the stage or the light choice puts a saved kind
    // back.
    w.scene.FSceneKind = 0;
  }
}

TEST_F(WugonProtocol, EveryPayloadCutShortStopsAtTheMissingField) {
  const std::vector<std::string> full = {W182::Result(4, 1),
                                         W182::Invite(kFriendId, 2),
                                         W182::Answer(kFriendId, 1),
                                         W182::Challenge(2, 1, kOwnId, 9),
                                         W182::Preview(kOwnId, 0, {1, 2, 3, 4}, 5),
                                         W182::Result(10, 1),
                                         W182::Result(11, 1),
                                         W182::Result(12, 1),
                                         W182::Result(13, 1),
                                         W182::Result(14, 3),
                                         W182::Learned(10002, 1),
                                         W182::Result(18, 0)};
  for (const std::string& p : full) {
    // The cut starts at 1 so that the sub-code is always there, and it stops one byte short of the
    // full payload.
    for (size_t n = 1; n < p.size(); ++n) {
      EXPECT_FALSE(w.Send(182, p.substr(0, n))) << int(p[0]) << " cut to " << n;
      // A false return is not enough: a half-read message must not have opened a window either.
      EXPECT_EQ(vr_MainWugon, nullptr);
      EXPECT_EQ(vr_EditLight, nullptr);
      EXPECT_EQ(vr_LightForm, nullptr);
    }
  }
  EXPECT_FALSE(w.Send(182, PayloadBuilder().Byte(8).Byte(1)));
  // What came before the missing field stays done.
  w.role.FWugonBusy = 1;
  // Sub-code 10 clears the busy mark before it reads its result byte, so the mark falls even
  // though the message fails.
  EXPECT_FALSE(w.Send(182, PayloadBuilder().Byte(10)));
  EXPECT_EQ(w.role.FWugonBusy, 0);
}

TEST_F(WugonProtocol, APreviewWithoutASoundOpensNothing) {
  // A light choice is open beforehand so that a refused preview can be seen to leave it visible
  // and the scene kind at 11.
  OpenLightChoice(new TMarn_BuildLight());
  // Valid sounds run from 1 to 120: these are the values just outside each end and the largest a
  // byte can hold.
  for (uint8_t sound : {0, 121, 255}) {
    EXPECT_FALSE(w.Send(182, W182::Preview(kOwnId, 0, {1, 2, 3, 4}, sound)));
    EXPECT_EQ(vr_EditLight, nullptr);
    EXPECT_TRUE(vr_LightForm->Visible);
    EXPECT_EQ(w.scene.FSceneKind, 11);
  }
  // The creator's own preview hides the light window; a second one keeps the stage.
  ASSERT_TRUE(w.Send(182, W182::Preview(kOwnId, kFriendId, {1, 2, 3, 4}, 120)));
  ASSERT_NE(vr_EditLight, nullptr);
  EXPECT_FALSE(vr_LightForm->Visible);
  EXPECT_EQ(vr_EditLight->FSoundFile, "100709B");
  TSIVO_EditLight* stage = vr_EditLight;
  ASSERT_TRUE(w.Send(182, W182::Preview(kOwnId, kFriendId, {81, 2, 3, 4}, 1)));
  // The creator's second preview is accepted but ignored: neither effect 81 nor sound 1 replaces
  // what the stage already plays.
  EXPECT_EQ(vr_EditLight, stage);
  EXPECT_EQ(stage->FSoundFile, "100709B");
  // A partner's second preview reloads the lights.
  ASSERT_TRUE(w.Send(182, W182::Preview(kFriendId, kOwnId, {81, 82, 3, 4}, 1)));
  // The same stage object is reloaded. Effects 81 and 82 run 12 frames each and 3 and 4 run 6, so
  // the running ends are 12, 24, 30 and 36.
  EXPECT_EQ(stage->FEnds, (std::array<int32_t, 4>{12, 24, 30, 36}));
  EXPECT_EQ(stage->FSoundFile, "100602A");
}

}  // namespace wugon_protocol_test
