// The store lists of the choice window: the safe box with its code dialog,
// the logistics centre and the cabinets with their capacity tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/professions/sivo_save_stuff_form.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "platform/code_page.h"
#include "support/choice_box_world.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "ui/menu_handler.h"
#include "windows/items/choice_storage.h"

namespace vdtest {
namespace {

using Requests = std::vector<std::string>;
using Texts = std::vector<std::string>;

constexpr uint16_t kCoat = 2001;   // weight 5, full byte 90
constexpr uint16_t kStone = 2002;  // kind byte 9: stays out of the logistics centre
constexpr uint16_t kHerb = 2003;   // weight 0

std::vector<Item3Record> StoreItems() {
  Item3Record coat = MakeKindItem(kCoat, 1, 5, 90);
  Item3Record stone = MakeKindItem(kStone, 3);
  // This class is what the logistics centre refuses; the coat and the herb keep the one
  // MakeKindItem gave them.
  stone.TradeClass = 9;
  Item3Record herb = MakeKindItem(kHerb, 3);
  return {coat, stone, herb};
}

// Builds a withdrawal without its quantity, which the caller appends: a single byte 1 for one
// piece, a 16-bit word for a typed count.
std::string CabinetTake(uint8_t kind, uint16_t id, uint16_t value, uint8_t byte) {
  return RequestPattern().Byte(0x31).Byte(0x78).Byte(kind).Word(id).Word(value).Byte(byte).Build();
}

class StoreLists : public ::testing::Test, public ChoiceBoxWorld {
 protected:
  StoreLists() : records(StoreItems()) {
    // An entry holds the item id, a value, a byte, the count and the name. For the coat, 3 and 80
    // come back in the withdrawal request and 4 is the upper bound of the prompt. The herb has ten
    // pieces here but none in the cabinet, which gives the tests an empty entry.
    world.stage.FSafeBoxItems = {{kCoat, 3, 80, 4, GBK("棉衣")}, {kHerb, 0, 1, 10, GBK("药草")}};
    world.stage.FCabinetItems = {{kCoat, 3, 80, 4, GBK("棉衣")}, {kHerb, 0, 1, 0, GBK("药草")}};
    world.Take();
  }
  // The cabinet list of kind 7 shown, with its actions bound.
  void OpenCabinet() {
    form->SetBounds(280, 140, 275, 326);
    form->FTitle = GBK("按右键可输入数量");
    // The cabinet's kind travels in the window's context and comes out as the kind byte of the
    // withdrawal request.
    form->FContext = 7;
    // The store lists stay open under their prompts.
    form->FCloseOnChoose = false;
    form->FCloseOnRightChoose = false;
    // Left and right clicks are bound apart: left takes one piece at once, right asks for a count
    // first.
    form->OnChoose = [this](int32_t i) { TakeOneFromCabinet(*form, i); };
    form->OnRightChoose = [this](int32_t i) { CabinetAskCount(*form, i); };
    for (const auto& e : world.stage.FCabinetItems) form->AddLine(e.Name);
    form->ShowChoice(kMarnListMode);
    ui.Frame();
  }
  // Base classes are built before members and destroyed after them, so the world is there for as
  // long as these records are.
  ScopedItemRecords records;
};

TEST_F(StoreLists, SafeBoxPickAsksTheCodeForOnePiece) {
  SafeBoxTakeChoose(*form, 2);
  ASSERT_NE(vr_ApplyStrongBox, nullptr);
  // Mode 1 stands for one piece; a typed count opens the same dialog in mode 2.
  EXPECT_EQ(vr_ApplyStrongBox->FMode, 1);
  // The chosen line is kept 1-based until the code has been entered.
  EXPECT_EQ(world.stage.FStorageLine, 2);
  EXPECT_FALSE(form->FHighlight);
  EXPECT_TRUE(world.Take().empty()) << "the code dialog sends the withdrawal";
  // Made once: the next pick reuses it.
  Ttolv_ApplyStrongBox* first = vr_ApplyStrongBox;
  SafeBoxTakeChoose(*form, 1);
  EXPECT_EQ(vr_ApplyStrongBox, first);
  EXPECT_EQ(world.stage.FStorageLine, 1);
  // A line past the list does nothing.
  SafeBoxTakeChoose(*form, 3);
  EXPECT_EQ(world.stage.FStorageLine, 1);
}

// The typed count is tested against the stock before the code is asked for, so the code dialog
// opens only for an amount that can be taken.
TEST_F(StoreLists, SafeBoxCountAnswers) {
  struct Case {
    const char* name;
    bool ok;
    int32_t value;
    Texts notices;
    int32_t codeMode;  // 0: no code dialog
  };
  const Case cases[] = {
      {"above the stock", true, 5, {GBK("您没有那么多 ") + GBK("棉衣") + GBK(" 请重新输入")}, 0},
      {"cancelled", false, -1, {}, 0},
      {"nothing typed", true, 0, {}, 0},
      {"the whole stock", true, 4, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenCabinet();  // any list shown over which the prompt opens
    SafeBoxAskCount(*form, 1);
    EXPECT_EQ(prompt->FPrompt, GBK("您将提领") + GBK("棉衣") + GBK("  请输入数量 1..4"));
    EXPECT_FALSE(form->FHighlight);
    if (c.ok)
      prompt->Confirm(std::to_string(c.value));
    else
      prompt->Cancel();
    EXPECT_EQ(Notices(), c.notices);
    // The answer is stored even when it is refused: 5 stays 5 although only four are there, and a
    // Cancel leaves -1.
    EXPECT_EQ(world.stage.FStorageQuantity, c.value);
    if (c.codeMode == 0) {
      // The dialog is made on first need, so it may not exist yet. The accepted case is the last
      // row, so no refused row meets a dialog left in mode 2.
      EXPECT_TRUE(vr_ApplyStrongBox == nullptr || vr_ApplyStrongBox->FMode == 0);
      EXPECT_TRUE(form->FHighlight);
      EXPECT_EQ(MenuHandler->FModalForm, form) << "the list is modal again";
    } else {
      ASSERT_NE(vr_ApplyStrongBox, nullptr);
      EXPECT_EQ(vr_ApplyStrongBox->FMode, 2);
    }
    form->CloseChoice();
  }
}

TEST_F(StoreLists, LogisticsPromptsAndTheRefusedKinds) {
  skills.FBankItems = {{kStone, 0, 3, GBK("石")}, {kHerb, 0, 7, GBK("药草")}};
  skills.FOtherItems = {{kHerb, 0, 2, GBK("药草")}};
  BankToLogisticsAsk(*form, 1);
  EXPECT_EQ(Notices(), Texts{GBK("此物品不能放入物流中心")});
  // The refusal comes before the prompt: it was never opened for the stone.
  EXPECT_EQ(prompt->FAskCount, 0);
  BankToLogisticsAsk(*form, 2);
  EXPECT_EQ(prompt->FPrompt, GBK("您将存入") + GBK("药草") + GBK("  请输入数量 1..7"));
  EXPECT_EQ(world.stage.FStorageLine, 2);
  // Any count within 1..7 will do. The answer is checked in the pending store.
  prompt->Confirm("6");
  EXPECT_EQ(skills.FPendingStore.ItemId, kHerb);
  EXPECT_EQ(skills.FPendingStore.Amount, 6);
  // The granted goods come from a list of their own: the herb has two pieces there, against seven
  // in the bank.
  GrantedGoodsAsk(*form, 1);
  EXPECT_EQ(prompt->FPrompt, GBK("您将存入") + GBK("药草") + GBK("  请输入数量 1..2"));
  // The upper bound itself is accepted.
  prompt->Confirm("2");
  EXPECT_EQ(skills.FPendingStore.Amount, 2);
}

TEST_F(StoreLists, GrantMenuNamesThePlayerPickedBefore) {
  skills.FCentreUsers = {"anna", "bert"};
  form->SetBounds(280, 140, 275, 326);
  form->FTitle = GBK("玩家名单");
  form->OnChoose = [this](int32_t i) { GrantPlayerChoose(*form, i); };
  form->AddLine("anna");
  form->AddLine("bert");
  form->ShowChoice(kMarnListMode);
  // The pick turns the same window into the menu for that player. The lines then hold actions
  // instead of names, so the player's 1-based position, 2 for bert, has to be kept in
  // FActionValue.
  Pick(2);
  ASSERT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("请选择"));
  EXPECT_EQ(form->FLines, (Texts{GBK("领取物品"), GBK("删除授权人")}));
  EXPECT_EQ(form->FPicName, "add009");
  EXPECT_EQ(form->FActionValue, 2);
  EXPECT_EQ(form->FMode, kMarnTextMode);
  EXPECT_EQ(form->FTextTop, 66);
  // Line 2 of the small menu ("删除授权人") names bert, not the line's text.
  Pick(2);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(158).Byte(73).Raw("bert").Build()});
  // The position kept is still 2, so the first action goes out for bert as well, with sub code 45
  // instead of 73.
  GrantMenuChoose(*form, 1);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(158).Byte(45).Raw("bert").Build()});
}

// The limit is 300 items with the new piece counted: 299 + 1 fits, 300 + 1 does not. A man already
// above the limit gets a different notice in a different colour.
TEST_F(StoreLists, OneCabinetPieceAgainstTheCarryLimit) {
  struct Case {
    const char* name;
    int32_t carried;
    Texts notices;
    std::vector<int32_t> colours;
    bool sent;
  };
  const Case cases[] = {
      {"299 carried", 299, {}, {}, true},
      {"300 carried", 300, {GBK("空间不足")}, {2}, false},
      {"301 carried", 301, {GBK("空间或负重不足")}, {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bag and its count are cleared together, so that CarryItems gives exactly the number in
    // the row and nothing adds up over the cases.
    world.role.FBags[0] = {};
    world.role.FTotalFilled = 0;
    CarryItems(c.carried);
    OpenCabinet();
    Pick(1);
    EXPECT_EQ(NoticeColours(), c.colours);
    EXPECT_EQ(Notices(), c.notices);
    // A single piece has its quantity as one byte, not as the word that a typed count uses.
    EXPECT_EQ(world.Take(), c.sent ? Requests{CabinetTake(7, kCoat, 3, 80) + "\x01"} : Requests{});
  }
}

TEST_F(StoreLists, CabinetPieceTooHeavyAndAnEmptyEntry) {
  world.role.FStrength = 1;  // carries 5
  world.role.FConstitution = 0;
  CarryItems(1);
  OpenCabinet();
  Pick(2);
  EXPECT_TRUE(world.Take().empty()) << "nothing left of that entry";
  EXPECT_TRUE(Notices().empty());
  // With strength at 0 the coat of weight 5 no longer fits. Only one item is carried, so the
  // refusal comes from the weight and not from the number of items.
  world.role.FStrength = 0;
  OpenCabinet();
  Pick(1);
  EXPECT_EQ(Notices(), Texts{GBK("空间或负重不足")});
  EXPECT_TRUE(world.Take().empty());
}

TEST_F(StoreLists, CabinetCountAnswers) {
  struct Case {
    const char* name;
    int32_t carried;
    bool ok;
    std::string typed;
    Texts notices;
    Requests sent;
  };
  // The typed count follows the common part as 16 bits, even for a small number such as 3.
  const std::string take3 = CabinetTake(7, kCoat, 3, 80) + RequestPattern().Word(3).Build();
  // The number limit is tested with the typed count added: 298 + 3 = 301 is over 300 and is
  // refused, although the stock of four would allow it.
  const Case cases[] = {
      {"three of four", 0, true, "3", {}, {take3}},
      {"above the stock", 0, true, "5", {GBK("您没有那么多 ") + GBK("棉衣") + GBK(" 请重新输入")}, {}},
      {"nothing typed", 0, true, "0", {}, {}},
      {"too many items afterwards", 298, true, "3", {GBK("空间不足")}, {}},
      // The capacity tests run before the answer is looked at: full bags are
      // told after a Cancel as well.
      {"cancel with full bags", 301, false, "", {GBK("空间或负重不足")}, {}},
      {"cancel with room", 299, false, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.role.FBags[0] = {};
    world.role.FTotalFilled = 0;
    CarryItems(c.carried);
    OpenCabinet();
    Pick(1, platform::MouseButton::Right);
    // The prompt has to be modal before it is answered; without it the rest of the case would test
    // nothing.
    ASSERT_EQ(MenuHandler->FModalForm, prompt);
    EXPECT_EQ(prompt->FPrompt, GBK("您将提领") + GBK("棉衣") + GBK("  请输入数量 1..4"));
    EXPECT_FALSE(form->FHighlight);
    if (c.ok)
      prompt->Confirm(c.typed);
    else
      prompt->Cancel();
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(world.Take(), c.sent);
    // The highlight returns after every answer, a withdrawal included; only the modality depends
    // on the outcome.
    EXPECT_TRUE(form->FHighlight);
    // Every refusal gives the list its modality back; a withdrawal waits for
    // the server's new list.
    if (c.sent.empty()) {
      EXPECT_EQ(MenuHandler->FModalForm, form);
    }
    form->CloseChoice();
  }
}

// A cabinet entry of more than 255 pieces, listed by the server: the count
// bounds the answer, and the request carries the quantity in 16 bits.
TEST_F(StoreLists, CabinetTakesMoreThan255OfOneItem) {
  world.role.FBags[0] = {};
  world.role.FTotalFilled = 0;
  // 40 carried and 260 taken make exactly 300, the most that is allowed, so the capacity test does
  // not get in the way of the large count.
  CarryItems(40);
  // The last word is the count: 280 does not fit in a byte and would be read as 24 if it were cut
  // to eight bits. The kind byte 1 comes back in the request below.
  world.stage.DispatchMessage(169, PayloadBuilder().Byte(177).Byte(1).Word(kHerb).Word(0).Byte(1).Word(280).Bytes());
  ASSERT_TRUE(form->FShown);
  Pick(1, platform::MouseButton::Right);
  ASSERT_EQ(MenuHandler->FModalForm, prompt);
  const std::string asked = GBK("  请输入数量 1..280");
  ASSERT_GE(prompt->FPrompt.size(), asked.size());
  // Only the end of the prompt is compared, since the bound 280 is what matters here.
  EXPECT_EQ(prompt->FPrompt.substr(prompt->FPrompt.size() - asked.size()), asked);
  prompt->Confirm("260");
  EXPECT_EQ(Notices(), Texts{});
  // 260 is above 255 as well, so a quantity cut to one byte would arrive as 4.
  EXPECT_EQ(world.Take(), Requests{CabinetTake(1, kHerb, 0, 1) + RequestPattern().Word(260).Build()});
}

TEST_F(StoreLists, CabinetNameInThePromptIsCutAtACharacter) {
  // 27 single bytes then a double-byte character: the cut keeps 27 bytes.
  world.stage.FCabinetItems[0].Name = std::string(27, 'a') + GBK("棉");
  OpenCabinet();
  CabinetAskCount(*form, 1);
  EXPECT_EQ(prompt->FPrompt, GBK("您将提领") + std::string(27, 'a') + GBK("  请输入数量 1..4"));
}

TEST_F(StoreLists, CabinetTooltips) {
  OpenCabinet();
  // The tip counts lines from 0, while the choose handlers count them from 1: 0 here and 1 there
  // both mean the coat.
  CabinetItemTip(*form, 0);
  EXPECT_EQ(tooltip.FX, form->Left - 100);
  EXPECT_EQ(tooltip.FY, form->Top);
  EXPECT_EQ(tooltip.FItemId, kCoat);
  EXPECT_EQ(tooltip.FValue, 3);
  // The cabinet's tip shows the stored piece with its own values, 3 and 80, not those of a new
  // item.
  EXPECT_EQ(tooltip.FDurability, 80);
  // The logistics titles show the line's item whole.
  form->CloseChoice();
  form->SetBounds(280, 140, 275, 326);
  form->FTitle = GBK("请选择欲存放物品");
  form->AddLine("coat");
  // Under this title the item id comes from the line's value; the cabinet entry plays no part.
  form->FValues = {kCoat};
  form->ShowChoice(kMarnListMode);
  tooltip.SetVisible(false);
  CabinetItemTip(*form, 0);
  EXPECT_EQ(tooltip.FItemId, kCoat);
  EXPECT_EQ(tooltip.FValue, 0);
  // 90 is the full byte from the coat's record, where the cabinet's piece showed 80.
  EXPECT_EQ(tooltip.FDurability, 90);
}

TEST_F(StoreLists, CabinetMenu) {
  form->FContext = 4;
  CabinetMenuChoose(*form, 1);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x31).Byte(0x7A).Byte(4).Build()});
  CabinetMenuChoose(*form, 2);
  ASSERT_NE(vr_SivoSaveStuffForm, nullptr);
  EXPECT_EQ(vr_SivoSaveStuffForm->FMode, 0);
  EXPECT_EQ(vr_SivoSaveStuffForm->FChestKind, 4);
  EXPECT_TRUE(vr_SivoSaveStuffForm->Visible);
  Tsivo_SaveStuffForm* first = vr_SivoSaveStuffForm;
  CabinetMenuChoose(*form, 3);
  EXPECT_TRUE(world.Take().empty());
  EXPECT_EQ(vr_SivoSaveStuffForm, first);
}

}  // namespace
}  // namespace vdtest
