// The game master's windows: the command lines and their permissions by id
// group, the prompt chains and the requests they send, the list family's
// scrolling and the pick of a man of the own map with the special choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/stall_world.h"
#include "ui/scroll_bar.h"
#include "world/people/man.h"

namespace gm_tools_test {

using vdtest::PayloadBuilder;

// The Alt bit of a key press.
constexpr uint32_t kAltShift = 2;

std::string G(const char* Utf8) {
  return platform::Utf8ToGbk(Utf8);
}

std::string Gm(int32_t Target, uint8_t Code, const std::string& Text = {}) {
  return PayloadBuilder().Byte(115).Int(Target).Byte(Code).Raw(Text);
}

class GmTools : public ::testing::Test {
 protected:
  ~GmTools() override {
    for (Tvr_GrBasic* f : {static_cast<Tvr_GrBasic*>(vr_GMForm), static_cast<Tvr_GrBasic*>(vr_ShowAtrForm),
                           static_cast<Tvr_GrBasic*>(vr_LockForm), static_cast<Tvr_GrBasic*>(vr_SivoSelForm)})
      if (f) s.ui.menus().UnregisterForm(f);
    delete vr_GMForm;
    delete vr_ShowAtrForm;
    delete vr_LockForm;
    delete vr_SivoSelForm;
    s.ui.menus().ProcessQueues();
    vr_GmTools = TGmToolState{};
  }
  TVQ_GMForm& Window(int32_t OwnId) {
    s.w.role.FMyId = OwnId;
    if (vr_GMForm) s.ui.menus().UnregisterForm(vr_GMForm);
    delete vr_GMForm;
    vr_GMForm = new TVQ_GMForm();
    s.ui.menus().RegisterForm(vr_GMForm);
    vr_GMForm->Open();
    return *vr_GMForm;
  }
  vdtest::StallWorld s;
};

TEST_F(GmTools, PermissionsAndCaptionsByIdGroup) {
  struct Row {
    int32_t Id;
    int32_t Line;         // 1..22
    const char* Caption;  // UTF-8
    const char* Outcome;  // "ask", "refused" or "silent"
  };
  const std::vector<Row> rows = {
      {75, 1, "禁言", "refused"},
      {75, 9, "帮玩家改名字(无此权限)", "refused"},
      {75, 3, "跳到身边", "ask"},
      {75, 13, "要物品", "ask"},
      {81, 9, "帮玩家改名字", "ask"},
      {81, 1, "禁言", "refused"},
      {81, 13, "无", "ask"},
      {120, 1, "禁言(无此权限)", "refused"},
      {120, 13, "无", "ask"},
      {120, 10, "查询玩家被锁状况(无此权限)", "refused"},
      {355, 3, "跳到身边", "ask"},
      {355, 4, "断线", "silent"},
      {355, 11, "关人(无此权限)", "silent"},
      {500, 3, "跳到身边", "refused"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.Id) + " line " + std::to_string(r.Line));
    TVQ_GMForm& gm = Window(r.Id);
    EXPECT_EQ(gm.FLines[static_cast<size_t>(r.Line - 1)], G(r.Caption));
    const int32_t asked = s.input.FAskCount;
    s.Notices();
    gm.RunCommand(r.Line - 1);
    const std::string outcome = s.input.FAskCount > asked ? "ask" : "";
    const std::vector<std::string> notices = s.Notices();
    if (std::string(r.Outcome) == "refused") {
      EXPECT_EQ(notices, std::vector<std::string>{G("无此权限")});
    }
    if (std::string(r.Outcome) == "silent") {
      EXPECT_TRUE(notices.empty());
    }
    EXPECT_EQ(outcome == "ask", std::string(r.Outcome) == "ask");
    if (s.input.Visible) s.input.Cancel();
    EXPECT_TRUE(s.Requests().empty());
  }
}

TEST_F(GmTools, PromptChainsSendOneRequest) {
  TVQ_GMForm& gm = Window(95);
  // The item request asks three numbers; Cancel at any step sends nothing.
  gm.RunCommand(12);
  s.input.Confirm("7");
  s.input.Confirm("30001");
  s.input.Cancel();
  EXPECT_TRUE(s.Requests().empty());
  gm.RunCommand(12);
  s.input.Confirm("7");
  s.input.Confirm("30001");
  s.input.Confirm("5");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{PayloadBuilder().Byte(115).Int(7).Byte(12).Word(30001).Byte(5)});
  // The battle number asks the server for the battle too; the combat query does not.
  gm.RunCommand(20);
  s.input.Confirm("7");
  EXPECT_EQ(s.Requests(), (std::vector<std::string>{Gm(7, 20), PayloadBuilder().Byte(150).Byte(3).Word(7)}));
  gm.RunCommand(21);
  s.input.Confirm("7");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(7, 20)});
  // The jump target survives the window for Alt+T.
  gm.RunCommand(2);
  s.input.Confirm("9");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(9, 3)});
  EXPECT_EQ(vr_GmTools.JumpTarget, 9);
}

TEST_F(GmTools, ARenameNameGoesWithTheLaterCommands) {
  TVQ_GMForm& gm = Window(81);
  gm.RunCommand(8);
  s.input.Confirm("7");
  s.input.Confirm("bob");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(7, 8, "bob")});
  gm.RunCommand(3);
  s.input.Confirm("9");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(9, 4, "bob")});
  // Commands 9 and 16 send at once and free the window.
  gm.RunCommand(16);
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(16, 16, "bob")});
  EXPECT_EQ(vr_GMForm, nullptr);
}

// Alt+T repeats the jump on the window's last jump target, and like every
// command request of the window it carries the name typed last.
TEST_F(GmTools, TheJumpHotKeyCarriesTheTypedName) {
  vdtest::ReceiveGameMasterFlag(1);
  Tvr_GameInputWorld game;
  s.ui.menus().World = &game;
  s.w.stage.Stage = 3;  // in the game
  TVQ_GMForm& gm = Window(81);
  gm.RunCommand(2);
  s.input.Confirm("9");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(9, 3)});
  s.ui.KeyDown('T', kAltShift);
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(9, 3)}) << "no name typed yet";
  gm.RunCommand(8);
  s.input.Confirm("7");
  s.input.Confirm("bob");
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(7, 8, "bob")});
  s.ui.KeyDown('T', kAltShift);
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Gm(9, 3, "bob")});
  s.ui.menus().World = nullptr;
  vdtest::ReceiveGameMasterFlag(0);
}

TEST_F(GmTools, ListsScrollAndStayInRangeWhenRefilled) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back(std::to_string(i));
  vr_LockForm = new TVQ_LockForm();
  s.ui.menus().RegisterForm(vr_LockForm);
  TVQ_LockForm& list = *vr_LockForm;
  list.Fill(lines);
  EXPECT_EQ(list.FShown, 12);
  for (int i = 0; i < 10; ++i) list.ScrollDown();
  EXPECT_EQ(list.FTopRow, 8);
  EXPECT_EQ(list.FThumb->Top, list.FThumb->MaxPos);
  list.Fill(std::vector<std::string>(lines.begin(), lines.begin() + 5));
  EXPECT_EQ(list.FTopRow, 0);
  EXPECT_EQ(list.FShown, 5);
  EXPECT_EQ(list.FThumb->Top, list.FThumb->MinPos);
}

TEST_F(GmTools, APickedManGetsTheSpecialChoice) {
  s.w.role.FMyId = 300;
  s.w.PlaceOwn(300, 100, 100);
  s.w.AddManAt(41, 120, 100);
  s.w.AddManAt(42, 130, 100, 1001);
  s.w.AddManAt(43, 140, 100);
  TVQ_GMForm& gm = Window(300);
  gm.RunCommand(5);  // the ids of the own map
  ASSERT_NE(vr_ShowAtrForm, nullptr);
  // Line k stands for the k-th man of the own map: the man on map 1001 is left out.
  const std::string head = G("玩家ID:");
  int32_t line43 = -1;
  for (int32_t k = 0; k < vr_ShowAtrForm->FCount; ++k) {
    const std::string& l = vr_ShowAtrForm->FLines[static_cast<size_t>(k)];
    EXPECT_NE(l.substr(0, head.size() + 2), head + "42");
    if (l.substr(0, head.size() + 2) == head + "43") line43 = k;
  }
  ASSERT_GE(line43, 0);
  vr_ShowAtrForm->PickMan(line43);
  EXPECT_EQ(vr_GmTools.PickedId, 43);
  ASSERT_NE(vr_SivoSelForm, nullptr);
  // A click that hits no choice closes the three windows and sends nothing.
  vr_SivoSelForm->LeftButtonDown(0, 0, 0);
  EXPECT_EQ(vr_SivoSelForm, nullptr);
  EXPECT_EQ(vr_ShowAtrForm, nullptr);
  EXPECT_EQ(vr_GMForm, nullptr);
  EXPECT_TRUE(s.Requests().empty());
}

}  // namespace gm_tools_test
