// What the list menus do when a prize, a Q-pet service or a new name is picked:
// the confirmations and their tags, both prize paths, the merchant's checks
// in order and what each service sends, and the rename prompts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shop/keld_store.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/choice_fixtures.h"
#include "support/list_menu_probe.h"
#include "support/payload_builder.h"
#include "support/pet_trade_world.h"
#include "support/request_pattern.h"
#include "windows/items/choice_prizes.h"
#include "windows/social/qe_pet_store_form.h"
#include "world/own/qe_pet.h"
#include "world/people/npc_services.h"

namespace prize_choices_test {

using Requests = std::vector<std::string>;
using vdtest::PayloadBuilder;
using vdtest::RequestPattern;

// Follows a pick in a list menu through to the requests it causes. An Ask function turns the
// picked line into a confirmation with a text and a number tag; OK then sends requests, opens a
// second menu or reaches QPetServiceConfirmed, and Cancel ends the matter. The choice's FContext
// carries a value from one step to the next: the prize number for the second menu, or the bag
// entry of the merchant's scroll. This helper builds the prize requests, in which 0x32 carries a
// prize number and 0x34 a line of the second choice.
std::string R49(uint8_t Sub, uint8_t V) {
  return RequestPattern().Byte(0x31).Byte(Sub).Byte(V).Build();
}

// The first byte of each request.
std::vector<int> Codes(const Requests& rs) {
  std::vector<int> v;
  // A plain char may be signed, and code 151 would then come out as -105, so the byte is made
  // unsigned before it widens to int.
  for (const std::string& r : rs) v.push_back(static_cast<uint8_t>(r[0]));
  return v;
}

class PrizeChoices : public ::testing::Test {
 protected:
  // Drops the requests recorded while the world was being built, so that tests see just their own.
  void SetUp() override { w.Take(); }
  vdtest::PetTradeWorld w;
};

// The limit of 76 bytes is made up of the 10-byte head, up to 64 bytes of text and the 2-byte
// closing mark. With 63 single bytes the text reaches 73, and a two-byte character would end at
// 75, past the 74 allowed before the mark. It is dropped, and the text ends there: the tail that
// follows is not pulled forward.
TEST_F(PrizeChoices, ConfirmationTextsAreCutOnACharacterWithinSeventySixBytes) {
  EXPECT_EQ(ChoiceConfirmText("abc"), GBK("确定选择「") + "abc" + GBK("」"));
  const std::string head = GBK("确定选择「");  // 10 bytes
  // 64 more single bytes fill 74 exactly.
  const std::string fits(64, 'x');
  EXPECT_EQ(ChoiceConfirmText(fits), head + fits + GBK("」"));
  // A double-byte character across byte 74 is left out whole.
  const std::string across = std::string(63, 'x') + GBK("宝") + "tail";
  EXPECT_EQ(ChoiceConfirmText(across), head + std::string(63, 'x') + GBK("」"));
  EXPECT_LE(ChoiceConfirmText(std::string(200, 'y')).size(), 76u);
}

// The holder lists as the server sends them: code 47 with the list's sub-code
// and three player ids.
void SendHolderList(vdtest::PetTradeWorld& w, uint8_t SubCode, int32_t A, int32_t B, int32_t C) {
  w.stage.DispatchMessage(47, PayloadBuilder().Byte(SubCode).Int(A).Int(B).Int(C).Bytes());
}

TEST(PrizeChoiceRows, OnlyThePlayersOfTheThirdHonourListAreOfferedTheVariants) {
  // Sub-code 4 names the leader titles (武林盟主 and the others), sub-code 9
  // the third honour list: only the latter opens the second menu.
  struct Row {
    const char* name;
    int32_t leaders[3];
    int32_t honours[3];
    bool variants;
  };
  const Row rows[] = {
      {"neither list", {1, 99, 0}, {0, 98, 0}, false},
      {"a leader title only", {1, 99, 4242}, {0, 98, 0}, false},
      {"the third honour list", {1, 99, 0}, {98, 4242, 0}, true},
      {"both lists", {4242, 0, 0}, {0, 0, 4242}, true},
  };
  // A new world for each row keeps the holder lists of one case from reaching the next.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vdtest::PetTradeWorld v;
    v.Take();
    // The player's own id is what the lists are searched for; 4242 stands in different places of
    // the three to show that its position does not matter.
    v.ownMan.FId = 4242;
    SendHolderList(v, 4, r.leaders[0], r.leaders[1], r.leaders[2]);
    SendHolderList(v, 9, r.honours[0], r.honours[1], r.honours[2]);
    AskPrize(v.choice, 7);
    // The tag is 30 plus the picked line, so prize 7 gives 37. The name comes from index 6, as the
    // table counts from 0.
    EXPECT_EQ(v.confirm.IntTag, 37);
    EXPECT_EQ(v.confirm.Prompt, ChoiceConfirmText(vdtest::PrizeName(kPrizeItems[6])));
    v.confirm.OkClick();
    if (r.variants) {
      // Nothing is sent yet for a holder: the prize request waits until a variant has been
      // confirmed.
      EXPECT_TRUE(v.Take().empty());
      EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("请选择要兑换的奖品")});
    } else {
      EXPECT_EQ(v.Take(), Requests{R49(0x32, 7)});
      EXPECT_TRUE(vdtest::TakeShownListMenu().empty());
    }
  }
}

// The request for prize 7 is held back while the second menu is open and goes out together with
// the picked line, prize first. Between the two confirmations the prize number survives only in
// FContext, so a change to that field would alter the first request.
TEST_F(PrizeChoices, PrizeSevenForAThirdHonourHolderOpensTheSecondMenuAndItsPickSendsBoth) {
  w.ownMan.FId = 4242;
  SendHolderList(w, 9, 1, 99, 4242);
  AskPrize(w.choice, 7);
  w.confirm.OkClick();
  EXPECT_TRUE(w.Take().empty());
  // The menu of kind 4 keeps the prize number; its second line is picked.
  EXPECT_EQ(w.choice.FContext, 7);
  EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("请选择要兑换的奖品")});
  AskPrizeItem(w.choice, 2);
  EXPECT_EQ(w.confirm.IntTag, 32);
  EXPECT_EQ(w.confirm.Prompt, ChoiceConfirmText(vdtest::PrizeName(kPrizeSecondItems[1])));
  w.confirm.OkClick();
  EXPECT_EQ(w.Take(), (Requests{R49(0x32, 7), R49(0x34, 2)}));
}

TEST_F(PrizeChoices, GiftItemsSendPrizeOneThenTheLine) {
  AskGiftItem(w.choice, 1);
  w.confirm.OkClick();
  EXPECT_EQ(w.Take(), (Requests{R49(0x32, 1), R49(0x34, 1)}));
  // Lines outside the tables ask nothing.
  const int32_t asked = w.confirm.IntTag;
  AskGiftItem(w.choice, 3);
  AskPrize(w.choice, 11);
  AskPrize(w.choice, 0);
  AskQPetService(w.choice, 7);
  EXPECT_EQ(w.confirm.IntTag, asked);
}

TEST_F(PrizeChoices, CancelSendsAndUsesNothing) {
  // The scroll is there so that a cancelled service would have something to use up if it went on
  // by mistake.
  w.Give(vdtest::kMerchantScroll);
  for (auto ask : {&AskPrize, &AskPrizeItem, &AskGiftItem, &AskQPetService}) {
    ask(w.choice, 1);
    w.confirm.CancelClick();
  }
  EXPECT_TRUE(w.Take().empty());
  EXPECT_TRUE(vdtest::TakeShownListMenu().empty());
  EXPECT_TRUE(w.Notices().empty());
}

// One row of the merchant's services: the world, the notice or the requests.
struct ServiceRow {
  const char* name;
  // The service's confirmation tag, 30 plus its line in the merchant's menu.
  int32_t tag;
  // Brings the world into the state of the row; null leaves it with neither a pet nor a change of
  // money.
  void (*prepare)(vdtest::PetTradeWorld&);
  std::string notice;      // empty: passes
  std::vector<int> codes;  // request codes when it passes (11 = the scroll's use)
};

void Follows(vdtest::PetTradeWorld& w) {
  w.FollowingPet();
}
// The exact amount lets a row stand on either side of a price, such as 499 and 500 for healing.
void FollowsWith(vdtest::PetTradeWorld& w, uint32_t money) {
  w.FollowingPet();
  w.role.FMoney = money;
}

// A refused service gives one notice and sends nothing, so the scroll is kept; an accepted one
// sends the scroll's use (11) before its own request. Rows with two faults fix the order of the
// checks: goods on the pet are reported before the lack of a pet. Buying sends just the 11,
// because the shop is opened by the client itself, and pet goods go through with no check.
TEST(PrizeChoiceRows, MerchantServicesCheckInOrderThenUseTheScroll) {
  const ServiceRow rows[] = {
      {"buy: five pets",
       31,
       [](auto& w) {
         // Five boarded pets and none following, so the refusal comes from the total and not from
         // a pet at the player's side.
         for (int s = 1; s <= 5; ++s) w.BoardPet(s, 52001, 0);
       },
       "你目前拥有的Q宝已达最大数量,无法再雇用!",
       {}},
      {"buy: a pet follows", 31, Follows, "身上已有一只Q宝,无法再购买,请先寄养", {}},
      {"buy", 31, nullptr, "", {11}},
      {"heal: no pet", 32, nullptr, "目前无Q宝跟随,无法使用此指令", {}},
      {"heal: pet out",
       32,
       [](auto& w) {
         // 900 covers the price of 500, which leaves the pet's absence as the one reason to
         // refuse.
         FollowsWith(w, 900);
         w.ownMan.FPet->FAway = 1;
       },
       "目前Q宝外出,无法治疗",
       {}},
      {"heal with 499", 32, [](auto& w) { FollowsWith(w, 499); }, "银两不足,无法使用此功能", {}},
      {"heal with 500", 32, [](auto& w) { FollowsWith(w, 500); }, "", {11, 151}},
      {"board: goods on the pet, no pet",
       33,
       [](auto& w) { w.stage.FQPetStore[0][0].ItemId = 20010; },
       "目前Q宝还有金钱或物品,无法寄养",
       {}},
      {"board: no pet", 33, nullptr, "目前无Q宝跟随,无法使用此指令", {}},
      {"board: pet out",
       33,
       [](auto& w) {
         FollowsWith(w, 5000);
         // A hidden pet counts as being out here, just as one marked FAway does when healing or
         // resting.
         w.ownMan.FPet->FHidden = 1;
       },
       "目前Q宝外出,无法寄放Q宝",
       {}},
      {"board with 999", 33, [](auto& w) { FollowsWith(w, 999); }, "银两不足,无法使用此功能", {}},
      {"board with 1000", 33, [](auto& w) { FollowsWith(w, 1000); }, "", {11, 151}},
      {"take back: no pet at all", 34, nullptr, "目前无Q宝可供领取", {}},
      {"take back: a pet follows", 34, Follows, "身上已有一只Q宝,无法再领取,请先寄养", {}},
      {"take back", 34, [](auto& w) { w.BoardPet(2, 52003, 0); }, "", {11, 151}},
      {"pet goods, unchecked", 35, [](auto& w) { w.stage.FQPetStore[0][0].ItemId = 20010; }, "", {11, 9}},
      {"rest with 99", 36, [](auto& w) { FollowsWith(w, 99); }, "银两不足,无法使用此功能", {}},
      {"rest: pet out",
       36,
       [](auto& w) {
         FollowsWith(w, 100);
         w.ownMan.FPet->FAway = 1;
       },
       "目前Q宝外出,无法休息",
       {}},
      {"rest with 100", 36, [](auto& w) { FollowsWith(w, 100); }, "", {11, 151}},
  };
  for (const ServiceRow& r : rows) {
    SCOPED_TRACE(r.name);
    vdtest::PetTradeWorld w;
    const auto scroll = w.Give(vdtest::kMerchantScroll);
    // The index of the scroll's bag entry is put where the list menu would leave it for the
    // confirmed service.
    w.choice.FContext = scroll.second;
    if (r.prepare) r.prepare(w);
    // Emptied after prepare has run, so that nothing caused by setting up the row is counted as
    // the service's result.
    w.Take();
    w.Notices();
    QPetServiceConfirmed(w.choice, true, r.tag);
    const Requests sent = w.Take();
    if (!r.notice.empty()) {
      // The table holds its texts in UTF-8 while notices arrive in GBK, so they are converted
      // before comparing.
      EXPECT_EQ(w.Notices(), std::vector<std::string>{::platform::Utf8ToGbk(r.notice)});
      EXPECT_TRUE(sent.empty());
      continue;
    }
    EXPECT_TRUE(w.Notices().empty());
    EXPECT_EQ(Codes(sent), r.codes);
  }
}

TEST(PrizeChoiceRows, MerchantRequestsAndTheStore) {
  struct Row {
    int32_t tag;
    uint8_t sub;
  } rows[] = {{32, 19}, {33, 10}, {34, 9}, {36, 20}};
  for (const Row& r : rows) {
    vdtest::PetTradeWorld w;
    // Taking a pet back needs one boarded and none following; the other three services need a pet
    // at the player's side, and 5000 covers their highest price of 1000.
    if (r.tag == 34)
      w.BoardPet(1, 52002, 0);
    else
      FollowsWith(w, 5000);
    w.Take();
    QPetServiceConfirmed(w.choice, true, r.tag);
    const Requests sent = w.Take();
    // Stops the test unless both requests are there, as the next line reads the second one.
    ASSERT_EQ(sent.size(), 2u) << r.tag;
    EXPECT_EQ(sent[1], RequestPattern().Byte(151).Byte(r.sub).Build()) << r.tag;
  }
  vdtest::PetTradeWorld w;
  // Buying opens the shop, made once and registered.
  QPetServiceConfirmed(w.choice, true, 31);
  ASSERT_NE(vr_PetStoreForm, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_PetStoreForm));
  EXPECT_EQ(w.ui.menus().FModalForm, vr_PetStoreForm);
  // Pet goods: a new shop object and the shop request for 145.
  w.Take();
  QPetServiceConfirmed(w.choice, true, 35);
  ASSERT_NE(vr_KeldStore, nullptr);
  EXPECT_EQ(vr_KeldStore->FShopNumber, 145);
  const Requests sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  // Compares the code and the shop number, a byte and a word, and leaves open whatever follows
  // them.
  EXPECT_EQ(sent[1].substr(0, 3), RequestPattern().Byte(9).Word(145).Build());
  // The shop was made by the service and is held by a global pointer; it is freed and set to null
  // so that no later test meets it.
  delete vr_KeldStore;
  vr_KeldStore = nullptr;
}

TEST_F(PrizeChoices, TheServiceConfirmationCarriesTheLine) {
  AskQPetService(w.choice, 4);
  EXPECT_EQ(w.confirm.IntTag, 34);
  EXPECT_EQ(w.confirm.Prompt, GBK("确定选择「４.提领Ｑ宝」"));
}

// Runs the whole path: the menu's callback asks for confirmation, and OK starts the service. The
// money is exactly the price of healing, 500, so the check must accept equality.
TEST_F(PrizeChoices, TheMerchantMenuAsFilledPicksHealing) {
  // Kind 11 as the list menu leaves it: the six services, the scroll's entry.
  const auto scroll = w.Give(vdtest::kMerchantScroll);
  w.FollowingPet();
  w.role.FMoney = 500;
  std::vector<std::string> lines(QPetServiceLines().begin(), QPetServiceLines().end());
  vdtest::FillChoice(w.choice, 200, 100, 300, 260, lines, kMarnListMode);
  w.choice.FContext = scroll.second;
  // The callback counts lines from 1, so the 2 passed below means the second service.
  w.choice.OnChoose = [this](int32_t Index) { AskQPetService(w.choice, Index); };
  w.choice.OnChoose(2);
  EXPECT_EQ(w.confirm.Prompt, GBK("确定选择「２.医疗Ｑ宝」"));
  EXPECT_EQ(w.confirm.IntTag, 32);
  w.Take();
  w.confirm.OkClick();
  const Requests sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11) << "the scroll is used";
  EXPECT_EQ(sent[1], RequestPattern().Byte(151).Byte(19).Build());
}

// The nickname goes out as code 19 followed by the bare text, with no length in front. A new name
// uses another request, which starts with 0x31, 0x3B, and on the second server picking it does not
// even open the prompt.
TEST_F(PrizeChoices, RenameAsksForANicknameOrANameOffTheSecondServer) {
  RenameChoose(w.choice, 1);
  EXPECT_EQ(w.textInput.FPrompt, GBK("请输入新的外号"));
  w.textInput.Confirm("Nick");
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(19).Raw("Nick").Build()});

  RenameChoose(w.choice, 2);
  EXPECT_EQ(w.textInput.FPrompt, GBK("确定选择「更改名称」(确认后,将扣除游戏点数100点)"));
  w.textInput.Confirm("Newname");
  const Requests sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x31\x3B", 2));

  const int32_t asked = w.textInput.FAskCount;
  ASSERT_NE(vr_Commute, nullptr);
  vr_Commute->FSecondServer = true;
  RenameChoose(w.choice, 2);
  EXPECT_EQ(w.textInput.FAskCount, asked) << "nothing on the second server";
  // The flag is reached through a global pointer, so it is put back to keep the second server's
  // rule out of what runs later.
  vr_Commute->FSecondServer = false;
}

}  // namespace prize_choices_test
