/*
 * Runs one menu window in three layouts: the first two turn a clicked row into a sea command or a
 * further window, the third lists ships on offer and remembers the chosen one. ShowMenu must fill
 * the rows before a click or a paint finds any; the market then changes row by row through
 * AddShipRow and RemoveShipRow, and NameBoughtShip finishes a purchase. In the market FRows holds
 * the drawn text and FMarket the record behind it, index for index, so both must change together.
 * Close empties both and clears the global pointer.
 */
#include "features/sea/marn_main_sel_form.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "base/bounded_list.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/do_new_boat.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/sea_supply.h"
#include "features/sea/ship_tables.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

TMarn_MainSelForm* vr_MainSelForm = nullptr;

namespace main_sel_detail {

// Fishing in the role's life skills.
constexpr size_t kFishingSkill = 9;
constexpr uint32_t kShipPrice = 200000;
constexpr uint8_t kShipFishingLevel = 5;
// The bytes of a ship's name, in the market rows and in a bought ship's new name.
constexpr size_t kShipNameBytes = 16;

// The distance in pixels from one menu row's top to the next. RowAt and Paint both multiply by it,
// which keeps the click areas on the text: with the first row at 135, kind 2 puts the next ones at
// 198 and 261.
int32_t PitchOfKind(int32_t Kind) {
  switch (Kind) {
    case 1:
      return 21;
    case 2:
      return 63;
    case 3:
      return 47;
    case 4:
      return 95;
    case 5:
      return 38;
    default:
      return 21;
  }
}

}  // namespace main_sel_detail

using namespace main_sel_detail;

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// A caller holding a hull kind must subtract 1.
const std::array<std::string, 8>& HullKindNames() {
  static const std::array<std::string, 8> kNames = {
      GBK("小艇"), GBK("快艇"),       GBK("虎级战船"), GBK("龙级战船"),
      GBK("樓船"), GBK("铁甲大战船"), GBK("幽灵快艇"), GBK("爆炸船"),
  };
  return kNames;
}

const std::array<std::string, 8>& SeaSupplyNames() {
  static const std::array<std::string, 8> kNames = {
      GBK("粮食"),   GBK("水手"),   GBK("雷火弹"), GBK("迅雷弹"),
      GBK("火鸟弹"), GBK("天弓弹"), GBK("火炎弹"), GBK("霹雳弹"),
  };
  return kNames;
}

TMarn_MainSelForm::TMarn_MainSelForm(int32_t Layout, int32_t EntryKind) : FLayout(Layout), FEntryKind(EntryKind) {
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (Layout == 3)
    SetBounds(280, 15, 399, 507);
  else
    SetBounds(280, 45, 335, 436);
  Picture = c.PictureId(Layout == 1 ? "seaf01" : Layout == 2 ? "seaf06" : "seaf17");
  FTextColour = Layout == 1 ? 31 : Layout == 2 ? 2047 : 0xFFFF;
  FChosenText = 0xFFFF;
  FChosenBack = 31;
  FPitch = PitchOfKind(EntryKind);
  FFirstRow = Layout == 3 ? 100 : 135;
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId(Layout == 3 ? "seaf20" : "seaf08");
  close->SetBounds(296, 1, 23, 23);
  close->OnClick = [this] { Close(); };
  if (Layout == 3) {
    // The other layouts leave FScrollBar null, which is why its users test it first.
    FScrollBar = MakeChild<TMarn_ScrollBar>(this);
    FScrollBar->SetUpPicture("Scr001");
    FScrollBar->SetDownPicture("Scr002");
    FScrollBar->SetThumbPicture("Scr003");
    FScrollBar->SetThumbBounds(360, 107, 15, 20);
    FScrollBar->SetUpButtonBounds(360, 87, 15, 20);
    FScrollBar->SetDownButtonBounds(360, 427, 15, 20);
    FScrollBar->SetBounds(360, 87, 15, 360);
    FScrollBar->VisibleRows = kMarketShownRows;
    FScrollBar->SetItemCount(0);
  }
}

TMarn_MainSelForm::~TMarn_MainSelForm() {
  // Tested first so that destroying an older menu leaves the pointer to a newer one alone.
  if (vr_MainSelForm == this) vr_MainSelForm = nullptr;
}

std::string TMarn_MainSelForm::ShipItemName(int32_t PartId) const {
  if (PartId < 0 || static_cast<size_t>(PartId) >= FShipItemNames.size()) return {};
  return FShipItemNames[static_cast<size_t>(PartId)];
}

// -- Market ------------------------------------------------------------------------------------

std::string TMarn_MainSelForm::MarketRowText(const TMarketRow& Row) {
  // The padded name comes first because MarketRowName cuts it back out of the text. The hull kind
  // must already be 1..8, as ReadMarketRow ensures, since it subscripts the table unchecked.
  return PadRight(Row.Name, kShipNameBytes) + "  " + PadRight(HullKindNames()[Row.HullKind - 1], 10) +
         PadLeft(std::to_string(Row.Price), 10);
}

bool TMarn_MainSelForm::ReadMarketRow(TPayloadReader& In, TMarketRow& Row) {
  Row.ShipId = In.Byte();
  Row.HullKind = In.Byte();
  // Stops before the price and name are read, leaving the reader in the middle of a row, so a
  // caller must not go on to a further row after false.
  if (Row.HullKind < 1 || Row.HullKind > 8) return false;
  Row.Price = In.Int32();
  Row.Name = In.LText();
  return true;
}

void TMarn_MainSelForm::AddShipRow(const std::string& Payload) {
  if (FLayout != 3) return;
  TPayloadReader in(Payload);
  TMarketRow row;
  // The text is added only when the record was accepted; otherwise the two lists would differ in
  // length and a click would find the wrong ship.
  if (ReadMarketRow(in, row) && vd::AppendBounded(FMarket, row, kMarketMostRows, "code 186/105: ship market"))
    FRows.push_back(MarketRowText(row));
  if (FScrollBar) FScrollBar->SetItemCount(static_cast<int32_t>(FRows.size()));
}

void TMarn_MainSelForm::RemoveShipRow(const std::string& Payload) {
  if (FLayout != 3 || Payload.empty()) return;
  // Taken as unsigned: where char is signed, byte 200 would read as -56 and match no ShipId.
  const auto id = static_cast<uint8_t>(Payload[0]);
  for (size_t i = 0; i < FMarket.size(); ++i) {
    if (FMarket[i].ShipId != id) continue;
    FMarket.erase(FMarket.begin() + static_cast<std::ptrdiff_t>(i));
    FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (FScrollBar) FScrollBar->SetItemCount(static_cast<int32_t>(FRows.size()));
}

// The name is taken from the drawn text, not from FMarket, so it comes without padding and cut for
// 16 bytes. ChooseShip and ChosenShipStillOnOffer both use it and so compare like with like.
std::string TMarn_MainSelForm::MarketRowName(int32_t Row) const {
  if (Row < 0 || Row >= static_cast<int32_t>(FRows.size())) return {};
  const std::string& text = FRows[static_cast<size_t>(Row)];
  return TrimOuterSpaces(text.substr(0, vd::GbkCutPoint(text, kShipNameBytes)));
}

// Stores the row, id and name that ChosenShipStillOnOffer checks later, then sends the id as a
// single byte with command 68. A row outside the list leaves the earlier choice as it was.
void TMarn_MainSelForm::ChooseShip(int32_t Row) {
  if (Row < 0 || Row >= static_cast<int32_t>(FMarket.size())) return;
  FChosen = Row;
  FChosenShipId = FMarket[static_cast<size_t>(Row)].ShipId;
  FChosenShipName = MarketRowName(Row);
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(68, std::string(1, static_cast<char>(FChosenShipId)));
}

bool TMarn_MainSelForm::ChosenShipStillOnOffer() const {
  // FChosen is a row number and does not move when rows are removed. If row 2 was chosen and its
  // ship is sold, the next ship slides into row 2; its different id or name then makes this false.
  if (FChosen < 0 || FChosen >= static_cast<int32_t>(FMarket.size())) return false;
  return FMarket[static_cast<size_t>(FChosen)].ShipId == FChosenShipId && MarketRowName(FChosen) == FChosenShipName;
}

// Cancelling sends nothing. A typed name is trimmed and checked, and goes out only if the chosen
// ship is still in its row; sent or sold, the ship's list is then closed and the market made modal
// again.
void TMarn_MainSelForm::NameBoughtShip(bool OK, const std::string& Name) {
  if (!OK) {
    // Back to the ship's list; when the server closed it under the prompt,
    // back to the market (a hidden modal list would take every click).
    if (MenuHandler && !MenuHandler->RestoreModal(vr_MarnForm)) MenuHandler->RestoreModal(this);
    return;
  }
  const std::string typed = TrimOuterSpaces(Name);
  if (typed.empty()) return;
  if (!vr_StageCtrl || !vr_StageCtrl->IsValidName(typed)) {
    SeaNotice(GBK("请输入适当的文字"));
    return;
  }
  // The row may have gone while the prompt was open.
  if (!ChosenShipStillOnOffer()) {
    SeaNotice(GBK("船已售出"));
  } else if (vr_MsgSender) {
    const std::string& oldName = FMarket[static_cast<size_t>(FChosen)].Name;
    // The payload is the ship id, the old name's length in one byte, the old name, then the new
    // name, which runs to the end and needs no length. A 4-byte old name and a 6-byte new one give
    // 12 bytes.
    std::string bytes(1, static_cast<char>(FChosenShipId));
    bytes += static_cast<char>(oldName.size());
    bytes += oldName;
    bytes += typed.substr(0, vd::GbkCutPoint(typed, kShipNameBytes));
    vr_MsgSender->SendSeaCommand(67, bytes);
  }
  if (vr_MarnForm) vr_MarnForm->CloseChoice();
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TMarn_MainSelForm::ShowMenu(const std::string& Payload) {
  FRows.clear();
  if (FLayout == 1) {
    // ChooseEntry acts on the row number alone, so the order of these texts, and of those in the
    // harbour menus below, must match its cases.
    FRows = {GBK("造 新 船"), GBK("改    造"), GBK("修    理")};
  } else if (FLayout == 2 && FEntryKind == 4) {
    FRows = {GBK("補    給"), GBK("修    理")};
  } else if (FLayout == 2) {
    FRows = {GBK("领船出海"), GBK("买    船"), GBK("賣    船"), GBK("補    給")};
    // This becomes row 4, so a click reaches the consigning case of ChooseEntry for kind 5 only.
    if (FEntryKind == 5) FRows.push_back(GBK("寄卖船只"));
  } else {
    FMarket.clear();
    TPayloadReader in(Payload);
    try {
      TMarketRow row;
      // Ends at the payload's end or at the first unknown hull kind. A RangeError while reading is
      // logged, and the rows read up to then stay on show.
      while (!in.AtEnd() && ReadMarketRow(in, row)) {
        FRows.push_back(MarketRowText(row));
        FMarket.push_back(row);
      }
    } catch (const vd::RangeError& e) {
      WriteErrorLog(vd::Format("code 186 ship market: %s", e.what()));
    }
    if (FScrollBar) FScrollBar->SetItemCount(static_cast<int32_t>(FRows.size()));
    // A part id the table holds twice is named by its first record.
    FShipItemNames.assign(256, std::string());
    std::array<bool, 256> named{};
    for (const TMarn_ShipItemRd& part : ReadShipItemFile())
      if (part.Id != 0 && !named[part.Id]) {
        FShipItemNames[part.Id] = part.Name;
        named[part.Id] = true;
      }
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

int32_t TMarn_MainSelForm::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < static_cast<int32_t>(FRows.size()); ++i) {
    const int32_t top = Top + FFirstRow + i * FPitch;
    // Only a band 16 pixels high answers for each row, so a press in the gap below it gives -1.
    if (TRect{Left + 135, top, Left + 225, top + 16}.Contains(X, Y)) return i;
  }
  return -1;
}

int32_t TMarn_MainSelForm::MarketRowAt(int32_t X, int32_t Y) const {
  const int32_t first = FScrollBar ? FScrollBar->TopRow : 0;
  // Rows are counted from the start of the list, not of the view: with TopRow 5 the third line
  // drawn is row 7. The smaller limit keeps a short list from being read past its end.
  const int32_t last = std::min<int32_t>(static_cast<int32_t>(FRows.size()), first + kMarketShownRows);
  for (int32_t i = first; i < last; ++i) {
    const int32_t top = Top + FFirstRow + (i - first) * kMarketRowHeight;
    if (TRect{Left + 40, top, Left + 351, top + 16}.Contains(X, Y)) return i;
  }
  return -1;
}

void TMarn_MainSelForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FLayout == 3) {
    const int32_t row = MarketRowAt(X, Y);
    if (row >= 0) ChooseShip(row);
    return;
  }
  const int32_t row = RowAt(X, Y);
  if (row >= 0) ChooseEntry(row);
}

void TMarn_MainSelForm::ChooseEntry(int32_t Row) {
  FChosen = Row;
  Tvr_MsgSender* sender = vr_MsgSender;
  if (FLayout == 1) {
    // The menu is closed before the entry acts; the lines after it use only Row and the local
    // sender, no member of the form.
    Close();
    if (Row == 0) TMarn_DoNewBoat::OpenOnce();
    if (Row == 1 && sender) sender->SendSeaCommand(9, std::string());
    if (Row == 2 && sender) sender->SendSeaCommand(22, std::string());
    return;
  }
  if (FLayout != 2) return;
  // Kind 4 has just two rows with meanings of their own, so it must be handled before the switch,
  // where rows 0 and 1 mean something else.
  if (FEntryKind == 4) {
    if (Row == 0) {
      // The old supply window is closed before the pointer to it is replaced. With a vr_CtrlBoat
      // the new one opens at once; without it only command 24 is sent.
      if (vr_SeaSupply) vr_SeaSupply->Close();
      if (vr_CtrlBoat) {
        vr_SeaSupply = new TMarn_SeaSupply(4);
        if (MenuHandler) MenuHandler->RegisterForm(vr_SeaSupply);
        vr_SeaSupply->LoadValues(std::string());
      } else if (sender) {
        sender->SendSeaCommand(24, std::string());
      }
    } else if (Row == 1 && sender) {
      sender->SendSeaCommand(22, std::string());
    }
    Close();
    return;
  }
  switch (Row) {
    case 0:
      TakeShipToSea();
      break;
    case 1:
      // The menu is not closed here: it stays open behind the name prompt, whose answer closes it,
      // and also after a refusal for money or skill.
      BuyShip();
      break;
    case 2:
      if (sender) sender->SendSeaCommand(27, std::string());
      Close();
      break;
    case 3:
      if (sender) sender->SendSeaCommand(24, std::string());
      Close();
      break;
    case 4:
      // Consigning goes on in the shared list window's client-built list.
      Close();
      FillListWindow(kClientListCode, kShipyardTrade, std::string());
      break;
    default:
      break;
  }
}

void TMarn_MainSelForm::TakeShipToSea() {
  // The Q-pet and the mercenary that follow the own character are his
  // record's current slots, as at the gangway of map 66; the companion drawn
  // beside him may come later or stay longer than the slot.
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // Only the first test that applies gives a notice, so a role with both a pet and a horse is told
  // of the pet alone. Command 11 goes out when none applies, and the menu closes either way.
  if (vr_Role1 && vr_Role1->FCurQPet != 0) {
    SeaNotice(GBK("宠物不能带上船"));
  } else if (vr_Role1 && vr_Role1->FCurMercenary != 0) {
    SeaNotice(GBK("佣兵不能带上船"));
  } else if (vr_Role1 && vr_Role1->IsEscorting()) {
    SeaNotice(GBK("运镖不能上船"));
  } else if (own && own->FHorse) {
    SeaNotice(GBK("带马不能上船"));
  } else if (vr_MsgSender) {
    vr_MsgSender->SendSeaCommand(11, std::string());
  }
  Close();
}

void TMarn_MainSelForm::BuyShip() {
  const Tvr_Role* role = vr_Role1;
  // Exactly 200000 is enough, as is exactly level 5 below. Nothing is deducted here; the command
  // only carries the ship's name.
  if (!role || role->FMoney < kShipPrice) {
    SeaNotice(GBK("钱不够"));
    return;
  }
  if (role->FWorkSkillsA[main_sel_detail::kFishingSkill].Level < kShipFishingLevel) {
    SeaNotice(GBK("捕鱼技能不足"));
    return;
  }
  if (!vr_TextInputForm) return;
  // The callback captures nothing and goes through the tested globals, so it stays valid if the
  // menu is destroyed while the prompt is open. It closes the menu after a cancel or a bad name as
  // well.
  vr_TextInputForm->AskText(GBK("请输入船名"), [](bool OK, const std::string& Name) {
    if (OK) {
      if (vr_StageCtrl && vr_StageCtrl->IsValidName(Name)) {
        if (vr_MsgSender) vr_MsgSender->SendSeaCommand(51, Name);
      } else {
        SeaNotice(GBK("请输入适当的文字"));
      }
    }
    if (vr_MainSelForm) vr_MainSelForm->Close();
  });
}

void TMarn_MainSelForm::Close() {
  FRows.clear();
  FMarket.clear();
  if (FLayout == 3 && FEntryKind == 1 && vr_MsgSender) vr_MsgSender->SendSeaCommand(69, std::string());
  // Cleared before LeaveSeaWindow, so that code run from there finds no current menu in the
  // global. Only the market with entry kind 1 reports its closing, with command 69.
  if (vr_MainSelForm == this) vr_MainSelForm = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_MainSelForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (FLayout == 3) {
    c.DrawText(1, Left + 40, Top + 60, 0, 2047, 0, 400, 20, GBK("船名"), true);
    c.DrawText(1, Left + 182, Top + 60, 0, 2047, 0, 400, 20, GBK("等级"), true);
    c.DrawText(1, Left + 310, Top + 60, 0, 2047, 0, 400, 20, GBK("价钱"), true);
  }
}

void TMarn_MainSelForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (FLayout == 3) {
    // Uses the same hit test as a click, so the row lit under the mouse is the one a press would
    // take. The chosen row stays lit as well.
    const int32_t hover = MarketRowAt(Manager.FMouseX, Manager.FMouseY);
    const int32_t first = FScrollBar ? FScrollBar->TopRow : 0;
    const int32_t last = std::min<int32_t>(static_cast<int32_t>(FRows.size()), first + kMarketShownRows);
    for (int32_t i = first; i < last; ++i) {
      const bool lit = i == hover || i == FChosen;
      c.DrawText(1, Left + 40, Top + FFirstRow + (i - first) * kMarketRowHeight, 0, lit ? FChosenText : FTextColour,
                 lit ? FChosenBack : 0, 350, 20, FRows[static_cast<size_t>(i)], !lit);
    }
  } else {
    const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
    for (int32_t i = 0; i < static_cast<int32_t>(FRows.size()); ++i) {
      const bool lit = i == hover || i == FChosen;
      c.DrawText(1, Left + 135, Top + FFirstRow + i * FPitch, 0, lit ? FChosenText : FTextColour, lit ? FChosenBack : 0,
                 144, 20, FRows[static_cast<size_t>(i)], !lit);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
