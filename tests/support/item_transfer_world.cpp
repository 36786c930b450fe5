/*
 * Runs the item transfer window against a recording canvas and a request world. The constructor
 * supplies the pictures, the number prompt and the globals; tests then fill bags, call Open, click
 * at points taken from the live controls and read what was sent. Open has to come before the cell
 * point helpers, since they read the window through its global.
 */
#include "support/item_transfer_world.h"

#include "ui/menu_handler.h"
#include "world/own/role.h"

namespace vdtest {

Item3Record MakeTransferItem(uint16_t id, uint8_t pairClass, uint16_t poisonNeed, uint8_t tradeClass) {
  Item3Record r = MakeKindItem(id, 1);
  r.ItemId = id;
  r.HqClass = pairClass;
  r.NeedValue = poisonNeed;
  r.TradeClass = tradeClass;
  return r;
}

// Pictures are added before the prompt or any window is made, so their sizes are known by then.
ItemTransferWorld::ItemTransferWorld(const std::vector<Item3Record>& records) : items(records) {
  RecordingCanvas& canvas = ui.canvas();
  canvas.AddPicture("ivt001", 549, 435);
  canvas.AddPicture("psn001", 362, 482);
  // Both picture sets: the tabs follow the configured character set.
  for (const char* tab : {"tab001", "tab002", "tab003", "tab004", "psn003", "psn004", "psn005", "psn006"}) {
    canvas.AddPicture(tab, 56, 20);
    // Each tab also gets a picture with an added "s", such as "tab001s", of the same size.
    canvas.AddPicture(std::string(tab) + "s", 56, 20);
  }
  canvas.AddPicture("saf001", 56, 30);
  canvas.AddPicture("saf002", 56, 30);
  canvas.AddPicture("cls002", 16, 20);
  for (const char* bar : {"scr001", "scr002", "scr003"}) canvas.AddPicture(bar, 24, 20);
  // The world owns the prompt through this raw pointer, and the window manager only has it
  // registered; the destructor must undo both.
  prompt = new Tvr_TextInputForm();
  ui.menus().RegisterForm(prompt);
  vr_TextInputForm = prompt;
  vr_GameSet = &gameSet;
  vr_ItemInfoForm = &tooltip;
}

// Windows are unregistered before they are deleted, so the manager is not left with a dangling
// pointer. The transfer window goes first, while the prompt and tooltip globals are still set.
ItemTransferWorld::~ItemTransferWorld() {
  if (vr_MarnItemForm) {
    ui.menus().UnregisterForm(vr_MarnItemForm);
    delete vr_MarnItemForm;
    vr_MarnItemForm = nullptr;
  }
  vr_ItemInfoForm = nullptr;
  vr_GameSet = nullptr;
  vr_TextInputForm = nullptr;
  ui.menus().UnregisterForm(prompt);
  delete prompt;
}

// Bags count from 1. Entries go in at the used length even if there is a gap earlier, and the
// three counters must rise together: two items added to a bag with used length 3 land at 3 and 4
// and leave it at 5. There is no check for a full bag.
void PutInRoleBag(Tvr_Role& role, int bag, const std::vector<CarriedItem>& items) {
  Tvr_Role::TBag& b = role.FBags[static_cast<size_t>(bag - 1)];
  for (const CarriedItem& c : items) {
    b.Entries[static_cast<size_t>(b.UsedLength)] = BagEntry{c.id, c.value, c.byte, 1, c.state, 0};
    ++b.UsedLength;
    ++b.FilledCount;
    ++role.FTotalFilled;
  }
}

void ItemTransferWorld::PutInBag(int bag, const std::vector<Carried>& carried) {
  PutInRoleBag(world.role, bag, carried);
}

void ItemTransferWorld::PutInBag(int bag, const Carried& item, int count) {
  PutInBag(bag, std::vector<Carried>(static_cast<size_t>(count), item));
}

// The window is registered before it is shown, and the frame afterwards lets the manager take it
// up before the test clicks.
TMarn_ItemForm& ItemTransferWorld::Open(uint8_t mode, const std::string& totals) {
  vr_MarnItemForm = new TMarn_ItemForm(mode);
  ui.menus().RegisterForm(vr_MarnItemForm);
  vr_MarnItemForm->ShowTotals(totals);
  ui.Frame();
  return *vr_MarnItemForm;
}

// Cells lie row by row, five to a row, so column 2 of row 1 is index 7. The point is 18 pixels in
// from the cell's top left corner.
TPoint ItemTransferWorld::ListCellPoint(int32_t column, int32_t row) const {
  const TRect r = vr_MarnItemForm->FListCells[static_cast<size_t>(row * 5 + column)]->ScreenRect();
  return TPoint{r.Left + 18, r.Top + 18};
}

// Takes the row first, the reverse of ListCellPoint.
TPoint ItemTransferWorld::PutOnCellPoint(int32_t row, int32_t column) const {
  const TRect r = vr_MarnItemForm->PutOnCell(row, column)->ScreenRect();
  return TPoint{r.Left + 18, r.Top + 18};
}

void ItemTransferWorld::ClickOn(const Tvr_GrBasic& control) {
  const TRect r = control.ScreenRect();
  ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Confirms the prompt directly, without typing or a click.
void ItemTransferWorld::Answer(const std::string& digits) {
  prompt->Confirm(digits);
}

// Empties the log after copying it, so each call returns only what was added since the last one.
std::vector<std::string> ItemTransferWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  world.noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest
