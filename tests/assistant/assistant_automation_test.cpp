// The assistant by itself: the place tree and its move request, rest and
// potions in a battle, the periodic items, the headquarters synthesis, the
// use buttons and the material hand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "data/plug_in_common.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "support/assistant_world.h"
#include "support/battle_state_builder.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/recipe_book_writer.h"
#include "world/people/org_manager.h"

namespace {

using vdtest::AssistantWorld;

// The tests set the assistant's controls directly, move the host clock with Step and compare the
// requests that the test world collected with byte strings built by hand. Taking those requests
// also empties the collection, so a check sees only what was sent since the previous Take. The
// constructor makes the first use of the window, which starts the timers that Step later drives.
// Battles and organisation managers reach the assistant through global pointers, which the tests
// aim at their own objects and the fixture's destructor clears.
MoveMapRecord AutoPlace(uint8_t group, const std::string& name, int32_t map = 0, int32_t x = 0, int32_t y = 0) {
  MoveMapRecord r;
  r.GroupFlag = group;
  r.Name.assign(name);
  r.MapId = map;
  r.X = x;
  r.Y = y;
  return r;
}

std::string AutoCount(int n) {
  return GBK("数量:") + std::to_string(n);
}

// Member order matters: a and role are references into w, so w has to be declared before them.
class AssistantAutomationTest : public ::testing::Test {
 protected:
  AssistantAutomationTest() {
    // Potions, periodic items and materials lie in the third bag.
    for (uint16_t id : {31011, 28254, 28196, 37155}) ItemTable[ItemIdMap[id]].Kind = 18;
    // Enable comes before ToggleShow because a disabled assistant leaves its first use undone, and
    // then the settings would not be read.
    w.Enable();
    a.ToggleShow(false);  // first use: the timers start
    // Drops whatever the set-up sent, so that a test starts with an empty collection.
    w.world.Take();
  }
  ~AssistantAutomationTest() override {
    // The destructor body runs before the members are destroyed, so QMFight is cleared while fight
    // still owns the battle.
    QMFight = nullptr;
    vr_OrgManager = nullptr;
    // The recipe book is global too. Without this, a later test could work with the two products
    // that the synthesis test loaded.
    FreeRecipeBook();
  }
  // A battle of one own fighter.
  TQM_Fight& Battle(uint8_t kind = 1, int32_t number = 100) {
    vdtest::BattleStateBuilder b;
    b.Kind(kind).Map(number).Grid({"a.."}).Player(0, 0, 0, 1);
    // The assignment frees the battle of an earlier call, so a TQM_Fight reference taken before is
    // dead. QMFight has to be set again right after it.
    fight = b.Build();
    QMFight = fight.get();
    return *fight;
  }
  // Reloads the place file and fills the tree, as the window's creation does.
  void Places(const std::vector<MoveMapRecord>& records, int32_t count = -1) {
    w.dir.WriteFile("dat/PlugIn_MoveMap.dat", vdtest::MoveMapFile(records, count));
    a.LoadMoveMap();
  }
  // One call makes one poll after the full time has passed. Step(1000) is a single late tick and
  // not a series of short ones.
  void Step(uint64_t ms) {
    w.host->Advance(ms);
    a.PollTick();
  }

  AssistantWorld w;
  TForm3& a = *w.assistant;
  Tvr_Role& role = w.world.role;
  std::unique_ptr<TQM_Fight> fight;
};

TEST_F(AssistantAutomationTest, PlaceTreeAndTheMoveRequestAtMostEvery3s) {
  Places({AutoPlace(1, "north"), AutoPlace(0, "well", 7, 10, 20), AutoPlace(0, "gate", 70000, 1, 2),
          AutoPlace(0, "inn", 1200, -5, 300)});
  const platform::DeskControl& tree = a[a.TreeView1];
  EXPECT_EQ(tree.Items, (std::vector<std::string>{"north", "well", "gate", "inn"}));
  // The parents are indexes into Items: -1 marks the heading, and 0 puts the three places under
  // "north".
  EXPECT_EQ(tree.ItemParents, (std::vector<int>{-1, 0, 0, 0}));
  // The third place (child 2) under heading 0 sits at 1 + 2 = 3, because the heading takes index
  // 0. There is no heading 1, so the next lookup gives -1.
  EXPECT_EQ(platform::DeskTreeNodeIndex(tree, 0, 2), 3);
  EXPECT_EQ(platform::DeskTreeNodeIndex(tree, 1, -1), -1);

  // A heading sends nothing and starts no limit.
  a[a.TreeView1].ItemIndex = 0;
  a.TreeView1DblClick();
  EXPECT_TRUE(w.world.Take().empty());
  EXPECT_TRUE(tree.Enabled);

  a[a.TreeView1].ItemIndex = 3;
  a.TreeView1DblClick();
  // The Int(3) is the entry's index in the tree with the heading counted. The map goes out as 16
  // bits, and the coordinates as 32 bits, so x = -5 travels as 0xFFFFFFFB.
  const std::string inn = vdtest::PayloadBuilder()
                              .Byte(193).Byte(3).Byte(2)
                              .DWord(protocol::kAssistGuardValue)
                              .Int(3).Word(1200).DWord(static_cast<uint32_t>(-5)).Int(300)
                              .Bytes();
  EXPECT_EQ(w.world.Take(), std::vector<std::string>{inn});
  EXPECT_FALSE(tree.Enabled);
  // One second later the tree is still off; 3000 ms after the request the
  // tick turns it on again.
  Step(1000);
  a.TreeView1DblClick();
  EXPECT_TRUE(w.world.Take().empty());
  // 1000 + 1999 = 2999 ms, one short of the limit. The refused double-click in between has not
  // restarted the count, or the tree would still be off one millisecond later.
  Step(1999);
  EXPECT_FALSE(tree.Enabled);
  Step(1);
  EXPECT_TRUE(tree.Enabled);

  // A map beyond 16 bits sends nothing, yet the tree and the limit act.
  a[a.TreeView1].ItemIndex = 2;
  a.TreeView1DblClick();
  EXPECT_TRUE(w.world.Take().empty());
  EXPECT_FALSE(tree.Enabled);
}

TEST_F(AssistantAutomationTest, BadPlaceFilesLeaveTheTreeAsItWas) {
  struct Row {
    const char* what;
    bool exists;
    std::string bytes;
  } rows[] = {
      {"missing", false, ""},
      {"count above the file", true, vdtest::MoveMapFile({AutoPlace(1, "a"), AutoPlace(0, "b")}, 3)},
      {"truncated count", true, std::string("\x01\x00", 2)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one directory, so each has to put the file into its own state and not rely on
    // the row before.
    if (r.exists)
      w.dir.WriteFile("dat/PlugIn_MoveMap.dat", r.bytes);
    else
      std::remove((w.dir.Path() + "/dat/PlugIn_MoveMap.dat").c_str());
    w.host->ClearMessages();
    a.LoadMoveMap();
    // No partial list appears: the file with the count of 3 holds two good records, yet neither
    // reaches the tree. The three faults give the same single message.
    EXPECT_TRUE(a[a.TreeView1].Items.empty());
    ASSERT_EQ(w.host->Messages().size(), 1u);
    EXPECT_EQ(w.host->Messages()[0].text, "PlugIn_MoveMap.dat Not Found");
  }
  // Names of 0 and 255 bytes are shown as they are.
  Places({AutoPlace(1, ""), AutoPlace(0, std::string(255, 'n'), 5)});
  EXPECT_EQ(a[a.TreeView1].Items, (std::vector<std::string>{"", std::string(255, 'n')}));
  // The synthesis lists are filled whatever the place file holds.
  EXPECT_EQ(a[a.cbb1].Items.size(), 34u);
  EXPECT_EQ(a[a.cbb2].Items.size(), 4u);
}

TEST_F(AssistantAutomationTest, RestAndPotionRowsInABattle) {
  // Rest and potion are judged separately, so a potion is used even where rest is refused. With a
  // maximum of 100, jing 19 refuses rest and clears the tick while 20 still allows it; a maximum
  // of 0 does not count as low. On map 2807 the ring battle refuses rest but keeps the tick. A
  // target of 1001 with 1000 HP at most can't be reached, so its box is emptied, though the rest
  // command is still given.
  struct Row {
    const char* what;
    int32_t hp, maxHp;
    uint16_t jing, maxJing;
    uint8_t kind, view;
    int32_t number;
    uint16_t sceneMap;
    const char* restBelow;
    const char* restUntil;
    bool rests, keepsRestTick, keepsUntil, usesHpItem;
  } rows[] = {
      {"HP below both thresholds", 100, 1000, 100, 100, 1, 0, 100, 1000, "500", "900", true, true, true, true},
      {"jing 19 of 100", 100, 1000, 19, 100, 1, 0, 100, 1000, "500", "900", false, false, true, true},
      {"jing 20 of 100", 100, 1000, 20, 100, 1, 0, 100, 1000, "500", "900", true, true, true, true},
      {"no maximum jing", 100, 1000, 0, 0, 1, 0, 100, 1000, "500", "900", true, true, true, true},
      {"life-and-death ring", 100, 1000, 100, 100, 12, 3, 100, 2807, "500", "900", false, true, true, true},
      {"the ring's battle elsewhere", 100, 1000, 100, 100, 12, 3, 100, 2806, "500", "900", true, true, true, true},
      {"target above the maximum", 100, 1000, 100, 100, 1, 0, 100, 1000, "500", "1001", true, true, false, true},
      {"HP above the thresholds", 600, 1000, 100, 100, 1, 0, 100, 1000, "500", "900", false, true, true, false},
      {"rest target empty", 100, 1000, 100, 100, 1, 0, 100, 1000, "500", "", false, true, false, true},
  };
  // The bag is filled once, yet every potion row expects a count of 2. Using a potion lowers the
  // label but does not itself take the unit out of the bag.
  w.PutInBag(31011, 3);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TQM_Fight& f = Battle(r.kind, r.number);
    f.ViewMode = r.view;
    f.PlayerCount = 1;
    // Starts from 0, so a 9 afterwards can only come from this row's tick.
    f.Command.PointedCommand = 0;
    w.world.scene.FMapId = r.sceneMap;
    role.FQi = r.hp;
    role.FMaxQi = r.maxHp;
    role.FEssence = r.jing;
    role.FMaxEssence = r.maxJing;
    role.FSpirit = role.FMaxSpirit = 100;
    // The controls are set again for each row because the assistant changes them: a row can lose
    // its tick or have its target box emptied.
    a[a.CheckBox[1]].Checked = true;
    a[a.Edit[2]].Text = r.restBelow;
    a[a.Edit[3]].Text = r.restUntil;
    a[a.CheckBox[2]].Checked = true;
    a[a.Edit[4]].Text = "200";
    a[a.ComboBox[1]].ItemIndex = 0;
    a[a.lbl[1]].Text.clear();
    Step(600);
    EXPECT_EQ(f.Command.PointedCommand, r.rests ? 9 : 0);
    EXPECT_EQ(a[a.CheckBox[1]].Checked, r.keepsRestTick);
    EXPECT_EQ(!a[a.Edit[3]].Text.empty(), r.keepsUntil);
    EXPECT_EQ(a[a.lbl[1]].Text, r.usesHpItem ? AutoCount(2) : "") << "one of three used";
    w.world.Take();
  }
  // Without player-side fighters nothing is checked.
  TQM_Fight& f = Battle();
  f.PlayerCount = 0;
  f.Command.PointedCommand = 0;
  role.FQi = 100;
  // The last row left this box empty, which alone would prevent the rest. Filling it leaves the
  // missing fighters as the only reason for command 0.
  a[a.Edit[3]].Text = "900";
  Step(600);
  EXPECT_EQ(f.Command.PointedCommand, 0);
}

TEST_F(AssistantAutomationTest, PeriodicItemsAndTheUseButtons) {
  w.PutInBag(28254, 2);
  a[a.ComboBox[6]].ItemIndex = 0;
  a[a.CheckBox[8]].Checked = true;
  // An empty interval gives no use at all. The largest one is 2147483647 s; its milliseconds in 32
  // bits would wrap to -1000 and seem to have passed, so the row waits 1000 s and expects nothing.
  struct Row {
    const char* seconds;
    uint64_t wait;
    bool uses;
  } rows[] = {{"", 50, false}, {"2147483647", 1000000, false}, {"1", 1000, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seconds);
    a[a.Edit[10]].Text = r.seconds;
    a[a.lbl[6]].Text.clear();
    Step(r.wait);
    EXPECT_EQ(!a[a.lbl[6]].Text.empty(), r.uses);
  }
  // Take was not called inside the loop, so this counts the requests of all three rows together.
  EXPECT_EQ(w.world.Take().size(), 1u) << "the periodic use";
  // The use button: one unit, the count less one, the tick kept.
  a[a.Edit[10]].Text = "";
  w.PutInBag(28196, 1);
  a[a.ComboBox[7]].ItemIndex = 1;
  a[a.CheckBox[9]].Checked = true;
  a.Button2Click();
  // One unit less one gives 0. The tick stays even so, unlike after a changed choice, which drops
  // the tick of a row with no units.
  EXPECT_EQ(a[a.lbl[7]].Text, AutoCount(0));
  EXPECT_TRUE(a[a.CheckBox[9]].Checked);
  EXPECT_EQ(w.world.Take().size(), 1u);
  a[a.ComboBox[7]].ItemIndex = -1;
  a.Button2Click();
  EXPECT_TRUE(w.world.Take().empty());
}

TEST_F(AssistantAutomationTest, HeadquartersSynthesisTableAndReplies) {
  w.dir.WriteFile("dat/cmpnent.dat", vdtest::RecipeBookFile({{.product = 49009}, {.product = 49010, .orgRank = 3}}));
  // Discards a book already in memory, so that the file just written is the one read.
  FreeRecipeBook();
  Tvr_OrgManager orgs;
  vr_OrgManager = &orgs;
  // Entry 11 is product 49009, the first recipe of the file, and is sent as number 1. Entry 12 is
  // 49010, which asks for rank 3 and brings the notice instead of a request. An interval of 500
  // does not run even after 2000 ms, while 1000 does.
  struct Row {
    const char* what;
    const char* interval;
    int product;  // cbb1 entry
    bool ticked;
    uint64_t wait;
    int recipe;  // recipe number sent, 0 none
    bool postNotice;
  } rows[] = {
      {"interval 500", "500", 11, true, 2000, 0, false},
      {"listed only", "1000", 2, true, 1000, 0, false},
      {"not ticked", "1000", 11, false, 1000, 0, false},
      {"a product", "1000", 11, true, 1000, 1, false},
      {"rank too low", "1000", 12, true, 1000, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    a[a.edt1].Text = r.interval;
    a[a.cbb1].ItemIndex = r.product;
    // The tick is set in the form's field and not in the box; the poll copies it to chk1, as the
    // last check of the loop shows.
    a.FChk1Checked = r.ticked;
    w.world.noteForm.FNotices.clear();
    Step(r.wait);
    const std::vector<std::string> sent = w.world.Take();
    if (r.recipe == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // 3 single bytes, a 4-byte guard value and a 2-byte recipe number make the 9 bytes compared.
      // What follows them is not checked.
      EXPECT_EQ(sent[0].substr(0, 9), vdtest::PayloadBuilder()
                                          .Byte(193).Byte(3).Byte(3)
                                          .DWord(protocol::kAssistGuardValue)
                                          .Word(static_cast<uint16_t>(r.recipe))
                                          .Bytes());
    }
    EXPECT_EQ(w.Notices() == std::vector<std::string>{GBK("组织位阶不够")}, r.postNotice);
    EXPECT_EQ(a[a.chk1].Checked, r.ticked) << "the box shows the tick";
  }
  // Another product starts the counters again and stops the automation.
  a.FSynthSuccess = 4;
  // The list still stands at entry 12 from the last row, which is why product 49010 is expected
  // below.
  a.cbb1Change();
  EXPECT_FALSE(a[a.chk1].Checked);
  EXPECT_EQ(a.FSynthSuccess, 0);
  EXPECT_EQ(a[a.lbl[10]].Text, GBK("成功：0"));
  EXPECT_EQ(a.FAutoSynthProduct, 49010) << "the last product picked stays";
}

TEST_F(AssistantAutomationTest, MaterialHandInUsesWhatTheBagHolds) {
  // The smaller of quantity and stock is used: 5 wanted with 3 in the bag uses 3 and shows 0, and
  // 2 wanted uses 2 and shows 1. When nothing is used the label is not written and stays empty.
  struct Row {
    const char* quantity;
    int inBag;
    size_t used;
    std::string label;
  } rows[] = {{"5", 3, 3, AutoCount(0)}, {"2", 3, 2, AutoCount(1)}, {"0", 3, 0, ""}, {"", 3, 0, ""}, {"4", 0, 0, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.quantity);
    // Empties the third bag first, so units left from the previous row don't add to this one's
    // number.
    role.FBags[2] = {};
    w.PutInBag(37155, r.inBag);
    a[a.cbb2].ItemIndex = 0;
    a[a.Edit16].Text = r.quantity;
    a[a.lbl[12]].Text.clear();
    a.btn1Click();
    // Every unit goes out as its own request, so the number of requests equals the units used.
    EXPECT_EQ(w.world.Take().size(), r.used);
    EXPECT_EQ(a[a.lbl[12]].Text, r.label);
  }
  EXPECT_EQ(a.ChosenMaterialId(), 37155);
  a[a.cbb2].ItemIndex = -1;
  EXPECT_EQ(a.ChosenMaterialId(), 0);
  // Money to and from the organisation.
  Tvr_OrgManager orgs;
  vr_OrgManager = &orgs;
  a[a.edt2].Text = "250";
  a.btn2Click();
  a.btn3Click();
  // The two requests differ only in the second byte, 2 for btn2 and 1 for btn3. Both carry 250, so
  // the first click leaves the amount in its box.
  EXPECT_EQ(w.world.Take(), (std::vector<std::string>{vdtest::PayloadBuilder().Byte(73).Byte(2).Int(250).Bytes(),
                                                      vdtest::PayloadBuilder().Byte(73).Byte(1).Int(250).Bytes()}));
}

}  // namespace
