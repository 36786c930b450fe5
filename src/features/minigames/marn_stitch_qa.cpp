/*
 * Runs a quiz from the server's payload to the reply. LoadQuiz turns codes into right rows, picks
 * records and has ArrangeAnswers move the right answer to its row; FRightAnswers and FQuestions
 * then run in parallel, with FCurrent as the index into both. Draw also counts the seconds down
 * and cancels at zero. OK and Cancel send the reply before they call Close, because Close clears
 * the right rows and sets FClosed, after which further clicks do nothing.
 */
#include "features/minigames/marn_stitch_qa.h"

#include <array>

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "features/events/guess_light_handler.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace {

// Kind 1 draws its ten questions among these first records of its file.
constexpr int32_t kKindOneRecords = 60;
constexpr size_t kKindOneQuestions = 10;
// 152 sub-codes of the answers of kinds 3..7.
constexpr uint8_t kAnswerCodes[5] = {93, 171, 172, 178, 180};

bool IsNoneOrAll(const std::string& Answer) {
  return Answer == GBK("以上皆非") || Answer == GBK("以上皆是");
}

// The drawing's test: compared after trimming blanks.
bool IsNoneOrAllTrimmed(const std::string& Answer) {
  return IsNoneOrAll(TrimOuterSpaces(Answer));
}

// Whether record R may stand as a kind-1 question whose right answer is at
// row P: a none/all answer has to end at row 4.
bool AcceptsPosition(const TMarn_QuizRd& R, int32_t P) {
  if (IsNoneOrAllTrimmed(R.Answers[0])) return P == 4;
  // File answer 4 is a wrong one here. With the right answer at row 4 the wrong ones fill rows
  // 1..3, so it could not stand last.
  if (IsNoneOrAllTrimmed(R.Answers[3])) return P != 4;
  return true;
}

}  // namespace

TMarn_StitchQA::TMarn_StitchQA() {
  // Hidden until LoadQuiz has prepared its questions and shows it.
  Visible = 0;
  Tvr_GrBasic::SetBounds(180, 60, 500, 400);
  SetBorder(8);
  LoadFrame3();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FBackPicture = c.PictureId("ash006");
  FRowPicture = c.PictureId("ash009");
  FChosenPicture = c.PictureId("ash010");
  auto button = [&](const char* Name, int32_t X) {
    Tvr_Button* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Name);
    b->SetBounds(X, 315, 56, 30);
    return b;
  };
  FOkButton = button("Buy002", 110);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = button("Buy003", 300);
  FCancelButton->OnClick = [this] { CancelClick(); };
}

TMarn_StitchQA::~TMarn_StitchQA() {
  // The test keeps a window that is freed late from clearing the pointer to a newer one.
  if (vr_StitchQA == this) vr_StitchQA = nullptr;
}

uint8_t TMarn_StitchQA::TimeLimit(int32_t Kind) {
  switch (Kind) {
    case 1:
      return 15;
    case 2:
      return 10;
    case 4:
      return 30;
    default:
      return 20;
  }
}

int32_t TMarn_StitchQA::DecodeAnswer(uint8_t Code) const {
  if (Code < 1 || Code > 10) return 0;
  // The personal value is a 32-bit sum: the server wraps it the same way.
  uint32_t v = 0;
  if (vr_Role1) {
    v = static_cast<uint32_t>(vr_Role1->FMaxEssence) + static_cast<uint32_t>(vr_Role1->FMaxQi) +
        static_cast<uint32_t>(vr_Role1->FMaxSpirit);
    if (FKind != 2) v += vr_Role1->FMoney;
  }
  const int32_t a = static_cast<int32_t>(v + static_cast<uint32_t>(protocol::kQuizAnswerA[Code - 1]));
  // A remainder of 0..3 gives the row directly: a = 23 gives 3 + 1 = 4. With a = 24 the result is
  // 5, which is no row, so the second table decides: b = 10 gives 10 % 3 + 2 = 3.
  int32_t p = a % 5 + 1;
  if (p == 5) {
    const int32_t b = static_cast<int32_t>(v + static_cast<uint32_t>(protocol::kQuizAnswerB[Code - 1]));
    p = b % 3 + 2;
  }
  return p;
}

void TMarn_StitchQA::LoadQuiz(int32_t Kind, const std::string& Body) {
  // Set before anything else, because DecodeAnswer, ArrangeAnswers and the replies depend on it.
  FKind = static_cast<uint8_t>(Kind);
  FRightAnswers.clear();
  FQuestions.clear();
  int32_t recordNo = 0;
  if (Kind == 1 || Kind == 2) {
    // Kept apart from the rows because the reply of kind 1 carries one byte for each code
    // received.
    FCodeCount = Body.size();
    for (char c : Body) FRightAnswers.push_back(DecodeAnswer(static_cast<uint8_t>(c)));
  } else if (Body.size() >= 3) {
    // The record number is 1-based with the low byte first: bytes 44 and 1 give 44 + 256 = 300.
    recordNo = static_cast<uint8_t>(Body[0]) | static_cast<uint8_t>(Body[1]) << 8;
    const uint8_t code = static_cast<uint8_t>(Body[2]);
    // Kind 5 receives the row itself; the other kinds here receive a code that depends on the own
    // character.
    FRightAnswers.push_back(Kind == 5 ? code : DecodeAnswer(code));
  } else {
    WriteInfoLog("quiz of kind " + std::to_string(Kind) + ": payload of " + std::to_string(Body.size()) +
                 " bytes names no question");
  }
  if (Kind == 2 && vr_GuessLightHandler) {
    vr_GuessLightHandler->FQuizOpen = 1;
    // Remembered here so that the reply names this lantern even if the current one changes
    // meanwhile. Without a handler or a lantern the record number stays 0, which ChooseQuestions
    // refuses.
    FLantern = vr_GuessLightHandler->FCurrentLantern;
    if (const TMarn_GuessLight* lantern = vr_GuessLightHandler->Lantern(FLantern)) recordNo = lantern->FRiddleNo;
  }
  const std::vector<TMarn_QuizRd> records = LoadQuizFile(Kind);
  if (Kind == 1)
    ChooseTenQuestions(records);
  else
    ChooseQuestions(records, recordNo);
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(FOkButton);
    MenuHandler->SetModal(true, this);
  }
  // Nothing to ask: the server hears that no answer came.
  if (FQuestions.empty()) CancelClick();
}

void TMarn_StitchQA::ChooseQuestions(const std::vector<TMarn_QuizRd>& Records, int32_t RecordNo) {
  // Kind 2 gets one row per payload byte, so a payload of any other length than one asks nothing.
  if (FRightAnswers.size() != 1) return;
  if (RecordNo < 1 || static_cast<size_t>(RecordNo) > Records.size()) {
    WriteInfoLog("quiz of kind " + std::to_string(FKind) + ": record " + std::to_string(RecordNo) + " of " +
                 std::to_string(Records.size()) + " refused");
    return;
  }
  FQuestions.push_back(Records[static_cast<size_t>(RecordNo - 1)]);
  ArrangeAnswers(FQuestions.back(), FRightAnswers[0]);
}

void TMarn_StitchQA::ChooseTenQuestions(const std::vector<TMarn_QuizRd>& Records) {
  // Exactly ten codes are needed, one per question; otherwise no question is chosen and LoadQuiz
  // cancels.
  if (FRightAnswers.size() != kKindOneQuestions) return;
  const size_t pool = std::min(Records.size(), static_cast<size_t>(kKindOneRecords));
  std::vector<bool> taken(pool, false);
  // Collected aside, so that running out of records leaves FQuestions empty instead of holding
  // fewer than ten.
  std::vector<TMarn_QuizRd> chosen;
  for (size_t k = 0; k < kKindOneQuestions; ++k) {
    const int32_t p = FRightAnswers[k];
    // Redrawing until a record fits is a uniform draw among the fitting ones.
    std::vector<size_t> fitting;
    for (size_t r = 0; r < pool; ++r)
      if (!taken[r] && AcceptsPosition(Records[r], p)) fitting.push_back(r);
    if (fitting.empty()) {
      WriteInfoLog("quiz of kind 1: too few fitting records for ten questions");
      return;
    }
    const size_t r = fitting[vd::Rng().Next(static_cast<uint32_t>(fitting.size()))];
    taken[r] = true;
    chosen.push_back(Records[r]);
    ArrangeAnswers(chosen.back(), p);
  }
  FQuestions = std::move(chosen);
}

void TMarn_StitchQA::ArrangeAnswers(TMarn_QuizRd& Question, int32_t RightPosition) {
  FSecondsLeft = TimeLimit(FKind);
  FTickMark = vr_NowTime;
  // A row outside 1..4, such as the 0 of an unknown code, leaves the answers in file order. The
  // countdown has been set by then.
  if (RightPosition < 1 || RightPosition > 4) return;
  // File numbers of the wrong answers, listed from the top free row down.
  std::array<int32_t, 3> order{};
  if (IsNoneOrAll(Question.Answers[3])) {
    // Answer 4 goes last: with the right answer at row 2, the rows show file answers 3, 1, 2, 4.
    order = {3, 2, 4};
  } else if (FKind == 5) {
    // One list per right row, each turning the file order round without mixing it: row 2 shows 4,
    // 1, 2, 3 and row 3 shows 3, 4, 1, 2.
    static constexpr std::array<int32_t, 3> kRotations[4] = {{2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}};
    order = kRotations[RightPosition - 1];
  } else {
    // Three distinct numbers drawn from 2..4.
    size_t n = 0;
    // A number already among the first n is drawn again, so the loop ends with 2, 3 and 4 in
    // random order.
    while (n < 3) {
      const int32_t pick = 2 + static_cast<int32_t>(vd::Rng().Next(3));
      if (std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), pick) ==
          order.begin() + static_cast<std::ptrdiff_t>(n))
        order[n++] = pick;
    }
  }
  // Built apart, since writing into the question directly would overwrite answers that are still
  // to be copied.
  std::array<std::string, 4> shown;
  shown[static_cast<size_t>(RightPosition - 1)] = Question.Answers[0];
  size_t next = 0;
  for (size_t row = 0; row < 4; ++row)
    if (static_cast<int32_t>(row) != RightPosition - 1)
      shown[row] = Question.Answers[static_cast<size_t>(order[next++] - 1)];
  Question.Answers = shown;
}

void TMarn_StitchQA::SendAnswer(uint8_t Row) {
  if (!vr_MsgSender) return;
  if (FKind == 2) {
    vr_MsgSender->SendCommand148(16, 0, FLantern, std::string(1, static_cast<char>(Row)));
  } else if (FKind >= 3 && FKind <= 7) {
    // The codes start at kind 3: kind 3 sends 93 and kind 7 sends 180. Kind 1 never gets here, as
    // its callers send the reply themselves.
    vr_MsgSender->SendActivityCommand(kAnswerCodes[FKind - 3], std::string(1, static_cast<char>(Row)));
  }
}

void TMarn_StitchQA::OkClick() {
  if (FClosed) return;
  // Rows count from 1 in the reply and from 0 in FSelected. With nothing clicked the 10 becomes
  // 11, which matches no right row.
  const uint8_t row = static_cast<uint8_t>(FSelected + 1);
  if (FKind != 1) {
    SendAnswer(row);
    Close();
    return;
  }
  const bool right = FCurrent < FRightAnswers.size() && FCurrent < FQuestions.size() &&
                     static_cast<int32_t>(row) == FRightAnswers[FCurrent];
  if (right) {
    ++FCurrent;
    // The next question starts unselected and with kind 1's full 15 seconds; only kind 1 gets this
    // far.
    FSelected = 10;
    FSecondsLeft = 15;
    if (FCurrent < FQuestions.size()) return;
  }
  // The right rows of the questions answered right, a 0 for every other code.
  std::string rows(FCodeCount, '\0');
  // A wrong answer to the fourth question sends three right rows and then zeros. The copy has to
  // come before Close, which empties FRightAnswers.
  for (size_t k = 0; k < FCurrent && k < rows.size(); ++k) rows[k] = static_cast<char>(FRightAnswers[k]);
  if (vr_MsgSender) vr_MsgSender->SendCommand148(14, 0, 0, rows);
  Close();
}

void TMarn_StitchQA::CancelClick() {
  if (FClosed) return;
  if (FKind == 1) {
    // Cancelling sends zeros for all codes, even if some questions were already answered right.
    if (vr_MsgSender) vr_MsgSender->SendCommand148(14, 0, 0, std::string(FCodeCount, '\0'));
  } else {
    // The no-answer value is 0 for a lantern riddle and 5, one past the last row, for kinds 3..7.
    SendAnswer(FKind == 2 ? 0 : 5);
  }
  Close();
}

void TMarn_StitchQA::Close() {
  if (vr_StitchQA == this) vr_StitchQA = nullptr;
  if (FClosed) return;
  FClosed = true;
  if (FKind == 2 && vr_GuessLightHandler) vr_GuessLightHandler->FQuizOpen = 0;
  FRightAnswers.clear();
  Visible = 0;
  if (!MenuHandler) return;
  // Modality is given up only if this window holds it, so another form's stays untouched.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->SetFormVisible(this, false);
  // Freeing is queued, not done here, because Close runs inside the window's own button handlers
  // and its Draw.
  MenuHandler->QueueFree(this);
}

void TMarn_StitchQA::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t x = MenuHandler->FMouseX, y = MenuHandler->FMouseY;
  for (int32_t i = 0; i < 4; ++i) {
    // Each row is 32 high and starts 35 below the one before, so row 1 covers Top + 185 to Top +
    // 216. A click in the gap of 3 keeps the earlier choice.
    const int32_t top = Top + 150 + 35 * i;
    if (x >= Left + 38 && x < Left + 550 && y >= top && y < top + 32) {
      FSelected = static_cast<uint8_t>(i);
      return;
    }
  }
}

void TMarn_StitchQA::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPicture, Left, Top, true);
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPicture(i == FSelected ? FChosenPicture : FRowPicture, Left + 38, Top + 155 + 35 * i, true);
  if (FCurrent < FQuestions.size()) {
    const TMarn_QuizRd& q = FQuestions[FCurrent];
    c.DrawText(2, Left + 25, Top + 40, 0, 0x0841, 0, 476, 32, std::to_string(FCurrent + 1) + "." + q.Question, true);
    static constexpr int32_t kAnswerY[4] = {150, 185, 220, 258};
    for (size_t a = 0; a < 4; ++a)
      c.DrawText(2, Left + 76, Top + kAnswerY[a], 0, 0x0841, 0, 476, 18, q.Answers[a], true);
  }
  c.DrawText(0, Left + 430, Top + 20, 0, 0xF800, 0, 348, 18, std::to_string(FSecondsLeft), true);
  // The countdown runs while the quiz is drawn.
  if (vr_NowTime - FTickMark > 1000 && FSecondsLeft > 0) {
    --FSecondsLeft;
    FTickMark = vr_NowTime;
  }
  // CancelClick sets FClosed, so the reply and the notice come once even if the window is drawn
  // again before it is freed.
  if (FSecondsLeft == 0 && !FClosed) {
    CancelClick();
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("时间到！请多加练习..."), 0);
  }
}

void TMarn_StitchQA::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
