/*
 * Runs a four-choice question window whose visibility, mark and finished flag decide what its
 * buttons do. ShowQuestion and ShowSummary fill the same text fields and show the window; a click
 * moves the mark, and SubmitAnswer turns the mark into a request and hides the window. While
 * visible, Paint claims focus and modality again on each pass. Quit and a finished SubmitAnswer
 * both end in CloseWindow, which queues the window for freeing and empties the global.
 */
#include "features/events/sivo_stitch_qa.h"

#include "base/message_sink.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace stitch_qa_detail {

constexpr int32_t kStitchFont16 = 0, kStitchFont24 = 2;
constexpr uint16_t kStitchTextColour = 0x0841;
// Around the close button a warning tells that closing forfeits.
constexpr TRect kStitchForfeitHintArea = {370, -30, 570, 80};

// Text kept to Bytes bytes without splitting a character.
std::string StitchQaCut(const std::string& Text, size_t Bytes) {
  // GbkCutPoint supplies the length, so a two-byte character at the limit is dropped whole and not
  // halved.
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

}  // namespace stitch_qa_detail

using namespace stitch_qa_detail;

Tsivo_StitchQA::Tsivo_StitchQA() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorder(8);
  LoadFrame3();
  Visible = 0;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("ash006");
  FMarkPicture = canvas.PictureId("ash009");
  FMarkedPicture = canvas.PictureId("ash010");

  FAnswerButton = MakeChild<Tvr_Button>(this);
  FAnswerButton->Picture = canvas.PictureId("Buy002");
  FAnswerButton->SetBounds(110, 315, 56, 30);
  FAnswerButton->OnClick = [this] { SubmitAnswer(); };

  FSecondButton = MakeChild<Tvr_Button>(this);
  FSecondButton->Picture = canvas.PictureId("Buy003");
  FSecondButton->SetBounds(300, 315, 56, 30);
  FSecondButton->OnClick = [this] { ShowNotOver(); };

  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(460, 5, 16, 16);
  FCloseButton->OnClick = [this] { Quit(); };
}

Tsivo_StitchQA::~Tsivo_StitchQA() {
  // The comparison matters because freeing is delayed: a newer window may have taken the global
  // since this one was closed, and it must stay registered.
  if (vr_SivoStitchQA == this) vr_SivoStitchQA = nullptr;
}

void Tsivo_StitchQA::ShowQuestion(const std::string& Question, const std::array<std::string, 4>& Answers) {
  SetVisible(true);
  // The limits 100 and 30 equal the capacities of the ShortString fields, so the cut is made here
  // on a character boundary.
  FQuestion.assign(StitchQaCut(Question, 100));
  for (size_t i = 0; i < FAnswerLines.size(); ++i) FAnswerLines[i].assign(StitchQaCut(Answers[i], 30));
}

void Tsivo_StitchQA::ShowSummary(const std::string& Title, const std::array<std::string, 4>& Lines) {
  SetVisible(true);
  // From here on the answer button only closes and Draw leaves out the marks. Nothing in this
  // class sets the flag back.
  FFinished = 1;
  FQuestion.assign(StitchQaCut(Title, 100));
  for (size_t i = 0; i < FAnswerLines.size(); ++i) FAnswerLines[i].assign(StitchQaCut(Lines[i], 30));
}

TRect Tsivo_StitchQA::AnswerRowRect(int32_t R) {
  // Rows are 32 high in steps of 35, so 3 pixels between them belong to no row: row 0 covers 150
  // to 182, row 1 starts at 185.
  return Rect(38, 150 + 35 * R, 550, 182 + 35 * R);
}

void Tsivo_StitchQA::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(kStitchFont24, Left + 25, Top + 40, 0, kStitchTextColour, 0, 476, 32, FQuestion.view(), true);
  static constexpr int32_t kAnswerTops[4] = {150, 185, 220, 258};
  for (size_t i = 0; i < FAnswerLines.size(); ++i)
    canvas.DrawText(kStitchFont24, Left + 76, Top + kAnswerTops[i], 0, kStitchTextColour, 0, 476, 18,
                    FAnswerLines[i].view(), true);
  // The mouse is made relative to the window first; the area starts at -30, so the hint also
  // appears a little above the window.
  if (MenuHandler && kStitchForfeitHintArea.Contains(MenuHandler->FMouseX - Left, MenuHandler->FMouseY - Top))
    canvas.DrawText(kStitchFont16, Left + 360, Top + 33, 0, 0xFFFF, 0xF800, 250, 18,
                    GBK("若点选 「 X 」,即视同放弃比赛！"), false);
  if (FFinished) return;
  // kNoAnswer (10) equals no row number, so a fresh window draws four unmarked rows.
  for (int32_t row = 0; row < 4; ++row)
    canvas.DrawPicture(row == FSelected ? FMarkedPicture : FMarkPicture, Left + 38, Top + 155 + 35 * row, true);
}

void Tsivo_StitchQA::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  TakeFocus();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_StitchQA::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  SelectAnswerAt(X, Y);
}

void Tsivo_StitchQA::SelectAnswerAt(int32_t X, int32_t Y) {
  for (int32_t r = 0; r < 4; ++r) {
    // A click outside the four rows falls through the loop and leaves the earlier mark as it was.
    if (!AnswerRowRect(r).Contains(X - Left, Y - Top)) continue;
    FSelected = static_cast<uint8_t>(r);
    return;
  }
}

void Tsivo_StitchQA::SubmitAnswer() {
  if (FFinished) {
    CloseWindow();
    return;
  }
  // The mark goes out counted from 1: rows 0..3 send 1..4.
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x09, static_cast<char>(FSelected + 1)});
  SetVisible(false);
}

void Tsivo_StitchQA::ShowNotOver() {
  vd::RaiseNotice(GBK("「智力大挑战活动尚未结束」"), 0);
}

void Tsivo_StitchQA::Quit() {
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x20});
  vd::RaiseNotice(GBK("结束「智力大挑战活动」"), 0);
  if (vr_Role1) vr_Role1->FQuizEvent = 0;
  CloseWindow();
}

// The window is queued and not deleted here, since this runs inside the click handler of one of
// its own buttons.
void Tsivo_StitchQA::CloseWindow() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueFree(this);
  }
  if (vr_SivoStitchQA == this) vr_SivoStitchQA = nullptr;
}

void Tsivo_StitchQA::TakeFocus() {
  if (!MenuHandler) return;
  // Paint calls this again and again, so focus and modality are set only when something else holds
  // them.
  if (MenuHandler->FFocus != FAnswerButton) MenuHandler->SetFocus(FAnswerButton);
  if (MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}
