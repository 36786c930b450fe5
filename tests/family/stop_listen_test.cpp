// The name-list window on the headless window manager: typed and picked
// names with their refusals, removal questions, the friend mark, the
// refusal list that changes only on the server's answer, scrolling and the
// saving on close.
#include <gtest/gtest.h>

#include "features/family/marn_name_lists.h"
#include "features/family/marn_stop_listen.h"
#include "platform/code_page.h"
#include "support/name_list_world.h"
#include "support/payload_builder.h"
#include "support/player_list_writer.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "windows/social/qe_text_input_form.h"
#include "world/people/man.h"

namespace {

using vdtest::PayloadBuilder;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class StopListenWindow : public ::testing::Test {
 protected:
  StopListenWindow() {
    w.social.AddPlayer(200, "Guide");
    w.social.AddPlayer(4711, "Dana");
    w.social.AddPlayer(4712, "Eve");
    w.social.AddPlayer(4713, "Sixteen_Letters!");
  }
  TMarn_StopListen& Open(uint8_t kind, const std::string& payload = {}) {
    vr_StopListen = new TMarn_StopListen();
    w.social.ui.menus().RegisterForm(vr_StopListen);
    vr_StopListen->ShowList(kind, payload);
    w.social.ui.Frame();
    return *vr_StopListen;
  }
  // Clicks at a point relative to the window's corner.
  void ClickAt(int32_t x, int32_t y) { w.social.ui.Click(vr_StopListen->Left + x, vr_StopListen->Top + y); }
  void Type(const std::string& name) {
    ClickAt(50, 55);
    ASSERT_TRUE(w.prompt.Visible);
    w.prompt.Confirm(name);
    w.social.ui.Frame();
  }
  void Pick(const void* man) {
    ClickAt(150, 55);
    EXPECT_EQ(w.social.ui.cursor().Kind, 6);
    w.social.HoverOn(man);
    ASSERT_TRUE(w.social.ui.cursor().OnPick);
    w.social.ui.cursor().OnPick(1, 0);
  }
  std::vector<std::string> Notices() { return w.social.Notices(); }
  std::vector<std::string> Sent() { return w.social.Sent(); }

  vdtest::NameListWorld w;
};

TEST_F(StopListenWindow, TypedNamesAndTheirRefusals) {
  struct Row {
    uint8_t kind;
    std::string typed;
    const char* notice;  // nullptr: none
    std::vector<std::string> names, ids;
  } rows[] = {
      {1, "   ", "姓名不能空白", {"Dana"}, {"4711"}},
      {1, "Nobody", "此人目前不在线上", {"Dana"}, {"4711"}},
      {1, "dANA", "已经设定过", {"Dana"}, {"4711"}},
      {1, " Eve ", nullptr, {"Dana", "Eve"}, {"4711", "4712"}},
      // Cut to 16 bytes after trimming, before the look-up.
      {1, "Sixteen_Letters!xyzw", nullptr, {"Dana", "Sixteen_Letters!"}, {"4711", "4713"}},
      {1, "Eve" + std::string(17, ' ') + "x", "此人目前不在线上", {"Dana"}, {"4711"}},
      {2, "Guide", nullptr, {"Dana"}, {"4711"}},
      {2, "DANA", "已经设定过", {"Dana"}, {"4711"}},
      {2, "Stranger", nullptr, {"Dana", "Stranger"}, {"4711", "0"}},
      {2, "Eve", nullptr, {"Dana", "Eve"}, {"4711", "4712"}},
      // 17 bytes whose last character straddles byte 16: the character goes whole.
      {2, "a" + Repeat(GBK("龙"), 8), nullptr, {"Dana", "a" + Repeat(GBK("龙"), 7)}, {"4711", "0"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    TMarn_StopListen& window = Open(r.kind);
    if (r.kind == 1) {
      window.FNameList = {"Dana"};
      window.FIdList = {"4711"};
    } else {
      window.FFriendList = {"Dana"};
      window.FMarkList = {"__"};
      window.FFriendIdList = {"4711"};
    }
    window.FCount = 1;
    w.gameSet.BlockList.clear();
    Type(r.typed);
    const auto notices = Notices();
    if (r.notice) {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0], platform::Utf8ToGbk(r.notice));
    } else {
      EXPECT_TRUE(notices.empty());
    }
    EXPECT_EQ(r.kind == 1 ? window.FNameList : window.FFriendList, r.names);
    EXPECT_EQ(r.kind == 1 ? window.FIdList : window.FFriendIdList, r.ids);
    EXPECT_EQ(window.FCount, static_cast<int32_t>(r.names.size()));
    // A typed talker is blocked at once.
    if (r.kind == 1 && r.names.size() == 2) {
      EXPECT_EQ(w.gameSet.BlockList, std::vector<std::string>{window.FIdList[1]});
    }
    EXPECT_EQ(w.social.ui.menus().FModalForm, &window) << "the window takes modality back";
    window.CloseAndSave();
    w.social.ui.Frame();
    EXPECT_EQ(vr_StopListen, nullptr);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StopListenWindow, PickedPlayersRemovalAndTheMarkThenSavedOnClose) {
  Tvr_Man& dana = w.social.AddMan(4711, "Dana");
  Tvr_Man& guide = w.social.AddMan(200, "Guide");
  TMarn_StopListen& window = Open(2);
  Pick(&guide);  // an own character of the game: not taken
  Pick(&w.social.world.ownMan);
  Pick(&dana);
  EXPECT_EQ(window.FFriendList, std::vector<std::string>{"Dana"});
  Pick(&dana);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("已经设定过")});

  // The mark toggles without a question; twice restores it.
  ClickAt(10, 85);
  EXPECT_EQ(window.FMarkList[0], GBK("“"));
  ClickAt(10, 85);
  ClickAt(10, 85);
  // Removing asks first.
  Pick(&w.social.AddMan(4712, "Eve"));
  ClickAt(60, 85 + 21);
  ASSERT_TRUE(w.social.confirm.Visible);
  EXPECT_EQ(w.social.confirm.Prompt, GBK("确定要移除「") + "Eve" + GBK("」"));
  w.social.confirm.OkClick();
  w.social.ui.Frame();
  EXPECT_EQ(window.FFriendList, std::vector<std::string>{"Dana"});

  // Closing saves, changed or not, and refills the option object's lists.
  window.CloseAndSave();
  w.social.ui.Frame();
  EXPECT_EQ(w.dir.ReadFile(w.FriendFile()), vdtest::PlayerListWriter().Friend(GBK("“"), "Dana", 4711).Bytes());
  EXPECT_EQ(w.gameSet.FriendNames, std::vector<std::string>{"Dana"});
  EXPECT_EQ(w.gameSet.FriendIds, std::vector<std::string>{"4711"});
  EXPECT_EQ(w.social.ui.cursor().Kind, 0);

  // A picked talker is blocked only once the window saves.
  TMarn_StopListen& blocks = Open(1);
  Pick(&dana);
  EXPECT_EQ(blocks.FIdList, std::vector<std::string>{"4711"});
  EXPECT_TRUE(w.gameSet.BlockList.empty());
  blocks.CloseAndSave();
  EXPECT_EQ(w.gameSet.BlockList, std::vector<std::string>{"4711"});
  EXPECT_EQ(w.dir.ReadFile(w.BlockFile()), vdtest::PlayerListWriter().Block(4711, "Dana").Bytes());
}

TEST_F(StopListenWindow, RefusalListChangesOnlyOnTheServersAnswer) {
  Tvr_Man& dana = w.social.AddMan(4711, "Dana");
  w.social.world.stage.DispatchMessage(190, vdtest::RefusalListPayload({"Ann", "Bob"}));
  ASSERT_NE(vr_StopListen, nullptr);
  TMarn_StopListen& window = *vr_StopListen;
  EXPECT_EQ(window.FListKind, 3);
  EXPECT_EQ(window.FNameList, (std::vector<std::string>{"Ann", "Bob"}));

  // A second list while a window exists, even a hidden one, opens nothing.
  w.social.ui.menus().SetFormVisible(&window, false);
  w.social.world.stage.DispatchMessage(190, vdtest::RefusalListPayload({"Zed"}));
  EXPECT_EQ(vr_StopListen, &window);
  EXPECT_EQ(window.FNameList.size(), 2u);
  window.ShowList(3, PayloadBuilder().Byte(3).Raw("Ann").Byte(3).Raw("Bob").Bytes());

  // Typed: sent cut to 16 bytes, not trimmed; the list waits for the answer.
  Type(" Cy" + std::string(20, 'y'));
  const std::string typed = " Cy" + std::string(13, 'y');
  EXPECT_EQ(Sent(), std::vector<std::string>{PayloadBuilder().Byte(163).Byte(4).Raw(typed).Bytes()});
  EXPECT_EQ(window.FCount, 2);
  w.social.world.stage.DispatchMessage(190, vdtest::RefusalAnswerPayload(1, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("新增失败")});
  EXPECT_EQ(window.FCount, 2);
  w.social.world.stage.DispatchMessage(190, vdtest::RefusalAnswerPayload(1, 1));
  EXPECT_EQ(window.FNameList.back(), typed);

  // Picked: the player's name goes out.
  Pick(&dana);
  EXPECT_EQ(Sent(), std::vector<std::string>{PayloadBuilder().Byte(163).Byte(4).Raw("Dana").Bytes()});

  // Removal: asked, sent, and applied on the answer.
  ClickAt(60, 85);
  w.social.confirm.OkClick();
  w.social.ui.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{PayloadBuilder().Byte(163).Byte(5).Raw("Ann").Bytes()});
  EXPECT_EQ(window.FNameList.front(), "Ann");
  w.social.world.stage.DispatchMessage(190, vdtest::RefusalAnswerPayload(2, 1));
  EXPECT_EQ(window.FNameList, (std::vector<std::string>{"Bob", typed}));

  // Thirty names: both labels refuse, removal still works.
  window.FNameList.assign(30, "n");
  window.FCount = 30;
  ClickAt(50, 55);
  ClickAt(150, 55);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("设定人数已满"), GBK("设定人数已满")}));
  ClickAt(60, 85);
  w.social.confirm.OkClick();
  w.social.ui.Frame();
  EXPECT_EQ(Sent().size(), 1u);
  // Closing forgets the pending request; nothing is saved for the server's list.
  window.CloseAndSave();
  EXPECT_TRUE(w.panel->FPendingListName.empty());
  EXPECT_FALSE(w.dir.Exists(w.BlockFile()));
}

TEST_F(StopListenWindow, TheRefusalListOpensAfterAFriendDropDownHidItsWindow) {
  // A name prompt's friend drop-down loads the friends into a name-list
  // window and hides it; the player then asks for the refusal list.
  w.social.names->Ask("prompt", Tqe_TextInputForm::kFriends, nullptr);
  w.social.ui.Frame();
  // The drop button's action (its picture is as wide as the box in this kit).
  w.social.names->DropDownClick();
  w.social.ui.Frame();
  ASSERT_NE(vr_StopListen, nullptr);
  ASSERT_FALSE(vr_StopListen->Visible);
  // The panel's refusal-list command (action 2025).
  w.panel->DoCommand(2022);
  EXPECT_EQ(Sent(), std::vector<std::string>{PayloadBuilder().Byte(163).Byte(3).Bytes()});
  w.social.world.stage.DispatchMessage(190, vdtest::RefusalListPayload({"Ann"}));
  w.social.ui.Frame();
  ASSERT_NE(vr_StopListen, nullptr);
  EXPECT_TRUE(vr_StopListen->Visible);
  EXPECT_EQ(vr_StopListen->FListKind, 3);
  EXPECT_EQ(vr_StopListen->FNameList, std::vector<std::string>{"Ann"});
  EXPECT_EQ(w.social.ui.menus().FModalForm, vr_StopListen);
}

TEST_F(StopListenWindow, ScrollingAndTheThumb) {
  TMarn_StopListen& window = Open(3, [] {
    PayloadBuilder b;
    for (int i = 0; i < 20; ++i) b.Byte(2).Raw("n" + std::string(1, char('a' + i)));
    return b.Bytes();
  }());
  EXPECT_EQ(window.FShownRows, 12);
  EXPECT_EQ(window.FThumb->Top, 78);
  for (int i = 0; i < 10; ++i) window.ScrollDown();
  EXPECT_EQ(window.FTopRow, 8);
  EXPECT_EQ(window.FThumb->Top, 78 + (300 - 78));
  window.ScrollUp();
  EXPECT_EQ(window.FTopRow, 7);
  EXPECT_EQ(window.FThumb->Top, 78 + 222 * 7 / 8);
  window.FThumb->Top = 78 + 111;
  window.ThumbMoved();
  EXPECT_EQ(window.FTopRow, 4);
  // Row 0 now shows entry 4.
  ClickAt(60, 85);
  EXPECT_EQ(w.social.confirm.Prompt, GBK("确定要移除「") + "ne" + GBK("」"));
}

}  // namespace
