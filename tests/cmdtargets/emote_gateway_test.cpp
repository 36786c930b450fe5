// Emotes in the running client over TCP (loopback test gateway, headless
// host): the emote the player picks in the command panel and aims at a man
// writes the own man's sentence in the message log and reaches the server;
// the emotes the server shows (code 19) write the sentences of other men.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

class EmoteGatewayTest : public vdtest::ShellFixture {
 protected:
  static std::string LastNote() {
    return vr_NoteForm && vr_NoteForm->FMessageCount > 0 ? vr_NoteForm->Message(vr_NoteForm->FMessageCount - 1) : "";
  }
  static int32_t Notes() { return vr_NoteForm ? vr_NoteForm->FMessageCount : 0; }
};

TEST_F(EmoteGatewayTest, PanelAndServerEmotesWriteTheirSentences) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  ASSERT_NE(vr_NoteForm, nullptr);
  vdtest::ManRecord jia;
  jia.x = 340;
  jia.y = 200;
  jia.name = GBK("阿甲");
  vdtest::ManRecord yi = jia;
  yi.x = 360;
  yi.name = GBK("阿乙");
  gw.SendMessage(2, vdtest::MenInfoPayload({{7001, 1000, jia}, {7002, 1000, yi}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(7001) >= 0 && vr_Mans->IndexOfId(7002) >= 0; }));
  Tvr_Man& target = *vr_Mans->ManAt(vr_Mans->IndexOfId(7001));
  gw.TakeReceived();

  // The panel's crying emote aimed at 阿甲: the own man's sentence at once.
  vr_CommandForm->DoCommand(4004);
  ASSERT_NE(vr_Cursor->Kind, 0) << "the emote pick is armed";
  MenuHandler->FHoverObject = &target;
  vr_Cursor->PickPending = 0;
  vr_Cursor->ClickAction(1, 0, 340 - vr_MapCtrl->FViewX, 200 - vr_MapCtrl->FViewY);
  MenuHandler->FHoverObject = nullptr;
  EXPECT_EQ(LastNote(), GBK("你扑到阿甲怀里放声大哭，把人家的肩膀都哭湿了。"));
  const std::vector<std::string> sent = AwaitRequests(gw, 17);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), vdtest::P().Byte(17).DWord(7001).Byte(4).Build());

  // The server shows other men's emotes: on a third man, on the own man,
  // alone; row 26 has no sentence.
  struct Case {
    int32_t actor, target;
    uint8_t emote;
    std::string sentence;  // empty: no new line
  };
  const Case cases[] = {
      {7001, 7002, 4, GBK("阿甲扑到阿乙怀里放声大哭，把阿乙的肩膀都哭湿了。")},
      {7002, 4711, 1, GBK("阿乙看着你，脸一下子红到了耳根。")},
      {7001, 0, 25, GBK("阿甲拱手向大家道喜：『恭喜恭喜！』")},
      {7002, 7002, 24, GBK("阿乙给自己盖好被子，美美地睡了一觉。")},
      {7001, 0, 26, ""},
  };
  for (const Case& c : cases) {
    const int32_t before = Notes();
    const Tvr_Man& actor = *vr_Mans->ManAt(vr_Mans->IndexOfId(c.actor));
    const uint32_t shown = actor.FEmoteTime;
    gw.SendMessage(19, vdtest::PayloadBuilder().Int(c.actor).Int(c.target).Byte(c.emote));
    // The emote's picture starts with the message, its sentence with it.
    ASSERT_TRUE(FramesUntil([&] { return actor.FEmoteTime != shown; })) << int(c.emote);
    if (c.sentence.empty()) {
      EXPECT_EQ(Notes(), before) << int(c.emote);
    } else {
      ASSERT_EQ(Notes(), before + 1) << int(c.emote);
      EXPECT_EQ(LastNote(), c.sentence) << int(c.emote);
    }
  }
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
