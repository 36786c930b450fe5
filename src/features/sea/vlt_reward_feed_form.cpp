#include "features/sea/vlt_reward_feed_form.h"

#include "base/text_helpers.h"
#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

TVLT_RewardFeedForm::TVLT_RewardFeedForm() {
  Visible = 0;
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add004");
  FEdit = MakeChild<Tvr_Editor>(this);
  FEdit->SetBounds(18, 45, 140, 32);
  FEdit->Picture = c.PictureId("yes003");
  FEdit->SetFontColor(0xFFE0);
  FEdit->SetMaxLength(5);
  FEdit->OnEnter = [this](uint16_t&, TShiftState) { Confirm(); };
  const bool simplified = IsSimplifiedChinese(false);
  auto* ok = MakeChild<Tvr_Button>(this);
  ok->Picture = c.PictureId(simplified ? "flw002s" : "flw002");
  ok->SetBounds(30, 102, 48, 20);
  ok->OnClick = [this] { Confirm(); };
  auto* cancel = MakeChild<Tvr_Button>(this);
  cancel->Picture = c.PictureId(simplified ? "flw003s" : "flw003");
  cancel->SetBounds(112, 102, 48, 20);
  cancel->OnClick = [this] { Close(); };
}

TVLT_RewardFeedForm::~TVLT_RewardFeedForm() {
  if (vr_RewardFeedForm == this) vr_RewardFeedForm = nullptr;
}

void TVLT_RewardFeedForm::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(FEdit);
    MenuHandler->SetModal(true, this);
  }
}

void TVLT_RewardFeedForm::Confirm() {
  const std::string& text = FEdit->Text;
  if (text.empty() || !IsAsciiDigits(text)) {
    SeaNotice(GBK("别闹了！"));
    Close();
    return;
  }
  // At most five digits: the value fits.
  const int32_t value = StrToIntOrZero(text);
  if (value == 0) return;
  if (value > kMostReward) {
    SeaNotice(GBK("喂养单位值不可大于 1 万"), 2);
    FEdit->Clear();
    ShowModal();
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(7, Tvr_MsgSender::PackDWord(value));
  Close();
}

void TVLT_RewardFeedForm::Close() {
  if (vr_RewardFeedForm == this) vr_RewardFeedForm = nullptr;
  LeaveSeaWindow(*this);
}

void TVLT_RewardFeedForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 20, Top + 20, 0, 31, 0, 400, 16, GBK("请输入一单位喂养金额"), true);
}
