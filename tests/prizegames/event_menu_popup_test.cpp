// The event menu pop-up: its rows and their requests, the task prompt's
// count-down on the frame clock, the siege entry rows and the results page's
// number prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/sivo_pop_5.h"
#include "platform/code_page.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/prize_game_world.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace event_menu_popup_test {

using vdtest::Bytes;

// The battle requests (48) among the requests: event code or map, and the
// last 16-bit value.
struct PopBattle {
  int32_t first = 0;
  int32_t w2 = 0;
};

// Reads n bytes starting at offset at, lowest byte first, so the bytes 02 01 give 0x0102. The
// uint8_t cast keeps a byte above 0x7F from sign-extending over the higher ones. The string must
// hold at + n bytes, and n may be at most 4.
int32_t PopLe(const std::string& s, size_t at, size_t n) {
  int32_t v = 0;
  for (size_t k = 0; k < n; ++k) v |= static_cast<int32_t>(static_cast<uint8_t>(s[at + k])) << (8 * k);
  return v;
}

class EventMenuPopup : public ::testing::Test {
 protected:
  // The reference is good only while the pop-up is open. A chosen row may close it, so the tests
  // look at vr_SivoPop5 afterwards instead.
  Tsivo_Pop_5& Pop(int32_t Count, int32_t Kind) {
    Tsivo_Pop_5& pop = SivoPop5OnFirstUse();
    pop.Open(Count, Kind);
    return pop;
  }
  // The requests split into the battle requests and the others.
  std::vector<std::string> Requests(std::vector<PopBattle>* battles = nullptr) {
    std::vector<std::string> others;
    // Sent() hands over the requests gathered so far and empties the list, so a bare call to it
    // drops what came before.
    for (const std::string& r : w.Sent()) {
      if (!r.empty() && r[0] == 48) {
        // The event code or map takes four bytes at offset 11, the last value two bytes at offset
        // 21.
        if (battles) battles->push_back({PopLe(r, 11, 4), PopLe(r, 21, 2)});
        continue;
      }
      others.push_back(r);
    }
    return others;
  }
  vdtest::PrizeGameWorld w;
};

TEST_F(EventMenuPopup, RowsSendTheirRequestsAndCloseOrStay) {
  struct Row {
    const char* what;
    int32_t count, kind, row;
    std::vector<std::string> sent;
    int32_t battleFirst;  // 0: no battle request
    bool stays;
  };
  // In the task rows the third byte is the chosen row, 1 to continue and 2 to end, and the fourth
  // goes with the kind: 2 for kind 5, 7 for kinds 22 and 23. Of these rows, those that continue
  // also send a battle request.
  const std::vector<Row> rows = {
      {"hero list", 3, 0, 2, {Bytes({0x9B, 0x04, 0, 0, 2})}, 0, false},
      {"champion prize", 3, 2, 3, {Bytes({0x9B, 0x05, 3})}, 0, false},
      {"task continued", 2, 5, 1, {Bytes({0x9B, 0x1C, 0x01, 2})}, 645500, false},
      {"task ended", 2, 5, 2, {Bytes({0x9B, 0x1C, 0x02, 2})}, 0, false},
      {"task kind 22", 2, 22, 1, {Bytes({0x9B, 0x1C, 0x01, 7})}, 1713300, false},
      {"task kind 23", 2, 23, 1, {Bytes({0x9B, 0x1C, 0x01, 7})}, 1713300, false},
      {"token exchange", 2, 251, 1, {Bytes({0x31, 0x43})}, 0, true},
      {"token exchange cancelled", 2, 251, 2, {}, 0, false},
      {"tournament ranking", 5, 255, 1, {Bytes({0x31, 0x2B, 0x64})}, 0, false},
      {"past results", 5, 255, 5, {Bytes({0x31, 0x5A, 0x03, 0, 0})}, 0, false},
      {"empty kind", 2, 40, 1, {}, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.Reset();
    Tsivo_Pop_5& pop = Pop(r.count, r.kind);
    // Drops anything sent while opening, so that the comparison below sees the chosen row's
    // requests alone.
    w.Sent();
    pop.ChooseRow(r.row);
    std::vector<PopBattle> battles;
    EXPECT_EQ(Requests(&battles), r.sent);
    // An ASSERT, because battles[0] is read next and must exist.
    ASSERT_EQ(battles.size(), r.battleFirst ? 1u : 0u);
    if (r.battleFirst) {
      EXPECT_EQ(battles[0].first, r.battleFirst);
    }
    EXPECT_EQ(vr_SivoPop5 != nullptr, r.stays);
  }
  // The hero list row is also remembered in the role, which the table does not check.
  w.Reset();
  Pop(3, 0).ChooseRow(2);
  EXPECT_EQ(w.role.FContestGroup, 2);
}

TEST_F(EventMenuPopup, SiegeRowsSendTheCartAndRefuseItInAState) {
  struct Row {
    const char* what;
    int32_t kind, row;
    int32_t counter;  // the status counter the server sets to 5; -1 none
    int32_t w2;       // -1: refused
  };
  // The last value does not simply follow the row: row 2 gives 1 in kind 12 but 2 in kind 13. Row
  // 1 of kind 11 goes through even in a state.
  const std::vector<Row> rows = {
      {"kind 11 row 3", 11, 3, -1, 2},
      {"kind 12 row 2", 12, 2, -1, 1},
      {"kind 13 row 2", 13, 2, -1, 2},
      {"kind 13 row 2 in a state", 13, 2, 3, -1},
      {"kind 13 row 2 in the last state", 13, 2, 27, -1},
      {"kind 13 row 2, counter 0 is no state", 13, 2, 0, 2},
      {"direct entry in a state", 11, 1, 3, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.Reset();
    // Starts from no state, so the one counter that can refuse the row is the one set next.
    w.role.FStatusCounters.fill(0);
    if (r.counter >= 0) vdtest::ReceiveStatusCounter(static_cast<uint8_t>(r.counter), 5);
    Tsivo_Pop_5& pop = Pop(r.kind == 11 ? 3 : 2, r.kind);
    w.Sent();
    pop.ChooseRow(r.row);
    std::vector<PopBattle> battles;
    // Called for the battle requests; the others are of no interest here.
    Requests(&battles);
    if (r.w2 < 0) {
      EXPECT_TRUE(battles.empty());
      EXPECT_EQ(w.LastNotice(), GBK("状态中无法使用"));
    } else {
      ASSERT_EQ(battles.size(), 1u);
      EXPECT_EQ(battles[0].w2, r.w2);
    }
    EXPECT_NE(vr_SivoPop5, nullptr) << "the pop-up stays";
  }
  w.role.FStatusCounters.fill(0);
}

TEST_F(EventMenuPopup, TheTaskPromptCountsDownAndEndsTheTaskAtItsTime) {
  struct Row {
    uint32_t elapsed;  // at the painted frame
    int32_t seconds;
    int32_t fore, back;
    bool ends;
  };
  for (const Row& r :
       {Row{100000, 80, 0x001F, 0x07E0, false}, Row{170000, 10, 0xFFFF, 0xF800, false}, Row{180000, 0, 0, 0, true}}) {
    SCOPED_TRACE(r.elapsed);
    w.Reset();
    Tsivo_Pop_5& pop = Pop(2, 3);
    // The next frame moves the clock on by 20 ms, so the painted frame sees exactly r.elapsed.
    // With 100000 ms gone, 80 of the 180 seconds are left.
    pop.FStartTick = vr_NowTime + 20 - r.elapsed;
    w.Sent();
    w.ui.canvas().Clear();
    w.ui.Frame();
    if (r.ends) {
      EXPECT_EQ(vr_SivoPop5, nullptr);
      // Running out of time sends the same end request as choosing row 2 would, with 1 as the last
      // byte for kind 3.
      EXPECT_EQ(Requests(), std::vector<std::string>{Bytes({0x9B, 0x1C, 0x02, 1})});
      // The pop-up is gone, so pop must not be read any more.
      continue;
    }
    ASSERT_NE(vr_SivoPop5, nullptr);
    EXPECT_EQ(pop.FSecondsLeft, r.seconds);
    const std::string text = GBK("剩余思考时间:") + std::to_string(r.seconds) + GBK("秒");
    // The colour checks run only for a matching text, so the flag proves that there was one.
    bool drawn = false;
    for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.text == text) {
        drawn = true;
        EXPECT_EQ(op.fore, r.fore);
        EXPECT_EQ(op.back, r.back);
      }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(Requests().empty());
  }
}

TEST_F(EventMenuPopup, ARowIsHitOnlyWithinTwelvePixelsPerByte) {
  Tsivo_Pop_5& pop = Pop(2, 251);
  // The row text is 13 bytes in GBK, three for "1. " and two for each of the five wide characters,
  // so the row ends 156 pixels from Left. That edge itself no longer counts.
  const int32_t right = pop.Left + 12 * static_cast<int32_t>(GBK("1. 确定兑换？").size());
  const int32_t y = pop.Top + 50;
  EXPECT_EQ(pop.RowAt(pop.Left + 18, y), 1);
  EXPECT_EQ(pop.RowAt(right - 1, y), 1);
  EXPECT_EQ(pop.RowAt(right, y), 0);
  EXPECT_EQ(pop.RowAt(pop.Left + 17, y), 0);
  EXPECT_EQ(pop.RowAt(pop.Left + 30, pop.Top + 75), 2);
  pop.LeftButtonDown(TShiftState{}, right + 4, y);
  EXPECT_TRUE(w.Sent().empty());
  pop.LeftButtonDown(TShiftState{}, right - 4, y);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x43})});
}

TEST_F(EventMenuPopup, TheResultsPageAsksForASessionNumber) {
  Tsivo_Pop_5& pop = Pop(0, 254);
  EXPECT_EQ(pop.Left, 250);
  EXPECT_EQ(pop.Width, 300);
  pop.LeftButtonDown(TShiftState{}, pop.Left + 70, pop.Top + 85);
  // The click hides the pop-up for the number prompt without closing it.
  EXPECT_FALSE(pop.FShown);
  // Cancelling and confirming 0 both send nothing, and the pop-up is shown again.
  pop.OnSessionNumber(false, 5);
  pop.OnSessionNumber(true, 0);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(pop.FShown);
  pop.OnSessionNumber(true, 0x0102);
  // The session number goes out low byte first, so 0x0102 becomes 02 01.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x5A, 0x03, 0x02, 0x01})});
}

}  // namespace event_menu_popup_test
