// The slot machine: a seeded spin that stops on the prize, the no-line and
// translated faces, the lever's request per event kind and the bonus spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "features/activities/events/marn_laba.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/festival_world.h"
#include "support/payload_builder.h"
#include "support/quiz_fixtures.h"
#include "support/ui_recording_canvas.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"

namespace festival_laba_test {

using vdtest::PayloadBuilder;

constexpr uint16_t kEventItem = 5002;

std::vector<Item3Record> LabaItems() {
  std::vector<Item3Record> v;
  std::set<uint16_t> ids;
  for (const auto& kind : LabaSlotItems) ids.insert(kind.begin(), kind.end());
  for (const auto& kind : LabaNoLineItems) ids.insert(kind.begin(), kind.end());
  ids.insert(LabaKind5Map.begin(), LabaKind5Map.end());
  ids.insert(LabaEventIds.begin(), LabaEventIds.end());
  ids.erase(0);
  for (uint16_t id : ids) v.push_back(vdtest::MakeKindItem(id, 3, 1, 9));
  Item3Record event = vdtest::MakeKindItem(kEventItem, 3, 1, 1);
  event.Name.assign("Lucky");
  for (size_t s = 0; s < 9; ++s) event.LabaValues[s] = LabaSlotItems[0][s];
  event.LabaExtra = 40332;
  v.push_back(event);
  return v;
}

class FestivalLaba : public ::testing::Test {
 protected:
  TMarn_Laba& Open(int32_t KindOrItem) {
    vr_MarnLaba = new TMarn_Laba();
    w.leisure.menus.RegisterForm(vr_MarnLaba);
    vr_MarnLaba->OpenEvent(KindOrItem);
    return *vr_MarnLaba;
  }
  // The item each reel shows at rest.
  static std::vector<uint16_t> Faces(const TMarn_Laba& M) {
    std::vector<uint16_t> faces;
    for (const auto& reel : M.FReels) faces.push_back(M.FSlots[reel.Order[reel.Symbol]].ItemId);
    return faces;
  }
  void SpinOut() {
    for (int i = 0; i < 3000 && vr_MarnLaba && vr_MarnLaba->FSpinning && !vr_MarnLaba->FResultShown; ++i)
      w.PaintFrames(vr_MarnLaba, 1);
  }

  vdtest::FestivalWorld w;
  vdtest::ScopedItemRecords items{LabaItems()};
};

TEST_F(FestivalLaba, ASeededSpinStopsOnThePrize) {
  TMarn_Laba& m = Open(1);
  EXPECT_EQ(m.FCaption, GBK("欢喜拉霸"));
  EXPECT_EQ(m.FEventId, 58216);
  m.SetPrize(48015);
  EXPECT_TRUE(w.leisure.role.HasItemCount(48015, 0, 1)) << "the prize enters the bag when it is set";
  EXPECT_EQ(m.FCloseButton->Visible, 0);
  SpinOut();
  ASSERT_EQ(m.FResultShown, 1);
  for (const auto& reel : m.FReels) {
    EXPECT_EQ(reel.Offset, 0);
    EXPECT_EQ(reel.Count, reel.Stop);
  }
  EXPECT_EQ(Faces(m), (std::vector<uint16_t>(3, 48015)));
  EXPECT_EQ(m.FCloseButton->Visible, 1);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("获得") + "item48015"});
}

TEST_F(FestivalLaba, NoLineAndTranslatedPrizesShowTheirFaces) {
  // A no-line prize: three different items.
  TMarn_Laba& m = Open(1);
  m.SetPrize(40332);
  SpinOut();
  std::vector<uint16_t> faces = Faces(m);
  EXPECT_EQ(std::set<uint16_t>(faces.begin(), faces.end()).size(), 3u);
  // Kind 5: prize 37125 stands for slot item 37270 or 37271, anew each spin.
  std::set<uint16_t> seen;
  for (int spin = 0; spin < 20; ++spin) {
    m.FEventKind = 5;
    m.LoadSlots();
    m.ShuffleReels();
    m.SetPrize(37125);
    seen.insert(m.FShownPrize);
    EXPECT_EQ(m.ReelPosition(0, m.FShownPrize) + 45, m.FReels[0].Stop);
  }
  EXPECT_EQ(seen, (std::set<uint16_t>{37270, 37271}));
  // An item on no reel stops after 44 symbols.
  m.SetPrize(1);
  EXPECT_EQ(m.FReels[0].Stop, 44);
}

TEST_F(FestivalLaba, TheLeverSendsTheRequestOfItsKind) {
  w.leisure.role.AddBagItem(58216, 3, 9, 0);
  w.leisure.role.AddBagItem(kEventItem, 0, 1, 0);
  struct Row {
    int32_t kind;
    std::string request;  // empty: none
    std::string notice;
  };
  const Row rows[] = {
      {4, "\x31\x88", ""},
      {9, std::string("\x31\xB7"), ""},
      {kEventItem, PayloadBuilder().Byte(0xA2).Byte(0x32).Word(kEventItem).Bytes(), ""},
      {1, PayloadBuilder().Byte(11).Word(58216).Word(3).Byte(9).Byte(1).Bytes(), ""},
      {2, "", ""},  // no ticket of its own: nothing
  };
  // The lever stands right of the window: the window manager's click reaches it.
  vdtest::RecordingCanvas canvas;
  for (const Row& r : rows) {
    TMarn_Laba& m = Open(r.kind);
    w.Click(m.Left + m.Width + 10, m.Top + 40);
    const std::vector<std::string> sent = w.Take();
    if (r.request.empty()) {
      EXPECT_TRUE(sent.empty()) << r.kind;
    } else {
      ASSERT_EQ(sent.size(), 1u) << r.kind;
      // The item-use request goes on with its serial and check byte.
      EXPECT_EQ(sent[0].substr(0, r.request.size()), r.request) << r.kind;
      if (r.kind != 1) {
        EXPECT_EQ(sent[0].size(), r.request.size());
      }
    }
    m.CloseAndClaim();
    w.Process();
  }
  // Kind 10 without its event item.
  w.leisure.role.RemoveBagItem(kEventItem, 0, 1, 0);
  TMarn_Laba& m = Open(kEventItem);
  w.Notices();
  w.Click(m.Left + m.Width + 10, m.Top + 40);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("拉霸券不足!")});
}

TEST_F(FestivalLaba, ABonusPrizeSpinsOnTheNextPullAndIsClaimedOnClose) {
  TMarn_Laba& m = Open(4);
  m.SetPrize(28283);
  // The bonus comes while the reels turn; once they stop the bonus game is set up.
  ASSERT_TRUE(w.Send(189, vdtest::SlotBonus189(28312)));
  EXPECT_EQ(m.FBonusPrize, 28312);
  SpinOut();
  EXPECT_EQ(m.FCaption, GBK("拉霸加码送"));
  EXPECT_EQ(m.FSlots[0].ItemId, LabaBonusItems[0]);
  EXPECT_EQ(m.FIdle, 1);
  w.ClickOn(m, m.Left + m.Width + 10, m.Top + 40);
  EXPECT_TRUE(w.Take().empty()) << "the bonus spins without a request";
  EXPECT_EQ(m.FSpinning, 1);
  EXPECT_EQ(m.FBonusPrize, 0);
  SpinOut();
  EXPECT_EQ(Faces(m), (std::vector<uint16_t>(3, 28312)));
  // A bonus that waits is announced and added when the window closes.
  m.SetServerValue(28313);
  w.Notices();
  m.CloseAndClaim();
  EXPECT_EQ(vr_MarnLaba, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("获得") + "item28313"});
  EXPECT_TRUE(w.leisure.role.HasItemCount(28313, 0, 1));
}

}  // namespace festival_laba_test
