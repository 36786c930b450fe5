/*
 * Runs a modal window of eight channel switches in two columns of four. ShowModal fills
 * FChannelFlags from vr_GameSet, LeftButtonDown flips entries in that copy, and the OK handler
 * writes the copy back through SaveFlags. Draw and the hit tests compute their rows from the same
 * column and row formula, so a layout change has to touch them together. Hiding the window through
 * SetVisible clears vr_ChannelHotKey and queues the window for freeing.
 */
#include "features/family/marn_channel_hot_key.h"

#include "app/game_set.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {

const std::string& HotKeyItemText(int32_t Item, bool On) {
  static const std::array<std::string, 16> texts = {
      GBK("千里传音 开"), GBK("千里传音 关"), GBK("传音入密 开"), GBK("传音入密 关"),
      GBK("轻声细语 开"), GBK("轻声细语 关"), GBK("门派交谈 开"), GBK("门派交谈 关"),
      GBK("组织交谈 开"), GBK("组织交谈 关"), GBK("队伍交谈 开"), GBK("队伍交谈 关"),
      GBK("好友交谈 开"), GBK("好友交谈 关"), GBK("客服中心 开"), GBK("客服中心 关"),
  };
  // Texts lie in on/off pairs, on first: item 3 switched off gives 2 * 3 + 1 = 7. Item must be 0
  // to 7.
  return texts[static_cast<size_t>(2 * Item + (On ? 0 : 1))];
}

bool HotKeyInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  // Right and bottom edges are exclusive, so neighbouring areas cannot both claim a point.
  return X >= L && X < R && Y >= T && Y < B;
}

}  // namespace

TMarn_ChannelHotKey::TMarn_ChannelHotKey() {
  // Written directly, because SetVisible(false) on a visible window takes the closing path and
  // queues it for freeing.
  Visible = 0;
  SetBounds(290, 170, 238, 210);
  SetBorder(8);
  LoadFrame3();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("add005");
  FOkButton = MakeChild<Tvr_ModalButton>(this);
  FOkButton->Picture = canvas.PictureId("yes001");
  FOkButton->SetBounds(50, 165, 48, 20);
  FOkButton->OnClick = [this] { SaveFlags(); };
  FCancelButton = MakeChild<Tvr_ModalButton>(this);
  FCancelButton->Picture = canvas.PictureId("yes002");
  FCancelButton->SetBounds(135, 165, 48, 20);
}

TMarn_ChannelHotKey::~TMarn_ChannelHotKey() {
  if (vr_ChannelHotKey == this) vr_ChannelHotKey = nullptr;
}

void TMarn_ChannelHotKey::ShowModal() {
  LoadFlags();
  Tvr_Form::SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(FOkButton);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_ChannelHotKey::LoadFlags() {
  if (!vr_GameSet) return;
  for (int32_t i = 0; i < kChannels; ++i)
    FChannelFlags[static_cast<size_t>(i)] = vr_GameSet->ChannelCycle[static_cast<size_t>(i)];
}

void TMarn_ChannelHotKey::SaveFlags() {
  if (!vr_GameSet) return;
  for (int32_t i = 0; i < kChannels; ++i)
    vr_GameSet->ChannelCycle[static_cast<size_t>(i)] = FChannelFlags[static_cast<size_t>(i)];
}

int32_t TMarn_ChannelHotKey::ItemAt(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < kChannels; ++i) {
    const int32_t c = i % 2, r = i / 2;
    // Item 5 is column 1, row 2, so its click area covers x 130 to 225 and y 85 to 100.
    if (HotKeyInside(X, Y, 20 + 110 * c, 45 + 20 * r, 116 + 110 * c, 61 + 20 * r)) return i;
  }
  return -1;
}

bool TMarn_ChannelHotKey::InHighlight(int32_t Item, int32_t X, int32_t Y) {
  const int32_t c = Item % 2, r = Item / 2;
  // Highlight rows start at 50, level with the text in Draw, while the click rows of ItemAt start
  // at 45.
  return HotKeyInside(X, Y, 20 + 110 * c, 50 + 20 * r, 116 + 110 * c, 66 + 20 * r);
}

void TMarn_ChannelHotKey::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, Left + 48, Top + 15, 0, 0x001F, 0x07E0, 192, 18, GBK("设定切换频道"), false);
  // Without a menu handler the mouse counts as (-1, -1), which lies outside every item.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - Left : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - Top : -1;
  for (int32_t i = 0; i < kChannels; ++i) {
    const bool on = FChannelFlags[static_cast<size_t>(i)] != 0;
    const int32_t x = Left + 20 + 110 * (i % 2), y = Top + 50 + 20 * (i / 2);
    if (InHighlight(i, mx, my))
      canvas.DrawText(0, x, y, 0, 0x001F, 0x07E0, 128, 18, HotKeyItemText(i, on), false);
    else
      canvas.DrawText(0, x, y, 0, on ? 0x0841 : 0xF800, 0, 128, 18, HotKeyItemText(i, on), true);
  }
}

void TMarn_ChannelHotKey::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t item = ItemAt(MenuHandler->FMouseX - Left, MenuHandler->FMouseY - Top);
  // Flips 0 and 1 in the copy; the settings stay unchanged until SaveFlags.
  if (item >= 0) FChannelFlags[static_cast<size_t>(item)] ^= 1;
}

void TMarn_ChannelHotKey::SetVisible(bool Value) {
  // Must be read before the base call, which changes Visible.
  const bool closing = Visible && !Value;
  Tvr_Form::SetVisible(Value);
  if (!closing) return;
  // A new window is made for every command: a hidden one is never shown again.
  if (vr_ChannelHotKey == this) vr_ChannelHotKey = nullptr;
  if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueFree(this);
  }
}
