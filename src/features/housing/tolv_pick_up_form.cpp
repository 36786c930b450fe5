/*
 * Draws a menu of housing actions and runs the one clicked. The housing state's FMenuMode selects
 * the title, the lines and the meaning of a click, so Title, Lines and LeftButtonDown have to
 * agree on the mode numbers and on the order of lines. Paint and LeftButtonDown both find the line
 * under the pointer with LineAt, which works on the list Lines builds afresh. An action sends its
 * request at once, opens the text input after setting FInputMode, or asks for a confirmation; the
 * menu then closes and is freed.
 */
#include "features/housing/tolv_pick_up_form.h"

#include <string>

#include "data/house_kind_table.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/tolv_in_put_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace pick_up_detail {

// PayHouseTax looks for both ids in the bag: the deed's value is a house map, and the tax item is
// used up when it pays.
constexpr uint16_t kHouseDeed = 40840;
constexpr uint16_t kHouseTaxItem = 63063;

std::string Bytes(std::initializer_list<uint8_t> List) {
  std::string out;
  // Zero bytes are kept, so Bytes({0}) is a body of one byte and not an empty text.
  for (uint8_t b : List) out.push_back(static_cast<char>(b));
  return out;
}

// The class byte of the tax request by house type.
uint8_t HouseClassOf(uint8_t Type) {
  switch (Type) {
    case 1:
    case 2:
    case 7:
    case 8:
      return 3;
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
      return 2;
    case 12:
    case 13:
    case 17:
    case 18:
      return 5;
    case 14:
    case 15:
    case 16:
    case 19:
    case 20:
      return 4;
    // Type 0, a plot without a house, ends here too.
    default:
      return 1;
  }
}

// Whether house map M (a deed's value) lies on plot PlotNo of area Area.
bool DeedMapOfPlot(uint16_t M, uint16_t Area, uint8_t PlotNo) {
  uint16_t area = 0;
  // The hundreds digit gives the area and the last two digits the plot, two maps to a plot: 23105
  // lies in area 21001 on plot (5 + 1) / 2 = 3, and 23106 gives (6 + 1) / 2 = 3 as well. Maps
  // outside the two ranges belong to no plot.
  if (M >= 23001 && M <= 23999)
    area = static_cast<uint16_t>(21000 + M / 100 % 10);
  else if (M >= 24001 && M <= 24999)
    area = static_cast<uint16_t>(22000 + M / 100 % 10);
  else
    return false;
  return area == Area && (M % 100 + 1) / 2 == PlotNo;
}

// The flag lives in the command panel and Close clears it, so the tax has to be paid before the
// menu closes.
bool TaxItemFlag() {
  return vr_CommandForm && vr_CommandForm->FHouseTaxItem != 0;
}

}  // namespace pick_up_detail

using namespace pick_up_detail;

Ttolv_PickUpForm::Ttolv_PickUpForm() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  FCancel = MakeHouseButton(this, HousePictureName("flw003"), 80, 156, 48, 20, [this] { Close(); });
  // Comes after the button is made, because it also moves the button.
  PlaceForMode();
  Visible = 0;
}

void Ttolv_PickUpForm::PlaceForMode() {
  const uint8_t mode = vr_HomeHandle ? vr_HomeHandle->FMenuMode : 0;
  const bool tall = mode == 2 || mode == 3;
  Picture = WidgetCanvas().PictureId(tall ? "add002" : "add003");
  if (FCancel) FCancel->SetBounds(tall ? 90 : 80, tall ? 198 : 156, 48, 20);
}

void Ttolv_PickUpForm::ShowModal() {
  // The own-plots answer may have made the menu for the house tax without
  // showing it; a later opener in another mode shows that same object, so
  // the background and the cancel button follow the mode it opens in.
  PlaceForMode();
  ShowHouseFormModal(*this);
}

void Ttolv_PickUpForm::Close() {
  // Cleared on cancel as well, so that a later payment does not count as one made with the tax
  // item.
  if (vr_CommandForm) vr_CommandForm->FHouseTaxItem = 0;
  if (vr_PickUpForm == this) {
    ReleaseHouseForm(vr_PickUpForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

void Ttolv_PickUpForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

// X and Wrap are set in every branch, since Paint passes them straight on to the drawing call.
std::string Ttolv_PickUpForm::Title(int32_t& X, int32_t& Wrap) const {
  switch (vr_HomeHandle ? vr_HomeHandle->FMenuMode : 0) {
    case 0:
      X = 33, Wrap = 168;
      return GBK("请选择授权方式");
    case 1:
      X = 27, Wrap = 216;
      return GBK("请选择取消授权方式");
    case 2:
      X = 21, Wrap = 216;
      return GBK("请选择想放置的招牌");
    case 3:
      X = 21, Wrap = 264;
      return GBK("请选择家俱授权使用方式");
    case 4:
      X = 33, Wrap = 264;
      return GBK("请点选欲缴纳房税之房子");
    case 5:
      X = 33, Wrap = 264;
      return GBK("请点选要如何处理此空地");
    default:
      X = 0, Wrap = 0;
      return std::string();
  }
}

// The position in the returned list is the line number LeftButtonDown acts on; inserting or
// reordering a text here shifts the actions unless that switch changes with it.
std::vector<Ttolv_PickUpForm::TLine> Ttolv_PickUpForm::Lines() const {
  std::vector<TLine> out;
  const Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return out;
  // Lines at (X, Y0 + Step i), hit from Top0 + Step i to 61 + Step i.
  const auto list = [&out](std::initializer_list<std::string> Texts, int32_t X, int32_t Y0, int32_t Step,
                           int32_t Top0) {
    int32_t i = 0;
    for (const std::string& t : Texts) {
      // In mode 2 the third line (i = 2) is drawn at y 45 + 46 = 91 and is hit from 91 to 61 + 46
      // = 107.
      out.push_back(TLine{t, X, Y0 + Step * i, Top0 + Step * i, 61 + Step * i});
      ++i;
    }
  };
  switch (home->FMenuMode) {
    case 0:
      list({GBK("1. 授权给组织所有人"), GBK("2. 输入被授权人姓名"), GBK("3. 查看授权名单")}, 18, 45, 25, 45);
      break;
    case 1:
      list({GBK("1. 取消授权给组织所有人"), GBK("2. 输入取消被授权人姓名"), GBK("3. 取消全部授权人(不含组织)"),
            GBK("4. 查看授权名单")},
           10, 42, 25, 42);
      break;
    case 2:
      list({GBK("1. 门派招牌"), GBK("2. 武器店招牌"), GBK("3. 杂货店招牌"), GBK("4. 防具店招牌"), GBK("5. 木工所招牌"),
            GBK("6. 食堂招牌"), GBK("7. 不放置招牌")},
           10, 45, 23, 45);
      break;
    case 3:
      list({GBK("1. 输入被授权人姓名"), GBK("2. 输入取消被授权人姓名"), GBK("3. 授权给组织所有人"),
            GBK("4. 取消授权给组织所有人"), GBK("5. 取消全部授权人使用"), GBK("6. 查看授权名单")},
           10, 45, 23, 45);
      break;
    case 4:
      // The houses keep the row of their slot; plots without one leave it empty.
      for (int32_t i = 0; i < FListedCount && i < static_cast<int32_t>(Ttolv_homeHandle::kOwnPlotSlots); ++i) {
        const Rtolv_EmptySpace& slot = home->FOwnPlots[static_cast<size_t>(i)];
        const Rtolv_EmptySpace* row = slot.HouseType != 0 ? HousePlotRowOf(slot.AreaMap, slot.PlotNo) : nullptr;
        // An empty entry is pushed too, because the index of the clicked line goes to PayHouseTax
        // as the plot slot.
        out.push_back(TLine{row ? row->Address : std::string(), 18, 45 + 25 * i, 45 + 25 * i, 61 + 25 * i});
      }
      break;
    case 5:
      list({GBK("1. 我要卖掉此空地给系统"), GBK("2. 我要在此空地建造房子"), GBK("3. 我要缴纳此空地税"),
            GBK("4. 我要卖掉此空地给他人")},
           18, 45, 25, 42);
      break;
    default:
      break;
  }
  return out;
}

int32_t Ttolv_PickUpForm::LineAt(int32_t X, int32_t Y, bool Highlight) const {
  const std::vector<TLine> lines = Lines();
  // In mode 5 the lines are hit from y 42 but drawn and highlighted from 45: at 43 the first line
  // stays unlit, yet a click there runs it.
  const bool lowered = Highlight && vr_HomeHandle && vr_HomeHandle->FMenuMode == 5;
  int32_t hit = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TLine& l = lines[i];
    // Skipped but still counted, so an empty plot slot cannot be hit and the later indices stay
    // right.
    if (l.Text.empty()) continue;
    const int32_t top = Top + l.Top + (lowered ? 3 : 0);
    // The right edge follows the length in bytes, 12 pixels each, counted from the window's edge:
    // the first line of mode 0 has 19 bytes and reaches from 18 to 228.
    const TRect r{Left + 18, top, Left + 12 * static_cast<int32_t>(l.Text.size()), Top + l.Bottom};
    if (r.Contains(X, Y)) hit = static_cast<int32_t>(i);
  }
  return hit;
}

void Ttolv_PickUpForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  int32_t tx = 0, wrap = 0;
  const std::string title = Title(tx, wrap);
  DrawHouseText(Left + tx, Top + 20, title, 0x001F, 12, wrap);
  const int32_t over = LineAt(Manager.FMouseX, Manager.FMouseY, true);
  const std::vector<TLine> lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].Text.empty())
      DrawHouseText(Left + lines[i].X, Top + lines[i].Y, lines[i].Text,
                    static_cast<int32_t>(i) == over ? 0xF800 : 0x001F, 16);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Ttolv_PickUpForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // PayHouseTax sets this flag but does not clear it; without the reset a deed found for one house
  // would count for the next one clicked.
  FDeedFound = false;
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return;
  const int32_t line = LineAt(X, Y, false);
  Tvr_MsgSender* send = vr_MsgSender;
  const uint8_t slot = home->FFurnitureSlot;
  switch (home->FMenuMode) {
    case 0:
      if (line == 0) {
        // Odd maps are the ground floors, in line with the map pairs of DeedMapOfPlot; the
        // organisation can be given the house only from there.
        if (HouseCurrentMap() % 2 == 1) {
          if (vr_Role1 && vr_Role1->MyOrgId() != 0) {
            if (send) send->SendCmd158_8();
          } else {
            HouseNotice(GBK("你并无任何组织 无法使用此指令"));
          }
        } else {
          HouseNotice(GBK("2楼无法授权给组织"));
        }
      } else if (line == 1) {
        home->FInputMode = 2;
        OpenHouseForm(vr_TolvInPutForm);
      } else if (line == 2) {
        if (send) send->SendCmd158_7();
      } else {
        return;
      }
      break;
    case 1:
      if (line == 0) {
        if (send) send->SendCmd158_8_v2();
      } else if (line == 1) {
        home->FInputMode = 2;
        OpenHouseForm(vr_TolvInPutForm);
      } else if (line == 2) {
        if (send) send->SendCmd158_6();
      } else if (line == 3) {
        if (send) send->SendCmd158_7();
      } else {
        return;
      }
      break;
    case 2:
      if (line < 0) return;
      home->FInputMode = 4;
      // The choice is kept as the line index, 0 to 6, for use after this menu is gone.
      if (vr_HomeAttForm) vr_HomeAttForm->FSignChoice = static_cast<uint8_t>(line);
      // The last line removes the signboard, which needs no text, so its request goes out directly
      // instead of through the input.
      if (line == 6) {
        if (send) send->SendCmd158_9(Bytes({0}));
      } else {
        OpenHouseForm(vr_TolvInPutForm);
      }
      break;
    case 3:
      // A click on no line closes the menu as well.
      if (line == 0 || line == 1) {
        home->FInputMode = 2;
        // FInputMode is 2 for both lines; this value tells granting (1) from revoking (2).
        home->FPermitMode = static_cast<uint8_t>(line + 1);
        OpenHouseForm(vr_TolvInPutForm);
      } else if (send && line == 2) {
        send->SendCmd157_v6(Bytes({9, slot, 1}));
      } else if (send && line == 3) {
        send->SendCmd157_v5(Bytes({9, slot, 2}));
      } else if (send && line == 4) {
        send->SendCmd157_v10(Bytes({13, slot}));
      } else if (send && line == 5) {
        send->SendCmd157_v7(Bytes({10, slot}));
      }
      break;
    case 4:
      if (line < 0) return;
      PayHouseTax(static_cast<size_t>(line));
      break;
    case 5: {
      const uint16_t area = static_cast<uint16_t>(home->FClickArea);
      const uint8_t plot = static_cast<uint8_t>(home->FClickPlot);
      const std::string where = PackWordLE(area) + std::string(1, static_cast<char>(plot));
      if (line == 0) {
        // The callback holds its own copy of the plot bytes and looks up the sender anew, because
        // this menu closes below without waiting for the answer.
        if (vr_ConfirmForm)
          vr_ConfirmForm->Confirm(0, GBK("你确定要卖掉此空地吗?"), [where](bool OK, int32_t) {
            if (OK && vr_MsgSender) vr_MsgSender->SendCmd158_25(where);
          });
      } else if (line == 1) {
        home->ShowStylePage();
      } else if (line == 2) {
        const Rtolv_EmptySpace* row = HousePlotRowOf(area, plot);
        // Money equal to the land tax is enough, unlike the single house tax in PayHouseTax, which
        // needs more than its sum.
        if (row && HouseOwnMoney() >= row->LandTax) {
          if (send) send->SendCmd158_30(where);
        } else {
          HouseNotice(GBK("你的金钱不足, 缴税失败"));
        }
      } else if (line == 3) {
        home->FInputMode = 7;
        OpenHouseForm(vr_TolvInPutForm);
      } else {
        return;
      }
      break;
    }
    default:
      return;
  }
  // Reached after an action, and also after a notice that refused one; the branches that return
  // earlier keep the menu open. It has to stay the last step, since it may free this object.
  Close();
}

// There are two ways to pay. With the flag set and a tax item in the bag, twelve times the tax
// must be carried and the deed must be found; otherwise the single tax is asked for. Both send the
// same body, so the request itself does not tell them apart.
void Ttolv_PickUpForm::PayHouseTax(size_t I) {
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home || I >= Ttolv_homeHandle::kOwnPlotSlots) return;
  const Rtolv_EmptySpace& slot = home->FOwnPlots[I];
  // Stays 0 when the table has no entry for the house type. The 64-bit type keeps the twelvefold
  // sum below from overflowing.
  int64_t tax = 0;
  for (const THouseKind& s : HouseKindTable())
    if (s.Type == slot.HouseType) tax = s.Tax;
  const bool taxItem = TaxItemFlag();
  int32_t itemIndex = -1;
  if (vr_Role1) {
    const auto& entries = vr_Role1->FBags[2].Entries;
    // One pass serves both searches: the deed of this very plot, wanted only for a payment with
    // the tax item, and the first tax item.
    for (size_t k = 0; k < entries.size(); ++k) {
      if (taxItem && entries[k].ItemId == kHouseDeed && DeedMapOfPlot(entries[k].Value, slot.AreaMap, slot.PlotNo))
        FDeedFound = true;
      if (itemIndex < 0 && entries[k].ItemId == kHouseTaxItem) itemIndex = static_cast<int32_t>(k);
    }
  }
  // Five bytes: the deed's item id, the first house map of the slot and the class byte.
  const std::string body = PackWordLE(kHouseDeed) + PackWordLE(slot.HouseMaps[0]) +
                           std::string(1, static_cast<char>(HouseClassOf(slot.HouseType)));
  const int64_t money = HouseOwnMoney();
  if (itemIndex >= 0 && taxItem) {
    // For a tax of 500 the tax item needs at least 6000 carried, while the plain payment below
    // needs at least 501.
    if (12 * tax > money) {
      HouseNotice(GBK("你的金钱不足, 缴税失败"));
    } else if (!FDeedFound) {
      HouseNotice(GBK("房贷尚未缴完前 不用缴税"));
    } else {
      // The index was found in FBags[2], which this call addresses as 3. The role exists here,
      // because without it itemIndex would still be -1.
      vr_Role1->UseBagEntry(3, itemIndex);
      if (vr_MsgSender) vr_MsgSender->SendCmd158_15(body);
    }
  } else if (tax < money) {
    if (vr_MsgSender) vr_MsgSender->SendCmd158_15(body);
  } else {
    HouseNotice(GBK("你的金钱不足, 缴税失败"));
  }
}
