/*
 * Shows one housing question and, on OK, sends the request that belongs to it. The housing state's
 * FConfirmMode selects the picture at creation, the text in Draw and the action in OkClick, so it
 * has to be set before the dialog is made and left alone while it is open. The values shown and
 * sent come from the same housing state, which the opener fills beforehand, as the purchase stall
 * does in TakeChosenRow. OkClick repeats the checks on money, load and plot count at the moment of
 * the click.
 */
#include "features/housing/tolv_ok_cancel_form.h"

#include <string>

#include "data/item_table.h"
#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/tolv_regrater_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace tolv_confirm_detail {

std::string OneByte(uint8_t B) {
  return std::string(1, static_cast<char>(B));
}

// The plot clicked last in the plot table; nullptr when none.
const Rtolv_EmptySpace* ClickedPlotRow() {
  // Plot rows count from 1, so index 0 stands for no click and kHousePlotCount itself is still a
  // valid row.
  const int32_t i = vr_HomeHandle ? vr_HomeHandle->FClickIndex : 0;
  if (i < 1 || i > static_cast<int32_t>(kHousePlotCount)) return nullptr;
  return &HousePlotTable()[static_cast<size_t>(i)];
}

}  // namespace tolv_confirm_detail

using namespace tolv_confirm_detail;

Ttolv_OkCancelForm::Ttolv_OkCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  // Read once here: a later change of mode does not move the buttons or change the picture.
  // Without a housing state the plot layout is used.
  const bool plot = !vr_HomeHandle || vr_HomeHandle->FConfirmMode == 0;
  Picture = WidgetCanvas().PictureId(plot ? "add006" : "add004");
  MakeHouseButton(this, HousePictureName("flw002"), plot ? 36 : 30, plot ? 96 : 89, 48, 20, [this] { OkClick(); });
  MakeHouseButton(this, HousePictureName("flw003"), plot ? 142 : 112, plot ? 96 : 89, 48, 20, [this] { Close(); });
  Visible = 0;
}

void Ttolv_OkCancelForm::ShowModal() {
  ShowHouseFormModal(*this);
}

void Ttolv_OkCancelForm::Close() {
  if (vr_TolvOkCancelForm == this) {
    ReleaseHouseForm(vr_TolvOkCancelForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

void Ttolv_OkCancelForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  const Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return;
  const auto text = [this](int32_t X, int32_t Y, const std::string& T) { DrawHouseText(Left + X, Top + Y, T, 0x001F); };
  switch (home->FConfirmMode) {
    case 0:
      if (const Rtolv_EmptySpace* row = ClickedPlotRow()) {
        text(12, 15, row->Address);
        text(55, 45, GBK("此地价") + std::to_string(row->LandPrice) + GBK(" 两"));
      }
      text(53, 76, GBK("欲购买请点选确定"));
      break;
    case 2:
      // The number of periods is a fixed 6 in the text; the current period and the sum come from
      // the housing state.
      text(40, 15, GBK("贷款期数") + "6" + GBK("期"));
      text(
          35, 40,
          GBK("第") + std::to_string(home->FLoanLeft) + GBK("期") + std::to_string(home->FLoanInstalment) + GBK(" 两"));
      text(31, 65, GBK("欲缴纳请点选确定"));
      break;
    case 3:
      text(20, 15, GBK("收购品名: ") + home->FStallItemName);
      text(20, 40, GBK("收购数量: ") + std::to_string(home->FStallQuantity));
      text(20, 65, GBK("收购总额: ") + std::to_string(home->FStallAmount));
      break;
    case 4:
      text(28, 32, GBK("你确定要取消收购"));
      text(40, 65, home->FStallItemName);
      break;
    case 5:
      text(28, 32, GBK("你确定要取消贩卖"));
      text(40, 65, home->FGoodsName);
      break;
    default:
      break;
  }
}

// A failed check in modes 2 and 5 returns with the dialog still open, while the plot purchase
// closes it whatever the outcome.
void Ttolv_OkCancelForm::OkClick() {
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return Close();
  Tvr_MsgSender* send = vr_MsgSender;
  switch (home->FConfirmMode) {
    case 0: {
      const Rtolv_EmptySpace* row = ClickedPlotRow();
      // The plot limit is tested before the money, so a holder with too many plots gets that
      // notice even when short of money as well.
      if (home->PlotLimitReached()) {
        HouseNotice(GBK("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地"));
      } else if (row && HouseOwnMoney() >= row->LandPrice) {
        if (send)
          send->SendCmd158_1(PackWordLE(static_cast<uint16_t>(home->FClickArea)) +
                             OneByte(static_cast<uint8_t>(home->FClickPlot)));
      } else {
        HouseNotice(GBK("你的金钱不足, 购买失败"));
      }
      return Close();
    }
    case 2:
      // Money equal to the instalment is enough.
      if (HouseOwnMoney() < home->FLoanInstalment) return HouseNotice(GBK("你的金钱不足, 缴贷失败"));
      if (send) send->SendCmd158_13();
      return Close();
    case 3: {
      if (send) send->SendCmd158_19(OneByte(home->FStallSlot));
      // The dialog may be freed here, so the stall is reached through its own global. Its
      // CloseStall sends a message of its own, which therefore follows the sale request.
      Close();
      if (vr_RegraterForm) vr_RegraterForm->CloseStall();
      return;
    }
    case 4:
      if (send) send->SendCmd158_18(OneByte(home->FStallSlot));
      return Close();
    case 5: {
      const Item3Record* item = FindItemRecord(home->FGoodsItemId);
      const int32_t weight = item ? item->Weight : 0;
      // Both limits are strict. With a maximum load of 100 and 90 carried, an item of weight 9
      // passes and one of weight 10 is refused; 299 carried items pass, 300 do not. An item
      // without a record weighs 0 here.
      const bool room = vr_Role1 && weight + vr_Role1->CarriedWeight() < vr_Role1->MaxLoad() &&
                        vr_Role1->CountCarriedItems(false) < 300;
      if (!room) return HouseNotice(GBK("空间或负重不足"));
      if (send) send->SendCmd158_22(OneByte(home->FGoodsRowNo));
      return Close();
    }
    default:
      return Close();
  }
}
