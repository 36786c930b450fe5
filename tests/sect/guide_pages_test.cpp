// The guide pages of "dat\Simulate.dat": layout, choices, history, the
// example pop-up and the closing message that runs the command panel's
// follow-up.
#include <gtest/gtest.h>

#include "features/family/marn_my_faction.h"
#include "features/family/marn_simulate.h"
#include "support/org_msg_world.h"
#include "support/sect_fixtures.h"
#include "support/temp_dir.h"

namespace guide_pages_test {

// Checks the guide window by writing a small page file into a temporary directory, opening the
// guide through the command panel and clicking at places measured from the window's own corner.
// The helpers feed one another: Write must come before Open, and Choose reads the tops the shown
// page laid out. Closing sets vr_Simulate to null, so a reference from Open is good only until
// then.
class GuidePages : public ::testing::Test {
 protected:
  void Write(const std::vector<vdtest::GuidePageSpec>& pages) {
    dir.WriteFile("dat/Simulate.dat", vdtest::SimulateFile(pages));
  }
  // Opens the guide as command Id of the command panel does.
  TMarn_Simulate& Open(int32_t Id) {
    w.command.RunAction(Id);
    EXPECT_NE(vr_Simulate, nullptr);
    return *vr_Simulate;
  }
  // A click on choice n (0-based) of the page shown.
  static void Choose(TMarn_Simulate& G, size_t N) { G.LeftButtonDown(0, G.Left + 20, G.Top + G.FChoiceTop[N] + 1); }
  static void Back(TMarn_Simulate& G) { G.LeftButtonDown(0, G.Left + 210, G.Top + 440); }
  // Declared before the world, so the directory is destroyed after it.
  vdtest::TempDir dir;
  vdtest::OrgMsgWorld w;
};

TEST_F(GuidePages, ChoicesStandBelowThePageText) {
  struct Row {
    size_t length;
    int16_t top;
  };
  // The first choice starts at 50 plus 20 for each text line: 54 letters fill one line (70), 55
  // wrap to two (90), no text takes none (50).
  for (const Row& row : {Row{54, 70}, Row{55, 90}, Row{0, 50}}) {
    Write({{std::string(row.length, 'a'), {{std::string(55, 'c'), 1}, {"d", 1}}, ""}});
    TMarn_Simulate& g = Open(3017);
    EXPECT_EQ(g.FChoiceTop[0], row.top);
    // The first choice's 55 letters also wrap, so the second stands two lines lower.
    EXPECT_EQ(g.FChoiceTop[1], row.top + 40);
    EXPECT_FALSE(g.FChoiceShown[2]);
    g.Close();
    w.menus.ProcessQueues();
  }
}

TEST_F(GuidePages, JumpsBacksAndTargetsOutsideTheFile) {
  Write({{"p1", {{"to 2", 2}, {"stay", 1}, {"to 9", 9}}, ""}, {"p2", {{"to 3", 3}}, ""}, {"p3", {{"x", 1}}, ""}});
  TMarn_Simulate& g = Open(3012);
  // Targets count from 1 and FPageIndex from 0, so "stay" with target 1 keeps index 0.
  Choose(g, 1);
  EXPECT_EQ(g.FPageIndex, 0);
  Choose(g, 2);
  EXPECT_EQ(g.FPageIndex, 0) << "a page beyond the count is ignored";
  Choose(g, 0);
  Choose(g, 0);
  EXPECT_EQ(g.FPageIndex, 2);
  Back(g);
  Back(g);
  EXPECT_EQ(g.FPageIndex, 0);
  // With no earlier page left, Back keeps the first one in the history.
  Back(g);
  EXPECT_EQ(g.FPageIndex, 0);
  EXPECT_EQ(g.FHistory.size(), 1u);
}

TEST_F(GuidePages, ExampleSplitsAtTheSigns) {
  Write({{"p", {}, "ABCDEFghij@"}});
  TMarn_Simulate& g = Open(3014);
  g.SplitExample("no sign here");
  // Without a sign the whole text goes to the last part.
  EXPECT_EQ(g.FPop->FParts, (std::array<std::string, 4>{"", "", "", "no sign here"}));
  g.SplitExample("Label1" + std::string(23, 'x') + "@b@c@Label4____rest");
  EXPECT_EQ(g.FPop->FParts[0].size(), 29u);
  EXPECT_EQ(g.FPop->FParts[3], "Label4____rest");
  EXPECT_EQ(g.FPop->FTops[1], 15 + 40);
  EXPECT_EQ(g.FPop->FTops[2], 55);
}

TEST_F(GuidePages, TheClosingMessageRunsTheLastFollowUp) {
  vr_MyFactionForm = nullptr;
  // Target 0 closes the guide and hands the choice's text to the message box.
  Write({{"p", {{"done", 0}}, ""}});
  w.command.FLastSectPage = 3;
  Choose(Open(3017), 0);
  EXPECT_EQ(vr_Simulate, nullptr);
  ASSERT_NE(vr_MarnMessageForm, nullptr);
  EXPECT_EQ(vr_MarnMessageForm->FText, "done");
  vr_MarnMessageForm->OkClick();
  ASSERT_NE(vr_MyFactionForm, nullptr);
  EXPECT_EQ(vr_MyFactionForm->FSectPage, 3);
  vr_MyFactionForm->Close();
  w.menus.ProcessQueues();

  // The help page's guide sets no follow-up: the sect window again.
  vr_Simulate = new TMarn_Simulate();
  w.menus.RegisterForm(vr_Simulate);
  vr_Simulate->LoadAndShow();
  Choose(*vr_Simulate, 0);
  vr_MarnMessageForm->OkClick();
  EXPECT_NE(vr_MyFactionForm, nullptr);
}

TEST_F(GuidePages, WithoutTheFileTheGuideOnlyCloses) {
  TMarn_Simulate& g = Open(3017);
  EXPECT_TRUE(g.FPages.empty());
  g.LeftButtonDown(0, g.Left + 20, g.Top + 60);
  EXPECT_EQ(vr_Simulate, nullptr);
  EXPECT_EQ(vr_MarnMessageForm, nullptr);
  dir.WriteFile("dat/Simulate.dat", std::string("\0\0\0\0", 4));
  EXPECT_TRUE(Open(3017).FPages.empty());
  // A count above the records the file holds keeps the whole ones.
  std::string cut = vdtest::SimulateFile({{"a", {}, ""}, {"b", {}, ""}});
  // The count claims 5, and cutting the last byte breaks the second record, so one page remains.
  cut[0] = 5;
  EXPECT_EQ(TMarn_Simulate::ParsePages(cut.substr(0, cut.size() - 1)).size(), 1u);
}

}  // namespace guide_pages_test
