/*
 * Lets the player choose a ship part and have it made, by himself or by a hired player. Fill
 * copies the makeable parts from vr_BuildShip into FParts, and the list drawing, the hit test and
 * the choice all index that copy. MakeMyself sends at once, while HireMaker first asks for a name
 * and then a wage, with WageGiven as the last step. Both ways end in SendMaking, which sends the
 * request and closes the window. Close also gives back the stock bar controls that Fill hid.
 */
#include "features/sea/do_ship_item.h"

#include <array>

#include "data/item_table.h"
#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/marn_dlg_button.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/dlg_button.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/info_form.h"
#include "windows/social/pet_window_kit.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace do_ship_item_detail {

constexpr int32_t kListRowHeight = 22;
constexpr uint16_t kLabelColour = 2016, kValueColour = 0xFFFF;

void MakingNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

std::string MaterialName(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Name.str();
}

// The own level of a life skill (codes 1..11); 0 for another code.
int32_t OwnLifeSkillLevel(uint8_t Code) {
  // Codes count from 1 and the role's array from 0, so code 10 reads element 9.
  if (!vr_Role1 || Code < 1 || Code > vr_Role1->FWorkSkillsA.size()) return 0;
  return vr_Role1->FWorkSkillsA[static_cast<size_t>(Code - 1)].Level;
}

void ShowStockControl(Tvr_GrBasic* Control, bool Show) {
  if (Control) Control->SetVisible(Show);
}

}  // namespace do_ship_item_detail

using namespace do_ship_item_detail;

// Checks materials before skills and stops at the first shortage, so one call shows at most one
// notice. An id of 0 marks an unused slot, which is passed over without ending the loop.
bool ShipPartNeedsMet(const TMarn_ShipItemRd& Part) {
  for (const auto& m : Part.Materials) {
    if (m.ItemId == 0) continue;
    // Without a role, the first material in use counts as short.
    if (!vr_Role1 || !vr_Role1->HasItemCount(m.ItemId, 0, m.Count)) {
      MakingNotice(MaterialName(m.ItemId) + GBK("原料不够"));
      return false;
    }
  }
  for (const auto& s : Part.Skills) {
    if (s.Skill == 0) continue;
    // A level equal to the required one passes. The name lookup below takes the code less 1, since
    // it counts from 0.
    if (OwnLifeSkillLevel(s.Skill) < s.Level) {
      MakingNotice(info_sheet::LifeSkillName(s.Skill - 1) + GBK("技能不足"));
      return false;
    }
  }
  return true;
}

// The window is visible at once, but its list stays empty until Fill has run.
TMarn_DoShipItem::TMarn_DoShipItem() {
  SetBounds(200, 25, 399, 507);
  SetBorder(0);
  Picture = -1;
  pet_window_kit::PictureButton(this, pet_window_kit::PairPicture("seaf34"), 115, 387, 64, 28, [this] { HireMaker(); });
  pet_window_kit::PictureButton(this, pet_window_kit::PairPicture("seaf35"), 225, 387, 64, 28,
                                [this] { MakeMyself(); });
  auto* close = MakeChild<Tvr_CloseButton>(this);
  close->Picture = WidgetCanvas().PictureId("seaf20");
  close->SetBounds(317, 5, 23, 23);
  close->OnClick = [this] { Close(); };
  pet_window_kit::PictureButton(this, "seaf15", 51, 423, 39, 37, [this] { PageBack(); });
  pet_window_kit::PictureButton(this, "seaf16", 310, 423, 39, 37, [this] { PageForward(); });
  SetVisible(true);
}

TMarn_DoShipItem::~TMarn_DoShipItem() {
  if (vr_DoShipItem == this) vr_DoShipItem = nullptr;
}

void TMarn_DoShipItem::Fill() {
  // Emptied first so that a second call does not list the parts twice.
  FParts.clear();
  // Leaves out unused entries (id 0), id 66 and parts without durability. Positions in FParts
  // therefore differ from those in the source table, and a part has to be named by its Id
  // elsewhere.
  if (vr_BuildShip)
    for (const TMarn_ShipItemRd& r : vr_BuildShip->FItems)
      if (r.Id != 0 && r.Id != 66 && r.Durability != 0) FParts.push_back(r);
  // Close shows the same four controls again; a control added here must be added there too.
  if (TMarn_BuildStock* bar = vr_BuildStock) {
    ShowStockControl(bar->FChannelButton, false);
    ShowStockControl(bar->FChatLine, false);
    ShowStockControl(bar->FGroup1ForwardButton, false);
    ShowStockControl(bar->FGroup2ForwardButton, false);
  }
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// Null when nothing valid is chosen. The pointer leads into FParts, so it must not be kept across
// a Fill.
const TMarn_ShipItemRd* TMarn_DoShipItem::Chosen() const {
  return FChosen >= 0 && static_cast<size_t>(FChosen) < FParts.size() ? &FParts[static_cast<size_t>(FChosen)] : nullptr;
}

void TMarn_DoShipItem::PageBack() {
  // FFirst moves in steps of 13 from 0, so a value of at least 1 is at least 13 and cannot fall
  // below 0.
  if (FFirst >= 1) FFirst -= kRows;
}

void TMarn_DoShipItem::PageForward() {
  const int32_t last = static_cast<int32_t>(FParts.size()) - 1;
  // Moves on only if a part lies beyond the last visible row. With 20 parts, 0 + 12 < 19 allows
  // the step to 13, and 25 < 19 then stops it; with exactly 13 parts, 12 < 12 keeps the first
  // page.
  if (FFirst + 12 < last) FFirst += kRows;
}

// Only the name itself reacts, at 8 pixels per byte and 16 high. The result is a row on the
// current page, to which callers add FFirst for the index in FParts.
int32_t TMarn_DoShipItem::RowAt(int32_t X, int32_t Y) const {
  for (int32_t r = 0; r < kRows; ++r) {
    const size_t i = static_cast<size_t>(FFirst + r);
    if (i >= FParts.size()) break;
    const int32_t left = Left + 55, top = Top + 80 + kListRowHeight * r;
    const int32_t width = 8 * static_cast<int32_t>(FParts[i].Name.size());
    if (TRect{left, top, left + width, top + 16}.Contains(X, Y)) return r;
  }
  return -1;
}

void TMarn_DoShipItem::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // Stored as an index into the whole list, so the choice survives paging: row 3 on the second
  // page is 13 + 3 = 16.
  FChosen = FFirst + row;
  if (vr_BuildShip) vr_BuildShip->SetPartPicture(FParts[static_cast<size_t>(FChosen)].Id);
}

// The wage goes out as given; 0 is used when the player makes the part himself.
void TMarn_DoShipItem::SendMaking(int32_t MakerId, int32_t Wage) {
  const TMarn_ShipItemRd* part = Chosen();
  if (!part || !vr_BuildShip) return;
  // The order of the fields is maker, ship number, part id, wage. Ship number and part id take one
  // byte each, so larger values would lose their upper bits.
  if (vr_MsgSender)
    vr_MsgSender->SendSeaCommand(2, Tvr_MsgSender::PackDWord(MakerId) + static_cast<char>(vr_BuildShip->FShipNo) +
                                        static_cast<char>(part->Id) + Tvr_MsgSender::PackDWord(Wage));
  // Has to follow the sending, because part points into this window's own list.
  Close();
}

void TMarn_DoShipItem::MakeMyself() {
  const TMarn_ShipItemRd* part = Chosen();
  // Only position 0 on the ship may make a part himself; for others the button does nothing.
  if (!part || !vr_BuildShip || vr_BuildShip->FOwnPosition != 0) return;
  if (!ShipPartNeedsMet(*part)) return;
  SendMaking(TMarn_BuildShip::OwnManId(), 0);
}

void TMarn_DoShipItem::HireMaker() {
  const TMarn_ShipItemRd* part = Chosen();
  if (!part) return;
  std::array<int32_t, 256> ids{};
  uint8_t count = 0;
  // Only the count matters here. Without vr_Mans it stays 0 and leads to the same notice as an
  // empty dock.
  if (vr_Mans) vr_Mans->CollectNearbyIds(ids, count);
  if (count == 0) {
    MakingNotice(GBK("码头附近无人可邀请"));
    return;
  }
  // A name prompt is already open, so no second one is made.
  if (vr_MarnTextInputForm) return;
  vr_MarnTextInputForm = new TMarn_TextInputForm(3);
  if (MenuHandler) MenuHandler->RegisterForm(vr_MarnTextInputForm);
  vr_MarnTextInputForm->AskText(
      GBK("请选择要帮你做「") + part->Name + GBK("」物件的人？"), [](bool OK, const std::string& Name) {
        // The window or the number prompt may have gone while the name was being typed, so both
        // are looked up again.
        if (!OK || Name.empty() || !vr_DoShipItem || !vr_TextInputForm) return;
        // Kept in the window because the wage callback receives only the number.
        vr_DoShipItem->FHireName = Name;
        vr_TextInputForm->AskNumber(GBK("请输入你愿意付给") + Name + GBK("多少薪水？"), 0, [](bool OK2, int32_t Wage) {
          if (vr_DoShipItem) vr_DoShipItem->WageGiven(OK2, Wage);
        });
      });
}

void TMarn_DoShipItem::WageGiven(bool OK, int32_t Wage) {
  // Giving up at the wage closes the whole window, whereas giving up at the name leaves it open.
  if (!OK || Wage == -1) {
    Close();
    return;
  }
  // The name is turned into a player only now, so someone who left during the prompts is not
  // found; then nothing is sent and the window stays.
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(FHireName) : -1;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  if (player) SendMaking(player->FId, Wage);
}

void TMarn_DoShipItem::Close() {
  // Makes a second call harmless: the controls are restored and the window is left only once.
  if (FClosed) return;
  FClosed = 1;
  if (vr_BuildShip) {
    vr_BuildShip->FMakingOpen = 0;
    vr_BuildShip->FMakingPic.reset();
  }
  if (TMarn_BuildStock* bar = vr_BuildStock) {
    ShowStockControl(bar->FChannelButton, true);
    ShowStockControl(bar->FChatLine, true);
    ShowStockControl(bar->FGroup1ForwardButton, true);
    ShowStockControl(bar->FGroup2ForwardButton, true);
    // Must come after the four controls are shown, or they would undo what it hides.
    TMarn_BuildStock::HideGroup2OnSmallHull();
  }
  // From here on, prompt callbacks still waiting find no window and do nothing.
  if (vr_DoShipItem == this) vr_DoShipItem = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_DoShipItem::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1, my = MenuHandler ? MenuHandler->FMouseY : -1;
  const int32_t hover = RowAt(mx, my);
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t i = FFirst + r;
    if (static_cast<size_t>(i) >= FParts.size()) break;
    // The hover compares page rows and the choice compares list indexes, so the chosen part is lit
    // only on its own page.
    const bool lit = r == hover || i == FChosen;
    canvas.DrawText(0, Left + 55, Top + 80 + kListRowHeight * r, 0, lit ? 2047 : 0xFFE0, lit ? 31 : 0, 160, 18,
                    FParts[static_cast<size_t>(i)].Name, !lit);
  }
  const TMarn_ShipItemRd* part = Chosen();
  if (!part) return;
  const auto label = [&](int32_t X, int32_t Y, const std::string& Text) {
    canvas.DrawText(0, X, Y, 0, kLabelColour, 0, 400, 18, Text, true);
  };
  const auto value = [&](int32_t X, int32_t Y, const std::string& Text) {
    canvas.DrawText(0, X, Y, 0, kValueColour, 0, 400, 18, Text, true);
  };
  label(Left + 160, Top + 208, GBK("耐久度："));
  value(Left + 224, Top + 208, std::to_string(part->Durability));
  // y runs down through the blocks that apply, so an omitted one leaves no gap. With two
  // materials, one skill and a power value, the lines stand at 228, 248, 268 and 288 below Top.
  int32_t y = Top + 228;
  label(Left + 160, y, GBK("需要材料："));
  bool first = true;
  for (const auto& m : part->Materials) {
    if (m.ItemId == 0) continue;
    // The first entry shares the row of its label; later ones go 20 lower.
    if (!first) y += 20;
    first = false;
    value(Left + 240, y, MaterialName(m.ItemId) + "x" + std::to_string(m.Count));
  }
  // Looks at the first slot only, so a part's skills have to be entered from slot 0 on to be
  // shown.
  if (part->Skills[0].Skill != 0) {
    y += 20;
    label(Left + 160, y, GBK("需要技能："));
    first = true;
    for (const auto& s : part->Skills) {
      if (s.Skill == 0) continue;
      if (!first) y += 20;
      first = false;
      value(Left + 240, y, info_sheet::LifeSkillName(s.Skill - 1) + " " + std::to_string(s.Level) + GBK(" 级"));
    }
  }
  if (part->Value != 0) {
    y += 20;
    label(Left + 160, y, GBK("影响动力："));
    value(Left + 240, y, std::to_string(part->Value));
  }
  if (part->Capacity != 0) {
    y += 20;
    label(Left + 160, y, GBK("置入量："));
    value(Left + 224, y, std::to_string(part->Capacity));
  }
}

void TMarn_DoShipItem::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
