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
  // 阿甲 (7001) at (340, 200) and 阿乙 (7002) beside him enter the map; what
  // the client sent before is dropped.
  void PlaceJiaAndYi(vdtest::TestGateway& gw) {
    vdtest::ManRecord jia;
    jia.x = 340;
    jia.y = 200;
    jia.name = GBK("阿甲");
    vdtest::ManRecord yi = jia;
    yi.x = 360;
    yi.name = GBK("阿乙");
    gw.SendMessage(2, vdtest::MenInfoPayload({{7001, 1000, jia}, {7002, 1000, yi}}));
    ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(7001) >= 0 && vr_Mans->IndexOfId(7002) >= 0; }));
    gw.TakeReceived();
  }
  // The panel's emote command, then a click on the target standing at
  // (340, 200).
  static void AimPanelEmote(int32_t Command, Tvr_Man& Target) {
    vr_CommandForm->DoCommand(Command);
    ASSERT_NE(vr_Cursor->Kind, 0) << "the emote pick is armed";
    MenuHandler->FHoverObject = &Target;
    vr_Cursor->PickPending = 0;
    vr_Cursor->ClickAction(1, 0, 340 - vr_MapCtrl->FViewX, 200 - vr_MapCtrl->FViewY);
    MenuHandler->FHoverObject = nullptr;
  }
};

TEST_F(EmoteGatewayTest, PanelAndServerEmotesWriteTheirSentences) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  ASSERT_NE(vr_NoteForm, nullptr);
  ASSERT_NO_FATAL_FAILURE(PlaceJiaAndYi(gw));
  Tvr_Man& target = *vr_Mans->ManAt(vr_Mans->IndexOfId(7001));

  // The panel's crying emote aimed at 阿甲: the own man's sentence at once.
  ASSERT_NO_FATAL_FAILURE(AimPanelEmote(4004, target));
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

// The panel's 征求男友 (4011) and 征求女友 (4012) say what their buttons
// say, aimed at a man from the panel and shown by the server for others.
TEST_F(EmoteGatewayTest, TheSeekingEmotesAskForABoyfriendAndAGirlfriend) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(PlaceJiaAndYi(gw));
  Tvr_Man& target = *vr_Mans->ManAt(vr_Mans->IndexOfId(7001));

  struct Panel {
    int32_t command;
    uint8_t emote;
    std::string sentence;
  };
  const Panel panel[] = {{4011, 11, GBK("你红着脸问阿甲：『你愿意做我的男朋友吗？』")},
                         {4012, 12, GBK("你鼓起勇气问阿甲：『你愿意做我的女朋友吗？』")}};
  for (const Panel& p : panel) {
    SCOPED_TRACE(p.command);
    ASSERT_NO_FATAL_FAILURE(AimPanelEmote(p.command, target));
    EXPECT_EQ(LastNote(), p.sentence);
    const std::vector<std::string> sent = AwaitRequests(gw, 17);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 6), vdtest::P().Byte(17).DWord(7001).Byte(p.emote).Build());
  }

  struct Shown {
    int32_t actor, target;
    uint8_t emote;
    std::string sentence;
  };
  const Shown shown[] = {
      {7001, 0, 11, GBK("阿甲高声喊道：『征求男友！哪位少侠愿意与我结为伴侣？』")},
      {7002, 7001, 11, GBK("阿乙红着脸问阿甲：『你愿意做我的男朋友吗？』")},
      {7001, 4711, 12, GBK("阿甲鼓起勇气问你：『你愿意做我的女朋友吗？』")},
      {7002, 7002, 12, GBK("阿乙对着镜子叹道：『我的意中人到底在哪里？』")},
      {7002, 0, 12, GBK("阿乙高声喊道：『征求女友！哪位姑娘愿意与我结为伴侣？』")},
  };
  for (const Shown& c : shown) {
    SCOPED_TRACE(platform::GbkToUtf8(c.sentence));
    const Tvr_Man& actor = *vr_Mans->ManAt(vr_Mans->IndexOfId(c.actor));
    const uint32_t before = actor.FEmoteTime;
    gw.SendMessage(19, vdtest::PayloadBuilder().Int(c.actor).Int(c.target).Byte(c.emote));
    ASSERT_TRUE(FramesUntil([&] { return actor.FEmoteTime != before; }));
    EXPECT_EQ(LastNote(), c.sentence);
  }
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
