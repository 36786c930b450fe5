/*
 * Holds one rent or sale offer, shows it and sends back the player's answer. Open stores the
 * offer's values, Draw shows them, and Accept and Refuse pack them again through Answer and close
 * the form. Whether it is a rent or a sale is not stored here but read anew from the housing state
 * at each step, so the trade kind must not change between Open and the answer.
 */
#include "features/housing/tolv_trade_ans_form.h"

#include <string>

#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

// Without a housing state the offer counts as a rent.
bool TradeIsSale() {
  return vr_HomeHandle && vr_HomeHandle->FTradeKind == 1;
}

}  // namespace

Ttolv_TradeAnsForm::Ttolv_TradeAnsForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add001");
  MakeHouseButton(this, HousePictureName("flw002"), 24, 150, 48, 20, [this] { Accept(); });
  MakeHouseButton(this, HousePictureName("flw003"), 106, 150, 48, 20, [this] { Refuse(); });
  Visible = 0;
}

void Ttolv_TradeAnsForm::Open(int16_t Map, int32_t OwnerId, uint8_t House, int32_t Price) {
  const uint16_t map = static_cast<uint16_t>(Map);
  if (TradeIsSale()) {
    const Rtolv_EmptySpace* row = HousePlotRowOf(map, House);
    FAddress = row ? row->Address : std::string();
    FHouse = House;
  } else if (vr_HomeHandle) {
    // A rent names only the house map, so SetHouseOfMap has to run before the lookup, which reads
    // area and plot from the housing state.
    vr_HomeHandle->SetHouseOfMap(map);
    const Rtolv_EmptySpace* row = HousePlotRowOf(vr_HomeHandle->FHouseArea, vr_HomeHandle->FHousePlot);
    FAddress = row ? row->Address : std::string();
  }
  FMap = Map;
  FOwnerId = OwnerId;
  FPrice = Price;
  // An unknown owner shows no name rather than the one of an earlier offer.
  const Tvr_Player* owner = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(OwnerId) : nullptr;
  FOwnerName = owner ? owner->GetName() : std::string();
  ShowHouseFormModal(*this);
}

std::string Ttolv_TradeAnsForm::Answer(uint8_t Result) const {
  // Map 2 bytes, plot 1 (sale only), owner 4, price 4, result 1: 12 bytes for a sale, 11 for a
  // rent.
  std::string body = PackWordLE(static_cast<uint16_t>(FMap));
  if (TradeIsSale()) body.push_back(static_cast<char>(FHouse));
  return body + PackDWordLE(static_cast<uint32_t>(FOwnerId)) + PackDWordLE(static_cast<uint32_t>(FPrice)) +
         std::string(1, static_cast<char>(Result));
}

void Ttolv_TradeAnsForm::Accept() {
  // Copied first because Close can free this form; no member may be read after it. With 500 in
  // hand, a price of 300 leaves 200 and one of 800 leaves 0.
  const std::string body = Answer(1);
  const bool sale = TradeIsSale();
  const uint16_t map = static_cast<uint16_t>(FMap);
  const int32_t price = FPrice;
  Close();
  if (vr_MsgSender) {
    if (sale)
      vr_MsgSender->SendCmd158_27(body);
    else
      vr_MsgSender->SendCmd158_12(body);
  }
  // The money shown drops at once (never below 0); the server's later
  // updates correct it when the offer fails.
  if (vr_Role1 && price > 0)
    vr_Role1->FMoney =
        vr_Role1->FMoney > static_cast<uint32_t>(price) ? vr_Role1->FMoney - static_cast<uint32_t>(price) : 0;
  // Only a rent carries a house map, which may be either of a plot's two; a sale's map is an area
  // map.
  if (!sale && vr_HomeHandle) {
    const int32_t me = HouseOwnPlayerId();
    for (Rtolv_EmptySpace& p : vr_HomeHandle->FAreaPlots)
      if (p.HouseMaps[0] == map || p.HouseMaps[1] == map) p.TenantId = me;
  }
}

void Ttolv_TradeAnsForm::Refuse() {
  const std::string body = Answer(2);
  const bool sale = TradeIsSale();
  if (vr_MsgSender) {
    if (sale)
      vr_MsgSender->SendCmd158_27(body);
    else
      vr_MsgSender->SendCmd158_12(body);
  }
  Close();
}

void Ttolv_TradeAnsForm::Close() {
  if (vr_TradeAnsForm == this) {
    // Only the form held by the global is freed; another instance is just unregistered and hidden.
    ReleaseHouseForm(vr_TradeAnsForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

void Ttolv_TradeAnsForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  const auto text = [this](int32_t X, int32_t Y, const std::string& T, int32_t Wrap = 0, int32_t Colour = 0x001F) {
    DrawHouseText(Left + X, Top + Y, T, Colour, 12, Wrap);
  };
  const bool sale = TradeIsSale();
  text(22, 18, GBK("~房屋租卖确定表格~"), 216);
  text(15, 39, GBK("房主"), 48);
  text(85, 39, FOwnerName);
  if (!sale) {
    text(15, 64, GBK("地址"), 48);
    text(20, 85, FAddress, 0, 0xF800);
  }
  text(15, sale ? 64 : 108, GBK("租卖价钱"), 96);
  text(85, sale ? 85 : 108, std::to_string(FPrice) + GBK(" 两"));
  if (sale)
    text(28, 136, GBK("欲买此地请点选确定"));
  else
    text(33, 136, GBK("欲租贷请点选确定"));
}

void Ttolv_TradeAnsForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The form may be gone after Close, so nothing more is painted; no answer is sent.
  if (HouseBattleRuns()) return Close();
  PaintWindow(Manager);
}
