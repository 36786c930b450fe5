// The running client over the loopback gateway: the name prompt's
// suggestions (the persons a logistics authorisation may be taken from, the
// travel prompt's place tabs) and the help window's last page, which leads
// on to the guide pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/marn_simulate.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/tolv_vi_express.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/new_info_form.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"

namespace prompt_gateway {

class PromptGateway : public vdtest::ShellFixture {
 protected:
  // The prompt's list as it stands.
  static std::vector<std::string> Suggested() {
    return vr_MarnTextInputForm && vr_MarnTextInputForm->Suggestions ? *vr_MarnTextInputForm->Suggestions
                                                                     : std::vector<std::string>{};
  }
  // A click inside the rectangle R of the screen.
  void ClickIn(const TRect& R) { ClickAt(R.Left + 2, R.Top + 2); }
};

TEST_F(PromptGateway, TheRevokePromptOffersThePersonsAlreadyAuthorised) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  // The portable logistics menu (as item 58519 opens it): its third line
  // asks for the users list to take an authorisation back.
  vr_VIExpress = new Ttolv_VIExpress();
  MenuHandler->RegisterForm(vr_VIExpress);
  vr_VIExpress->ChooseLine(2);
  EXPECT_EQ(AwaitRequests(gw, 158), (std::vector<std::string>{vdtest::Bytes({158, 47})}));
  gw.SendMessage(188, vdtest::PayloadBuilder().Byte(53).LText("Ann").LText("Bob"));
  ASSERT_TRUE(FramesUntil([] { return vr_MarnTextInputForm != nullptr; }));
  EXPECT_EQ(vr_MarnTextInputForm->Kind, 6);
  EXPECT_EQ(vr_MarnTextInputForm->Prompt, GBK("请输入对方姓名(取消授权)"));
  EXPECT_EQ(Suggested(), (std::vector<std::string>{"Ann", "Bob"}));
  vr_MarnTextInputForm->CancelClick();
}

// The own name, in whatever letter case the player types it, is refused as
// the player table looks names up; another name is sent.
TEST_F(PromptGateway, TheRevokePromptRefusesTheOwnNameInAnyLetterCase) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  const struct {
    const char* typed;
    bool refused;
  } rows[] = {{"Hero", true}, {"hERO", true}, {"Bob", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    vr_HighLevelSkill->FCentreListMode = 2;
    gw.SendMessage(188, vdtest::PayloadBuilder().Byte(53).LText("Bob"));
    ASSERT_TRUE(FramesUntil([] { return vr_MarnTextInputForm != nullptr; }));
    vr_NoteForm->FNotices.clear();
    vr_MarnTextInputForm->EditBox->SetText(r.typed);
    vr_MarnTextInputForm->OkClick();
    const std::vector<std::string> sent = AwaitRequests(gw, 158, 1, r.refused ? 5 : 500);
    bool notice = false;
    for (const Tvr_NoteForm::Notice& n : vr_NoteForm->FNotices) notice = notice || n.Text == GBK("不能授权给自己");
    EXPECT_EQ(notice, r.refused);
    EXPECT_EQ(sent, r.refused ? std::vector<std::string>{}
                              : std::vector<std::string>{vdtest::Bytes({158, 43, 2, 'B', 'o', 'b'})});
  }
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(PromptGateway, EachPlaceTabListsItsSliceOfThePlaces) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The travel prompt as the travel items open it.
  vr_MarnTextInputForm = new TMarn_TextInputForm(5);
  MenuHandler->RegisterForm(vr_MarnTextInputForm);
  vr_MarnTextInputForm->AskText(GBK("请选择欲到达之地点"), nullptr);
  Frame();
  const std::vector<std::string> towns = Suggested();
  ASSERT_EQ(towns.size(), 21u) << "the towns";
  EXPECT_EQ(towns.front(), GBK("地点01"));
  EXPECT_EQ(towns.back(), GBK("地点21"));
  ClickIn(TMarn_TextInputForm::TabRect(5));
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  const std::vector<std::string> places = Suggested();
  ASSERT_EQ(places.size(), 75u);
  EXPECT_EQ(places.front(), GBK("地点01"));
  EXPECT_EQ(places.back(), GBK("地点75"));
  EXPECT_EQ(vr_MarnTextInputForm->EditBox->Text, GBK("地点01")) << "the first place is picked";
  ClickIn(TMarn_TextInputForm::TabRect(2));
  const std::vector<std::string> headquarters = Suggested();
  ASSERT_EQ(headquarters.size(), 7u) << "the headquarters";
  EXPECT_EQ(headquarters.front(), GBK("地点42"));
  EXPECT_EQ(vr_MarnTextInputForm->EditBox->Text, GBK("地点42"));
  vr_MarnTextInputForm->CancelClick();
}

TEST_F(PromptGateway, TheLastHelpPageLeadsOnToTheGuide) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_CommandForm, nullptr);
  const uint8_t followUp = vr_CommandForm->FGuideFollowUp;
  OpenNewInfoForm();
  Frame();
  ASSERT_NE(vr_NewInfoForm, nullptr);
  Tvr_NewInfoForm& help = *vr_NewInfoForm;
  for (const int32_t topic : {11, Tvr_NewInfoForm::kGuideTopic}) {
    SCOPED_TRACE(topic);
    const TRect caption = Tvr_NewInfoForm::TopicRect(topic);
    ClickAt(help.Left + caption.Left + 5, help.Top + caption.Top + 5);
    ASSERT_EQ(help.Topic, topic);
    // The OK button takes a press again once its pressed picture is over.
    ASSERT_TRUE(FramesUntil([&] { return help.OkButton->Frame == 0; }));
    help.OkButton->LeftButtonDown(0, 0, 0);  // OK
    ASSERT_TRUE(FramesUntil([&] { return help.ShowingPage; }, 50));
    ClickAt(400, 300);  // the page closes
    Frame();
    EXPECT_FALSE(help.ShowingPage);
    const bool last = topic == Tvr_NewInfoForm::kGuideTopic;
    EXPECT_EQ(vr_Simulate != nullptr, last);
    EXPECT_EQ(help.Visible != 0, !last);
  }
  EXPECT_EQ(vr_CommandForm->FGuideFollowUp, followUp) << "the guide from the help sets no follow-up";
}

}  // namespace prompt_gateway
