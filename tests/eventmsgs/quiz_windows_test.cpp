// The quiz event's windows as the player meets them: the answering window
// (marks, submit, forfeit, the finished state), the score window's menu and
// the prize exchange with its quantity kept within the points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_qa_exchange.h"
#include "features/events/sivo_stitch_qa.h"
#include "platform/code_page.h"
#include "support/event_payloads.h"
#include "support/event_world.h"
#include "support/payload_builder.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"

namespace quiz_windows_test {

using vdtest::Bytes;
using vdtest::EventWorld;

// Each test gets its own EventWorld, feeds it server payloads through w.Send or creates a window
// directly, then clicks or calls the window's handlers. Results are read from four places: the
// bytes w.Sent takes out, the last notice, the texts and pictures on the recording canvas, and the
// vr_ window pointers, which turn null when a window closes. Question and Exchange bring a window
// up and empty the sent list first, so a later w.Sent holds just what the test itself caused.
class QuizWindows : public ::testing::Test {
 protected:
  // The answering window with a question, painted once.
  Tsivo_StitchQA& Question() {
    // EXPECT_TRUE and not ASSERT_TRUE: a fatal assertion returns without a value, which does not
    // compile in a function that returns a reference.
    EXPECT_TRUE(w.Send(50, vdtest::QuizQuestionPayload(GBK("问"), {"a", "b", "c", "d"})));
    w.ui.Frame();
    w.Sent();
    return *vr_SivoStitchQA;
  }
  // A screen point of answer row R, Dy below its top.
  static void RowPoint(int32_t R, int32_t Dy, int32_t& X, int32_t& Y) {
    const TRect row = Tsivo_StitchQA::AnswerRowRect(R);
    X = Tsivo_StitchQA::kLeft + row.Left + 20;
    Y = Tsivo_StitchQA::kTop + row.Top + Dy;
  }
  // The exchange window opened from the score window with Points.
  Tsivo_QA_Exchange& Exchange(uint32_t Points) {
    // Creating the window already sends a request (0x31, 0x0A), which is why the sent list is
    // emptied before returning. The points are written straight into the field, so no server
    // message is needed.
    vr_SivoInquireQA = new Tsivo_Inquire_QA();
    w.ui.menus().RegisterForm(vr_SivoInquireQA);
    vr_SivoInquireQA->FTotalPoints = Points;
    w.ui.Frame();
    const TRect second = Tsivo_Inquire_QA::MenuRowRect(1);
    // This click replaces the score window with the exchange window, so from here on
    // vr_SivoInquireQA must not be used.
    w.ui.Click(Tsivo_Inquire_QA::kLeft + second.Left + 4, Tsivo_Inquire_QA::kTop + second.Top + 8);
    w.ui.Frame();
    w.Sent();
    return *vr_SivoQAExchange;
  }
  // Fixed screen points of the two quantity arrows, 12 pixels apart; one click changes the
  // quantity by one.
  void ClickUp() { w.ui.Click(325, 425); }
  void ClickDown() { w.ui.Click(325, 437); }

  EventWorld w;
};

TEST_F(QuizWindows, SubmitBeforeAnyMarkSendsEleven) {
  Tsivo_StitchQA& quiz = Question();
  quiz.SubmitAnswer();
  // The last byte of an answer is otherwise the marked row plus one (row 3 sends 4); 11 is what a
  // window with kNoAnswer sends.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x09, 11})});
  EXPECT_EQ(quiz.Visible, 0);
  // Submitting hides the window but keeps it registered, so the reference stays good for the next
  // question.
  EXPECT_TRUE(w.ui.menus().IsRegistered(&quiz));
  // The next question shows the same window again, the mark kept.
  ASSERT_TRUE(w.Send(50, vdtest::QuizQuestionPayload(GBK("再问"), {"e", "f", "g", "h"})));
  EXPECT_EQ(vr_SivoStitchQA, &quiz);
  EXPECT_EQ(quiz.Visible, 1);
  EXPECT_EQ(quiz.FSelected, Tsivo_StitchQA::kNoAnswer);
}

TEST_F(QuizWindows, ClicksMarkRowsAndMissesBetweenThem) {
  Tsivo_StitchQA& quiz = Question();
  int32_t x = 0, y = 0;
  RowPoint(1, 5, x, y);
  w.ui.Click(x, y);
  EXPECT_EQ(quiz.FSelected, 1);
  // Row 1 ends at 182 + 35, row 2 starts at 150 + 70: the gap marks nothing.
  RowPoint(1, 33, x, y);
  // Rows repeat every 35 pixels: row 1 starts at 150 + 35 = 185, and 185 + 33 = 218 falls between
  // its end at 217 and row 2 at 220.
  w.ui.Click(x, y);
  EXPECT_EQ(quiz.FSelected, 1);
  // With Dy 0 the click hits the first line of the row, which must already count as inside.
  RowPoint(3, 0, x, y);
  w.ui.Click(x, y);
  EXPECT_EQ(quiz.FSelected, 3);
  quiz.SubmitAnswer();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x09, 4})});
}

TEST_F(QuizWindows, MarksShowOnlyUntilTheEnd) {
  // Both pictures must exist before Question, because it paints the frame whose draws are counted
  // below.
  const int32_t mark = w.ui.canvas().AddPicture("ash009", 16, 16);
  const int32_t marked = w.ui.canvas().AddPicture("ash010", 16, 16);
  Question();
  // One unmarked picture for each of the four answers and no marked one, since nothing has been
  // clicked.
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(mark).size(), 4u);
  EXPECT_EQ(w.ui.canvas().PicturesDrawn(marked).size(), 0u);
  ASSERT_TRUE(w.Send(50, vdtest::QuizEndPayload(1, 1, 5)));
  w.ui.Frame();
  EXPECT_TRUE(w.ui.canvas().PicturesDrawn(mark).empty());
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("本次活动答对率50_")), 0);
  // Finished: the answer button only closes.
  vr_SivoStitchQA->SubmitAnswer();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(vr_SivoStitchQA, nullptr);
  w.ui.Frame();
}

TEST_F(QuizWindows, CloseButtonForfeits) {
  Tsivo_StitchQA& quiz = Question();
  // Set by hand to stand for a running event, so that the close button has something to reset.
  w.role.FQuizEvent = 1;
  // While the question is open the second button only gives a notice: nothing is sent and the
  // window stays.
  quiz.FSecondButton->OnClick();
  EXPECT_EQ(w.LastNotice(), GBK("「智力大挑战活动尚未结束」"));
  EXPECT_TRUE(w.Sent().empty());
  quiz.FCloseButton->OnClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x20})});
  EXPECT_EQ(w.LastNotice(), GBK("结束「智力大挑战活动」"));
  EXPECT_EQ(w.role.FQuizEvent, 0);
  EXPECT_EQ(vr_SivoStitchQA, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  w.ui.Frame();
  // Only the address of quiz is compared here. The window has closed and a frame has passed, so
  // the reference must not be read any more.
  EXPECT_FALSE(w.ui.menus().IsRegistered(&quiz));
}

TEST_F(QuizWindows, ScoreMenuTurnsIntoScores) {
  vr_SivoInquireQA = new Tsivo_Inquire_QA();
  // Checked before the form is registered: the constructor itself asks the server for the scores.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x0A})});
  w.ui.menus().RegisterForm(vr_SivoInquireQA);
  // After the byte 15 come the number of right answers (12) and the points (340), in the order the
  // two score lines show them.
  ASSERT_TRUE(w.Send(50, vdtest::PayloadBuilder().Byte(15).DWord(12).DWord(340)));
  w.ui.Frame();
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("2.「 积分兑换奖品 」")), 0);
  const TRect first = Tsivo_Inquire_QA::MenuRowRect(0);
  w.ui.Click(Tsivo_Inquire_QA::kLeft + first.Left + 4, Tsivo_Inquire_QA::kTop + first.Top + 8);
  w.ui.Frame();
  EXPECT_EQ(vr_SivoInquireQA->FShowScores, 1);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("目前累计答对题数：12题")), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("目前累计积分：340分")), 0);
  // The menu is gone: its second row opens nothing now.
  const TRect second = Tsivo_Inquire_QA::MenuRowRect(1);
  w.ui.Click(Tsivo_Inquire_QA::kLeft + second.Left + 4, Tsivo_Inquire_QA::kTop + second.Top + 8);
  EXPECT_EQ(vr_SivoQAExchange, nullptr);
}

TEST_F(QuizWindows, ArrowsStopAtWhatThePointsPay) {
  Tsivo_QA_Exchange& ex = Exchange(250);
  EXPECT_EQ(vr_SivoInquireQA, nullptr);
  EXPECT_EQ(ex.FTotalPoints, 250);
  ClickUp();
  ClickUp();
  ClickUp();
  // Two pieces fit into 250 points and a third does not, so the third click leaves the quantity at
  // 2.
  EXPECT_EQ(ex.FQuantity, 2);
  EXPECT_EQ(ex.FQuantityEditor->Text, "2");
  ClickDown();
  EXPECT_EQ(ex.FQuantity, 1);
  // A typed amount is checked in the next frame. One that costs too much is not lowered to the
  // possible 2 but falls to 0, and the editor's text is rewritten to match.
  ex.FQuantityEditor->SetText("3");
  w.ui.Frame();
  EXPECT_EQ(ex.FQuantity, 0);
  EXPECT_EQ(ex.FQuantityEditor->Text, "0");
  ex.FQuantityEditor->SetText("1x");
  w.ui.Frame();
  EXPECT_EQ(ex.FQuantityEditor->Text, "0");
}

TEST_F(QuizWindows, AnotherPrizeRechecksTheQuantity) {
  Tsivo_QA_Exchange& ex = Exchange(1000);
  ex.FQuantityEditor->SetText("2");
  w.ui.Frame();
  const TRect prize1 = Tsivo_QA_Exchange::PrizeRect(1);
  w.ui.Click(Tsivo_QA_Exchange::kLeft + prize1.Left + 2, Tsivo_QA_Exchange::kTop + prize1.Top + 2);
  w.ui.Frame();
  EXPECT_EQ(ex.FPrize, 1);
  EXPECT_EQ(ex.FQuantity, 2);
  // Prize 1 costs 300 a piece: 2 * 300 = 600 is within the 1000 points, so the quantity survives
  // the change.
  EXPECT_EQ(ex.FTotalCost, 600);
  const TRect prize14 = Tsivo_QA_Exchange::PrizeRect(14);
  w.ui.Click(Tsivo_QA_Exchange::kLeft + prize14.Left + 2, Tsivo_QA_Exchange::kTop + prize14.Top + 2);
  w.ui.Frame();
  EXPECT_EQ(ex.FPrize, 14);
  // Two of prize 14 cost more than 1000 points, so the quantity drops to 0 rather than to the
  // largest number that could be paid.
  EXPECT_EQ(ex.FQuantity, 0);
  EXPECT_EQ(ex.FQuantityEditor->Text, "0");
}

TEST_F(QuizWindows, ExchangeNeedsAQuantity) {
  Tsivo_QA_Exchange& ex = Exchange(1000);
  ex.Exchange();
  EXPECT_EQ(w.LastNotice(), GBK("未选择需兑换的数量！"));
  EXPECT_TRUE(w.Sent().empty());
  // The refused exchange must leave the window open; ex is used again below.
  ASSERT_EQ(vr_SivoQAExchange, &ex);
  ClickUp();
  ClickUp();
  ex.Exchange();
  // The quantity 2 comes last, as two bytes with the low one first.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x0B, 100, 0, 2, 0})});
  EXPECT_EQ(vr_SivoQAExchange, nullptr);
  w.ui.Frame();
}

TEST_F(QuizWindows, ASingleItemPrizeShowsItsPictureWherever) {
  w.UseItems({{58518, GBK("秘药"), 0}});
  Tsivo_QA_Exchange& ex = Exchange(1000);
  // Set without a click; the mouse then rests far from the item pictures, and the prize's only
  // item is still shown large.
  ex.FPrize = 1;
  w.ui.Hover(10, 10);
  const auto large = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::LargeItem);
  ASSERT_EQ(large.size(), 1u);
  EXPECT_EQ(large[0].id, 58518);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("<<秘药>>")), 0);
  // A prize of three items: the one under the mouse is shown large.
  ex.FPrize = 6;
  // Item rows are 36 pixels apart from 195 on, so 195 + 72 + 5 = 272 lies in the third one.
  w.ui.Hover(190, 195 + 36 * 2 + 5);
  const auto third = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::LargeItem);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].id, 44169);
}

}  // namespace quiz_windows_test
