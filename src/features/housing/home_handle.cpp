/*
 * Keeps track of housing plots: which one was clicked, which house the player is in, and what is
 * drawn over the area map. Two lists are matched by area map and plot number: the constant table
 * gives places and addresses, while FAreaPlots gives owners, house types and doors of sold plots.
 * A map click finds a table row first and then looks for a sold plot; the result decides between a
 * purchase question, a menu, a notice or nothing. Dialogs learn their task from a mode byte set
 * just before they open.
 */
#include "features/housing/home_handle.h"

#include <string>

#include "base/settings.h"
#include "data/house_kind_table.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "features/housing/tolv_pick_up_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

Ttolv_homeHandle* vr_HomeHandle = nullptr;

namespace {

uint16_t HomeCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

void HomeViewOrigin(int32_t& VX, int32_t& VY) {
  VX = vr_MapCtrl ? vr_MapCtrl->FViewX : 0;
  VY = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
}

// Area and plot of a house map: 23xxx lie in villages, 24xxx in towns.
void HomeAreaAndPlotOf(uint16_t Map, uint16_t& Area, uint8_t& PlotNo) {
  // The thousands choose the kind of area and the hundreds digit its number; both floors of a
  // house fall on the same plot. Map 23511 gives area 21005 and plot (11 + 1) / 2 = 6, and its
  // second floor 23512 gives (12 + 1) / 2 = 6 too.
  Area = static_cast<uint16_t>((Map / 1000 == 23 ? 21000 : 22000) + Map / 100 % 10);
  PlotNo = static_cast<uint8_t>((Map % 100 + 1) / 2);
}

}  // namespace

const Rtolv_EmptySpace* HousePlotRowOf(uint16_t Area, uint8_t PlotNo) {
  const auto& table = HousePlotTable();
  // Starts at 1 because entry 0 is unused.
  for (size_t i = 1; i < table.size(); ++i)
    if (table[i].AreaMap == Area && table[i].PlotNo == PlotNo) return &table[i];
  return nullptr;
}

// Forgets the clicked plot only; the lists, the current house and the mode bytes stay.
void Ttolv_homeHandle::Reset() {
  FClickIndex = 0;
  FClickPlot = 0;
  FClickOwnerId = 0;
  FClickBuilt = false;
}

void Ttolv_homeHandle::MapMouseDown(int32_t X, int32_t Y) {
  FClickPlot = 0;
  FClickArea = 0;
  FClickIndex = 0;
  const uint16_t map = HomeCurrentMap();
  const auto& table = HousePlotTable();
  for (size_t i = 1; i < table.size(); ++i) {
    const Rtolv_EmptySpace& p = table[i];
    const auto& r = p.HitRect;
    // Right and bottom edges don't belong to the rectangle, so plots that share an edge can't both
    // match. The map test is needed because the table holds the plots of all areas, with
    // coordinates relative to their own map.
    if (X < r[0] || X >= r[2] || Y < r[1] || Y >= r[3] || p.AreaMap != map) continue;
    FClickIndex = static_cast<int32_t>(i);
    FClickPlot = p.PlotNo;
    FClickArea = static_cast<int16_t>(p.AreaMap);
    FPlotHit = true;
    break;
  }
  // Called after the loop, since the search for the sold plot relies on the click fields set
  // there.
  if (FClickPlot != 0) ClickPlot();
}

// Looks for the clicked plot among the sold ones; false means that nobody has bought it.
// FClickOwnerId belongs to this click only when the result is true.
bool Ttolv_homeHandle::FindClickedPlot() {
  FClickBuilt = false;
  for (const Rtolv_EmptySpace& p : FAreaPlots) {
    if (p.PlotNo != FClickPlot || p.AreaMap != static_cast<uint16_t>(FClickArea)) continue;
    FClickOwnerId = p.OwnerId;
    FClickBuilt = p.HouseType != 0;
    return true;
  }
  return false;
}

void Ttolv_homeHandle::ClickPlot() {
  // A plot missing from the sold list is for sale.
  if (!FindClickedPlot()) {
    // Fresh own plots, so that the three-plot limit sees the latest count.
    if (vr_MsgSender) vr_MsgSender->SendCmd158_24();
    AskBuyPlot();
    return;
  }
  // A plot with a house on it has no action here, whoever owns it. What remains is sold empty
  // land: the owner gets the plot menu, others a notice.
  if (FClickBuilt) return;
  if (IsOwnId(FClickOwnerId)) {
    FMenuMode = 5;
    OpenHouseForm(vr_PickUpForm);
  } else {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("此空地不属于你的"), 0);
  }
}

void Ttolv_homeHandle::AskBuyPlot() {
  FConfirmMode = 0;
  OpenHouseForm(vr_TolvOkCancelForm);
}

// Reverse of HomeAreaAndPlotOf for first floors, which have odd numbers: area 21005 and plot 6
// give 23000 + 500 + 2 * 6 - 1 = 23511.
uint16_t Ttolv_homeHandle::HouseMapOf(uint16_t AreaMap, uint8_t PlotNo) {
  const int32_t n = PlotNo < 1 || PlotNo > 23 ? 1 : PlotNo;
  int32_t base = 0;
  if (AreaMap >= 21000 && AreaMap <= 21999)
    base = 23000 + (AreaMap - 21000) * 100;
  else if (AreaMap >= 22000 && AreaMap <= 22999)
    base = 24000 + (AreaMap - 22000) * 100;
  else
    return 0;
  return static_cast<uint16_t>(base + 2 * n - 1);
}

void Ttolv_homeHandle::SetHouseOfMap(uint16_t Map) {
  HomeAreaAndPlotOf(Map, FHouseArea, FHousePlot);
}

void Ttolv_homeHandle::SetExitOfMap(uint16_t Map) {
  // Second floors have even map numbers and don't lead outside, so the exit found for the first
  // floor is kept.
  if (Map % 2 == 0) return;
  uint16_t area = 0;
  uint8_t plot = 0;
  HomeAreaAndPlotOf(Map, area, plot);
  for (const Rtolv_EmptySpace& p : FAreaPlots) {
    if (p.AreaMap != area || p.PlotNo != plot) continue;
    const uint8_t t = p.HouseType;
    // The house type decides the direction. For an unsold plot or a type outside 1..20 the earlier
    // direction stays, while the exit point below is still updated.
    if ((t >= 1 && t <= 6) || (t >= 12 && t <= 16)) FExitDir = 1;
    if ((t >= 7 && t <= 11) || (t >= 17 && t <= 20)) FExitDir = 2;
    break;
  }
  // The thousands of the area map tell towns from villages: 22 is even and means a town, 21 is odd
  // and means a village.
  const THouseDoorPoint door = HouseDoorPoints(plot, (area / 1000) % 2 == 0);
  FExitX = door.X;
  FExitY = door.Y;
}

void Ttolv_homeHandle::LoadCurrentHouse() {
  const uint16_t map = HomeCurrentMap();
  for (size_t i = 0; i < FAreaPlots.size(); ++i) {
    const Rtolv_EmptySpace& p = FAreaPlots[i];
    // Either floor identifies the house, so this also works when the player is upstairs.
    if (p.HouseMaps[0] != map && p.HouseMaps[1] != map) continue;
    FHouseIndex = static_cast<uint8_t>(i);
    FHouseArea = p.AreaMap;
    FHousePlot = p.PlotNo;
    FHouseOwnerId = p.OwnerId;
    FHouseTenantId = p.TenantId;
    FHouseType = p.HouseType;
    FDoor1 = p.Door1;
    FDoor2 = p.Door2;
    FSignboard = p.Signboard;
    FOwnerName = p.OwnerName;
    break;
  }
  // Style, price and tax depend on the house type alone, so they come from the type table, after
  // the type has been taken from the plot. A type without an entry leaves these fields as they
  // were.
  for (const THouseKind& s : HouseKindTable()) {
    if (s.Type != FHouseType) continue;
    FStyleName = s.Name;
    FSizeClass = s.Floors;
    FHousePrice = s.TotalPrice;
    FHouseTax = s.Tax;
    FLoanInstalment = s.LoanInstalment;
    break;
  }
  // Sold plots carry no address, so it is read from the constant table.
  if (const Rtolv_EmptySpace* row = HousePlotRowOf(FHouseArea, FHousePlot)) FAddress = row->Address;
}

uint8_t Ttolv_homeHandle::Door2Of(uint16_t FirstMap) const {
  for (const Rtolv_EmptySpace& p : FAreaPlots)
    if (p.HouseMaps[0] == FirstMap) return p.Door2;
  // 0 means that no sold plot has this first floor map; it differs from both door states, 1 and 2.
  return 0;
}

bool Ttolv_homeHandle::HouseBuilt(uint16_t FirstMap) const {
  for (const Rtolv_EmptySpace& p : FAreaPlots)
    if (p.HouseMaps[0] == FirstMap && p.HouseType != 0) return true;
  return false;
}

void Ttolv_homeHandle::ClickFurniture(uint8_t Slot) {
  const int32_t code =
      vr_SivoBuildingNpc && Slot < TSIVO_KBuildingNPC::kMaxPlacements ? vr_SivoBuildingNpc->TemplateAt(Slot + 1) : 0;
  if (code > 255) return;
  FFurnitureSlot = static_cast<uint8_t>(Slot + 1);
  if (code >= 1 && code <= 72)
    FFurnitureKind = static_cast<uint32_t>((code + 3) / 4);
  else if (code == 73 || code == 74)
    FFurnitureKind = 19;
  else if (code >= 75 && code <= 77)
    FFurnitureKind = static_cast<uint32_t>(code - 55);
  else
    // An empty slot or a code of no furniture: no action of an earlier click follows.
    FFurnitureKind = 0;
  // Kinds 1..4 open the permissions menu and kinds 7, 8 and 22 the input window; a click on
  // another kind is only remembered.
  if (FFurnitureKind >= 1 && FFurnitureKind <= 4) {
    FMenuMode = 3;
    OpenHouseForm(vr_PickUpForm);
  } else if (FFurnitureKind == 7 || FFurnitureKind == 8 || FFurnitureKind == 22) {
    FInputMode = 6;
    OpenHouseForm(vr_TolvInPutForm);
  }
}

void Ttolv_homeHandle::DrawSoldPlots() const {
  if (!vr_Chinese) return;
  int32_t vx = 0, vy = 0;
  HomeViewOrigin(vx, vy);
  for (const Rtolv_EmptySpace& p : FAreaPlots)
    if (p.HouseType == 0)
      vr_Chinese->DrawText16(p.LabelX - vx + 30, p.LabelY - vy + 20, 0, 0xFFFF, 0, 168, 18, GBK("此空地已售出"),
                             BackBuffer, true);
}

void Ttolv_homeHandle::DrawOwnerNames() const {
  if (!vr_Chinese) return;
  int32_t vx = 0, vy = 0;
  HomeViewOrigin(vx, vy);
  // A wrap width of one character stands the name top to bottom.
  for (const Rtolv_EmptySpace& p : FAreaPlots)
    vr_Chinese->DrawText16(p.NameX - vx, p.NameY - vy, 0, 0xFFE0, 0, 16, 20, p.OwnerName, BackBuffer, true);
}

void Ttolv_homeHandle::DrawHoverLabel() {
  Rtolv_EmptySpace* plot = nullptr;
  for (Rtolv_EmptySpace& p : FAreaPlots)
    if (p.HouseMaps[0] == static_cast<uint16_t>(FHoverMap)) {
      plot = &p;
      break;
    }
  if (!plot) return;
  const bool built = plot->HouseType != 0;
  // The name is known only while the player manager can find the owner. Otherwise a house gets the
  // text for an absent owner and an empty plot no text.
  const Tvr_Player* owner = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(plot->OwnerId) : nullptr;
  std::string label;
  if (owner) {
    plot->OwnerShown = owner->GetName();
    label = plot->OwnerShown + (built ? GBK("的家") : GBK("的空地"));
  } else {
    plot->OwnerShown = built ? GBK("主人不在家") : std::string();
    label = plot->OwnerShown;
  }
  // Checked only here, so that OwnerShown is brought up to date even when no text can be drawn.
  if (!vr_Chinese) return;
  const Rtolv_EmptySpace* row = HousePlotRowOf(plot->AreaMap, plot->PlotNo);
  int32_t vx = 0, vy = 0;
  HomeViewOrigin(vx, vy);
  const int32_t x = plot->LabelX - vx + 30;
  const int32_t y = plot->LabelY - vy;
  // With the game master flag set, the owner's id stands one line above the label; the lines are
  // 30 pixels apart, with the address lowest.
  if (GameMasterFlag != 0)
    vr_Chinese->DrawText24(x, y - 60, 0, 0xFFE0, 0, 220, 18, std::to_string(plot->OwnerId), BackBuffer, true);
  vr_Chinese->DrawText24(x, y - 30, 0, 0xFFE0, 0, 220, 18, label, BackBuffer, true);
  if (row) vr_Chinese->DrawText24(x, y, 0, 0xFFE0, 0, 220, 18, row->Address, BackBuffer, true);
}

void Ttolv_homeHandle::PlaceSoldLabels() {
  for (Rtolv_EmptySpace& p : FAreaPlots)
    if (const Rtolv_EmptySpace* row = HousePlotRowOf(p.AreaMap, p.PlotNo)) {
      // Uses the top left corner of the plot's click rectangle; the drawing methods add their own
      // offsets to it.
      p.LabelX = row->HitRect[0];
      p.LabelY = row->HitRect[1];
    }
}

void Ttolv_homeHandle::PlaceNameLabels() {
  for (Rtolv_EmptySpace& p : FAreaPlots) {
    const THouseDoorPoint door = HouseDoorPoints(p.PlotNo, p.AreaMap >= 22000);
    p.NameX = door.X + 25;
    p.NameY = door.Y - 218;
  }
}

bool Ttolv_homeHandle::IsOwnId(int32_t PlayerId) const {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FPlayer && own->FPlayer->FId == PlayerId;
}

bool Ttolv_homeHandle::OwnHoldsHouse() const {
  if (!vr_Role1) return false;
  const int32_t own = vr_Role1->FMyId;
  // Letting the house moves the rights: with owner 7 and tenant 9, only player 9 passes, and owner
  // 7 passes again once the tenant is 0.
  return (own == FHouseOwnerId && FHouseTenantId == 0) || own == FHouseTenantId;
}

bool Ttolv_homeHandle::PlotLimitReached() const {
  int32_t used = 0;
  for (const Rtolv_EmptySpace& p : FOwnPlots)
    if (p.PlotNo != 0) ++used;
  // The limit is three plots although the array has six slots; slots with plot number 0 are free
  // and don't count.
  return used >= 3;
}

void Ttolv_homeHandle::ShowStylePage() {
  OpenHouseCatalogue();
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
}
