// The player's whole road with the real client over TCP (loopback test
// gateway, headless host, the generated installation): the typed login, a new
// character, the world with other men, a walk by mouse, the chat, a change of
// map and the way out. Each step checks what the player would see, and the
// composed frame is saved as a PNG picture at the login, after entering the
// world and after the chat (under the build folder's "screenshots").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "e2e/demo_session.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "resources/plain_pic.h"
#include "support/demo_pic.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/handler_messages.h"
#include "support/login_replies.h"
#include "support/payload_builder.h"
#include "support/png_writer.h"
#include "support/shell_fixture.h"
#include "support/walk_world.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/add_button.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/info_form.h"
#include "windows/control/login_form.h"
#include "windows/control/new_role_form.h"
#include "windows/control/sys_button.h"
#include "windows/control/sys_form.h"
#include "windows/control/wugon_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kEnter = 13;
constexpr int32_t kOwnId = vdtest::kDemoOwnId;
const std::string kSeed = vdtest::Bytes({1, 2, 3, 4});
constexpr std::array<uint8_t, 7> kBaseValues = {10, 11, 12, 13, 14, 15, 16};

constexpr uint16_t kDemoGold = vdtest::DemoRgb(250, 210, 90);
constexpr uint16_t kDemoEdge = vdtest::DemoRgb(240, 220, 160);

TRect Around(const Tvr_GrBasic* control) {
  const TRect r = control->ScreenRect();
  return TRect{r.Left - 2, r.Top - 2, r.Right, r.Bottom};
}

class EndToEndTest : public e2e::DemoSession {
 protected:
  // Frames until the client sent a request with the code; what came before it is kept in `seen`.
  std::optional<vdtest::DecodedRequest> Next(vdtest::TestGateway& gw, uint8_t code, int frames = 500) {
    std::optional<vdtest::DecodedRequest> found;
    FramesUntil(
        [&] {
          for (auto& r : gw.TakeReceived()) {
            seen.push_back(r);
            if (!found && r.code == code) found = r;
          }
          return found.has_value();
        },
        frames);
    return found;
  }

  // On the new-character form: the birth place, the names, every free point
  // on the first attribute, Create. With Shots the start-place map, the filled
  // form and the message box of a Create pressed too early are saved.
  void CreateCharacter(const std::string& name, const std::string& nick, bool Shots = false) {
    if (Shots) {
      for (int i = 0; i < 2; ++i) Frame(true);
      ASSERT_NO_FATAL_FAILURE(Shot("06-start-place"));
    }
    ClickAt(742, 87);
    ASSERT_FALSE(vr_NewRoleForm->FMapPhase);
    Click(vr_NewRoleForm->NameEdit);
    Type(name);
    Key(kEnter);
    Type(nick);
    Frame();
    if (Shots) {
      for (int i = 0; i < 2; ++i) Frame(true);
      ASSERT_NO_FATAL_FAILURE(Shot("07-new-character"));
      // The preview: the chosen face's portrait.
      const vdtest::ScreenProbe form = vdtest::ScreenProbe::OfLastFrame();
      EXPECT_GT(form.Count(Bounds(350, 195, 140, 140), vdtest::kDemoSkin), 1000) << "the portrait";
      // The chosen figure plays its actions in the box on the right.
      EXPECT_GT(form.Count(Bounds(520, 205, 132, 150), vdtest::kDemoManCloth), 200) << "the figure";
      // 性别 stands between the gender buttons, and nothing white lies in
      // the rows between the face selector and those buttons.
      const TRect face = vr_NewRoleForm->FaceBackButton->ScreenRect();
      const TRect male = vr_NewRoleForm->MaleButton->ScreenRect();
      const TRect female = vr_NewRoleForm->FemaleButton->ScreenRect();
      EXPECT_SHOWS_TEXT(form, GBK("性别"), TRect{male.Right, male.Top, female.Left - 32, male.Bottom - 16}, 0xFFFF)
          << "the gender label between its buttons";
      EXPECT_EQ(form.Count(TRect{face.Left, face.Bottom, female.Right, male.Top}, 0xFFFF), 0)
          << "no label touches the face selector";
      // The figure's forward button (16 rows high) shows its whole face,
      // its lower edge too.
      const TRect next = vr_NewRoleForm->FigureForwardButton->ScreenRect();
      EXPECT_EQ(next.Height(), 16);
      EXPECT_EQ(form.Count(TRect{next.Left, next.Bottom - 1, next.Right, next.Bottom}, kDemoEdge), next.Width())
          << "the forward button's lower edge";
      Click(vr_NewRoleForm->CreateButton);
      ASSERT_TRUE(FramesUntil([] { return vr_MessageForm && vr_MessageForm->Visible; }, 20))
          << "points left: the message box";
      for (int i = 0; i < 2; ++i) Frame(true);
      ASSERT_NO_FATAL_FAILURE(Shot("08-message-box"));
      Click(vr_MessageForm->OkButton);
      ASSERT_TRUE(FramesUntil([] { return !vr_MessageForm->Visible; }, 30)) << "its OK closes it";
    }
    for (int i = 0; i < 10 && vr_NewRoleForm->FFreePoints > 0; ++i) Click(vr_NewRoleForm->PlusButtons[0]);
    ASSERT_EQ(vr_NewRoleForm->FFreePoints, 0);
    Click(vr_NewRoleForm->CreateButton);
  }

  static bool LogShows(const std::string& text) {
    if (!vr_NoteForm) return false;
    for (int32_t i = 0; i < vr_NoteForm->FMessageCount; ++i)
      if (vr_NoteForm->Message(i).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(EndToEndTest, LoginNewCharacterWorldWalkChatMapChangeAndQuit) {
  vdtest::TestGateway gw;

  // -- The login: the intro, then the typed account and password ------------
  ASSERT_TRUE(Start(LauncherArgs(gw.Port())));
  Frame();
  // The intro says what to do: a key goes on.
  const vdtest::ScreenProbe intro = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("00-intro"));
  EXPECT_SHOWS_TEXT(intro, GBK("按任意键继续"), Bounds(350, 515, 10, 10), 0xFFFF, 2) << "the intro's hint";
  Key(kEnter);
  Frame();
  ASSERT_EQ(vr_StageCtrl->Stage, 1);
  ASSERT_NE(vr_LoginForm, nullptr);
  ASSERT_TRUE(vr_LoginForm->Visible);
  ASSERT_EQ(MenuHandler->FFocus, vr_LoginForm->AccountEdit);
  Frame();
  ASSERT_NO_FATAL_FAILURE(Shot("01-login"));
  Type("hero");
  Key(kEnter);
  Type("s3cret9");
  Key(kEnter);
  Frame();
  ASSERT_TRUE(gw.Accept()) << "OK connects to the gateway";
  ASSERT_TRUE(FramesUntil([] { return vr_Commute->FGameConnected; }));
  auto login = gw.NextRequest();
  ASSERT_TRUE(login.has_value());
  ASSERT_EQ(login->code, 1);
  const std::string head = std::string(1, '\0') + vdtest::PayloadBuilder().String16("hero").String16("s3cret9").Bytes();
  EXPECT_EQ(login->payload.substr(0, head.size()), head);

  // -- A new character ---------------------------------------------------------
  gw.SendHandshake(kSeed, vdtest::LoginForCreation(protocol::kLoginMarkerCreate, kBaseValues, kOwnId));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 2 && vr_NewRoleForm; }));
  EXPECT_EQ(vr_LoginForm, nullptr) << "the login form is gone with its stage";
  ASSERT_NO_FATAL_FAILURE(CreateCharacter("Hero", "nick", true));
  auto check = Next(gw, 32);
  ASSERT_TRUE(check.has_value()) << "the name is checked first";
  EXPECT_EQ(check->payload, std::string(1, 1) + "Hero");
  gw.SendMessage(37, std::string(1, 0));
  auto create = Next(gw, 25);
  ASSERT_TRUE(create.has_value());
  const std::string body = vdtest::PayloadBuilder()
                               .Word(2802)
                               .Byte(4)
                               .Raw("Hero")
                               .Byte(4)
                               .Raw("nick")
                               .Raw(vdtest::Bytes({15, 11, 12, 13, 14, 15, 16}))
                               .Raw(vdtest::Bytes({1, 1, 1, 1}))
                               .Bytes();
  EXPECT_EQ(create->Bytes(), (std::string{25, 1} + body)) << "the create request, byte for byte";

  // -- The world: the own man on map 1000, two other players ----------------
  gw.SendMessage(30, vdtest::DemoEnterWorldPayload("Hero"));
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->Stage == 3 && vr_SceneCtrl && vr_SceneCtrl->FMapId == 1000; }));
  EXPECT_EQ(vr_NewRoleForm, nullptr);
  ASSERT_NE(vr_Mans, nullptr);
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  EXPECT_EQ(vr_Mans->MyRole->FId, kOwnId);
  gw.SendMessage(2, vdtest::DemoMenPayload());  // Bob (77) at (420, 260), Ann (78) at (200, 300)
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_Mans->IndexOfId(77) >= 0 && vr_Mans->IndexOfId(78) >= 0; }));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; })) << "the world-ready message";
  for (int i = 0; i < 5; ++i) Frame(true);
  ASSERT_NO_FATAL_FAILURE(Shot("02-world"));

  // -- A walk by mouse: a far cell clicked, the route walked ------------------
  gw.TakeReceived();
  seen.clear();
  Tvr_Man& me = *vr_Mans->MyRole;
  const int32_t goalX = 520, goalY = 360;
  ClickAt(goalX - vr_MapCtrl->FViewX, goalY - vr_MapCtrl->FViewY);
  auto walk = Next(gw, 6);
  ASSERT_TRUE(walk.has_value()) << "the first walk request";
  EXPECT_EQ(walk->Bytes().substr(0, 5), vdtest::WalkRequest(300, 200, me.FTargetX, me.FTargetY, 0).substr(0, 5));
  ASSERT_TRUE(FramesUntil(
      [&] { return me.FAction == 0 && std::abs(me.GetX() - goalX) <= 16 && std::abs(me.GetY() - goalY) <= 16; }, 1500))
      << "at " << me.GetX() << "," << me.GetY();

  // -- Another man walks by the gateway's order -------------------------------
  gw.SendMessage(6, vdtest::MenWalkPayload({{77, 420, 260, 480, 300}}));
  const Tvr_Man& walker = *vr_Mans->ManAt(vr_Mans->IndexOfId(77));
  ASSERT_TRUE(FramesUntil([&] { return walker.GetX() == 480 && walker.GetY() == 300; }, 1000))
      << "Bob at " << walker.GetX() << "," << walker.GetY();

  // -- The chat: a typed line out, the server's chat and a notice in ---------
  ASSERT_NE(vr_ControlForm, nullptr);
  host->Advance(2000);  // the pause after entering the game
  Frame();
  Click(&vr_ControlForm->ChatEdit);
  Type("hello all");
  Frame();
  EXPECT_EQ(vr_ControlForm->ChatEdit.Text, "hello all");
  Key(kEnter);
  // The nearby channel: the line goes to the men around, Bob and Ann.
  auto said = Next(gw, 4);
  ASSERT_TRUE(said.has_value()) << "the typed line";
  EXPECT_EQ(said->payload, vdtest::PayloadBuilder().Byte(2).Int(78).Int(77).Byte(0).Raw("hello all").Bytes());
  EXPECT_TRUE(LogShows("Hero: hello all")) << "the own line in the log";
  gw.SendMessage(4, vdtest::ChatPayload(1, 77, "hi Hero"));
  gw.SendMessage(20, std::string(1, 1) + GBK("今日开放新地图"));
  ASSERT_TRUE(FramesUntil([] { return LogShows("hi Hero") && LogShows(GBK("今日开放新地图")); }));
  for (int i = 0; i < 3; ++i) Frame(true);
  ASSERT_NO_FATAL_FAILURE(Shot("03-chat"));

  // -- A change of map -----------------------------------------------------------
  gw.SendMessage(8, vdtest::MapChangePayload(1001, 320, 240, 4));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl && vr_SceneCtrl->FMapId == 1001; }));
  EXPECT_EQ(vr_Mans->MyRole->NowMap, 1001);
  EXPECT_EQ(vr_Mans->IndexOfId(77), -1) << "the men of the old map are gone";

  // -- The way out: the system menu's quit, confirmed ------------------------
  for (int i = 0; i < 20; ++i) Frame(true);
  gw.TakeReceived();
  ASSERT_NE(vr_SysButtons[4], nullptr);
  Click(vr_SysButtons[4]);
  ASSERT_NE(vr_SysForm, nullptr);
  ASSERT_TRUE(FramesUntil([] { return vr_SysForm->Visible != 0; }, 20)) << "the system menu opens";
  for (int i = 0; i < 2; ++i) Frame(true);
  ASSERT_NO_FATAL_FAILURE(Shot("09-system-menu"));
  Click(vr_SysForm->FButtons[9]);
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }, 50)) << "the quit question";
  Click(vr_ConfirmForm->OkButton);
  ASSERT_TRUE(FramesUntil([] { return platform::QuitRequested(); }, 50)) << "the program ends";
  ASSERT_TRUE(gw.WaitClientClosed());
  const std::vector<vdtest::DecodedRequest> last = gw.TakeReceived();
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().Bytes(), std::string(1, 5)) << "the logout request is the last one sent";
}

}  // namespace

namespace {

// The demo's gateway script serves the same world live: the launcher's
// account logs in, a character is made, the men walk by the script's orders
// and the chat is answered (only the chat: the address report is not).
TEST_F(EndToEndTest, TheDemoWorldServesAWholeSession) {
  gw = std::make_unique<vdtest::TestGateway>();
  world = std::make_unique<vdtest::DemoWorldServer>(*gw);
  ASSERT_TRUE(Start(Args(gw->Port())));
  Frame();
  Key(kEnter);
  Frame();
  SubmitLogin();
  ASSERT_TRUE(gw->Accept());
  ASSERT_TRUE(Until([] { return vr_StageCtrl->Stage == 2 && vr_NewRoleForm; }));
  ASSERT_NO_FATAL_FAILURE(CreateCharacter("Mei", "mm"));
  ASSERT_TRUE(Until([] { return vr_StageCtrl->Stage == 3 && vr_Mans && vr_Mans->IndexOfId(77) >= 0; }));
  EXPECT_TRUE(world->InWorld());
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  EXPECT_EQ(vr_Mans->MyRole->GetName(), "Mei");
  ASSERT_TRUE(Until([] { return LogShows(GBK("欢迎来到演示世界")); }));

  // Bob's first walk takes him along the road.
  const Tvr_Man& bob = *vr_Mans->ManAt(vr_Mans->IndexOfId(77));
  ASSERT_TRUE(Until([&] { return bob.GetX() == 520 && bob.GetY() == 300; }, 1000));

  // The client reports the server address it reached a few minutes into
  // the game: a request of the chat's code that nobody answers.
  host->Advance(200000);
  auto reported = [&] {
    return std::any_of(seen.begin(), seen.end(), [](const vdtest::DecodedRequest& r) {
      return r.code == 2 && !r.payload.empty() && static_cast<uint8_t>(r.payload[0]) == 255;
    });
  };
  ASSERT_TRUE(Until(reported, 50)) << "the address report";
  for (int i = 0; i < 20; ++i) Serve(), Frame(true);
  EXPECT_FALSE(LogShows(GBK("你好，Mei"))) << "Bob does not answer the address report";

  Click(&vr_ControlForm->ChatEdit);
  Type("hi");
  Frame();
  Key(kEnter);
  ASSERT_TRUE(Until([] { return LogShows(GBK("你好，Mei")); })) << "Bob answers the chat";

  // The buttons on the right open the character sheet, then the items.
  Click(vr_SysButtons[1]);
  ASSERT_TRUE(Until([] { return vr_InfoForm && vr_InfoForm->Visible; })) << "the character sheet opens";
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  EXPECT_EQ(vr_InfoForm->FNickname->Caption, "mm") << "the nickname as typed";
  EXPECT_EQ(vr_InfoForm->FSex->Caption, GBK("男"));
  Shot("10-sheet");
  ASSERT_NE(vr_Role1, nullptr);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::DemoBagItems().front().id), 1) << "the demo's bag";
  Click(vr_SysButtons[2]);
  ASSERT_TRUE(Until([] { return vr_ItemForm && vr_ItemForm->Visible; })) << "the item window opens";
  EXPECT_FALSE(vr_InfoForm->Visible);
  const vdtest::ScreenProbe items = Screen();
  Shot("04-items");
  // The sun's stats (日攻, 日防: pure blue) read on the item window's picture.
  const TRect itemWindow = vr_ItemForm->ScreenRect();
  EXPECT_GE(TextContrast(items, Bounds(itemWindow.Left + 80, itemWindow.Top + 330, 72, 60), 0x001F), kReadable)
      << "日攻 and 日防";

  // The mouse resting on the first item opens its tooltip: the tooltip's
  // own background with the large picture's frame.
  ASSERT_NE(vr_ItemInfoForm, nullptr);
  const TRect slot = vr_ItemForm->FBagSlots[0]->ScreenRect();
  Input(platform::InputKind::MouseMove, (slot.Left + slot.Right) / 2, (slot.Top + slot.Bottom) / 2);
  ASSERT_TRUE(Until([] { return vr_ItemInfoForm->Visible != 0; }, 200)) << "the tooltip opens";
  const vdtest::ScreenProbe tip = Screen();
  Shot("15-item-tooltip");
  const TRect tipRect = vr_ItemInfoForm->ScreenRect();
  EXPECT_GE(tip.Count(Bounds(tipRect.Left + 26, tipRect.Top + 26, 124, 2), kDemoGold), 100)
      << "the large picture's frame of the tooltip's background";
  EXPECT_GE(tip.Count(Bounds(tipRect.Left, tipRect.Top, tipRect.Width(), 1), kDemoEdge), 200) << "the tooltip's border";
  Input(platform::InputKind::MouseMove, 400, 560);
  Click(vr_ItemForm->FCloseButton);
  ASSERT_TRUE(Until([] { return !vr_ItemForm->Visible; }));

  // The command panel (指令) and the skills window (武功) show their own
  // backgrounds and the command buttons' pictures.
  Click(vr_SysButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
  const vdtest::ScreenProbe commands = Screen();
  Shot("13-commands");
  const TRect panel = vr_CommandForm->ScreenRect();
  EXPECT_SHOWS_TEXT(commands, GBK("指令"), Bounds(panel.Left + 240, panel.Top + 66, 10, 10), kDemoGold);
  const std::string firstCommand = vdtest::DemoCommandLabel(1, 0).front();
  EXPECT_SHOWS_TEXT(commands, firstCommand, Bounds(panel.Left + 85, panel.Top + 177, 36, 36), 0xFFFF)
      << "the first command's button";
  Click(vr_SysButtons[0]);
  ASSERT_TRUE(Until([] { return vr_WugonForm && vr_WugonForm->Visible; })) << "the skills window opens";
  const vdtest::ScreenProbe skills = Screen();
  Shot("14-skills");
  const TRect wugon = vr_WugonForm->ScreenRect();
  EXPECT_SHOWS_TEXT(skills, GBK("武功"), Bounds(wugon.Left + 240, wugon.Top + 66, 10, 10), kDemoGold);
  EXPECT_FALSE(vr_CommandForm->Visible);
  Click(vr_WugonForm->FCloseButton);
  ASSERT_TRUE(Until([] { return !vr_WugonForm->Visible; }));

  // A click on the keeper's figure opens his talk: his words on his side.
  ASSERT_NE(vr_NPCManager, nullptr);
  const Tvr_NPC* keeper = vr_NPCManager->FindByNumber(vdtest::kDemoNpcSlot);
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->FName, vdtest::DemoNpcName());
  ASSERT_NE(vr_TalkForm, nullptr);
  EXPECT_FALSE(vr_TalkForm->Visible);
  ClickAt(keeper->FX - vr_MapCtrl->FViewX, keeper->FY - vr_MapCtrl->FViewY - 45);
  ASSERT_TRUE(Until([] { return vr_TalkForm->Visible; })) << "the talk window opens";
  const vdtest::ScreenProbe talk = Screen();
  Shot("05-talk");
  EXPECT_EQ(vr_TalkForm->FPages[static_cast<size_t>(vr_TalkForm->FCurrentPage)], vdtest::DemoNpcTalk());
  EXPECT_TRUE(vr_TalkForm->NpcSpeaksPage(vr_TalkForm->FCurrentPage)) << "the keeper speaks the page";
  const TRect box = vr_TalkForm->ScreenRect();
  EXPECT_SHOWS_TEXT(talk, vdtest::DemoNpcTalk().substr(0, 4), Bounds(box.Left + 203, box.Top + 46, 6, 6), 0xFFFF)
      << "the words on the NPC's side of the window";
  EXPECT_SHOWS_TEXT(talk, vdtest::DemoNpcName(), Bounds(box.Left, box.Top + 150, 260, 189), 0xFFFF)
      << "the keeper named as the speaker";
  EXPECT_NO_TEXT(talk, "Mei", Bounds(box.Left, box.Top + 150, 260, 189), 0xFFFF) << "not the own character";
}

// The way out asks first: the quit question's buttons say 确定 and 取消,
// and 取消 keeps the game.
TEST_F(EndToEndTest, TheQuitQuestionCanBeCancelled) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  Click(vr_SysButtons[4]);
  ASSERT_TRUE(Until([] { return vr_SysForm && vr_SysForm->Visible != 0; }, 20)) << "the system menu opens";
  Click(vr_SysForm->FButtons[9]);
  ASSERT_TRUE(Until([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }, 50)) << "the quit question";
  const vdtest::ScreenProbe question = Screen();
  Shot("16-quit-question");
  EXPECT_SHOWS_TEXT(question, GBK("确定"), Around(vr_ConfirmForm->OkButton), 0xFFFF);
  // The question (near-black) reads on the dialog's picture.
  const TRect box = vr_ConfirmForm->ScreenRect();
  EXPECT_GE(TextContrast(question, TRect{box.Left, box.Top, box.Right, box.Top + 80}, 0x0841), kReadable)
      << "the question";
  EXPECT_SHOWS_TEXT(question, GBK("取消"), Around(vr_ConfirmForm->CancelButton), 0xFFFF);
  EXPECT_NO_TEXT(question, GBK("确定"), Around(vr_ConfirmForm->CancelButton), 0xFFFF);
  Click(vr_ConfirmForm->CancelButton);
  ASSERT_TRUE(Until([] { return !vr_ConfirmForm->Visible; }, 50));
  for (int i = 0; i < 10; ++i) Serve(), Frame(true);
  EXPECT_FALSE(platform::QuitRequested()) << "取消 keeps the game";
}

}  // namespace
