/*
 * Lets the player trade quiz points for a number of one prize, chosen from a grid of costs. FPrize
 * and FQuantity hold the choice; the quantity can be typed in the editor or stepped with the
 * arrows, and both ways keep field and text in step. Draw calls CheckQuantity on each pass, which
 * reads the text back and withdraws a quantity the points do not cover. Exchange then sends the
 * stored values and closes the window.
 */
#include "features/events/sivo_qa_exchange.h"

#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace qa_exchange_detail {

constexpr int32_t kExchangeFont16 = 0, kExchangeFont24 = 2;
constexpr uint16_t kExchangeBlue = 0x001F, kExchangeGreen = 0x07E0;
// The arrows' normal and pressed looks: two 11 x 11 frames side by side.
constexpr TRect kExchangeArrowNormal = {0, 0, 11, 11};
constexpr TRect kExchangeArrowPressed = {11, 0, 22, 11};

// An unknown id gives an empty name, so Paint shows bare "<<>>" for it instead of failing.
std::string ExchangeItemName(uint16_t ItemId) {
  const Item3Record* record = FindItemRecord(ItemId);
  return record ? record->Name.str() : std::string();
}

}  // namespace qa_exchange_detail

using namespace qa_exchange_detail;

Tsivo_QA_Exchange::Tsivo_QA_Exchange() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorder(8);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("clrball3");
  FChoicePicture = canvas.PictureId("ash007");
  FChosenPicture = canvas.PictureId("ash008");
  FUpPicture = canvas.PictureId("lottery2");
  FDownPicture = canvas.PictureId("lottery3");
  FBoxPicture = canvas.PictureId("Life05");

  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(470, 0, 16, 16);
  FCloseButton->OnClick = [this] { CloseWindow(); };

  FExchangeButton = MakeChild<Tvr_Button>(this);
  FExchangeButton->Picture = canvas.PictureId("famark24");
  FExchangeButton->SetBounds(400, 345, 70, 30);
  FExchangeButton->OnClick = [this] { Exchange(); };

  FQuantityEditor = MakeChild<Tvr_Editor>(this);
  FQuantityEditor->SetBounds(82, 345, 80, 32);
  // CheckQuantity counts on this limit: four digits reach 9999 at most, which fits the 16-bit
  // quantity.
  FQuantityEditor->SetMaxLength(4);
  FQuantityEditor->SetFontColor(0xFFE0);
  FQuantityEditor->SetBackColor(0);
  FQuantityEditor->SetText("0");
}

Tsivo_QA_Exchange::~Tsivo_QA_Exchange() {
  // CloseWindow clears the global ahead of the actual freeing, so it may by now point to a newer
  // window, which must stay registered.
  if (vr_SivoQAExchange == this) vr_SivoQAExchange = nullptr;
}

// The quantity is not tested against the new points here; the next Draw does that through
// CheckQuantity.
void Tsivo_QA_Exchange::SetScores(uint32_t Right, int32_t Points) {
  FTotalRight = Right;
  FTotalPoints = Points;
}

// Six prizes to a row, relative to the window, so callers add or subtract Left and Top. Prize 8 is
// column 2, row 1 and gets (180, 60) to (191, 69).
TRect Tsivo_QA_Exchange::PrizeRect(int32_t P) {
  const int32_t c = P % 6, r = P / 6;
  return Rect(30 + 75 * c, 40 + 20 * r, 41 + 75 * c, 49 + 20 * r);
}

bool Tsivo_QA_Exchange::IsDigits(const std::string& Text) {
  return IsAsciiDigits(Text);
}

void Tsivo_QA_Exchange::CheckQuantity() {
  const std::string& text = FQuantityEditor->Text;
  // An empty field keeps the former quantity, so the player can clear it and type anew; ClickAt
  // and Exchange therefore test for empty text themselves.
  if (!text.empty()) {
    if (IsDigits(text)) {
      // At most four digits: the editor's limit keeps the value in range.
      FQuantity = static_cast<uint16_t>(std::stoul(text.substr(0, 4)));
    } else {
      // A single character that is no digit discards the whole entry.
      FQuantity = 0;
      FTotalCost = 0;
      FQuantityEditor->SetText("0");
    }
  }
  FTotalCost = QuizPrizeCosts[FPrize] * FQuantity;
  // A quantity that costs too much falls to 0 and is not cut to what is affordable: with 100
  // points and a cost of 30, typing 4 needs 120 and gives 0, not 3.
  if (FTotalCost > FTotalPoints || FTotalPoints < 0) {
    FQuantity = 0;
    FTotalCost = 0;
    FQuantityEditor->SetText("0");
  }
}

void Tsivo_QA_Exchange::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(kExchangeFont24, Left + 180, Top + 12, 1, 0xFC00, 0, 250, 30, GBK("积分兑换选单"), true);
  for (int32_t p = 0; p < kQuizPrizeCount; ++p) {
    const TRect box = PrizeRect(p);
    const std::string cost = std::to_string(QuizPrizeCosts[static_cast<size_t>(p)]);
    canvas.DrawPicture(FChoicePicture, Left + box.Left, Top + box.Top, true);
    canvas.DrawText(kExchangeFont16, Left + box.Left + 15, Top + box.Top, 0, kExchangeBlue, kExchangeGreen,
                    20 * static_cast<int32_t>(cost.size()), 16, cost, false);
  }
  // Painted over the plain box that the loop has already drawn for this prize.
  const TRect chosen = PrizeRect(FPrize);
  canvas.DrawPicture(FChosenPicture, Left + chosen.Left, Top + chosen.Top, true);
  // Must run before the texts below, which print the remaining points from FTotalCost.
  CheckQuantity();
  canvas.DrawPictureRect(FBoxPicture, 240, 420, Rect(50, 5, 100, 21), true);
  const std::string points = GBK("目前累计积分：") + std::to_string(FTotalPoints) + GBK("  兑换后剩余：") +
                             std::to_string(FTotalPoints - FTotalCost);
  canvas.DrawText(kExchangeFont16, Left + 30, Top + 340, 0, kExchangeBlue, kExchangeGreen, 350, 16, points, false);
  const std::string cost = std::to_string(QuizPrizeCosts[FPrize]);
  canvas.DrawText(kExchangeFont16, Left + 30, Top + 360, 0, 0xFFFF, 0xF800, 30, 16, cost, false);
  canvas.DrawText(kExchangeFont16, Left + 70, Top + 360, 0, kExchangeBlue, 0, 30, 16, "X", true);
  canvas.DrawText(kExchangeFont16, Left + 145, Top + 360, 0, kExchangeBlue, 0, 30, 16, GBK("份"), true);
  // Drawing the normal look on each pass also ends the pressed look that ClickAt paints.
  canvas.DrawPictureRect(FUpPicture, kUpArrow.Left, kUpArrow.Top, kExchangeArrowNormal, true);
  canvas.DrawPictureRect(FDownPicture, kDownArrow.Left, kDownArrow.Top, kExchangeArrowNormal, true);
}

void Tsivo_QA_Exchange::ShowPrizeItem(int32_t I) {
  if (I < 0 || I >= 6) return;
  const uint16_t item = QuizPrizeItems[FPrize][static_cast<size_t>(I)];
  if (item == 0) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawLargeItemPicture(Left + 250, Top + 140, item);
  const Item3Record* record = FindItemRecord(item);
  if (record)
    canvas.DrawText(kExchangeFont16, Left + 375, Top + 150, 1, 0xFFE0, 0, 112, 16, record->Description.view(), true);
}

void Tsivo_QA_Exchange::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // Slot 0 is the one described when the mouse is over none of the items.
  int32_t shown = 0;
  for (int32_t i = 0; i < 6; ++i) {
    const uint16_t item = QuizPrizeItems[FPrize][static_cast<size_t>(i)];
    // Positions depend on i, so an empty slot leaves a gap and the others stay in place.
    if (item == 0) continue;
    const std::string line = "<<" + ExchangeItemName(item) + ">>";
    canvas.DrawItemIcon(180, 195 + 36 * i, item, true);
    canvas.DrawText(kExchangeFont16, 217, 205 + 36 * i, 0, 0xF81F, 0, 300, 16, line, true);
    // The zone covers icon and text and grows 8 pixels per byte: a name of 8 bytes makes a line of
    // 12 and ends at 328.
    if (Rect(180, 195 + 36 * i, 232 + 8 * static_cast<int32_t>(line.size()), 231 + 36 * i)
            .Contains(Manager.FMouseX, Manager.FMouseY))
      shown = i;
  }
  ShowPrizeItem(shown);
  // Focus and modality are taken back on each pass if something else holds them, so typing keeps
  // reaching the quantity field.
  if (Manager.FFocus != FQuantityEditor) Manager.SetFocus(FQuantityEditor);
  if (Manager.FModalForm != this) Manager.SetModal(true, this);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_QA_Exchange::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ClickAt(X, Y);
}

void Tsivo_QA_Exchange::ClickAt(int32_t X, int32_t Y) {
  // The boxes are relative to the window, so the click is shifted first, while the arrow
  // rectangles below are compared with screen coordinates directly. The choice comes before the
  // cost is read, so the new prize's cost applies.
  for (int32_t p = 0; p < kQuizPrizeCount; ++p)
    if (PrizeRect(p).Contains(X - Left, Y - Top)) FPrize = static_cast<uint8_t>(p);
  const int32_t cost = QuizPrizeCosts[FPrize];
  if (kUpArrow.Contains(X, Y)) {
    WidgetCanvas().DrawPictureRect(FUpPicture, kUpArrow.Left, kUpArrow.Top, kExchangeArrowPressed, true);
    // CheckQuantity kept the old number behind the empty field; counting has to restart from what
    // the player sees.
    if (FQuantityEditor->Text.empty()) FQuantity = 0;
    // Steps up when one more is still covered: with 100 points at 30 each, 2 becomes 3 (90), but 3
    // stays because 4 would need 120.
    if (FTotalPoints >= (FQuantity + 1) * cost) {
      ++FQuantity;
      FQuantityEditor->SetText(std::to_string(FQuantity));
    }
  }
  if (kDownArrow.Contains(X, Y)) {
    WidgetCanvas().DrawPictureRect(FDownPicture, kDownArrow.Left, kDownArrow.Top, kExchangeArrowPressed, true);
    if (FQuantityEditor->Text.empty()) FQuantity = 0;
    // Stops at 0, as the unsigned quantity would otherwise wrap to 65535.
    if (FQuantity > 0) {
      --FQuantity;
      FQuantityEditor->SetText(std::to_string(FQuantity));
    }
  }
}

void Tsivo_QA_Exchange::Exchange() {
  // A refusal leaves the window open so that a quantity can still be entered.
  if (FQuantity == 0 || FQuantityEditor->Text.empty()) {
    vd::RaiseNotice(GBK("未选择需兑换的数量！"), 0);
    return;
  }
  // The prize is identified by its cost, not by its place in the grid, followed by the quantity.
  // The total is not sent.
  if (vr_Commute)
    vr_Commute->QueueMessage(std::string{0x31, 0x0B} + WordToLEStr(QuizPrizeCosts[FPrize]) + WordToLEStr(FQuantity));
  CloseWindow();
}

void Tsivo_QA_Exchange::CloseWindow() {
  // Done before the handler test, so the global is emptied even when there is no handler to queue
  // the freeing.
  if (vr_SivoQAExchange == this) vr_SivoQAExchange = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window may close from its own button: it is freed once the handler is over.
  MenuHandler->QueueFree(this);
}
