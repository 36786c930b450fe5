/*
 * Asks for one line of text and, by FInputMode in the home handle, treats it as a name, a list of
 * names, a signboard text or a price. Prompt picks the caption and OkClick the handler from that
 * same mode. Letting and selling take two passes: OkName stores the player id, moves the mode from
 * 0 to 3 or from 7 to 8 and opens the box again for the price, which OkClick sends with that id.
 * The handlers copy the text before calling Close, since Close gives the window up.
 */
#include "features/housing/tolv_in_put_form.h"

#include <string>

#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/house_window_kit.h"
#include "features/housing/tolv_in_put_q_form.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/player_manager.h"

namespace tolv_input_detail {

// Built by count, so that a zero byte is kept as a byte of its own.
std::string ByteOf(uint8_t B) {
  return std::string(1, static_cast<char>(B));
}

std::string DWordOf(int32_t V) {
  return PackDWordLE(static_cast<uint32_t>(V));
}

uint8_t SignChoice() {
  return vr_HomeAttForm ? vr_HomeAttForm->FSignChoice : 0;
}

}  // namespace tolv_input_detail

using namespace tolv_input_detail;

Ttolv_InPutForm::Ttolv_InPutForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add004");
  FEdit = MakeChild<Tvr_Editor>(this);
  FEdit->SetBounds(18, 45, 140, 32);
  FEdit->SetMaxLength(32);
  FEdit->Picture = WidgetCanvas().PictureId("yes003");
  FEdit->SetFontColor(0xFFE0);
  FEdit->SetBackColor(0);
  FEdit->Visible = 1;
  FEdit->OnEnter = [this](uint16_t&, TShiftState) { OkClick(); };
  MakeHouseButton(this, HousePictureName("flw002"), 30, 89, 48, 20, [this] { OkClick(); });
  MakeHouseButton(this, HousePictureName("flw003"), 112, 89, 48, 20, [this] { Close(); });
  Visible = 0;
}

// The window must already be registered with the window manager, else it stays hidden. Focus goes
// to the box, not to the window, so that typing reaches it at once.
void Ttolv_InPutForm::ShowModal() {
  Visible = 0;
  if (!MenuHandler || !MenuHandler->IsRegistered(this)) return;
  MenuHandler->SetFocus(FEdit);
  MenuHandler->SetModal(true, this);
}

void Ttolv_InPutForm::Close() {
  // In signboard mode, leaving with an empty box still sends the signboard kind, by the cancel
  // button as well as by OK. Choices 0 to 5 go as bytes 1 to 6, a higher one as an empty body.
  // This has to run before the release below, because it reads the box.
  if (vr_HomeHandle && vr_HomeHandle->FInputMode == 4 && FEdit && FEdit->Text.empty() && vr_MsgSender) {
    const uint8_t choice = SignChoice();
    vr_MsgSender->SendCmd158_9(choice <= 5 ? ByteOf(static_cast<uint8_t>(choice + 1)) : std::string());
  }
  if (vr_TolvInPutForm == this) {
    ReleaseHouseForm(vr_TolvInPutForm);
  } else if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    Visible = 0;
  }
}

// Wrap is the caption's width at 12 per GBK byte: the 8 characters of mode 0 take 16 bytes, so
// 192. A changed text needs its Wrap worked out again. Mode 2 splits by FMenuMode, and under menu
// mode 3 by FPermitMode, just as OkPermit does. An empty result means that no caption is drawn.
std::string Ttolv_InPutForm::Prompt(int32_t& X, int32_t& Wrap) {
  const Ttolv_homeHandle* home = vr_HomeHandle;
  X = 0, Wrap = 0;
  if (!home) return std::string();
  switch (home->FInputMode) {
    case 0:
      X = 33, Wrap = 192;
      return GBK("请输入租贷人姓名");
    case 2:
      if (home->FMenuMode == 0 || (home->FMenuMode == 3 && home->FPermitMode == 1)) {
        X = 27, Wrap = 216;
        return GBK("请输入被授权人姓名");
      }
      if (home->FMenuMode == 1 || (home->FMenuMode == 3 && home->FPermitMode == 2)) {
        X = 11, Wrap = 264;
        return GBK("请输入取消被授权人姓名");
      }
      return std::string();
    case 3:
      X = 40, Wrap = 192;
      return GBK("请输入欲租贷价钱");
    case 4:
      X = 40, Wrap = 168;
      return GBK("请输入招牌名称");
    case 5:
      X = 40, Wrap = 192;
      return GBK("请输入欲卖出价钱");
    case 6:
      X = 40, Wrap = 168;
      return GBK("请设定使用价钱");
    case 7:
      X = 33, Wrap = 168;
      return GBK("请输入买家姓名");
    case 8:
      X = 33, Wrap = 192;
      return GBK("请输入欲售出价钱");
    default:
      return std::string();
  }
}

void Ttolv_InPutForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  int32_t x = 0, wrap = 0;
  const std::string prompt = Prompt(x, wrap);
  if (!prompt.empty()) DrawHouseText(Left + x, Top + 20, prompt, 0x001F, 12, wrap);
}

// Splits the text at commas and puts a length byte before each name, dropping empty parts:
// "Bo,,Ann" becomes 2, Bo, 3, Ann. Blanks are not trimmed. Searching single bytes works because
// the second byte of a GBK character is never a comma.
std::string Ttolv_InPutForm::PackNames(const std::string& Text) {
  std::string out;
  size_t start = 0;
  // After the last part start becomes Text.size() + 1, which ends the loop; a trailing comma only
  // adds an empty part.
  while (start <= Text.size()) {
    size_t comma = Text.find(',', start);
    if (comma == std::string::npos) comma = Text.size();
    const std::string name = Text.substr(start, comma - start);
    // The box holds at most 32 bytes: a name always fits its length byte.
    if (!name.empty()) out += ByteOf(static_cast<uint8_t>(name.size())) + name;
    start = comma + 1;
  }
  return out;
}

void Ttolv_InPutForm::OkClick() {
  Ttolv_homeHandle* home = vr_HomeHandle;
  if (!home) return Close();
  const std::string text = FEdit ? FEdit->Text : std::string();
  int32_t value = 0;
  switch (home->FInputMode) {
    case 0:
      return OkName(false);
    case 7:
      return OkName(true);
    case 3:
      // An amount that does not parse leaves the window open with its text, and nothing is stored
      // or sent.
      if (!HouseParseAmount(text, value)) return;
      home->FRentPrice = value;
      Close();
      if (vr_MsgSender) vr_MsgSender->SendCmd158_11(DWordOf(home->FRentTenantId) + DWordOf(home->FRentPrice));
      return;
    case 8:
      if (!HouseParseAmount(text, value)) return;
      home->FSalePrice = value;
      Close();
      if (vr_MsgSender)
        vr_MsgSender->SendCmd158_26(PackWordLE(static_cast<uint16_t>(home->FClickArea)) +
                                    ByteOf(static_cast<uint8_t>(home->FClickPlot)) + DWordOf(home->FBuyerId) +
                                    DWordOf(home->FSalePrice));
      return;
    case 2:
      return OkPermit();
    case 4:
      return OkSignboard();
    case 5:
      return OkStallPrice();
    case 6:
      return OkFurniturePrice();
    default:
      return;
  }
}

void Ttolv_InPutForm::OkName(bool Buyer) {
  Ttolv_homeHandle& home = *vr_HomeHandle;
  const std::string text = FEdit ? FEdit->Text : std::string();
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(text) : -1;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  Close();
  // An unknown name, or no player manager, ends here with the window closed and the mode
  // unchanged.
  if (!player) return HouseNotice(GBK("查无此人或此人不在线上"));
  if (!Buyer) {
    home.FRentTenantId = player->FId;
    home.FInputMode = 3;
  } else {
    home.FBuyerId = player->FId;
    // The mode stays 7 and the box is not opened again, so no price is asked for.
    if (player->FId == HouseOwnPlayerId()) return HouseNotice(GBK("输入错误 不能卖地给自己"));
    home.FInputMode = 8;
  }
  OpenHouseForm(vr_TolvInPutForm);
}

void Ttolv_InPutForm::OkPermit() {
  const Ttolv_homeHandle& home = *vr_HomeHandle;
  const std::string text = FEdit ? FEdit->Text : std::string();
  Tvr_MsgSender* send = vr_MsgSender;
  switch (home.FMenuMode) {
    case 0:
      Close();
      if (send) send->SendCmd158_4(text);
      return;
    case 1:
      Close();
      if (send) send->SendCmd158_5(text);
      return;
    case 3: {
      const std::string names = PackNames(text);
      // An empty box or nothing but commas keeps the window open. Menu modes 0 and 1 have no such
      // check and send the text as typed.
      if (names.empty()) return;
      const uint8_t slot = home.FFurnitureSlot;
      const uint8_t permit = home.FPermitMode;
      Close();
      if (!send) return;
      // For slot 4, permit mode 1 and the name Bo the body is 11, 4, 2, B, o.
      if (permit == 1) send->SendCmd157_v8(ByteOf(11) + ByteOf(slot) + names);
      if (permit == 2) send->SendCmd157_v9(ByteOf(12) + ByteOf(slot) + names);
      return;
    }
    default:
      return;
  }
}

void Ttolv_InPutForm::OkSignboard() {
  const std::string text = FEdit ? FEdit->Text : std::string();
  // An empty box: closing sends the signboard kind alone, and only that.
  if (text.empty()) return Close();
  // The limit counts bytes, and a Chinese character takes two in GBK. Too long a text stays in the
  // box to be shortened.
  if (text.size() > kSignboardBytes) return HouseNotice(GBK("输入错误 最多8个中文字"));
  const uint8_t choice = SignChoice();
  // The box is not empty here, so Close sends no signboard message of its own and the one below is
  // the only one.
  Close();
  if (!vr_MsgSender) return;
  vr_MsgSender->SendCmd158_9(choice == 6 ? ByteOf(0) : ByteOf(static_cast<uint8_t>(choice + 1)) + text);
}

void Ttolv_InPutForm::OkStallPrice() {
  const Ttolv_homeHandle& home = *vr_HomeHandle;
  const std::string text = FEdit ? FEdit->Text : std::string();
  if (text.empty() || !Ttolv_InPutQForm::IsDigits(text)) {
    if (FEdit) FEdit->Clear();
    return HouseNotice(GBK("请输入正确数字"));
  }
  if (home.FStallRowCount >= kStallRows) return HouseNotice(GBK("贩卖摊已经超重 无法再放置东西"));
  int32_t price = 0;
  // Digits that HouseParseAmount refuses leave the window open without a notice.
  if (!HouseParseAmount(text, price)) return;
  if (price > kStallPriceLimit) {
    Close();
    return HouseNotice(GBK("贩卖摊单一物品最多卖6百万"));
  }
  // Ten bytes: the number of the row the good is to take, counted from 1 (with 4 rows on sale it
  // is 5), then item id, value, byte and price.
  const std::string body = ByteOf(static_cast<uint8_t>(home.FStallRowCount + 1)) + PackWordLE(home.FGoodsItemId) +
                           PackWordLE(home.FGoodsValue) + ByteOf(home.FGoodsByte) + DWordOf(price);
  Close();
  if (vr_MsgSender) vr_MsgSender->SendCmd158_21(body);
}

void Ttolv_InPutForm::OkFurniturePrice() {
  Ttolv_homeHandle& home = *vr_HomeHandle;
  const std::string text = FEdit ? FEdit->Text : std::string();
  int32_t amount = 0;
  if (!HouseParseAmount(text, amount)) {
    if (FEdit) FEdit->Clear();
    return HouseNotice(GBK("请输入正确数字"));
  }
  if (vr_MsgSender) {
    // Kinds 7 and 8 share one message and kind 22 has another; for other kinds nothing is sent,
    // though the window still closes.
    if (home.FFurnitureKind == 7 || home.FFurnitureKind == 8) vr_MsgSender->SendCmd158_32(DWordOf(amount));
    if (home.FFurnitureKind == 22) vr_MsgSender->SendCmd158_31(DWordOf(amount));
  }
  // Reset only once an amount has been accepted; after a refused one the slot stays for the next
  // try.
  home.FFurnitureSlot = 0;
  Close();
}
