// The sect lists' actions: goods taken piece by piece or by a quantity, the
// expel vote, the punishment list and the trainee expulsion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/choice_sect_world.h"
#include "support/list_payloads.h"
#include "support/request_pattern.h"
#include "ui/marn_scroll_bar.h"
#include "windows/items/list_window_actions.h"
#include "world/people/faction_manager.h"

namespace vdtest {
namespace {

using Lines = std::vector<std::string>;
using Requests = std::vector<std::string>;

// Drives the sect lists through one choice window: Fill delivers a server payload that builds the
// lines, Pick clicks a line counted from 1, and the prompt or confirm box answers where one opens.
// Each test then compares the window's lines and values with the requests collected by Sent, which
// also empties the queue, so a later check sees only newer requests. Taking goods needs Officer
// called first; without it a pick sends nothing.
class SectActions : public ::testing::Test, public ChoiceSectWorld {
 protected:
  // The own character is an officer of sect 3: he may take goods.
  void Officer() { factions.FactionAt(factions.IndexOfFaction(3))->FOfficers[7] = 5000; }
  static std::string Take(uint16_t id, uint16_t value, uint8_t byte, uint16_t count) {
    return RequestPattern().Byte(161).Byte(18).Word(id).Word(value).Byte(byte).Word(count).Build();
  }
};

TEST_F(SectActions, PiecesAndQuantitiesOfTheGoods) {
  Officer();
  struct Case {
    const char* name;
    uint16_t count;
    int32_t asked;  // 0: one piece by the pick; else the quantity answered
    std::string line;
    uint16_t sentCount;
  };
  // The quantity path caps the answer at the stock: 9 asked of 5 held sends 5 and drops the line.
  // The count's form shows which path rewrote it: "x 4" after a single piece, "X2" after a
  // quantity.
  const Case cases[] = {
      {"one of five", 5, 0, "item7" + std::string(15, ' ') + "x 4", 1},
      {"three of five", 5, 3, "item7" + std::string(15, ' ') + "X2", 3},
      {"more than held is all", 5, 9, "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second entry is there so that one line is left when item 7 is used up.
    Fill(191, 17, SchoolGoodsPayload({{7, 2, 5, c.count}, {12, 0, 1, 1}}));
    if (c.asked == 0) {
      Pick(1);
    } else {
      Pick(1, platform::MouseButton::Right);
      prompt->Confirm(std::to_string(c.asked));
    }
    if (c.line.empty())
      EXPECT_EQ(form->FLines.size(), 1u);
    else
      EXPECT_EQ(form->FLines[0], c.line);
    EXPECT_EQ(Sent(), Requests{Take(7, 2, 5, c.sentCount)});
    EXPECT_TRUE(form->FHighlight);
    form->CloseChoice();
  }
}

TEST_F(SectActions, TheLastPieceTakesTheLineAndMovesAScrolledListUp) {
  Officer();
  std::vector<GoodsEntry> goods;
  for (uint16_t i = 0; i < 30; ++i) goods.push_back({7, i, 1, static_cast<uint16_t>(i == 25 ? 1 : 2)});
  Fill(191, 17, SchoolGoodsPayload(goods));
  ASSERT_NE(form->FScrollBar, nullptr);
  form->FScrollBar->TopRow = 3;
  SectGoodsTakeOne(*form, 26);
  EXPECT_EQ(form->FLines.size(), 29u);
  EXPECT_EQ(form->FValues.size(), 29u);
  // The entry built with i = 26 has moved up into index 25, so the texts shift together with the
  // lines.
  EXPECT_EQ(form->FValueTexts[25], "7@26@1");
  EXPECT_EQ(form->FScrollBar->TopRow, 2);
  EXPECT_EQ(Sent(), Requests{Take(7, 25, 1, 1)});
}

TEST_F(SectActions, QuantityPromptCancelledOrEmptyLeavesTheLine) {
  Officer();
  Fill(191, 17, SchoolGoodsPayload({{7, 2, 5, 5}}));
  for (const char* answer : {"", "0"}) {
    Pick(1, platform::MouseButton::Right);
    prompt->Confirm(answer);
  }
  Pick(1, platform::MouseButton::Right);
  prompt->Cancel();
  EXPECT_EQ(form->FLines[0], "item7" + std::string(15, ' ') + "X 5");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SectActions, AMemberWhoMayNotTakeOnlySeesTheTooltip) {
  Fill(191, 17, SchoolGoodsPayload({{7, 2, 5, 9}}));
  Pick(1);
  EXPECT_TRUE(Sent().empty());
  ShowLineItemTip(*form, 0);
  EXPECT_EQ(tooltip.FItemId, 7);
  EXPECT_EQ(tooltip.FX, 210);
  EXPECT_EQ(tooltip.FY, 80);
}

TEST_F(SectActions, ASecondVoteOnTheSameMemberIsRefused) {
  Fill(191, 43, BlacklistPayload(12, {{7, "abc", 3, 4, 1}}));
  Pick(1);
  EXPECT_EQ(confirm->Prompt, GBK("确定要投同意开除") + "abc");
  confirm->OkClick();
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(161).Byte(35).DWord(7).Build()});
  // Columns 40 to 45 hold the right-aligned vote count; the payload's 4 has become 5 without a new
  // list from the server.
  EXPECT_EQ(form->FLines[0].substr(40, 6), "     5");
  // The text turns to "0" once the vote is cast, and the next pick is refused with a notice
  // instead of a question.
  EXPECT_EQ(form->FValueTexts[0], "0");
  Pick(1);
  EXPECT_EQ(Notices(), Lines{GBK("此人已投过或无权投票")});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SectActions, PunishmentAndTraineeLists) {
  Fill(191, 49, PunishmentPayload({{"abc", 1}}));
  form->FYesButton->OnClick();
  EXPECT_FALSE(form->FShown);
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(161).Byte(5).Build()});

  // The question names the player known to the world, "t150", rather than the payload's "m1".
  AddPlayer(150, "t150");
  AddPlayer(100, "t100");
  Fill(185, 47, SchoolMembersPayload({{150, "m1", 0}, {100, "m2", 0}}));
  ASSERT_EQ(form->FLines.size(), 2u);
  Pick(1);
  EXPECT_EQ(confirm->Prompt, GBK("确定要开除") + "t150");
  confirm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(form->FLines.size(), 2u);
  Pick(2);
  confirm->OkClick();
  // The second line carries id 100, so that id is sent and only 150 remains.
  EXPECT_EQ(Sent(), Requests{RequestPattern().Byte(153).Byte('*').DWord(100).Build()});
  EXPECT_EQ(form->FValues, std::vector<int32_t>{150});
}

}  // namespace
}  // namespace vdtest
