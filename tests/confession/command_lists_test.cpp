// The command panel's lists: the tips and their page, the light effects and
// their deletion, the timed effects with their time left and the coin
// exchange with its number prompt and request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "battle/engine/k_time.h"
#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "features/economy/pages/pell_normal_form.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "support/confession_payloads.h"
#include "support/confession_world.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "windows/control/command_form.h"
#include "windows/items/command_panel_lists.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/role_sync_info.h"
#include "world/scene/flash_pic_manager.h"
#include "world/scene/single_flash_pic_draw.h"

namespace command_lists_test {

// Item ids the tests register themselves through ScopedItemRecords. The heavy prize differs from
// the other two only in its 250, which is its weight; the filler weighs 0, so it takes up bag
// places without using any load.
constexpr uint16_t kPrize = 30001;
constexpr uint16_t kHeavyPrize = 30002;
constexpr uint16_t kFiller = 30003;

// Takes ints so that values above 127, such as 0xC5, can stand in the braces without a narrowing
// error. Zero bytes are kept, because each byte is pushed rather than read from a C string.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class CommandLists : public ::testing::Test {
 protected:
  CommandLists()
      : records_({vdtest::MakeKindItem(kPrize, 1, 0, 1), vdtest::MakeKindItem(kHeavyPrize, 1, 250, 1),
                  vdtest::MakeKindItem(kFiller, 1, 0, 1)}) {
    // Empties the record of sent messages, so that a later Sent() compares only what the test
    // itself caused.
    w.Sent();
    // The exchange table is a global that the tests overwrite; the destructor puts this copy back.
    savedList_ = CoinExchangeList;
  }
  ~CommandLists() override {
    CoinExchangeList = savedList_;
    // Choosing a tip can leave its page open in a global. It is unregistered before the delete, so
    // the menus never keep a pointer to a freed form.
    if (vr_PellNormalForm) {
      w.ui.menus().UnregisterForm(vr_PellNormalForm);
      delete vr_PellNormalForm;
      vr_PellNormalForm = nullptr;
    }
    w.ui.Frame();
  }
  // Carried items until Room places are left of the 400.
  void LeaveRoom(int32_t room) {
    while (w.world.role.CountCarriedItems(false) < 400 - room) ASSERT_EQ(w.world.role.AddBagItem(kFiller, 0, 1, 0), 1);
  }
  // The own man's light effect player Slot (0..2) playing effect Id.
  void PlayEffect(size_t slot, int32_t id, const std::string& name) {
    auto mem = std::make_shared<TSingleFlashPicMem>();
    mem->Record.Id = id;
    mem->Record.Enabled = 1;
    mem->Record.Kind = 2;
    mem->Record.Name = name;
    TSingleFlashPicDraw& p = *w.world.ownMan.FEffectPlayers[slot];
    p.FHolder = mem;
    p.FActive = true;
  }

  // Declared before records_ on purpose: members are built in this order, and a world built later
  // would replace the test's item records with its own kinds.
  vdtest::ConfessionWorld w;
  vdtest::ScopedItemRecords records_;
  std::vector<CoinExchangeEntry> savedList_;
};

// Each line is padded between name and price to the width of the head, which is 4 + 12 + 8 = 24
// bytes in GBK. "item30001" and "100" leave 12 spaces, while "item30002" and "12345" leave 10, so
// the prices end in the same column.
TEST_F(CommandLists, CoinExchangeListLinesEndUnderTheHead) {
  CoinExchangeList = {{kPrize, 100}, {kHeavyPrize, 12345}};
  ShowCoinExchangeList(&w.commands);
  TMarn_Form& f = *w.form;
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.FTitle, GBK("娱乐币兑换"));
  EXPECT_EQ(f.FPicName, "lote02");
  EXPECT_EQ(f.Left, 250);
  EXPECT_EQ(f.Width, 263);
  EXPECT_EQ(f.FHead, GBK("奖品") + std::string(12, ' ') + GBK("所需点数"));
  EXPECT_EQ(f.FRowHeight, 21);
  ASSERT_EQ(f.FLines.size(), 2u);
  EXPECT_EQ(f.FLines[0], "item30001" + std::string(12, ' ') + "100");
  EXPECT_EQ(f.FLines[0].size(), f.FHead.size());
  EXPECT_EQ(f.FLines[1].size(), f.FHead.size());
}

// Uses no fixture because each row builds a world of its own; points, strength and bag contents
// cannot carry over from one row to the next.
TEST(CommandListsPrompt, TheExchangePromptOffersWhatPointsRoomAndLoadAllow) {
  const std::vector<CoinExchangeEntry> saved = CoinExchangeList;
  // The number offered is the smaller of points / price, rounded down, and the free places. 250
  // points at 100 pay for 2 although 5 places are free; 1000 points at 10 would pay for 100, but 3
  // places allow only 3.
  struct Row {
    const char* name;
    uint32_t points;
    uint16_t item, price;
    int32_t room;
    std::string notice;
    int32_t most;  // -1: no prompt
  } rows[] = {
      {"points 250, price 100, room 5", 250, kPrize, 100, 5, "", 2},
      {"points 1,000, price 10, room 3", 1000, kPrize, 10, 3, "", 3},
      {"too few points", 99, kPrize, 100, 5, GBK("兑换点数不足"), -1},
      {"no room", 1000, kPrize, 10, 0, GBK("空间或负重不足"), -1},
      {"heavy, no load room", 1000, kHeavyPrize, 10, 3, GBK("空间或负重不足"), -1},
      {"price 0 from the server", 1000, kPrize, 0, 3, GBK("物品信息有误"), -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vdtest::ConfessionWorld local;
    // After the world: its own item kinds would replace these.
    vdtest::ScopedItemRecords records({vdtest::MakeKindItem(kPrize, 1, 0, 1),
                                       vdtest::MakeKindItem(kHeavyPrize, 1, 250, 1),
                                       vdtest::MakeKindItem(kFiller, 1, 0, 1)});
    CoinExchangeList = {{r.item, r.price}};
    // Sets the points the exchange spends. They travel as a 16-bit word, so a value in the table
    // must not exceed 65535.
    local.world.stage.DispatchMessage(188, vdtest::PayloadBuilder().Byte(92).Word(static_cast<uint16_t>(r.points)));
    local.world.role.FStrength = 1;  // a small load: nothing of weight 250 fits
    // Room 3 stops the filling at 397 carried items. The new records must already be in place
    // here, since the filler is one of them.
    while (local.world.role.CountCarriedItems(false) < 400 - r.room)
      ASSERT_EQ(local.world.role.AddBagItem(kFiller, 0, 1, 0), 1);
    // Counted before the choice, so the checks below rest on the difference and not on a fresh
    // prompt starting at 0.
    const int32_t asked = local.prompt->FAskCount;
    local.commands.CoinExchangeChoose(1);
    EXPECT_EQ(local.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice});
    if (r.most < 0) {
      EXPECT_EQ(local.prompt->FAskCount, asked);
      continue;
    }
    ASSERT_EQ(local.prompt->FAskCount, asked + 1);
    EXPECT_EQ(local.prompt->FPrompt, GBK("请输入要兑换的数量1..") + std::to_string(r.most));
    // The tag is the chosen line, counted from 1; CoinExchangeAnswer takes it back as its last
    // argument to find the entry.
    EXPECT_EQ(local.prompt->FTag, 1);
  }
  CoinExchangeList = saved;
}

// The answer is called directly, with no prompt opened first, so it has to check line, item and
// points again by itself.
TEST_F(CommandLists, TheExchangeAnswerChecksThenSendsLineAndCount) {
  CoinExchangeList = {{kPrize, 10}, {40000, 5}};
  w.world.stage.DispatchMessage(188, vdtest::PayloadBuilder().Byte(92).Word(100));
  // The entertainment coins are another purse: they buy nothing here.
  w.world.stage.DispatchMessage(172, vdtest::PayloadBuilder().Byte(50).DWord(1000000));
  struct Row {
    const char* name;
    bool ok;
    int32_t count, tag;
    std::string notice;
    std::vector<std::string> sent;
  } rows[] = {
      {"cancel", false, 3, 1, "", {}},
      {"count 0", true, 0, 1, GBK("物品信息有误"), {}},
      {"line beyond the table", true, 1, 3, GBK("物品信息有误"), {}},
      {"too many for the points", true, 11, 1, GBK("兑换点数不足"), {}},
      {"unknown item", true, 1, 2, GBK("物品信息有误"), {}},
      {"sent", true, 10, 1, "", {Bytes({0x31, 0xC5, 1, 0, 10, 0})}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CoinExchangeAnswer(r.ok, r.count, r.tag);
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice});
    EXPECT_EQ(w.Sent(), r.sent);
  }
  CoinExchangeList.clear();
  CoinExchangeAnswer(true, 1, 1);
  EXPECT_TRUE(w.Notices().empty()) << "an empty table answers nothing";
}

// Four calls give three lines, because a name of 21 bytes is dropped while one of 20 still fits.
// "abcd" gets 12 spaces, so its time starts at byte 16. A time of 0 adds no text after the name.
TEST_F(CommandLists, EffectLinesPadShortNamesAndLeaveLongOnesOut) {
  w.form->SetBounds(0, 0, 200, 200);
  const std::string twenty(20, 'n'), four = "abcd";
  AddEffectLine(*w.form, twenty, 61000);
  AddEffectLine(*w.form, twenty + "x", 61000);
  AddEffectLine(*w.form, four, 3600000);
  AddEffectLine(*w.form, std::string(15, 'f'), 0);
  ASSERT_EQ(w.form->FLines.size(), 3u);
  EXPECT_EQ(w.form->FLines[0], twenty + FormatDuration(61000));
  EXPECT_EQ(w.form->FLines[1], four + std::string(12, ' ') + FormatDuration(3600000));
  EXPECT_EQ(w.form->FLines[2], std::string(15, 'f')) << "15 bytes stay as they are";
}

TEST_F(CommandLists, EachPillShowsItsOwnTimerThenTheTimedEffects) {
  Tvr_Role& role = w.world.role;
  role.FTrainingPillTimer = std::make_unique<KTime>(7200);
  role.FTrainingPillTimer->StartEffect();
  // The start is counted in days, hence the division by 86400. Set after StartEffect so that the
  // backdated start counts: 7200 s less 100 s leaves 7100 s, the 7100000 ms expected below.
  role.FTrainingPillTimer->FStart = platform::NowDateTime() - 100.0 / 86400;
  role.FAuraPillTimer = std::make_unique<KTime>(1200);
  role.FAuraPillTimer->FRunning = 0;  // stopped
  role.FInnerPillTimer = std::make_unique<KTime>(10);
  role.FInnerPillTimer->StartEffect();
  // Started 20 s ago with only 10 s to run, so this pill gets no line, just like the stopped one.
  role.FInnerPillTimer->FStart = platform::NowDateTime() - 20.0 / 86400;  // run out
  EffectRecord haste;
  haste.EffectId = 7;
  haste.KindName.assign(GBK("疾风"));
  TEffectManager effects;
  effects.AddEffect(7, 0, 61000, 0, 0, 0, 0, 0, &haste);
  TEffectManager* saved = vr_EffectManager;
  vr_EffectManager = &effects;
  w.form->SetBounds(0, 0, 200, 200);
  FillEffectList(*w.form);
  // Put back before the first assertion, because a failing ASSERT leaves the test at once and the
  // global would then point at a destroyed local.
  vr_EffectManager = saved;
  ASSERT_EQ(w.form->FLines.size(), 2u);
  EXPECT_EQ(w.form->FLines[0], GBK("练功丹") + std::string(10, ' ') + FormatDuration(7100000));
  EXPECT_EQ(w.form->FLines[1], GBK("疾风") + std::string(12, ' ') + FormatDuration(61000));
}

TEST_F(CommandLists, LightEffectsListAskAndDeleteByTheirId) {
  PlayEffect(0, 0x1234, GBK("光环"));
  PlayEffect(2, 0x55, GBK("翅膀"));
  w.form->SetBounds(0, 0, 200, 200);
  FillLightShadowList(*w.form);
  ASSERT_EQ(w.form->FLines.size(), 2u);
  EXPECT_EQ(w.form->FLines[0], GBK("光环") + "  " + GBK("(永久)"));
  EXPECT_EQ(w.form->FEffectIds, (std::array<int32_t, 3>{0x1234, 0x55, 0}));
  LightShadowChoose(*w.form, 3);
  EXPECT_FALSE(w.confirm->Visible) << "no effect on that line";
  LightShadowChoose(*w.form, 1);
  ASSERT_TRUE(w.confirm->Visible);
  // The question carries the effect's id, not its line; the request sent on OK ends with it, low
  // byte first, as 0x34, 0x12.
  EXPECT_EQ(w.confirm->IntTag, 0x1234);
  EXPECT_EQ(w.confirm->Prompt, GBK("是否要删除光影[光环]"));
  w.confirm->OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x9F, 0x3A, 0x03, 0x34, 0x12})});
  LightShadowDeleteAnswer(false, 0x1234);
  EXPECT_TRUE(w.Sent().empty());
  // 0x10000 is one more than the two id bytes can hold. It must throw and not be cut down to 0,
  // which would name a different id.
  EXPECT_THROW(LightShadowDeleteAnswer(true, 0x10000), vd::RangeError);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(CommandLists, TipsLoadOnceAndAnEmptyTipOnlyClosesTheOpenPage) {
  vdtest::TempDir dir;
  EXPECT_EQ(w.commands.LoadTips(), 0) << "no file: no tips";
  // The last argument announces 3 records while only two are written, so loading must stop at the
  // end of the data. The earlier try without a file must not count as loaded, or this one would
  // still give 0.
  dir.WriteFile("dat/tip.dat", vdtest::TipFileBytes({{"1", GBK("走路"), GBK("点地面走路")}, {"2", "empty", ""}}, 3));
  EXPECT_EQ(w.commands.LoadTips(), 2) << "only the records the file holds";
  dir.WriteFile("dat/tip.dat", vdtest::TipFileBytes({{"9", "other", "x"}}));
  EXPECT_EQ(w.commands.LoadTips(), 2) << "loaded once";

  w.commands.TipChoose(1);
  ASSERT_NE(vr_PellNormalForm, nullptr);
  // Kept because the global is null by the time of the last registration check; after the page
  // closes, the pointer serves only as a value to look up and must not be dereferenced.
  TPell_NormalForm* page = vr_PellNormalForm;
  EXPECT_EQ(page->FTextLabel.Text, GBK("点地面走路"));
  EXPECT_EQ(page->FTextLabel.Colour, 0xFFE0);
  EXPECT_EQ(page->FTextLabel.Width, 292 - 10) << "up to the close button";
  EXPECT_EQ(page->Left, 280);
  EXPECT_EQ(page->Top, 112);
  EXPECT_EQ(page->FMode, 0);
  EXPECT_TRUE(page->Visible);
  EXPECT_TRUE(w.ui.menus().IsRegistered(page));
  // Tip 2 was written with an empty text, so choosing it takes the closing path.
  w.commands.TipChoose(2);
  EXPECT_EQ(vr_PellNormalForm, nullptr) << "the open page closes, no new one";
  EXPECT_FALSE(w.ui.menus().IsRegistered(page));
  w.ui.Frame();
}

}  // namespace command_lists_test
