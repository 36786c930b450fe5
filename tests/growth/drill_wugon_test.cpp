// The practice window over the real event dispatcher, own character, prompts
// and request queue: the caps of event message 23, what may be typed for a
// row, giving points back, cancelling, the give-up question and the request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data_world_binding.h"
#include "data/data_world.h"
#include "data/kf_manager.h"
#include "features/economy/practice/pell_logout_study.h"
#include "features/growth/sivo_drill_wugon.h"
#include "platform/code_page.h"
#include "support/event_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace drill_wugon_test {

using P = vdtest::RequestPattern;

struct Cap {
  uint16_t skill, level;
  uint32_t proficiency;
};

// The message carries no count: after the leading 23 come records of eight bytes each, and the
// reader goes on until the payload ends.
std::string CapsPayload(const std::vector<Cap>& Caps) {
  vdtest::PayloadBuilder b;
  b.Byte(23);
  for (const Cap& c : Caps) b.Word(c.skill).Word(c.level).DWord(c.proficiency);
  return b.Bytes();
}

// The window works through globals, so the fixture points them at its own data and takes them back
// afterwards. The destructor closes the window and runs a frame before that, while the skill
// manager is still reachable.
class DrillWugon : public ::testing::Test {
 protected:
  DrillWugon() {
    BindDataWorld();
    vr_KFManager = &kf;
  }
  ~DrillWugon() override {
    if (vr_SivoDrillWugon) vr_SivoDrillWugon->Close();
    w.ui.Frame();
    vr_KFManager = nullptr;
    vd::InstallDataWorld({});
  }
  // The window as the practice item opens it.
  Tsivo_DrillWugon& Open(int32_t Kind) {
    // An open window is reused, so calling this again only changes the kind. The kind is set
    // before the list is filled because it decides which arts are listed.
    if (!vr_SivoDrillWugon) {
      vr_SivoDrillWugon = new Tsivo_DrillWugon();
      MenuHandler->RegisterForm(vr_SivoDrillWugon);
    }
    vr_SivoDrillWugon->SetKind(Kind);
    vr_SivoDrillWugon->FillSkillList();
    return *vr_SivoDrillWugon;
  }
  // This writes straight into the own character and tells the window nothing, so it has to come
  // before Open, which builds the rows.
  void Learn(size_t I, uint16_t Id, uint16_t Level, int32_t Proficiency) {
    LearnedSkillEntry& s = vr_Role1->FSkills[I];
    s.SkillId = Id;
    s.Level = Level;
    s.Proficiency = Proficiency;
  }
  // A click on row I (0-based) of the page.
  void ClickRow(Tsivo_DrillWugon& D, int32_t I) {
    const TRect r = D.RowBox(I);
    D.LeftButtonDown(0, r.Left + 1, r.Top + 1);
  }

  vdtest::EventWorld w;
  TVQ_KFManager kf;
};

TEST_F(DrillWugon, CapsSetWhatMayBeTyped) {
  Learn(0, 1001, 195, 9000);
  struct Case {
    int32_t kind;
    std::string prompt;
  } cases[] = {
      {3, GBK("    请输入熟练度    可输入点数:0..") + "501"},
      {0, GBK("    请输入武技值    可输入点数:0..") + "6"},
      {9, GBK("    请输入熟练度    可输入点数:0..") + "2000000"},  // 1001 is not among kind 9's arts
  };
  Tsivo_DrillWugon& d = Open(0);
  // Skill 1001 is the first row of the window but the second record of the message, so a cap has
  // to be matched by skill id and not by position.
  ASSERT_TRUE(w.Send(50, CapsPayload({{2000, 5, 0}, {1001, 196, 9500}})));
  EXPECT_EQ(d.FCaps[1].SkillId, 1001);
  for (const Case& c : cases) {
    // Sent also empties the queue, so the next check sees only the request made by opening the
    // window.
    w.Sent();
    Open(c.kind);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x31).Byte(0x10).Build()});
    if (c.kind == 9) {
      EXPECT_EQ(d.FRowCount, 0) << "kind 9 lists only its own arts";
      // With no row to click, this case ends before its prompt text is compared.
      continue;
    }
    ClickRow(d, 0);
    EXPECT_EQ(w.prompt.FPrompt, c.prompt) << c.kind;
    w.prompt.Cancel();
    EXPECT_EQ(w.LastNotice(), GBK("请输入正确数量"));
    EXPECT_EQ(d.FAlloc[0].Points, 0);
    EXPECT_TRUE(d.Visible);
  }
}

// Kind 1 starts with a pool of 2500000. A share of 300000 leaves 2200000, and a second click on
// the row returns it before asking. The refused 2600000 therefore leaves the row at 0 and does not
// restore the earlier share.
TEST_F(DrillWugon, ChoosingARowAgainGivesItsPointsBack) {
  Learn(0, 1001, 50, 0);
  Tsivo_DrillWugon& d = Open(1);
  ASSERT_TRUE(w.Send(50, CapsPayload({{1001, 200, 0}})));
  ClickRow(d, 0);
  w.prompt.Confirm("300000");
  EXPECT_EQ(d.FPool, 2200000);
  ClickRow(d, 0);
  EXPECT_EQ(d.FPool, 2500000) << "the earlier share is back before the prompt";
  EXPECT_EQ(w.prompt.FPrompt, GBK("    请输入熟练度    可输入点数:0..") + "2500000");
  w.prompt.Confirm("2600000");
  EXPECT_EQ(d.FAlloc[0].Points, 0) << "more than the most is refused";
}

// The two shares use 300005 of the pool of 2500000, and the remainder is what triggers the
// question. Rows without points, here 1500, are left out of the request.
TEST_F(DrillWugon, OkSendsAllSharesAfterTheGiveUpQuestion) {
  Learn(0, 1001, 50, 0);
  Learn(1, 1500, 300, 0);  // at its cap
  Learn(2, 1102, 50, 0);
  Tsivo_DrillWugon& d = Open(1);
  ASSERT_TRUE(w.Send(50, CapsPayload({{1001, 200, 0}, {1500, 300, 0}, {1102, 200, 0}})));
  ClickRow(d, 1);
  EXPECT_EQ(w.LastNotice(), GBK("该武功等级已达上限.."));
  ClickRow(d, 0);
  w.prompt.Confirm("300000");
  ClickRow(d, 2);
  w.prompt.Confirm("5");
  w.Sent();

  d.OkClick();
  EXPECT_EQ(w.confirm.Prompt, GBK("确定要放弃剩余熟练度？"));
  w.confirm.CancelClick();
  EXPECT_TRUE(w.Sent().empty());
  ASSERT_EQ(vr_SivoDrillWugon, &d) << "no keeps the window and its shares";
  EXPECT_EQ(d.FAlloc[0].Points, 300000);

  // The shares survived the refusal, so a second OK sends them without anything being typed again.
  d.OkClick();
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(),
            std::vector<std::string>{P().Byte(0x31).Byte(0x5C).Word(1001).DWord(300000).Word(1102).DWord(5).Build()});
  EXPECT_EQ(w.LastNotice(), GBK("使用「武学全书(满)」"));
  EXPECT_EQ(vr_SivoDrillWugon, nullptr);
}

// Ids run from 1000 to 1050 while a window holds fifty caps, so index 49 keeps 1049 and the next
// record throws. The logout study window receives caps only as long as no practice window is open.
TEST_F(DrillWugon, CapsBeyondFiftyEndTheMessageAndGoElsewhereWithoutTheWindow) {
  std::vector<Cap> caps;
  for (uint16_t i = 0; i < 51; ++i) caps.push_back({static_cast<uint16_t>(1000 + i), 10, 0});
  TPell_LogoutStudy study;
  vr_PellLogoutStudy = &study;
  EXPECT_FALSE(w.Send(50, CapsPayload(caps))) << "record 51 is a range error";
  EXPECT_EQ(study.FCaps[49].SkillId, 1049) << "the records before it stay";
  Tsivo_DrillWugon& d = Open(2);
  ASSERT_TRUE(w.Send(50, CapsPayload({{7, 8, 9}})));
  EXPECT_EQ(d.FCaps[0].SkillId, 7);
  EXPECT_EQ(study.FCaps[0].SkillId, 1000) << "the practice window takes them first";
  // The study window lives on this stack frame, so the global must let go of it.
  vr_PellLogoutStudy = nullptr;
}

}  // namespace drill_wugon_test
