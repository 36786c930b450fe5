/*
 * Lets the player recolour chat channels through two windows that share the colour list in
 * vr_GameSet. A click on a channel row opens the picker for that channel; the picker works on its
 * own copy, FColor, and only Accept writes it back. FColor, the three components and the three
 * edit fields describe one colour: SplitColor pushes FColor outwards, JoinColor reads the fields
 * back, and Paint polls the fields for typing. Modality passes from the colour window to the
 * picker and returns when the picker closes, so the picker has to be closed first.
 */
#include "features/family/marn_set_note_color.h"

#include "app/game_set.h"
#include "base/text_helpers.h"
#include "data/chat_channels.h"
#include "platform/code_page.h"
#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {

bool NoteColorInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

void NoteColorText(int32_t Font, int32_t X, int32_t Y, uint16_t Back, uint16_t Fore, int32_t Width, int32_t LineHeight,
                   const std::string& Text) {
  // Back 0 also sets the last DrawText argument, so callers pass 0 for plain text and a colour
  // only for highlighted text.
  WidgetCanvas().DrawText(Font, X, Y, 0, Fore, Back, Width, LineHeight, Text, Back == 0);
}

uint16_t ChannelColor(int32_t Channel) {
  return vr_GameSet ? vr_GameSet->ChannelColor(Channel) : 0;
}

// Exclusive upper limits for red, green and blue in 5-6-5: 5 bits hold 0-31, 6 bits hold 0-63.
constexpr std::array<int32_t, 3> kComponentLimits = {32, 64, 32};
static_assert(TMarn_SetNoteColor::kChannels == Tvr_GameSet::kChatChannelColors);

}  // namespace

// ---------------------------------------------------------------------------
// The colour window

TMarn_SetNoteColor::TMarn_SetNoteColor() {
  Visible = 0;
  SetBounds(290, 110, 260, 350);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("add011");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(264, 10, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_SetNoteColor::~TMarn_SetNoteColor() {
  // The comparison matters because a window queued for freeing can be destroyed after OpenWindow
  // has put a new one into the global, which must then stay.
  if (vr_SetNoteColor == this) vr_SetNoteColor = nullptr;
}

void TMarn_SetNoteColor::OpenWindow() {
  // A new window each time; one still open goes first.
  if (vr_SetNoteColor) vr_SetNoteColor->Close();
  vr_SetNoteColor = new TMarn_SetNoteColor();
  if (MenuHandler) MenuHandler->RegisterForm(vr_SetNoteColor);
  vr_SetNoteColor->ShowModal();
}

const std::string& TMarn_SetNoteColor::ChannelName(int32_t Channel) {
  // The eighth row is the colour of the auction news lines.
  static const std::string auction = GBK("拍卖资讯");
  static const std::string none;
  // The range check comes first, so ChatChannelName is asked for channels 0 to 6 only; the last
  // row, 7, has its own text here.
  if (Channel < 0 || Channel >= kChannels) return none;
  return Channel == kChannels - 1 ? auction : ChatChannelName(Channel);
}

void TMarn_SetNoteColor::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_SetNoteColor::Close() {
  // The picker goes first: its Close hands modality to vr_SetNoteColor while that is still set,
  // and the check below then takes it away again. In the other order the picker would find no
  // window to return to.
  if (vr_SelectColor) vr_SelectColor->Close();
  if (vr_SetNoteColor == this) vr_SetNoteColor = nullptr;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}

void TMarn_SetNoteColor::RestoreDefaults() {
  if (!vr_GameSet) return;
  for (int32_t i = 0; i < kChannels; ++i) vr_GameSet->SetChannelColor(i, Tvr_GameSet::DefaultChannelColor(i));
}

void TMarn_SetNoteColor::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  NoteColorText(2, Left + 45, Top + 25, 0, 0xFFE0, 256, 18, GBK("设定频道字型颜色"));
}

void TMarn_SetNoteColor::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  for (int32_t i = 0; i < kChannels; ++i) {
    const uint16_t colour = ChannelColor(i);
    // Rows are 20 pixels high from y 72, with the lower edge excluded: channel 3 covers y 132 to
    // 151. LeftButtonDown repeats these numbers, so the two must change together.
    const bool hover = NoteColorInside(mx, my, 110, 72 + 20 * i, 206, 92 + 20 * i);
    // Hovering swaps the roles: the channel's colour becomes the background and the text turns to
    // 0.
    NoteColorText(0, Left + 110, Top + 72 + 20 * i, hover ? colour : 0, hover ? 0 : colour, 256, 18, ChannelName(i));
  }
  const bool resetHover = NoteColorInside(mx, my, 240, 55, 272, 70);
  NoteColorText(0, Left + 240, Top + 55, resetHover ? 0xFFFF : 0, resetHover ? 0 : 0xFFFF, 32, 18, GBK("重设"));
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_SetNoteColor::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t i = 0; i < kChannels; ++i) {
    if (!NoteColorInside(x, y, 110, 72 + 20 * i, 206, 92 + 20 * i)) continue;
    FSelectedChannel = i;
    // A picker still open is closed before the global is overwritten, otherwise nothing would
    // refer to it any more. The new one is registered before Open asks for focus and modality.
    if (vr_SelectColor) vr_SelectColor->Close();
    vr_SelectColor = new TMarn_SelectColor();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SelectColor);
    vr_SelectColor->Open(i);
    return;
  }
  if (NoteColorInside(x, y, 240, 55, 272, 70)) RestoreDefaults();
}

// ---------------------------------------------------------------------------
// The colour picker

namespace {

Tvr_Editor* ColorField(Tvr_GrBasic* Parent, int32_t Top) {
  auto* edit = MakeChild<Tvr_Editor>(Parent);
  edit->Picture = WidgetCanvas().PictureId("crt005");
  edit->SetBounds(225, Top, 65, 18);
  edit->SetFontColor(0x001F);
  // Two digits cap the input at 99, which still exceeds each component's range; CheckFields
  // applies the real limits.
  edit->SetMaxLength(2);
  // Components are numbers: only digits are typed.
  edit->SetNumberMode(1);
  return edit;
}

Tvr_Button* ColorButton(Tvr_GrBasic* Parent, const char* Picture, int32_t Left) {
  auto* button = MakeChild<Tvr_Button>(Parent);
  button->Picture = WidgetCanvas().PictureId(Picture);
  button->SetBounds(Left, 332, 97, 30);
  return button;
}

}  // namespace

TMarn_SelectColor::TMarn_SelectColor() {
  Visible = 0;
  SetBounds(150, 70, 577, 412);
  Picture = WidgetCanvas().PictureId("clr001");
  FRedEdit = ColorField(this, 251);
  FGreenEdit = ColorField(this, 275);
  FBlueEdit = ColorField(this, 300);
  FOkButton = ColorButton(this, "clr002", 132);
  FOkButton->OnClick = [this] { Accept(); };
  FCancelButton = ColorButton(this, "clr003", 347);
  FCancelButton->OnClick = [this] { CancelClick(); };
}

TMarn_SelectColor::~TMarn_SelectColor() {
  if (vr_SelectColor == this) vr_SelectColor = nullptr;
}

void TMarn_SelectColor::Open(int32_t Channel) {
  // An unknown channel falls back to channel 0, so FChannel is a valid index for Accept and Draw.
  FChannel = Channel >= 0 && Channel < TMarn_SetNoteColor::kChannels ? Channel : 0;
  FColor = ChannelColor(FChannel);
  SplitColor();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_SelectColor::Accept() {
  if (vr_GameSet) vr_GameSet->SetChannelColor(FChannel, FColor);
  Close();
}

void TMarn_SelectColor::CancelClick() {
  Close();
}

void TMarn_SelectColor::Close() {
  if (vr_SelectColor == this) vr_SelectColor = nullptr;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
  // Comes last, after the picker has given up its own modality, so that the colour window ends up
  // as the modal one. When no colour window is open, modality simply ends.
  if (vr_SetNoteColor) MenuHandler->SetModal(true, vr_SetNoteColor);
}

void TMarn_SelectColor::SplitColor() {
  // Red takes the top 5 bits, green the middle 6, blue the low 5: 0xFFE0 gives 31, 63 and 0. The
  // fields are rewritten as well, so CheckFields sees no difference afterwards.
  FRed = FColor >> 11;
  FGreen = (FColor >> 5) & 63;
  FBlue = FColor & 31;
  FRedEdit->SetText(std::to_string(FRed));
  FGreenEdit->SetText(std::to_string(FGreen));
  FBlueEdit->SetText(std::to_string(FBlue));
}

void TMarn_SelectColor::JoinColor() {
  FRed = StrToIntOrZero(FRedEdit->Text);
  FGreen = StrToIntOrZero(FGreenEdit->Text);
  FBlue = StrToIntOrZero(FBlueEdit->Text);
  // The reverse of SplitColor: 31, 63 and 0 give 63488 + 2016 + 0 = 65504, which is 0xFFE0. The
  // fields are not rewritten here, so the text being typed stays as it is.
  FColor = static_cast<uint16_t>(FRed * 2048 + FGreen * 32 + FBlue);
}

void TMarn_SelectColor::CheckFields() {
  const std::array<Tvr_Editor*, 3> fields = {FRedEdit, FGreenEdit, FBlueEdit};
  const std::array<int32_t, 3> components = {FRed, FGreen, FBlue};
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& text = fields[i]->Text;
    // An empty field starts no change by itself; once another field changes, JoinColor reads the
    // empty one as 0.
    if (text.empty()) continue;
    // The limit itself is refused: green 63 is taken, green 64 empties the field.
    if (StrToIntOrZero(text) >= kComponentLimits[i]) {
      fields[i]->SetText(std::string());
    } else if (text != std::to_string(components[i])) {
      // JoinColor reads all three fields, so the first difference found is enough and the loop can
      // stop.
      JoinColor();
      return;
    }
  }
}

uint16_t TMarn_SelectColor::PreviewColor(uint16_t Color, bool Display555) {
  if (!Display555) return Color;
  // Shifting right by 6 drops blue and the lowest green bit, leaving 5 red and 5 green bits to
  // place above blue: 0xFFE0 becomes 0x7FE0. Only the preview uses this; the stored colour stays
  // 5-6-5.
  return static_cast<uint16_t>(((Color >> 6) << 5) | (Color & 31));
}

bool TMarn_SelectColor::OnPalette(int32_t X, int32_t Y) {
  // The large colour field comes first, then 5 columns by 6 rows of 33-pixel swatches set 40
  // pixels apart. The last swatch spans x 470-502 and y 270-302; the 7-pixel gaps between swatches
  // do not count as palette.
  if (NoteColorInside(X, Y, 75, 71, 277, 230)) return true;
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t j = 0; j < 6; ++j)
      if (NoteColorInside(X, Y, 310 + 40 * i, 70 + 40 * j, 343 + 40 * i, 103 + 40 * j)) return true;
  return false;
}

void TMarn_SelectColor::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  NoteColorText(2, Left + 135, Top + 30, 0, 0x0841, 150, 15, TMarn_SetNoteColor::ChannelName(FChannel));
  NoteColorText(0, Left + 165, Top + 251, 0, 0xF800, 72, 15, GBK("红0-31"));
  NoteColorText(0, Left + 165, Top + 275, 0, 0x0540, 72, 15, GBK("绿0-63"));
  NoteColorText(0, Left + 165, Top + 300, 0, 0x001F, 72, 15, GBK("蓝0-31"));
  canvas.FillRect(Rect(Left + 72, Top + 255, Left + 150, Top + 309), PreviewColor(FColor, Display555));
}

void TMarn_SelectColor::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Typing is noticed by checking at each paint. As this follows Draw, the preview shows a typed
  // change from the next paint on.
  CheckFields();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_SelectColor::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  // The window draws this picture at its own top left corner, so window-relative coordinates are
  // also picture coordinates and the pixel under the mouse is the colour chosen.
  if (OnPalette(x, y) && vr_CachePicDB) FColor = vr_CachePicDB->PixelAt(vr_CachePicDB->GetPictureId("clr001"), x, y);
  // Runs on a miss too, which refills an emptied field from FColor.
  SplitColor();
}
