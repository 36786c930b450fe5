// The pet shark: the attribute-point window's bounds in its three modes, the
// shark window's refusals, its item list and the pending item until the
// server's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shark/pell_shark_menu.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "support/stall_world.h"
#include "ui/close_button.h"
#include "ui/pell_item_image.h"

namespace shark_test {

using vdtest::PayloadBuilder;
using vdtest::SharkFields;

std::string G(const char* Utf8) { return platform::Utf8ToGbk(Utf8); }

class Shark : public ::testing::Test {
 protected:
  ~Shark() override {
    if (vr_SharkPoint) s.ui.menus().UnregisterForm(vr_SharkPoint);
    if (vr_SharkMenu) s.ui.menus().UnregisterForm(vr_SharkMenu);
    delete vr_SharkPoint;
    vr_SharkPoint = nullptr;
    delete vr_SharkMenu;
    vr_SharkMenu = nullptr;
  }
  void Record(const SharkFields& F) { ASSERT_TRUE(s.w.Send(172, vdtest::SharkRecordPayload(F))); }
  TPell_SharkMenu& Menu() {
    if (!vr_SharkMenu) {
      vr_SharkMenu = new TPell_SharkMenu();
      s.ui.menus().RegisterForm(vr_SharkMenu);
    }
    vr_SharkMenu->Open();
    return *vr_SharkMenu;
  }
  void ClickAt(const Tvr_GrBasic& Control, platform::MouseButton Button = platform::MouseButton::Left) {
    const TRect r = Control.ScreenRect();
    s.ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, Button);
  }
  vdtest::StallWorld s;
};

// Each step: 'a' plus or 'r' minus on a row, with the notice it gives; then the
// working value of that row and the free points.
struct PointStep {
  char Op;
  int32_t Row;
  int32_t Value, Free;
  const char* Notice;
};

TEST_F(Shark, AttributePointBoundsOfEachMode) {
  struct Case {
    const char* What;
    int32_t Mode, Limit;
    uint8_t Strength, Points;
    std::vector<PointStep> Steps;
  };
  const std::vector<Case> cases = {
      {"mode 0 spends the free points and takes back only its own", 0, 0, 40, 3,
       {{'a', 0, 41, 2, nullptr}, {'a', 0, 42, 1, nullptr}, {'a', 0, 43, 0, nullptr}, {'a', 0, 43, 0, nullptr},
        {'r', 0, 42, 1, nullptr}, {'r', 1, 25, 1, nullptr}}},
      {"mode 1 moves one point", 1, 1, 40, 0,
       {{'r', 1, 24, 1, nullptr}, {'r', 0, 40, 1, nullptr}, {'a', 0, 41, 0, nullptr}, {'r', 2, 50, 0, nullptr}}},
      {"mode 2 from 40: up to 49, down to 33", 2, 0, 40, 0,
       {{'r', 0, 39, 1, nullptr}, {'r', 0, 38, 2, nullptr}, {'r', 0, 37, 3, nullptr}, {'r', 0, 36, 4, nullptr},
        {'r', 0, 35, 5, nullptr}, {'r', 0, 34, 6, nullptr}, {'r', 0, 33, 7, nullptr}, {'r', 0, 32, 8, nullptr},
        {'r', 0, 32, 8, "已达调整限制"}, {'a', 1, 26, 7, nullptr}}},
      {"mode 2 from 25: down to the floor of 20", 2, 0, 25, 0,
       {{'r', 1, 24, 1, nullptr}, {'r', 1, 23, 2, nullptr}, {'r', 1, 22, 3, nullptr}, {'r', 1, 21, 4, nullptr},
        {'r', 1, 20, 5, nullptr}, {'r', 1, 20, 5, "已达属性下限"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Record({.Strength = c.Strength, .Points = c.Points});
    if (!vr_SharkPoint) vr_SharkPoint = new TPell_SharkPoint();
    TPell_SharkPoint& p = *vr_SharkPoint;
    p.ShowPoints(c.Mode, c.Limit, "pill!");
    for (const PointStep& step : c.Steps) {
      s.Notices();
      if (step.Op == 'a') p.AddPoint(step.Row);
      else p.RemovePoint(step.Row);
      EXPECT_EQ(p.FWork[static_cast<size_t>(step.Row)], step.Value) << step.Op << step.Row;
      EXPECT_EQ(p.FFree, step.Free) << step.Op << step.Row;
      EXPECT_EQ(s.Notices(), step.Notice ? std::vector<std::string>{G(step.Notice)} : std::vector<std::string>{});
    }
  }
  // From 40 the reset pill allows 49 at most: the last plus is allowed at 48.
  Record({.Strength = 40, .Speed = 40});
  vr_SharkPoint->ShowPoints(2, 0, "pill!");
  for (int i = 0; i < 10; ++i) vr_SharkPoint->RemovePoint(1);
  for (int i = 0; i < 3; ++i) vr_SharkPoint->RemovePoint(2);
  for (int i = 0; i < 12; ++i) vr_SharkPoint->AddPoint(0);
  EXPECT_EQ(vr_SharkPoint->FWork[0], 49);
}

TEST_F(Shark, ConfirmSendsByModeAndKeepsAnUnspentPill) {
  Record({.Strength = 40, .Speed = 25, .Stamina = 50, .Burst = 60, .Points = 2});
  vr_SharkPoint = new TPell_SharkPoint();
  TPell_SharkPoint& p = *vr_SharkPoint;
  p.ShowPoints(0, 0, {});
  p.Confirm();
  EXPECT_TRUE(s.Requests().empty()) << "no change, no request";
  p.ShowPoints(0, 0, {});
  p.AddPoint(3);
  p.Confirm();
  EXPECT_EQ(s.Requests(), std::vector<std::string>{PayloadBuilder().Byte(159).Byte(0x12).Byte(40).Byte(25).Byte(50)
                                                        .Byte(61).Byte(1)});
  const std::string pill = PayloadBuilder().Word(54106).Word(0).Byte(1);
  p.ShowPoints(1, 1, pill);
  p.RemovePoint(1);
  p.Confirm();
  EXPECT_EQ(s.Notices(), std::vector<std::string>{G("尚有点数未分配！")});
  EXPECT_TRUE(s.Requests().empty());
  p.AddPoint(0);
  p.Confirm();
  EXPECT_EQ(s.Requests(), std::vector<std::string>{PayloadBuilder().Byte(159).Byte(0x1D).Raw(pill).Byte(41).Byte(24)
                                                        .Byte(50).Byte(60)});
}

TEST_F(Shark, TrainingAndTheCatchGameRefusals) {
  struct Row {
    uint8_t Satiety, Trainings, Games;
    bool Train;
    const char* Notice;  // nullptr: the request goes out
    uint8_t Request;
  };
  const Row rows[] = {
      {9, 0, 0, true, "鲨鱼肚子饿了，无法进行！", 0},
      {9, 0, 0, false, "鲨鱼肚子饿了，无法进行！", 0},
      {10, 9, 0, true, nullptr, 0x09},
      {10, 10, 0, true, "鲨鱼今天已经很累了，不适宜再训练！", 0},
      {10, 0, 10, false, "鲨鱼今天已经很累了，不适宜再玩游戏！", 0},
      {10, 0, 9, false, nullptr, 0x0D},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.Satiety) + "/" + std::to_string(r.Trainings) + "/" + std::to_string(r.Games));
    Record({.Satiety = r.Satiety, .TrainingsToday = r.Trainings, .GamesToday = r.Games});
    TPell_SharkMenu& m = Menu();
    s.Notices();
    if (r.Train) m.Train();
    else m.PlayGame();
    if (r.Notice) {
      EXPECT_EQ(s.Notices(), std::vector<std::string>{G(r.Notice)});
      EXPECT_TRUE(s.Requests().empty());
      EXPECT_TRUE(m.Visible);
    } else {
      // The stage game that starts sends its own request after it.
      const std::vector<std::string> sent = s.Requests();
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.front(), std::string(PayloadBuilder().Byte(159).Byte(r.Request)));
      EXPECT_FALSE(m.Visible);
    }
  }
}

TEST_F(Shark, ItemsListByIdAndStayPendingUntilTheAnswer) {
  s.Items({{54101, "丸", 1, 1, 0, 20}, {54103, "丹", 1, 1, 0, 20}, {54106, "乾坤丹", 1, 1, 0, 20}});
  s.GiveBag(54103, 0, 1);
  s.GiveBag(54101, 0, 2);
  Record({.RedistPills = 3});
  TPell_SharkMenu& m = Menu();
  std::vector<uint16_t> ids;
  for (const auto& e : m.FItems) ids.push_back(e.ItemId);
  EXPECT_EQ(ids, (std::vector<uint16_t>{54101, 54101, 54103}));

  // A plain item goes to the server at once and waits as state 23.
  m.UseItem(3);
  EXPECT_EQ(s.Requests(), std::vector<std::string>{PayloadBuilder().Byte(159).Byte(0x1C).Word(54103).Word(0).Byte(1)});
  EXPECT_EQ(m.FItems[2].State, TPell_SharkMenu::kPendingState);
  m.UseItem(3);
  EXPECT_TRUE(s.Requests().empty()) << "a pending item is not used twice";
  // Refused: the notice, and the item is back.
  ASSERT_TRUE(s.w.Send(172, PayloadBuilder().Byte(38).Byte(3)));
  EXPECT_EQ(s.Notices(), std::vector<std::string>{G("已有服用大补丸")});
  EXPECT_EQ(m.FItems[2].State, 0);
  // Taken: the bag entry goes and the list is built again.
  m.UseItem(1);
  s.Requests();
  ASSERT_TRUE(s.w.Send(172, PayloadBuilder().Byte(38).Byte(0)));
  EXPECT_EQ(m.FItems.size(), 2u);
  EXPECT_EQ(s.w.role.CountItemEntries(54101), 1);
}

TEST_F(Shark, APillLeftInThePointWindowComesBack) {
  s.Items({{54106, "乾坤丹", 1, 1, 0, 20}});
  s.GiveBag(54106, 0, 1);
  Record({.RedistPills = 10});
  TPell_SharkMenu& m = Menu();
  m.UseItem(1);
  EXPECT_EQ(s.Notices(), std::vector<std::string>{G("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...")});
  Record({.RedistPills = 2});
  m.UseItem(1);
  ASSERT_NE(vr_SharkPoint, nullptr);
  EXPECT_EQ(vr_SharkPoint->FMode, 1);
  EXPECT_EQ(m.FItems[0].State, TPell_SharkMenu::kPendingState);
  vr_SharkPoint->CloseWindow();
  EXPECT_EQ(m.FItems[0].State, 0);
  EXPECT_EQ(m.FPending, -1);
}

// The shark gone (172/17) while a pill waits in the point window: leaving the
// point window gives the pill back to the bag, and the next shark's window
// lists it and takes it again.
TEST_F(Shark, APillLeftInThePointWindowComesBackAlsoWhenTheSharkWindowClosed) {
  s.Items({{54106, "乾坤丹", 1, 1, 0, 20}});
  s.GiveBag(54106, 0, 1);
  s.ui.canvas().AddPicture("yes002", 48, 20);  // the cancel button's picture, for its hit test
  Record({.RedistPills = 2});
  s.ui.Click(20, 20);  // the map: the focus leaves the windows
  TPell_SharkMenu& m = Menu();
  s.ui.Frame();
  ClickAt(*m.FIcons[0], platform::MouseButton::Right);
  ASSERT_NE(vr_SharkPoint, nullptr);
  ASSERT_TRUE(vr_SharkPoint->Visible);
  ASSERT_TRUE(s.w.Send(172, PayloadBuilder().Byte(17)));
  EXPECT_EQ(m.Visible, 0) << "the shark window closes with the shark";
  s.ui.Frame();
  ClickAt(*vr_SharkPoint->FCancelButton);
  s.ui.Frames(2);
  EXPECT_EQ(vr_SharkPoint->Visible, 0);
  ASSERT_EQ(s.w.role.FBags[2].Entries[0].ItemId, 54106);
  EXPECT_EQ(s.w.role.FBags[2].Entries[0].State, 0) << "back in the bag";
  // A new shark: its window lists the pill and opens the point window for it.
  Record({.RedistPills = 2});
  s.ui.Click(20, 20);
  Menu();
  s.ui.Frame();
  ASSERT_EQ(m.FItems.size(), 1u);
  EXPECT_EQ(m.FItems[0].State, 0);
  vr_SharkPoint->Visible = 0;
  ClickAt(*m.FIcons[0], platform::MouseButton::Right);
  EXPECT_TRUE(vr_SharkPoint->Visible);
  EXPECT_EQ(m.FItems[0].State, TPell_SharkMenu::kPendingState);
}

// A food's answer finds it pending whether or not the window is still open,
// and a second food waits until the first one's answer has come.
TEST_F(Shark, AFoodStaysPendingUntilItsOwnAnswer) {
  struct Step {
    // 'u' right click on icon slot N, 'c' the close button, 'o' a click on the
    // map and the window opened again, 'r' 38 with result N
    char Op;
    int32_t N;
  };
  struct Case {
    const char* What;
    std::vector<Step> Steps;
    int32_t Uses;                    // 159/0x1C requests sent
    int32_t Food1Left, Food2Left;    // entries of 54101 and 54103 left in the bag
    uint8_t Food1State, Food2State;  // bag state of those left
  };
  const std::vector<Case> cases = {
      {"closed before the answer", {{'u', 1}, {'c', 0}, {'r', 0}}, 1, 0, 1, 0, 0},
      {"closed and opened again before the answer", {{'u', 1}, {'c', 0}, {'o', 0}, {'r', 0}}, 1, 0, 1, 0, 0},
      {"a second food refused while the first waits", {{'u', 1}, {'u', 2}, {'r', 0}, {'r', 1}}, 1, 0, 1, 0, 0},
      {"the second food once the first is answered", {{'u', 1}, {'r', 3}, {'u', 2}, {'r', 0}}, 2, 1, 0, 0, 0},
  };
  s.Items({{54101, "丸", 1, 1, 0, 20}, {54103, "丹", 1, 1, 0, 20}});
  s.ui.canvas().AddPicture("cls002", 16, 16);  // the close button's picture, for its hit test
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    for (BagEntry& e : s.w.role.FBags[2].Entries) e = BagEntry{};
    s.GiveBag(54101, 0, 1);
    s.GiveBag(54103, 0, 1);
    Record({.Satiety = 50});
    s.ui.Frames(15);     // the close button's pressed frame of the case before is over
    s.ui.Click(20, 20);  // the map: the focus leaves the window
    Menu();
    s.ui.Frame();
    s.Requests();
    int32_t uses = 0;
    for (const Step& st : c.Steps) {
      if (st.Op == 'u') ClickAt(*vr_SharkMenu->FIcons[static_cast<size_t>(st.N - 1)], platform::MouseButton::Right);
      if (st.Op == 'c') {
        ClickAt(*vr_SharkMenu->FCloseButton);
        EXPECT_EQ(vr_SharkMenu->Visible, 0) << "closed";
      }
      if (st.Op == 'o') {
        s.ui.Click(20, 20);
        vr_SharkMenu->Open();
      }
      if (st.Op == 'r') {
        ASSERT_TRUE(s.w.Send(172, PayloadBuilder().Byte(38).Byte(static_cast<uint8_t>(st.N))));
      }
      s.ui.Frame();
      for (const std::string& r : s.Requests())
        if (r.size() > 1 && uint8_t(r[0]) == 159 && r[1] == 0x1C) {
          ++uses;
        }
    }
    EXPECT_EQ(uses, c.Uses);
    EXPECT_EQ(s.w.role.CountItemEntries(54101), c.Food1Left);
    EXPECT_EQ(s.w.role.CountItemEntries(54103), c.Food2Left);
    for (const BagEntry& e : s.w.role.FBags[2].Entries) {
      if (e.ItemId == 54101) {
        EXPECT_EQ(e.State, c.Food1State);
      }
      if (e.ItemId == 54103) {
        EXPECT_EQ(e.State, c.Food2State);
      }
    }
    if (vr_SharkMenu->Visible) vr_SharkMenu->CloseMenu();
  }
}

}  // namespace shark_test
