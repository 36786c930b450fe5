/*
 * Drives the cursor's action kinds against a simulated world and checks what each step sends,
 * shows and leaves behind. The fixture joins a UI driver, which owns the cursor and the clock,
 * with a world holding the role, camera, scene and request queue. A typical test arms a kind, sets
 * the state the action reads, then clicks, cancels, resumes or finishes it. Requests are compared
 * byte for byte and notices as text, followed by the cursor's Kind and LastActionKind. Reading
 * requests or notices also empties them, so leftovers must be drained before the step under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/sea/ammu_manager.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/cursor_world.h"
#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/ui_driver.h"
#include "support/work_requests.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/items/marn_form.h"

namespace {

using vdtest::RequestPattern;

constexpr uint16_t kProfessionList = 48033;

class CursorActionTest : public ::testing::Test {
 protected:
  // Man 5 is the own man throughout. With the camera at (100, 200), a click at screen point (10,
  // 20) means map point (110, 220).
  void SetUp() override {
    w_.ownMan.FId = 5;
    w_.camera.FViewX = 100;
    w_.camera.FViewY = 200;
    // The hooks read the members at call time, so a test can change placed_ or hoverMan_ between
    // clicks without installing them again.
    c().World.PlacedObjectAtMouse = [this] { return placed_; };
    c().World.HoverManId = [this] { return hoverMan_; };
    vr_MarnForm = &choice_;
    ui_.Frames(100);  // well past the last throw
  }
  // The global points at a member of the fixture and must not outlive it.
  void TearDown() override { vr_MarnForm = nullptr; }
  // Item 48033 used from the bag opens the profession list: the shared
  // choice window remembers the item's bag-3 entry. The item table must
  // know 48033 (kind 18). Returns that entry's index.
  int32_t OpenProfessionList() {
    vdtest::UseItemFromBag(kProfessionList);
    EXPECT_NE(choice_.FActionValue, 0) << "the list remembers the entry";
    return choice_.FActionValue;
  }
  Tvr_Cursor& c() { return ui_.cursor(); }
  // Arms Kind with a pending pick and clicks the map at (X, Y).
  void Arm(int32_t Kind) {
    // Prepares the pick; calling ClickAction or CancelAction is left to the test.
    c().SetKind(Kind);
    c().StartTargetPick(nullptr);
    // Preset to 1 so that a test can tell an action that clears the pending use from one that
    // leaves it.
    w_.role.FPendingUse = 1;
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    // Take hands over the queued requests and empties the queue, so two calls in a row do not see
    // the same request twice.
    for (const std::string& r : w_.Take()) out.push_back(r);
    return out;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> out = vdtest::NoticeTexts(w_);
    // Cleared after reading, so the next check sees just the notices that came after this one.
    w_.noteForm.FNotices.clear();
    return out;
  }

  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
  TMarn_ItemNpc* placed_ = nullptr;
  int32_t hoverMan_ = 0;
  TMarn_Form choice_;
};

TEST_F(CursorActionTest, ClickActionByKind) {
  // One row per click: setup prepares the world, x and y are the screen point, and the last three
  // fields are the state expected afterwards. An empty setup is skipped by the loop.
  struct Case {
    const char* what;
    int32_t kind;
    std::function<void(vdtest::CursorWorld&, Tvr_Cursor&)> setup;
    int32_t x, y;
    std::vector<std::string> requests, calls, notices;
    int32_t kindAfter, lastAfter;
    uint8_t pendingUseAfter;
  };
  TMarn_ItemNpc object;
  // Words 110 and 220 are the click (10, 20) plus the camera (100, 200); the last two bytes are
  // the elevation 7 and the gun class 8 set in the row below.
  const std::string fire =
      RequestPattern().Byte(156).Byte(31).DWord(0x01020304).Byte(3).Word(110).Word(220).Byte(7).Byte(8).Build();
  const Case cases[] = {
      {"cannon",
       46,
       [](vdtest::CursorWorld& w, auto&) {
         w.ships.FOwnShipId = 0x01020304;
         w.shipControl.FGunBusy = 1, w.shipControl.FGunDeckCode = 12, w.shipControl.FElevation = 7,
         w.shipControl.FGunClass = 8;
       },
       10,
       20,
       {fire},
       {},
       {},
       0,
       0,
       0},
      {"cannon in the safe zone",
       46,
       [](vdtest::CursorWorld& w, Tvr_Cursor& c) {
         // The click (10, 20) lands on the safe rectangle's top-left corner (10320, 1776) of map 9801.
         w.scene.FMapId = 9801;
         // 10310 + 10 is 10320 and 1756 + 20 is 1776, so the click hits the corner exactly and
         // shows that the corner itself counts as inside.
         w.camera.FViewX = 10310;
         w.camera.FViewY = 1756;
         (void)c;
       },
       10,
       20,
       {},
       {},
       {GBK("安全区域不能炮击")},
       0,
       0,
       0},
      {"ammunition",
       57,
       {},
       10,
       20,
       {RequestPattern().Byte(152).Byte(160).Word(110).Word(220).Build()},
       {},
       {},
       0,
       0,
       0},
      {"gathering without an object keeps its kind", 22, {}, 0, 0, {}, {}, {}, 22, 20, 1},
      {"work place of the child",
       64,
       [](vdtest::CursorWorld& w, auto&) {
         // Set here so that the checks after the loop can show that the click cleared them.
         w.outdoorMap.ChildPick = w.outdoorMap.ChildPicked = true;
         w.children.FWorkKind = 2;
       },
       0,
       0,
       {},
       {},
       {},
       0,
       0,
       0},
      {"a kind without a case", 30, {}, 0, 0, {}, {}, {}, 0, 30, 0},
      {"target pick of kind 24 keeps the pending use", 24, {}, 0, 0, {}, {}, {}, 0, 23, 1},
  };
  for (const Case& k : cases) {
    w_.Take();
    Arm(k.kind);
    // Put back for each row because the safe zone row moves the camera; setup runs afterwards and
    // may move it again.
    w_.camera.FViewX = 100;
    w_.camera.FViewY = 200;
    if (k.setup) k.setup(w_, c());
    c().PickPending = 0;  // as the window manager does
    c().ClickAction(0, 0, k.x, k.y);
    EXPECT_EQ(Requests(), k.requests) << k.what;
    EXPECT_EQ(Notices(), k.notices) << k.what;
    EXPECT_EQ(c().Kind, k.kindAfter) << k.what;
    EXPECT_EQ(c().LastActionKind, k.lastAfter) << k.what;
    EXPECT_EQ(w_.role.FPendingUse, k.pendingUseAfter) << k.what;
    // Forgets LastActionKind as well, so a row does not inherit what an earlier one left to
    // resume.
    c().Reset();
  }
  // These fields were set by single rows above and must have been cleared by the clicks, not just
  // left at their defaults.
  EXPECT_EQ(w_.children.FWorkKind, 0);
  EXPECT_FALSE(w_.outdoorMap.ChildPick || w_.outdoorMap.ChildPicked);
  EXPECT_EQ(w_.shipControl.FGunBusy, 0);
  EXPECT_NE(vr_AmmuManager, nullptr);
}

TEST_F(CursorActionTest, PlacedObjectsTakeTheirClicks) {
  // A sand castle answers only the sand cursor.
  TMarn_ItemNpc object(TMarn_ItemNpc::kSandCastle);
  object.FId = 77;
  placed_ = &object;
  // This is the entry that belt slot 2 points at through EntryIndex 0. The slot itself starts
  // without an ItemId, so finding 45010 in it later proves that it was filled from the bag.
  vdtest::FillRoleBag(w_.role, 3, {{45010, 4, 6, 0x80}});
  for (int32_t kind : {22, 56, 58, 63, 59, 102}) {
    Arm(kind);
    // The tool on belt slot 2 comes back from its bag entry at a closing step.
    w_.role.FBelt[2] = {.EntryIndex = 0, .ToolFlag = 1};
    c().BeltSlot = 2;
    c().ClickAction(0, 0, 1, 1);
    // Kind and FPendingUse part ways here: kinds 59 and 102 drop the cursor's kind but leave the
    // pending use at 1, while 56 and 58 clear both.
    EXPECT_EQ(c().Kind, kind == 22 || kind == 63 ? kind : 0) << kind;
    // Kinds 22 and 63 end at the object; the others close the pick.
    EXPECT_EQ(w_.role.FPendingUse, kind == 22 || kind == 63 || kind == 59 || kind == 102 ? 1 : 0) << kind;
    EXPECT_EQ(w_.role.FBelt[2].ItemId, kind == 56 || kind == 58 ? 45010 : 0) << kind;
    // The castle's FId 77 travels in the request, which kind 102 alone sends.
    const std::vector<std::string> sand{RequestPattern().Byte(0x98).Byte(91).DWord(77).Build()};
    EXPECT_EQ(Requests(), kind == 102 ? sand : std::vector<std::string>{}) << kind;
    c().Reset();
  }
}

TEST_F(CursorActionTest, CampfireNeedsTheOwnManWithinAHundredPixels) {
  // The own man's bare campfire: a grill is asked for.
  TMarn_ItemNpc fire(TMarn_ItemNpc::kCampfire);
  // Equal to the own man's id from SetUp, which is what makes the fire his own.
  fire.FId = 5;
  fire.FVariant = 255;
  placed_ = &fire;
  const std::vector<std::string> grill{RequestPattern().Byte(0x98).Byte(17).DWord(5).Build()};
  // The camera at (100, 200) turns map (150, 200) into screen (50, 0). The distance is measured
  // from there to the click, rounded, and allowed up to 100, so (50, 100) at exactly 100 still
  // passes.
  w_.PlaceOwnMan(150, 200);  // on the screen at (50, 0)
  Arm(52);
  c().ClickAction(0, 0, 50, 100);
  EXPECT_EQ(Requests(), grill);
  Arm(52);
  c().ClickAction(0, 0, 110, 80);  // 60, 80: exactly 100
  EXPECT_EQ(Requests(), grill);
  Arm(52);
  c().ClickAction(0, 0, 150, 5);  // 100, 5: 100.1 rounds to 100
  EXPECT_EQ(Requests(), grill);
  Arm(52);
  c().ClickAction(0, 0, 110, 81);  // 60, 81: 100.8 rounds to 101, too far
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("距离太远")});
  Arm(52);
  c().ClickAction(0, 0, 111, 81);  // 61, 81: 101.4 is too far
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("距离太远")});
  EXPECT_EQ(c().Kind, 0);
  // Someone else's campfire, or one that has a grill, asks for nothing.
  fire.FId = 6;
  // Owner 6 is not the own man 5, so the click brings a notice in place of a request.
  Arm(52);
  c().ClickAction(0, 0, 50, 100);
  EXPECT_EQ(Notices(), std::vector<std::string>{GBK("不是自个儿的营火堆")});
  fire.FVariant = 1;
  Arm(52);
  // The fire still belongs to 6, yet no ownership notice follows: a variant other than 255 settles
  // the matter first.
  c().ClickAction(0, 0, 50, 100);
  // Requests were last drained before the owner changed, so this covers both clicks on the fire of
  // man 6.
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(CursorActionTest, SnowmanAndSandCastleArePlacedOncePerMan) {
  Arm(59);
  c().ClickAction(0, 0, 30, 40);
  // Man 5 already has one now, so the second kind 59 click stays silent. The two notices counted
  // below come from the first snowman click and the sand castle click.
  w_.AddPlacedObject(5, 4);  // the own man's snowman now stands
  Arm(59);
  c().ClickAction(0, 0, 30, 40);
  Arm(102);
  c().ClickAction(0, 0, 31, 41);
  // The panel tries the snowman once and then the sand castle (this map has
  // no free ground, so each try ends in the panel's refusal).
  EXPECT_EQ(Notices().size(), 2u);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(c().Kind, 0);
  EXPECT_EQ(c().LastActionKind, 0);
}

TEST_F(CursorActionTest, SecondThrowWithinASecondSendsNothingAndRearms) {
  Arm(57);
  c().ClickAction(0, 0, 0, 0);
  EXPECT_EQ(Requests().size(), 1u);
  Arm(57);
  // Exactly 1000 ms after the throw is still too early. The refused click leaves 57 in
  // LastActionKind, which is what ResumeAction arms again.
  ui_.Advance(1000);
  c().ClickAction(0, 0, 0, 0);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(c().Kind, 0);
  EXPECT_EQ(c().LastActionKind, 57);
  c().ResumeAction();
  // Now 1001 ms since the first throw. That this one goes out shows that the refused click did not
  // restart the wait.
  ui_.Advance(1);
  c().ClickAction(0, 0, 0, 0);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(CursorActionTest, PlayerPicksArmTheirSecondPickWithoutActionMode) {
  // Each kind takes two clicks: the first keeps the kind and arms another pick, the second
  // resolves it.
  for (int32_t kind : {61, 101}) {
    Arm(kind);
    c().PickPending = 0;
    c().ClickAction(0, 0, 0, 0);
    EXPECT_EQ(c().Kind, kind);
    EXPECT_EQ(c().PickPending, 1);
    EXPECT_EQ(c().ActionMode, 0);  // the next click is a pick, not a cancel
    c().PickPending = 0;
    c().ClickAction(0, 0, 0, 0);  // the pick itself
    c().Reset();
  }
  // ItemId outlives the Reset at the end of the loop and holds the kind of the last pass.
  EXPECT_EQ(c().ItemId, 101);
  // Nobody under the mouse: the love message stops the own man's action.
  EXPECT_EQ(Requests(), std::vector<std::string>{RequestPattern().Byte(163).Byte(11).Build()});
}

// The firework cursor fires the panel's firework with the item it was armed
// with, on a click and on a cancel alike.
TEST_F(CursorActionTest, FireworkCursorFiresTheArmedItem) {
  for (bool cancel : {false, true}) {
    // Arming comes first and the item is attached afterwards, for both ways of ending the pick.
    Arm(44);
    c().SetActionParams(37007, 0, 200);
    if (cancel)
      c().CancelAction();
    else
      c().ClickAction(0, 0, 0, 0);
    const std::vector<std::string> sent = Requests();
    // An assertion that stops the test, because the next line reads sent[0].
    ASSERT_EQ(sent.size(), 1u) << cancel;
    // 1 + 1 + 2 + 2 + 1 makes the 7 bytes compared; whatever follows them in the request is left
    // out of the check.
    EXPECT_EQ(sent[0].substr(0, 7), RequestPattern().Byte(142).Byte(1).Word(37007).Word(0).Byte(200).Build()) << cancel;
    EXPECT_EQ(c().Kind, 0) << cancel;
  }
}

TEST_F(CursorActionTest, ItemsUsedOnAnotherMan) {
  vdtest::ScopedItemKinds items({{45003, 20}});
  ItemTable[1].FullDurability = 40;
  ASSERT_EQ(w_.role.AddBagItem(45003, 0, 40, 0), 1);
  c().ItemId = 45003;
  Arm(71);
  c().BeltSlot = 3;
  hoverMan_ = 0x01020304;
  c().ClickAction(0, 0, 0, 0);
  // The last four bytes are the target 0x01020304, low byte first.
  EXPECT_EQ(w_.Take(), (std::vector<std::string>{std::string{char(152), char(150), 18, 0, 40, 4, 3, 2, 1}}));
  EXPECT_EQ(w_.role.FBelt[3].ItemId, 0) << "its belt slot is cleared";
  EXPECT_EQ(w_.role.CountItemEntries(45003), 0) << "the used item leaves the bag";
  // No requests may follow, but the cursor still lets go of its kind.
  hoverMan_ = 5;  // the own man: nothing used
  Arm(70);
  c().ClickAction(0, 0, 0, 0);
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(c().Kind, 0);
}

// A cancel either keeps the kind in LastActionKind for a later resume, as with 20, 24 and 57, or
// forgets it. There is no Reset between the rows, so the 0 after kind 46 shows that the 24 of the
// row before was cleared.
TEST_F(CursorActionTest, CancelActionByKind) {
  struct Case {
    int32_t kind;
    std::vector<std::string> requests, calls;
    int32_t lastAfter;
  } cases[] = {
      {20, {}, {}, 20}, {24, {}, {}, 24}, {46, {}, {}, 0},  {61, {RequestPattern().Byte(163).Byte(11).Build()}, {}, 0},
      {64, {}, {}, 0},  {101, {}, {}, 0}, {57, {}, {}, 57},
  };
  for (const Case& k : cases) {
    Arm(k.kind);
    c().CancelAction();
    EXPECT_EQ(Requests(), k.requests) << k.kind;
    EXPECT_EQ(c().LastActionKind, k.lastAfter) << k.kind;
    EXPECT_EQ(c().Kind, 0) << k.kind;
    EXPECT_EQ(w_.role.FPendingUse, 0) << k.kind;
  }
  // OpenProfessionList needs both the table entry of kind 18 and an item in the bag.
  vdtest::ScopedItemKinds items({{kProfessionList, 18}});
  w_.role.AddBagItem(kProfessionList, 0, 1, 0);
  OpenProfessionList();  // a pending choice forgets the action
  // The same cancel kept 57 in the table above; the remembered entry in the choice window makes
  // the difference.
  Arm(57);
  c().CancelAction();
  EXPECT_EQ(c().LastActionKind, 0);
}

TEST_F(CursorActionTest, CancelledToolOrCraftingTargetGoesBackToTheBag) {
  vdtest::ScopedItemKinds items({{45003, 20}, {45013, 20}});
  // Value 2 and durability 30 are repeated in FToolValue and FToolByte below, and the second
  // item's 5 and 40 in the target fields, so each held item matches its own bag entry.
  ASSERT_EQ(w_.role.AddBagItem(45003, 2, 30, entry_state::kBag3Free), 1);
  ASSERT_EQ(w_.role.AddBagItem(45013, 5, 40, entry_state::kBag3Free), 1);
  // Searches the bags for the first entry with this id and returns its state; 255 means that no
  // entry has it.
  auto stateOf = [this](uint16_t Id) {
    for (const auto& bag : w_.role.FBags)
      for (const BagEntry& e : bag.Entries)
        if (e.ItemId == Id) return entry_state::Of(e.State);
    return uint8_t{255};
  };
  w_.role.FToolId = 45003;
  w_.role.FToolValue = 2;
  w_.role.FToolByte = 30;
  w_.role.FWorkKind = 3;
  // Kind 20 gives back the tool described by the FTool fields, while kind 24 below gives back the
  // item described by the FTarget fields.
  Arm(20);
  c().CancelAction();
  EXPECT_EQ(stateOf(45003), entry_state::kFree) << "the armed tool is no longer held";
  EXPECT_EQ(w_.role.FWorkKind, 0);
  EXPECT_EQ(stateOf(45013), entry_state::kBag3Free) << "the crafting tool is untouched";
  w_.role.FTargetItemId = 45013;
  w_.role.FTargetValue = 5;
  w_.role.FTargetDurability = 40;
  Arm(24);
  c().CancelAction();
  EXPECT_EQ(stateOf(45013), entry_state::kFree);
}

TEST_F(CursorActionTest, ResumeActionEmptiesTheBeltEntryOfTheShownPage) {
  // The belt entry is tried with page 2, which is shown, and page 3, which is not; the resumed
  // action empties the entry of the shown page and leaves the other alone.
  w_.options.ShortcutPage = 2;
  w_.role.FToolId = 45010;
  for (uint8_t page : {2, 3}) {
    // Zeroed for each page so that the 1 expected below must come from ResumeAction.
    w_.role.FWorkKind = 0;
    w_.role.FBelt[4] = {.ItemId = 45003, .Value = 9, .Durability = 1, .KindFlag = 1, .Page = page};
    c().BeltSlot = 4;
    // Stands in for an earlier cancelled or refused action; ResumeAction takes the kind to arm
    // from here.
    c().LastActionKind = 20;
    c().ResumeAction();
    EXPECT_EQ(c().Kind, 20);
    EXPECT_EQ(c().PickPending, 1);
    EXPECT_EQ(w_.role.FBelt[4].ItemId, page == 2 ? 0 : 45003) << int{page};
    EXPECT_EQ(w_.role.FWorkKind, 1) << "the work kind of the kept tool again";
    EXPECT_EQ(w_.role.FWorkToolId, 45010);
  }
  EXPECT_TRUE(w_.outdoorMap.WorkPick);
  c().Reset();
  c().ResumeAction();  // nothing to resume
  EXPECT_EQ(c().PickPending, 0);
}

// A start sends phase 1, a continuation phase 2. A refusal is sent as well, as phase 3, so each
// row expects exactly one request.
TEST_F(CursorActionTest, SkillWorkStartsContinuesOrIsRefused) {
  struct Case {
    const char* what;
    bool energy, fits;
    uint8_t areaKind;
    int32_t start;
    bool begins;
    uint8_t phase;  // of the work step sent
    std::vector<std::string> notices;
  } cases[] = {
      {"start", true, true, 1, 1, true, 1, {}},
      {"continue", true, true, 1, 0, true, 2, {}},
      {"area kind 4 needs no tool", true, false, 4, 0, true, 2, {}},
      {"no energy", false, true, 1, 1, false, 3, {GBK("(精力不足)无法工作")}},
      {"tool does not fit", true, false, 1, 1, false, 3, {GBK("取消做技能")}},
  };
  for (const Case& k : cases) {
    c().Reset();
    // Neither 1 nor 0, the values a fresh start and a refusal must write.
    c().WorkStep = 2;
    c().WorkAreaKind = k.areaKind;
    c().WorkAreaNo = 5;
    w_.role.FEssence = k.energy ? 30 : 0;  // 30 - (0 + 0) div 8 is enough
    w_.role.FToolFits = k.fits;
    w_.role.FToolId = 45010;
    w_.role.FToolValue = 33;
    w_.role.FToolByte = 7;
    w_.role.FWorkState = 2;  // an advanced-profession work runs
    w_.scene.FActionOn = 0;
    w_.Take();
    EXPECT_EQ(c().StartSkillWork(k.start), k.begins) << k.what;
    // For area kind 4 the tool's id, value and byte go out as zeros although the role holds tool
    // 45010, and FToolFits being false does not stop the work.
    const bool tool = k.areaKind != 4;
    // The serial is read after StartSkillWork has sent its request, so the expected bytes are
    // built from the sender's current number.
    EXPECT_EQ(Requests(),
              std::vector<std::string>{vdtest::ToolWorkRequest160(w_.sender.GetSerial(), k.phase, k.areaKind,
                                                                  tool ? 7 : 0, tool ? 33 : 0, tool ? 45010 : 0, 5)})
        << k.what;
    EXPECT_EQ(Notices(), k.notices) << k.what;
    // The action time is stamped for refused work too.
    EXPECT_EQ(w_.scene.FActionTime, vr_NowTime) << k.what;
    if (k.begins && k.start == 1) {
      EXPECT_EQ(c().Kind, 22);
      EXPECT_EQ(c().WorkStep, 1);
      EXPECT_EQ(w_.scene.FActionOn, 1);
    }
    if (k.begins) {
      // Sending a step reports the tool's value without using it up.
      EXPECT_EQ(w_.role.FToolValue, 33) << k.what;
    }
    if (!k.begins) {
      EXPECT_EQ(c().WorkStep, 0) << k.what;
      // The refusal also ends the other work that was set running above, where the state was 2.
      EXPECT_EQ(w_.role.FWorkState, 0) << k.what;
    }
  }
}

// Stopping the automatic work also ends a profession-skill work the cursor
// started: the stop goes out once and the cursor's work step is cleared.
TEST_F(CursorActionTest, StoppingAutomaticWorkEndsTheCursorsSkillWork) {
  for (const bool started : {false, true}) {
    c().Reset();
    c().WorkStep = 0;
    // Area kind 4 needs no tool, so the essence below is enough for the start to succeed.
    c().WorkAreaKind = 4;
    c().WorkAreaNo = 5;
    w_.role.FEssence = 30;
    if (started) {
      ASSERT_TRUE(c().StartSkillWork(1));
    }
    // Drops the start's own request, leaving just what CheckAutoWork sends.
    w_.Take();
    w_.role.FAutoWorkState = 0;
    w_.role.CheckAutoWork(0);
    EXPECT_EQ(Requests(), started ? std::vector<std::string>{vdtest::ProfessionStopRequest160(w_.sender.GetSerial())}
                                  : std::vector<std::string>{})
        << started;
    EXPECT_EQ(c().WorkStep, 0) << started;
  }
}

TEST_F(CursorActionTest, UseResultAndFinishActionEndTheAction) {
  // In these rows result 0 lets the action run on, while 1 and 2 end it. Result 2 brings a notice;
  // result 1 does so in the study of kind 65 but not for kind 30.
  struct Case {
    const char* what;
    int32_t kind;
    std::function<void(Tvr_Cursor&)> act;
    std::vector<std::string> requests, notices;
    bool ended;
  } cases[] = {
      {"study refused in golden time",
       65,
       [](Tvr_Cursor& c) { c.UseResult(1); },
       {},
       {GBK("黄金PK时间不能使用")},
       true},
      {"use failed", 30, [](Tvr_Cursor& c) { c.UseResult(2); }, {}, {GBK("条件不符，使用失败")}, true},
      {"result 1 out of study", 30, [](Tvr_Cursor& c) { c.UseResult(1); }, {}, {}, true},
      {"synthesis keeps running", 48, [](Tvr_Cursor& c) { c.UseResult(0); }, {}, {}, false},
      {"study done",
       47,
       [](Tvr_Cursor& c) { c.FinishAction(); },
       {RequestPattern().Byte(152).Byte(6).Build()},
       {GBK("元神归一，大功告成...")},
       true},
      {"kind 40", 40, [](Tvr_Cursor& c) { c.FinishAction(); }, {RequestPattern().Byte(148).Byte(11).Build()}, {}, true},
      {"kind 41", 41, [](Tvr_Cursor& c) { c.FinishAction(); }, {RequestPattern().Byte(148).Byte(22).Build()}, {}, true},
      {"kind 60", 60, [](Tvr_Cursor& c) { c.FinishAction(); }, {RequestPattern().Byte(148).Byte(7).Build()}, {}, true},
      {"kind 66", 66, [](Tvr_Cursor& c) { c.FinishAction(); }, {RequestPattern().Byte(148).Byte(5).Build()}, {}, true},
      {"kind 78",
       78,
       [](Tvr_Cursor& c) { c.FinishAction(); },
       {RequestPattern().Byte(148).Byte(3).DWord(3005).Build()},
       {},
       true},
      {"synthesis without a product window", 48, [](Tvr_Cursor& c) { c.FinishAction(); }, {}, {}, true},
  };
  for (const Case& k : cases) {
    c().Reset();
    c().SetKind(k.kind);
    c().SetActionMode(true);
    c().Counter = 9;
    c().StudyState = 2;
    // A click on command 3005 of the panel (tab 3, column 5) leaves it pending.
    w_.commandPanel.Id = 3;
    // Done for each row, but just the kind 78 row sends the number: tab 3 and column 5 make
    // command 3005, and finishing clears FPendingId.
    w_.commandPanel.CellClick(5, 0);
    w_.scene.StartAction(vr_NowTime);
    // Ended rows leave one effect behind, which would upset the counts of the next row.
    w_.scene.ClearPendingEffects();
    w_.scene.AddPendingEffect({}).Number = 1;
    w_.scene.AddPendingEffect({}).Number = 2;
    k.act(c());
    EXPECT_EQ(Requests(), k.requests) << k.what;
    EXPECT_EQ(Notices(), k.notices) << k.what;
    EXPECT_EQ(c().ActionMode, k.ended ? 0 : 1) << k.what;
    EXPECT_EQ(w_.scene.FActionOn, k.ended ? 0 : 1) << k.what;
    // Ending the action removes the first pending effect and no more: of the effects 1 and 2,
    // number 2 remains at the front.
    EXPECT_EQ(w_.scene.FEffectCount, k.ended ? 1 : 2) << k.what;
    ASSERT_FALSE(w_.scene.FEffects.empty()) << k.what;
    EXPECT_EQ(w_.scene.FEffects.front()->Number, k.ended ? 2 : 1) << k.what;
    if (k.kind == 78) {
      EXPECT_EQ(w_.commandPanel.FPendingId, 0);
    }
    if (k.kind == 47 || k.kind == 65) {
      EXPECT_EQ(c().Counter, 0) << k.what;
      EXPECT_EQ(c().StudyState, 0) << k.what;
    }
  }
}

TEST_F(CursorActionTest, StudyProgressShowsItsStagesAtMostEveryFiveSeconds) {
  const std::string working = GBK("修练中........");
  // Indexed by stage; the empty text of stage 0 stands for no notice.
  const std::vector<std::string> stage = {"",
                                          GBK("收敛心神，研读秘笈..."),
                                          GBK("凝神静气，依法施为..."),
                                          GBK("大道无形，一气流行..."),
                                          GBK("心息相依，随心使力..."),
                                          GBK("周而复始，万法自然..."),
                                          GBK("元神归一，大功告成...")};
  // For kind 47 the rows fit a stage line at counts divisible by 4, with stage count / 12: 4 gives
  // 0, 16 gives 1, 24 gives 2, and 84 would give 7 but stays at 6. Kinds 65 and 67 fit count / 48
  // and count / 36 rounded up, so 48 is stage 1 for 65 but stage 2 for 67. Other counts show the
  // working text.
  struct Case {
    int32_t kind, counterBefore;
    uint32_t sinceLast;
    int32_t counterAfter;
    std::string notice;  // "" none
  } cases[] = {
      {47, 0, 5001, 1, working},      {47, 3, 5001, 4, ""},  // a stage tick of stage 0
      {47, 11, 5001, 12, stage[1]},   {47, 23, 5001, 24, stage[2]},   {47, 15, 5001, 16, stage[1]},
      {47, 83, 5001, 84, stage[6]},  // past the last stage
      {47, 11, 5000, 11, ""},        // within five seconds: not even counted
      {65, 11, 5001, 12, stage[1]},   {65, 47, 5001, 48, stage[1]},   {65, 59, 5001, 60, stage[2]},
      {65, 239, 5001, 240, stage[5]}, {65, 12, 5001, 13, working},    {67, 35, 5001, 36, stage[1]},
      {67, 47, 5001, 48, stage[2]},   {67, 179, 5001, 180, stage[5]}, {30, 11, 5001, 11, ""},  // not a study
  };
  for (const Case& k : cases) {
    c().SetKind(k.kind);
    c().Counter = k.counterBefore;
    // 5001 ms counts and 5000 does not, so the gap must be longer than five seconds.
    c().LastProgressTick = vr_NowTime - k.sinceLast;
    c().ProgressTick();
    EXPECT_EQ(c().Counter, k.counterAfter) << k.kind << " " << k.counterBefore;
    EXPECT_EQ(Notices(), k.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.notice})
        << k.kind << " " << k.counterBefore;
    // The tick time moves together with the counter. A call that comes too early, or a kind that
    // is no study, must leave it as it was, or the wait would start afresh.
    const bool counted = k.counterAfter != k.counterBefore;
    EXPECT_EQ(c().LastProgressTick, counted ? vr_NowTime : vr_NowTime - k.sinceLast)
        << k.kind << " " << k.counterBefore;
  }
}

TEST_F(CursorActionTest, FinishActionRepeatsPracticeSynthesisAndProfessionWork) {
  // The profession list opened from the bag: its entry is remembered by the
  // choice window, and the synthesis series below uses it between products.
  vdtest::ScopedItemKinds items({{kProfessionList, 18}});
  for (int32_t k = 0; k < 17; ++k) w_.role.AddBagItem(kProfessionList, 0, 1, 0);
  const int32_t remembered = OpenProfessionList();
  w_.Take();
  TMarn_DrillWugon practice;
  // With FIdle 0 the finish presses again and the selection falls to -1; with FIdle 1 below it
  // stays at 3.
  practice.FIdle = 0;
  vr_DrillWugon = &practice;
  TKeld_ComChooseForm2 products;
  products.FAutoRepeat = 1;
  products.FProductId = 30001;  // no recipe makes it
  vr_ComChooseForm2 = &products;
  w_.role.FSpirit = 100;

  c().SetKind(45);
  c().SetActionMode(true);
  // The repeated press reaches the window (it drops the selected row).
  practice.FSelected = 3;
  c().FinishAction();
  EXPECT_EQ(practice.FSelected, -1);
  practice.FSelected = 3;
  practice.FIdle = 1;
  c().FinishAction();
  EXPECT_EQ(practice.FSelected, 3);

  w_.Take();
  c().SetKind(48);
  c().SetActionMode(true);
  c().FinishAction();
  // The next step ran: the spirit holds, but no recipe makes the product, so
  // the repetition stops there; the busy action itself goes on.
  EXPECT_EQ(products.FAutoRepeat, 0);
  EXPECT_EQ(c().ActionMode, 1);
  {
    // The use request of the remembered entry of bag 3 (mode 3 leaves its
    // state alone): item 48033.
    const std::vector<std::string> sent = w_.Take();
    // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(static_cast<uint8_t>(sent.back()[0]), 11);
    // The id goes low byte first: 48033 is 0xBBA1, so 0xA1 comes before 0xBB.
    EXPECT_EQ(sent.back().substr(1, 2), (std::string{char(kProfessionList & 0xFF), char(kProfessionList >> 8)}))
        << "entry " << remembered;
  }

  w_.role.FToolId = 45014, w_.role.FToolValue = 8, w_.role.FToolByte = 2;
  w_.professions.FWorkKind = 3, w_.professions.FWorkAreaId = 12;
  w_.role.FEssence = 30;
  w_.Take();
  c().SetKind(63);
  // Moves the clock on, so that FActionTime can equal the new time only if FinishAction stamps it.
  ui_.Advance(500);
  c().FinishAction();
  EXPECT_EQ(w_.scene.FActionTime, vr_NowTime);
  // The work steps (16 bytes): [0xA0][4][serial][step][kind][area][tool][value][byte][check].
  auto workSteps = [&] {
    std::vector<std::string> steps;
    for (const std::string& r : w_.Take()) {
      // Other requests are skipped by length and the first two bytes. The serial fills bytes 2 to
      // 5, which puts the step at 6 and the work's data at 7 to 14.
      if (r.size() != 16 || static_cast<uint8_t>(r[0]) != 0xA0 || r[1] != 4) continue;
      EXPECT_EQ(r.substr(7, 8),
                (std::string{3, 12, 0, static_cast<char>(45014 & 0xFF), static_cast<char>(45014 >> 8), 8, 0, 2}));
      steps.push_back(std::to_string(r[6]));
    }
    return steps;
  };
  EXPECT_EQ(workSteps(), std::vector<std::string>{"2"});
  // One below the 30 that was enough above: the finish now sends step 3 to end the work instead of
  // step 2 to go on.
  w_.role.FEssence = 29;
  // Zeroed so that the 1 checked below must be written by the finish.
  w_.professions.FWorkState = 0;
  c().FinishAction();
  EXPECT_EQ(workSteps(), std::vector<std::string>{"3"});
  EXPECT_EQ(w_.professions.FWorkState, 1);
  EXPECT_EQ(c().Kind, 0);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GBK("工作结束"), GBK("(精力不足)好..累..喔....")}));
  // The globals point at locals of this test and are cleared before those go out of scope.
  vr_DrillWugon = nullptr;
  vr_ComChooseForm2 = nullptr;
}

}  // namespace
