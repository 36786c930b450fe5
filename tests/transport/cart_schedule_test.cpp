// The timetable of the public carts and ferries: the line list of a cart
// station and of a port, the rows of a chosen departure of lines 1 and 2,
// the current departure of lines 3 and 4 and of the ferries by the game
// clock's double-hour (stations reached in the next double-hour show the
// earlier departure), the here-row in red and the seven-row scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/transport/marn_cart_schedule.h"
#include "platform/code_page.h"
#include "support/cart_ticket_world.h"
#include "support/ui_recording_canvas.h"
#include "ui/scroll_bar.h"

namespace cart_schedule_test {

std::string G(const std::string& utf8) {
  return platform::Utf8ToGbk(utf8);
}
// "约 <hour>时 <quarter> 刻" of a cart row.
std::string CartTime(const char* hour, int32_t quarter) {
  return G(std::string("约 ") + hour + "时") + " " + std::to_string(quarter) + " " + G("刻");
}

class CartScheduleTest : public ::testing::Test {
 protected:
  ~CartScheduleTest() override { delete vr_MarnCartSchedule; }

  TMarn_CartSchedule& Open(int32_t station) {
    delete vr_MarnCartSchedule;
    vr_MarnCartSchedule = new TMarn_CartSchedule();
    w.menus.RegisterForm(vr_MarnCartSchedule);
    vr_MarnCartSchedule->ShowForStation(station);
    return *vr_MarnCartSchedule;
  }
  // A left click on entry Entry of the line list.
  void Pick(TMarn_CartSchedule& s, int32_t entry) {
    TMarn_CartSchedulePop& list = *s.FLinePop;
    list.FPage = static_cast<uint8_t>(entry / TMarn_CartSchedulePop::kPageRows);
    const TRect r = list.RowRect(entry % TMarn_CartSchedulePop::kPageRows);
    w.menus.FMouseX = r.Left + 2;
    w.menus.FMouseY = r.Top + 2;
    list.LeftButtonDown(0, w.menus.FMouseX, w.menus.FMouseY);
  }

  vdtest::CartTicketWorld w;
};

TEST_F(CartScheduleTest, TheLineListOfACartStationAndOfAPort) {
  TMarn_CartSchedule& s = Open(3);
  EXPECT_EQ(s.FShownLine, 0);
  EXPECT_TRUE(s.FStopTexts.empty());
  EXPECT_EQ(w.menus.FModalForm, &s);
  const std::vector<std::string>& items = s.FLinePop->FItems;
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items[0], "L1(" + G("丑") + ")");
  EXPECT_EQ(items[8], "L1(" + G("酉") + ")");
  EXPECT_EQ(items[9], "L2(" + G("丑") + ")");
  EXPECT_EQ(items[18], "L4");
  EXPECT_EQ(items[19], "L3");
  // Pages of ten: the second page is the last.
  TMarn_CartSchedulePop& list = *s.FLinePop;
  list.PageDown();
  list.PageDown();
  EXPECT_EQ(list.FPage, 1);
  EXPECT_EQ(list.RowsOnPage(), 10);
  list.PageUp();
  list.PageUp();
  EXPECT_EQ(list.FPage, 0);

  TMarn_CartSchedule& port = Open(14);
  EXPECT_EQ(port.FLinePop->FItems, (std::vector<std::string>{"L5", "L6"}));
  EXPECT_EQ(port.FShownLine, 5) << "the ferry is shown at once";
  // Below the two rows nothing is picked.
  Pick(port, 2);
  EXPECT_EQ(port.FShownLine, 5);
  EXPECT_EQ(port.FLinePop->FChosen, -1);
}

TEST_F(CartScheduleTest, RowsAtChosenAndCurrentDepartures) {
  struct Check {
    size_t row;
    std::string stop, time;
  };
  struct Row {
    const char* name;
    int32_t station, hour, entry;  // entry -1: what the board shows at once
    std::string title;
    int32_t here;
    size_t rows;
    std::vector<Check> checks;
  };
  const std::vector<Row> rows = {
      {"line 1 leaving at 酉 reaches its last stop at 亥",
       1,
       4,
       8,
       "K1(" + G("酉") + ")",
       1,
       10,
       {{0, "1.L1S1", CartTime("酉", 0)}, {5, "6.L1S6", CartTime("戌", 0)}, {9, "10.L1S10", CartTime("亥", 1)}}},
      {"line 2 leaving at 丑",
       18,
       7,
       9,
       "K2(" + G("丑") + ")",
       6,
       10,
       {{3, "4.L2S4", CartTime("丑", 7)}, {4, "5.L2S5", CartTime("寅", 1)}, {8, "9.L2S9", CartTime("卯", 0)}}},
      {"line 3 at 子 shows the 丑 departure",
       1,
       0,
       19,
       "L3",
       9,
       12,
       {{0, "1.L3S1", CartTime("丑", 2)}, {5, "6.L3S6", CartTime("寅", 0)}}},
      {"station 9 on line 3 at 卯: the 寅 departure", 9, 3, 19, "L3", 11, 12, {{10, "11.L3S11", CartTime("卯", 5)}}},
      {"station 11 is not in the list: the 卯 departure",
       11,
       3,
       19,
       "L3",
       6,
       12,
       {{0, "1.L3S1", CartTime("卯", 2)}, {5, "6.L3S6", CartTime("辰", 0)}}},
      {"station 3 on line 4 at 巳: the 辰 departure",
       3,
       5,
       18,
       "L4",
       9,
       12,
       {{0, "1.L4S1", CartTime("辰", 2)}, {8, "9.L4S9", CartTime("巳", 4)}}},
      {"station 12 on line 4 at 巳: the 巳 departure", 12, 5, 18, "L4", 6, 12, {{0, "1.L4S1", CartTime("巳", 2)}}},
      {"line 3 after 戌 shows the 丑 departure",
       4,
       11,
       19,
       "L3",
       1,
       12,
       {{0, "1.L3S1", CartTime("丑", 2)}, {11, "12.L3S12", CartTime("寅", 7)}}},
      {"home port at 戌: one ship",
       14,
       10,
       -1,
       "L5",
       1,
       2,
       {{0, "1.L5S1", G("约 戌时0刻")}, {1, "2.L5S2", G("约 戌时3刻")}}},
      {"home port at 亥: the 丑 ships",
       14,
       11,
       -1,
       "L5",
       1,
       2,
       {{0, "1.L5S1", G("约 丑时0,4刻")}, {1, "2.L5S2", G("约 丑时3,6刻")}}},
      {"island port at 子, the second ferry",
       15,
       0,
       1,
       "L6",
       2,
       2,
       {{0, "1.L6S1", G("约 丑时0,4刻")}, {1, "2.L6S2", G("约 丑时3,7刻")}}},
      {"island port at 午", 16, 6, 0, "L5", 2, 2, {{1, "2.L5S2", G("约 午时3,6刻")}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w.SetDoubleHour(row.hour, 5);
    TMarn_CartSchedule& s = Open(row.station);
    if (row.entry >= 0) Pick(s, row.entry);
    EXPECT_EQ(s.FTitle, row.title);
    EXPECT_EQ(s.FHerePosition, row.here);
    ASSERT_EQ(s.FStopTexts.size(), row.rows);
    ASSERT_EQ(s.FTimeTexts.size(), row.rows);
    EXPECT_EQ(s.FShownRows, std::min<int32_t>(7, static_cast<int32_t>(row.rows)));
    for (const Check& c : row.checks) {
      EXPECT_EQ(s.FStopTexts[c.row], c.stop) << c.row;
      EXPECT_EQ(s.FTimeTexts[c.row], c.time) << c.row;
    }
  }
}

TEST_F(CartScheduleTest, TwelveRowsScrollFiveTimesAndTheHereRowIsRed) {
  w.SetDoubleHour(3);
  TMarn_CartSchedule& s = Open(9);
  Pick(s, 19);
  ASSERT_EQ(s.ItemCount, 12);
  for (int i = 0; i < 8; ++i) s.ScrollDown();
  EXPECT_EQ(s.TopRow, 5);
  EXPECT_EQ(s.Thumb->Top, s.Thumb->MaxPos);
  s.ScrollUp();
  EXPECT_EQ(s.TopRow, 4);

  vdtest::RecordingCanvas canvas;
  s.Draw();
  auto colourOf = [&](const std::string& text) {
    for (const auto& t : canvas.OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (t.text == text) return t.fore;
    return -1;
  };
  // Stops 5..11 are on screen; stop 11 is the board's.
  EXPECT_EQ(colourOf("11.L3S11"), 0xF800);
  EXPECT_EQ(colourOf(CartTime("卯", 5)), 0xF800);
  EXPECT_EQ(colourOf("5.L3S5"), 0x07FF);
  EXPECT_EQ(colourOf("4.L3S4"), -1);
  EXPECT_EQ(colourOf("12.L3S12"), -1);
  // A new line starts at the top again.
  Pick(s, 3);
  EXPECT_EQ(s.TopRow, 0);
  EXPECT_EQ(s.Thumb->Top, s.Thumb->MinPos);
}

// With the client's own tables (no test names) the line list and the title
// of a chosen departure name the lines by number.
TEST(CartScheduleOwnNames, TheListAndTheTitleNameTheLinesByNumber) {
  vdtest::CartWorld w;
  vr_MarnCartSchedule = new TMarn_CartSchedule();
  w.menus.RegisterForm(vr_MarnCartSchedule);
  TMarn_CartSchedule& s = *vr_MarnCartSchedule;
  s.ShowForStation(3);
  const std::vector<std::string>& items = s.FLinePop->FItems;
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items[0], G("路线1(丑)"));
  EXPECT_EQ(items[9], G("路线2(丑)"));
  EXPECT_EQ(items[18], G("路线4"));
  EXPECT_EQ(items[19], G("路线3"));
  const TRect r = s.FLinePop->RowRect(9);
  w.menus.FMouseX = r.Left + 2;
  w.menus.FMouseY = r.Top + 2;
  s.FLinePop->LeftButtonDown(0, w.menus.FMouseX, w.menus.FMouseY);
  EXPECT_EQ(s.FTitle, G("路线2(丑)"));
  delete vr_MarnCartSchedule;
}

}  // namespace cart_schedule_test
