/*
 * Sells four building materials in a small modal window with a plus and a minus button per row.
 * Each step changes one quantity and refreshes the stored total, which the buy button compares
 * with the carried money before it packs the quantities into one request. Buying and closing both
 * end in CloseClick, which lets the scene's pending effects go on and gives up the window. The
 * request's outcome is not awaited here.
 */
#include "features/economy/shop/keld_zone_store_res_form.h"

#include <algorithm>
#include <limits>
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace zone_store_res_detail {

// One row of the price table. The row's index is shared by FQuantities, the button arrays and the
// names in MaterialText, so a reordering has to be made in all of them; Code is separate from that
// order.
struct TMaterial {
  int32_t UnitPrice;
  uint8_t Code;  // in the purchase request
};
constexpr TMaterial kZoneMaterials[TKeld_ZoneStoreResForm::kMaterials] = {{1, 2}, {1, 4}, {1, 3}, {1, 1}};

const std::string& MaterialText(int32_t K) {
  switch (K) {
    case 0:
      return GBK("石头");
    case 1:
      return GBK("炭火");
    case 2:
      return GBK("钢铁");
    default:
      return GBK("木材");
  }
}
constexpr uint16_t kHeadColour = 0x07FF;
constexpr uint16_t kNameColour = 0xFFE0;
constexpr uint16_t kValueColour = 0xFFFF;

void ZoneText(int32_t X, int32_t Y, const std::string& Text, uint16_t Colour) {
  WidgetCanvas().DrawText(0, X, Y, 0, Colour, 0, 200, 20, Text, true);
}

}  // namespace zone_store_res_detail

using namespace zone_store_res_detail;

TKeld_ZoneStoreResForm::TKeld_ZoneStoreResForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  Picture = c.PictureId("add010");
  auto makeButton = [&](const std::string& Pic, int32_t X, int32_t Y, int32_t W, int32_t H, TNotifyEvent OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = std::move(OnClick);
    return b;
  };
  FCloseButton = makeButton("cls002", 223, 5, 16, 16, [this] { CloseClick(); });
  FBuyButton = makeButton("Buy002", 95, 280, 56, 30, [this] { BuyClick(); });
  // The handlers capture k by value, as the loop variable is gone when a button is clicked. The
  // spacing of 20 pixels matches the text rows in Draw.
  for (int32_t k = 0; k < kMaterials; ++k) {
    FPlusButtons[static_cast<size_t>(k)] =
        makeButton("scr007", 120, 33 + 20 * k, 12, 12, [this, k] { StepClick(k, 1); });
    FMinusButtons[static_cast<size_t>(k)] =
        makeButton("scr008", 200, 33 + 20 * k, 12, 12, [this, k] { StepClick(k, -1); });
  }
}

TKeld_ZoneStoreResForm::~TKeld_ZoneStoreResForm() {
  if (vr_ZoneStoreResForm == this) vr_ZoneStoreResForm = nullptr;
}

// Takes the focus and blocks the other windows until CloseClick releases the modal state.
void TKeld_ZoneStoreResForm::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// The new quantity is worked out in 64 bits, held at 0 from below, and stored only if the
// resulting total fits. As each unit price is at least 1, a total that fits also means the
// quantity fits its 32-bit field.
void TKeld_ZoneStoreResForm::StepClick(int32_t Material, int32_t Sign) {
  if (Material < 0 || Material >= kMaterials) return;
  int32_t& q = FQuantities[static_cast<size_t>(Material)];
  const int64_t next = std::max<int64_t>(int64_t{q} + int64_t{Sign} * kStep, 0);
  // The total is sent and compared as a signed 32-bit amount: a step past
  // it is not taken.
  const int64_t total = TotalPrice() + (next - q) * kZoneMaterials[Material].UnitPrice;
  if (total > std::numeric_limits<int32_t>::max()) return;
  q = static_cast<int32_t>(next);
  // FTotal is a stored copy that Draw and BuyClick rely on, so code that changes a quantity
  // elsewhere must refresh it as well.
  FTotal = static_cast<int32_t>(TotalPrice());
}

// Summed in 64 bits, since four 32-bit quantities together can pass the 32-bit range.
int64_t TKeld_ZoneStoreResForm::TotalPrice() const {
  int64_t total = 0;
  for (int32_t k = 0; k < kMaterials; ++k)
    total += int64_t{kZoneMaterials[k].UnitPrice} * FQuantities[static_cast<size_t>(k)];
  return total;
}

// Too little money shows the notice and leaves the window open with its quantities. A missing role
// counts as having no money.
void TKeld_ZoneStoreResForm::BuyClick() {
  const int64_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  if (FTotal > money) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("金钱不足"), 0);
    return;
  }
  std::string payload;
  for (int32_t k = 0; k < kMaterials; ++k) {
    const int32_t q = FQuantities[static_cast<size_t>(k)];
    // Rows without a quantity are left out. Quantities 10, 0, 0, 5 give code 2 with 10, then code
    // 1 with 5, in table order.
    if (q <= 0) continue;
    payload.push_back(static_cast<char>(kZoneMaterials[k].Code));
    payload += Tvr_MsgSender::PackDWord(q);
  }
  if (vr_MsgSender) vr_MsgSender->SendCommand147(15, 0, payload);
  // Must stay the last step, because it hands the window over for freeing.
  CloseClick();
}

// The scene's effect is popped and the global cleared before the handler check, so both happen
// even without a menu handler. Freeing is queued because this runs from one of the window's own
// buttons.
void TKeld_ZoneStoreResForm::CloseClick() {
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  if (vr_ZoneStoreResForm == this) vr_ZoneStoreResForm = nullptr;
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->QueueFree(this);
}

void TKeld_ZoneStoreResForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  ZoneText(Left + 20, Top + 15, GBK("材料   价格      数量"), kHeadColour);
  for (int32_t k = 0; k < kMaterials; ++k) {
    const int32_t y = Top + 40 + 20 * k;
    ZoneText(Left + 20, y, MaterialText(k), kNameColour);
    ZoneText(Left + 85, y, std::to_string(kZoneMaterials[k].UnitPrice), kValueColour);
    ZoneText(Left + 140, y, std::to_string(FQuantities[static_cast<size_t>(k)]), kValueColour);
  }
  ZoneText(Left + 20, Top + 130, GBK("总价:  ") + std::to_string(FTotal), kHeadColour);
  ZoneText(Left + 20, Top + 160, GBK("身上金钱:  ") + std::to_string(vr_Role1 ? vr_Role1->FMoney : 0u), kHeadColour);
}

void TKeld_ZoneStoreResForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
