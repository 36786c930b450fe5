/*
 * Shows the own bags beside a local copy of the Q-pet's storage and lets items move between them.
 * Open fills the copy from the stage controller, and CellDropped turns a cell into a bag index or
 * a storage place and passes it to StoreFromBag or TakeFromPet. Moves are remembered in
 * FStoredList and FTakenList, which RevertMoves plays backwards on Cancel or close. CloseWindow
 * empties both lists, so undoing has to come before it.
 */
#include "windows/social/sivo_pet_bank_form.h"

#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/sivo_input_edit_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace pet_bank {

Tvr_Button* BankButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

// Pixel shift for one pet appearance, added to the figure's base point (145, 145) inside the
// window.
struct TFigureOffset {
  int32_t Dx, Dy;
};
// By appearance 20500..20518.
constexpr TFigureOffset kFigureOffsets[19] = {
    {35, -13}, {35, -24}, {35, -8},  {28, -10}, {27, -8},  {33, -12}, {34, -20}, {35, -20}, {40, -40}, {35, -3},
    {40, 1},   {32, 18},  {38, -30}, {33, -40}, {34, -15}, {35, 15},  {42, -42}, {35, -2},  {35, 10}};

}  // namespace pet_bank

Tsivo_PetBankForm::Tsivo_PetBankForm() {
  using namespace pet_bank;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(100, 30, 549, 435);
  Picture = c.PictureId("ivt001");
  // The window's own Id holds the number of the selected tab, 1 to 4, and so picks the bag that is
  // shown.
  Id = 1;
  // The controls made from here on must add up to kOwnControls: 3 buttons, 4 tabs, 20 bag cells,
  // 24 pet cells and 2 bars make 53. Paint draws these by name and further children by index from
  // 53 on, so a control added here needs the constant raised, or it is painted by that loop too.
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(484, 38, 16, 20);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };
  FOkButton = BankButton(this, "saf001", 333, 342, 56, 30);
  FOkButton->OnClick = [this] { SendMoves(); };
  FCancelButton = BankButton(this, "saf002", 405, 342, 56, 30);
  FCancelButton->OnClick = [this] { CancelClick(); };
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 1; i <= 4; ++i) {
    auto* tab = MakeChild<Tvr_TabButton>(this);
    tab->Id = i;
    tab->Picture = c.PictureId("tab00" + std::to_string(i) + (simplified ? "s" : ""));
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels; Paint's drawing order
    // depends on this.
    tab->SetBounds(66 + 50 * (i - 1), 187, 56, 20);
    tab->OnClick = [this] { TabChanged(); };
    FTabs[static_cast<size_t>(i - 1)] = tab;
  }
  // Kind tells the two sides apart in CellDropped: 3 is a bag cell, 5 a pet cell. Column and row
  // are places in the visible grid, without any scrolling.
  auto makeCell = [this](uint8_t Kind, int32_t X, int32_t Y, int32_t Column, int32_t Row) {
    auto* cell = MakeChild<Tqe_PetItemImage>(this);
    cell->SetBounds(X, Y, 36, 36);
    cell->FCellKind = Kind;
    cell->FClickKind = Kind;
    cell->FColumn = Column;
    cell->FRow = Row;
    cell->Visible = 1;
    cell->OnDrop = [this](Tvr_GrBasic* Source, void*) { CellDropped(Source); };
    return cell;
  };
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t col = 0; col < 5; ++col)
      FBagCells[static_cast<size_t>(r * 5 + col)] = makeCell(3, 66 + 40 * col, 210 + 40 * r, col, r);
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t col = 0; col < 4; ++col)
      FPetCells[static_cast<size_t>(r * 4 + col)] = makeCell(5, 320 + 40 * col, 80 + 40 * r, col, r);
  FBagBar = MakeChild<Tvr_ScrollBar>(this);
  FBagBar->ApplyStandardLayout(269, 205, 110);
  FBagBar->OnChange = [this] { BagScrolled(); };
  FPetBar = MakeChild<Tvr_ScrollBar>(this);
  FPetBar->ApplyStandardLayout(480, 66, 222);
  // Replaces the bounds from the standard layout, so it has to come after that call.
  FPetBar->SetBounds(480, 66, 20, 262);
  FPetBar->UpPicture = c.PictureId("seaf02");
  FPetBar->DownPicture = c.PictureId("seaf03");
  FPetBar->ThumbPicture = c.PictureId("seaf04");
  FPetBar->OnChange = [this] { PetScrolled(); };
  FPicSide = c.PictureId("seaf05");
  FPicPad = c.PictureId("pad023");
  FPicMoney = c.PictureId("pad024");
  FPicCoin = c.PictureId("seaf18");
  FTabs[0]->SetSelected(1);
  // Read once here; AddToPet then adjusts it locally as items leave the bag.
  FOwnWeight = vr_Role1 ? vr_Role1->CarriedWeight() : 0;
  Visible = 1;
  Open();
  UpdateBagScroll();
  ResetPetScroll();
}

Tsivo_PetBankForm::~Tsivo_PetBankForm() {
  if (vr_PetBankForm == this) vr_PetBankForm = nullptr;
}

void Tsivo_PetBankForm::Open() {
  FPetStorage = {};
  FTakenList.clear();
  FStoredList.clear();
  FPetItemCount = 0;
  FPetLoad = 0;
  FStoredCount = 0;
  FTakenCount = 0;
  FDirection = 5;
  FFrame = 0;
  FFrameInterval = 150;
  FFrameTick = vr_NowTime;
  FAppearance = 0;
  // Loading adds to FPetItemCount and FPetLoad instead of setting them, so both must be 0 by now.
  LoadPetStorage();
  FWithdraw = 0;
  FDeposit = 1;
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// Copies field by field into the window's own storage, so that AddToPet can change it without
// touching the stage controller. An item without a record is counted but adds no weight.
void Tsivo_PetBankForm::LoadPetStorage() {
  if (!vr_StageCtrl) return;
  for (size_t c = 0; c < FPetStorage.size(); ++c)
    for (size_t r = 0; r < FPetStorage[c].size(); ++r) {
      const Rqe_ItemType& from = vr_StageCtrl->FQPetStore[c][r];
      Rqe_ItemType& to = FPetStorage[c][r];
      to.ItemId = from.ItemId;
      to.Value = from.Value;
      to.Byte = from.Byte;
      to.Flag = from.Flag;
      if (to.ItemId == 0) continue;
      ++FPetItemCount;
      if (const Item3Record* rec = FindItemRecord(to.ItemId)) FPetLoad += rec->Weight;
    }
}

void Tsivo_PetBankForm::UpdateBagScroll() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = vr_Role1 ? vr_Role1->FBags[static_cast<size_t>(b - 1)].UsedLength : 0;
    // Rounds the used length up to rows of 5 and allows scrolling until the last row is on top: 12
    // used places give 3 rows and a highest top row of 2. An empty bag would give -1, which
    // becomes 0.
    FBagMaxTops[static_cast<size_t>(b - 1)] = std::max(0, (used + 4) / 5 - 1);
  }
  if (Id < 1 || Id > 4) return;
  const size_t tab = static_cast<size_t>(Id - 1);
  FBagBar->SetRange(0, FBagMaxTops[tab], FBagTops[tab]);
}

void Tsivo_PetBankForm::BagScrolled() {
  if (Id < 1 || Id > 4) return;
  // Kept per tab, so a bag comes back at the row where it was left.
  FBagTops[static_cast<size_t>(Id - 1)] = FBagBar->Position;
}

void Tsivo_PetBankForm::ResetPetScroll() {
  FPetTop = 0;
  // 25 storage rows less the 6 visible ones leave 19 as the highest top row, the same limit
  // PetScrolled clamps to.
  FPetBar->SetRange(0, 19, 0);
}

void Tsivo_PetBankForm::PetScrolled() {
  FPetTop = std::clamp(FPetBar->Position, 0, kPetRows - 6);
}

// Id must already hold the new tab's number when this runs, since both the selection and the bag
// bar's range are taken from it. The pet side goes back to its first row as well.
void Tsivo_PetBankForm::TabChanged() {
  for (Tvr_TabButton* tab : FTabs) tab->SetSelected(tab->Id == Id ? 1 : 0);
  UpdateBagScroll();
  ResetPetScroll();
}

void Tsivo_PetBankForm::CellDropped(Tvr_GrBasic* Source) {
  const auto* cell = dynamic_cast<const Tqe_PetItemImage*>(Source);
  // Only cells that belong to this window count; a drop from elsewhere is ignored.
  if (!cell || cell->Parent != this) return;
  if (cell->FCellKind == 3) {
    if (Id < 1 || Id > 4) return;
    // Adds the scrolled rows to the cell's row: with top row 2, row 1 and column 3 the index is (2
    // + 1) * 5 + 3 = 18, counted from 0.
    StoreFromBag(Id, (FBagTops[static_cast<size_t>(Id - 1)] + cell->FRow) * 5 + cell->FColumn);
  } else if (cell->FCellKind == 5) {
    TakeFromPet(cell->FColumn, FPetTop + cell->FRow);
  }
}

// The caller must have made sure of a free storage place, because the entry joins the stored list
// before the search starts. The item's weight moves from the own load to the pet's; an item
// without a record weighs 0.
void Tsivo_PetBankForm::AddToPet(uint16_t ItemId, uint16_t Value, uint8_t Byte, uint8_t Flag) {
  Rqe_ItemType e;
  e.ItemId = ItemId;
  e.Value = Value;
  e.Byte = Byte;
  e.Flag = Flag;
  FStoredList.push_back(e);
  FStoredCount = static_cast<int32_t>(FStoredList.size());
  for (size_t r = 0; r < static_cast<size_t>(kPetRows); ++r)
    for (size_t c = 0; c < static_cast<size_t>(kPetColumns); ++c) {
      if (FPetStorage[c][r].ItemId != 0) continue;
      FPetStorage[c][r] = e;
      const Item3Record* rec = FindItemRecord(ItemId);
      const int32_t weight = rec ? rec->Weight : 0;
      FPetLoad += weight;
      FOwnWeight -= weight;
      ++FPetItemCount;
      return;
    }
}

// Each taken entry cancels at most one stored entry, so two equal items stored and one taken leave
// one stored. Paired entries are blanked, not erased, so code that walks the lists afterwards has
// to skip ItemId 0.
void Tsivo_PetBankForm::CancelPairs() {
  for (Rqe_ItemType& taken : FTakenList) {
    if (taken.ItemId == 0) continue;
    for (Rqe_ItemType& stored : FStoredList) {
      if (stored.ItemId != taken.ItemId || stored.Value != taken.Value || stored.Byte != taken.Byte) continue;
      stored = Rqe_ItemType{};
      taken = Rqe_ItemType{};
      break;
    }
  }
}

// Stored items go back into the bag and taken ones leave it again; pairs have no net effect on the
// bag and are dropped first. The lists are not emptied here, so a second call would repeat the
// changes; CloseWindow must follow.
void Tsivo_PetBankForm::RevertMoves() {
  if (FTakenList.empty() && FStoredList.empty()) return;
  CancelPairs();
  if (!vr_Role1) return;
  for (const Rqe_ItemType& e : FStoredList)
    if (e.ItemId != 0) vr_Role1->AddBagItem(e.ItemId, e.Value, e.Byte, 0);
  for (const Rqe_ItemType& e : FTakenList)
    if (e.ItemId != 0) vr_Role1->RemoveBagItem(e.ItemId, e.Value, e.Byte, 0);
}

void Tsivo_PetBankForm::CloseClick() {
  RevertMoves();
  CloseWindow();
}

void Tsivo_PetBankForm::CancelClick() {
  RevertMoves();
  CloseWindow();
}

// Focus and modality must not stay with a window that is about to go, so modality ends and the
// form is unregistered before it is queued for hiding and freeing. The global is cleared right
// away, so other code stops using the window while it waits to be freed.
void Tsivo_PetBankForm::CloseWindow() {
  FTakenList.clear();
  FStoredList.clear();
  FTakenCount = 0;
  FStoredCount = 0;
  FPetItemCount = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueHide(this);
    // Freed once the click that closed it has been handled.
    MenuHandler->QueueFree(this);
  }
  if (vr_PetBankForm == this) vr_PetBankForm = nullptr;
}

void Tsivo_PetBankForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (kMoneyArea.Contains(X, Y)) {
    // While a money input exists, a further press on the area does nothing, which keeps it to one
    // at a time.
    if (vr_PetMoneyInputForm) return;
    vr_PetMoneyInputForm = new Tsivo_InputEditForm();
    // Registered before Open, because Open sets neither focus nor modality when the input has no
    // MenuHandler.
    if (MenuHandler) MenuHandler->RegisterForm(vr_PetMoneyInputForm);
    vr_PetMoneyInputForm->Open();
    return;
  }
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// Without an own man or a pet the appearance is 0, and DrawPetFigure then draws nothing.
void Tsivo_PetBankForm::SnapshotPet() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  FAppearance = own && own->FPet ? own->FPet->FAppearance : 0;
  FPetMood = GetCurQPetMood();
  FPetState = GetCurQPetState();
}

// State 1 decides the speed before any mood does. The figure plays frames 0 to 7 and then turns to
// the next of 8 directions, so a full turn takes 64 steps. A paint advances at most one step,
// however much time has passed.
void Tsivo_PetBankForm::DrawPetFigure() {
  if (FAppearance <= 0) return;
  if (FPetState == 1)
    FFrameInterval = 400;
  else if (FPetMood == 2)
    FFrameInterval = 100;
  else if (FPetMood == 3)
    FFrameInterval = 50;
  else if (FPetMood == 4)
    FFrameInterval = 300;
  else
    FFrameInterval = 150;
  if (vr_NowTime - FFrameTick > FFrameInterval) {
    FFrameTick = vr_NowTime;
    if (++FFrame > 7) {
      FFrame = 0;
      FDirection = static_cast<uint8_t>(FDirection >= 7 ? 0 : FDirection + 1);
    }
  }
  pet_bank::TFigureOffset d{0, 0};
  // Appearance 20503 takes entry 3, {28, -10}, and is drawn at (173, 135) from the window's
  // corner. Appearances outside the table are drawn without a shift.
  if (FAppearance >= 20500 && FAppearance <= 20518) d = pet_bank::kFigureOffsets[FAppearance - 20500];
  WidgetCanvas().DrawSpecialFrame(Left + 145 + d.Dx, Top + 145 + d.Dy, TRect{}, FAppearance, 2, FDirection, FFrame);
}

void Tsivo_PetBankForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FPicPad, 150, 70, true);
  // The side strip is joined from two slices of one picture: the first covers 170 pixels from 104,
  // so the second starts at 274. Together they are 170 + 92 = 262 high, the height of the pet's
  // scroll bar.
  c.DrawPictureRect(FPicSide, 580, 104, TRect{0, 0, 17, 170}, true);
  c.DrawPictureRect(FPicSide, 580, 274, TRect{0, 125, 17, 217}, true);
  c.DrawPictureRect(FPicMoney, 415, 70, TRect{0, 0, 24, 32}, true);
  c.DrawPicture(FPicCoin, 445, 76, true);
  const std::string money = std::to_string(GetCurQPetMoney());
  // Aligns the sum to the right at x 538, counting 8 pixels a digit: "12345" starts at 498.
  c.DrawText(0, 538 - 8 * static_cast<int32_t>(money.size()), 80, 0, 0xFFE0, 0, 250, 30, money, true);
  c.DrawText(0, 142, 413, 0, 0xFFE0, 0, 320, 30, GBK("请点选左键将装备,及金额 存放于宠物身上"), true);
  const int32_t capacity = vr_Role1 ? vr_Role1->GetCurQPetBagCapacity() : 0;
  c.DrawText(0, 450, 413, 0, 0xFD55, 0, 320, 30,
             GBK("宠物负重：") + std::to_string(FPetLoad) + "/" + std::to_string(capacity), true);
}

void Tsivo_PetBankForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Comes first because DrawPetFigure uses the appearance, mood and state read here.
  SnapshotPet();
  Draw();
  DrawPetFigure();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The selected tab last, so that it lies on top of its neighbours.
  for (Tvr_TabButton* tab : FTabs)
    if (!tab->Selected) tab->Paint(Manager);
  for (Tvr_TabButton* tab : FTabs)
    if (tab->Selected) tab->Paint(Manager);
  for (Tqe_PetItemImage* cell : FBagCells) cell->Paint(Manager);
  for (Tqe_PetItemImage* cell : FPetCells) cell->Paint(Manager);
  FBagBar->Paint(Manager);
  FPetBar->Paint(Manager);
  FCloseButton->Paint(Manager);
  FOkButton->Paint(Manager);
  FCancelButton->Paint(Manager);
  // Children added after the window's own controls paint as in any window.
  for (int32_t i = Children.Count() - 1; i >= kOwnControls; --i)
    if (Tvr_GrBasic* child = Children.Get(i)) child->Paint(Manager);
}
