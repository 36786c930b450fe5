/*
 * Draws a paged list of fighters beside the chosen one's figure, and turns clicks into a new page
 * or a new choice. ClickAt changes FPage and FChosen, and Paint reads them afresh through the
 * virtual functions that supply names, values and looks. FChosen holds a fighter's number, not a
 * row, so turning the page leaves the choice and its figure alone. Dismiss hides the window and
 * hands it to the menu handler to be freed.
 */
#include "features/events/fighter_pick_form.h"

#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace fighter_pick_detail {

constexpr int32_t kPickFont16 = 0, kPickFont24 = 2;
constexpr uint16_t kPickYellow = 0xFFE0, kPickRed = 0xF800, kPickWhite = 0xFFFF, kPickGreen = 0x07E0;
constexpr uint16_t kPickTechnique = 0xFD55;
constexpr int32_t kPickRowLeft = 80, kPickRowTop = 80, kPickRowStep = 25, kPickRowHeight = 16;
constexpr int32_t kPickValueLeft = 190;
constexpr int32_t kArrowPixels = 25;

}  // namespace fighter_pick_detail

using namespace fighter_pick_detail;

TFighterPickForm::TFighterPickForm() {
  SetBounds(100, 60, 599, 422);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("merc02");
  FPreviousPicture = canvas.PictureId("map013");
  FNextPicture = canvas.PictureId("map014");
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = canvas.PictureId("saf001");
  FOkButton->SetBounds(165, 350, 56, 30);
  // OkClick and CloseWindow are pure virtual here: a lambda that runs on a later click may use
  // them, but a direct call in this constructor would fail, as the derived part is not built yet.
  FOkButton->OnClick = [this] { OkClick(); };
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->Picture = canvas.PictureId("saf002");
  FCloseButton->SetBounds(365, 350, 56, 30);
  FCloseButton->OnClick = [this] { CloseWindow(); };
  FFigureTick = vr_NowTime;
}

std::string TFighterPickForm::PageText() const {
  return std::to_string(FPage) + "/" + std::to_string(PageCount());
}

TRect TFighterPickForm::RowRect(int32_t I) const {
  const int32_t n = FighterAt(FPage, I);
  if (n == 0) return TRect{};
  // Sixteen pixels for each byte of the name: 4 bytes make a row 64 wide. With the window at (100,
  // 60), row 1 then covers x 180 to 244 and y 165 to 181.
  const int32_t width = 16 * static_cast<int32_t>(FighterName(n).size());
  const int32_t top = Top + kPickRowTop + kPickRowStep * I;
  return TRect{Left + kPickRowLeft, top, Left + kPickRowLeft + width, top + kPickRowHeight};
}

void TFighterPickForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const TRect frame{0, 0, kArrowPixels, kArrowPixels};
  // Arrows, page number and figure stand at fixed screen positions, while background and rows
  // follow Left and Top; a moved window needs those positions changed too.
  canvas.DrawPictureRect(FPreviousPicture, kPreviousPage.Left, kPreviousPage.Top, frame, true);
  canvas.DrawPictureRect(FNextPicture, kNextPage.Left, kNextPage.Top, frame, true);
  canvas.DrawText(kPickFont16, 586, 155, 0, kPickWhite, 0, 40, 12, PageText(), true);
}

void TFighterPickForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  DrawDetails();
  DrawList(Manager);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TFighterPickForm::DrawList(Tvr_MenuHandler& Manager) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t i = 1; i <= kRowsPerPage; ++i) {
    const int32_t n = FighterAt(FPage, i);
    if (n == 0) continue;
    const TRect row = RowRect(i);
    const std::string& name = FighterName(n);
    const uint16_t colour = row.Contains(Manager.FMouseX, Manager.FMouseY) ? kPickRed : kPickYellow;
    canvas.DrawText(kPickFont16, row.Left, row.Top, 0, colour, 0, row.Right - row.Left, 12, name, true);
    canvas.DrawText(kPickFont16, Left + kPickValueLeft, row.Top, 0, kPickWhite, 0, 100, 12, RowValue(n), true);
    if (n == FChosen)
      canvas.DrawText(kPickFont16, row.Left, row.Top, 0, kPickRed, 0, row.Right - row.Left, 12, name, true);
  }
  DrawHeading();
  // One step at most per paint, 0 to 6 and round again; after a long pause the figure goes on from
  // its next step instead of catching up.
  if (vr_NowTime - FFigureTick > kFigureStepMs) {
    FFigureStep = static_cast<uint8_t>((FFigureStep + 1) % kFigureSteps);
    FFigureTick = vr_NowTime;
  }
  canvas.DrawSpecialFrame(525, 300, TRect{}, FighterLook(FChosen), 1, 4, FFigureStep);
  DrawFigureLines();
}

void TFighterPickForm::DrawChosenLines(const std::string& Name, const std::string& Technique) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // Twelve pixels per byte, so a two-byte GBK character gets the 24 pixels of this font.
  canvas.DrawText(kPickFont24, 390, 170, 0, kPickGreen, 0, 12 * static_cast<int32_t>(Name.size()), 20, Name, true);
  canvas.DrawText(kPickFont24, 460, 340, 0, kPickTechnique, 0, 12 * static_cast<int32_t>(Technique.size()), 20,
                  Technique, true);
  canvas.DrawText(kPickFont16, 400, 320, 0, kPickTechnique, 0, 96, 20, GBK("比武特技"), true);
}

void TFighterPickForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ClickAt(X, Y);
}

void TFighterPickForm::ClickAt(int32_t X, int32_t Y) {
  const int32_t pages = PageCount();
  // With 3 pages, next on page 3 gives 1 and previous on page 1 gives 3. The row test below
  // already uses the new page.
  if (kNextPage.Contains(X, Y))
    FPage = static_cast<uint8_t>(FPage >= pages ? 1 : FPage + 1);
  else if (kPreviousPage.Contains(X, Y))
    FPage = static_cast<uint8_t>(FPage <= 1 ? pages : FPage - 1);
  for (int32_t i = 1; i <= kRowsPerPage; ++i) {
    if (!RowRect(i).Contains(X, Y)) continue;
    FChosen = static_cast<uint8_t>(FighterAt(FPage, i));
    return;
  }
}

void TFighterPickForm::Dismiss() {
  Visible = 0;
  // Without a handler the window is only hidden, not queued to be freed.
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  // The window may close from its own button: it is freed once the handler is over.
  MenuHandler->QueueFree(this);
}
