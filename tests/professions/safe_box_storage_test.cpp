// The safe-deposit box code dialog in its four modes, and the storage
// windows: the box storage with its fee quote, quantity and group split,
// the porter's limits and money rules, and the chest storage.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/bank/bank_handle.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/save_stuff_form.h"
#include "features/professions/sivo_save_stuff_form.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/teach_world.h"
#include "ui/editor.h"
#include "windows/items/choice_professions.h"
#include "windows/items/marn_form.h"

namespace safe_box_storage_test {

using vdtest::PayloadBuilder;
using vdtest::RequestPattern;
using Texts = std::vector<std::string>;
using Requests = std::vector<std::string>;

constexpr uint16_t kHerb = 2001;
constexpr uint16_t kOre = 2002;

class BoxAndStorage : public ::testing::Test {
 protected:
  BoxAndStorage() {
    w.Item(kHerb, "herb");
    w.Item(kOre, "ore");
    w.Item(2003, "bound", 10);
    vr_MarnForm = &choice;
  }
  ~BoxAndStorage() override { vr_MarnForm = nullptr; }
  Texts Notices() {
    Texts out = w.NoticeTexts();
    w.noteForm.FNotices.clear();
    return out;
  }
  Ttolv_ApplyStrongBox& Box() {
    if (!vr_ApplyStrongBox) {
      vr_ApplyStrongBox = new Ttolv_ApplyStrongBox();
      w.menus.RegisterForm(vr_ApplyStrongBox);
    }
    return *vr_ApplyStrongBox;
  }
  template <class T>
  T& Storage(T*& Global, int32_t Mode) {
    Global = new T();
    w.menus.RegisterForm(Global);
    Global->ShowModal(Mode);
    return *Global;
  }
  // Cell (column, row) of a storage window.
  static Ttolv_ItemImageForStrongBox& Cell(Ttolv_SaveStuffForm& F, int32_t Column, int32_t Row = 0) {
    return *F.FCells[static_cast<size_t>(Row * Ttolv_SaveStuffForm::kColumns + Column)];
  }
  static void Left(Ttolv_SaveStuffForm& F, int32_t Column) { Cell(F, Column).LeftButtonDown(0, 0, 0); }
  static void Right(Ttolv_SaveStuffForm& F, int32_t Column) { Cell(F, Column).RightButtonDown(0, 0, 0); }
  void Quote(uint16_t Item, int32_t Fee) { ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(37).Word(Item).Int(Fee))); }
  static std::string Entry(uint16_t Item, uint16_t Value, uint8_t Byte, uint8_t Count) {
    return RequestPattern().Word(Item).Word(Value).Byte(Byte).Byte(Count).Build();
  }
  static std::string Store(const std::string& Entries) {
    return RequestPattern().Byte(0x99).Byte(37).Raw(Entries).Build();
  }

  vdtest::TeachWorld w;
  TMarn_Form choice;
};

TEST_F(BoxAndStorage, CodeDialogModes) {
  w.stage.FSafeBoxItems = {{kHerb, 3, 80, 400, "herb"}};
  w.stage.FStorageLine = 1;
  struct Row {
    const char* name;
    int32_t mode;
    std::string code;
    int32_t amount;
    std::string request;
  };
  const std::vector<Row> rows = {
      {"renting", 0, "1234567890", 0, RequestPattern().Byte(0x99).Byte(36).Byte(10).Raw("1234567890").Build()},
      {"renting with an empty code", 0, "", 0, RequestPattern().Byte(0x99).Byte(36).Byte(0).Build()},
      {"one item", 1, "ab", 0,
       RequestPattern().Byte(0x99).Byte(38).Byte(2).Raw("ab").Word(kHerb).Word(3).Byte(80).Byte(1).Build()},
      {"a quantity", 2, "ab", 200,
       RequestPattern().Byte(0x99).Byte(38).Byte(2).Raw("ab").Word(kHerb).Word(3).Byte(80).Byte(200).Build()},
      {"a quantity over one byte is not sent", 2, "ab", 300, ""},
      {"giving the box up", 3, "77", 0, RequestPattern().Byte(0x99).Byte(44).Byte(2).Raw("77").Build()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.stage.FStorageQuantity = r.amount;
    Ttolv_ApplyStrongBox& box = Box();
    box.AskCode(r.mode);
    EXPECT_EQ(w.menus.FModalForm, &box);
    box.FCode->SetText(r.code);
    box.Confirm();
    EXPECT_EQ(w.RequestsOf(0x99), r.request.empty() ? Requests{} : Requests{r.request});
    EXPECT_EQ(vr_ApplyStrongBox, nullptr);
    EXPECT_TRUE(Notices().empty()) << "the withdrawal is reported when the server answers";
  }
  // The server's answer reports the item taken.
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(38).Word(kHerb).Word(3).Byte(80).Word(1)));
  EXPECT_EQ(Notices(), Texts{GBK("已成功提领出:") + "herb"});
  // Cancelling sends nothing; after a single-item request the list, shown
  // under the dialog, is modal again.
  w.menus.RegisterForm(&choice);
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(36).Word(kHerb).Word(3).Byte(80).Word(400)));
  ASSERT_TRUE(choice.Visible);
  Ttolv_ApplyStrongBox& box = Box();
  box.AskCode(1);
  box.FCode->SetText("secret");
  box.Close();
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
  EXPECT_EQ(w.menus.FModalForm, &choice);
  EXPECT_TRUE(choice.FHighlight);
  choice.CloseChoice();
  w.menus.UnregisterForm(&choice);
}

TEST_F(BoxAndStorage, TheCodeDialogOpensForEnoughMoney) {
  w.role.FMoney = 2999999;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(34)));
  EXPECT_EQ(Notices(), Texts{GBK("你的金钱不足 申请保险箱需要300万")});
  EXPECT_EQ(vr_ApplyStrongBox, nullptr);
  w.role.FMoney = 3000000;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(34)));
  ASSERT_NE(vr_ApplyStrongBox, nullptr);
  EXPECT_EQ(vr_ApplyStrongBox->FMode, 0);
  EXPECT_EQ(w.menus.FModalForm, vr_ApplyStrongBox);
}

// Tools and event items have ids above 30,000: the box lists them and the
// porter quotes them by the record their id reaches; only an id the item
// table lacks ends the message.
TEST_F(BoxAndStorage, ItemsWithHighIdsAreListedAndQuoted) {
  constexpr uint16_t kHoe = 45001;
  constexpr uint16_t kToken = 50805;
  w.Item(kHoe, "hoe");
  w.Item(kToken, "token");
  w.menus.RegisterForm(&choice);
  struct Row {
    const char* what;
    std::vector<std::array<uint16_t, 2>> records;  // item id, count
    bool read;
    Texts lines;  // the names the list shows
  };
  const std::vector<Row> rows = {
      {"a tool and an event item", {{kHoe, 2}, {kToken, 7}}, true, {"hoe", "token"}},
      {"beside a low id", {{kHerb, 1}, {kHoe, 3}}, true, {"herb", "hoe"}},
      {"an id without a record", {{kHerb, 1}, {60000, 3}}, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    choice.CloseChoice();
    PayloadBuilder list;
    list.Byte(36);
    for (const auto& e : r.records) list.Word(e[0]).Word(0).Byte(50).Word(e[1]);
    EXPECT_EQ(w.Send(185, list), r.read);
    EXPECT_EQ(choice.Visible, r.read);
    if (!r.read) continue;
    Texts names;
    for (const std::string& line : choice.FLines) names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, r.lines);
  }
  choice.CloseChoice();
  w.menus.UnregisterForm(&choice);

  // The porter's fee for the hoe asks for its quantity by its name.
  w.PutBag(1, 0, kHoe, 0, 100, 4);
  Ttolv_SaveStuffForm& f = Storage(vr_SaveStuffForm, 0);
  Right(f, 0);
  Quote(kHoe, 10);
  EXPECT_EQ(w.textInput.FPrompt, GBK("您将存入") + "hoe" + GBK("  请输入数量 1..4"));
  f.Close();
}

TEST_F(BoxAndStorage, StorageQuantitiesSplitOverGroups) {
  w.role.FMoney = 100000;
  w.PutBag(1, 0, kHerb, 0, 100, 5);
  w.PutBag(1, 5, kOre, 0, 60, 1);
  w.PutBag(1, 6, kHerb, 0, 80, 3);
  Ttolv_SaveStuffForm& f = Storage(vr_SaveStuffForm, 0);
  // A quantity: the fee query carries the lowest byte of the item's entries.
  Right(f, 0);
  EXPECT_EQ(f.FRemembered, 8);
  EXPECT_EQ(w.RequestsOf(0x99), Requests{RequestPattern().Byte(0x99).Byte(39).Word(kHerb).Word(0).Byte(80).Build()});
  Quote(kHerb, 10);
  EXPECT_EQ(w.textInput.FPrompt, GBK("您将存入") + "herb" + GBK("  请输入数量 1..8"));
  w.textInput.Confirm("9");
  EXPECT_EQ(Notices(), Texts{GBK("您没有那么多 ") + "herb" + GBK(" 请重新输入")});
  Right(f, 0);
  Quote(kHerb, 10);
  w.textInput.Confirm("7");
  EXPECT_EQ(w.confirm.Prompt, "herb " + GBK("此物品储存的费用共要") + "70" + GBK("元") + GBK("请问您愿意储存吗"));
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(w.RequestsOf(0x99), Requests{Store(Entry(kHerb, 0, 100, 5) + Entry(kHerb, 0, 80, 2))});
  // Another item's query starts from 200 again.
  Right(f, 5);
  EXPECT_EQ(w.RequestsOf(0x99), Requests{RequestPattern().Byte(0x99).Byte(39).Word(kOre).Word(0).Byte(60).Build()});
  EXPECT_EQ(f.FLowestByte, 60);
  // One entry: its own byte and a fee for one.
  Left(f, 1);
  EXPECT_EQ(StorePickByLeft, 1);
  EXPECT_EQ(w.RequestsOf(0x99), Requests{RequestPattern().Byte(0x99).Byte(39).Word(kHerb).Word(0).Byte(100).Build()});
  Quote(kHerb, 10);
  w.confirm.OkClick();
  EXPECT_EQ(w.RequestsOf(0x99), Requests{Store(Entry(kHerb, 0, 100, 1))});
  EXPECT_EQ(vr_SaveStuffForm, &f) << "the window stays open";
}

// The box storage and the bank's item storage keep one pick flag: a left
// press in the box means one entry, a right press a quantity, and a storage
// quote of the bank that follows is asked the same way.
TEST_F(BoxAndStorage, TheBankQuoteAsksAsTheLastBoxPickMeant) {
  w.PutBag(1, 0, kHerb, 0, 100, 5);
  Ttolv_SaveStuffForm& f = Storage(vr_SaveStuffForm, 0);
  GetBankHandle();
  // Each quote names another fee, so each answer is told from the last.
  struct Row {
    const char* name;
    bool left;
    int32_t fee;
    bool oneEntry;
  };
  const std::vector<Row> rows = {
      {"a left press", true, 10, true}, {"a right press", false, 20, false}, {"left again", true, 30, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.left)
      Left(f, 0);
    else
      Right(f, 0);
    const std::string oneEntry =
        "herb " + GBK("此物品储存的费用共要") + std::to_string(r.fee) + GBK("元") + GBK("请问您愿意储存吗");
    ASSERT_TRUE(w.Send(136, PayloadBuilder().Word(kHerb).Word(0).Byte(100).Int(r.fee)));
    if (r.oneEntry) {
      EXPECT_EQ(w.confirm.Prompt, oneEntry) << "the fee of one entry is confirmed";
      w.confirm.CancelClick();
    } else {
      EXPECT_NE(w.confirm.Prompt, oneEntry);
      EXPECT_EQ(w.textInput.FPrompt, GBK("您将存入") + "herb" + GBK("  请输入数量 1..") + "0")
          << "a quantity is asked for";
      w.textInput.Cancel();
    }
  }
}

TEST_F(BoxAndStorage, ABigGroupTravelsInRecordsOfAByte) {
  w.role.FMoney = 100000;
  w.PutBag(2, 0, kHerb, 0, 90, 300);
  Ttolv_SaveStuffForm& f = Storage(vr_SaveStuffForm, 0);
  f.FTab = 2;
  f.SwitchTab();
  Right(f, 0);
  EXPECT_EQ(f.FRemembered, 300);
  Quote(kHerb, 1);
  w.textInput.Confirm("300");
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(w.RequestsOf(0x99), Requests{Store(Entry(kHerb, 0, 90, 255) + Entry(kHerb, 0, 90, 45))});
}

// A porter carrying to the safe-deposit box is let go when the own man
// changes to a map he may not follow to: his job ends with him, so the
// upkeep sends no further store and says nothing.
TEST_F(BoxAndStorage, APorterLetGoByAMapChangeStoresNoMore) {
  ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(44)));  // the own safe-deposit box
  w.PlaceOwn(5000, 400, 300);
  for (int32_t i = 0; i < 50; ++i) w.PutBag(1, i, kHerb, 0, 40, 1);
  w.role.FMoney = 5000;
  PorterWayChoose(2);
  ASSERT_NE(vr_SaveStuffForm, nullptr);
  Left(*vr_SaveStuffForm, 0);
  Quote(kHerb, 1);
  w.confirm.OkClick();
  ASSERT_EQ(w.professions.FPorterItems[0].ItemId, kHerb) << "the porter carries herbs";
  vr_SaveStuffForm->Close();
  Notices();
  w.Requests();
  // The own man changes to map 9116, where no porter follows.
  TKeld_Effect& change = w.scene.AddPendingEffect({});
  change.Kind = 3;
  change.MapId = 9116;
  change.X = 5;
  change.Y = 5;
  w.scene.RunEffect();
  EXPECT_EQ(Notices(), Texts{GBK("此地不能雇用脚夫 脚夫功能已被取消")});
  EXPECT_EQ(w.RequestsOf(0x9E), Requests{RequestPattern().Byte(0x9E).Byte(38).Build()}) << "the porter is let go";
  w.Requests();
  w.Frames(300);  // six seconds
  w.professions.Update();
  EXPECT_TRUE(w.RequestsOf(0x99).empty()) << "no store after the porter is gone";
  EXPECT_TRUE(Notices().empty());
}

// However a porter's job ends, the goods he was to carry go with it: the
// next porter hired and let go without an item is told he was not hired.
TEST_F(BoxAndStorage, APorterLetGoLeavesNothingForTheNextHire) {
  enum class End { MapChange, TooLittleLeft };
  struct Row {
    const char* name;
    End end;
  };
  const std::vector<Row> rows = {{"a map change where no porter follows", End::MapChange},
                                 {"less than 1000 left for the next item", End::TooLittleLeft}};
  // The window's close button (its click runs Close).
  const auto pressClose = [this] {
    ASSERT_NE(vr_SaveStuffForm, nullptr);
    vr_SaveStuffForm->Close();
    w.menus.ProcessQueues();
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(w.Send(188, PayloadBuilder().Byte(44)));  // the own safe-deposit box
    w.PlaceOwn(5000, 400, 300);
    for (int32_t i = 0; i < 2; ++i) w.PutBag(1, i, kHerb, 0, 40, 1);
    vdtest::ReceiveAttribute(60, 5000);
    PorterWayChoose(2);
    ASSERT_NE(vr_SaveStuffForm, nullptr);
    Left(*vr_SaveStuffForm, 0);
    Quote(kHerb, 1);
    w.confirm.OkClick();
    ASSERT_EQ(w.professions.FPorterItems[0].ItemId, kHerb) << "the porter carries herbs";
    switch (r.end) {
      case End::MapChange: {
        pressClose();
        TKeld_Effect& change = w.scene.AddPendingEffect({});
        change.Kind = 3;
        change.MapId = 9116;
        change.X = 5;
        change.Y = 5;
        w.scene.RunEffect();
        break;
      }
      case End::TooLittleLeft:
        vdtest::ReceiveAttribute(60, 900);
        Left(*vr_SaveStuffForm, 1);
        Quote(kHerb, 1);
        w.confirm.OkClick();
        EXPECT_EQ(Notices().back(), GBK("您的钱不够喔"));
        pressClose();
        break;
    }
    ASSERT_EQ(w.professions.FPorterViaBank, 0) << "the porter is let go";
    Notices();
    w.Requests();
    // A new porter, let go at once.
    PorterWayChoose(2);
    pressClose();
    EXPECT_EQ(Notices(), Texts{GBK("脚夫运送物品尚未设定完成 雇用失败")});
    EXPECT_EQ(w.RequestsOf(0x9E), Requests{RequestPattern().Byte(0x9E).Byte(38).Build()});
    EXPECT_EQ(vr_SaveStuffForm, nullptr);
    w.professions.FPorterViaBank = 0;
  }
}

// The box's answer to a storing: the money it gives and the pieces it takes
// from the bag; a negative amount is refused before anything changes.
TEST_F(BoxAndStorage, StoredItemsLeaveTheBagAndTheMoneyIsSet) {
  w.PutBag(1, 0, kHerb, 0, 40, 5);
  w.role.FMoney = 500;
  ASSERT_TRUE(w.Send(185, PayloadBuilder().Byte(35).Int(1234).Word(kHerb).Word(0).Byte(40).Word(2)));
  EXPECT_EQ(w.role.FMoney, 1234u);
  EXPECT_EQ(w.role.CountItemExact(kHerb, 0, 40), 3);
  EXPECT_FALSE(w.Send(185, PayloadBuilder().Byte(35).Int(-1).Word(kHerb).Word(0).Byte(40).Word(2)));
  EXPECT_EQ(w.role.FMoney, 1234u);
  EXPECT_EQ(w.role.CountItemExact(kHerb, 0, 40), 3);
}

TEST_F(BoxAndStorage, RefusedItemsAndMoney) {
  w.PutBag(1, 0, 2003, 0, 1, 1);
  w.PutBag(1, 1, kHerb, 0, 1, 1);
  Ttolv_SaveStuffForm& f = Storage(vr_SaveStuffForm, 0);
  Left(f, 0);
  EXPECT_EQ(Notices(), Texts{GBK("此物品不可储存")});
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
  // Money for exactly the fee passes; one less closes the window.
  w.role.FMoney = 10;
  Left(f, 1);
  Quote(kHerb, 10);
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(w.RequestsOf(0x99).size(), 1u);
  w.role.FMoney = 9;
  Left(f, 1);
  Quote(kHerb, 10);
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(Notices(), Texts{GBK("您的钱不够喔")});
  EXPECT_EQ(w.RequestsOf(0x9E), Requests{RequestPattern().Byte(0x9E).Byte(38).Build()}) << "the porter is let go";
  EXPECT_EQ(vr_SaveStuffForm, nullptr);
}

TEST_F(BoxAndStorage, ThePorter) {
  Ttolv_HighLevelSkill& skill = w.professions;
  skill.FPorterViaBank = 2;
  w.PutBag(1, 0, kHerb, 0, 40, 1);
  Ttolv_SaveStuffForm& f = Storage(vr_SaveStuffForm, 1);
  // A right press does nothing for a porter.
  Right(f, 0);
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
  // The porter keeps 1000 after the fee or gives up.
  struct Row {
    uint32_t money;
    bool hired;
  };
  for (const Row& r : {Row{1099, false}, Row{1100, true}}) {
    SCOPED_TRACE(r.money);
    skill.FPorterViaBank = 2;
    skill.FPorterItems.fill({});
    w.role.FMoney = r.money;
    f.FRemembered = 120;
    Left(f, 0);
    EXPECT_EQ(f.FRemembered, 100) << "lowered to a multiple of 50";
    Quote(kHerb, 0);
    EXPECT_EQ(w.confirm.Prompt, "herb" + GBK("请问您愿意储存吗"));
    f.FChosen.Fee = 1;  // 100 carried for 1 each
    w.Requests();
    w.confirm.OkClick();
    if (r.hired) {
      EXPECT_NE(skill.FPorterTick, 0u);
      EXPECT_EQ(skill.FPorterItems[0].ItemId, kHerb);
      EXPECT_EQ(w.RequestsOf(0x99),
                Requests{RequestPattern().Byte(0x99).Byte(37).Word(kHerb).Word(0).Byte(40).Word(100).Build()});
      EXPECT_EQ(Notices(), Texts{GBK("脚夫正在帮你存放东西")});
    } else {
      EXPECT_EQ(skill.FPorterViaBank, 0);
      EXPECT_EQ(Notices(), Texts{GBK("您的钱不够喔")});
      EXPECT_EQ(w.RequestsOf(0x9E), Requests{RequestPattern().Byte(0x9E).Byte(38).Build()});
      EXPECT_EQ(vr_SaveStuffForm, &f) << "the porter window stays";
    }
  }
  // Three items are the most.
  skill.FPorterItems.fill({kOre, 0, 1});
  w.Requests();
  Left(f, 0);
  EXPECT_EQ(Notices(), Texts{GBK("脚夫要送物品已超过上限3个物品")});
  EXPECT_TRUE(w.RequestsOf(0x99).empty());
  // Closed with an item: hired.
  f.Close();
  EXPECT_EQ(Notices(), Texts{GBK("脚夫运送物品设定完成 雇用成功")});
  // Closed without one: the cancel's notice and the failure.
  skill.FPorterViaBank = 1;
  skill.FPorterItems.fill({});
  Ttolv_SaveStuffForm& g = Storage(vr_SaveStuffForm, 1);
  w.Requests();
  g.Close();
  EXPECT_EQ(Notices(), Texts{GBK("脚夫运送物品尚未设定完成 雇用失败")});
  EXPECT_EQ(w.RequestsOf(0x9E), Requests{RequestPattern().Byte(0x9E).Byte(38).Build()});
  EXPECT_EQ(skill.FPorterViaBank, 0);
}

TEST_F(BoxAndStorage, TheChestSendsEveryGroupWithTheQuantity) {
  w.PutBag(1, 0, kHerb, 4, 100, 5);
  w.PutBag(1, 5, kHerb, 4, 80, 3);
  Tsivo_SaveStuffForm& f = Storage(vr_SivoSaveStuffForm, 0);
  f.FChestKind = 2;
  Right(f, 0);
  EXPECT_EQ(w.textInput.FPrompt, GBK("您将存入") + "herb" + GBK("  请输入数量 1..8"));
  w.textInput.Confirm("7");
  EXPECT_EQ(w.confirm.Prompt, "herb " + GBK("请问您愿意储存吗"));
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(w.RequestsOf(0x31), Requests{RequestPattern()
                                             .Byte(0x31)
                                             .Byte(0x79)
                                             .Byte(2)
                                             .Word(kHerb)
                                             .Word(4)
                                             .Byte(100)
                                             .Word(7)
                                             .Word(kHerb)
                                             .Word(4)
                                             .Byte(80)
                                             .Word(7)
                                             .Build()});
  // One entry: asked at once, sent as one.
  Left(f, 1);
  EXPECT_EQ(w.confirm.Prompt, "herb" + GBK("请问您愿意储存吗"));
  w.confirm.OkClick();
  EXPECT_EQ(w.RequestsOf(0x31),
            Requests{RequestPattern().Byte(0x31).Byte(0x79).Byte(2).Word(kHerb).Word(4).Byte(100).Word(1).Build()});
  f.Close();
  EXPECT_EQ(vr_SivoSaveStuffForm, nullptr);
}

}  // namespace safe_box_storage_test
