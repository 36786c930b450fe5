/*
 * Shows the beast of the sea headquarters with its level and feed gauge, and lets the player feed
 * it from the bags. ShowState sets level and value and lays the window out for them; the feed
 * button then opens the second window and closes the first. There a clicked item leads to a
 * question for the amount, and a valid answer is sent to the server. Each window has a global
 * pointer that its Close sets to null, and the amount callback relies on that to notice a closed
 * window.
 */
#include "features/sea/vlt_feed_st_beast.h"

#include <algorithm>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/beast_looks.h"
#include "data/item_table.h"
#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "ui/button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace feed_beast_detail {

// Where the level's texts, feed button, scale line and gauge sit, from the window's corner.
struct TBeastLayout {
  int32_t TextX, TextY;
  bool Feeds;
  TPoint Button, ButtonText, Scale, GaugeFrame, GaugeFill;
  // Offset of the value text from the top of GaugeArea. At level 4 that area starts at 326, so 15
  // gives 341, which is 5 below the gauge fill at 336; the lower levels reach the same 5 from 266
  // directly.
  int32_t ValueDY;
};

// Level 5 takes no food: Feeds is false there, and Draw then skips the button, scale and gauge
// whose points are left at zero.
const TBeastLayout& LayoutOf(uint8_t Level) {
  static const TBeastLayout kLow = {310, 80, true, {335, 215}, {345, 217}, {204, 246}, {204, 260}, {210, 266}, 5};
  static const TBeastLayout kFour = {370, 80, true, {405, 253}, {415, 255}, {264, 316}, {264, 330}, {270, 336}, 15};
  static const TBeastLayout kFive = {390, 130, false, {}, {}, {}, {}, {}, 0};
  return Level <= 3 ? kLow : Level == 4 ? kFour : kFive;
}

// Amount digits of the feeding question, and the prompt's usual limit.
constexpr int32_t kAmountDigits = 5, kPromptDigits = 16;

}  // namespace feed_beast_detail

using namespace feed_beast_detail;

// -- The beast window ----------------------------------------------------------------------------

TVLT_FeedStBeast::TVLT_FeedStBeast() {
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FButtonPic = c.PictureId("lote01");
  FGaugeFramePic = c.PictureId("gstove1");
  FGaugeFillPic = c.PictureId("gstove2");
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->OnClick = [this] { Close(); };
  // Has to follow the creation of the close button, which Layout positions.
  Layout();
}

TVLT_FeedStBeast::~TVLT_FeedStBeast() {
  if (vr_FeedStBeast == this) vr_FeedStBeast = nullptr;
}

// Levels up to 3 and those above use different window sizes and pictures, so this must run again
// whenever FLevel changes.
void TVLT_FeedStBeast::Layout() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (FLevel <= 3) {
    SetBounds(185, 105, 489, 331);
    Picture = c.PictureId("seaf09");
    FCloseButton->Picture = c.PictureId("seaf08");
    FCloseButton->SetBounds(456, 9, 23, 23);
  } else {
    SetBounds(180, 70, 522, 397);
    Picture = c.PictureId("market01");
    FCloseButton->Picture = c.PictureId("cls002");
    FCloseButton->SetBounds(490, 16, 16, 16);
  }
}

// The value becomes a whole percentage first and then a width, both rounded down: 50 of a
// threshold of 200 is 25 percent, a quarter of kGaugeWidth. The 64-bit product keeps large values
// from overflowing. A width outside 0..255 turns into 0, not into the nearest end, and no fill is
// drawn.
uint8_t TVLT_FeedStBeast::GaugeWidth(uint8_t Level, int32_t FeedValue) {
  if (Level >= 5) return 0;
  const int64_t percent = int64_t{FeedValue} * 100 / kThresholds[Level];
  const int64_t width = percent * kGaugeWidth / 100;
  return width < 0 || width > 255 ? 0 : static_cast<uint8_t>(width);
}

// These are screen coordinates, not offsets. Up to level 3 the window's corner at 185, 105 plus
// the button's 335, 215 gives 520, 320, so a change to the bounds in Layout has to be repeated
// here.
TRect TVLT_FeedStBeast::FeedButtonRect(uint8_t Level) {
  if (Level <= 3) return {520, 320, 606, 350};
  if (Level == 4) return {585, 313, 671, 343};
  return {};
}

TRect TVLT_FeedStBeast::GaugeArea() const {
  if (FLevel <= 3) return {Left + 210, Top + 266, Left + 440, Top + 292};
  if (FLevel == 4) return {Left + 270, Top + 326, Left + 500, Top + 352};
  return {};
}

void TVLT_FeedStBeast::ShowState(uint8_t Level, int32_t FeedValue, int32_t Second) {
  // A level beyond the beast's last is shown as the last.
  FLevel = Level > 5 ? 5 : Level;
  FFeedValue = FeedValue;
  if (vr_StageCtrl) {
    // The stage gets the level as received, while this window works with the one limited to 5,
    // which keeps the look point lookup in Draw within the levels handled here.
    vr_StageCtrl->FHqBeastLevel = Level;
    vr_StageCtrl->FBeastFeedValue = Second;
  }
  Layout();
  FGaugeWidth = GaugeWidth(FLevel, FFeedValue);
}

void TVLT_FeedStBeast::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TVLT_FeedStBeast::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FeedButtonRect(FLevel).Contains(X, Y)) FeedClick();
}

// The feeding window is built on first use and again after its Close has cleared the pointer. It
// is shown before this window closes.
void TVLT_FeedStBeast::FeedClick() {
  if (!vr_FeedStBeastForm) {
    vr_FeedStBeastForm = new TVLT_FeedStBeastForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_FeedStBeastForm);
  }
  vr_FeedStBeastForm->ShowModal();
  Close();
}

void TVLT_FeedStBeast::Close() {
  if (vr_FeedStBeast == this) vr_FeedStBeast = nullptr;
  LeaveSeaWindow(*this);
}

void TVLT_FeedStBeast::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const TBeastLayout& l = LayoutOf(FLevel);
  const auto text = [&c](int32_t Size, int32_t X, int32_t Y, int32_t Colour, const std::string& T) {
    c.DrawText(Size, X, Y, 0, Colour, 0, 400, Size == 2 ? 24 : 16, T, true);
  };
  text(2, Left + l.TextX, Top + l.TextY, 0xF800, GBK("海上总坛"));
  text(2, Left + l.TextX, Top + l.TextY + 30, 0xF800, GBK("蛟龙圣兽"));
  text(2, Left + l.TextX, Top + l.TextY + 60, 0xF800, GBK("等级") + GBK("：") + std::to_string(FLevel) + GBK("级"));
  if (l.Feeds) {
    c.DrawPictureRect(FButtonPic, Left + l.Button.X, Top + l.Button.Y, TRect{86, 0, 172, 30}, true);
    text(0, Left + l.ButtonText.X, Top + l.ButtonText.Y, 0xFE04, GBK("喂 养"));
    // The zero is padded to 2 characters and the threshold right-aligned in 27, so the line keeps
    // its length of 29 whatever the number of digits.
    text(0, Left + l.Scale.X, Top + l.Scale.Y, 21,
         vd::Format("%-2s", "0") + vd::Format("%27s", std::to_string(kThresholds[FLevel]).c_str()));
    c.DrawPicture(FGaugeFramePic, Left + l.GaugeFrame.X, Top + l.GaugeFrame.Y, true);
    if (FGaugeWidth > 0)
      c.DrawPictureRect(FGaugeFillPic, Left + l.GaugeFill.X, Top + l.GaugeFill.Y, TRect{0, 0, FGaugeWidth, 26}, true);
  }
  // The animation moves on while drawing, through frames 0 to 9 and back. A long pause advances it
  // by one frame, not by the time missed.
  if (vr_NowTime - FBeastTime > kFrameInterval) {
    FBeastTime = vr_NowTime;
    FBeastFrame = FBeastFrame >= 9 ? 0 : static_cast<uint8_t>(FBeastFrame + 1);
  }
  // Used as it stands, without adding the window's corner as the other parts do.
  const TPoint at = kLookPoints[FLevel];
  c.DrawSpecialFrame(at.X, at.Y, TRect{}, HqBeastLook(FLevel), 4, 3, FBeastFrame);
}

void TVLT_FeedStBeast::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const TRect area = GaugeArea();
  // The exact feed value appears only while the mouse is over the gauge.
  if (area.Contains(Manager.FMouseX, Manager.FMouseY)) {
    WidgetCanvas().DrawText(0, area.Left + 105, area.Top + LayoutOf(FLevel).ValueDY, 0, 21, 0, 400, 16,
                            std::to_string(FFeedValue), true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// -- The feeding window --------------------------------------------------------------------------

TVLT_FeedStBeastForm::TVLT_FeedStBeastForm() {
  Visible = 0;
  SetBounds(232, 38, 335, 436);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("seaf01");
  FListPic = c.PictureId("market03");
  const auto closer = [this, &c](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = [this] { Close(); };
  };
  closer("seaf08", 304, 9, 23, 23);
  closer("seaf12", 221, 338, 64, 28);
  FGrid = MakeChild<TMarn_Grid>(this);
  FGrid->SetBounds(64, 131, 272, 50);
  FGrid->Setup(4, 5, 4, 0);
  FGrid->OnCellClick = [this](uint16_t ItemId, uint16_t, uint8_t, uint8_t, int32_t, int32_t) {
    // An empty cell reports item 0 and is ignored.
    if (ItemId != 0) ChooseItem(ItemId);
  };
  Refill();
  // The feedable items are on the last tab.
  FGrid->Id = 3;
}

TVLT_FeedStBeastForm::~TVLT_FeedStBeastForm() {
  if (vr_FeedStBeastForm == this) vr_FeedStBeastForm = nullptr;
}

// The fixed id ranges are accepted without a look at the item table. Any other item needs a record
// whose first attribute code is 8001 to 8004, so an unknown id is not feedable.
bool TVLT_FeedStBeastForm::IsFeedable(uint16_t ItemId) {
  if ((ItemId >= 59001 && ItemId <= 59096) || (ItemId >= 59301 && ItemId <= 59396) ||
      (ItemId >= 59501 && ItemId <= 59530) || (ItemId >= 61101 && ItemId <= 61130))
    return true;
  const Item3Record* r = FindItemRecord(ItemId);
  // The feeding kind of the item record.
  return r && r->Attrs[0].Code >= 8001 && r->Attrs[0].Code <= 8004;
}

// Rebuilds the grid from the bags: the first three tabs get a single blank entry, the fourth one
// entry for each feedable bag entry. Two stacks of the same item therefore appear twice.
void TVLT_FeedStBeastForm::Refill() {
  if (FGrid->Lists.size() < 4 || FGrid->Counts.size() < 4) return;
  for (size_t t = 0; t < 3; ++t) {
    FGrid->Lists[t].assign(1, TGridEntry{});
    FGrid->Counts[t] = 1;
  }
  std::vector<TGridEntry>& feedable = FGrid->Lists[3];
  feedable.clear();
  if (vr_Role1) {
    for (const Tvr_Role::TBag& bag : vr_Role1->FBags) {
      // The clamp keeps a wrong length from running past the bag's entries.
      const int32_t used = std::clamp<int32_t>(bag.UsedLength, 0, Tvr_Role::kBagEntries);
      for (int32_t k = 0; k < used; ++k) {
        const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
        if (e.ItemId == 0 || !IsFeedable(e.ItemId)) continue;
        TGridEntry g;
        g.ItemId = e.ItemId;
        g.Value = e.Value;
        g.Durability = e.Durability;
        g.State = e.State;
        g.Show = 1;
        feedable.push_back(g);
      }
    }
  }
  FGrid->Counts[3] = static_cast<uint16_t>(feedable.size());
}

void TVLT_FeedStBeastForm::ShowModal() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TVLT_FeedStBeastForm::ChooseItem(uint16_t ItemId) {
  // Hidden before the question is asked, because Paint makes a visible window modal again and
  // would take that state from the prompt.
  SetVisible(false);
  // AmountAnswer checks against this number and sends FItemId, so both are stored before the
  // question opens.
  FHeld = vr_Role1 ? vr_Role1->CountItemEntries(ItemId) : 0;
  FItemId = ItemId;
  if (!vr_TextInputForm) return;
  const Item3Record* r = FindItemRecord(ItemId);
  const std::string name = r ? r->Name.str() : std::string();
  vr_TextInputForm->AskNumber(GBK("请输入要喂养「") + name + GBK("」") + GBK("物品的数量") + "(1.." +
                                  std::to_string(FHeld) + ")",
                              0, [](bool OK, int32_t Amount) {
                                if (vr_FeedStBeastForm) vr_FeedStBeastForm->AmountAnswer(OK, Amount);
                              });
  if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kAmountDigits);
}

// With 12 held, amounts 1 to 12 pass the range check, while 0, 13 and the -1 of a cancel bring the
// window back after a notice. The prompt's length limit is restored first, so that no outcome
// leaves it at 5 digits.
void TVLT_FeedStBeastForm::AmountAnswer(bool OK, int32_t Amount) {
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kPromptDigits);
  // A cancelled question answers -1 and lands here too.
  if (Amount <= 0 || Amount > FHeld) {
    SeaNotice(GBK("请输入正确数量"));
    ShowModal();
    return;
  }
  if (!OK) return;
  if (vr_MsgSender)
    vr_MsgSender->SendSeaZoneCommand(5, Tvr_MsgSender::PackWord(FItemId) + Tvr_MsgSender::PackWord(Amount));
  Close();
}

void TVLT_FeedStBeastForm::Close() {
  // A newer window's pointer is left alone.
  if (vr_FeedStBeastForm == this) vr_FeedStBeastForm = nullptr;
  LeaveSeaWindow(*this);
}

void TVLT_FeedStBeastForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 119, Top + 48, 0, 21, 0, 400, 24, GBK("圣兽喂养"), true);
  c.DrawPicture(FListPic, Left + 64, Top + 132, true);
}

void TVLT_FeedStBeastForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Refilled at each paint, so changes in the bags show up while the window is open.
  Refill();
  // Takes the modal state back if another form has it.
  if (Manager.FModalForm != this) Manager.SetModal(true, this);
  PaintWindow(Manager);
}
