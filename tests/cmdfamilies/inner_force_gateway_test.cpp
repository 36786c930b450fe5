// The inner-force window in the running client over the loopback gateway:
// the art slots the server sets decide whether command 3003 finds an inner
// force to use.
#include <gtest/gtest.h>

#include <string>

#include "features/activities/skills/marn_use_force.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace inner_force_gateway {

using vdtest::PayloadBuilder;

class InnerForceGateway : public vdtest::ShellFixture {
 protected:
  bool LastNoticeIs(const char* Utf8) const {
    return !vr_NoteForm->FNotices.empty() && vr_NoteForm->FNotices.back().Text == platform::Utf8ToGbk(Utf8);
  }
};

TEST_F(InnerForceGateway, TheInnerForceSlotOfTheServerOpensTheWindow) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  // 内力 (attribute 28 the maximum, 27 the value) from the server.
  gw.SendMessage(123, PayloadBuilder().Byte(28).Byte(0).Int(100).Byte(27).Byte(0).Int(50).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FInnerForce == 50; }));

  // No inner force in the lantern yet.
  vr_Role1->FActionCount = 0;
  vr_CommandForm->DoCommand(3003);
  EXPECT_TRUE(LastNoticeIs("请在武功灯笼先指定使用内功"));
  EXPECT_EQ(vr_UseForce, nullptr);

  // The server sets art 1 in the inner-force slot (5): the window opens.
  gw.SendMessage(110, PayloadBuilder().Byte(5).Word(1).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->InnerForceArt() == 1; }));
  vr_Role1->FActionCount = 0;
  vr_CommandForm->DoCommand(3003);
  ASSERT_TRUE(FramesUntil([] { return vr_UseForce != nullptr && vr_UseForce->Visible; }));
}

}  // namespace inner_force_gateway
