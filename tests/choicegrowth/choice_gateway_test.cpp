// The real client over TCP on the headless host, in the world on map 1000:
// a reward picked from a reward box and a destroy count typed into the
// number prompt reach the gateway byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/choice_growth_world.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/items/choice_item_use.h"
#include "windows/items/choice_tools.h"
#include "windows/items/marn_form.h"

namespace {

using vdtest::RequestPattern;

class ChoiceGrowthGateway : public vdtest::ShellFixture {
 protected:
  // A left click on line Line (1-based) of the shown choice window.
  void PickLine(TMarn_Form& list, int32_t Line) {
    const TRect row = list.RowRect(Line - 1);
    list.LeftButtonDown(0, row.Left + 1, row.Top + 1);
  }
};

TEST_F(ChoiceGrowthGateway, RewardPickAndDestroyCountArriveByteExact) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_MarnForm, nullptr);
  ASSERT_NE(vr_TextInputForm, nullptr);
  const vdtest::ScopedItemRecords items({vdtest::MakeNamedItem(30001, "r1"), vdtest::MakeNamedItem(30002, "r2"),
                                         vdtest::MakeNamedItem(30003, "r3"),
                                         vdtest::MakeRewardBox(50100, {{30001, 1}, {30002, 2}, {30003, 3}})});
  gw.TakeReceived();
  TMarn_Form& list = *vr_MarnForm;

  // The reward box's list, its third reward picked.
  ShowRewardBox(list, 50100);
  Frame();
  ASSERT_TRUE(list.FShown);
  ASSERT_EQ(list.FLines.size(), 3u);
  PickLine(list, 3);
  EXPECT_EQ(AwaitRequests(gw, 0xA2),
            std::vector<std::string>{RequestPattern().Byte(0xA2).Byte(0x33).Word(50100).Byte(3).Build()});

  // The destruction list: 12 pieces of item 31002, 7 typed into the prompt.
  list.SetBounds(280, 140, 295, 326);
  list.AddLine("a");
  list.FValues = {12};
  list.FValues2 = {31002};
  list.FValueTexts = {"a"};
  list.OnChoose = [&list](int32_t Index) { AskDestroyCount(list, Index); };
  list.ShowChoice(kMarnListMode);
  Frame();
  PickLine(list, 1);
  ASSERT_EQ(MenuHandler->FModalForm, vr_TextInputForm);
  vr_TextInputForm->Confirm("7");
  EXPECT_EQ(AwaitRequests(gw, 0x31),
            std::vector<std::string>{RequestPattern().Byte(0x31).Byte(0x5D).Word(31002).Word(7).Build()});
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
