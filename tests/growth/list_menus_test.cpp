// The numbered list menus over the real choice window, own character and
// stage controller: what each kind shows from its data and its sources, the
// data that leaves the window hidden, and the picks that reach the wire.
#include "features/growth/list_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/choice_growth_world.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "windows/items/marn_form.h"

namespace list_menus_test {

using vdtest::ChoiceGrowthWorld;
using P = vdtest::RequestPattern;

// Opens list menus by kind number through FillListMenu and reads back the title, rows and ids of
// the choice window. The rows come from the data string, the role's bags and skills, the stage's
// weapon table, the martial art table or server.ini, depending on the kind. The fixture sets up
// these sources and clears the global tables again. Picks then go through the window and, for most
// kinds tried here, a yes to a question, before the request is compared. The last test checks the
// random prize layout on its own.
constexpr uint16_t kWeaponKey = 77;

// Width is in bytes, so a GBK character uses two. A longer text is returned uncut.
std::string Pad(std::string S, size_t Width) {
  if (S.size() < Width) S.append(Width - S.size(), ' ');
  return S;
}

// Built byte by byte, so zeros inside the data survive; a C string would end at the first one.
std::string Bytes(std::initializer_list<int> Values) {
  std::string s;
  for (int v : Values) s.push_back(static_cast<char>(v));
  return s;
}

// Low byte first: 5000 is 0x1388 and becomes 88 13.
std::string Word(int V) {
  return Bytes({V & 0xFF, (V >> 8) & 0xFF});
}

Item3Record BagItem(uint16_t Id, const std::string& Name, uint8_t Kind) {
  Item3Record r = vdtest::MakeNamedItem(Id, Name);
  r.Kind = Kind;
  return r;
}

// Free entries of an item in bag Bag (1..5).
void Carry(Tvr_Role& Role, int32_t Bag, uint16_t Id, int32_t Count) {
  // Appends behind the used part of the bag. UsedLength and FilledCount have to grow together, or
  // the bag would disagree with its own entries.
  Tvr_Role::TBag& b = Role.FBags[static_cast<size_t>(Bag - 1)];
  for (int32_t i = 0; i < Count; ++i) {
    BagEntry& e = b.Entries[static_cast<size_t>(b.UsedLength++)];
    e.ItemId = Id;
    e.Written = 1;
    ++b.FilledCount;
  }
}

// The member order counts: f refers to the form inside w, so w has to be declared before it. The
// martial art table is global; it is saved and emptied so that only arts given to Learn have a
// class.
class ListMenus : public ::testing::Test {
 public:
  ListMenus()
      : items({BagItem(41100, "mat", 18), BagItem(44078, "crystal78", 34), BagItem(44080, "crystal80", 34),
               vdtest::MakeNamedItem(58591, "gift1"), vdtest::MakeNamedItem(58592, "gift2")}) {
    vr_KFManager = &kf;
    savedAttrs = KFAttrTable;
    KFAttrTable.clear();
    w.EquipWeapon(15901, kWeaponKey);
  }
  // The members still exist while this body runs, so the table can be restored from savedAttrs and
  // the pointer to kf dropped before kf goes.
  ~ListMenus() override {
    KFAttrTable = savedAttrs;
    vr_KFManager = nullptr;
  }
  // A martial art of weapon class Class learned at entry I.
  void Learn(size_t I, uint16_t Id, uint8_t Class) {
    w.world.role.FSkills[I].SkillId = Id;
    w.world.role.FSkills[I].Level = 10;
    // Class 0 leaves the art without an attribute record. Art 2708 is learned this way, to show
    // that it is listed for its id alone.
    if (Class == 0) return;
    TKFAttrRecord r;
    r.SkillId = Id;
    r.Categories[0] = Class;
    KFAttrTable.push_back(r);
  }
  // The first growth-weapon entry: the own weapon with a class byte and two
  // attribute pairs.
  void GrowthWeapon(uint8_t Class, uint8_t Code1, uint8_t Level1, uint8_t Code2, uint8_t Level2) {
    // Byte 0 holds the key given to EquipWeapon, which ties this entry to the weapon in hand. The
    // pairs are a code followed by its level.
    auto& e = w.world.stage.AttributeWeaponTable[0];
    e[0] = kWeaponKey;
    e[6] = Class;
    e[8] = Code1;
    e[9] = Level1;
    e[10] = Code2;
    e[11] = Level2;
  }
  // Picks row Row (1-based) of the shown window and answers yes.
  std::vector<std::string> PickAndConfirm(int32_t Row) {
    // Only for rows that lead to a question. Sent() hands over what was sent since it was last
    // read, so the result does not repeat earlier requests.
    w.Pick(Row);
    w.AnswerYes();
    return w.Sent();
  }

  ChoiceGrowthWorld w;
  vdtest::ScopedItemRecords items;
  TVQ_KFManager kf;
  std::vector<TKFAttrRecord> savedAttrs;
  TMarn_Form& f = *w.form;
};

TEST_F(ListMenus, KindsFillTheWindowFromTheirData) {
  struct Case {
    const char* what;
    int32_t kind;
    std::string data;
    std::function<void(ListMenus&)> setup;
    std::string title;  // "" with nothing to check
    // Line n (1-based) and its text; line 0 checks nothing.
    size_t line;
    std::string text;
    std::vector<int32_t> ids;  // the per-row ids, when non-empty
  };
  // A count of 2, then three words for each record: map, X and Y. The second record is all zeros
  // and shows as a row without a name.
  const std::string kind9 = Bytes({2}) + Word(5000) + Word(10) + Word(20) + Word(0) + Word(0) + Word(0);
  // The data of kind 1 is five pairs of used and total: 0/2, 1/3, 2/2, 0/1 and 5/5, so row 3 reads
  // 2/2. The sixth row has no pair and is always added. In kind 6 code 11 puts its level on row 5
  // and code 15 on row 9.
  const std::vector<Case> cases = {
      {"kind 1: a used-up treasure is drawn as it stands",
       1,
       Bytes({0, 2, 1, 3, 2, 2, 0, 1, 5, 5}),
       nullptr,
       GBK("宝藏      剩余次数/总数"),
       3,
       Pad(GBK("3.属性提升"), 22) + "2/2",
       {}},
      {"kind 1 counts the sixth row",
       1,
       Bytes({0, 2, 1, 3, 2, 2, 0, 1, 5, 5}),
       nullptr,
       "",
       6,
       GBK("6.随机财富           不 限"),
       {}},
      {"kind 6: the burst and attack levels behind their rows",
       6,
       "9",
       [](ListMenus& t) { t.GrowthWeapon(1, 11, 3, 15, 5); },
       GBK("请设定武器属性"),
       5,
       GBK(" 5.爆(需指定武功)") + "  +3",
       {}},
      {"kind 6: the attack row",
       6,
       "9",
       [](ListMenus& t) { t.GrowthWeapon(1, 11, 3, 15, 5); },
       "",
       9,
       GBK(" 9.攻(战斗中才有效)") + "  +5",
       {}},
      {"kind 7: class byte 1 lists class 12 and art 2708",
       7,
       "9",
       [](ListMenus& t) {
         // Class byte 1 of the weapon asks for arts of class 12. Art 1001 fits, 1002 is of class 3
         // and is left out, and 2708 is listed without a class.
         t.GrowthWeapon(1, 11, 1, 0, 0);
         t.Learn(0, 1001, 12);
         t.Learn(1, 1002, 3);
         t.Learn(2, 2708, 0);
       },
       GBK("请设定『爆』搭配的武功"),
       0,
       "",
       {1001, 2708}},
      {"kind 9: a field map by its own name, a record without a name",
       9,
       kind9,
       nullptr,
       GBK("记忆此地"),
       1,
       Pad("1." + GBK("京城外"), 14) + Pad("X:10", 8) + Pad("Y:20", 8),
       {5000, 0}},
      {"kind 9: the nameless record", 9, kind9, nullptr, "", 2, "2." + GBK("无纪录"), {}},
      {"kind 21: three entries of one material are one row",
       21,
       "",
       [](ListMenus& t) { Carry(t.w.world.role, 3, 41100, 3); },
       GBK("请选择要存放的物品"),
       1,
       Pad("mat", 18) + "   X3",
       {41100}},
      {"kind 25: the large box", 25, "37123", nullptr, GBK("大型置物箱"), 1, GBK("1.领取"), {}},
      {"kind 28: the crystals of the fourth bag",
       28,
       "12",
       [](ListMenus& t) {
         // Crystal 44080 is carried on both sides of 44078. The rows follow the first appearance
         // and the later entry joins its row, so 44078 comes second with its count of 2.
         Carry(t.w.world.role, 4, 44080, 1);
         Carry(t.w.world.role, 4, 44078, 2);
         Carry(t.w.world.role, 4, 44080, 1);
       },
       GBK("请选择要敲打的水晶"),
       2,
       Pad("crystal78", 18) + "   X2",
       {44080, 44078}},
      {"kind 29: the eleven crystals",
       29,
       "4407812",
       nullptr,
       GBK("请选择要敲打的水晶"),
       3,
       Pad("crystal78", 18),
       {44076, 44077, 44078, 44079, 44080, 44081, 44082, 44083, 44084, 44085, 44086}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closed first, or the FShown check could pass on the window of the case before. The role and
    // stage keep what earlier setups gave them, which is why kinds 21 and 28 use different bags.
    f.CloseChoice();
    if (c.setup) c.setup(*this);
    FillListMenu(0, c.kind, c.data);
    ASSERT_TRUE(f.FShown);
    if (!c.title.empty()) {
      EXPECT_EQ(f.FTitle, c.title);
    }
    if (c.line != 0) {
      ASSERT_GE(f.FLines.size(), c.line);
      EXPECT_EQ(f.FLines[c.line - 1], c.text);
    }
    if (!c.ids.empty()) {
      EXPECT_EQ(f.FValues, c.ids);
    }
  }
}

TEST_F(ListMenus, ShortOrNonDecimalDataAndEmptyKindsShowNothing) {
  struct Case {
    int32_t flag, kind;
    std::string data;
  } cases[] = {
      {0, 1, Bytes({1, 2, 1, 2, 1, 2, 1, 2, 1})},  // four pairs and a half
      {0, 15, Bytes({1, 2, 1})},
      {0, 9, ""},
      {0, 6, "7x"},
      {0, 25, "37125"},  // no storage box
      {0, 11, "3"},      // no tag after the count
      {0, 0, ""},
      {0, 30, ""},
      {0, 31, ""},
      {0, 47, ""},
      {1, 3, ""},
  };
  // The flag and kind are printed because these cases have no names. The last one differs from a
  // working call only in its flag: kind 3 opens with flag 0.
  for (const Case& c : cases) {
    f.CloseChoice();
    FillListMenu(c.flag, c.kind, c.data);
    EXPECT_FALSE(f.FShown) << c.flag << " " << c.kind;
  }
}

TEST_F(ListMenus, AShownWindowKeepsItsBoundsAndTheNewRowsReplaceItsRows) {
  FillListMenu(0, 3, "");
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.Left, 285);
  // A copy, since the next fill replaces the rows in FLines.
  const std::vector<std::string> prizes = f.FLines;
  FillListMenu(0, 26, "");
  EXPECT_EQ(f.Left, 285) << "kind 26's own layout is C";
  // Twelve rows when they were appended: kind 3's are gone.
  EXPECT_EQ(f.FLines.size(), 12u - prizes.size());
  EXPECT_EQ(f.FLines.back(), "gift2");
}

TEST_F(ListMenus, PicksSendTheirRequests) {
  FillListMenu(0, 25, "37123");
  // The storage box sends at once, without a question; the other kinds picked in this test wait
  // for the yes.
  w.Pick(1);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(0x31).Byte(0x7A).Byte(1).Build()});

  // Kind 1: a used-up row ignores the click, the sixth always answers.
  FillListMenu(0, 1, Bytes({0, 2, 1, 3, 2, 2, 0, 1, 5, 5}));
  w.Pick(3);
  EXPECT_FALSE(w.Asking());
  EXPECT_EQ(PickAndConfirm(6), std::vector<std::string>{P().Byte(0x9B).Byte(0x38).Byte(6).Build()});

  // Kind 29 after crystal 44078 was chosen with entry 12.
  FillListMenu(0, 29, "4407812");
  // The rows run from 44076 upwards, so row 5 is 44080. The request names the crystal chosen
  // before and then the new one; entry 12 is not part of it.
  const std::vector<std::string> sent = PickAndConfirm(5);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), P().Byte(0x31).Byte(0x7E).Word(44078).Word(44080).Build());
}

TEST_F(ListMenus, ServerTransferMarksAndRefusesTheCurrentServer) {
  vdtest::TempDir dir;
  // The middle line has no name or address and gives no row, so south becomes row 2. It is marked
  // because its address equals the stage's gateway address, and picking it gives a notice instead
  // of the question.
  dir.WriteFile("server.ini", "north*10.0.0.1*7000\r\n*\r\nsouth*10.0.0.2*7000\r\n");
  w.world.stage.GatewayAddress = "10.0.0.2";
  FillListMenu(0, 18, "");
  ASSERT_TRUE(f.FShown);
  EXPECT_EQ(f.FLines, (std::vector<std::string>{"north", "south" + GBK(" (※目前)")}));
  w.Pick(2);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("不可「移民」至原伺服器,请重新设定")});
  EXPECT_FALSE(w.Asking());
}

TEST(ListMenuPrizeBoxes, EighteenBoxesHoldingEveryPrize) {
  // The layout is random, so it is checked for several seeds; fixed seeds make a failure
  // repeatable.
  for (uint32_t seed : {1u, 2u, 99u}) {
    vd::Rng().Seed(seed);
    const std::string layout = list_menus::PrizeBoxLayout();
    // One leading letter and 18 boxes of 4 bytes: 1 + 18 * 4 = 73.
    ASSERT_EQ(layout.size(), 73u);
    EXPECT_EQ(layout[0], 's');
    std::vector<int> prizes;
    for (size_t at = 1; at < layout.size(); at += 4) {
      EXPECT_EQ(layout[at], 1);
      EXPECT_EQ(layout[at + 3], 1);
      // The bytes are made unsigned before they are joined. In 37269, which is 0x9195, both would
      // be negative in a signed char and spoil the number.
      prizes.push_back(static_cast<uint8_t>(layout[at + 1]) | static_cast<uint8_t>(layout[at + 2]) << 8);
    }
    // Ten prizes for eighteen boxes leave eight to spare, so only the presence of each is checked,
    // not how often it occurs.
    for (int prize : {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511})
      EXPECT_NE(std::find(prizes.begin(), prizes.end(), prize), prizes.end()) << prize;
  }
}

}  // namespace list_menus_test
