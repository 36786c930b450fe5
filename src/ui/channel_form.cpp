/*
 * Runs the chat channel dialog on its own copy of the switches. Show copies them in from
 * vr_GameSet, a click flips one entry of the copy, and Apply alone writes the copy back and sends
 * it. Cancel has no click handler: its button just hides the window, and the next Show overwrites
 * the abandoned edits. Drawing and clicking both go through ItemRect and SwitchOfItem, which keeps
 * each label, rectangle and switch matched.
 */
#include "ui/channel_form.h"

#include <string>

#include "app/game_set.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tvr_ChannelForm* vr_ChannelForm = nullptr;

namespace {
struct ItemLabel {
  std::string on;
  std::string off;
};
// Labels of the shown items 1..12.
const std::array<ItemLabel, 12>& Labels() {
  // Indexed by shown item less one, not by switch number: item 9 uses the ninth entry here but
  // switch 10.
  static const std::array<ItemLabel, 12> labels{{
      {GBK("千里传音 开"), GBK("千里传音 关")},
      {GBK("天外飞仙 开"), GBK("天外飞仙 关")},
      {GBK("传音入密 开"), GBK("传音入密 关")},
      {GBK("门派交谈 开"), GBK("门派交谈 关")},
      {GBK("组织交谈 开"), GBK("组织交谈 关")},
      {GBK("队伍交谈 开"), GBK("队伍交谈 关")},
      {GBK("轻声细语 开"), GBK("轻声细语 关")},
      {GBK("拍卖资讯 开"), GBK("拍卖资讯 关")},
      {GBK("字花频道 开"), GBK("字花频道 关")},
      {GBK("情话绵绵 开"), GBK("情话绵绵 关")},
      {GBK("好友交谈 开"), GBK("好友交谈 关")},
      {GBK("祈愿天灯 开"), GBK("祈愿天灯 关")},
  }};
  return labels;
}
}  // namespace

Tvr_ChannelForm::Tvr_ChannelForm() {
  SetBounds(290, 200, 238, 210);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add005");
  OkButton = MakeChild<Tvr_ModalButton>(this);
  OkButton->Picture = WidgetCanvas().PictureId("yes001");
  OkButton->SetBounds(50, 165, 48, 20);
  // Fires at the press, so the switches are stored and sent before the pressed frame ends and the
  // window is hidden.
  OkButton->OnClick = [this] { Apply(); };
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  CancelButton->Picture = WidgetCanvas().PictureId("yes002");
  CancelButton->SetBounds(135, 165, 48, 20);
}

TRect Tvr_ChannelForm::ItemRect(int32_t I) {
  // Odd items stand in the left column, even ones in the right, and the integer division puts each
  // pair on one row: items 5 and 6 both get y = 25 + 20 * 2 = 65.
  const int32_t x = (I % 2 == 1) ? 20 : 130;
  const int32_t y = 25 + 20 * ((I - 1) / 2);
  return Rect(x, y, x + 96, y + 16);
}

void Tvr_ChannelForm::LoadSwitches() {
  if (!vr_GameSet) return;
  // Index 0 is unused. Switch 9 is copied too although no item shows it, so Apply sends it back
  // unchanged.
  for (size_t k = 1; k <= 13; ++k) Switches[k] = vr_GameSet->ChannelSwitches[k];
}

void Tvr_ChannelForm::StoreSwitches() {
  if (!vr_GameSet) return;
  for (size_t k = 1; k <= 13; ++k) vr_GameSet->ChannelSwitches[k] = Switches[k];
}

void Tvr_ChannelForm::Show() {
  LoadSwitches();
  if (MenuHandler) {
    MenuHandler->SetFocus(OkButton);
    MenuHandler->SetModal(true, this);
  }
}

void Tvr_ChannelForm::Apply() {
  // Request 42 numbers the switches by chat channel, as the chat messages
  // and the start-up report do: pair k carries the switch of channel k.
  std::array<uint8_t, 13> pairs{};
  // Any non-zero switch is sent as 1. Switch k lands at index k - 1.
  for (size_t k = 1; k <= 13; ++k) pairs[k - 1] = Switches[k] != 0 ? 1 : 0;
  StoreSwitches();
  if (vr_MsgSender) vr_MsgSender->SendCmd42(pairs);
}

void Tvr_ChannelForm::Draw() {
  auto& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // Without a window manager the point (-1, -1) lies outside every item rectangle, so nothing is
  // drawn as hovered.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - Left : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - Top : -1;
  for (int32_t i = 1; i <= 12; ++i) {
    const TRect r = ItemRect(i);
    const bool on = Switches[SwitchOfItem(i)] != 0;
    const bool hover = mx >= r.Left && mx < r.Right && my >= r.Top && my < r.Bottom;
    const int32_t colour = hover ? 0x001F : (on ? 0x0841 : 0xF800);
    const ItemLabel& label = Labels()[static_cast<size_t>(i - 1)];
    canvas.DrawText(0, Left + r.Left, Top + r.Top, 0, colour, 0, 128, 18, on ? label.on : label.off, true);
  }
}

void Tvr_ChannelForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_ChannelForm::LeftButtonDown(TShiftState /*Shift*/, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t i = 1; i <= 12; ++i) {
    const TRect r = ItemRect(i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      // Only the dialog's copy changes here.
      uint8_t& s = Switches[SwitchOfItem(i)];
      s = s ? 0 : 1;
      return;
    }
  }
}
