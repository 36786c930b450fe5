/*
 * Runs one shared window whose FMode decides what FIndex means: a position from 0 in FList for the
 * list modes, a house type from 1 in the house mode. An opener gets the window from Ensure, fills
 * FList or FIndex, and then calls ShowMode, which sets the limits FFirst and FLast that paging
 * obeys. OK and the dismiss action ask through vr_ConfirmForm, and their callbacks send the
 * request once the player agrees. Those callbacks capture plain values and find the window again
 * through Instance, so they hold no pointer to it.
 */
#include "windows/social/qe_mercenary_form.h"

#include "base/message_sink.h"
#include "battle/engine/qm_fight.h"
#include "data/house_kind_table.h"
#include "data/mercenary_kind_table.h"
#include "features/housing/home_handle.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/social/mercenary_texts.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace mercenary_window {

Tvr_Button* MercenaryButton(Tvr_GrBasic* Parent, const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, T, W, H);
  return b;
}

// The text is shortened to Room bytes at a GBK character boundary, so no half character is left at
// the end.
std::string CutMercenaryText(const std::string& Text, size_t Room) {
  return Text.substr(0, vd::GbkCutPoint(Text, Room));
}

bool MercenaryPointIn(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace mercenary_window

using namespace mercenary_window;

Tqe_MercenaryForm::Tqe_MercenaryForm() {
  SetBounds(120, 50, 599, 422);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("alf001");
  FHousePicture = WidgetCanvas().PictureId("home07");
  FClose = MakeChild<Tvr_CloseButton>(this);
  FClose->Picture = WidgetCanvas().PictureId("cls002");
  FClose->SetBounds(552, 30, 16, 16);
  FOk = MercenaryButton(this, "saf001", 165, 350, 56, 30);
  FOk->OnClick = [this] { OkClick(); };
  FCancel = MercenaryButton(this, "saf002", 365, 350, 56, 30);
  FCancel->OnClick = [this] { CancelClick(); };
  FPrev = MercenaryButton(this, "map011", 30, 310, 25, 25);
  FPrev->OnClick = [this] { PrevPage(); };
  FNext = MercenaryButton(this, "map012", 545, 310, 25, 25);
  FNext->OnClick = [this] { NextPage(); };
  FListForm = std::make_unique<Tqe_ListForm>();
  FListForm->SetTitle(GBK("请点选佣兵行动模式"));
  // The manager gets a plain pointer; the list stays owned by FListForm.
  if (MenuHandler) MenuHandler->RegisterForm(FListForm.get());
  // Index equals the position in FModes, so the entry that is clicked and the mode number that is
  // sent agree.
  for (int32_t m = 0; m < Tqe_ListForm::kModes; ++m) FListForm->FModes.push_back({m, MercenaryModeName(m)});
}

Tqe_MercenaryForm::~Tqe_MercenaryForm() = default;

// Gives access to the holder without making the window, so a callback can test whether one exists;
// Ensure is the call that creates it.
std::unique_ptr<Tqe_MercenaryForm>& Tqe_MercenaryForm::Instance() {
  static std::unique_ptr<Tqe_MercenaryForm> form;
  return form;
}

Tqe_MercenaryForm& Tqe_MercenaryForm::Ensure() {
  if (!Instance()) {
    Instance() = std::make_unique<Tqe_MercenaryForm>();
    if (MenuHandler) MenuHandler->RegisterForm(Instance().get());
  }
  return *Instance();
}

void Tqe_MercenaryForm::ShowMode(uint8_t Mode) {
  FMode = Mode;
  if (Mode == kModeHouse) {
    // FIndex is left alone here, so the opener must set it before the call.
    FFirst = 1;
    FLast = 20;
  } else {
    FFirst = 0;
    // The empty test keeps size() - 1 from wrapping around. With first and last both 0, both page
    // buttons are then disabled.
    FLast = static_cast<uint8_t>(FList.empty() ? 0 : FList.size() - 1);
    FIndex = 0;
  }
  // Compares FIndex with both limits, so it has to follow the assignments above.
  UpdatePageButtons();
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tqe_MercenaryForm::CloseWindow() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

void Tqe_MercenaryForm::UpdatePageButtons() {
  FPrev->SetEnabled(FIndex != FFirst);
  FNext->SetEnabled(FIndex != FLast);
}

// The picture holds seven types to a row, counted from 1. Type 10 is in the second row: x = (10 -
// 8) * 170 = 340 and y = 113, so its cell runs from (340, 113) to (510, 226).
TRect Tqe_MercenaryForm::HouseCell(int32_t T) {
  int32_t x = 0, y = 0;
  if (T <= 7) {
    x = (T - 1) * 170;
  } else if (T <= 14) {
    x = (T - 8) * 170;
    y = 113;
  } else {
    x = (T - 15) * 170;
    y = 226;
  }
  return TRect{x, y, x + 170, y + 113};
}

// The group number is itself the first house type of the group, so it serves as the lower bound.
// Group 0 means that the plot belongs to no group, and FIndex is then not limited. The picture
// cell is refreshed in either case.
void Tqe_MercenaryForm::KeepHouseInPlotGroup() {
  const uint8_t group = HouseGroupOfPlot(vr_HomeHandle ? vr_HomeHandle->FClickIndex : 0);
  if (group != 0) {
    const int32_t first = group, last = HouseGroupLast(group);
    if (FIndex < first) FIndex = first;
    if (FIndex > last) FIndex = last;
  }
  FHouseRect = HouseCell(FIndex);
}

void Tqe_MercenaryForm::PrevPage() {
  if (FIndex > FFirst) --FIndex;
  UpdatePageButtons();
  if (FMode == kModeHouse) KeepHouseInPlotGroup();
}

void Tqe_MercenaryForm::NextPage() {
  if (FIndex < FLast) ++FIndex;
  UpdatePageButtons();
  if (FMode == kModeHouse) KeepHouseInPlotGroup();
}

const MercenaryListEntry* Tqe_MercenaryForm::ShownEntry() const {
  // This also covers the empty list, where index 0 is already outside.
  if (FIndex < 0 || FIndex >= static_cast<int32_t>(FList.size())) return nullptr;
  return &FList[static_cast<size_t>(FIndex)];
}

void Tqe_MercenaryForm::OkClick() {
  if (FMode == kModeHire) {
    const MercenaryListEntry* e = ShownEntry();
    if (!e || !vr_ConfirmForm) return;
    // Taken by value now, because the answers arrive later, when the page or the list may have
    // changed.
    const int32_t kindId = e->Id;
    vr_ConfirmForm->Confirm(
        0, GBK("是否花费") + std::to_string(e->Price) + GBK("雇用佣兵"), [kindId](bool OK, int32_t) {
          // Refusing the price leaves the window open, while leaving the name prompt closes it
          // whether or not a name was typed.
          if (!OK) return;
          if (!vr_TextInputForm) return;
          vr_TextInputForm->AskText(GBK("请输入佣兵姓名后按下确定(以后不能修改)"),
                                    [kindId](bool Typed, const std::string& Name) {
                                      if (Typed) {
                                        // The request carries the kind's place in the table
                                        // counted from 1, not its id: a match at k = 2 sends 3. An
                                        // id that is not in the table sends nothing.
                                        const auto& kinds = MercenaryKindTable();
                                        for (size_t k = 0; k < kinds.size(); ++k)
                                          if (kinds[k].Id == kindId && vr_MsgSender) {
                                            vr_MsgSender->SendCmd151_1(static_cast<int32_t>(k + 1), Name);
                                            break;
                                          }
                                      }
                                      if (Instance()) Instance()->CloseWindow();
                                    });
        });
  } else if (FMode == kModeClaim) {
    const MercenaryListEntry* e = ShownEntry();
    if (!e || !vr_ConfirmForm) return;
    // The server request counts the entries from 1, so the first page, FIndex 0, sends 1.
    const int32_t page = FIndex + 1;
    // The prefix takes 13 bytes in GBK, six characters and the dash, which leaves 10 of the 23 for
    // the name.
    vr_ConfirmForm->Confirm(0, CutMercenaryText(GBK("是否领取佣兵-") + e->Name, 23), [page](bool OK, int32_t) {
      if (!OK) return;
      if (vr_MsgSender) vr_MsgSender->SendCmd151_4(page);
      if (Instance()) Instance()->CloseWindow();
    });
  } else if (FMode == kModeHouse) {
    if (FIndex < 1 || FIndex > static_cast<int32_t>(kHouseKinds)) return;
    const THouseKind& house = HouseKindTable()[static_cast<size_t>(FIndex - 1)];
    // The plot's place in the plot table decides which house types fit it;
    // the request names the plot by its number within the area.
    const int32_t plot = vr_HomeHandle ? vr_HomeHandle->FClickIndex : 0;
    // Both sides are the first type of a group, so they are equal exactly when plot and house
    // belong to the same group.
    if (HouseGroupOfPlot(plot) != HouseGroupFirst(house.Type)) {
      vd::RaiseNotice(GBK("此房屋款式不能在此空地建造 请注意家的种类及家的方向"), 0);
      return;
    }
    const int64_t money = vr_Role1 ? static_cast<int64_t>(vr_Role1->FMoney) : 0;
    // Only the down payment has to be at hand, not the total price. Without a role the money
    // counts as 0.
    if (money < house.DownPayment) {
      vd::RaiseNotice(GBK("你的金钱不足, 购买失败"), 0);
      return;
    }
    CloseWindow();
    const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
    // The body is the map id with its low byte first, then the low byte of the plot number and the
    // house type. Map 258, plot 5 and type 10 give the bytes 02 01 05 0A.
    std::string body = PackWordLE(map);
    const int16_t plotNo = vr_HomeHandle ? vr_HomeHandle->FClickPlot : 0;
    body.push_back(static_cast<char>(plotNo & 0xFF));
    body.push_back(static_cast<char>(house.Type));
    if (vr_MsgSender) vr_MsgSender->SendCmd158_2(body);
  }
}

void Tqe_MercenaryForm::CancelClick() {
  CloseWindow();
}

void Tqe_MercenaryForm::AskDismiss() {
  const MercenaryListEntry* e = ShownEntry();
  if (!vr_ConfirmForm) return;
  const std::string text = GBK("是否解雇佣兵-") + (e ? e->Name : std::string()) + "?";
  // Prefix 13, name 10 and question mark 1 make the 24 bytes, so a name of full length still keeps
  // its question mark.
  vr_ConfirmForm->Confirm(0, CutMercenaryText(text, 24), [](bool OK, int32_t) {
    if (!OK) return;
    // The mercenary is read when the player answers, not when the question was put.
    if (vr_MsgSender && vr_Role1) vr_MsgSender->SendCmd151_5(vr_Role1->FCurMercenary);
    if (Instance()) Instance()->CloseWindow();
  });
}

void Tqe_MercenaryForm::ChangeMode() {
  FListForm->ShowModes();
}

void Tqe_MercenaryForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // The two text actions are drawn text and not controls, so their clicks are resolved here, and
  // only in the mode that shows them.
  if (FMode != kModeAttributes || !MenuHandler) return;
  const int32_t x = MenuHandler->FMouseX - Left, y = MenuHandler->FMouseY - Top;
  if (MercenaryPointIn(DismissRect(), x, y))
    AskDismiss();
  else if (MercenaryPointIn(ChangeModeRect(), x, y))
    ChangeMode();
}

void OpenHouseCatalogue() {
  const uint8_t group = HouseGroupOfPlot(vr_HomeHandle ? vr_HomeHandle->FClickIndex : 0);
  // Tested before Ensure, so a plot without a group neither creates the window nor changes one
  // that is open.
  if (group == 0) return;
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  // Index and picture cell come before ShowMode, which sets the page buttons from FIndex but does
  // not compute FHouseRect.
  form.FIndex = group;
  form.FHouseRect = Tqe_MercenaryForm::HouseCell(group);
  form.ShowMode(Tqe_MercenaryForm::kModeHouse);
}

void OpenFollowingMercenary() {
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  Tqe_MercenaryForm::TEntry entry;
  entry.Id = GetCurMercenaryId();
  entry.Name = mercenary_window::CutMercenaryText(GetCurMercenaryName(), 10);
  entry.Level = GetCurMercenaryLevel();
  entry.Exp = GetCurMercenaryExp();
  entry.Qi = GetCurMercenaryQi();
  entry.QiMax = GetCurMercenaryQiMax();
  entry.Mode = GetCurMercenaryMode();
  // One entry makes first and last page equal. LoadShown reads the live values itself in mode 0,
  // so this copy serves ShownEntry, from which AskDismiss takes the name.
  form.FList.assign(1, entry);
  if (!QMFight)
    form.ShowMode(Tqe_MercenaryForm::kModeAttributes);
  else if (form.FListForm)
    form.FListForm->ShowModes();
  // Sent in and out of battle alike, after the window or the list has been set up with the values
  // known so far.
  if (vr_MsgSender) vr_MsgSender->SendMercenaryInfo();
}
