/*
 * Shows a prompt with an edit box and a pop-up list, and hands the player's answer to a callback.
 * AskText stores the callback, focuses the box and makes the form modal; OkClick or CancelClick
 * then answers and goes through Close. The pop-up holds no names itself: it draws from its owner's
 * Suggestions and sends a clicked row back through PickSuggestion, which fills the edit box.
 * Whoever changes Suggestions must call SetItemCount afterwards, since the pop-up keeps its own
 * count for scrolling.
 */
#include "ui/marn_text_input_form.h"

#include <array>

#include "app/game_set.h"
#include "base/look_up_items.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

TMarn_TextInputForm* vr_MarnTextInputForm = nullptr;
TMarn_TextInputForm::TSuggestionSource TMarn_TextInputForm::SuggestionSource;

namespace {
using widget_colour::kDarkText;
}  // namespace

// --- Suggestion pop-up -----------------------------------------------------------------

TMarn_TextInputPop::TMarn_TextInputPop(TMarn_TextInputForm* AOwner) : Owner(AOwner) {
  SetBounds(90, 50, 140, 199);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("tolv001");
  TrackPicture = c.PictureId("ash011");
  UpButton = new Tvr_Button(this);
  UpButton->Picture = c.PictureId("npg001");
  UpButton->SetBounds(122, 4, 15, 15);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tvr_Button(this);
  DownButton->Picture = c.PictureId("npg002");
  DownButton->SetBounds(122, 180, 15, 15);
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tvr_ScrollButton(this);
  Thumb->Axis = 1;
  Thumb->Picture = c.PictureId("scr005");
  Thumb->SetBounds(125, kThumbMin, 10, 10);
  Thumb->MinPos = kThumbMin;
  Thumb->MaxPos = kThumbMax;
  Thumb->OnMove = [this] { ThumbMoved(); };
  // Whole-row rounding can leave the dragged thumb between two steps, so releasing it snaps it to
  // the place that belongs to TopRow.
  Thumb->OnRelease = [this] { UpdateThumb(); };
}

// Uses the current TopRow, so a caller that resets the scroll does that first. From the top, 5
// names give 5 rows and 12 names give 8.
void TMarn_TextInputPop::SetItemCount(int32_t N) {
  ItemCount = N;
  RowsShown = N < TopRow + kRows ? N : kRows;
}

void TMarn_TextInputPop::ScrollUp() {
  if (TopRow < 1) return;
  --TopRow;
  UpdateThumb();
}

void TMarn_TextInputPop::ScrollDown() {
  // The last allowed TopRow fills the final page: 28 names stop at 20, showing entries 20 to 27.
  // With 8 names or fewer the limit is zero or negative, so the list stays put.
  if (TopRow >= ItemCount - kRows) return;
  ++TopRow;
  UpdateThumb();
}

void TMarn_TextInputPop::ThumbMoved() {
  if (ItemCount <= kRows) return;
  // Maps the thumb's 148 pixels of travel onto the hidden rows, rounding down. With 28 names and
  // Top at 94, 20 * 74 / 148 gives TopRow 10.
  TopRow = (ItemCount - kRows) * (Thumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
}

void TMarn_TextInputPop::UpdateThumb() {
  // The inverse of ThumbMoved: TopRow 10 of 28 names gives 20 + 148 * 10 / 20 = 94. The test for a
  // short list also prevents a division by zero at exactly 8 names.
  Thumb->Top = ItemCount <= kRows ? kThumbMin : kThumbMin + (kThumbMax - kThumbMin) * TopRow / (ItemCount - kRows);
}

TRect TMarn_TextInputPop::RowRect(int32_t i) const {
  const TPoint o = GetClientOrigin();
  // Rows are 16 pixels high at a pitch of 20: row 0 spans 22 to 38 below the origin and row 1
  // spans 42 to 58.
  return TRect{o.X + 5, o.Y + 22 + 20 * i, o.X + 132, o.Y + 38 + 20 * i};
}

void TMarn_TextInputPop::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const TPoint o = GetClientOrigin();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, o.X + 125, o.Y + 20, TRect{0, 0, 10, 150}, true);
  c.DrawPictureRect(TrackPicture, o.X + 125, o.Y + 170, TRect{0, 286, 10, 296}, true);
  const auto* list = Owner ? Owner->Suggestions.get() : nullptr;
  // The owner drops its list in Close, but the pop-up lives on until the form is destroyed.
  if (list == nullptr) return;
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t e = TopRow + i;
    if (e < 0 || e >= static_cast<int32_t>(list->size())) break;
    const TRect r = RowRect(i);
    const bool hot = r.Contains(mx, my);
    c.DrawText(0, r.Left, r.Top, 0, hot ? 0x07E0 : 0x001F, hot ? 0xF800 : 0, 128, 15, (*list)[e], !hot);
  }
}

void TMarn_TextInputPop::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TMarn_TextInputPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < RowsShown; ++i)
    if (RowRect(i).Contains(X, Y)) {
      // Rows count from the top of the visible page, so row 2 with TopRow 10 picks entry 12.
      if (Owner) Owner->PickSuggestion(TopRow + i);
      return;
    }
}

// --- Prompt -------------------------------------------------------------------------------

TMarn_TextInputForm::TMarn_TextInputForm(uint8_t AKind) : Kind(AKind) {
  SetBounds(300, 170, 254, 240);
  SetBorder(8);
  LoadFrame3();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("ash002");
  EditBox = new Tvr_Editor(this);
  EditBox->SetBounds(43, 120, 150, 32);
  EditBox->SetFontColor(0xFFE0);
  EditBox->CaretPicture = c.PictureId("crt007");
  EditBox->Picture = c.PictureId("yes003");
  EditBox->SetMaxLength(Kind == 4 ? 30 : 16);
  EditBox->OnEnter = [this](auto&&...) { OkClick(); };
  ListButton = new Tvr_Button(this);
  ListButton->Picture = c.PictureId("ivt005");
  ListButton->SetBounds(182, 126, 17, 20);
  ListButton->OnClick = [this] { ShowSuggestions(); };
  OkButton = new Tvr_Button(this);
  OkButton->Picture = c.PictureId("yes001");
  OkButton->SetBounds(55, 180, 48, 20);
  OkButton->SetFontColor(0xFFE0);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Tvr_Button(this);
  CancelButton->Picture = c.PictureId("yes002");
  CancelButton->SetBounds(137, 180, 48, 20);
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->OnClick = [this] { CancelClick(); };
  // Must exist before FillSuggestions, which does nothing without it.
  Suggestions = std::make_unique<std::vector<std::string>>();
  Pop = new TMarn_TextInputPop(this);
  if (MenuHandler) MenuHandler->RegisterForm(Pop);
  FillSuggestions();
  Pop->SetItemCount(static_cast<int32_t>(Suggestions->size()));
}

TMarn_TextInputForm::~TMarn_TextInputForm() {
  delete Pop;  // the window manager forgets it as it goes
  if (vr_MarnTextInputForm == this) vr_MarnTextInputForm = nullptr;
}

int32_t TMarn_TextInputForm::PromptX() const {
  const int32_t n = static_cast<int32_t>(Prompt.size());
  // Centres short prompts by adding 4 pixels, half of an 8-pixel byte cell, for each byte missing
  // from 20. A prompt of 8 bytes starts at 66; one of 20 or more starts at 18.
  return n < 20 ? 18 + 4 * (20 - n) : 18;
}

void TMarn_TextInputForm::AskText(const std::string& APrompt, TTextEvent Handler) {
  EditBox->SetAlignment(0);
  EditBox->SetNumberMode(0);
  EditBox->SetText("");
  if (MenuHandler) MenuHandler->SetFocus(EditBox);
  // Replaces a handler that is still waiting; the earlier one is not called.
  OnText = std::move(Handler);
  Prompt = APrompt;
  OkButton->Frame = 0;
  if (!MenuHandler) return;
  // Asked again while it waits, the prompt takes the new question in place
  // of the old one instead of cancelling itself (which would close it).
  MenuHandler->EndModalOf(this);
  MenuHandler->SetModal(true, this);
}

void TMarn_TextInputForm::FillSuggestions() {
  if (!Suggestions) return;
  // Cleared first, so kind 0, a missing game set or an unset source leaves the list empty, not
  // stale.
  Suggestions->clear();
  switch (Kind) {
    case 0:
      break;
    case 2:
      if (vr_GameSet) *Suggestions = vr_GameSet->FriendNames;
      break;
    case 4:
      // The auction query's look-up history.
      *Suggestions = ReadLookUpItems();
      break;
    default:
      if (SuggestionSource) *Suggestions = SuggestionSource(Kind, Tab);
      break;
  }
}

void TMarn_TextInputForm::ShowSuggestions() {
  Pop->PopupAt(Left + 51, Top + 153);
  // The other kinds keep the list they already have; places are read afresh because the tab may
  // have changed.
  if (Kind != 5) return;
  Pop->TopRow = 0;
  FillSuggestions();
  // Puts the tab's first place into the edit box; an empty list leaves the text as it was.
  PickSuggestion(0);
  Pop->SetItemCount(static_cast<int32_t>(Suggestions->size()));
}

void TMarn_TextInputForm::PickSuggestion(int32_t Index) {
  if (!Suggestions || Index < 0 || Index >= static_cast<int32_t>(Suggestions->size())) return;
  EditBox->SetText((*Suggestions)[Index]);
}

void TMarn_TextInputForm::OkClick() {
  const std::string text = EditBox->Text;
  TTextEvent handler = OnText;  // the form is on its way out when the handler runs
  Close();
  if (handler) handler(true, text);
}

void TMarn_TextInputForm::CancelClick() {
  // Unlike in OkClick, the handler hears the answer before the form closes. ReleaseModal comes
  // this way too.
  if (OnText) OnText(false, std::string());
  Close();
}

void TMarn_TextInputForm::Close() {
  // The missing list marks a prompt already closed, so a second call cannot queue the form for
  // freeing twice.
  if (!Suggestions) return;
  Suggestions.reset();
  if (vr_MarnTextInputForm == this) vr_MarnTextInputForm = nullptr;
  if (MenuHandler == nullptr) return;
  MenuHandler->SetModal(false, this);
  // Hidden before it is unregistered, because SetFormVisible changes the visibility of registered
  // windows only.
  MenuHandler->SetFormVisible(Pop, false);
  MenuHandler->UnregisterForm(Pop);
  MenuHandler->SetFormVisible(this, false);
  // Freed later by ProcessQueues, since Close may be running inside a handler of one of this
  // form's own buttons.
  MenuHandler->QueueFree(this);
}

namespace {
const std::array<std::string, 6>& PlaceTabCaptions() {
  static const std::array<std::string, 6> captions = {GBK("城镇"),     GBK("门派"),     GBK("总坛"),
                                                      GBK("练功山洞"), GBK("著名地点"), GBK("(不分类)")};
  return captions;
}
// Screen positions, in the order of the captions, matching the form's place at 300, 170; moving
// the form means moving these too.
constexpr std::array<TPoint, 6> kPlaceTabPoints = {TPoint{327, 226}, TPoint{370, 226}, TPoint{413, 226},
                                                   TPoint{456, 226}, TPoint{350, 256}, TPoint{456, 256}};
}  // namespace

TRect TMarn_TextInputForm::TabRect(int32_t i) {
  const TPoint p = kPlaceTabPoints[i];
  // Eight pixels for each GBK byte: a caption of two Chinese characters has 4 bytes and is 32
  // pixels wide. The index is not checked, so it must be 0 to 5.
  return Bounds(p.X, p.Y, 8 * static_cast<int32_t>(PlaceTabCaptions()[i].size()), 14);
}

void TMarn_TextInputForm::DrawListTabs() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 0; i < 6; ++i) {
    const TRect r = TabRect(i);
    int32_t fore = kDarkText, back = 0;
    // Tested before the mouse, so the current tab keeps its own colours while hovered.
    if (i == Tab) {
      fore = 0x001F;
      back = 0x07E0;
    } else if (r.Contains(mx, my)) {
      fore = 0x001F;
      back = 0xFFE0;
    }
    c.DrawText(0, r.Left, r.Top, 0, fore, back, r.Width(), 14, PlaceTabCaptions()[i], back == 0);
  }
}

void TMarn_TextInputForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (Kind != 5) return;
  for (int32_t i = 0; i < 6; ++i)
    if (TabRect(i).Contains(X, Y)) {
      // Set before ShowSuggestions, whose refill passes Tab to the source.
      Tab = static_cast<uint8_t>(i);
      ShowSuggestions();
      return;
    }
}

void TMarn_TextInputForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const TPoint o = GetClientOrigin();
  c.DrawText(0, o.X + PromptX(), o.Y + 24, 0, kDarkText, 0, 208, 16, Prompt, true);
  if (Kind == 5) DrawListTabs();
}

void TMarn_TextInputForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
