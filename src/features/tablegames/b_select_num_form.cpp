/*
 * Lets the player choose numbers for five kinds of ticket, lists the groups a choice stands for
 * and sends the purchase. A pressed slot opens the picker, which hands its number to PickNumber;
 * the lists FFirstNums and FSecondNums and the slots showing them change together. Compose checks
 * a wheel and counts its groups; ListWheel then adds them directly or starts a worker, whose
 * blocks Paint collects through TakeWorkerGroups. BuyClick works from the chosen numbers, not from
 * the group list. SetKind resets the choice, and a worker has to be stopped before it is replaced
 * or dropped.
 */
#include "features/tablegames/b_select_num_form.h"

#include <algorithm>
#include <utility>

#include "base/system_utils.h"
#include "features/tablegames/b_lottery_lines.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/b_combo_box.h"
#include "ui/b_image.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace select_num_detail {

constexpr int32_t kMainThreadLimit = 1000;  // from this many groups on, the worker lists them
constexpr int32_t kMostPriority = 5;
// 36 excluded numbers leave 13; after one to five priority numbers, 12 to 8 remain to complete the
// groups.
constexpr int32_t kMostExcluded = 36;
// Three full lines of seven slots.
constexpr int32_t kMostComboNumbers = 21;
// Slot tags tell the rows apart: 0..48 are the first slots, 50..98 the second and 100..104 the
// priority slots. SlotRowOf turns them back into a row and an index.
constexpr int32_t kSecondTagBase = 50;
constexpr int32_t kPriorityTagBase = 100;
constexpr uint16_t kTotalsColour = 0x0841;
constexpr int32_t kTabWidth = 86;
constexpr int32_t kComputerPickMost = 65535;  // the count travels in 16 bits

void SelectNumNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

std::string SelectNumPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

using lottery_lines::TwoDigits;

// The numbers from the field's first byte, zero bytes after them.
std::string NumberField(const std::vector<uint8_t>& Nums, size_t Size) {
  // The result has exactly Size bytes: 3 and 7 in a field of six give 3, 7, 0, 0, 0, 0, and
  // numbers beyond Size are left out.
  std::string field(Size, '\0');
  for (size_t i = 0; i < Nums.size() && i < Size; ++i) field[i] = static_cast<char>(Nums[i]);
  return field;
}

uint8_t SizeOf(const std::vector<uint8_t>& Nums) {
  // Capped because a plain cast would turn 256 into 0.
  return static_cast<uint8_t>(std::min<size_t>(Nums.size(), 255));
}

// 1..49 less the excluded and the priority numbers, ascending.
std::vector<uint8_t> UsableNumbers(const std::vector<uint8_t>& Priority, const std::vector<uint8_t>& Excluded) {
  // Each number sits at its own index, so reading the table in order gives an ascending result
  // without a sort. The tests against 49 keep the writes inside the table.
  std::array<uint8_t, 50> table{};
  for (uint8_t v = 1; v <= 49; ++v) table[v] = v;
  for (uint8_t v : Excluded)
    if (v <= 49) table[v] = 0;
  for (uint8_t v : Priority)
    if (v <= 49) table[v] = 0;
  std::vector<uint8_t> usable;
  for (uint8_t v : table)
    if (v != 0) usable.push_back(v);
  return usable;
}

// The groups of a combination wheel: k of the first group's m numbers with
// 6 - k of the second group's n (no second number at all when k is 6).
uint32_t ComboCount(uint8_t M, uint8_t K, uint8_t N) {
  // With K at 6 the factor has to be 1, but CountCombinations gives 0 for k = 0, hence the
  // separate case. Example: 4 of 8 with 2 of 5 is 70 × 10 = 700. With 21 numbers in each row the
  // largest product is 1330 × 1330 = 1,768,900, well within 32 bits.
  const uint32_t second = K >= 6 ? 1 : CountCombinations(N, static_cast<uint8_t>(6 - K));
  return CountCombinations(M, K) * second;
}

TB_Image* MakeSlot(Tvr_GrBasic* Parent, int32_t Tag, const TIdXEvent& OnPress) {
  auto* slot = MakeChild<TB_Image>(Parent);
  slot->Id = Tag;
  slot->Picture = WidgetCanvas().PictureId("lote_k1");
  slot->SetBounds(0, 0, 25, 24);
  slot->OnMouseDown = OnPress;
  // Hidden until SetKind places it; the picker, which reuses this function, shows its cells
  // itself.
  slot->Visible = 0;
  return slot;
}

Tvr_Button* MakeLotteryButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                              TNotifyEvent OnClick) {
  auto* button = MakeChild<Tvr_Button>(Parent);
  button->SetBounds(X, Y, 86, 30);
  button->Picture = WidgetCanvas().PictureId(SelectNumPicture(Picture));
  button->OnClick = std::move(OnClick);
  return button;
}

Tvr_Label* MakeLotteryLabel(Tvr_GrBasic* Parent, const std::string& Caption, int32_t X, int32_t Y) {
  auto* label = MakeChild<Tvr_Label>(Parent);
  label->SetFontColor(kTotalsColour);
  label->SetBackColor(0);
  label->MoveTo(X, Y);
  label->SetCaption(Caption);
  return label;
}

void PlaceSlot(TB_Image& Slot, int32_t X, int32_t Y, bool Shown) {
  Slot.SetLeft(X);
  Slot.SetTop(Y);
  // Placing a slot also empties its face, so a change of kind leaves no old number on show.
  ShowLotterySlot(Slot, 0);
  Slot.SetVisible(Shown);
}

void ShowTabFrame(TB_Image& Tab, int32_t Frame) {
  // The tab picture holds its frames side by side; SetKind uses frame 1 for the chosen tab and
  // frame 0 for the rest.
  Tab.SourceRect = Bounds(Frame * kTabWidth, 0, kTabWidth, 30);
}

}  // namespace select_num_detail

using namespace select_num_detail;

void ShowLotterySlot(TB_Image& Slot, uint8_t Number) {
  // The faces lie in one strip, 25 pixels apart, with the empty one first: number 7 starts at x =
  // 175.
  Slot.SourceRect = Bounds(25 * Number, 0, 25, 24);
}

// --- The group list ---------------------------------------------------------------------

TB_GroupListBox::TB_GroupListBox(Tvr_GrBasic* AParent) : TB_ListBox(AParent) {
  SelectMode = 1;
}

// Brings the list box's row count in line with the store after an append. Rows are not kept as
// text; RowEntry makes each one from its group when asked.
void TB_GroupListBox::Appended() {
  Count = FGroups.Count();
  SetTopIndex(TopIndex);
}

void TB_GroupListBox::AddGroup(const LotteryGroup& G) {
  FGroups.Append(G);
  Appended();
}

void TB_GroupListBox::AddPick(const LotteryGroup& G) {
  // Taken before the append, when Count is still the index the new row will get: with three groups
  // stored, the pick becomes row 3.
  FPickRows.insert(FGroups.Count());
  FGroups.Append(G);
  Appended();
}

void TB_GroupListBox::AddBlock(std::unique_ptr<TLotteryGroupBlock> Block) {
  FGroups.AppendBlock(std::move(Block));
  Appended();
}

void TB_GroupListBox::ClearGroups() {
  FGroups.Clear();
  // Both sets hold row indexes, so left uncleared they would apply to whatever groups fill those
  // rows next.
  FPickRows.clear();
  FMarked.clear();
  Clear();
}

void TB_GroupListBox::ReserveGroups(int64_t Groups) {
  FGroups.Reserve(Groups);
}

std::string TB_GroupListBox::RowText(int64_t Index) const {
  const LotteryGroup g = FGroups.At(Index);
  std::string text;
  // A pick keeps the order in which it was entered and has no leading zeros, as in "3, 12, 7";
  // wheel rows are padded, as in "03 ,12 ,".
  if (FPickRows.count(Index)) {
    for (size_t i = 0; i < 6; ++i) text += (i ? ", " : "") + std::to_string(g[i]);
    return text;
  }
  for (size_t i = 0; i < 5; ++i) text += TwoDigits(g[i]) + " ,";
  return text + TwoDigits(g[5]);
}

TListEntry TB_GroupListBox::RowEntry(int64_t Index) const {
  return TListEntry{RowText(Index), static_cast<uint8_t>(FMarked.count(Index) ? 1 : 0), 0};
}

void TB_GroupListBox::MarkRow(int32_t Index) {
  if (Index < 0 || Index >= FGroups.Count()) return;
  // Toggles the mark: erase returns 0 when the row was not marked, and only then is it inserted.
  if (!FMarked.erase(Index)) FMarked.insert(Index);
}

// --- The picker ----------------------------------------------------------------------------

TB_SelectNumPop& TB_SelectNumPop::EnsureCreated() {
  if (!vr_SelectNumPop) {
    vr_SelectNumPop = new TB_SelectNumPop();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SelectNumPop);
  }
  return *vr_SelectNumPop;
}

TB_SelectNumPop::TB_SelectNumPop() {
  Visible = 0;
  SetBounds(0, 0, 238, 210);
  Picture = WidgetCanvas().PictureId("add005");
  for (int32_t i = 0; i < 50; ++i) {
    TB_Image* cell = MakeSlot(this, i, [this](int32_t Cell, int32_t) { CellClick(Cell); });
    cell->SetBounds(20 + 27 * (i % 7), 12 + 27 * (i / 7), 25, 25);
    // Cells 0..48 carry the numbers 1..49; cell 49 has the empty face and stands for removing a
    // number.
    ShowLotterySlot(*cell, static_cast<uint8_t>(i < 49 ? i + 1 : 0));
    cell->Visible = 1;
    FCells[static_cast<size_t>(i)] = cell;
  }
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->SetBounds(215, 8, 16, 16);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetCursorKind(9);
  FCloseButton->OnClick = [this] { Hide(); };
}

TB_SelectNumPop::~TB_SelectNumPop() {
  if (vr_SelectNumPop == this) vr_SelectNumPop = nullptr;
}

void TB_SelectNumPop::Open() {
  // Uses ShowFormModal directly, so the picker holds no scene effect and Hide has none to release.
  ShowFormModal(*this);
}

void TB_SelectNumPop::Hide() {
  if (!MenuHandler) {
    Visible = 0;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
  // The ticket window under it is modal again.
  if (vr_SelectNumForm) MenuHandler->RestoreModal(vr_SelectNumForm);
}

// Sends the number to the slot remembered when the picker was opened, then hides the picker even
// if PickNumber refused it.
void TB_SelectNumPop::CellClick(int32_t Cell) {
  if (Cell < 0 || Cell > 49) return;
  if (vr_SelectNumForm)
    vr_SelectNumForm->PickNumber(vr_SelectNumForm->FPickSlot, static_cast<uint8_t>(Cell < 49 ? Cell + 1 : 0));
  Hide();
}

void TB_SelectNumPop::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

// Called at the end of the ticket window's Paint, so that the picker lies on top of it.
void TB_SelectNumPop::PaintOver(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// --- The ticket window ---------------------------------------------------------------------

TB_SelectNumForm& TB_SelectNumForm::EnsureCreated() {
  if (!vr_SelectNumForm) {
    vr_SelectNumForm = new TB_SelectNumForm();
    // The picker is made along with the ticket window, whose destructor deletes it.
    TB_SelectNumPop::EnsureCreated();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SelectNumForm);
  }
  return *vr_SelectNumForm;
}

TB_SelectNumForm::TB_SelectNumForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(150, 50, 570, 449);
  Picture = c.PictureId("lote06");
  FCloseButton = MakeChild<Tvr_Button>(this);
  FCloseButton->SetBounds(545, 9, 16, 16);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetCursorKind(9);
  FCloseButton->OnClick = [this] { CloseClick(); };

  struct TabRow {
    LotteryTicketKind Kind;
    int32_t X;
    const char* Caption;
    void (TB_SelectNumForm::*Click)();
  };
  const TabRow tabs[] = {{tkSmartWheel, 24, "聪明包牌", &TB_SelectNumForm::SmartWheelClick},
                         {tkFullWheel, 133, "连碰包牌", &TB_SelectNumForm::FullWheelClick},
                         {tkComboWheel, 242, "组合包牌", &TB_SelectNumForm::ComboWheelClick},
                         {tkComputerPick, 351, "电脑选号", &TB_SelectNumForm::ComputerPickClick},
                         {tkPlayerPick, 460, "自选号码", &TB_SelectNumForm::PlayerPickClick}};
  for (const TabRow& row : tabs) {
    auto* tab = MakeChild<TB_Image>(this);
    tab->Picture = c.PictureId("lote01");
    tab->SetBounds(row.X, 25, kTabWidth, 30);
    tab->SetText(platform::Utf8ToGbk(row.Caption));
    // The member pointer is copied into the handler because the table of tabs ends with the
    // constructor.
    tab->OnMouseDown = [this, click = row.Click](int32_t, int32_t) { (this->*click)(); };
    // Stored by kind, not by place on screen. SetKind goes through all of FTabs, so each kind
    // needs its row in the table above.
    FTabs[row.Kind] = tab;
  }

  FComposeButton = MakeLotteryButton(this, "lote15", 28, 354, [this] { Compose(); });
  // Shares its place with the compose button; the code that shows one hides the other.
  FStopButton = MakeLotteryButton(this, "lote14", 28, 354, [this] { StopClick(); });
  FClearButton = MakeLotteryButton(this, "lote13", 177, 354, [this] { ClearClick(); });
  FBuyButton = MakeLotteryButton(this, "lote16", 436, 400, [this] { BuyClick(); });

  FGroups = MakeChild<TB_GroupListBox>(this);
  FGroups->MoveTo(280, 75);

  FAllLabel = MakeChild<TB_Label>(this);
  FAllLabel->SetAutoSize(false);
  FAllLabel->SetFontColor(kTotalsColour);
  FAllLabel->SetBackColor(0);
  FAllLabel->SetBounds(20, 300, 80, 20);
  FAllLabel->SetCaption(GBK("全部"));
  FAllLabel->OnClick = [this](int32_t, int32_t) { SelectAllClick(); };

  MakeLotteryLabel(this, GBK("总组数"), 15, 405);
  FCountTotal = MakeLotteryLabel(this, "0", 70, 405);
  MakeLotteryLabel(this, GBK("总金额"), 200, 405);
  FMoneyTotal = MakeLotteryLabel(this, "0", 255, 405);
  FPriorityLabel = MakeLotteryLabel(this, GBK("优先使用号码"), 20, 75);
  FExcludedLabel = MakeLotteryLabel(this, GBK("不使用号码"), 20, 135);
  FFirstGroupLabel = MakeLotteryLabel(this, GBK("第一组号码"), 20, 110);
  FSecondGroupLabel = MakeLotteryLabel(this, GBK("第二组号码"), 20, 160);
  FUseCountLabel = MakeLotteryLabel(this, GBK("第一组使用数"), 15, 75);

  FUseCountBox = MakeChild<TB_ComboBox>(this);
  FUseCountBox->MoveBy(120, 70);
  for (char n = '1'; n <= '5'; ++n) FUseCountBox->AddItem(std::string(1, n));
  FUseCountBox->SetText("1");

  const TIdXEvent press = [this](int32_t Tag, int32_t) { OpenPicker(Tag); };
  for (int32_t i = 0; i < 49; ++i) {
    FFirstSlots[static_cast<size_t>(i)] = MakeSlot(this, i, press);
    FSecondSlots[static_cast<size_t>(i)] = MakeSlot(this, kSecondTagBase + i, press);
  }
  for (int32_t i = 0; i < kMostPriority; ++i) FPrioritySlots[static_cast<size_t>(i)] = MakeSlot(this, kPriorityTagBase + i, press);
  // Last, since it touches the tabs, buttons, labels and slots made above.
  SetKind(tkPlayerPick);
}

TB_SelectNumForm::~TB_SelectNumForm() {
  StopWorker();
  // The picker's destructor clears vr_SelectNumPop itself.
  delete vr_SelectNumPop;
  if (vr_SelectNumForm == this) vr_SelectNumForm = nullptr;
}

void TB_SelectNumForm::Open() {
  ShowModal();
  SetKind(tkPlayerPick);
}

void TB_SelectNumForm::Close() {
  // Hiding the picker makes this window modal again, so it has to happen before the modality of
  // this window is ended.
  if (vr_SelectNumPop && vr_SelectNumPop->Visible) vr_SelectNumPop->Hide();
  TB_LotteryWindow::Close();
}

void TB_SelectNumForm::AddGroup(const LotteryGroup& G) {
  FGroups->AddGroup(G);
  ShowListTotals();
}

void TB_SelectNumForm::ShowTotals(int64_t Count) {
  FCountTotal->SetCaption(std::to_string(Count));
  // Needs 64 bits: all 13,983,816 groups of 49 numbers cost 27,967,632,000.
  FMoneyTotal->SetCaption(std::to_string(Count * kLotteryGroupPrice));
}

// --- Kinds and slots -------------------------------------------------------------------------------

void TB_SelectNumForm::SetKind(LotteryTicketKind Kind) {
  FTicketKind = Kind;
  FFirstNums.clear();
  FSecondNums.clear();
  for (TB_Image* tab : FTabs) ShowTabFrame(*tab, 0);
  ShowTabFrame(*FTabs[Kind], 1);
  FComposeButton->SetVisible(false);
  FStopButton->SetVisible(false);
  FClearButton->SetVisible(true);
  FBuyButton->SetVisible(true);
  ShowTotals(0);
  const bool wheel = Kind == tkFullWheel || Kind == tkSmartWheel || Kind == tkComboWheel;
  FComposeButton->SetVisible(wheel);
  FAllLabel->SetVisible(Kind == tkFullWheel);
  FPriorityLabel->SetVisible(Kind == tkSmartWheel);
  FExcludedLabel->SetVisible(Kind == tkSmartWheel);
  // A growing row begins with one empty slot; InsertNumber shows the next one as each is filled.
  for (int32_t i = 0; i < kMostPriority; ++i)
    PlaceSlot(*FPrioritySlots[static_cast<size_t>(i)], 28 + 35 * i, 100, Kind == tkSmartWheel && i == 0);
  for (int32_t i = 0; i < 49; ++i) {
    TB_Image& slot = *FFirstSlots[static_cast<size_t>(i)];
    const int32_t x = 28 + 35 * (i % 7);
    switch (Kind) {
      case tkPlayerPick:
        PlaceSlot(slot, 28 + 35 * i, 80, i < 6);
        break;
      case tkFullWheel:
        PlaceSlot(slot, x, 80 + 34 * (i / 7), i == 0);
        break;
      case tkSmartWheel:
        PlaceSlot(slot, x, 160 + 34 * (i / 7), i == 0);
        break;
      case tkComboWheel:
        PlaceSlot(slot, x, 130 + 27 * (i / 7), i == 0);
        break;
      default:
        slot.SetVisible(false);
        break;
    }
  }
  // A player pick has six fixed places, with 0 for one not filled yet. The other kinds keep only
  // chosen numbers, so their lists start empty.
  if (Kind == tkPlayerPick) FFirstNums.assign(6, 0);
  // The count is asked for in an input box, so there is nothing to clear or buy with buttons here.
  if (Kind == tkComputerPick) {
    FClearButton->SetVisible(false);
    FBuyButton->SetVisible(false);
  }
  const bool combo = Kind == tkComboWheel;
  FFirstGroupLabel->SetVisible(combo);
  FSecondGroupLabel->SetVisible(combo);
  // The second row's slots are placed relative to this label, so it has to be moved before the
  // loop below.
  if (combo) FSecondGroupLabel->SetTop(160);
  FUseCountLabel->SetVisible(combo);
  FUseCountBox->SetShown(combo ? 1 : 0);
  for (int32_t i = 0; i < 49; ++i)
    PlaceSlot(*FSecondSlots[static_cast<size_t>(i)], 28 + 35 * (i % 7), SecondSlotTop(i), combo && i == 0);
}

int32_t TB_SelectNumForm::SecondSlotTop(int32_t Index) const {
  // Measured from the label, wherever it stands: with the label at 160, slot 8 is in the second
  // line at 160 + 25 + 27 = 212.
  return FSecondGroupLabel->Top + 25 + 27 * (Index / 7);
}

// Finds the number list, slots, capacity and index behind a tag for the present kind, and returns
// false for a tag that kind does not use. For a smart wheel the priority slots show FFirstNums,
// while the first slots show the excluded numbers in FSecondNums.
bool TB_SelectNumForm::SlotRowOf(int32_t Tag, TSlotRow& Row) {
  const bool first = Tag >= 0 && Tag < 49;
  const bool second = Tag >= kSecondTagBase && Tag < kSecondTagBase + 49;
  const bool priority = Tag >= kPriorityTagBase && Tag < kPriorityTagBase + kMostPriority;
  switch (FTicketKind) {
    case tkPlayerPick:
      if (Tag < 0 || Tag >= 6) return false;
      Row = {&FFirstNums, FFirstSlots.data(), 6, Tag, false};
      return true;
    case tkFullWheel:
      if (!first) return false;
      Row = {&FFirstNums, FFirstSlots.data(), 49, Tag, false};
      return true;
    case tkSmartWheel:
      if (priority) Row = {&FFirstNums, FPrioritySlots.data(), kMostPriority, Tag - kPriorityTagBase, false};
      else if (first) Row = {&FSecondNums, FFirstSlots.data(), 49, Tag, false};
      else return false;
      return true;
    case tkComboWheel:
      if (first) Row = {&FFirstNums, FFirstSlots.data(), kMostComboNumbers, Tag, false};
      else if (second) Row = {&FSecondNums, FSecondSlots.data(), kMostComboNumbers, Tag - kSecondTagBase, true};
      else return false;
      // Each row has 49 slots but takes 21 numbers, so the slots beyond that are refused.
      return Row.Index < Row.Most;
    default:
      return false;
  }
}

// Gives the partner of a row for the two kinds that have two rows. Its index is left at 0, as the
// caller passes RemoveAt a position of its own.
TB_SelectNumForm::TSlotRow TB_SelectNumForm::OtherRow(const TSlotRow& Row) {
  if (FTicketKind == tkSmartWheel)
    return Row.Nums == &FFirstNums ? TSlotRow{&FSecondNums, FFirstSlots.data(), 49, 0, false}
                                   : TSlotRow{&FFirstNums, FPrioritySlots.data(), kMostPriority, 0, false};
  return Row.Second ? TSlotRow{&FFirstNums, FFirstSlots.data(), kMostComboNumbers, 0, false}
                    : TSlotRow{&FSecondNums, FSecondSlots.data(), kMostComboNumbers, 0, true};
}

void TB_SelectNumForm::OpenPicker(int32_t Tag) {
  // Kept for CellClick, which gives this tag back to PickNumber.
  FPickSlot = Tag;
  TB_SelectNumPop& picker = TB_SelectNumPop::EnsureCreated();
  picker.SetLeft(Left + 200);
  picker.SetTop(Top + 50);
  picker.Open();
}

void TB_SelectNumForm::PickNumber(int32_t Tag, uint8_t Number) {
  TSlotRow row;
  if (Number > 49 || !SlotRowOf(Tag, row)) return;
  if (FTicketKind == tkPlayerPick) {
    // Zero is exempt from the duplicate check, because several places may be empty at once.
    for (int32_t j = 0; j < 6; ++j)
      if (Number != 0 && j != row.Index && FFirstNums[static_cast<size_t>(j)] == Number)
        return SelectNumNotice(GBK("这个数字你已经选了"));
    FFirstNums[static_cast<size_t>(row.Index)] = Number;
    ShowLotterySlot(*row.Slots[row.Index], Number);
    return;
  }
  if (Number != 0) InsertNumber(row, Number);
  else RemoveAt(row, row.Index);
  // The first row may have gained or lost a line, which moves everything below it.
  if (FTicketKind == tkComboWheel) PlaceSecondRow();
}

void TB_SelectNumForm::InsertNumber(const TSlotRow& Row, uint8_t Number) {
  std::vector<uint8_t>& nums = *Row.Nums;
  const int32_t size = static_cast<int32_t>(nums.size());
  // The slot's own place is skipped, so picking the number it already shows is not a duplicate.
  for (int32_t j = 0; j < size; ++j)
    if (j != Row.Index && nums[static_cast<size_t>(j)] == Number) return SelectNumNotice(GBK("这个数字你已经选了"));
  // Only the slots of the list and the one empty slot after them are shown.
  if (Row.Index > size) return;
  // With three numbers, slot 3 appends a fourth and slots 0..2 replace theirs.
  if (Row.Index == size) nums.push_back(Number);
  else nums[static_cast<size_t>(Row.Index)] = Number;
  ShowLotterySlot(*Row.Slots[Row.Index], Number);
  if (Row.Index < Row.Most - 1) {
    TB_Image& next = *Row.Slots[Row.Index + 1];
    next.SetVisible(true);
    // The label may have moved since this slot was last placed, because PlaceSecondRow only moves
    // visible slots.
    if (Row.Second) next.SetTop(SecondSlotTop(Row.Index + 1));
  }
  // In these kinds a number may stand in only one row, so choosing it here takes it out of the
  // other: an excluded 7 picked as a priority number is no longer excluded.
  if (FTicketKind != tkSmartWheel && FTicketKind != tkComboWheel) return;
  const TSlotRow other = OtherRow(Row);
  const auto at = std::find(other.Nums->begin(), other.Nums->end(), Number);
  if (at != other.Nums->end()) RemoveAt(other, static_cast<int32_t>(at - other.Nums->begin()));
}

// Closes the gap and keeps one empty slot at the end. Removing the first of 5, 9, 12 shows 9 and
// 12 in slots 0 and 1, hides slot 3, empties slot 2 and leaves two numbers.
void TB_SelectNumForm::RemoveAt(const TSlotRow& Row, int32_t Index) {
  std::vector<uint8_t>& nums = *Row.Nums;
  const int32_t size = static_cast<int32_t>(nums.size());
  if (Index < 0 || Index >= size) return;
  for (int32_t j = Index; j < size - 1; ++j) {
    nums[static_cast<size_t>(j)] = nums[static_cast<size_t>(j + 1)];
    ShowLotterySlot(*Row.Slots[j], nums[static_cast<size_t>(j)]);
  }
  // A full row has no empty slot after it; for 49 numbers this index would lie outside the array.
  if (size < Row.Most) Row.Slots[size]->SetVisible(false);
  ShowLotterySlot(*Row.Slots[size - 1], 0);
  nums.pop_back();
}

void TB_SelectNumForm::PlaceSecondRow() {
  const size_t first = FFirstNums.size();
  // A full first row has no next empty slot to measure from, so the label stays where it is.
  if (first >= static_cast<size_t>(kMostComboNumbers)) return;
  // Sits 30 below the line of the first row's empty slot: with seven numbers that slot is at 157
  // and the label goes to 187.
  FSecondGroupLabel->SetTop(FFirstSlots[first]->Top + 30);
  for (int32_t j = 0; j < 49 && FSecondSlots[static_cast<size_t>(j)]->Visible; ++j)
    FSecondSlots[static_cast<size_t>(j)]->SetTop(SecondSlotTop(j));
}

void TB_SelectNumForm::SelectAllClick() {
  if (FTicketKind != tkFullWheel) return;
  FFirstNums.clear();
  for (uint8_t v = 1; v <= 49; ++v) {
    FFirstNums.push_back(v);
    TB_Image& slot = *FFirstSlots[static_cast<size_t>(v - 1)];
    ShowLotterySlot(slot, v);
    slot.SetVisible(true);
  }
}

// --- Tabs and buttons -----------------------------------------------------------------------------

void TB_SelectNumForm::SwitchKind(LotteryTicketKind Kind) {
  FGroups->ClearGroups();
  SetKind(Kind);
}

void TB_SelectNumForm::PlayerPickClick() {
  SwitchKind(tkPlayerPick);
}
void TB_SelectNumForm::FullWheelClick() {
  SwitchKind(tkFullWheel);
}
void TB_SelectNumForm::SmartWheelClick() {
  SwitchKind(tkSmartWheel);
}
void TB_SelectNumForm::ComboWheelClick() {
  SwitchKind(tkComboWheel);
}

void TB_SelectNumForm::ComputerPickClick() {
  if (FSaleClosed) return SelectNumNotice(GBK("目前尚不能购买"));
  FGroups->ClearGroups();
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("请输入要购买的张数(一张2000元),每一期上限为1000组"), 0,
                                [](bool Ok, int32_t Count) {
                                  if (vr_SelectNumForm) vr_SelectNumForm->ComputerPickAnswer(Ok, Count);
                                });
  SetKind(tkComputerPick);
}

void TB_SelectNumForm::ComputerPickAnswer(bool Ok, int32_t Count) {
  if (!Ok || Count < 1) return;
  // The count travels in 16 bits: a larger one would buy another count.
  if (Count > kComputerPickMost) return SelectNumNotice(GBK("每一期上限为1000组"));
  if (!CanPay(int64_t{Count} * kLotteryGroupPrice)) return SelectNumNotice(GBK("钱不够"));
  if (vr_MsgSender) vr_MsgSender->SendCmd162_22(Count);
}

void TB_SelectNumForm::ClearClick() {
  // Stopped first, because SetKind hides the stop button.
  StopWorker();
  SetKind(FTicketKind);
}

void TB_SelectNumForm::CloseClick() {
  StopWorker();
  Close();
}

void TB_SelectNumForm::StopClick() {
  StopWorker();
  FComposeButton->SetVisible(true);
  FStopButton->SetVisible(false);
}

// --- Listing the groups --------------------------------------------------------------------------

uint8_t TB_SelectNumForm::ComboUseCount() {
  // Checks the combination wheel for both Compose and BuyClick, so the same rules decide what is
  // listed and what is sold. It returns 0 after giving a notice, otherwise the use count.
  const std::string text = FUseCountBox->GetText();
  if (FUseCountBox->IndexOf(text) < 0) {
    SelectNumNotice(GBK("請選擇選項"));
    return 0;
  }
  if (FFirstNums.empty() || FSecondNums.empty()) {
    SelectNumNotice(GBK("第一、二组号码至少各一个"));
    return 0;
  }
  // The length limit keeps std::stoi within range.
  const int32_t value = IsDigitString(text) && text.size() <= 2 ? std::stoi(text) : 0;
  if (value < 1 || value > 6) {
    SelectNumNotice(GBK("請選擇選項"));
    return 0;
  }
  uint8_t k = static_cast<uint8_t>(value);
  // The use count cannot exceed the first row: with three numbers, a choice of 5 becomes 3, and
  // the box shows it.
  if (k > FFirstNums.size()) {
    k = SizeOf(FFirstNums);
    FUseCountBox->SetText(std::to_string(k));
  }
  // Two from the first row and three in the second make only five, which cannot fill a group.
  if (FSecondNums.size() + k < 6) {
    SelectNumNotice(GBK("可用的数字不足六个"));
    return 0;
  }
  return k;
}

void TB_SelectNumForm::Compose() {
  switch (FTicketKind) {
    case tkPlayerPick: {
      if (std::count(FFirstNums.begin(), FFirstNums.end(), 0) != 0 || FFirstNums.size() != 6)
        return SelectNumNotice(GBK("请选择六个数字"));
      LotteryGroup g{};
      std::copy(FFirstNums.begin(), FFirstNums.end(), g.begin());
      // Picks collect in the list one after another, while each wheel below clears it before
      // listing.
      FGroups->AddPick(g);
      ShowListTotals();
      return;
    }
    case tkFullWheel:
      FGroups->ClearGroups();
      if (FFirstNums.size() < 6) return SelectNumNotice(GBK("数字要六个以上"));
      return ExpandFullWheel(FFirstNums);
    case tkSmartWheel:
      FGroups->ClearGroups();
      if (FSecondNums.size() > static_cast<size_t>(kMostExcluded)) return SelectNumNotice(GBK("可用的数字不足六个"));
      if (FFirstNums.empty()) return SelectNumNotice(GBK("至少要选一个优先使用的号码"));
      return ExpandSmartWheel(FFirstNums, FSecondNums);
    case tkComboWheel: {
      FGroups->ClearGroups();
      const uint8_t k = ComboUseCount();
      if (k != 0) ExpandComboWheel(FFirstNums, k, FSecondNums);
      return;
    }
    default:
      return;
  }
}

void TB_SelectNumForm::ExpandFullWheel(const std::vector<uint8_t>& Numbers) {
  // A copy is sorted, so the slots keep the order of choice while each listed group is ascending.
  // SortBytes is given the last index, not the count.
  std::vector<uint8_t> sorted = Numbers;
  SortBytes(sorted.data(), static_cast<int32_t>(sorted.size()) - 1);
  if (sorted.size() < 6) return;
  if (sorted.size() == 6) {
    AddGroup(LotteryGroup{sorted[0], sorted[1], sorted[2], sorted[3], sorted[4], sorted[5]});
    return;
  }
  // Eight numbers give C(8, 6) = 28 groups. The total is shown before they are listed.
  const uint32_t count = CountCombinations(SizeOf(sorted), 6);
  ShowTotals(count);
  ListWheel(tkFullWheel, sorted, {}, 0, count);
}

void TB_SelectNumForm::ExpandSmartWheel(const std::vector<uint8_t>& Priority, const std::vector<uint8_t>& Excluded) {
  const std::vector<uint8_t> usable = UsableNumbers(Priority, Excluded);
  if (Priority.empty()) return ExpandFullWheel(usable);
  if (Priority.size() > static_cast<size_t>(kMostPriority)) return;
  std::vector<uint8_t> priority = Priority;
  SortBytes(priority.data(), static_cast<int32_t>(priority.size()) - 1);
  // Priority numbers are in every group, so only the remaining places vary: 3 priority and 30
  // excluded numbers leave 16 usable, and C(16, 3) = 560.
  const uint32_t count = CountCombinations(SizeOf(usable), static_cast<uint8_t>(6 - priority.size()));
  ShowTotals(count);
  ListWheel(tkSmartWheel, priority, usable, 0, count);
}

void TB_SelectNumForm::ExpandComboWheel(const std::vector<uint8_t>& First, uint8_t K,
                                        const std::vector<uint8_t>& Second) {
  if (K < 1 || K > 6 || K > First.size() || Second.size() + K < 6) return;
  const uint32_t count = ComboCount(SizeOf(First), K, SizeOf(Second));
  ShowTotals(count);
  // Neither row is sorted here, so the groups follow the order in which the numbers were chosen.
  ListWheel(tkComboWheel, First, Second, K, count);
}

void TB_SelectNumForm::ListWheel(uint8_t Kind, const std::vector<uint8_t>& Nums, const std::vector<uint8_t>& Others,
                                 uint8_t UseCount, uint32_t Count) {
  // 999 groups are still added here one by one; 1000 go to the worker.
  if (Count >= static_cast<uint32_t>(kMainThreadLimit)) return StartWorker(Kind, Nums, Others, UseCount, Count);
  ForEachWheelGroup(Kind, Nums, Others, UseCount, [this](const LotteryGroup& g) {
    AddGroup(g);
    return true;
  });
}

void TB_SelectNumForm::StartWorker(uint8_t Kind, const std::vector<uint8_t>& Nums, const std::vector<uint8_t>& Others,
                                   uint8_t UseCount, uint32_t Count) {
  // Ends a previous run before its object is replaced.
  StopWorker();
  FWorker = std::make_unique<TB_AddComposeNums>();
  FWorker->FNums = Nums;
  FWorker->FOtherNums = Others;
  FWorker->FUseCount = UseCount;
  FWorker->FKind = Kind;
  FGroups->ClearGroups();
  FGroups->ReserveGroups(Count);
  // The worker's input has to be complete before it runs, so this follows the assignments above.
  FWorker->Resume();
  FComposeButton->SetVisible(false);
  FStopButton->SetVisible(true);
}

void TB_SelectNumForm::StopWorker() {
  if (!FWorker) return;
  // Stopped before it is destroyed. Groups already taken stay in the list; those not yet taken
  // never reach it.
  FWorker->Stop();
  FWorker.reset();
}

void TB_SelectNumForm::TakeWorkerGroups() {
  if (!FWorker) return;
  std::vector<std::unique_ptr<TLotteryGroupBlock>> blocks;
  // The last blocks can arrive together with the end, so they are added before the buttons change
  // back.
  const bool ended = FWorker->TakeGroups(blocks);
  if (!blocks.empty()) {
    for (auto& block : blocks) FGroups->AddBlock(std::move(block));
    ShowListTotals();
  }
  if (ended) {
    FComposeButton->SetVisible(true);
    FStopButton->SetVisible(false);
  }
}

// --- Buying ---------------------------------------------------------------------------------------

bool TB_SelectNumForm::CanPay(int64_t Price) const {
  // Without a role the money counts as 0, so no purchase can pass.
  const int64_t money = vr_Role1 ? int64_t{vr_Role1->FMoney} : 0;
  return money >= Price;
}

void TB_SelectNumForm::BuyClick() {
  if (FSaleClosed) return SelectNumNotice(GBK("目前尚不能购买"));
  switch (FTicketKind) {
    case tkPlayerPick:
      if (FFirstNums.size() != 6 || std::count(FFirstNums.begin(), FFirstNums.end(), 0) != 0)
        return SelectNumNotice(GBK("请选择六个数字"));
      if (!CanPay(kLotteryGroupPrice)) return SelectNumNotice(GBK("钱不够"));
      if (vr_MsgSender) vr_MsgSender->SendCmd162_21(NumberField(FFirstNums, 6));
      return;
    case tkFullWheel: {
      if (FFirstNums.size() < 6) return SelectNumNotice(GBK("数字要六个以上"));
      // Widened before multiplying, since the price of a large wheel does not fit in 32 bits.
      if (!CanPay(int64_t{CountCombinations(SizeOf(FFirstNums), 6)} * kLotteryGroupPrice))
        return SelectNumNotice(GBK("钱不够"));
      if (vr_MsgSender) vr_MsgSender->SendCmd162_23(NumberField(FFirstNums, 49));
      return;
    }
    case tkSmartWheel: {
      if (FSecondNums.size() > static_cast<size_t>(kMostExcluded)) return SelectNumNotice(GBK("可用的数字不足六个"));
      if (FFirstNums.empty()) return SelectNumNotice(GBK("至少要选一个优先使用的号码"));
      if (FFirstNums.size() > static_cast<size_t>(kMostPriority)) return;
      const std::vector<uint8_t> usable = UsableNumbers(FFirstNums, FSecondNums);
      const uint32_t count = CountCombinations(SizeOf(usable), static_cast<uint8_t>(6 - FFirstNums.size()));
      if (!CanPay(int64_t{count} * kLotteryGroupPrice)) return SelectNumNotice(GBK("钱不够"));
      // Sends the usable numbers, not the excluded ones, in 5 + 48 = 53 bytes. 48 places are
      // enough because at least one of the 49 is a priority number.
      if (vr_MsgSender) vr_MsgSender->SendCmd162_24(NumberField(FFirstNums, 5) + NumberField(usable, 48));
      return;
    }
    case tkComboWheel: {
      const uint8_t k = ComboUseCount();
      if (k == 0) return;
      const uint32_t count = ComboCount(SizeOf(FFirstNums), k, SizeOf(FSecondNums));
      if (!CanPay(int64_t{count} * kLotteryGroupPrice)) return SelectNumNotice(GBK("钱不够"));
      // Two parts of 49 bytes, each a use count and 48 number places; with k at 4 the second count
      // is 2.
      const std::string body = std::string(1, static_cast<char>(k)) + NumberField(FFirstNums, 48) +
                               std::string(1, static_cast<char>(6 - k)) + NumberField(FSecondNums, 48);
      if (vr_MsgSender) vr_MsgSender->SendCmd162_25(body);
      return;
    }
    default:
      return;
  }
}

// --- Drawing ------------------------------------------------------------------------------------

void TB_SelectNumForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t totals = c.PictureId("lote03");
  c.DrawPicture(totals, Left + 68, Top + 404, true);
  c.DrawPicture(totals, Left + 250, Top + 404, true);
}

void TB_SelectNumForm::Paint(Tvr_MenuHandler& Manager) {
  // The worker's groups arrive whether the window is shown or not.
  TakeWorkerGroups();
  if (!Visible) return;
  PaintWindow(Manager);
  // Painted after the window itself, so that the picker covers it.
  if (vr_SelectNumPop && vr_SelectNumPop->Visible) vr_SelectNumPop->PaintOver(Manager);
}
