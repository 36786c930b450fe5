/*
 * Takes the order for a new ship from the choice of a class to the message that orders it.
 * OpenOnce keeps one window in vr_DoNewBoat and ShowModal lays out the six lines. A click then
 * runs through LineAt and CheckRequirements to the name prompt, whose answer reaches NameAnswer,
 * which sends the order and closes. ClassRows feeds both the check and the details drawn, so the
 * two agree. FSelected holds the clicked class and FPreview the class on display; Paint lets
 * FPreview follow the mouse while nothing is selected.
 */
#include "features/sea/do_new_boat.h"

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_main_sel_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace do_new_boat_detail {

// Life skills in the role's list: craftsman 1, fishing 9.
constexpr size_t kCraftsmanSkill = 1, kFishingSkill = 9;

// An id without a record gives an empty name, so the callers still build their text from the rest.
std::string ItemName(uint16_t Id) {
  const Item3Record* r = FindItemRecord(Id);
  return r ? r->Name.str() : std::string();
}

}  // namespace do_new_boat_detail

using namespace do_new_boat_detail;

// Class n is element n - 1. Element 2, for example, is class 3: 150,000 money, 20 of 44153, 10 of
// 44152, 20 of 44019, fishing 40, craftsman 10, durability 30 and 4 passengers.
const std::array<TMarn_DoNewBoat::TClassRow, 6>& TMarn_DoNewBoat::ClassRows() {
  static const std::array<TClassRow, 6> kRows = {{
      {5, {44155, 0, 0}, {10, 0, 0}, 20, 0, 20, 1},
      {8, {44154, 0, 0}, {20, 0, 0}, 30, 0, 25, 2},
      {15, {44153, 44152, 44019}, {20, 10, 20}, 40, 10, 30, 4},
      {20, {44153, 44152, 44018}, {30, 20, 20}, 50, 20, 40, 5},
      {50, {44151, 44169, 44017}, {30, 10, 30}, 60, 30, 50, 7},
      {80, {44151, 44169, 44016}, {40, 20, 30}, 70, 40, 60, 7},
  }};
  return kRows;
}

// Leaves the line texts empty, so ShowModal has to run before LineAt can find a line.
TMarn_DoNewBoat::TMarn_DoNewBoat(uint8_t Mode) : FMode(Mode) {
  SetBounds(180, 100, 489, 331);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("seaf09");
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId("seaf08");
  close->SetBounds(463, 3, 23, 23);
  close->OnClick = [this] { Close(); };
}

TMarn_DoNewBoat::~TMarn_DoNewBoat() {
  // Close has usually cleared the pointer already; the comparison keeps a window opened since then
  // from being forgotten.
  if (vr_DoNewBoat == this) vr_DoNewBoat = nullptr;
}

void TMarn_DoNewBoat::OpenOnce() {
  if (vr_DoNewBoat) return;
  vr_DoNewBoat = new TMarn_DoNewBoat(1);
  if (MenuHandler) MenuHandler->RegisterForm(vr_DoNewBoat);
  vr_DoNewBoat->ShowModal();
}

void TMarn_DoNewBoat::ShowModal() {
  for (size_t i = 0; i < FLines.size(); ++i) {
    FLines[i] = HullKindNames()[i];
    // Centres the name in a column 200 wide at 8 pixels per byte: a name of 6 bytes starts at (200
    // - 48) / 2 = 76.
    FLineX[i] = (200 - 8 * static_cast<int32_t>(FLines[i].size())) / 2;
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// Tests the same positions Paint draws at. Lines are 26 apart but only 16 high, so the gaps
// between them and the space beside a name give -1.
int32_t TMarn_DoNewBoat::LineAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t x = Left + FLineX[static_cast<size_t>(i)], y = Top + kFirstLineY + kLineHeight * i;
    if (TRect{x, y, x + 8 * static_cast<int32_t>(FLines[static_cast<size_t>(i)].size()), y + 16}.Contains(X, Y))
      return i;
  }
  return -1;
}

bool TMarn_DoNewBoat::CheckRequirements(int32_t Row) const {
  // A row out of range or a missing role fails without a notice.
  if (Row < 1 || Row > 6) return false;
  const TClassRow& r = ClassRows()[static_cast<size_t>(Row - 1)];
  const Tvr_Role* role = vr_Role1;
  if (!role) return false;
  // The table counts in units of 10,000: class 6 with 80 needs 800,000.
  if (int64_t{role->FMoney} < int64_t{r.Money} * 10000) {
    SeaNotice(GBK("钱不够"));
    return false;
  }
  for (size_t m = 0; m < 3; ++m) {
    if (r.MaterialIds[m] == 0) continue;
    if (!role->HasItemCount(r.MaterialIds[m], 0, r.MaterialCounts[m])) {
      SeaNotice(ItemName(r.MaterialIds[m]) + GBK("数量不够"));
      return false;
    }
  }
  // A level equal to the required one is enough, here and for the craftsman skill below.
  if (role->FWorkSkillsA[do_new_boat_detail::kFishingSkill].Level < r.FishingLevel) {
    SeaNotice(GBK("捕鱼技能等级不足"));
    return false;
  }
  if (role->FWorkSkillsA[do_new_boat_detail::kCraftsmanSkill].Level < r.CraftsmanLevel) {
    SeaNotice(GBK("工匠技能等级不足"));
    return false;
  }
  return true;
}

void TMarn_DoNewBoat::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t line = LineAt(X, Y);
  if (line < 0) return;
  const int32_t row = line + 1;
  FSelected = row;
  if (!CheckRequirements(row)) {
    // Dropping the selection lets the next Paint set the preview from the mouse again.
    FSelected = -1;
    FPreview = 255;
    return;
  }
  FPreview = static_cast<uint8_t>(row);
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskText(GBK("请为你的「") + HullKindNames()[static_cast<size_t>(line)] + GBK("」命名"),
                            [](bool OK, const std::string& Name) {
                              // Goes through the global instead of capturing this, because the
                              // window may be gone when the answer comes.
                              if (vr_DoNewBoat) vr_DoNewBoat->NameAnswer(OK, Name);
                            });
}

void TMarn_DoNewBoat::NameAnswer(bool OK, const std::string& Name) {
  if (!OK) {
    FSelected = -1;
    // A cancelled prompt brings the player back to the list with nothing selected.
    if (MenuHandler) MenuHandler->SetModal(true, this);
    return;
  }
  if (FSelected < 1 || !vr_StageCtrl || !vr_StageCtrl->IsValidName(Name)) {
    SeaNotice(GBK("请输入适当的文字"));
    return;
  }
  if (vr_CommandForm) vr_CommandForm->FPendingValue = FSelected;
  // The text starts with one byte for the class, followed by the name as it is: class 3 named "AB"
  // is sent as the bytes 3, 65, 66.
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(1, std::string(1, static_cast<char>(FSelected)) + Name);
  Close();
  ShipyardOnFirstUse();
}

void TMarn_DoNewBoat::Close() {
  // Cleared before leaving, so a late prompt answer finds no window and OpenOnce can make a new
  // one.
  if (vr_DoNewBoat == this) vr_DoNewBoat = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_DoNewBoat::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // 255 stands for no preview; then only the background is drawn.
  if (FPreview < 1 || FPreview > 6) return;
  const int32_t p = FPreview;
  // The picture holds the classes side by side, each 170 wide: class 3 is cut from x 340 to 510.
  c.DrawPictureRect(c.PictureId("seaf36"), Left + 150, Top + 85, TRect{(p - 1) * 170, 0, p * 170, 105}, true);
  const TClassRow& r = ClassRows()[static_cast<size_t>(p - 1)];
  const auto text = [&c, this](int32_t X, int32_t Y, int32_t Colour, const std::string& T) {
    c.DrawText(0, Left + X, Top + Y, 0, Colour, 0, 400, 16, T, true);
  };
  const auto material = [&r](size_t M) {
    return ItemName(r.MaterialIds[M]) + " " + std::to_string(r.MaterialCounts[M]);
  };
  text(220, 57, 2016, GBK("【所需材料与技能等级】"));
  text(185, 183, 0xFFE0, GBK("金钱："));
  text(233, 183, 0xFFFF, std::to_string(r.Money) + GBK("万"));
  text(185, 203, 0xFFE0, GBK("木材："));
  text(233, 203, 0xFFFF, material(0));
  // Classes 1 and 2 use only the first material; without this test an empty slot would show a
  // count of 0.
  if (r.MaterialCounts[1] != 0) text(233, 223, 0xFFFF, material(1));
  text(185, 253, 0xFFE0, GBK("铁："));
  if (r.MaterialCounts[2] != 0) text(217, 253, 0xFFFF, material(2));
  text(335, 92, 0xFFE0, GBK("捕鱼："));
  text(383, 92, 0xFFFF, std::to_string(r.FishingLevel) + " " + GBK("级"));
  // First free row of the right column. With a craftsman line at 112, durability moves to 132 and
  // passengers to 152; without one they stand at 112 and 132.
  int32_t y = 112;
  if (r.CraftsmanLevel != 0) {
    text(335, 112, 0xFFE0, GBK("工匠："));
    text(383, 112, 0xFFFF, std::to_string(r.CraftsmanLevel));
    y = 132;
  }
  text(335, y, 0xFFE0, GBK("船耐久度："));
  text(415, y, 0xFFFF, std::to_string(r.Durability));
  text(335, y + 20, 0xFFE0, GBK("限乘人数："));
  text(415, y + 20, 0xFFFF, std::to_string(r.Passengers) + GBK("人"));
}

void TMarn_DoNewBoat::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  const int32_t hover = LineAt(Manager.FMouseX, Manager.FMouseY);
  // Without a choice the details follow the mouse.
  if (FSelected < 1) FPreview = hover >= 0 ? static_cast<uint8_t>(hover + 1) : 255;
  // Comes before the lines so that the background does not cover them, and after FPreview is set
  // so that the details match the mouse in the same frame.
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t i = 0; i < 6; ++i) {
    const bool lit = i == hover || i + 1 == FSelected;
    c.DrawText(0, Left + FLineX[static_cast<size_t>(i)], Top + kFirstLineY + kLineHeight * i, 0, lit ? 2047 : 21,
               lit ? 21 : 0, 400, 16, FLines[static_cast<size_t>(i)], !lit);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
