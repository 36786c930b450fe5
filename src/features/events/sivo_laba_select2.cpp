/*
 * Lets the player pick prizes from three scrolling lists and turns the picks into the slot
 * machine's layout. Within a group the id table, List and Picked share one index, so a shown row
 * plus Scroll leads to all three. LeftButtonDown changes picks through TogglePrizePick, the arrows
 * and the thumb change Scroll, and Confirm checks the totals, writes FLabaPrizes in the own role,
 * sends the ids and closes. FillPrizeLists must run before rows can appear, as the constructor
 * sets up only the picks. The row drawing and the pick rule also serve the lotto exchange window.
 */
#include "features/events/sivo_laba_select2.h"

#include <algorithm>

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "features/growth/growth_checks.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace laba_select_detail {

constexpr int32_t kSelRowPitch = 21;
constexpr int32_t kSelGroupPitch = 200;
// The limits and copies must add up to this: 1 x 1 + 3 x 2 + 5 x 3 = 22, and TSivo_Laba::kCells
// has to match.
constexpr size_t kSelCells = 22;

bool SelIsFiveFold(uint16_t Id) {
  return Id >= 45421 && Id <= 45440;
}

void SelNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

const char* const kSelGroupLetters[] = {"A", "B", "C"};

}  // namespace laba_select_detail

using namespace laba_select_detail;

TSivo_Laba_Select2::TSivo_Laba_Select2() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(150, 60, 600, 400);
  SetBorder(8);
  Picture = canvas.PictureId("ash005");
  LoadFrame2();
  FTrackPicture = canvas.PictureId("scr004");
  FCloseButton = AddEventCloseButton(this, 565, 5, [this] { CloseWindow(); });
  FConfirmButton =
      AddEventButton(this, IsSimplifiedChinese(false) ? "log011s" : "log011", 506, 24, 48, 20, [this] { Confirm(); });
  for (int32_t g = 0; g < kGroups; ++g) {
    TPrizeGroup& group = FGroups[static_cast<size_t>(g)];
    size_t n = 0;
    GroupIds(g, n);
    // The picks are sized from the table here and not in FillPrizeLists, so filling the lists
    // again keeps them.
    group.Picked.assign(n, 0);
    group.Up = AddEventButton(this, "scr007", 164 + kSelGroupPitch * g, 60, 12, 12, [this, g] { ScrollUp(g); });
    group.Down =
        AddEventButton(this, "scr008", 164 + kSelGroupPitch * g, Height - 32, 12, 12, [this, g] { ScrollDown(g); });
    group.Thumb = MakeChild<Tvr_ScrollButton>(this);
    group.Thumb->Picture = canvas.PictureId("scr005");
    group.Thumb->Axis = 1;
    group.Thumb->SetBounds(165 + kSelGroupPitch * g, kThumbMin, 10, 10);
    group.Thumb->SetMinPos(kThumbMin);
    group.Thumb->SetMaxPos(ThumbMax());
    group.Thumb->OnMove = [this, g] { ThumbMoved(g); };
    // A drag only changes the scroll position; on release the thumb snaps to the place that
    // belongs to it.
    group.Thumb->OnRelease = [this, g] { PlaceThumb(g); };
  }
}

TSivo_Laba_Select2::~TSivo_Laba_Select2() {
  if (vr_SivoLabaSelect2 == this) vr_SivoLabaSelect2 = nullptr;
}

const uint16_t* TSivo_Laba_Select2::GroupIds(int32_t G, size_t& Count) {
  switch (G) {
    case 0:
      Count = LabaPrizeGroupA.size();
      return LabaPrizeGroupA.data();
    case 1:
      Count = LabaPrizeGroupB.size();
      return LabaPrizeGroupB.data();
    case 2:
      Count = LabaPrizeGroupC.size();
      return LabaPrizeGroupC.data();
    default:
      Count = 0;
      return nullptr;
  }
}

void TSivo_Laba_Select2::FillPrizeLists() {
  for (int32_t g = 0; g < kGroups; ++g) {
    TPrizeGroup& group = FGroups[static_cast<size_t>(g)];
    size_t n = 0;
    const uint16_t* ids = GroupIds(g, n);
    group.List.clear();
    for (size_t i = 0; i < n; ++i) {
      std::string name = ItemRecordOfId(ids[i]).Name.str();
      if (g == 2 && SelIsFiveFold(ids[i])) name += "X5";
      group.List.push_back(std::move(name));
    }
    group.Count = static_cast<int32_t>(group.List.size());
    // Group A shows 14 of 24 rows and C 14 of 32, while B has just 14 and needs no scrolling.
    group.ShownRows = std::min(group.Count, kPageRows);
  }
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_Laba_Select2::CloseWindow() {
  for (TPrizeGroup& group : FGroups) group.List.clear();
  // Closed from its own buttons: freed once the click is over.
  CloseEventWindow(vr_SivoLabaSelect2, this);
}

int32_t TSivo_Laba_Select2::PickedCount(int32_t G) const {
  const TPrizeGroup& group = FGroups[static_cast<size_t>(G)];
  return static_cast<int32_t>(std::count(group.Picked.begin(), group.Picked.end(), uint8_t{1}));
}

void TSivo_Laba_Select2::Confirm() {
  int32_t picked = 0, wanted = 0;
  for (int32_t g = 0; g < kGroups; ++g) {
    picked += PickedCount(g);
    wanted += LabaGroupLimits[static_cast<size_t>(g)];
  }
  // Comparing the sums is enough: TogglePrizePick keeps each group within its limit, so 9 in all
  // is reached only with 1, 3 and 5.
  if (picked != wanted) return SelNotice(GBK("尚未完成,各组选项"));
  std::string request{0x31, 0x3F};
  std::vector<uint16_t> cells;
  for (int32_t g = 0; g < kGroups; ++g) {
    size_t n = 0;
    const uint16_t* ids = GroupIds(g, n);
    const TPrizeGroup& group = FGroups[static_cast<size_t>(g)];
    for (size_t i = 0; i < n; ++i) {
      if (group.Picked[i] != 1) continue;
      request += PackWordLE(ids[i]);
      // The copies lie in group order: index 0 for A, 1 to 6 for B in pairs, 7 to 21 for C in
      // threes.
      cells.insert(cells.end(), LabaGroupCopies[static_cast<size_t>(g)], ids[i]);
    }
  }
  // The order of the cells: the numbers 1..22 shuffled, two characters each.
  const std::string order = ShuffledNumberText(static_cast<int32_t>(kSelCells), 1);
  if (vr_Role1) {
    vr_Role1->FLabaPrizes.fill(0);
    for (size_t m = 0; m < kSelCells && 2 * m + 2 <= order.size(); ++m) {
      // With 07 as the first two characters, cell 1 gets cells[6], the second copy of the last
      // picked B prize.
      const int32_t p = std::stoi(order.substr(2 * m, 2));
      if (p >= 1 && static_cast<size_t>(p) <= cells.size())
        vr_Role1->FLabaPrizes[m] = cells[static_cast<size_t>(p - 1)];
      else
        WriteErrorLog("slot-machine prize lists: cell order out of range");
    }
  }
  // Only the prizes go out, not their places; TSivo_Laba::StartSpin finds a cell by its item id.
  if (vr_Commute) vr_Commute->QueueMessage(request);
  CloseWindow();
}

void TSivo_Laba_Select2::ScrollUp(int32_t G) {
  TPrizeGroup& group = FGroups[static_cast<size_t>(G)];
  if (group.Scroll >= 1) --group.Scroll;
  PlaceThumb(G);
}

void TSivo_Laba_Select2::ScrollDown(int32_t G) {
  TPrizeGroup& group = FGroups[static_cast<size_t>(G)];
  // With 14 rows or fewer the bound is 0 or negative, so Scroll stays at 0.
  if (group.Scroll < group.Count - kPageRows) ++group.Scroll;
  PlaceThumb(G);
}

// Multiplies before dividing, as whole numbers would lose the fraction. For group A with the thumb
// at 214, 10 * (214 - 78) / 272 is 5; the division rounds down, so the last position needs the
// thumb at the very bottom.
void TSivo_Laba_Select2::ThumbMoved(int32_t G) {
  TPrizeGroup& group = FGroups[static_cast<size_t>(G)];
  const int32_t travel = ThumbMax() - kThumbMin;
  if (group.Count > kPageRows && travel > 0)
    group.Scroll = (group.Count - kPageRows) * (group.Thumb->Top - kThumbMin) / travel;
}

// The reverse of ThumbMoved: group A at Scroll 5 puts the thumb at 78 + 272 * 5 / 10 = 214. The
// test for a short list also keeps the divisor from being 0, as it would be for group B.
void TSivo_Laba_Select2::PlaceThumb(int32_t G) {
  TPrizeGroup& group = FGroups[static_cast<size_t>(G)];
  group.Thumb->Top = group.Count <= kPageRows
                         ? kThumbMin
                         : kThumbMin + (ThumbMax() - kThumbMin) * group.Scroll / (group.Count - kPageRows);
}

// Paint and LeftButtonDown both place rows with this box. Rows are 21 apart and 16 high; a click
// in the 5 pixels between them does nothing.
TRect TSivo_Laba_Select2::RowRect(int32_t G, int32_t R) const {
  const int32_t x = Left + 18 + kSelGroupPitch * G, y = Top + 80 + kSelRowPitch * R;
  return Rect(x, y, x + 132, y + 16);
}

void TSivo_Laba_Select2::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width - 200, Height), true);
  c.DrawPictureRect(Picture, Left + 400, Top, Rect(300, 0, 550, Height), true);
  for (int32_t g = 0; g < kGroups; ++g) c.DrawPicture(FTrackPicture, Left + 172 + kSelGroupPitch * g, Top + 85, true);
  c.DrawText(2, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, GBK("请挑选各组物品"), true);
  for (int32_t g = 0; g < kGroups; ++g) {
    const std::string label = std::string(kSelGroupLetters[g]) + GBK(":组奖品 (") +
                              std::to_string(FGroups[static_cast<size_t>(g)].Picked.size()) + GBK("选") +
                              std::to_string(LabaGroupLimits[static_cast<size_t>(g)]) + ")";
    c.DrawText(0, 166 + kSelGroupPitch * g, 114, 0, 0x001F, 0, 168, 12, label, true);
  }
}

void TSivo_Laba_Select2::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  for (int32_t g = 0; g < kGroups; ++g) {
    const TPrizeGroup& group = FGroups[static_cast<size_t>(g)];
    for (int32_t r = 0; r < group.ShownRows; ++r) {
      const int32_t i = r + group.Scroll;
      if (i < 0 || i >= group.Count) break;
      DrawPrizeListRow(RowRect(g, r), group.List[static_cast<size_t>(i)], group.Picked[static_cast<size_t>(i)] == 1,
                       Manager);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TSivo_Laba_Select2::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t g = 0; g < kGroups; ++g) {
    TPrizeGroup& group = FGroups[static_cast<size_t>(g)];
    for (int32_t r = 0; r < group.ShownRows; ++r) {
      if (!RowRect(g, r).Contains(X, Y)) continue;
      const int32_t i = r + group.Scroll;
      // A row past a short list is no row.
      if (i < 0 || i >= static_cast<int32_t>(group.Picked.size())) return;
      if (!TogglePrizePick(group.Picked, static_cast<size_t>(i), LabaGroupLimits[static_cast<size_t>(g)]))
        SelNotice(std::string(kSelGroupLetters[g]) + GBK(":组选项上限已满"));
      return;
    }
  }
}

void DrawPrizeListRow(const TRect& Box, const std::string& Text, bool Picked, const Tvr_MenuHandler& Manager) {
  uint16_t back = 0, fore = 0x0841;
  // The mouse comes before the pick, so a picked row loses its green while it is pointed at.
  if (Box.Contains(Manager.FMouseX, Manager.FMouseY)) {
    back = 0xF800;
    fore = 0xFFE0;
  } else if (Picked) {
    back = 0x07E0;
    fore = 0x001F;
  }
  WidgetCanvas().DrawText(0, Box.Left, Box.Top, 0, fore, back, 192, 20, TrimOuterSpaces(Text), true);
}

bool TogglePrizePick(std::vector<uint8_t>& Picked, size_t I, int32_t Limit) {
  uint8_t& flag = Picked[I];
  if (flag == 1) {
    flag = 0;
    return true;
  }
  if (std::count(Picked.begin(), Picked.end(), uint8_t{1}) >= Limit) return false;
  flag = 1;
  return true;
}

void OpenLabaPrizeLists() {
  EventWindowOnFirstUse(vr_SivoLabaSelect2).FillPrizeLists();
}
