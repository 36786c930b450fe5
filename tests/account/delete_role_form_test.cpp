// The protected-action confirmation: the two layouts, the request of each
// action with its bytes (upper-cased codes, one-byte lengths, the actions
// without the code's length), the skill forgetting of action 3, the
// migration text of action 8, and the window that is gone after OK.
#include "windows/control/delete_role_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/forgetting/del_skill_form.h"
#include "platform/code_page.h"
#include "support/account_world.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/editor.h"

namespace {

using vdtest::kEnterKey;
using vdtest::kTabKey;

class DeleteRoleFormTest : public ::testing::Test {
 protected:
  Tvr_DeleteRoleForm& Open(int32_t action) {
    Tvr_DeleteRoleForm& form = env.Make(vr_DeleteRoleForm);
    form.OpenForAction(action);
    env.ui.Frame();
    return form;
  }
  // Types both codes; Enter in the second-code editor is OK.
  void Confirm(Tvr_DeleteRoleForm& form, const std::string& password, const std::string& code) {
    env.Fill(form.PasswordEdit, password);
    env.Key(kEnterKey);
    env.Type(code);
    env.Key(kEnterKey);
  }
  vdtest::AccountWorld env;
};

// One length byte followed by the text: "PASS1" becomes the byte 5 and five characters.
std::string CodeField(const std::string& s) {
  return std::string(1, static_cast<char>(s.size())) + s;
}

TEST_F(DeleteRoleFormTest, EachActionSendsItsBytes) {
  const std::string pw = CodeField("PASS1"), code = CodeField("CODE9");
  struct Case {
    int32_t action;
    std::string head;  // the request's bytes before the codes
    std::string tail;  // the codes and what follows
  };
  // Actions 1 and 7 send the second code without its length, so there it simply runs to the end of
  // the request. Action 8 adds the migration text after the code, also without a length.
  const std::vector<Case> cases = {
      {1, vdtest::Bytes({51, 1}), pw + "CODE9"},  {4, vdtest::Bytes({152, 13}), pw + code},
      {5, vdtest::Bytes({153, 19}), pw + code},   {6, vdtest::Bytes({163, 16}), pw + code},
      {7, vdtest::Bytes({164, 5}), pw + "CODE9"}, {8, vdtest::Bytes({49, 73}), pw + code + GBK("迁往新区")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Set afresh for every row, so the check after the loop depends on action 8 staying the last
    // one. With another action at the end the text would still be there.
    env.choice->FMigrationText = GBK("迁往新区");
    Tvr_DeleteRoleForm& form = Open(c.action);
    Confirm(form, "pass1", "code9");
    const auto sent = env.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.head + c.tail);
    EXPECT_EQ(vr_DeleteRoleForm, nullptr);
    env.ui.Frame();
  }
  EXPECT_TRUE(env.choice->FMigrationText.empty()) << "action 8 empties the migration text";
}

TEST_F(DeleteRoleFormTest, LeavingTheSchoolCarriesASerial) {
  Tvr_DeleteRoleForm& form = Open(2);
  Confirm(form, "Pw", "c0de");
  const auto sent = env.Take();
  ASSERT_EQ(sent.size(), 1u);
  // One byte for the request number, four for the serial, three for "PW" and five for "C0DE", each
  // code with its length byte: 13 in all.
  ASSERT_EQ(sent[0].size(), 1u + 4 + 3 + 5);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 103);
  EXPECT_EQ(sent[0].substr(5), CodeField("PW") + CodeField("C0DE"));
  // The serial is read after the request went out, so the sender must still report the value that
  // this request carried.
  EXPECT_EQ(sent[0].substr(1, 4), vdtest::PayloadBuilder().Int(env.world.sender.GetSerial()).Bytes());
}

TEST_F(DeleteRoleFormTest, ForgettingSkills) {
  struct Case {
    const char* name;
    std::string art;
    std::vector<std::string> lines;
    // The chosen art makes one request 106 and every life skill one request 160 after it. Without
    // an art the 106 is left out, and without life skills the 106 stands alone.
    std::vector<uint8_t> codes;  // first byte of each request
  };
  const std::vector<Case> cases = {
      {"art and two life skills", GBK("太极拳"), {GBK("采矿"), GBK("钓鱼")}, {106, 160, 160}},
      {"no art chosen", "", {GBK("采矿")}, {160}},
      {"empty life-skill list", GBK("太极拳"), {}, {106}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Action 3 takes its picks from the forget-skill window, which therefore has to exist and be
    // filled in before the confirmation.
    TVQ_DelSKillForm& skills = env.Make(vr_DelSkillForm);
    skills.FRequestText = c.art;
    // Comes back as the second byte of request 106, whereas request 160 carries 5 there whatever
    // the mode.
    skills.FMode = 7;
    skills.FCraftPicks = c.lines;
    Tvr_DeleteRoleForm& form = Open(3);
    EXPECT_EQ(form.FPrompt, GBK("删除技能"));
    Confirm(form, "ab", "cd");
    const auto sent = env.Take();
    ASSERT_EQ(sent.size(), c.codes.size());
    // Moves on only with a request 160, so that the life skills are matched in their order even
    // when an art request comes first.
    size_t line = 0;
    for (size_t i = 0; i < sent.size(); ++i) {
      // Where char is signed, 160 would be a negative value; the cast makes it comparable with the
      // expected byte.
      EXPECT_EQ(static_cast<uint8_t>(sent[i][0]), c.codes[i]);
      if (c.codes[i] == 106)
        EXPECT_EQ(sent[i], vdtest::Bytes({106, 7}) + CodeField("AB") + CodeField("CD") + c.art);
      else
        EXPECT_EQ(sent[i], vdtest::Bytes({160, 5}) + CodeField("AB") + CodeField("CD") + c.lines[line++]);
    }
    EXPECT_EQ(vr_DelSkillForm, nullptr) << "the forget-skill window goes";
    env.ui.Frame();
  }
}

TEST_F(DeleteRoleFormTest, LayoutsAndPrompts) {
  Tvr_DeleteRoleForm& form = Open(1);
  EXPECT_TRUE(form.InDeleteRoleLayout());
  EXPECT_EQ(form.FPrompt, GBK("！！！删除角色将丧失所有资料(含物流中心物品)"));
  // Deleting a role sets both editors 25 lower than the other layout does (105 and 159 against 80
  // and 134) and the OK button 10 lower (196 against 186).
  EXPECT_EQ(form.PasswordEdit->Top, 105);
  EXPECT_EQ(form.CodeEdit->Top, 159);
  EXPECT_EQ(form.OkButton->Top, 196);
  env.ui.Frame();
  const TPoint o = form.GetClientOrigin();
  const int idx = env.ui.canvas().FirstIndexOfText(form.FPrompt);
  ASSERT_GE(idx, 0);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].x, o.X + 30);
  EXPECT_EQ(env.ui.canvas().ops[static_cast<size_t>(idx)].y, o.Y + 15);

  // Cancel keeps the window; the next action is back in the upper layout.
  env.Fill(form.PasswordEdit, "typed");
  env.Press(form.CancelButton);
  env.ui.Frames(15);
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(vr_DeleteRoleForm, &form);
  EXPECT_TRUE(env.ui.menus().IsRegistered(&form));
  EXPECT_TRUE(form.PasswordEdit->Text.empty()) << "nothing typed waits in the hidden window";
  EXPECT_EQ(form.FPrompt, GBK("！！！删除角色将丧失所有资料(含物流中心物品)")) << "the last prompt stays";
  // The same window object is opened again, so every control moved for action 1 has to be put
  // back.
  form.OpenForAction(2);
  EXPECT_TRUE(form.Visible);
  EXPECT_FALSE(form.InDeleteRoleLayout());
  EXPECT_EQ(form.PasswordEdit->Top, 80);
  EXPECT_EQ(form.CodeEdit->Top, 134);
  EXPECT_EQ(form.OkButton->Top, 186);
  EXPECT_EQ(form.FPrompt, GBK("你确定要背叛师门？"));
  EXPECT_EQ(env.ui.menus().FFocus, form.PasswordEdit);
  EXPECT_TRUE(env.Take().empty());
}

TEST_F(DeleteRoleFormTest, KeysAndAFreshWindowAfterOk) {
  Tvr_DeleteRoleForm& form = Open(6);
  EXPECT_EQ(form.FPrompt, GBK("请输入密码及暗码"));
  env.Key(kTabKey);
  EXPECT_EQ(env.ui.menus().FFocus, form.CodeEdit);
  env.Key(kTabKey);
  EXPECT_EQ(env.ui.menus().FFocus, form.PasswordEdit);
  env.Fill(form.PasswordEdit, "abc");
  env.Fill(form.CodeEdit, "def");
  env.Press(form.OkButton);
  // Overwritten before the window goes.
  EXPECT_EQ(form.PasswordEdit->Text.size(), 12u);
  EXPECT_EQ(form.CodeEdit->Text.size(), 12u);
  EXPECT_EQ(form.PasswordEdit->Text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
  EXPECT_EQ(form.CodeEdit->Text.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(vr_DeleteRoleForm, nullptr);
  env.ui.Frame();
  EXPECT_FALSE(env.ui.menus().IsRegistered(&form));
  // With the pointer cleared, Make builds a new window, so neither the typed codes nor the filler
  // can show up in it.
  Tvr_DeleteRoleForm& next = env.Make(vr_DeleteRoleForm);
  next.OpenForAction(5);
  EXPECT_TRUE(next.PasswordEdit->Text.empty());
  EXPECT_EQ(next.FAction, 5);
  // The one request is that of action 6; opening the window for action 5 sends nothing by itself.
  EXPECT_EQ(env.Take().size(), 1u);
}

}  // namespace
