/*
 * Runs the card-set window: two tables of fixed-size records are read at construction, and the
 * window then shows either the sets with the bag's cards or the list of bonuses. A list line leads
 * through FListed to a file position and on to a set record. Painting rebuilds what is shown from
 * the stage controller's bits and the role's bag, so placing and claiming only queue a message. A
 * card goes from a double-click through PlaceCard and a question to AddCardConfirmed, with
 * FPendingCell tying the answer to its cell.
 */
#include "features/growth/card_system.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/stage_ctrl.h"
#include "data/attribute_names.h"
#include "data/item_table.h"
#include "data/resistance_names.h"
#include "features/events/event_window_kit.h"
#include "features/growth/record_file.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/editor.h"
#include "ui/list_box.h"
#include "ui/marn_scroll_bar.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace card_system_detail {

constexpr char kSetFile[] = "dat\\Zrcard1.dat";
constexpr char kBonusFile[] = "dat\\Zrcard2.dat";
// The stride of a set's bits in the collection, wider than its 14 card slots: the set at position
// 2 owns bits 17 to 32 and uses 17 to 30.
constexpr int32_t kCardsPerSet = 16;
constexpr uint32_t kTooltipWindowMs = 400;
constexpr int32_t kTickedRows = 10;
// The values index FPictures, which the constructor fills in the order of kPictureNames, so a new
// picture needs the same place in both.
enum TPic { kBg, kBr1, kF1, kF2, kF3, kBr3, kBox, kR1, kR2, kIc1, kTk, kR3 };
constexpr std::array<const char*, 12> kPictureNames = {"Card_BG", "Card_Br1", "Card_F1", "Card_F2",
                                                       "Card_F3", "Card_br3", "Box001",  "Card_R1",
                                                       "Card_R2", "Card_ic1", "Card_Tk", "Card_R3"};

void CardNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// One text into a fixed format of one "%s".
std::string Format1(const std::string& Format, const std::string& A) {
  std::vector<char> out(Format.size() + A.size() + 1);
  std::snprintf(out.data(), out.size(), Format.c_str(), A.c_str());
  return out.data();
}

// Two texts into a fixed format of two "%s".
std::string Format2(const std::string& Format, const std::string& A, const std::string& B) {
  std::vector<char> out(Format.size() + A.size() + B.size() + 1);
  std::snprintf(out.data(), out.size(), Format.c_str(), A.c_str(), B.c_str());
  return out.data();
}

// A text field: a length byte and the characters, in a slot of Size bytes.
std::string SlotText(const std::string& Record, size_t At, size_t Size) {
  // The length byte is held to the slot, so a value of 200 in a 21-byte slot yields at most 20
  // characters and cannot draw in the next field. Record has to reach past At.
  const size_t n = std::min<size_t>(static_cast<uint8_t>(Record[At]), Size - 1);
  return Record.substr(At + 1, n);
}

// Decimal text as a number; 0 for text that is no number.
int64_t SlotNumber(const std::string& Record, size_t At, size_t Size) {
  const std::string text = SlotText(Record, At, Size);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must parse: "12" gives 12, while an empty slot, "12 " with a trailing blank or
  // a number too large for 64 bits gives 0.
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

bool HasCard(int32_t Bit) {
  // Bits count from 1, so the guard answers false for anything lower, as comes out of set number
  // 0: (0 - 1) * 16 + 14 is -2. Without a stage controller no card counts as placed.
  return vr_StageCtrl && Bit >= 1 && vr_StageCtrl->HasCollectionCard(static_cast<uint16_t>(Bit));
}

std::string CardItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

void CardText(int32_t X, int32_t Y, int32_t Wrap, uint16_t Fore, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, Wrap, 20, Text, true);
}

}  // namespace card_system_detail

using namespace card_system_detail;

// The slots lie end to end from 0 to 235, each number being decimal text behind its length byte;
// bytes 236 to 245 are passed over, and the description fills 246 to 406, the end of a kSize
// record.
CardSetRecord CardSetRecord::Read(const std::string& Record) {
  CardSetRecord r;
  r.Number = static_cast<uint16_t>(SlotNumber(Record, 0, 6));
  r.Name = SlotText(Record, 6, 21);
  for (int32_t j = 0; j < kCards; ++j)
    r.Cards[static_cast<size_t>(j)] = static_cast<uint16_t>(SlotNumber(Record, 27 + 11 * static_cast<size_t>(j), 11));
  r.Reward1 = static_cast<uint16_t>(SlotNumber(Record, 181, 11));
  r.Count1 = static_cast<uint8_t>(SlotNumber(Record, 192, 11));
  r.Reward2 = static_cast<uint16_t>(SlotNumber(Record, 203, 11));
  r.Count2 = static_cast<uint8_t>(SlotNumber(Record, 214, 11));
  // Amount is clamped rather than cut to its type, unlike the numbers above: negative text gives 0
  // and 3000000000 gives INT32_MAX.
  r.Amount = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(SlotNumber(Record, 225, 11), INT32_MAX)));
  r.Description = SlotText(Record, 246, 161);
  return r;
}

CardBonusRecord CardBonusRecord::Read(const std::string& Record) {
  TPayloadReader in(Record);
  CardBonusRecord b;
  // Two bytes are passed over, then 2 + 1 + 2 + 1 + 2 are read, which makes up the 10 bytes of
  // kSize; the order of the reads is the layout.
  in.Skip(2);
  b.Needed = in.UInt16();
  b.Attribute1 = in.Byte();
  b.Value1 = in.UInt16();
  b.Attribute2 = in.Byte();
  b.Value2 = in.UInt16();
  return b;
}

// -- The cells ------------------------------------------------------------------------------

void TCard_ItemImage::Clear() {
  FSlot = 0;
  FItemId = 0;
  FValue = 0;
  FByte = 0;
  Picture = 0;
  SetVisible(false);
}

void TCard_ItemImage::Draw() {
  if (FItemId == 0) return;
  const TPoint o = ParentOrigin();
  const bool card = FItemId >= TCard_System::kFirstCard && FItemId <= TCard_System::kLastCard;
  WidgetCanvas().DrawItemIcon(o.X + Left + (card ? 3 : 0), o.Y + Top + (card ? 2 : 0), FItemId, true);
}

void TCard_ItemImage::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The tooltip once, on the first frame after the mouse came in.
  if (FHover && vr_NowTime - FHoverStart <= kTooltipWindowMs) {
    // Clearing FHover keeps the tooltip from coming again on the next frame; a hover already older
    // than 400 ms when it is first painted shows none.
    FHover = 0;
    const TPoint o = ParentOrigin();
    if (vr_ItemInfoForm && FItemId != 0) vr_ItemInfoForm->ShowItem(FItemId, FValue, FByte, o.X + Left, o.Y + Top, -1);
  }
}

void TCard_ItemImage::DblClick() {
  if (FBagCell && FItemId != 0 && vr_CardSystem) vr_CardSystem->PlaceCard(*this);
}

void TCard_ItemImage::AddCardConfirmed(bool OK, int32_t Tag) {
  TCard_System* w = vr_CardSystem;
  // The cell is tested again because ScanBagCards may have emptied it since the question was put.
  if (!OK || !w || w->FPendingCell != this || !FBagCell || FItemId == 0) return;
  w->FPendingCell = nullptr;
  const CardSetRecord* set = w->SelectedSet();
  if (!set || !vr_Commute) return;
  // Two lead bytes, the set number, and Tag as one byte, the card's place from 1 to 14 that
  // PlaceCard gave the question. Nothing is marked locally; the card shows as placed once the
  // stage controller has its bit.
  vr_Commute->QueueMessage(std::string{0x0C, 0x05} + PackWordLE(set->Number) + std::string(1, static_cast<char>(Tag)));
}

// -- The window -----------------------------------------------------------------------------

TCard_System::TCard_System() {
  LoadCardTables();
  for (int32_t c = 0; c < kBagCells; ++c) {
    auto* cell = MakeChild<TCard_ItemImage>(this);
    cell->FBagCell = true;
    cell->SetBounds(0, 0, 36, 36);
    cell->SetVisible(false);
    FBagCells.push_back(cell);
  }
  for (auto& cell : FSetCells) {
    cell = MakeChild<TCard_ItemImage>(this);
    cell->SetVisible(false);
  }
  for (auto& cell : FRewardCells) {
    cell = MakeChild<TCard_ItemImage>(this);
    cell->SetVisible(false);
  }
  SetBounds(65, 37, 700, 500);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (size_t i = 0; i < kPictureNames.size(); ++i) FPictures[i] = canvas.PictureId(kPictureNames[i]);
  FSetList = MakeChild<TScrollListBox>(this);
  FSetList->SetBounds(5, 120, 288, 270);
  FSetList->SetLineSpacing(8);
  FSetList->TextColor = 0xFFFF;
  FSetList->SelectedBackColor = 0xF800;
  FBonusList = MakeChild<TScrollListBox>(this);
  FBonusList->SetBounds(301, 120, 379, 325);
  FBonusList->SetLineSpacing(9);
  FBonusList->Selectable = 0;
  for (const CardBonusRecord& b : FBonuses) FBonusList->AddItem(BonusLine(b));
  FBagScroll = MakeChild<TMarn_ScrollBar>(this);
  FBagScroll->SetThumbBounds(510, 352, 27, 20);
  FBagScroll->SetThumbPicture("scr003");
  FBagScroll->SetBounds(510, 352, 27, 70);
  FBagScroll->SetUpButtonBounds(510, 332, 27, 29);
  FBagScroll->SetDownButtonBounds(510, 455, 27, 28);
  FBagScroll->SetUpPicture("scr078");
  FBagScroll->SetDownPicture("scr077");
  FBagScroll->SetTrackPicture("scr079");
  FBagScroll->SetTrackBackground("scr079");
  FSearch = MakeChild<Tvr_Editor>(this);
  FSearch->SetBounds(27, 405, 248, 34);
  FSearch->Picture = canvas.PictureId("Card_Br2");
  FSearch->SetMaxLength(16);
  FSearch->SetFontSize(0);
  AddEventCloseButton(this, Width - 30, 14, [this] { CloseWindow(); });
  AddEventButton(this, "Card_b3", 40, 445, 114, 35, [this] { ShowSetPage(); });
  AddEventButton(this, "Card_b4", 163, 445, 114, 35, [this] { ShowBonusPage(); });
  FClaimButton = AddEventButton(this, "Card_b5", 554, 445, 126, 35, [this] { ClaimClick(); });
  AddEventButton(this, "Card_b1", 266, 405, 34, 34, [this] { SearchClick(); });
  FSortButton = AddEventButton(this, "scr009", 515, 317, 12, 12, [this] { SortBagCards(); });
  FSortButton->SetCaption("s");
  ListAllSets();
  // ShowSetPage touches the lists, buttons, editor and cells, so it has to follow the creation of
  // them all.
  ShowSetPage();
  SetVisible(false);
}

TCard_System::~TCard_System() {
  // Only the window that is still the global one clears the pointer; the confirm callback in
  // PlaceCard relies on this null to see that its cell is gone.
  if (vr_CardSystem == this) vr_CardSystem = nullptr;
}

void TCard_System::LoadCardTables() {
  FSets.clear();
  FBonuses.clear();
  std::vector<std::string> sets = ReadFixedRecords(kSetFile, CardSetRecord::kSize);
  if (sets.empty()) return;
  for (const std::string& r : sets) FSets.push_back(CardSetRecord::Read(r));
  for (const std::string& r : ReadFixedRecords(kBonusFile, CardBonusRecord::kSize))
    FBonuses.push_back(CardBonusRecord::Read(r));
}

void TCard_System::ShowWindow() {
  SetVisible(true);
  if (FPage == 1) ShowBonusPage();
  else ShowSetPage();
  OpenEventWindowModal(this);
}

void TCard_System::CloseWindow() {
  CloseEventWindow(vr_CardSystem, this);
}

// Position must lie in 1 to FSets.size(): it is not checked, and 0 would wrap to a huge index.
// Card slots holding 0 are unused and do not count.
int32_t TCard_System::CardCount(int32_t Position) const {
  const CardSetRecord& s = FSets[static_cast<size_t>(Position - 1)];
  return static_cast<int32_t>(std::count_if(s.Cards.begin(), s.Cards.end(), [](uint16_t c) { return c != 0; }));
}

int32_t TCard_System::CollectedCount(int32_t Position) const {
  const CardSetRecord& s = FSets[static_cast<size_t>(Position - 1)];
  int32_t n = 0;
  // The bit is the set's block plus the slot: position 2, slot 3 asks for (2 - 1) * 16 + 3 = 19.
  for (int32_t j = 1; j <= CardSetRecord::kCards; ++j)
    if (s.Cards[static_cast<size_t>(j - 1)] != 0 && HasCard((Position - 1) * kCardsPerSet + j)) ++n;
  return n;
}

bool TCard_System::IsComplete(int32_t Position) const {
  return CardCount(Position) == CollectedCount(Position);
}

int32_t TCard_System::CompletedSets() const {
  int32_t n = 0;
  for (int32_t k = 1; k <= static_cast<int32_t>(FSets.size()); ++k)
    if (IsComplete(k)) ++n;
  return n;
}

std::string TCard_System::SetLineText(int32_t Position) const {
  const CardSetRecord& s = FSets[static_cast<size_t>(Position - 1)];
  if (IsComplete(Position)) return s.Name;
  char line[64];
  // The name is padded to 24 bytes, not characters; with at most 20 bytes of name, four blanks or
  // more come before a status such as 3/14.
  std::snprintf(line, sizeof line, "%-24s%d/%d", s.Name.c_str(), CollectedCount(Position), CardCount(Position));
  return line;
}

int32_t TCard_System::SelectedPosition() const {
  if (FListed.empty()) return 0;
  const int32_t line = FSetList->Selected;
  return FListed[line >= 0 && line < static_cast<int32_t>(FListed.size()) ? static_cast<size_t>(line) : 0];
}

const CardSetRecord* TCard_System::SelectedSet() const {
  const int32_t k = SelectedPosition();
  return k >= 1 && k <= static_cast<int32_t>(FSets.size()) ? &FSets[static_cast<size_t>(k - 1)] : nullptr;
}

const std::string& TCard_System::BonusAttributeName(int32_t N) {
  // 1..5 the maxima, 6..12 the seven attributes, 13..18 the fame and the
  // fighting values, 19..23 the five resistances.
  static const std::array<std::string, 11> kOwnNames = {GBK("最大精"),   GBK("最大气"),   GBK("最大神"), GBK("最大内"),
                                                        GBK("最大负重"), GBK("名声"),     GBK("江湖历练"),
                                                        GBK("物理攻击"), GBK("物理防御"), GBK("爆击"),   GBK("闪避")};
  static const std::string kNone;
  if (N >= 1 && N <= 5) return kOwnNames[static_cast<size_t>(N - 1)];
  if (N >= 6 && N <= 5 + kAttributeCount) return AttributeName(N - 6);
  // The fame and fighting names follow the five maxima in kOwnNames: N 13 gives index 5 and N 18
  // gives index 10, the last.
  if (N >= 13 && N <= 18) return kOwnNames[static_cast<size_t>(N - 8)];
  if (N >= 19 && N < 19 + kResistanceCount) return ResistanceName(N - 18);
  return kNone;
}

std::string TCard_System::BonusLine(const CardBonusRecord& B) {
  std::string line = GBK("完成");
  // Blanks bring the count to three places so that the lines stand in columns: 5 gets two, 50 gets
  // one, 100 none.
  if (B.Needed < 10) line += " ";
  if (B.Needed < 100) line += " ";
  line += std::to_string(B.Needed) + GBK("套　") + BonusAttributeName(B.Attribute1) + "+" + std::to_string(B.Value1);
  if (B.Attribute2 != 0) line += "_" + BonusAttributeName(B.Attribute2) + "+" + std::to_string(B.Value2);
  return line;
}

void TCard_System::ListAllSets() {
  FSetList->Clear();
  // FListed and the list box are emptied and filled together, so that line i of the box is the set
  // at FListed[i].
  FListed.clear();
  for (int32_t k = 1; k <= static_cast<int32_t>(FSets.size()); ++k) {
    FListed.push_back(k);
    FSetList->AddItem(SetLineText(k));
  }
}

void TCard_System::SearchClick() {
  const std::string text = FSearch->Text;
  if (text.empty()) return;
  const std::string wanted = vd::GbkUpper(text);
  FSetList->Clear();
  FListed.clear();
  for (int32_t k = 1; k <= static_cast<int32_t>(FSets.size()); ++k) {
    const CardSetRecord& s = FSets[static_cast<size_t>(k - 1)];
    const bool hit = std::any_of(s.Cards.begin(), s.Cards.end(), [&wanted](uint16_t c) {
      return c != 0 && vd::GbkUpper(CardItemName(c)).find(wanted) != std::string::npos;
    });
    if (!hit) continue;
    FListed.push_back(k);
    FSetList->AddItem(SetLineText(k));
  }
  if (FListed.empty()) {
    CardNotice(Format1(GBK("找不到需要%s的套组"), text));
    ListAllSets();
  }
  FSetList->Selected = 0;
}

void TCard_System::PlaceCard(TCard_ItemImage& Cell) {
  const CardSetRecord* set = SelectedSet();
  if (!set) return;
  // j becomes the card's slot in the set, from 1, and 0 means it is not in the set. The loop runs
  // to the end, so with the same id in two slots the later one wins.
  int32_t j = 0;
  for (int32_t p = 1; p <= CardSetRecord::kCards; ++p)
    if (set->Cards[static_cast<size_t>(p - 1)] == Cell.FItemId) j = p;
  const std::string item = CardItemName(Cell.FItemId);
  if (j == 0) return CardNotice(Format2(GBK("%s不属于%s"), item, set->Name));
  if (HasCard((set->Number - 1) * kCardsPerSet + j)) return CardNotice(Format2(GBK("%s已经存在于%s中"), item, set->Name));
  if (!vr_ConfirmForm) return;
  // Set before the question is put, as the callback compares it with its captured cell before
  // touching that cell. A question for another cell replaces it, which makes an answer to the
  // earlier one void.
  FPendingCell = &Cell;
  TCard_ItemImage* cell = &Cell;
  vr_ConfirmForm->Confirm(j, Format2(GBK("你确定要把[%s]加入[%s]"), item, set->Name), [cell](bool OK, int32_t Tag) {
    // The window (and with it the cell) may be gone by the answer.
    if (vr_CardSystem && vr_CardSystem->FPendingCell == cell) cell->AddCardConfirmed(OK, Tag);
  });
}

void TCard_System::ClaimClick() {
  const CardSetRecord* set = SelectedSet();
  if (!set) return;
  if (vr_StageCtrl && vr_StageCtrl->IsCardSetRewarded(set->Number)) return CardNotice(GBK("奖励已经领过了"));
  for (int32_t j = 1; j <= CardSetRecord::kCards; ++j)
    if (set->Cards[static_cast<size_t>(j - 1)] != 0 && !HasCard((set->Number - 1) * kCardsPerSet + j))
      return CardNotice(GBK("套卡尚未搜集完成"));
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x0C, 0x04} + PackWordLE(set->Number));
}

void TCard_System::ScanBagCards() {
  // The cells are emptied first, which also hides them, so cards that have left the bag do not
  // linger; Paint shows those in view again.
  for (TCard_ItemImage* cell : FBagCells) cell->Clear();
  FBagCardsFound = 0;
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
    for (int32_t i = 0; i < kBagCells && FBagCardsFound < kBagCells; ++i) {
      const BagEntry& e = bag.Entries[static_cast<size_t>(i)];
      if (e.ItemId < kFirstCard || e.ItemId > kLastCard) continue;
      // Cards are packed to the front of FBagCells in bag order while FSlot keeps the bag index:
      // cards at bag slots 4 and 9 go to cells 0 and 1.
      TCard_ItemImage* cell = FBagCells[static_cast<size_t>(FBagCardsFound++)];
      cell->FSlot = i;
      cell->FItemId = e.ItemId;
      cell->Picture = e.ItemId;
      cell->FValue = e.Value;
      cell->FByte = e.Durability;
    }
  }
  // The order the sort button chose stays while the window is open.
  if (FBagSorted) ArrangeBagCells();
  // The scroll range is in rows of five cells with some to spare: 12 cards give 12 / 5 + 3 = 5.
  FBagScroll->SetItemCount(FBagCardsFound / 5 + 3);
}

void TCard_System::ArrangeBagCells() {
  // Only the pointers change places. Filled cells come before empty ones, higher ids first, and
  // equal ids keep their order: 16105, 16203, empty becomes 16203, 16105, empty.
  std::stable_sort(FBagCells.begin(), FBagCells.end(), [](const TCard_ItemImage* a, const TCard_ItemImage* b) {
    if ((a->FItemId == 0) != (b->FItemId == 0)) return b->FItemId == 0;
    return a->FItemId > b->FItemId;
  });
}

void TCard_System::SortBagCards() {
  FBagSorted = true;
  ArrangeBagCells();
}

void TCard_System::ShowSetPage() {
  FPage = 2;
  // The line is remembered by number across the rebuild and put back if the list still has it;
  // coming from a search result, the same number can mean another set.
  const int32_t line = FSetList->Selected;
  ListAllSets();
  if (line >= 0 && line < static_cast<int32_t>(FListed.size())) FSetList->Selected = line;
  FSearch->Clear();
  for (TCard_ItemImage* cell : FBagCells) cell->SetVisible(cell->FItemId != 0);
  for (TCard_ItemImage* cell : FRewardCells) cell->SetVisible(true);
  FClaimButton->SetVisible(true);
  FBagScroll->SetVisible(true);
  FSortButton->SetVisible(true);
  for (TCard_ItemImage* cell : FSetCells) cell->SetVisible(false);
  FBonusList->SetVisible(false);
}

void TCard_System::ShowBonusPage() {
  FPage = 1;
  for (TCard_ItemImage* cell : FBagCells) cell->SetVisible(false);
  for (TCard_ItemImage* cell : FSetCells) cell->SetVisible(false);
  for (TCard_ItemImage* cell : FRewardCells) cell->SetVisible(false);
  FClaimButton->SetVisible(false);
  FBagScroll->SetVisible(false);
  FSortButton->SetVisible(false);
  FBonusList->SetVisible(true);
}

void TCard_System::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t x = Left, y = Top;
  c.DrawPicture(FPictures[kBg], x, y, true);
  c.DrawPicture(FPictures[kBr1], x + 10, y + 10, true);
  c.DrawPicture(FPictures[kF1], x + 17, y + 86, false);
  CardText(x + 25, y + 96, 300, 0xFFE0, GBK("套组名称　　　　　　　　状态"));
  for (size_t i = 0; i < FListed.size() && i < FSetList->Items.size(); ++i)
    FSetList->Items[i] = SetLineText(FListed[i]);
  const CardSetRecord* set = SelectedSet();
  if (FPage == 1) {
    const int32_t done = CompletedSets();
    // Gold runs from the first line up to the first one still out of reach.
    bool reached = true;
    for (size_t i = 0; i < FBonuses.size() && i < FBonusList->Items.size(); ++i) {
      std::string line = BonusLine(FBonuses[i]);
      // Once one line fails, the rest stay plain: with 12 sets done, needs of 5, 10 and 20 give
      // two gold lines.
      reached = reached && FBonuses[i].Needed <= done;
      if (reached) line = "[[[fontcolor=Gold]]]" + line;
      FBonusList->Items[i] = line;
    }
    FBonusList->SetVisible(true);
    c.DrawPicture(FPictures[kF3], x + 306, y + 86, true);
    CardText(x + 321, y + 96, 300, 0xFFE0, GBK("完成套组"));
    CardText(x + 412, y + 96, 300, 0xFFE0, GBK("附加效果"));
    char count[64];
    std::snprintf(count, sizeof count, GBK("已完成套组：%d/%d").c_str(), done, static_cast<int32_t>(FSets.size()));
    c.DrawText(2, x + 465, y + 450, 0, 0xFFE0, 0, 300, 20, count, true);
    if (Rect(x + 465, y + 450, x + 636, y + 475).Contains(Manager.FMouseX, Manager.FMouseY))
      c.DrawText(0, x + 465, y + 450, 0, 0x07E0, 0xF800, 300, 20, GBK("完成套组以领取奖励成功为基准"), true);
  } else {
    FBonusList->SetVisible(false);
    c.DrawPicture(FPictures[kF2], x + 306, y + 86, true);
    CardText(x + 326, y + 96, 300, 0xFFE0, GBK("套组介绍与内容"));
    c.DrawPicture(FPictures[kBr3], x + 555, y + 320, true);
    CardText(x + 560, y + 350, 20, 0xFFE0, GBK("奖　励"));
    if (set) CardText(x + 326, y + 126, 350, 0xFFFF, set->Description);
    for (int32_t cell = 0; cell < kGridCells; ++cell)
      c.DrawPicture(FPictures[kBox], x + 305 + 40 * (cell % 5), y + 318 + 40 * (cell / 5), true);
    ScanBagCards();
    for (TCard_ItemImage* cell : FBagCells) cell->SetVisible(false);
    for (int32_t cell = 0; cell < kGridCells; ++cell) {
      // TopRow counts rows: with 2 rows scrolled away, box 0 shows cell 10. Boxes past the last of
      // the 300 cells end the loop.
      const size_t n = static_cast<size_t>(cell + 5 * FBagScroll->TopRow);
      if (n >= FBagCells.size()) break;
      TCard_ItemImage* bagCell = FBagCells[n];
      bagCell->SetBounds(305 + 40 * (cell % 5), 318 + 40 * (cell / 5), 36, 36);
      bagCell->SetVisible(bagCell->FItemId != 0);
    }
    if (set) {
      const int32_t position = SelectedPosition();
      for (int32_t j = 1; j <= CardSetRecord::kCards; ++j) {
        TCard_ItemImage* cell = FSetCells[static_cast<size_t>(j - 1)];
        const uint16_t id = set->Cards[static_cast<size_t>(j - 1)];
        cell->SetVisible(id != 0);
        if (id == 0) continue;
        cell->FItemId = id;
        cell->Picture = id;
        // Seven to a row at 50-pixel steps: slot 9 comes to column 1, row 1, at 376, 244.
        cell->SetBounds(326 + 50 * ((j - 1) % 7), 194 + 50 * ((j - 1) / 7), 42, 42);
        const bool placed = HasCard((position - 1) * kCardsPerSet + j);
        c.DrawPicture(FPictures[placed ? kR1 : kR2], x + cell->Left, y + cell->Top, true);
      }
      const std::array<std::pair<uint16_t, uint8_t>, 2> rewards = {
          std::pair{set->Reward1, set->Count1}, std::pair{set->Reward2, set->Count2}};
      for (size_t r = 0; r < rewards.size(); ++r) {
        TCard_ItemImage* cell = FRewardCells[r];
        cell->FItemId = rewards[r].first;
        cell->Picture = rewards[r].first;
        cell->SetVisible(rewards[r].first != 0);
        if (rewards[r].first == 0) continue;
        const int32_t ry = 319 + 40 * static_cast<int32_t>(r);
        c.DrawPicture(FPictures[kBox], x + 581, y + ry, true);
        cell->SetBounds(583, ry + 2, 36, 36);
        CardText(x + 623, y + ry + 12, 300, 0xFFE0, "x" + std::to_string(rewards[r].second));
      }
      if (set->Amount != 0) {
        c.DrawPicture(FPictures[kBox], x + 581, y + 399, true);
        c.DrawPicture(FPictures[kIc1], x + 583, y + 401, true);
        CardText(x + 623, y + 411, 300, 0xFFE0, "x" + std::to_string(set->Amount));
      }
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // The order matters: boxes and backgrounds are drawn before the base class paints, the rewarded
  // picture and the ticks after it, so that these end up on top.
  Tvr_Form::Paint(Manager);
  if (FPage == 2 && set && vr_StageCtrl && vr_StageCtrl->IsCardSetRewarded(set->Number))
    c.DrawPicture(FPictures[kR3], x + 605, y + 330, true);
  const int32_t top = FSetList->TopRow();
  for (int32_t line = top; line < top + kTickedRows && line < static_cast<int32_t>(FListed.size()); ++line) {
    // The ticks follow the scrolled list by hand, for ten lines from TopRow at 23-pixel steps, so
    // the fourth line in view has its tick at y + 125 + 69.
    const int32_t k = FListed[static_cast<size_t>(line)];
    // A set without cards passes IsComplete, as 0 equals 0, so the count test keeps the tick off
    // it.
    if (CardCount(k) > 0 && IsComplete(k)) c.DrawPicture(FPictures[kTk], x + 217, y + 125 + 23 * (line - top), true);
  }
}
