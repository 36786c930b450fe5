// The travel and finder items used from the bag: the person finder's prompt,
// the place prompt of the travel scrolls, the recall item's menu (remember
// here after a question, or travel to the remembered place) and the
// restoring doll's question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_suggestions.h"
#include "platform/code_page.h"
#include "support/item_use_world.h"
#include "support/request_pattern.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/now_time.h"
#include "windows/items/marn_form.h"
#include "world/own/item_use_gates.h"
#include "world/own/man_travel_art.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

class TravelItemRows : public ::testing::Test {
 protected:
  TravelItemRows()
      : w({MakeUseItem(48021, 18), MakeUseItem(48022, 18), MakeUseItem(58117, 18), MakeUseItem(58118, 18),
           MakeUseItem(37114, 18)}) {
    w.PlaceOwnMan(400, 300);
    w.scene.FMapId = 1000;  // a place that may be remembered
    w.Take();
  }
  ~TravelItemRows() override {
    if (vr_MarnTextInputForm) {
      if (MenuHandler) MenuHandler->UnregisterForm(vr_MarnTextInputForm);
      delete vr_MarnTextInputForm;
      vr_MarnTextInputForm = nullptr;
    }
  }
  void Use(uint16_t Id, uint8_t Byte = 1) {
    const auto [bag, index] = w.Give(Id, 0, Byte);
    w.RightClick(bag, index);
  }
  ItemUseWorld w;
  TMarn_Form& f = w.choice;
};

TEST_F(TravelItemRows, TheRecallMenuRemembersAfterItsQuestionOrTravels) {
  Use(58118);
  EXPECT_EQ(w.Take().size(), 1u) << "the item's own use follows the menu, as for its kind";
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.FLines, (Lines{GBK("1.记忆此地"), GBK("2.使用") + "item58118"}));
  EXPECT_EQ(f.FTitle, "item58118");
  ASSERT_TRUE(f.OnChoose);
  f.OnChoose(1);
  EXPECT_EQ(w.Question(), GBK("您想记忆这个地点吗？"));
  w.confirm.OkClick();
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0x99).Byte(31).Byte(0).Build()}));
  f.OnChoose(2);
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0x99).Byte(32).Byte(0).Build()}));
  // A map that cannot be remembered refuses before asking.
  w.scene.FMapId = 1001;
  f.OnChoose(1);
  EXPECT_EQ(w.Notices().back(), GBK("无法记忆这个地点"));
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(TravelItemRows, TravelScrollsAskForThePlaceInTheirOwnPrompt) {
  Use(58117);
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(static_cast<int>(vr_MarnTextInputForm->Kind), 5);
  EXPECT_EQ(vr_MarnTextInputForm->Prompt, GBK("请选择欲到达之地点"));
}

// The scroll's entry byte stays with the command panel until the flight the
// server starts for the own man lands: the landing request names the chosen
// place and that byte.
TEST_F(TravelItemRows, TheScrollsByteGoesWithTheLandingRequest) {
  Use(48022, 5);
  w.Take();
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  vr_MarnTextInputForm->EditBox->SetText(PlaceName(12));
  vr_MarnTextInputForm->OkClick();
  EXPECT_EQ(w.Take(), (Requests{P().Byte(0x99).Byte(34).Byte(3).Build()}));
  SetManKungFuState(w.ownMan, 1, 0);
  Requests sent;
  for (int frame = 0; frame < 500 && sent.empty(); ++frame) {
    vr_NowTime += 20;
    w.ownMan.Update();  // the man table's step of the own man
    sent = w.Take();
  }
  EXPECT_EQ(sent, (Requests{P().Byte(0x99).Byte(30).Byte(12).Byte(5).Build()}));
}

// The scroll's place prompt with the game's lists: a press on a tab's caption
// lists the places of the tab and puts the first in the edit box, and OK
// travels to that place's index.
TEST_F(TravelItemRows, EachPlaceTabListsItsPlacesAndAPickTravelsThere) {
  TMarn_TextInputForm::SuggestionSource = GameSuggestions;  // as the game stage binds it
  struct Row {
    const char* caption;
    int32_t tab, count, first;
  };
  const Row rows[] = {{"城镇", 0, 21, 1},     {"门派", 1, 20, 22},     {"总坛", 2, 7, 42},
                      {"练功山洞", 3, 8, 49}, {"著名地点", 4, 14, 57}, {"(不分类)", 5, 75, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caption);
    Use(48022, 5);
    w.Take();
    ASSERT_NE(vr_MarnTextInputForm, nullptr);
    TMarn_TextInputForm& prompt = *vr_MarnTextInputForm;
    const TRect caption = TMarn_TextInputForm::TabRect(r.tab);
    prompt.LeftButtonDown(0, caption.Left + 2, caption.Top + 2);
    EXPECT_EQ(prompt.Tab, r.tab);
    ASSERT_NE(prompt.Suggestions, nullptr);
    EXPECT_EQ(static_cast<int32_t>(prompt.Suggestions->size()), r.count);
    EXPECT_EQ(prompt.EditBox->Text, PlaceName(r.first));
    prompt.OkClick();
    EXPECT_EQ(w.Take(), (Requests{P().Byte(0x99).Byte(34).Byte(3).Build()}));
    SetManKungFuState(w.ownMan, 1, 0);
    Requests sent;
    for (int frame = 0; frame < 500 && sent.empty(); ++frame) {
      vr_NowTime += 20;
      w.ownMan.Update();
      sent = w.Take();
    }
    EXPECT_EQ(sent, (Requests{P().Byte(0x99).Byte(30).Byte(static_cast<uint8_t>(r.first)).Byte(5).Build()}));
    w.menus.ProcessQueues();
  }
  TMarn_TextInputForm::SuggestionSource = nullptr;
}

TEST_F(TravelItemRows, TheFinderAsksForANameAndTheDollForConfirmation) {
  Use(48021, 7);
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入要寻找的人"));
  // Nobody of that name is on line.
  w.textInput.Confirm("Nobody");
  EXPECT_EQ(w.Notices().back(), GBK("此人目前不在线上"));
  EXPECT_TRUE(w.Take().empty());

  // Without an ancient weapon the doll is refused before its question.
  Use(37114);
  EXPECT_EQ(w.Notices().back(), GBK("请先装备上古武器"));
}

}  // namespace
}  // namespace vdtest
