/*
 * Runs the quiz score window, from the request for the totals to the hand-over to the prize
 * exchange. The constructor sends that request, and FTotalRight and FTotalPoints stay 0 until they
 * are filled from outside this class. Paint takes the focus again and draws either the menu or the
 * totals, as FShowScores tells. A click goes through LeftButtonDown to ChooseAt, which sets that
 * flag for good or opens the exchange with the current totals and closes this window.
 */
#include "features/events/sivo_inquire_qa.h"

#include "features/events/sivo_qa_exchange.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace inquire_qa_detail {

constexpr int32_t kInquireFont16 = 0;
constexpr uint16_t kInquireBlue = 0x001F, kInquireGreen = 0x07E0, kInquireDark = 0x0841;

// Counts bytes, not characters: a GBK character of two bytes takes 24 pixels here, an ASCII one
// 12.
int32_t TextWidth12(const std::string& Text) {
  return 12 * static_cast<int32_t>(Text.size());
}

}  // namespace inquire_qa_detail

using namespace inquire_qa_detail;

Tsivo_Inquire_QA::Tsivo_Inquire_QA() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorder(8);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("ash002");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->OnClick = [this] { CloseWindow(); };
  // The braces make a string of these two bytes; with parentheses the same numbers would mean 49
  // newlines.
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x0A});
}

// CloseWindow has already emptied the global, and a new window may be stored there before this one
// is freed, hence the comparison.
Tsivo_Inquire_QA::~Tsivo_Inquire_QA() {
  if (vr_SivoInquireQA == this) vr_SivoInquireQA = nullptr;
}

const std::string& Tsivo_Inquire_QA::MenuRow(int32_t I) {
  static const std::string kRows[2] = {GBK("1.「 查询答对题数与积分 」"), GBK("2.「 积分兑换奖品 」")};
  return kRows[I == 0 ? 0 : 1];
}

// Row 1 is 20 bytes long in GBK, so its box runs from (18, 67) to (240, 86).
TRect Tsivo_Inquire_QA::MenuRowRect(int32_t I) {
  return Rect(18, 42 + 25 * I, TextWidth12(MenuRow(I)), 61 + 25 * I);
}

void Tsivo_Inquire_QA::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The two strips, source rows 0 to 100 and 230 to 240, join at height 100, so the picture covers
  // 110 of the 240 rows in the window's bounds.
  canvas.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width, Height - 140), true);
  canvas.DrawPictureRect(Picture, Left, Top + 100, Rect(0, Height - 10, Width, Height), true);
}

void Tsivo_Inquire_QA::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  TakeFocus();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  if (FShowScores) {
    const std::string right = GBK("目前累计答对题数：") + std::to_string(FTotalRight) + GBK("题");
    const std::string points = GBK("目前累计积分：") + std::to_string(FTotalPoints) + GBK("分");
    canvas.DrawText(kInquireFont16, Left + 18, Top + 45, 0, kInquireBlue, kInquireGreen, TextWidth12(right), 16, right,
                    false);
    canvas.DrawText(kInquireFont16, Left + 18, Top + 70, 0, kInquireBlue, kInquireGreen, TextWidth12(points), 16,
                    points, false);
  } else {
    canvas.DrawText(kInquireFont16, Left + 55, Top + 20, 0, kInquireBlue, 0, 216, 12, GBK("积分查询及奖品兑换"), true);
    for (int32_t i = 0; i < 2; ++i) {
      const std::string& row = MenuRow(i);
      // The drawn box starts 3 pixels lower than the click box.
      const bool hover =
          Rect(18, 45 + 25 * i, TextWidth12(row), 61 + 25 * i).Contains(Manager.FMouseX - Left, Manager.FMouseY - Top);
      canvas.DrawText(kInquireFont16, Left + 18, Top + 45 + 25 * i, 0, hover ? kInquireBlue : kInquireDark,
                      hover ? kInquireGreen : 0, TextWidth12(row), 16, row, !hover);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_Inquire_QA::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ChooseAt(X, Y);
}

void Tsivo_Inquire_QA::ChooseAt(int32_t X, int32_t Y) {
  if (FShowScores) return;
  if (MenuRowRect(0).Contains(X - Left, Y - Top)) {
    FShowScores = 1;
    return;
  }
  if (!MenuRowRect(1).Contains(X - Left, Y - Top) || vr_SivoQAExchange) return;
  vr_SivoQAExchange = new Tsivo_QA_Exchange();
  if (MenuHandler) MenuHandler->RegisterForm(vr_SivoQAExchange);
  vr_SivoQAExchange->SetScores(FTotalRight, static_cast<int32_t>(FTotalPoints));
  CloseWindow();
}

void Tsivo_Inquire_QA::CloseWindow() {
  if (vr_SivoInquireQA == this) vr_SivoInquireQA = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window may close from its own click: it is freed once the handler is over.
  MenuHandler->QueueFree(this);
}

// Paint calls this each time it draws, so the handler is told only when the focus or the modal
// form is not already this window.
void Tsivo_Inquire_QA::TakeFocus() {
  if (!MenuHandler) return;
  if (MenuHandler->FFocus != this) MenuHandler->SetFocus(this);
  if (MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}
