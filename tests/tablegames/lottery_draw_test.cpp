// The number lottery's draw animation with its ticket list, and the prize
// window, over the real window manager, request builder and code-151
// handler: the balls stepped by the frame clock, the list texts of every
// ticket kind, the period list and the prizes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/tablegames/b_lottery_anim.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "platform/code_page.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "ui/b_animation.h"
#include "ui/b_combo_box.h"
#include "ui/b_list_box.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace lottery_draw_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

std::vector<std::string> ListTexts(const TB_ListBox& List) {
  // Goes by the list's own Count, not by the size of Entries.
  std::vector<std::string> out;
  for (int64_t i = 0; i < List.Count; ++i) out.push_back(List.Entries[static_cast<size_t>(i)].Text);
  return out;
}

std::string Field(std::vector<uint8_t> Nums, size_t Size) {
  // Pads with zeros, or cuts, to the record's fixed width: {7, 8} in a field of 48 becomes two
  // numbers and 46 zeros.
  Nums.resize(Size, 0);
  return std::string(Nums.begin(), Nums.end());
}

std::vector<uint8_t> NumberRun(uint8_t From, uint8_t To) {
  std::vector<uint8_t> v;
  // The counter is an int because a uint8_t would wrap after 255 and never end a run up to that
  // value.
  for (int n = From; n <= To; ++n) v.push_back(static_cast<uint8_t>(n));
  return v;
}

// Eight 32-bit counters, the block that follows the numbers in draw records and in the ticket
// lists of a drawn period.
std::string Hits(const std::array<uint32_t, 8>& H) {
  PayloadBuilder b;
  for (uint32_t h : H) b.Int(static_cast<int32_t>(h));
  return b;
}

// Runs a draw frame by frame on a clock that the test moves itself, so that timings are exact. The
// result reaches the player as two log lines, which the tests count to see that it is reported
// once for each draw.
class LotteryDraw : public ::testing::Test {
 protected:
  LotteryDraw() { w.gameSet.SetSpecial(TSpecialOption::AnimatedBallDraws, 1); }
  // One 20 ms frame of the window manager.
  void Frame() {
    // The clock moves before the paint, since the animation steps by it, and the queues run last.
    // They may free the window, which is why the next frame checks the pointer again.
    vr_NowTime += 20;
    if (vr_LotteryAnim) vr_LotteryAnim->Paint(w.menus);
    w.menus.ProcessQueues();
  }
  void StartDraw() {
    // Period 77, six numbers and the special one. In decimal the bytes are 3, 9, 12, 21, 27, 33
    // and 5, as in kResult. A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(4).Word(77).Raw("\x03\x09\x0c\x15\x1b\x21\x05")));
    ASSERT_NE(vr_LotteryAnim, nullptr);
  }
  std::vector<std::string> kResult{GBK("乐透讯息:第77期乐透彩开奖结果"), GBK("3,9,12,21,27,33,特别号:5")};
  vdtest::PastimeWorld w;
};

TEST_F(LotteryDraw, SevenBallsLandThenTheResultStaysThreeSeconds) {
  w.Requests();
  StartDraw();
  // The draw itself asks for the player's tickets of that period; 77 goes out as a word, low byte
  // first.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({162, 27, 77, 0})});
  TB_LotteryAnim& anim = *vr_LotteryAnim;
  ASSERT_NE(vr_DataForm, nullptr);
  EXPECT_TRUE(vr_DataForm->Visible);
  // The draw is not modal.
  EXPECT_NE(w.menus.FModalForm, &anim);
  // The machine fills for 15 steps before the first ball rolls out.
  for (int i = 0; i < 15 * 8 - 2; ++i) Frame();
  // A step lasts 8 frames, so 15 steps are 120 frames or 2400 ms. After 118 frames the ball must
  // still be hidden, and four more carry the clock past the boundary.
  EXPECT_FALSE(anim.FBall->Visible);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(anim.FBall->Visible);
  EXPECT_EQ(anim.FBall->Speed, 130);
  int frames = 0;
  // The limit of 5000 frames, 100 seconds of game time, keeps a draw that never finishes from
  // hanging the test.
  while (!anim.FFinished && frames++ < 5000) {
    Frame();
    // While the first place is empty the others must be too: no number may show before its ball
    // has landed.
    if (anim.FShownNums[0] == 0) {
      EXPECT_EQ(anim.FShownNums, (std::array<uint8_t, 7>{}));
    }
  }
  ASSERT_EQ(anim.FFinished, 1);
  EXPECT_EQ(anim.FShownNums, anim.FDrawnNums);
  // The balls count from 0, so the seventh is 6.
  EXPECT_EQ(anim.FBall->Id, 6);
  EXPECT_TRUE(w.LogLines().empty());
  // 150 frames of 20 ms make the 3000 ms, at the end of which nothing is logged yet. The two
  // frames after that close the draw.
  for (int i = 0; i < 150; ++i) Frame();
  EXPECT_TRUE(w.LogLines().empty()) << "held 3000 ms";
  Frame();
  Frame();
  EXPECT_EQ(w.LogLines(), kResult);
  EXPECT_FALSE(anim.Visible);
  EXPECT_FALSE(vr_DataForm->Visible);
  EXPECT_EQ(vr_LotteryAnim, &anim) << "kept until the next draw";
  // The finished animation still exists and goes on being painted; it must not log its result
  // again.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(w.LogLines().size(), 2u);
}

TEST_F(LotteryDraw, AClickOrABattleEndsTheDraw) {
  StartDraw();
  for (int i = 0; i < 150; ++i) Frame();
  ASSERT_TRUE(vr_LotteryAnim->FBall->Visible);
  // A click logs the result at once, without waiting for the balls. The next frame's queues then
  // free both windows, unlike a draw that runs out, which stays hidden in memory.
  vr_LotteryAnim->LeftButtonDown(0, 330, 180);
  EXPECT_EQ(w.LogLines(), kResult);
  Frame();
  EXPECT_EQ(vr_LotteryAnim, nullptr);
  EXPECT_EQ(vr_DataForm, nullptr);

  StartDraw();
  for (int i = 0; i < 10; ++i) Frame();
  TQM_Fight fight;
  // The global points at a local fight for one frame and is cleared again before that object goes
  // out of scope.
  QMFight = &fight;
  Frame();
  QMFight = nullptr;
  // Two lines from the clicked draw and two from this one: an interrupted draw still reports its
  // result.
  EXPECT_EQ(w.LogLines().size(), 4u);
  EXPECT_FALSE(vr_LotteryAnim->Visible);
  // A draw number beyond 49 is refused.
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(37).Byte(4).Word(78).Raw("\x03\x09\x0c\x15\x1b\x21\x32")));
}

TEST_F(LotteryDraw, TicketListTexts) {
  const std::string d = GBK("组_");
  // One ticket list: kind and count as in the message, its raw records, and the lines expected
  // from them.
  struct Row {
    const char* name;
    uint8_t kind;
    uint16_t count;
    std::string records;
    std::vector<std::string> lines;
  };
  // Record sizes depend on the kind: 6 bytes for picks, 49 for a full wheel, 5 + 48 for a smart
  // wheel, 2 + 48 + 48 for a combo wheel. Full wheels break after each eighth number and keep the
  // comma, so 49 numbers give six lines and a single 49. With exactly 8 the break leaves an empty
  // line before the closing one. A smart wheel's other numbers break after nine. Where the count
  // says two but the data holds one, the text stops there without the closing empty line.
  std::vector<Row> rows{
      {"count 0", 1, 0, "", {GBK("您所购买的玩家选号共有0") + d, ""}},
      {"two computer picks",
       2,
       2,
       Field({1, 2, 3, 4, 5, 6}, 6) + Field({40, 41, 42, 43, 44, 49}, 6),
       {GBK("您所购买的电脑选号共有2") + d, "01,02,03,04,05,06", "40,41,42,43,44,49", ""}},
      {"49-number full wheel",
       3,
       1,
       Field(NumberRun(1, 49), 49),
       {GBK("您所购买的连碰包牌共有1") + d, GBK("第1组有49个数字："), "01,02,03,04,05,06,07,08,",
        "09,10,11,12,13,14,15,16,", "17,18,19,20,21,22,23,24,", "25,26,27,28,29,30,31,32,", "33,34,35,36,37,38,39,40,",
        "41,42,43,44,45,46,47,48,", "49", ""}},
      {"full wheel of 8 ends on a break",
       3,
       1,
       Field(NumberRun(1, 8), 49),
       {GBK("您所购买的连碰包牌共有1") + d, GBK("第1组有8个数字："), "01,02,03,04,05,06,07,08,", "", ""}},
      {"short full wheel: no closing line",
       3,
       2,
       Field(NumberRun(1, 7), 49),
       {GBK("您所购买的连碰包牌共有2") + d, GBK("第1组有7个数字："), "01,02,03,04,05,06,07"}},
      {"smart wheel, 5 priority numbers",
       4,
       1,
       Field(NumberRun(1, 5), 5) + Field(NumberRun(10, 21), 48),
       {GBK("您所购买的聪明包牌共有1") + d, GBK("第1组号码："), GBK("优先使用的号码数：5"), "01,02,03,04,05",
        GBK("其他可使用的号码数：12"), "10,11,12,13,14,15,16,17,18,", "19,20,21", "", ""}},
      {"combo wheel",
       5,
       1,
       std::string("\x02\x00", 2) + Field({1, 2, 3}, 48) + Field({7, 8}, 48),
       {GBK("您所购买的组合包牌共有1") + d, GBK("第1组号码："), GBK("第一组数字数:3个:"), GBK("第一组数字使用数:2"),
        "01,02,03", GBK("第二组数字数:2个:"), "07,08", "", ""}},
      {"kind 6 is not a ticket list", 6, 1, std::string(190, '\0'), {}},
  };
  for (const Row& r : rows) EXPECT_EQ(LotteryTicketListLines(r.kind, r.count, r.records), r.lines) << r.name;

  // 151/38 reaches the ticket list while the draw is shown.
  StartDraw();
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(38).Word(77).Byte(1).Word(0)));
  EXPECT_EQ(ListTexts(*vr_DataForm->FList), (std::vector<std::string>{GBK("您所购买的玩家选号共有0") + d, ""}));
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(38).Word(77).Byte(6).Word(1).Raw(std::string(190, '\0'))));
  // The message is accepted, but the two lines of the list before it stay.
  EXPECT_EQ(vr_DataForm->FList->Count, 2);
}

class PrizeWindow : public ::testing::Test {
 protected:
  // The prize window takes its periods from the ticket window, so both fields must be set before
  // it is created. Draining in between leaves just the prize window's own requests for the caller.
  TB_Num_Gift_Form& Open(uint16_t OnSale, uint8_t Closed) {
    TB_SelectNumForm& ticket = TB_SelectNumForm::EnsureCreated();
    ticket.FPeriod = OnSale;
    ticket.FSaleClosed = Closed;
    w.Requests();
    return TB_Num_Gift_Form::EnsureCreated();
  }
  void Query(TB_Num_Gift_Form& f, const std::string& Period) {
    f.FPeriodBox->SetText(Period);
    f.QueryClick();
  }
  std::vector<std::string> Lines() { return ListTexts(*vr_NumGiftForm->FTextList); }
  bool HasLine(const std::string& Text) {
    for (const std::string& l : Lines())
      if (l == Text) return true;
    return false;
  }
  vdtest::PastimeWorld w;
};

TEST_F(PrizeWindow, PeriodListAndQueries) {
  // Expected for one sale state: the entries of the period box, the draws asked for on opening,
  // and the number of draw records set aside for them.
  struct Row {
    uint16_t onSale;
    uint8_t closed;
    std::vector<std::string> entries;
    std::vector<std::string> requests;
    size_t draws;
  };
  // At most the last four periods are offered, so period 10 lists 7 to 10. The request carries the
  // first and last period wanted. With closed 0 the period on sale has no draw yet, so 2 asks for
  // 1 to 1 and keeps one record; with closed 1 period 10 is included, which makes four. With
  // closed 2 the entries remain but nothing is asked for. On-sale period 0 still offers "1".
  for (const Row& r : std::vector<Row>{{0, 0, {"1"}, {}, 0},
                                       {0, 1, {"1"}, {}, 0},
                                       {2, 0, {"1", "2"}, {Bytes({162, 26, 1, 0, 1, 0})}, 1},
                                       {10, 1, {"7", "8", "9", "10"}, {Bytes({162, 26, 7, 0, 10, 0})}, 4},
                                       {10, 2, {"7", "8", "9", "10"}, {}, 0}}) {
    TB_Num_Gift_Form& f = Open(r.onSale, r.closed);
    std::vector<std::string> entries;
    for (size_t i = 0; i < r.entries.size() + 1; ++i) entries.push_back(f.FPeriodBox->GetItem(static_cast<int32_t>(i)));
    entries.pop_back();
    EXPECT_EQ(entries, r.entries) << r.onSale;
    EXPECT_EQ(f.FPeriodBox->GetItem(static_cast<int32_t>(r.entries.size())), "") << r.onSale;
    EXPECT_EQ(w.Requests(), r.requests) << r.onSale;
    EXPECT_EQ(f.FDraws.size(), r.draws) << r.onSale;
    if (r.onSale == 0) {
      Query(f, "1");
      std::vector<std::string> sent{Bytes({162, 27, 1, 0})};
      // The tickets are asked for in either case, the prizes just when the sale is closed.
      if (r.closed) sent.push_back(Bytes({162, 29, 1, 0}));
      EXPECT_EQ(w.Requests(), sent);
    }
    // The next round needs a new window, as the period list is built on creation.
    TB_Num_Gift_Form::CloseAndFree();
    w.menus.ProcessQueues();
  }
  // Not one of the entries.
  TB_Num_Gift_Form& f = Open(2, 0);
  w.Requests();
  Query(f, "5");
  EXPECT_EQ(w.NoticeTexts().back(), GBK("请选择期数"));
  EXPECT_TRUE(w.Requests().empty());
  // A refused query leaves no period selected.
  EXPECT_EQ(f.FSelIndex, -1);
}

// With the period list dropped open, a press on the text list's track or
// thumb goes to that control once: the list's routing gives it the press
// and the window manager's own step only focuses it, so that the release
// still reaches it.
TEST(PrizeWindowInput, APressWhileThePeriodListIsOpenActsOnce) {
  vdtest::UiDriver ui;
  for (const char* name : {"lote04", "lote02", "ash011", "tel006", "ivt005", "yes003", "tolv001", "cwugon21",
                           "cwugon22", "cwugon23", "cwugon24", "cls002"})
    ui.canvas().AddPicture(name, 20, 20);
  TB_Num_Gift_Form& f = TB_Num_Gift_Form::EnsureCreated();
  f.SetVisible(true);
  TB_ListBox& text = *f.FTextList;
  // Far more lines than fit, so that the thumb has room to move.
  for (int i = 0; i < 100; ++i) text.AddItem("line " + std::to_string(i));
  ui.Frame();
  // Presses dy pixels below the top of the given rectangle and releases at the same place, then
  // runs a frame so that the result can be checked.
  auto press = [&ui](const TRect& r, int32_t dy) {
    ui.Hover(r.Left + 2, r.Top + dy);
    ui.Down();
    ui.Up();
    ui.Frame();
  };
  // Opens the period list, which has to be the open popup for the presses below to take the route
  // under test.
  press(f.FPeriodBox->DropButton->ScreenRect(), 2);
  TB_SelectForm& periods = *f.FPeriodBox->List;
  ASSERT_TRUE(periods.Visible);
  ASSERT_EQ(ui.menus().FOpenPopup, &periods);

  // Below the thumb: two pages down, once.
  const TRect thumb = text.Thumb->ScreenRect();
  // The rectangle starts at the thumb's lower edge, so the press lands on the track 20 pixels
  // below it. Handled twice, it would go beyond the two pages expected.
  press(TRect{thumb.Left, thumb.Bottom, thumb.Right, thumb.Bottom + 1}, 20);
  EXPECT_EQ(text.TopIndex, static_cast<uint32_t>(2 * text.RowCount()));
  EXPECT_TRUE(periods.Visible) << "a press on a picture control keeps the list open";

  // A press and release on the thumb: it ends up not dragging.
  press(text.Thumb->ScreenRect(), 2);
  // Had the release gone elsewhere, the list would still be dragging.
  EXPECT_EQ(text.ThumbDragging, 0);
  EXPECT_TRUE(periods.Visible);
  TB_Num_Gift_Form::CloseAndFree();
  ui.Frame();
}

TEST_F(PrizeWindow, DrawsTicketsAndPrizes) {
  TB_Num_Gift_Form& f = Open(2, 0);
  // A count that is not the periods drawn is ignored.
  const std::string draws = std::string("\x01\x02\x03\x04\x05\x06\x07", 7) + Hits({0, 0, 0, 40, 30, 20, 1, 10});
  // The window asked for one period, so a message with two is accepted but leaves the record at
  // zero.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(36).Word(0).Word(2).Raw(draws + draws)));
  EXPECT_EQ(f.FDraws[0][0], 0);
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(36).Word(0).Word(1).Raw(draws)));
  EXPECT_EQ(f.FDraws[0], (LotteryDrawRecord{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(f.FPeriodTotals[0][6], 1u);

  // Period 2 has no draw yet: its groups are still listed.
  Query(f, "2");
  EXPECT_EQ(f.FSelIndex, 1);
  // A winner record is 19 bytes: the name's length, a 16-byte name field and a count as a word.
  // Nine empty ones follow, 190 bytes in all.
  std::string winners = PayloadBuilder().Byte(3).Raw(Field({'b', 'o', 'b'}, 16)).Word(1);
  winners += std::string(9 * 19, '\0');
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(38).Word(2).Byte(6).Word(0).Raw(winners)));
  EXPECT_TRUE(Lines().empty());

  Query(f, "1");
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(38).Word(1).Byte(6).Word(0).Raw(winners)));
  // The first record belongs to the first prize, so bob stands under it. The nine empty records
  // add no lines.
  EXPECT_EQ(Lines(), (std::vector<std::string>{GBK("第1期的开奖号码："), GBK("01,02,03,04,05,06,特别号:07"), "",
                                               GBK("第1期所有玩家中奖总组数："), GBK("头奖：共1组_"),
                                               GBK("由bob获得1组_"), GBK("二奖：共10组_"), GBK("三奖：共20组_"),
                                               GBK("四奖：共30组_"), GBK("普奖：共40组_"), ""}));
  // A winner's name longer than its record is refused.
  std::string bad = winners;
  // The name field holds 16 bytes, so a length of 17 would read into the count.
  bad[0] = 17;
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(38).Word(1).Byte(6).Word(0).Raw(bad)));
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(38).Word(1).Byte(6).Word(0).Raw(winners.substr(0, 100))));

  // Two lists, then the prizes: the hits of both count.
  Query(f, "1");
  ASSERT_TRUE(w.Send(151, PayloadBuilder()
                              .Byte(38)
                              .Word(1)
                              .Byte(1)
                              .Word(1)
                              .Raw(Field({1, 2, 3, 4, 5, 6}, 6))
                              .Raw(Hits({0, 0, 0, 1, 0, 0, 1, 0}))));
  ASSERT_TRUE(w.Send(151, PayloadBuilder()
                              .Byte(38)
                              .Word(1)
                              .Byte(2)
                              .Word(1)
                              .Raw(Field({7, 8, 9, 10, 11, 12}, 6))
                              .Raw(Hits({0, 0, 0, 3, 0, 0, 1, 0}))));
  // Added up slot by slot: 1 + 3 in slot 3 and 1 + 1 in slot 6.
  EXPECT_EQ(f.FHits, (LotteryHitCounts{0, 0, 0, 4, 0, 0, 2, 0}));
  EXPECT_TRUE(HasLine(GBK("您所购买的电脑选号中奖情形：")));
  EXPECT_TRUE(HasLine("07,08,09,10,11,12"));
  // The text under a list shows that list's own hits, so each says x1 although the sum is 2.
  EXPECT_TRUE(HasLine(GBK("头奖 x1")));
  // After the period come 8 bytes, six 32-bit values and 24 bytes, 56 in all. The last check in
  // this file sends the same length as zeros.
  const std::string prizes = PayloadBuilder()
                                 .Byte(41)
                                 .Word(1)
                                 .Raw(std::string(8, '\0'))
                                 .Int(1000000)
                                 .Int(0)
                                 .Int(3)
                                 .Int(500)
                                 .Int(0)
                                 .Int(0)
                                 .Raw(std::string(12, '\0'))
                                 .Raw(std::string(12, '\0'));
  ASSERT_TRUE(w.Send(151, prizes));
  EXPECT_TRUE(HasLine(GBK("头奖:1000000元")));
  // X2 is the summed first-prize count, so both lists must have arrived before the prizes.
  EXPECT_TRUE(HasLine(GBK("晶化钻X2 个666666元")));
  EXPECT_TRUE(HasLine(GBK("8000元")));
  // Slot 7 holds no hits, so the second prize gets no line at all.
  EXPECT_FALSE(HasLine(GBK("二奖：")));
  // The special period's schedule.
  w.stage.FLotteryPeriod = 1;
  ASSERT_TRUE(w.Send(151, prizes));
  EXPECT_TRUE(HasLine(GBK("666666元")));
  // 40 bytes are too few for the 56 of the prize block.
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(41).Word(1).Raw(std::string(40, '\0'))));

  // A new query starts from zero; a short list stops and adds no hits.
  Query(f, "1");
  EXPECT_EQ(f.FHits, LotteryHitCounts{});
  ASSERT_TRUE(w.Send(151, PayloadBuilder()
                              .Byte(38)
                              .Word(1)
                              .Byte(3)
                              .Word(2)
                              .Raw(Field(NumberRun(1, 10), 49))
                              .Raw(Field(NumberRun(1, 8), 49))
                              .Raw(Hits({0, 0, 0, 5, 0, 0, 0, 0}))));
  // Here a line that ends on the eighth number has neither a trailing comma nor an empty line
  // after it, unlike the ticket list beside the draw. All five prizes are listed, even with no
  // hits, and slot 3's 5 appears as the last one.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{GBK("您所购买的连碰包牌共有2组_"), GBK("第1组有10个数字："),
                                      "01,02,03,04,05,06,07,08,", "09,10", GBK("第2组有8个数字："),
                                      "01,02,03,04,05,06,07,08", GBK("您所购买的连碰包牌中奖情形："), GBK("头奖 x0"),
                                      GBK("二奖 x0"), GBK("三奖 x0"), GBK("四奖 x0"), GBK("普奖 x5"), ""}));
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(38).Word(1).Byte(4).Word(2).Raw(Field(NumberRun(1, 2), 53))));
  // The count says two wheels but the data holds one of 53 bytes, so the 5 from the list before
  // stays as it was.
  EXPECT_EQ(f.FHits[3], 5u);
  // Smart wheel: twelve other numbers as nine and three.
  Query(f, "1");
  ASSERT_TRUE(w.Send(151, PayloadBuilder()
                              .Byte(38)
                              .Word(1)
                              .Byte(4)
                              .Word(1)
                              .Raw(Field({9}, 5) + Field(NumberRun(10, 21), 48))
                              .Raw(Hits({}))));
  EXPECT_TRUE(HasLine("10,11,12,13,14,15,16,17,18,"));
  EXPECT_TRUE(HasLine("19,20,21"));
}

TEST_F(PrizeWindow, ClosingDropsOnlyTheEffectItHolds) {
  // Two effects are pending, so the count shows how many a close removes.
  w.scene.AddPendingEffect({});
  w.scene.AddPendingEffect({});
  TB_Num_Gift_Form::EnsureCreated();
  TB_Num_Gift_Form::CloseAndFree();
  // This window was never shown modally and holds no effect, so closing it leaves both.
  EXPECT_EQ(w.scene.FEffectCount, 2);
  TB_Num_Gift_Form::EnsureCreated().ShowModal();
  EXPECT_EQ(w.menus.FModalForm, vr_NumGiftForm);
  TB_Num_Gift_Form::CloseAndFree();
  // The second call finds no window and must not take another effect: the count ends at 1, not 0.
  TB_Num_Gift_Form::CloseAndFree();
  EXPECT_EQ(w.scene.FEffectCount, 1);
  w.menus.ProcessQueues();
  // Ticket lists and prizes without the window are dropped.
  EXPECT_TRUE(w.Send(151, PayloadBuilder().Byte(38).Word(1).Byte(1).Word(0)));
  EXPECT_TRUE(w.Send(151, PayloadBuilder().Byte(41).Word(1).Raw(std::string(56, '\0'))));
  // Neither message may create the window by itself.
  EXPECT_EQ(vr_NumGiftForm, nullptr);
}

}  // namespace lottery_draw_test
