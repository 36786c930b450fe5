// The assistant window headless: its creation values, the per-character
// settings file, the item rows with their counts, showing and hiding, the
// self-study list and the hidden battle tab's fast-walk box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "support/assistant_world.h"

namespace {

using vdtest::AssistantWorld;

// The tests read and change the window's controls by index and call their handlers themselves,
// since setting a value does not run one. An item row joins a list, a tick, a number box and a
// count label, and the label and tick follow what the bag holds. The first ToggleShow after Enable
// reads the settings of the current character, and CloseByUser writes them back. Bag and settings
// file therefore have to be ready before that first call.
constexpr uint32_t kAssistantRed = 0xFF0000;

std::string CountText(int n) {
  return GBK("数量:") + std::to_string(n);
}

class AssistantWindowTest : public ::testing::Test {
 protected:
  AssistantWorld w;
  TForm3& a = *w.assistant;

  const platform::DeskControl& C(int index) const { return a[index]; }
  // Opens the file afresh on each call, so it sees what was really written. The default of -99
  // tells a missing key from a stored 0 or -1, both of which are real values here.
  int32_t Stored(const std::string& key) const {
    return platform::IniFile(TForm3::SettingsPath(AssistantWorld::kCharacterId)).ReadInteger("AutoUse", key, -99);
  }
};

TEST_F(AssistantWindowTest, CreationBuildsTheTabsAndFillsTheItemRows) {
  EXPECT_FALSE(a.Visible);
  EXPECT_EQ(a.Caption, GBK("内挂"));
  EXPECT_EQ(a.ActiveTab, a.TabSheet1);
  for (int tab : {a.TabSheet1, a.TabSheet2, a.ts1}) EXPECT_TRUE(C(tab).Visible) << C(tab).Name;
  for (int tab : {a.TabSheet3, a.TabSheet4, a.TabSheet5}) EXPECT_FALSE(C(tab).Visible) << C(tab).Name;
  EXPECT_EQ(C(a.ComboBox[1]).Items,
            (std::vector<std::string>{"item31011", "item31165", "item31906", "item31908", "item31909", "item31910"}));
  // Rows count from 1, so the entry at index 0 is only a filler.
  const size_t sizes[8] = {0, 6, 10, 6, 3, 2, 2, 2};
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(C(a.ComboBox[row]).Items.size(), sizes[row]) << row;
    EXPECT_EQ(C(a.ComboBox[row]).ItemIndex, 0) << row;
  }
  EXPECT_EQ(a.ChosenItemId(3), 31165);
  EXPECT_EQ(a.ChosenItemId(6), 28254);
  // The games tab: only its self-study group is usable.
  for (int i = 35; i <= 50; ++i) EXPECT_FALSE(C(a.CheckBox[i]).Enabled) << i;
  EXPECT_EQ(C(a.CheckBox[37]).Text, GBK("骑神雕")) << "game 8 as the house game board names it";
  for (int i : {54, 55, 56}) EXPECT_FALSE(C(a.CheckBox[i]).Enabled) << i;
  for (int i : {51, 52, 53}) EXPECT_TRUE(C(a.CheckBox[i]).Enabled) << i;
  EXPECT_EQ(C(a.Edit[1]).Text, "300");
  // Empty only until the settings are first read; after that the box shows "0" even if there is no
  // file.
  EXPECT_EQ(C(a.Edit[4]).Text, "");
}

TEST_F(AssistantWindowTest, NumberBoxesTakeDigitsAndReadAsNumbers) {
  // Backspace has to pass the filter as well, or typed digits could not be deleted.
  for (char c : std::string("0123456789\b")) EXPECT_TRUE(TForm3::DigitFilter(c)) << int(c);
  for (char c : std::string("-+ a.$x\t")) EXPECT_FALSE(TForm3::DigitFilter(c)) << c;
  // A text counts as a whole or not at all: "12a" gives 0 and not 12, and 99999999999, too large
  // for 32 bits, gives 0 and not a wrapped number. EditValue has to cope with such texts because a
  // text set directly does not go through DigitFilter.
  struct Row {
    const char* text;
    int32_t value;
  } rows[] = {{"", 0}, {"0", 0}, {"250", 250}, {"$10", 0}, {"12a", 0}, {"99999999999", 0}};
  for (const Row& r : rows) {
    a[a.Edit[4]].Text = r.text;
    EXPECT_EQ(a.EditValue(a.Edit[4]), r.value) << r.text;
  }
}

TEST_F(AssistantWindowTest, WithoutAFileTheFirstShowKeepsTheCreationValues) {
  w.Enable();
  a.ToggleShow(false);  // the login-time call reads the settings
  EXPECT_EQ(a.SettingsOwner(), AssistantWorld::kCharacterId);
  EXPECT_FALSE(a.Visible);
  EXPECT_EQ(C(a.Edit[1]).Text, "300");
  // These boxes were empty at creation, and a missing key turns them into "0". Edit 1, 10 and 11
  // have creation values of their own, 300, 60 and 60.
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(C(a.Edit[i]).Text, "0") << "Edit" << i;
  EXPECT_EQ(C(a.Edit[10]).Text, "60");
  EXPECT_EQ(C(a.Edit[11]).Text, "60");
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(C(a.ComboBox[row]).ItemIndex, 0);
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(C(a.CheckBox[i]).Checked) << "CheckBox" << i;
  EXPECT_EQ(C(a.lbl[1]).Text, CountText(0));
  EXPECT_EQ(C(a.lbl[1]).FontColor, kAssistantRed);
  EXPECT_EQ(w.SettingsFile(), "") << "reading writes nothing";
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(AssistantWindowTest, StoredValuesMeetTheBagAndTheLists) {
  // A stored tick survives only if it is exactly 1 and the bag holds the chosen item. In the
  // third-item row the bag has two units of 31011 but the list stands at 31906, so the tick goes.
  // A list position outside 0 to 5 becomes -1, no choice, and its tick is dropped too.
  struct Row {
    const char* name;
    const char* ini;
    int bagLife;  // entries of 31011 (the first HP item)
    bool lifeTicked;
    int lifeList;
    int killList;
    bool killTicked;
    const char* lifeLow;
  } rows[] = {
      {"ticked, none in the bag", "Check_Life=1\n", 0, false, 0, 0, false, "0"},
      {"ticked, two in the bag", "Check_Life=1\nValue_Life_Low=120\n", 2, true, 0, 0, false, "120"},
      {"a tick of 2 is no tick", "Check_Life=2\n", 2, false, 0, 0, false, "0"},
      {"list position beyond the six", "Item_Kill=9\nCheck_Kill=1\n", 0, false, 0, -1, false, "0"},
      {"third HP item", "Item_Life=2\nCheck_Life=1\n", 2, false, 2, 0, false, "0"},
      {"not a number keeps the value", "Value_Life_Low=abc\n", 0, false, 0, 0, false, "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row needs a world of its own, because the settings are read at the first use and not
    // again for the same character.
    AssistantWorld fresh;
    fresh.WriteSettingsFile(std::string("[AutoUse]\n") + r.ini);
    fresh.PutInBag(31011, r.bagLife);
    fresh.Enable();
    TForm3& f = *fresh.assistant;
    f.ToggleShow(true);
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(f[f.CheckBox[2]].Checked, r.lifeTicked);
    EXPECT_EQ(f[f.ComboBox[1]].ItemIndex, r.lifeList);
    EXPECT_EQ(f[f.ComboBox[3]].ItemIndex, r.killList);
    EXPECT_EQ(f[f.CheckBox[4]].Checked, r.killTicked);
    EXPECT_EQ(f[f.Edit[4]].Text, r.lifeLow);
    // The bag holds only 31011, list entry 0, so with any other entry chosen the label has to show
    // 0 in red.
    const int shown = r.lifeList == 0 ? r.bagLife : 0;
    EXPECT_EQ(f[f.lbl[1]].Text, CountText(shown));
    EXPECT_EQ(f[f.lbl[1]].FontColor, shown > 0 ? 0u : kAssistantRed);
    if (r.killList < 0) {
      // Row 2 of ChosenItemId is the kill item, whose list is ComboBox[3]. With no choice it
      // answers 0, which stands for no item.
      EXPECT_EQ(f.ChosenItemId(2), 0);
      EXPECT_EQ(f[f.lbl[3]].Text, CountText(0));
    }
  }
}

TEST_F(AssistantWindowTest, AChangedChoiceShowsItsCountAndDropsAnEmptyRowsTick) {
  w.PutInBag(31165, 3);
  w.Enable();
  a.ToggleShow(true);
  a[a.CheckBox[2]].Checked = true;
  a[a.ComboBox[1]].ItemIndex = 1;  // 31165
  // Setting ItemIndex alone changes neither label nor tick; the handler has to be called for that.
  a[a.ComboBox[1]].OnChange();
  EXPECT_EQ(C(a.lbl[1]).Text, CountText(3));
  EXPECT_EQ(C(a.lbl[1]).FontColor, 0u);
  EXPECT_TRUE(C(a.CheckBox[2]).Checked);
  a[a.ComboBox[1]].ItemIndex = 3;  // 31908: none
  a[a.ComboBox[1]].OnChange();
  EXPECT_EQ(C(a.lbl[1]).Text, CountText(0));
  EXPECT_FALSE(C(a.CheckBox[2]).Checked);
  // The periodic row clears its own box.
  a[a.CheckBox[8]].Checked = true;
  // List 6 belongs to tick 8, so the numbers of list and tick differ. The bag holds none of its
  // item, hence the tick goes.
  a[a.ComboBox[6]].OnChange();
  EXPECT_FALSE(C(a.CheckBox[8]).Checked);
}

TEST_F(AssistantWindowTest, DisabledTheWindowOnlyAnswersAShowWithTheNotice) {
  a.ToggleShow(false);
  EXPECT_TRUE(w.Notices().empty()) << "the login-time call says nothing";
  a.ToggleShow(true);
  a.ToggleShow(true);
  // Only the two calls with true are answered, one notice each; the notice is repeated and not
  // limited to the first.
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("内挂功能暂时未开放"), GBK("内挂功能暂时未开放")}));
  EXPECT_FALSE(a.Visible);
  // The first use is still to come, so the settings are read once the assistant is enabled and
  // called again.
  EXPECT_TRUE(a.FFirstUse);
  EXPECT_EQ(a.SettingsOwner(), 0);
}

TEST_F(AssistantWindowTest, ShowDocksAtTheGameWindowsRightEdgeAndTogglesVisibility) {
  w.PlaceGameWindow(100, 50, 800, 600);
  w.Enable();
  a.ToggleShow(true);
  EXPECT_TRUE(a.Visible);
  EXPECT_TRUE(a.KeepAbove);
  // The left edge is the game window's left plus its width, 100 + 800 = 900; the top is taken over
  // unchanged.
  EXPECT_EQ(a.Left, 900);
  EXPECT_EQ(a.Top, 50);
  EXPECT_EQ(a.Width, 572);
  a.ToggleShow(false);
  EXPECT_TRUE(a.Visible) << "the full state's call leaves the window as it is";
  a.ToggleShow(true);
  EXPECT_FALSE(a.Visible);
  EXPECT_EQ(w.SettingsFile(), "") << "hiding by F12 writes nothing";
}

TEST_F(AssistantWindowTest, TogglingRebuildsTheSelfStudyList) {
  w.LearnSkills({1001, 0, 2002});
  w.Enable();
  a.ToggleShow(true);
  // The second call hides the window but still rebuilds the list. Two entries afterwards show that
  // it was replaced and not added to, and that the empty skill slot between them was left out.
  a.ToggleShow(true);
  EXPECT_EQ(C(a.ComboBox[16]).Items, (std::vector<std::string>{"art1001", "art2002"}));
  EXPECT_EQ(C(a.ComboBox[16]).ItemIndex, 0);
  a[a.CheckBox[51]].Checked = true;
  a[a.ComboBox[16]].OnChange();
  // Choosing another art stops the self-study by clearing its tick, while the list itself is not
  // rebuilt.
  EXPECT_FALSE(C(a.CheckBox[51]).Checked);
  EXPECT_EQ(C(a.ComboBox[16]).Items.size(), 2u);
}

TEST_F(AssistantWindowTest, TheCloseBoxWritesEveryKey) {
  w.PutInBag(31011, 1);
  w.Enable();
  a.ToggleShow(true);
  a[a.Edit[4]].Text = "150";
  // An empty number box is stored as 0, as the check of Value_Escape_Low shows.
  a[a.Edit[9]].Text = "";
  a[a.CheckBox[2]].Checked = true;
  // No choice is stored as -1 and not replaced by 0, which would pick the first item at the next
  // start.
  a[a.ComboBox[3]].ItemIndex = -1;
  a[a.ComboBox[7]].ItemIndex = 1;
  a.CloseByUser();
  EXPECT_FALSE(a.Visible);
  EXPECT_EQ(Stored("Value_Life_Low"), 150);
  EXPECT_EQ(Stored("Value_Escape_Low"), 0);
  EXPECT_EQ(Stored("Check_Life"), 1);
  EXPECT_EQ(Stored("Check_Rest"), 0);
  EXPECT_EQ(Stored("Item_Kill"), -1);
  EXPECT_EQ(Stored("Item_UseItm2"), 1);
  EXPECT_EQ(Stored("RunTime_Medicine"), 300);
  EXPECT_EQ(Stored("Time_UseItm1"), 60);
  // The total catches a key that is left out or added without a check of its own above.
  EXPECT_EQ(platform::IniFile(TForm3::SettingsPath(AssistantWorld::kCharacterId)).ReadSection("AutoUse").size(), 27u);

  // A new run of the program reads them back.
  AssistantWorld next;
  // The potion has to be in the new bag as well, or reading the settings would drop the stored
  // tick.
  next.PutInBag(31011, 1);
  next.Enable();
  // The new world has its own directory, so the file is copied there. Its name carries the
  // character id, by which the assistant finds it.
  next.dir.WriteFile("mainpic/PlugIn_4711.ini", w.SettingsFile());
  next.assistant->ToggleShow(false);
  EXPECT_EQ((*next.assistant)[next.assistant->Edit[4]].Text, "150");
  EXPECT_TRUE((*next.assistant)[next.assistant->CheckBox[2]].Checked);
  EXPECT_EQ((*next.assistant)[next.assistant->ComboBox[3]].ItemIndex, -1);
}

TEST_F(AssistantWindowTest, AnotherCharacterGetsItsOwnSettings) {
  w.WriteSettingsFile("[AutoUse]\nValue_Life_Low=77\n");
  w.Enable();
  a.ToggleShow(true);
  EXPECT_EQ(C(a.Edit[4]).Text, "77");
  a.ToggleShow(true);  // hidden
  // The player changes character; the next show reads the other file.
  w.world.role.SetMyId(5001);
  a.ToggleShow(true);
  EXPECT_EQ(a.SettingsOwner(), 5001);
  // Character 5001 has no file yet, so the values have to be reset before reading; otherwise the
  // 77 of the first character would stay and be saved under the second.
  EXPECT_EQ(C(a.Edit[4]).Text, "0") << "the creation values, not the first character's";
  a[a.Edit[4]].Text = "5";
  a.CloseByUser();
  EXPECT_EQ(platform::IniFile(TForm3::SettingsPath(5001)).ReadInteger("AutoUse", "Value_Life_Low", -1), 5);
  // Saving goes to the file of the character whose settings were loaded last, here 5001.
  EXPECT_EQ(Stored("Value_Life_Low"), 77) << "the first character's file is untouched";
}

TEST_F(AssistantWindowTest, TheFastWalkBoxAsksTheServer) {
  a[a.CheckBox[14]].Checked = true;
  a[a.CheckBox[14]].OnChange();
  a[a.CheckBox[12]].Checked = true;
  // The button clears ticks 12 to 24, and the fast-walk box among them sends a second request, 13
  // after the 12 for ticking it. CheckBox[12] adds no request, so two are expected in all.
  a[a.Button6].OnClick();
  for (int i = 12; i <= 24; ++i) EXPECT_FALSE(C(a.CheckBox[i]).Checked) << i;
  const std::vector<std::string> sent = w.world.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 98);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 12);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][1]), 13);
  // The ticks are already gone, so the button finds nothing to switch off and the server is not
  // asked again.
  a[a.Button6].OnClick();
  EXPECT_TRUE(w.world.Take().empty()) << "nothing ticked: nothing to send";
}

TEST_F(AssistantWindowTest, TheMenuShowsTheBatchWindow) {
  ASSERT_EQ(a.Menu.size(), 1u);
  EXPECT_EQ(a.Menu[0].Menu, GBK("指令"));
  EXPECT_EQ(a.Menu[0].Caption, GBK("批量冲卡"));
  // The menu entry acts on the separate batch form, which has to exist by then; the test world
  // holds it as w.batch.
  a.Menu[0].OnClick();
  EXPECT_TRUE(w.batch->Visible);
  EXPECT_TRUE(w.batch->KeepAbove);
}

}  // namespace
