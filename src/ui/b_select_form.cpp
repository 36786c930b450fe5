#include "ui/b_select_form.h"

#include <algorithm>
#include <cmath>

#include "ui/b_image.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {
constexpr int32_t kPictureHeight = 199;
constexpr int32_t kSelectRowPixels = 20;
constexpr int32_t kRowWidth = 130;
}  // namespace

TB_SelectForm::TB_SelectForm() {
  SetBounds(0, 32, 140, kPictureHeight);
  Picture = WidgetCanvas().PictureId("tolv001");
  for (int32_t i = 0; i < kRows; ++i) RowRects[i] = TRect{8, 8 + kSelectRowPixels * i, 138, 28 + kSelectRowPixels * i};
  // The thumb is created first so that it is painted last, over the track.
  Thumb = new TB_Image(this);
  UpButton = new Tvr_Button(this);
  DownButton = new Tvr_Button(this);
  Track = new TB_Image(this);
  Thumb->Picture = WidgetCanvas().PictureId("cwugon24");
  Thumb->SetBounds(140, 15, 13, 13);
  Thumb->OnMouseDown = [this](int32_t, int32_t) { ThumbDown(); };
  Thumb->OnMouseUp = [this](int32_t, int32_t) { ThumbUp(); };
  UpButton->Picture = WidgetCanvas().PictureId("cwugon22");
  UpButton->SetBounds(140, 0, 15, 15);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton->Picture = WidgetCanvas().PictureId("cwugon23");
  DownButton->SetBounds(140, 185, 15, 15);
  DownButton->OnClick = [this] { ScrollDown(); };
  Track->Picture = WidgetCanvas().PictureId("cwugon21");
  Track->SetBounds(140, 0, 15, 200);
}

void TB_SelectForm::AddItem(const std::string& Text) {
  Items.push_back(Text);
}

void TB_SelectForm::Clear() {
  Items.clear();
  TopIndex = 0;
  SelectedText.clear();
  SelectedIndex = -1;
}

std::string TB_SelectForm::GetItem(int32_t Index) const {
  return Index >= 0 && Index < Count() ? Items[Index] : std::string();
}

int32_t TB_SelectForm::IndexOf(const std::string& Text) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (Items[i] == Text) return i;
  return -1;
}

void TB_SelectForm::SelectIndex(int32_t Index) {
  if (Index < TopIndex || Index > TopIndex + kRows - 1 || Index >= Count()) return;
  SelectedIndex = Index;
  SelectedText = Items[Index];
  if (OnSelect) OnSelect();
}

void TB_SelectForm::SetListHeight(int32_t H) {
  ThumbMaxY = H + ThumbMinY - 30;
  DownButton->SetLeft(140);
  DownButton->SetTop(H);
  Track->SetBounds(140, 0, 15, H);
}

void TB_SelectForm::ThumbFollows() {
  const int32_t span = Count() - kRows;
  if (span < 0 || TopIndex > span) return;
  // With exactly nine entries there is nothing to scroll: the thumb rests at the top.
  int32_t y = ThumbMinY;
  if (span > 0) y += static_cast<int32_t>(std::nearbyint(double(TopIndex) * (ThumbMaxY - ThumbMinY) / span));
  Thumb->Top = std::min(y, ThumbMaxY);
}

void TB_SelectForm::ScrollUp() {
  if (TopIndex > 0) --TopIndex;
  ThumbFollows();
}

void TB_SelectForm::ScrollDown() {
  if (TopIndex + kRows < Count()) ++TopIndex;
  ThumbFollows();
}

void TB_SelectForm::ThumbDown() {
  ThumbDragging = 1;
  ThumbGrab = (MenuHandler ? MenuHandler->FMouseY : 0) - Top - Thumb->Top;
}

void TB_SelectForm::ThumbUp() {
  ThumbDragging = 0;
}

void TB_SelectForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // A closed list picks nothing: the press that picked and closed it goes on
  // through the routing and reaches it a second time.
  if (!Visible || Items.empty() || MenuHandler == nullptr) return;
  for (int32_t r = 0; r < kRows && TopIndex + r < Count(); ++r) {
    const TRect& rr = RowRects[r];
    const TRect screen{Left + rr.Left, Top + rr.Top, Left + rr.Right, Top + rr.Bottom};
    if (!screen.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY)) continue;
    SelectedIndex = TopIndex + r;
    SelectedText = Items[SelectedIndex];
    if (OnSelect) OnSelect();
    return;
  }
}

void TB_SelectForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (Height < kPictureHeight) {
    // A shorter list keeps the picture's bottom edge.
    c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
    c.DrawPictureRect(Picture, Left, Top + 20, TRect{0, 219 - Height, Width, kPictureHeight}, true);
  } else {
    c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
  }
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t r = 0; r < kRows && TopIndex + r < Count(); ++r) {
    const TRect& rr = RowRects[r];
    const TRect screen{Left + rr.Left, Top + rr.Top, Left + rr.Right, Top + rr.Bottom};
    const uint16_t back = screen.Contains(mx, my) ? HotBackColor : RowBackColor;
    c.DrawText(0, screen.Left, screen.Top, 0, TextColor, back, kRowWidth, kSelectRowPixels, Items[TopIndex + r], true);
  }
  if (ThumbDragging) {
    int32_t y = my - ThumbGrab - Top;
    y = std::max(y, ThumbMinY);
    y = std::min(y, ThumbMaxY);
    Thumb->Top = y;
    const int32_t span = Count() - kRows;
    if (span >= 0 && ThumbMaxY != ThumbMinY)
      TopIndex = static_cast<uint16_t>(std::nearbyint(double(y - ThumbMinY) / (ThumbMaxY - ThumbMinY) * span));
  }
}

void TB_SelectForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (GetBoundsRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

Tvr_GrBasic* SelectPopupClick(Tvr_MenuHandler& Manager, platform::MouseButton Button, TShiftState Shift, int32_t X,
                              int32_t Y) {
  Tvr_GrBasic* h = Manager.HoverControl();
  const bool left = Button == platform::MouseButton::Left;
  // The list is hidden without the window manager's hiding, which would
  // forget the hover: the press goes on through the routing with the list
  // still under the mouse, so that it does not fall through to the map.
  auto close = [&Manager] {
    Tvr_GrBasic* open = Manager.FOpenPopup;
    if (open == nullptr) return;
    open->SetVisible(false);
    Manager.CancelShow(open);
    Manager.FOpenPopup = nullptr;
  };
  if (auto* list = dynamic_cast<TB_SelectForm*>(h)) {
    if (left) list->LeftButtonDown(Shift, X, Y);
    close();
    return left ? list : nullptr;
  }
  if (dynamic_cast<Tvr_Button*>(h) != nullptr || dynamic_cast<TB_Image*>(h) != nullptr) {
    if (!left) return nullptr;
    h->LeftButtonDown(Shift, X, Y);
    // A picture control reports its release as well (the list's thumb ends
    // its drag there): it takes the focus now, so that the release reaches
    // it even when a modal window that does not hold the list stops the
    // rest of the routing.
    if (dynamic_cast<TB_Image*>(h) != nullptr) Manager.FocusHoverControl();
    return h;
  }
  close();
  return nullptr;
}
