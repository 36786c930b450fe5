/*
 * Runs a bench window in one of four modes, where an item and a stone are dragged from a filtered
 * bag grid into two one-cell slots. The slots' drop tests decide by mode what may go in; in modes
 * 3 and 4 the stone test reads the item, so the item has to be placed first. Confirm packs both
 * slots into one request. Modes 1 to 3 then close the window, while mode 4 keeps it open for
 * ShowResult to write the outcome back into the slots. In mode 4 the item's drop test also sets
 * the record and level limit that the drawing and Confirm rely on.
 */
#include "features/economy/inlay/pell_inlay.h"

#include <algorithm>

#include "data/item_lists.h"
#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"

namespace pell_inlay_detail {

constexpr uint16_t kInlayTitleColour = 0xFE04;
constexpr std::array<const char*, 4> kInlayTitles = {"属性镶嵌", "天勤强化", "武防镶嵌", "石头强化"};
constexpr std::array<const char*, 5> kBonusNames = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
// The first byte of the request, taken by FMode - 1. The digits are not consecutive: mode 2 sends
// '5' and mode 3 sends '7'.
constexpr std::array<char, 4> kRequestDigits = {'4', '5', '7', '8'};
// Strengthening stones by the item's level: below 3, 3..6, 7..10.
constexpr uint16_t kStoneLow = 44119, kStoneMid = 44120, kStoneHigh = 44121;

// X and Y place the window on the screen; the positions after Background count from the window's
// own corner.
struct TLayout {
  int32_t X, Y, W, H;
  const char* Background;
  int32_t OkX, OkY, CancelX, CancelY, GridX, GridY, EquipX, EquipY, StoneX, StoneY, TitleX, TitleY;
};
constexpr TLayout kWorkbench = {277, 24, 483, 363, "psn001", 100, 385, 200, 385, 64, 131, 110, 322, 204, 322, 132, 58};
constexpr TLayout kStonePage = {199, 24, 402, 500, "Suit001", 114, 410, 219, 410, 85, 110, 127, 350, 232, 350, 153, 40};

void InlayNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

uint8_t InlayKindOf(uint16_t ItemId) {
  return ItemRecordOfId(ItemId).Kind;
}

// Which bag entries a tab (0..3) of the mode's bag grid shows.
bool InlayInTab(uint8_t Mode, int32_t Tab, uint16_t Id) {
  // An id of 0 marks an empty cell and is never listed.
  if (Id == 0) return false;
  int32_t trade = 0;
  switch (Mode) {
    // Tab 2 stays empty in this mode, as does tab 3 in mode 2 and tab 2 in mode 3.
    case 1:
      if (Tab == 0) return SpecialItemGroup(Id) == 1;
      if (Tab == 1) return SpecialItemGroup(Id) == 1;
      if (Tab == 3) return Id >= 61901 && Id <= 61921;
      return false;
    case 2:
      if (Tab <= 1) return SpecialItemGroup(Id) == 2;
      if (Tab == 2) return Id == 37297 || Id == 37298 || Id == 37305;
      return false;
    case 3:
      if (Tab <= 1) return ItemTradeException(Id, trade) != 0;
      if (Tab == 3) return SpecialItemGroup(Id) == 4;
      return false;
    case 4:
      // Mode 4 keeps everything in the last tab. Group 4 is what AcceptEquipment takes for the
      // item slot.
      return Tab == 3 && (SpecialItemGroup(Id) == 4 || SpecialItemGroup(Id) == 5);
    default:
      return false;
  }
}

std::string InlayLevelText(const SuitStoneRecord& R, int32_t N) {
  const uint8_t kind = R.EffectKind();
  // Effect kinds count from 1, so kind 2 reads the second name. A kind outside 1 to 5 leaves the
  // name empty instead of reading past the table.
  const std::string name = kind >= 1 && kind <= kBonusNames.size() ? platform::Utf8ToGbk(kBonusNames[kind - 1]) : "";
  // The printed level is N itself; just the value lookup is held at 15.
  return std::to_string(N) + GBK("级:") + name + std::to_string(R.LevelValue(std::min(N, 15)));
}

}  // namespace pell_inlay_detail

using namespace pell_inlay_detail;

// FMode is set before the body runs because the bag filter and MakeSlot already read it.
TPell_Inlay::TPell_Inlay(uint8_t Mode) : FMode(Mode) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  const TLayout& l = Mode == 4 ? kStonePage : kWorkbench;
  SetBounds(l.X, l.Y, l.W, l.H);
  Picture = c.PictureId(l.Background);
  if (Mode >= 1 && Mode <= 4) FTitle = platform::Utf8ToGbk(kInlayTitles[Mode - 1]);
  FConfirmButton = MakeChild<Tvr_Button>(this);
  FConfirmButton->Picture = c.PictureId("famark24");
  FConfirmButton->SetBounds(l.OkX, l.OkY, 70, 30);
  FConfirmButton->OnClick = [this] { Confirm(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = c.PictureId("advskl01");
  FCancelButton->SetBounds(l.CancelX, l.CancelY, 70, 30);
  FCancelButton->OnClick = [this] { CloseWindow(); };
  SetupInlayGrid(l.GridX, l.GridY);
  FEquipSlot = MakeSlot(l.EquipX, l.EquipY);
  // The slot asks this before it takes an item. Value goes along because modes 1 and 4 judge or
  // show the item by it.
  FEquipSlot->OnDropQuery = [this](uint16_t Id, uint16_t Value, uint8_t, uint8_t, int32_t, const std::string&) {
    return AcceptEquipment(Id, Value);
  };
  FStoneSlot = MakeSlot(l.StoneX, l.StoneY);
  FStoneSlot->OnDropQuery = [this](uint16_t Id, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return AcceptStone(Id);
  };
  if (Mode == 4) {
    FMarkPicture = c.PictureId("Suit002");
    // Height on the screen and colour are fixed here; text, width and X change with the level and
    // are set by ShowLevels.
    for (TPell_StrList& t : FLevelTexts) {
      t.Y = Top + 320;
      t.Height = 18;
      t.Color = 0xFFFF;
    }
  }
}

TPell_Inlay::~TPell_Inlay() {
  if (vr_PellInlay == this) vr_PellInlay = nullptr;
}

void TPell_Inlay::SetupInlayGrid(int32_t X, int32_t Y) {
  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(X, Y, 232, 168);
  FBagGrid->SetPicture("market03");
  // The bag layout (four tabs, 5 x 4 cells, the row bar) filled from the
  // own bags, then each tab keeps what the mode works with.
  FBagGrid->Setup(0, 0, 0, 1);
  FBagGrid->SortByKind = 0;
  // A bag item in another state than 0 or 128 shows greyed here.
  FBagGrid->DrawHeldGreyed = 1;
  // This has to follow Setup, which fills the lists. Erasing closes the gaps, so the kept entries
  // move up to the first cells.
  for (size_t t = 0; t < FBagGrid->Lists.size() && t < FBagGrid->Counts.size(); ++t) {
    std::vector<TGridEntry>& list = FBagGrid->Lists[t];
    std::erase_if(list, [&](const TGridEntry& e) { return !InlayInTab(FMode, static_cast<int32_t>(t), e.ItemId); });
    // The count must follow the shortened list, since AcceptIntoBag uses it to tell an empty tab.
    FBagGrid->Counts[t] = static_cast<uint16_t>(list.size());
  }
  FBagGrid->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t Target, const std::string&) {
    return AcceptIntoBag(Target);
  };
}

TMarn_Grid* TPell_Inlay::MakeSlot(int32_t X, int32_t Y) {
  auto* slot = MakeChild<TMarn_Grid>(this);
  // The 38 x 38 slot starts 4 px above and left of the layout's point, so 110, 322 becomes 106,
  // 318.
  slot->SetBounds(X - 4, Y - 4, 38, 38);
  if (FMode == 4) slot->SetPicture("itmcell");
  slot->Setup(1, 1, 0, 2);
  return slot;
}

// Null means there is no slot or no entry; an empty cell can also be an entry with item id 0.
// Callers have to tell both from a real item.
TGridEntry* TPell_Inlay::EquipmentEntry() const {
  return FEquipSlot ? FEquipSlot->Entry(0, 0) : nullptr;
}

TGridEntry* TPell_Inlay::StoneEntry() const {
  return FStoneSlot ? FStoneSlot->Entry(0, 0) : nullptr;
}

void TPell_Inlay::ShowWindow() {
  if (!MenuHandler) {
    Visible = 1;
    return;
  }
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

// The global is emptied first, so later code no longer finds this window. The call can come from
// the window's own button, so the handler queues the object; without a handler it is deleted here
// and the caller must return without touching a member.
void TPell_Inlay::CloseWindow() {
  Visible = 0;
  if (vr_PellInlay == this) vr_PellInlay = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  MenuHandler->SetModal(false, this);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}

// -- Drop tests -----------------------------------------------------------------------------

bool TPell_Inlay::AcceptIntoBag(int32_t TargetIndex) {
  // An empty tab takes the item at any place. Otherwise the target cell has to be free: no entry
  // there, or one with id 0.
  const int32_t tab = FBagGrid->CurrentTab();
  if (tab < 0 || static_cast<size_t>(tab) >= FBagGrid->Counts.size() || FBagGrid->Counts[static_cast<size_t>(tab)] == 0)
    return true;
  const TGridEntry* e = FBagGrid->Entry(tab, TargetIndex);
  return e == nullptr || e->ItemId == 0;
}

bool TPell_Inlay::AcceptEquipment(uint16_t ItemId, uint16_t Value) {
  const uint8_t kind = InlayKindOf(ItemId);
  int32_t trade = 0;
  switch (FMode) {
    case 1:
      // The two tests mirror each other: in mode 1 a list 4 kind is a stone and not an item, and
      // in mode 2 the same holds for list 3.
      if (IsItemKindOfList4(kind)) return false;
      // Value holds two bit fields, and the item is full when both are in use: 0x1020 is refused,
      // 0x1000 still has room.
      if ((Value & 0xF000) != 0 && (Value & 0x01E0) != 0) {
        InlayNotice(GBK("镶嵌格数已满"));
        return false;
      }
      return true;
    case 2:
      return !IsItemKindOfList3(kind);
    case 3:
      return ItemTradeException(ItemId, trade) != 0;
    case 4: {
      if (SpecialItemGroup(ItemId) != 4) return false;
      // The number counts from 1, and below 1 means no record. Such an item is still accepted, but
      // with a limit of 0 no marks are drawn, and Confirm sends nothing.
      FSuitStone = FindSuitStone(ItemId);
      FMaxLevel = 0;
      if (FSuitStone < 1) return true;
      // A record cannot hold more than its fifteen bonuses.
      FMaxLevel = std::min<int32_t>(SuitStoneTable[static_cast<size_t>(FSuitStone - 1)].LevelCount(), kMaxBonusLevels);
      // Centres the row of marks, each 21 px wide: ten marks in the 402 px window start at (402 -
      // 210) / 2 = 96.
      FMarkX = (Width - 21 * FMaxLevel) / 2;
      // Has to come after FSuitStone and FMaxLevel are set, because it reads both. Value is the
      // item's present level.
      ShowLevels(Value);
      return true;
    }
    default:
      return false;
  }
}

bool TPell_Inlay::AcceptStone(uint16_t ItemId) {
  const uint8_t kind = InlayKindOf(ItemId);
  const TGridEntry* equip = EquipmentEntry();
  const bool hasEquip = equip && equip->ItemId != 0;
  switch (FMode) {
    case 1:
      return IsItemKindOfList4(kind);
    case 2:
      return IsItemKindOfList3(kind);
    case 3: {
      // In mode 3 the item's Value leads to its set entry, again counted from 1. Without an item
      // the -1 makes the next test refuse.
      const int32_t set = hasEquip ? FindSuitSetEntry(equip->Value) : -1;
      const int32_t stone = FindSuitStone(ItemId);
      if (!hasEquip || SpecialItemGroup(ItemId) != 4 || set < 1 || stone < 1) {
        InlayNotice(GBK("未放入武器防具,或武器防具不符"));
        return false;
      }
      const auto& places = ItemInlayRecords[static_cast<size_t>(set - 1)];
      // The low byte names the place the stone belongs to. Values outside 1 to 3 skip the place
      // test and are accepted.
      const int32_t k = SuitStoneTable[static_cast<size_t>(stone - 1)].Word2 & 0xFF;
      if (k >= 1 && k <= 3) {
        // Each place has four entries, starting at 10, 14 and 18 for k = 1, 2 and 3. One entry
        // other than 0 is enough to make the place taken.
        const size_t at = static_cast<size_t>(6 + 4 * k);
        const bool taken = places[at] != 0 || places[at + 1] != 0 || places[at + 2] != 0 || places[at + 3] != 0;
        // Entry 5 has to reach the place's number: with a 1 there, a stone for place 2 is refused.
        if (places[5] < k || taken) {
          InlayNotice(GBK("请放入相对应之原料"));
          return false;
        }
      }
      return true;
    }
    case 4: {
      if (!hasEquip) {
        InlayNotice(GBK("未放入武器防具,或武器防具不符"));
        return false;
      }
      const int32_t level = equip->Value;
      // Levels 0 to 2 need the low stone, 3 to 6 the middle one and 7 to 10 the high one. Above 10
      // no particular stone is asked for, and the upper limit is left to Confirm.
      const uint16_t need = level < 3 ? kStoneLow : level <= 6 ? kStoneMid : level <= 10 ? kStoneHigh : 0;
      if (need != 0 && ItemId != need) {
        InlayNotice(GBK("请放入强化石"));
        return false;
      }
      return true;
    }
    default:
      return false;
  }
}

// -- Requests and results -------------------------------------------------------------------

void TPell_Inlay::SendRequest() {
  // Stands in for a slot without an entry, so the request keeps its length and order.
  const TGridEntry empty{};
  const TGridEntry& e = EquipmentEntry() ? *EquipmentEntry() : empty;
  const TGridEntry& s = StoneEntry() ? *StoneEntry() : empty;
  // FMode must be 1 to 4 here; Confirm calls this for no other mode.
  std::string text(1, kRequestDigits[static_cast<size_t>(FMode - 1)]);
  // Words go out low byte first: 44119 is 0xAC57 and is sent as 0x57, 0xAC.
  auto word = [&text](uint16_t v) {
    text.push_back(static_cast<char>(v & 0xFF));
    text.push_back(static_cast<char>(v >> 8));
  };
  word(e.ItemId);
  word(e.Value);
  text.push_back(static_cast<char>(e.Durability));
  word(s.ItemId);
  // Modes 1 and 2 end after the stone's id with 8 bytes; modes 3 and 4 add its value and
  // durability and reach 11.
  if (FMode >= 3) {
    word(s.Value);
    text.push_back(static_cast<char>(s.Durability));
  }
  if (vr_MsgSender) vr_MsgSender->SendCommand159(text);
}

void TPell_Inlay::Confirm() {
  if (FMode >= 1 && FMode <= 3) {
    SendRequest();
    // The counters of mode 2 start again from their default once its request has been handed on.
    if (FMode == 2 && vr_Role1) vr_Role1->FHammerCounters = {};
    CloseWindow();
    return;
  }
  if (FMode != 4) {
    CloseWindow();
    return;
  }
  if (FSuitStone < 1) return;
  const TGridEntry* equip = EquipmentEntry();
  // The limit itself is refused too: with a limit of 10, level 9 is sent and level 10 gives the
  // notice.
  if (equip && equip->Value >= FMaxLevel) {
    InlayNotice(GBK("已达强化上限"));
    return;
  }
  // The window stays open, because ShowResult needs the slots to write the answer into.
  SendRequest();
}

void TPell_Inlay::ShowResult(uint8_t Result, uint8_t NewLevel) {
  if (FMode != 4) return;
  if (Result == 0) InlayNotice(GBK("强化失败"));
  if (Result == 1) InlayNotice(GBK("强化成功"));
  // The stone is used up whatever the result was, so its cell is emptied before the item is looked
  // at.
  if (TGridEntry* stone = StoneEntry()) *stone = TGridEntry{};
  TGridEntry* equip = EquipmentEntry();
  // A new level of 0 means the item is lost and leads to the last lines, which empty its cell.
  if (NewLevel != 0) {
    // Compared before the value is overwritten. Going from 4 to 5 shows the notice, while a fall
    // from 4 to 3 is just stored and displayed.
    if (equip && equip->Value < NewLevel) InlayNotice(GBK("物品升级"));
    if (equip) equip->Value = NewLevel;
    ShowLevels(NewLevel);
    return;
  }
  InlayNotice(GBK("物品损毁"));
  if (equip) *equip = TGridEntry{};
}

void TPell_Inlay::ShowLevels(int32_t N) {
  if (FSuitStone < 1 || static_cast<size_t>(FSuitStone) > SuitStoneTable.size()) return;
  const SuitStoneRecord& r = SuitStoneTable[static_cast<size_t>(FSuitStone - 1)];
  FLevelTexts[0].Text = N != 0 ? InlayLevelText(r, N) : "0" + GBK("级:") + GBK("效果无");
  // The second text shows the next level: at level 4 of 10 the pair reads 4 and 5, and at level 10
  // the limit text takes its place.
  FLevelTexts[1].Text = N >= FMaxLevel ? GBK("已达上限") : InlayLevelText(r, N + 1);
  // Widths count 8 px per GBK byte. The first text ends 16 px left of the centre and the second
  // starts 16 px right of it, which leaves the gap where Draw puts the arrow.
  const int32_t centre = Left + Width / 2;
  FLevelTexts[0].Width = 8 * static_cast<int32_t>(FLevelTexts[0].Text.size());
  FLevelTexts[0].X = centre - 16 - FLevelTexts[0].Width;
  FLevelTexts[1].Width = 8 * static_cast<int32_t>(FLevelTexts[1].Text.size());
  FLevelTexts[1].X = centre + 16;
}

// -- Drawing --------------------------------------------------------------------------------

void TPell_Inlay::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (FMode == 4) {
    const TGridEntry* equip = EquipmentEntry();
    // An item slot that is empty gives no marks, even though FMaxLevel still holds the last item's
    // limit.
    const int32_t level = equip && equip->ItemId != 0 ? equip->Value : 0;
    const int32_t marks = equip && equip->ItemId != 0 ? FMaxLevel : 0;
    for (int32_t i = 0; i < marks; ++i) {
      // The picture holds two marks side by side, 19 px each: the right one for a level reached,
      // the left one for a level still open. Level 3 of 10 draws three of the first and seven of
      // the second.
      const TRect half = i < level ? TRect{19, 0, 38, 20} : TRect{0, 0, 19, 20};
      c.DrawPictureRect(FMarkPicture, Left + FMarkX + 21 * i, Top + 290, half, true);
    }
    if (FMaxLevel != 0) {
      for (const TPell_StrList& t : FLevelTexts)
        c.DrawText(0, t.X, t.Y, 0, t.Color, 0, std::max(t.Width, 8), t.Height, t.Text, true);
      c.DrawText(0, Left + 193, FLevelTexts[1].Y, 0, kInlayTitleColour, 0, 32, 18, "=>", true);
    }
  }
  const TLayout& l = FMode == 4 ? kStonePage : kWorkbench;
  c.DrawText(2, Left + l.TitleX, Top + l.TitleY, 0, kInlayTitleColour, 0, 200, 24, FTitle, true);
  if (FMode == 4) c.DrawText(2, Left + 189, Top + 360, 0, 0xF800, 0, 24, 24, "?", true);
}

void TPell_Inlay::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
