// The treasure box (its store and take checks, the contents bound and the
// scrolling), the ancient-weapon attribute upgrade (bag filter, slot
// refusals and the request) and the floating notice strip (gap arithmetic,
// scroll steps over the clock, clipping and where it draws).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/professions/important_mes.h"
#include "features/professions/jewel_box.h"
#include "features/professions/sivo_weap_power_add.h"
#include "platform/code_page.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/teach_world.h"
#include "support/temp_dir.h"
#include "support/ui_recording_canvas.h"
#include "ui/marn_grid.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "windows/control/control_form.h"

namespace box_upgrade_notice_test {

using vdtest::PayloadBuilder;
using vdtest::RequestPattern;
using Texts = std::vector<std::string>;
using Requests = std::vector<std::string>;

// The four ids go into the second bag, but only kGem, kGem2 and kOtherGem count as storable in the
// box; kCrystal is there to be filtered out by the box and picked up by the upgrade window.
constexpr uint16_t kGem = 59201, kGem2 = 59202, kOtherGem = 61766;
constexpr uint16_t kCrystal = 44076;
// Ancient weapons: 11180 and 12181 belong to school 9607, 11181 to 9608.
constexpr uint16_t kSword = 11180, kBlade = 12181, kForeignSword = 11181;

// Each test gets a fresh world with the item records registered, while the rows inside one test
// share that world. The row loops therefore reset what the previous row could have left behind.
class BoxAndUpgrade : public ::testing::Test {
 protected:
  BoxAndUpgrade() {
    w.Item(kGem, "gem", 0, 10);
    w.Item(kGem2, "gem2", 0, 1);
    w.Item(kOtherGem, "pearl", 0, 1);
    w.Item(kCrystal, "crystal");
    w.Item(kSword, "sword");
    w.Item(kBlade, "blade");
    w.Item(kForeignSword, "foreign");
    // Gems and crystals are items of the second bag (kinds 10..17).
    for (uint16_t id : {kGem, kGem2, kOtherGem, kCrystal}) ItemTable[ItemIdMap[id]].Kind = 10;
  }
  // Reading the notices also empties the list, so a table row compares only the notices it caused
  // itself.
  Texts Notices() {
    Texts out = w.NoticeTexts();
    w.noteForm.FNotices.clear();
    return out;
  }
  // The box opened by the server with (item, count) entries.
  Ttolv_JewelBox& OpenBox(const std::vector<std::pair<uint16_t, uint8_t>>& Contents) {
    // The payload is the sub-code 79 followed by three bytes per entry, a word for the item and a
    // byte for its count. The entry order is kept, so the tests can address a box row by its index
    // here.
    PayloadBuilder p;
    p.Byte(79);
    for (const auto& [item, count] : Contents) p.Word(item).Byte(count);
    EXPECT_TRUE(w.Send(188, p));
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_NE(vr_JewelBox, nullptr);
    return *vr_JewelBox;
  }
  // Sub-code 65 stores and 66 takes; both carry the item id and the number of pieces.
  static std::string BoxRequest(uint8_t Sub, uint16_t Item, uint8_t Count) {
    return RequestPattern().Byte(0x9E).Byte(Sub).Word(Item).Byte(Count).Build();
  }
  // Answers the shared number prompt: a typed number, or Cancel for "".
  void Answer(const std::string& Typed) {
    // An empty string means Cancel, so a typed zero has to be passed as "0". The two are separate
    // cases in the store test.
    if (Typed.empty())
      w.textInput.Cancel();
    else
      w.textInput.Confirm(Typed);
  }

  vdtest::TeachWorld w;
};

TEST_F(BoxAndUpgrade, TreasureBoxStoreChecks) {
  std::vector<std::pair<uint16_t, uint8_t>> thirtyKinds;
  // The ids run from 59240 to 59269, and kGem is not among them, so all 30 entries are used and a
  // gem would need a 31st.
  for (uint16_t i = 0; i < 30; ++i) thirtyKinds.push_back({static_cast<uint16_t>(59240 + i), 1});
  std::vector<std::pair<uint16_t, uint8_t>> fullWithGem = thirtyKinds;
  // Replacing the last entry keeps the box at 30 kinds but makes kGem a held one. With 2 pieces
  // inside and a limit of 5, 3 more fit, hence the prompt 1..3.
  fullWithGem[29] = {kGem, 2};
  struct Row {
    const char* what;
    std::vector<std::pair<uint16_t, uint8_t>> contents;
    int bagPieces;       // of kGem in the second bag
    const char* answer;  // "" cancels; nullptr: no question expected
    const char* prompt;
    const char* notice;
    Requests sent;
  };
  // The upper bound in the prompt is 5 minus the pieces already in the box, not the bag's stock:
  // with one gem in the bag it still reads 1..5, and the answer 2 is refused only afterwards. A
  // full box or a kind at its limit is refused before any question.
  const Row rows[] = {
      {"a 31st kind", thirtyKinds, 3, nullptr, "", "聚宝盒空间已满", {}},
      {"more of a held kind in a full box", fullWithGem, 3, "3", "您将存入gem  请输入数量 1..3", "", {BoxRequest(65, kGem, 3)}},
      {"five pieces are the limit", {{kGem, 5}}, 3, nullptr, "", "已超过存放上限", {}},
      {"a new kind takes the first empty entry", {{kGem2, 4}}, 2, "2", "您将存入gem  请输入数量 1..5", "",
       {BoxRequest(65, kGem, 2)}},
      {"more than the bag holds", {}, 1, "2", "您将存入gem  请输入数量 1..5", "输入数量不符", {}},
      {"cancelled", {}, 1, "", "您将存入gem  请输入数量 1..5", "", {}},
      {"zero", {}, 1, "0", "您将存入gem  请输入数量 1..5", "", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Bag and prompt are shared by the rows. Without clearing the prompt, a row that expects no
    // question would still see the text of the row before.
    w.role.ClearBags();
    w.PutBag(2, 0, kGem, 0, 0, r.bagPieces);
    w.textInput.FPrompt.clear();
    Ttolv_JewelBox& box = OpenBox(r.contents);
    box.AskStore(kGem);
    // A null answer leaves the prompt alone, whereas an empty one presses Cancel.
    if (r.answer) Answer(r.answer);
    EXPECT_EQ(w.textInput.FPrompt, platform::Utf8ToGbk(r.prompt));
    EXPECT_EQ(Notices(), *r.notice ? Texts{platform::Utf8ToGbk(r.notice)} : Texts{});
    EXPECT_EQ(w.RequestsOf(0x9E), r.sent);
    box.Close();
    // The menu queues run after the close and before the next row opens its own box.
    w.menus.ProcessQueues();
  }
}

TEST_F(BoxAndUpgrade, TreasureBoxTakeChecks) {
  struct Row {
    const char* what;
    uint8_t strength;  // carrying limit 5 x strength
    // The check is load + 50 <= 5 x strength. Strength 8 gives 40, which is too little; strength
    // 10 gives 50, which fits at load 0 and fails at load 1. The first row has a limit of 100, so
    // only the number 6 can be the reason for its refusal.
    uint16_t load;
    const char* answer;
    const char* notice;
    Requests sent;
  };
  // Five gems of weight 10: all five must fit, even when one is taken.
  const Row rows[] = {
      {"more than the box holds", 20, 0, "6", "输入数量不符", {}},
      {"the whole kind does not fit", 8, 0, "1", "负重不足", {}},
      {"the load counts", 10, 1, "1", "负重不足", {}},
      {"it fits", 10, 0, "1", "", {BoxRequest(66, kGem, 1)}},
      {"cancelled", 10, 0, "", "", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.role.FStrength = r.strength;
    w.role.FLoad = r.load;
    Ttolv_JewelBox& box = OpenBox({{kGem2, 1}, {kGem, 5}});
    // Index 1 is the kGem entry, as the box was opened with kGem2 first. The bound 5 in the prompt
    // confirms that this row was hit, since kGem2 has one piece.
    const TRect row = box.RowRect(1);
    box.LeftButtonDown(0, row.Left + 1, row.Top + 1);
    // The question comes up in every row, even where the weight is too much, so the weight is
    // checked only after the number is confirmed.
    EXPECT_EQ(w.textInput.FPrompt, GBK("您将存入gem  请输入数量 1..5"));
    Answer(r.answer);
    EXPECT_EQ(Notices(), *r.notice ? Texts{platform::Utf8ToGbk(r.notice)} : Texts{});
    EXPECT_EQ(w.RequestsOf(0x9E), r.sent);
    box.Close();
    w.menus.ProcessQueues();
  }
}

TEST_F(BoxAndUpgrade, TreasureBoxListsStorableGemsAndBoundsItsContents) {
  // The values 7 and 3 are not zero so that the comparison with the grid entry below shows both
  // being carried over from the bag.
  w.PutBag(2, 0, kGem, 7, 3);
  w.PutBag(2, 1, kCrystal, 0, 0);
  w.PutBag(2, 2, kOtherGem, 0, 1);
  vdtest::TempDir dir;
  // The capture has to exist before the box is opened, because the message about the cut is logged
  // while the contents are read.
  vdtest::LogCapture logs;
  std::vector<std::pair<uint16_t, uint8_t>> contents;
  // One entry more than the box can hold: 59269 lands at index 29 and is the last one kept, while
  // 59270 is dropped.
  for (uint16_t i = 0; i < 31; ++i) contents.push_back({static_cast<uint16_t>(59240 + i), 1});
  Ttolv_JewelBox& box = OpenBox(contents);
  EXPECT_EQ(box.FRows, 30) << "cut to the box's 30 entries";
  EXPECT_EQ(w.role.FJewelBox[29].ItemId, 59269);
  EXPECT_NE(logs.ErrorText().find("cut to 30"), std::string::npos);
  EXPECT_EQ(w.menus.FModalForm, &box);
  const std::vector<TGridEntry>& listed = box.FBagGrid->Lists[0];
  // Stops the test before the list is indexed. The crystal lies between the two gems in the bag,
  // so finding kOtherGem at index 1 shows that it was skipped without leaving a gap.
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed[0], (TGridEntry{kGem, 7, 3, 0, 1, 1, 1}));
  EXPECT_EQ(listed[1].ItemId, kOtherGem) << "the crystal is not storable";
}

TEST_F(BoxAndUpgrade, TreasureBoxScrolling) {
  struct Row {
    int kinds;
    int downs;
    int wantTop, wantThumb;
  };
  // Six rows are visible, so the top row can go no further than kinds - 6, and not below 0. The
  // thumb travels from 280 to 412: with 8 kinds there are two steps of 66, giving 346 after one
  // step and 412 at the end, where further steps change nothing.
  const Row rows[] = {{6, 3, 0, 280}, {8, 1, 1, 346}, {8, 5, 2, 412}, {3, 2, 0, 280}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kinds);
    std::vector<std::pair<uint16_t, uint8_t>> contents;
    for (int i = 0; i < r.kinds; ++i) contents.push_back({static_cast<uint16_t>(59240 + i), 1});
    Ttolv_JewelBox& box = OpenBox(contents);
    EXPECT_EQ(box.FShownRows, std::min(r.kinds, 6));
    for (int i = 0; i < r.downs; ++i) box.ScrollDown();
    EXPECT_EQ(box.FTop, r.wantTop);
    EXPECT_EQ(box.FThumb->Top, r.wantThumb);
    box.ScrollUp();
    EXPECT_EQ(box.FTop, std::max(r.wantTop - 1, 0));
    box.Close();
    w.menus.ProcessQueues();
  }
  Ttolv_JewelBox& box = OpenBox({{59240, 1}, {59241, 1}, {59242, 1}, {59243, 1}, {59244, 1}, {59245, 1}, {59246, 1},
                                 {59247, 1}});
  // The reverse direction: the thumb is placed first and ThumbMoved derives the top row from it.
  // 346 is 66 of 132 pixels, half of the two possible steps, so row 1.
  box.FThumb->Top = 346;
  box.ThumbMoved();
  EXPECT_EQ(box.FTop, 1);
}

TEST_F(BoxAndUpgrade, UpgradeListsTheOwnSchoolsWeaponsAndCrystals) {
  // The school has to be set before the window is built and shown, since it decides which weapons
  // are listed.
  w.Sect(9607);
  w.PutBag(1, 0, kSword, 700, 9);
  w.PutBag(1, 1, kForeignSword, 701, 9);
  w.PutBag(1, 2, kBlade, 702, 9);
  w.PutBag(2, 0, kCrystal, 3, 1);
  w.PutBag(2, 1, kGem, 0, 0);
  vr_WeapPowerAdd = new Tsivo_WeapPowerAdd();
  w.menus.RegisterForm(vr_WeapPowerAdd);
  vr_WeapPowerAdd->ShowModal();
  // Lists 0 to 3 belong to tabs 1 to 4. The crystal is in the second bag yet appears in the fourth
  // list, and the gem beside it appears in none.
  const auto& lists = vr_WeapPowerAdd->FBagGrid->Lists;
  std::vector<uint16_t> tab1, tab4;
  for (const TGridEntry& e : lists[0]) tab1.push_back(e.ItemId);
  for (const TGridEntry& e : lists[3]) tab4.push_back(e.ItemId);
  EXPECT_EQ(tab1, (std::vector<uint16_t>{kSword, kBlade})) << "a weapon of another school is never listed";
  EXPECT_EQ(tab4, (std::vector<uint16_t>{kCrystal}));
  EXPECT_TRUE(lists[1].empty());
  EXPECT_TRUE(lists[2].empty());
  EXPECT_EQ(w.menus.FModalForm, vr_WeapPowerAdd);
}

TEST_F(BoxAndUpgrade, UpgradeRefusalsAndRequest) {
  w.Sect(9607);
  // The weapon slot accepts only the announced pair of item and value. The rows below vary one of
  // the two at a time, and a mismatch is refused without a notice.
  w.Announce(40, 700, kSword);
  struct Row {
    const char* what;
    bool crystalSlot;
    uint16_t item, value;
    // Index 0 is the weapon tab and 3 the crystal tab. The first row offers the announced weapon,
    // so the tab alone causes its refusal.
    int tab;  // the bag grid's shown tab index
    bool accepted;
    const char* notice;
  };
  const Row rows[] = {
      {"a weapon while another tab shows", false, kSword, 700, 3, false, "请挑选上古武器"},
      {"no ancient weapon", false, kCrystal, 0, 0, false, "请挑选上古武器"},
      {"not announced: silent", false, kBlade, 700, 0, false, ""},
      {"announced under another value", false, kSword, 701, 0, false, ""},
      {"the announced weapon", false, kSword, 700, 0, true, ""},
      {"a weapon as crystal", true, kSword, 700, 3, false, "请放入属性水晶"},
      {"a crystal", true, kCrystal, 3, 3, true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new form per row starts with empty slots, which the expected id 0 after a refusal relies
    // on.
    Tsivo_WeapPowerAdd form;
    form.FBagGrid->Id = r.tab;
    TMarn_Grid* slot = r.crystalSlot ? form.FCrystalSlot : form.FWeaponSlot;
    EXPECT_EQ(slot->OnDropQuery(r.item, r.value, 5, 0, 0, ""), r.accepted);
    EXPECT_EQ(Notices(), *r.notice ? Texts{platform::Utf8ToGbk(r.notice)} : Texts{});
    EXPECT_EQ(r.crystalSlot ? form.FCrystalId : form.FWeaponId, r.accepted ? r.item : 0);
  }

  // One slot filled: nothing is sent and the window closes.
  vr_WeapPowerAdd = new Tsivo_WeapPowerAdd();
  w.menus.RegisterForm(vr_WeapPowerAdd);
  ASSERT_TRUE(vr_WeapPowerAdd->PutWeapon(kSword, 700, 5));
  // Confirm closes the window even with the crystal missing, and clears the global pointer.
  vr_WeapPowerAdd->Confirm();
  EXPECT_EQ(vr_WeapPowerAdd, nullptr);
  w.menus.ProcessQueues();
  EXPECT_TRUE(w.RequestsOf(0x31).empty());

  // Both: the upgrade; a weapon dragged back into the bag empties its slot first.
  vr_WeapPowerAdd = new Tsivo_WeapPowerAdd();
  w.menus.RegisterForm(vr_WeapPowerAdd);
  Tsivo_WeapPowerAdd& form = *vr_WeapPowerAdd;
  ASSERT_TRUE(form.PutCrystal(kCrystal, 3, 1));
  ASSERT_TRUE(form.PutWeapon(kSword, 700, 5));
  // Dropping the weapon on the bag grid clears only the weapon slot. The weapon must then be put
  // in again, as the request needs both slots filled.
  EXPECT_TRUE(form.FBagGrid->OnDropQuery(kSword, 700, 5, 0, 0, ""));
  EXPECT_EQ(form.FWeaponId, 0);
  EXPECT_EQ(form.FCrystalId, kCrystal);
  ASSERT_TRUE(form.PutWeapon(kSword, 700, 5));
  form.Confirm();
  // The weapon is named by its value, 700, and the crystal by its item id; the crystal's own value
  // 3 is not sent.
  EXPECT_EQ(w.RequestsOf(0x31), Requests{RequestPattern().Byte(0x31).Byte(0x72).Word(700).Word(kCrystal).Build()});
  EXPECT_EQ(vr_WeapPowerAdd, nullptr);
  w.menus.ProcessQueues();
}

// -- The floating notice strip --------------------------------------------------------------

class NoticeStrip : public ::testing::Test {
 protected:
  // The clock stands still unless a test moves it, so scroll steps happen only where a test asks
  // for them.
  NoticeStrip() { vr_NowTime = 100000; }
  // Every text the strip drew in one tick, with its x.
  std::vector<std::pair<int32_t, std::string>> DrawnTick() {
    canvas.Clear();
    strip.Tick();
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& op : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text)) out.push_back({op.x, op.text});
    return out;
  }

  vdtest::TeachWorld w;
  vdtest::RecordingCanvas canvas;
  // Declared last, so the strip is built after the world and the canvas and destroyed before them.
  Ttolv_ImportantMes strip;
};

TEST_F(NoticeStrip, GapsKeepSixCellsAndTheRightEdge) {
  struct Row {
    const char* what;
    std::vector<std::string> queued;
    int32_t pos;
    // The strip is 29 cells wide. A first notice gets a gap of 29, so "abc" ends at cell 32 and 32
    // - pos cells remain. The next gap is 29 minus the remainder, but at least 6: at position 20,
    // 12 cells remain and the gap is 17; at position 8, 24 remain and 5 is raised to 6.
    int32_t wantGap;
  };
  const Row rows[] = {
      {"an empty strip: at the right edge", {}, 0, 29},
      {"behind a notice that still fills the strip", {"abc"}, 0, 6},
      {"remaining 29 cells", {"abc"}, 3, 6},
      {"remaining 12 cells", {"abc"}, 20, 17},
      {"remaining 24 cells: at least 6", {"abc"}, 8, 6},
      {"remaining 1 cell", {"abc"}, 31, 28},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    strip.FMessages.clear();
    for (const std::string& t : r.queued) strip.AddMessage(t, 1);
    // The gap is worked out when a notice is queued, so the position must be set before "new" is
    // added.
    strip.FScrollPos = r.pos;
    strip.AddMessage("new", 2);
    EXPECT_EQ(strip.GapOf(strip.FMessages.size() - 1), r.wantGap);
    EXPECT_EQ(strip.ColourOf(strip.FMessages.size() - 1), 2);
  }
}

TEST_F(NoticeStrip, StepsOverTheClockAndTheDefaultCirclesBack) {
  strip.FDefaultText = "z";
  strip.AddMessage("a" + GBK("中"), 0);  // 29 spaces, 'a', one double-byte character
  // The 29 gap cells have passed, so 'a' is at the left edge and is the next to leave.
  strip.FScrollPos = 29;
  const uint32_t start = vr_NowTime;
  struct Step {
    uint32_t at;  // ms after the start
    int32_t pos;
    size_t queued;
  };
  // A cell takes more than 250 ms, and a double-byte character counts as two. The wait restarts
  // with each step: from 251, 751 is exactly 500 ms and too early, while 752 is enough. The
  // position would become 32, the end of gap and text, so the notice is removed and the position
  // returns to 0.
  const Step steps[] = {
      {250, 29, 1},  // exactly 250 ms: not yet
      {251, 30, 1},  // the ASCII character leaves
      {751, 30, 1},  // the Chinese character needs more than 500 ms
      {752, 0, 0},   // ... and leaves in one step, which ends the notice
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    vr_NowTime = start + s.at;
    strip.Tick();
    EXPECT_EQ(strip.FScrollPos, s.pos);
    EXPECT_EQ(strip.FMessages.size(), s.queued);
  }
  EXPECT_TRUE(DrawnTick().empty()) << "the frame that queues the default draws nothing";
  ASSERT_EQ(strip.FMessages.size(), 1u);
  EXPECT_EQ(strip.FMessages[0].first, "z");
  EXPECT_EQ(strip.GapOf(0), 29);
}

TEST_F(NoticeStrip, ClippingNeverSplitsACharacter) {
  const std::string zh = GBK("中文");
  struct Row {
    std::string text;
    int32_t n;
    // The limit counts bytes, one per cell: "a" with two Chinese characters cut at 2 would split
    // the first of them, so only "a" remains, while 3 keeps it whole. Zero and negative limits
    // give an empty text.
    std::string want;
  } rows[] = {{"abc", 0, ""}, {"abc", -3, ""}, {"abc", 5, "abc"}, {"a" + zh, 2, "a"},
              {"a" + zh, 3, "a" + GBK("中")}, {zh, 1, ""}, {"ab", 1, "a"}};
  for (const Row& r : rows) EXPECT_EQ(Ttolv_ImportantMes::ClipText(r.text, r.n), r.want) << r.n;

  // A line whose 29th cell would hold the first half of a character is cut before it.
  const std::string text = std::string(28, 'x') + GBK("中");
  strip.AddMessage(text, 0);
  // Skipping exactly the gap puts the first character in cell 0, so all 29 cells are offered to
  // the 30-cell text.
  strip.FScrollPos = strip.GapOf(0);
  // Restarting the step timer keeps the tick from scrolling, so the position set above is the one
  // drawn.
  strip.FStepTick = vr_NowTime;
  const auto drawn = DrawnTick();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].second, std::string(28, 'x'));
  EXPECT_EQ(drawn[0].first, strip.Left + 10);
}

TEST_F(NoticeStrip, FollowingNoticesAndWhereTheLineGoes) {
  strip.AddMessage("abc", 0);  // gap 29: enters at the right edge
  strip.AddMessage("de", 1);   // 6 cells after it
  // Set only after both notices are queued, so "de" got its gap of 6 while "abc" still filled the
  // strip.
  strip.FScrollPos = 20;
  strip.FStepTick = vr_NowTime;
  auto drawn = DrawnTick();
  // "abc" from cell 9, "de" 6 cells after its end.
  ASSERT_EQ(drawn.size(), 2u);
  // A cell is 8 pixels wide and the text starts 10 pixels inside the strip. "abc" begins at cell
  // 29 - 20 = 9, or 72 pixels; "de" follows after 3 cells of text (24) and 6 of gap (48).
  EXPECT_EQ(drawn[0], (std::pair<int32_t, std::string>{strip.Left + 10 + 72, "abc"}));
  EXPECT_EQ(drawn[1], (std::pair<int32_t, std::string>{strip.Left + 10 + 72 + 24 + 48, "de"}));

  Tvr_ControlForm bar;
  vr_ControlForm = &bar;
  struct Row {
    int32_t state;
    bool worldMap;
    int32_t wantY;  // -1: nothing drawn
  };
  const Row rows[] = {{0, false, w.noteForm2.Top - 22}, {1, false, 578}, {2, false, -1}, {0, true, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    bar.FSecondLogState = r.state;
    w.menus.FWorldMapOpen = r.worldMap ? 1 : 0;
    canvas.Clear();
    // The clock has not moved, so both notices are still inside the strip and an empty result can
    // only come from the state or the map.
    strip.Tick();
    const auto texts = canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text);
    if (r.wantY < 0) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts[0].y, r.wantY);
      EXPECT_EQ(texts[0].back, 0xA800);
    }
  }
  // The form is local to this test, while the fixture's strip and world outlive it, so the global
  // must not keep pointing at it.
  vr_ControlForm = nullptr;
  w.menus.FWorldMapOpen = 0;
}

}  // namespace box_upgrade_notice_test
