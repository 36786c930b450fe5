// The timed quiz: answer codes decoded with the player's own attribute sum,
// the answers arranged per kind, the ten-question draw of kind 1, the answer
// requests and the countdown on the injected clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/marn_stitch_qa.h"
#include "platform/code_page.h"
#include "support/festival_world.h"
#include "support/payload_builder.h"
#include "support/quiz_fixtures.h"
#include "world/own/role.h"

namespace festival_quiz_test {

using vdtest::PayloadBuilder;

class FestivalQuiz : public ::testing::Test {
 protected:
  Tvr_Role& Role() { return w.leisure.role; }
  // The request 148 or 152 as queued: code, sub-code, bytes.
  static std::string Req(uint8_t Code, uint8_t Sub, const std::string& Bytes) {
    return PayloadBuilder().Byte(Code).Byte(Sub).Raw(Bytes).Bytes();
  }
  // A quiz of kind 3 on record 1 of a one-record file, right answer at Row.
  TMarn_StitchQA& OpenKindThree(int32_t Row) {
    vdtest::WriteQuizFile(3, {vdtest::QuizRecord("Q", {"right", "b", "c", "d"})});
    const uint8_t code = vdtest::QuizCodeFor(Row, vdtest::QuizPersonalValue(Role(), 3));
    EXPECT_TRUE(w.Send(184, vdtest::QuizQuestion184(96, 1, code)));
    EXPECT_NE(vr_StitchQA, nullptr);
    return *vr_StitchQA;
  }

  vdtest::FestivalWorld w;
};

TEST_F(FestivalQuiz, CodesDecodeWithTheWrappingAttributeSum) {
  struct Row {
    uint16_t maxEssence;
    int32_t maxQi;
    uint16_t maxSpirit;
    uint32_t money;
    uint8_t kind;
    uint8_t code;
    int32_t right;
  };
  // A and B are the shared tables: (V + A[c]) mod 5 + 1, and the B step
  // when that gives 5.
  const Row rows[] = {
      {0, 0, 0, 0, 3, 1, 1},            // 1375 mod 5 = 0
      {0, 0, 0, 0, 3, 2, 3},            // 2917 mod 5 = 2
      {0, 0, 0, 0, 3, 4, 2},            // 611 mod 5 = 1
      {0, 0, 0, 0, 3, 8, 4},            // 888 mod 5 = 3
      {0, 0, 0, 0, 3, 5, 3},            // 7789 mod 5 = 4 -> 919 mod 3 = 1, + 2
      {100, 50, 25, 0, 3, 2, 3},        // V = 175: 3092 mod 5 = 2
      {100, 50, 25, 1000, 3, 4, 2},     // V = 1175: 1786 mod 5 = 1
      {1, 0, 0, 0xFFFFFFFFu, 3, 1, 1},  // V wraps to 0
      {0, 0, 0, 0x80000000u, 3, 2, 0},  // V + A = -2147480731: mod gives -1
      {0, 0, 0, 0x80000000u, 2, 2, 3},  // kind 2 leaves the money out
      {0, 0, 0, 0, 3, 0, 0},            // codes outside 1..10 match no row
      {0, 0, 0, 0, 3, 11, 0},
  };
  TMarn_StitchQA quiz;
  for (const Row& r : rows) {
    Role().FMaxEssence = r.maxEssence;
    Role().FMaxQi = r.maxQi;
    Role().FMaxSpirit = r.maxSpirit;
    Role().FMoney = r.money;
    quiz.FKind = r.kind;
    EXPECT_EQ(quiz.DecodeAnswer(r.code), r.right) << int(r.code) << " money " << r.money;
  }
}

TEST_F(FestivalQuiz, AnswersAreArrangedPerKind) {
  const std::string none = GBK("以上皆非");
  struct Row {
    uint8_t kind;
    int32_t right;
    std::array<std::string, 4> file;
    std::array<std::string, 4> shown;
  };
  const Row rows[] = {
      // Kind 5 rotates the answers so the right one stands at its row.
      {5, 3, {"1", "2", "3", "4"}, {"3", "4", "1", "2"}},
      {5, 2, {"1", "2", "3", "4"}, {"4", "1", "2", "3"}},
      {5, 1, {"1", "2", "3", "4"}, {"1", "2", "3", "4"}},
      // A none/all answer 4 keeps the order 3, 2, 4: it ends last.
      {3, 1, {"1", "2", "3", none}, {"1", "3", "2", none}},
      {5, 2, {"1", "2", "3", none}, {"3", "1", "2", none}},
      {3, 4, {"1", "2", "3", none}, {"3", "2", none, "1"}},
  };
  for (const Row& r : rows) {
    TMarn_StitchQA quiz;
    quiz.FKind = r.kind;
    TMarn_QuizRd q = vdtest::QuizRecord("Q", r.file);
    quiz.ArrangeAnswers(q, r.right);
    EXPECT_EQ(q.Answers, r.shown) << int(r.kind) << "/" << r.right;
  }
  // Other kinds: the right answer at its row, the others each once.
  for (int32_t right = 1; right <= 4; ++right) {
    TMarn_StitchQA quiz;
    quiz.FKind = 6;
    TMarn_QuizRd q = vdtest::QuizRecord("Q", {"1", "2", "3", "4"});
    quiz.ArrangeAnswers(q, right);
    EXPECT_EQ(q.Answers[static_cast<size_t>(right - 1)], "1");
    std::array<std::string, 4> sorted = q.Answers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<std::string, 4>{"1", "2", "3", "4"}));
    EXPECT_EQ(quiz.FSecondsLeft, 20);
  }
}

TEST_F(FestivalQuiz, KindOneDrawsTenQuestionsThatFitTheirRows) {
  const std::string none = GBK("以上皆非"), all = GBK("以上皆是"), padded = " " + all + " ";
  // Twenty records with a none/all answer first (blanks do not hide it), twenty
  // with it last, twenty plain.
  std::vector<TMarn_QuizRd> records;
  for (int32_t n = 1; n <= 60; ++n) {
    const std::string k = std::to_string(n);
    if (n <= 20)
      records.push_back(vdtest::QuizRecord("A" + k, {n % 2 ? none : padded, "x", "y", "z"}));
    else if (n <= 40)
      records.push_back(vdtest::QuizRecord("B" + k, {"r", "x", "y", n % 2 ? none : all}));
    else
      records.push_back(vdtest::QuizRecord("C" + k, {"r", "x", "y", "z"}));
  }
  vdtest::WriteQuizFile(1, records);
  const uint32_t v = vdtest::QuizPersonalValue(Role(), 1);
  PayloadBuilder codes;
  codes.Byte(15);
  const int32_t rows[10] = {4, 1, 2, 3, 4, 4, 1, 2, 3, 4};
  for (int32_t row : rows) codes.Byte(vdtest::QuizCodeFor(row, v));
  ASSERT_TRUE(w.Send(181, codes.Bytes()));
  ASSERT_NE(vr_StitchQA, nullptr);
  ASSERT_EQ(vr_StitchQA->FQuestions.size(), 10u);
  std::vector<std::string> questions;
  for (size_t k = 0; k < 10; ++k) {
    const TMarn_QuizRd& q = vr_StitchQA->FQuestions[k];
    questions.push_back(q.Question);
    // A none/all answer never stands anywhere but last, except as the right one at row 4.
    for (size_t a = 0; a < 3; ++a)
      EXPECT_FALSE(q.Answers[a] == none || q.Answers[a] == all) << q.Question << " row " << a + 1;
    if (q.Question[0] == 'A') {
      EXPECT_EQ(rows[k], 4);
    }
  }
  std::sort(questions.begin(), questions.end());
  EXPECT_EQ(std::unique(questions.begin(), questions.end()), questions.end()) << "ten different records";
}

TEST_F(FestivalQuiz, KindOneSendsTheRowsAnsweredRight) {
  vdtest::WriteQuizFile(1, vdtest::NumberedQuizRecords(60));
  const uint32_t v = vdtest::QuizPersonalValue(Role(), 1);
  const std::string rows = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
  auto open = [&] {
    PayloadBuilder codes;
    codes.Byte(15);
    for (char row : rows) codes.Byte(vdtest::QuizCodeFor(row, v));
    ASSERT_TRUE(w.Send(181, codes.Bytes()));
  };
  // All ten right.
  open();
  ASSERT_NE(vr_StitchQA, nullptr);
  for (char row : rows) {
    vr_StitchQA->FSelected = static_cast<uint8_t>(row - 1);
    vr_StitchQA->OkClick();
  }
  EXPECT_EQ(vr_StitchQA, nullptr);
  EXPECT_EQ(w.Take(), std::vector<std::string>{Req(148, 14, rows)});
  w.Process();
  // Wrong on question 4: three rows, then seven zeros.
  open();
  ASSERT_NE(vr_StitchQA, nullptr);
  for (int k = 0; k < 3; ++k) {
    vr_StitchQA->FSelected = static_cast<uint8_t>(rows[static_cast<size_t>(k)] - 1);
    vr_StitchQA->OkClick();
  }
  vr_StitchQA->OkClick();  // no row chosen
  EXPECT_EQ(w.Take(), std::vector<std::string>{Req(148, 14, std::string{1, 2, 3, 0, 0, 0, 0, 0, 0, 0})});
  w.Process();
  // Too few records for ten questions: no question, the no-answer request.
  vdtest::WriteQuizFile(1, vdtest::NumberedQuizRecords(9));
  open();
  EXPECT_EQ(vr_StitchQA, nullptr);
  EXPECT_EQ(w.Take(), std::vector<std::string>{Req(148, 14, std::string(10, '\0'))});
}

TEST_F(FestivalQuiz, KindsThreeToSevenAnswerWithTheirCodes) {
  struct Row {
    uint8_t sub;
    int32_t kind;
    uint8_t answerSub;
  };
  const Row rows[] = {{96, 3, 93}, {174, 5, 172}, {182, 6, 178}, {184, 7, 180}};
  for (const Row& r : rows) {
    vdtest::WriteQuizFile(r.kind, vdtest::NumberedQuizRecords(2));
    // OK on row 3; OK with no row sends 11; Cancel sends 5.
    ASSERT_TRUE(w.Send(184, vdtest::QuizQuestion184(r.sub, 2, 1)));
    ASSERT_NE(vr_StitchQA, nullptr);
    EXPECT_EQ(vr_StitchQA->FQuestions[0].Question, "Q2");
    vr_StitchQA->FSelected = 2;
    vr_StitchQA->OkClick();
    ASSERT_TRUE(w.Send(184, vdtest::QuizQuestion184(r.sub, 1, 1)));
    vr_StitchQA->OkClick();
    ASSERT_TRUE(w.Send(184, vdtest::QuizQuestion184(r.sub, 1, 1)));
    vr_StitchQA->CancelClick();
    EXPECT_EQ(w.Take(), (std::vector<std::string>{Req(152, r.answerSub, "\x03"), Req(152, r.answerSub, "\x0B"),
                                                  Req(152, r.answerSub, "\x05")}))
        << int(r.sub);
    w.Process();
  }
  // Kind 5 takes the row as sent.
  vdtest::WriteQuizFile(5, vdtest::NumberedQuizRecords(1));
  ASSERT_TRUE(w.Send(184, vdtest::QuizQuestion184(174, 1, 3)));
  EXPECT_EQ(vr_StitchQA->FRightAnswers, std::vector<int32_t>{3});
  EXPECT_EQ(vr_StitchQA->FQuestions[0].Answers[2], "R1");
}

TEST_F(FestivalQuiz, QuestionsNotInTheFileCloseWithTheNoAnswerRequest) {
  vdtest::WriteQuizFile(3, vdtest::NumberedQuizRecords(2));
  const std::string cases[] = {
      vdtest::QuizQuestion184(96, 0, 1), vdtest::QuizQuestion184(96, 3, 1),
      PayloadBuilder().Byte(96).Word(1).Bytes(),  // no code byte
  };
  for (const std::string& payload : cases) {
    ASSERT_TRUE(w.Send(184, payload));
    EXPECT_EQ(vr_StitchQA, nullptr);
    EXPECT_EQ(w.Take(), std::vector<std::string>{Req(152, 93, "\x05")});
    w.Process();
  }
}

TEST_F(FestivalQuiz, TheCountdownEndsTheQuizOnlyWhileItIsDrawn) {
  TMarn_StitchQA& quiz = OpenKindThree(2);
  EXPECT_EQ(quiz.FSecondsLeft, 20);
  // A step needs more than 1000 ms: 51 frames of 20 ms.
  w.PaintFrames(vr_StitchQA, 50);
  EXPECT_EQ(quiz.FSecondsLeft, 20);
  w.PaintFrames(vr_StitchQA, 1);
  EXPECT_EQ(quiz.FSecondsLeft, 19);
  // Hidden, it waits.
  quiz.Visible = 0;
  w.PaintFrames(vr_StitchQA, 1500);
  EXPECT_EQ(vr_StitchQA, &quiz);
  EXPECT_EQ(quiz.FSecondsLeft, 19);
  quiz.Visible = 1;
  w.Take();
  w.PaintFrames(vr_StitchQA, 19 * 51 + 5);
  EXPECT_EQ(vr_StitchQA, nullptr);
  EXPECT_EQ(w.Take(), std::vector<std::string>{Req(152, 93, "\x05")});
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("时间到！请多加练习...")});
}

}  // namespace festival_quiz_test
