#include "features/housing/tolv_chandlery_form.h"

#include "features/housing/home_handle.h"
#include "features/housing/house_form_show.h"
#include "net/msg_sender.h"
#include "platform/gbk_text.h"

namespace chandlery_detail {

// Row count, scroll step and visible rows of a view from Count rows listed.
template <class TView>
void ChandleryLayout(TView& View, int32_t Count) {
  View.FRowCount = Count;
  View.FScrollStep = HouseListScrollStep(Count, Ttolv_ChandleryForm::kVisibleRows);
  View.FVisibleRows =
      Count < View.FFirstVisible + Ttolv_ChandleryForm::kVisibleRows ? Count : Ttolv_ChandleryForm::kVisibleRows;
}

int32_t ChandleryRowCount() {
  return vr_HomeHandle ? vr_HomeHandle->FStallRowCount : 0;
}

}  // namespace chandlery_detail

void Ttolv_ChandleryForm::AddRow(const std::string& Name, uint16_t ItemId, int32_t Price, int32_t ItemInt, uint8_t Byte,
                                 uint16_t Value) {
  for (TSaleRow& row : FSaleRows) {
    if (row.InUse == 1) continue;
    row.Name = Name.substr(0, vd::GbkCutPoint(Name, 10));
    row.ItemId = ItemId;
    row.Value = Value;
    row.Byte = Byte;
    row.ItemInt = ItemInt;
    row.Price = Price;
    row.InUse = 1;
    if (vr_HomeHandle) {
      ++vr_HomeHandle->FStallRowCount;
      row.RowNumber = vr_HomeHandle->FStallRowCount;
    }
    return;
  }
}

void Ttolv_ChandleryForm::Recount() {
  chandlery_detail::ChandleryLayout(*this, chandlery_detail::ChandleryRowCount());
}

void Ttolv_ChandleryForm::ShowRows() {
  Recount();
  FStallOpen = 1;
  ++FShowCount;
  ShowHouseFormModal(*this);
}

void Ttolv_Chandlery_BuyerForm::ShowRows() {
  if (!vr_ChandleryForm) vr_ChandleryForm = new Ttolv_ChandleryForm();
  chandlery_detail::ChandleryLayout(*this, chandlery_detail::ChandleryRowCount());
  ++FShowCount;
  ShowHouseFormModal(*this);
}

void Ttolv_Chandlery_BuyerForm::Close() {
  using namespace chandlery_detail;
  if (MenuHandler) MenuHandler->SetModal(false, this);
  ReleaseHouseForm(vr_ChandleryForm);
  // This view last: the request goes out whatever the globals held.
  if (vr_ChandleryBuyerForm == this) ReleaseHouseForm(vr_ChandleryBuyerForm);
  if (vr_MsgSender) vr_MsgSender->SendCmd158_28();
}
