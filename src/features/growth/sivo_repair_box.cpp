/*
 * Lists the carried items that a repair box can mend and sends the ticked ones in one request.
 * FillList builds FList from the two bags, ShowPage maps the current page onto FRows, and
 * ToggleRow and DrawState reach the entries through those indexes. The box id must be stored, as
 * DrawState does, before FillList runs, because the category is looked up from it. Ticks live in
 * the entries, so they survive turning pages.
 */
#include "features/growth/sivo_repair_box.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace repair_box_detail {

constexpr size_t kRepairNameBytes = 20;
constexpr int32_t kRepairRowPitch = 27;

// Different boxes may share a category, as 48030 and 58536 share 2101. The category is the one for
// the first bag; FillList adds 1 for the second.
constexpr Tsivo_RepairBox::TBoxKind kBoxKinds[] = {
    {48030, 2101, "日 光 宝 盒", 250, 0xFC00},    {48031, 2201, "月 光 宝 盒", 250, 0xFFFF},
    {48032, 2301, "星 光 宝 盒", 250, 0xFFFF},    {48041, 2501, "冰 系 修 复 盒", 210, 0xFFFF},
    {58536, 2101, "日 光 修 复 包", 210, 0xFC00}, {58537, 2201, "月 影 修 复 包", 210, 0xFFFF},
    {58538, 2301, "星 河 修 复 包", 210, 0xFFFF},
};

struct THead {
  const char* Text;
  int32_t X;
};
constexpr THead kHeads[] = {{"↓点选", 95}, {"物品", 165}, {"良率", 288}, {"状况", 345}};

void RepairNotice(const char* Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(platform::Utf8ToGbk(Text), 0);
}

}  // namespace repair_box_detail

using namespace repair_box_detail;

const Tsivo_RepairBox::TBoxKind* Tsivo_RepairBox::BoxKindOf(uint16_t ItemId) {
  for (const TBoxKind& kind : kBoxKinds)
    if (kind.ItemId == ItemId) return &kind;
  return nullptr;
}

// The division rounds down, so a damaged item stays below 100: 199 of 200 gives 99. ToggleRow
// relies on this when it refuses items at exactly 100.
int32_t Tsivo_RepairBox::IntegrityPercent(int32_t Current, int32_t Full) {
  return Full <= 0 ? 100 : Current * 100 / Full;
}

// The limits are fifths of the full value, compared by multiplying so that nothing is rounded.
// With a full value of 50, 40 to 49 is the second-best word, 30 the next, 20 the next, and below
// 10 the worst. The starting word and colour remain for 10 to 19, which no branch catches.
std::string Tsivo_RepairBox::ConditionWord(int32_t Current, int32_t Full, uint16_t& Colour) {
  const char* word = "不佳";
  Colour = 0xFFE0;
  if (Full <= 0 || Current == Full) {
    word = "极佳";
    Colour = 0x07FF;
  } else if (5 * Current >= 4 * Full) {
    word = "佳";
    Colour = 0x07FF;
  } else if (5 * Current >= 3 * Full) {
    word = "良好";
    Colour = 0x07E0;
  } else if (5 * Current >= 2 * Full) {
    word = "普通";
    Colour = 0xFFFF;
  } else if (5 * Current < Full) {
    word = "快坏了";
    Colour = 0xF800;
  }
  return platform::Utf8ToGbk(word);
}

Tsivo_RepairBox::Tsivo_RepairBox() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(90, 60, 640, 414);
  Picture = canvas.PictureId("market02");
  FPanelPicture = canvas.PictureId("market04");
  FTickPicture = canvas.PictureId("seaf75");
  // The array starts out as zeros, and zero is a valid list index; -1 marks the rows as empty
  // until a list is shown.
  FRows.fill(-1);
  AddEventCloseButton(this, 600, 20, [this] { Close(); });
  AddEventButton(this, "pad018", 400, 105, 17, 20, [this] { PageUp(); });
  AddEventButton(this, "pad019", 400, 352, 17, 20, [this] { PageDown(); });
  AddEventButton(this, "saf001", 475, 350, 56, 30, [this] { Repair(); });
}

Tsivo_RepairBox::~Tsivo_RepairBox() {
  if (vr_RepairBox == this) vr_RepairBox = nullptr;
}

void Tsivo_RepairBox::FillList() {
  FList.clear();
  const TBoxKind* kind = BoxKindOf(FBoxItemId);
  FCategory = kind ? kind->Category : 0;
  if (kind && vr_Role1) {
    for (int32_t bag = 0; bag < 2; ++bag) {
      for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(bag)].Entries) {
        if (e.ItemId == 0) continue;
        const Item3Record& record = ItemRecordOfId(e.ItemId);
        // For category 2101 the first bag must match 2101 and the second 2102.
        if (record.Attrs[2].Code != FCategory + bag) continue;
        TRepairEntry entry;
        entry.ItemId = e.ItemId;
        entry.Value = e.Value;
        entry.Byte = e.Durability;
        entry.FullIntegrity = record.FullDurability;
        const std::string name = record.Name.str();
        // The cut point is computed rather than fixed at 20, because a GBK character can take two
        // bytes.
        entry.Name = name.substr(0, vd::GbkCutPoint(name, kRepairNameBytes));
        entry.Integrity = std::to_string(IntegrityPercent(e.Durability, record.FullDurability)) + GBK("％");
        FList.push_back(std::move(entry));
      }
    }
  }
  const int32_t n = static_cast<int32_t>(FList.size());
  // A full last page must not add an empty one: 10 items give 2, corrected to 1, while 11 give 2.
  // An empty list still has one page.
  FPageCount = n / kPageRows + 1;
  if (n >= kPageRows && n % kPageRows == 0) --FPageCount;
  FPage = 1;
  ShowPage();
}

void Tsivo_RepairBox::ShowPage() {
  FRows.fill(-1);
  const int32_t first = (FPage - 1) * kPageRows;
  for (int32_t i = 0; i < kPageRows && first + i < static_cast<int32_t>(FList.size()); ++i)
    FRows[static_cast<size_t>(i)] = first + i;
  // Counts over the whole list, not just this page, because the limit of uses applies to all pages
  // together.
  FSelectedCount = static_cast<int32_t>(
      std::count_if(FList.begin(), FList.end(), [](const TRepairEntry& e) { return e.Selected != 0; }));
}

void Tsivo_RepairBox::PageUp() {
  FPage = std::max(1, FPage - 1);
  ShowPage();
}

void Tsivo_RepairBox::PageDown() {
  FPage = std::min(FPageCount, FPage + 1);
  ShowPage();
}

void Tsivo_RepairBox::ToggleRow(int32_t I) {
  if (I < 1 || I > kPageRows) return;
  const int32_t index = FRows[static_cast<size_t>(I - 1)];
  if (index < 0) return;
  TRepairEntry& entry = FList[static_cast<size_t>(index)];
  // The checks apply only to ticking; a ticked row can be unticked even when the limit is reached.
  // With 3 uses the fourth tick is refused.
  if (entry.Selected == 0) {
    if (FSelectedCount >= FUses) return RepairNotice("修复数量已达上限");
    if (IntegrityPercent(entry.Byte, entry.FullIntegrity) == 100) return RepairNotice("此物品良率完整,无须修复");
  }
  entry.Selected = entry.Selected ? 0 : 1;
  ShowPage();
}

void Tsivo_RepairBox::Repair() {
  if (FSelectedCount == 0) return;
  // The head is the two request bytes, the box id, a zero word and the uses; each ticked entry
  // then adds its id, value and current integrity. No item count is sent, and entries go in list
  // order, not in the order of ticking.
  std::string request{static_cast<char>(0x9B), 0x1D};
  request += PackWordLE(FBoxItemId);
  request += PackWordLE(0);
  request.push_back(static_cast<char>(FUses));
  for (const TRepairEntry& entry : FList) {
    if (!entry.Selected) continue;
    request += PackWordLE(entry.ItemId);
    request += PackWordLE(entry.Value);
    request.push_back(static_cast<char>(entry.Byte));
  }
  if (vr_Commute) vr_Commute->QueueMessage(request);
  Close();
}

void Tsivo_RepairBox::Close() {
  CloseEventWindow(vr_RepairBox, this);
}

TRect Tsivo_RepairBox::RowRect(int32_t I) const {
  // Row 1 starts at Top + 100 and row 10 at Top + 343. The height equals the pitch, so the rows
  // leave no gap between them.
  const int32_t y = Top + 100 + kRepairRowPitch * (I - 1);
  return Rect(Left + 100, y, Left + 390, y + 27);
}

void Tsivo_RepairBox::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FPanelPicture, Left + 100, Top + 100, true);
  for (const THead& head : kHeads)
    c.DrawText(0, Left + head.X, Top + 80, 0, 0xF800, 0, 200, 12, platform::Utf8ToGbk(head.Text), true);
}

void Tsivo_RepairBox::DrawState(uint16_t BoxItemId, uint8_t Uses) {
  FBoxItemId = BoxItemId;
  FUses = Uses;
  // A call while the window is hidden stores the box and shows the window without drawing; the
  // text follows with the next Paint.
  if (Visible) {
    Tvr_WidgetCanvas& c = WidgetCanvas();
    if (const TBoxKind* kind = BoxKindOf(FBoxItemId))
      c.DrawText(2, Left + kind->TitleX, Top + 40, 1, kind->TitleColour, 0, 320, 30, platform::Utf8ToGbk(kind->Title),
                 true);
    c.DrawText(0, Left + 400, Top + 50, 0, 0x07E0, 0, 200, 12, GBK("剩余使用次数:") + std::to_string(FUses), true);
    for (int32_t i = 1; i <= kPageRows && !FList.empty(); ++i) {
      const int32_t index = FRows[static_cast<size_t>(i - 1)];
      if (index < 0) continue;
      const TRepairEntry& entry = FList[static_cast<size_t>(index)];
      const int32_t y = Top + 108 + kRepairRowPitch * (i - 1);
      c.DrawText(0, Left + 135, y, 0, 0xFFFF, 0, 200, 12, entry.Name, true);
      c.DrawText(0, Left + 288, y, 0, 0xFFFF, 0, 200, 12, entry.Integrity, true);
      if (entry.Selected) c.DrawPicture(FTickPicture, Left + 105, y, true);
      uint16_t colour = 0;
      const std::string word = ConditionWord(entry.Byte, entry.FullIntegrity, colour);
      c.DrawText(0, Left + 332, y, 0, colour, 0, 200, 12, word, true);
    }
  }
  SetVisible(true);
  OpenEventWindowModal(this);
}

void Tsivo_RepairBox::Paint(Tvr_MenuHandler& Manager) {
  // This check has to come first, since DrawState makes the window visible and would bring a
  // hidden one back.
  if (!Visible) return;
  Draw();
  DrawState(FBoxItemId, FUses);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_RepairBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 1; i <= kPageRows; ++i) {
    if (!RowRect(i).Contains(X, Y)) continue;
    ToggleRow(i);
    return;
  }
}
