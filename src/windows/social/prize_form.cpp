/*
 * Lets the player put three contest prizes in order by dragging them between slots, then sends the
 * ranking. The constructor makes the grid and rank slots once; ShowPrizes refills them for a
 * group, SwapSlots exchanges two of them on a drop, and ConfirmClick reads the rank row from left
 * to right. A slot's state is its Picture, which holds the item id, together with its Empty flag,
 * and the two have to change together. ShowPrizes only fills the slots and does not make the
 * window visible.
 */
#include "windows/social/prize_form.h"

#include <algorithm>
#include <utility>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "data/contest_tables.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/prize_image.h"

namespace prize_form_detail {

constexpr int32_t kSlotPixels = 36;
constexpr int32_t kConfirmSubCode = 6;

// The flag is set along with the id because ConfirmClick tests Empty, not the id, to decide
// whether a rank is filled.
void ShowIn(Tvr_PrizeImage* Slot, uint16_t ItemId) {
  Slot->Picture = ItemId;
  Slot->SetEmpty(false);
}

}  // namespace prize_form_detail

using namespace prize_form_detail;

Tvr_PrizeForm::Tvr_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  Visible = 0;
  Picture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? "gif001s" : "gif001");
  // One handler serves grid and rank slots alike, so prizes can be dragged between the two areas
  // or within either of them.
  const TDropEvent drop = [this](Tvr_GrBasic* Source, void* Target) { SwapSlots(Source, Target); };
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      Tvr_PrizeImage* slot = MakeChild<Tvr_PrizeImage>(this);
      // Slots are 36 wide at a pitch of 40, which leaves gaps of 4. Column 2, row 1 sits at (208,
      // 131) and is stored at index 3 * 2 + 1 = 7, the same formula GridSlot uses to find it
      // again.
      slot->SetBounds(128 + 40 * c, 91 + 40 * r, kSlotPixels, kSlotPixels);
      slot->OnDrop = drop;
      FSlots[static_cast<size_t>(3 * c + r)] = slot;
    }
  for (int32_t k = 0; k < kRanks; ++k) {
    Tvr_PrizeImage* slot = MakeChild<Tvr_PrizeImage>(this);
    slot->SetBounds(118 + 40 * k, 275, kSlotPixels, kSlotPixels);
    slot->OnDrop = drop;
    FRankSlots[static_cast<size_t>(k)] = slot;
  }
  // The list never scrolls: the thumb is pinned and the arrows do nothing.
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Axis = 1;
  FThumb->Picture = WidgetCanvas().PictureId("scr003");
  FThumb->SetBounds(369, 115, 24, 20);
  FThumb->SetMinPos(115);
  FThumb->SetMaxPos(115);
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = WidgetCanvas().PictureId("gif004");
  FUpButton->SetBounds(373, 91, 16, 18);
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = WidgetCanvas().PictureId("gif005");
  FDownButton->SetBounds(373, 192, 16, 18);
  FConfirmButton = MakeChild<Tvr_Button>(this);
  FConfirmButton->Picture = WidgetCanvas().PictureId("gif002");
  FConfirmButton->SetBounds(102, 337, 97, 30);
  FConfirmButton->OnClick = [this] { ConfirmClick(); };
  FCancelButton = MakeChild<Tvr_ModalButton>(this);
  FCancelButton->Picture = WidgetCanvas().PictureId("gif003");
  FCancelButton->SetBounds(316, 337, 97, 30);
  // Must come after both slot loops, since it goes through every pointer in the two arrays without
  // a null check.
  ClearSlots();
}

Tvr_PrizeForm::~Tvr_PrizeForm() {
  // The global is cleared only when it points to this very window, so destroying another instance
  // leaves it alone.
  if (vr_PrizeForm == this) vr_PrizeForm = nullptr;
}

void Tvr_PrizeForm::ClearSlots() {
  for (Tvr_PrizeImage* slot : FSlots) {
    slot->Picture = 0;
    slot->SetEmpty(true);
  }
  for (Tvr_PrizeImage* slot : FRankSlots) {
    slot->Picture = 0;
    slot->SetEmpty(true);
  }
}

bool Tvr_PrizeForm::ShowPrizes(const std::vector<uint16_t>& Chosen, uint8_t Group) {
  // Both checks come before anything is changed. Group counts from 1 and is used below as index
  // Group - 1, so 0 must not get through.
  if (Group < 1 || Group > kContestPrizeGroups) {
    WriteErrorLog("contest prizes refused: the group lies outside 1..3");
    return false;
  }
  if (Chosen.size() > kMostChosen) {
    WriteErrorLog("contest prizes refused: more than eight chosen prizes");
    return false;
  }
  // The filling below touches only the slots it needs; without this, prizes of an earlier showing
  // would remain in the others.
  ClearSlots();
  const TContestPrizeRow& row = PrizeItemTable()[static_cast<size_t>(Group - 1)];
  // With no earlier choice the table order is the layout: entries 0 to 2 go to the rank row, 3 to
  // 8 to the top grid row and 9 to 14 to the second.
  if (Chosen.empty()) {
    for (int32_t k = 0; k < kRanks; ++k) ShowIn(RankSlot(k), row[static_cast<size_t>(k)]);
    for (int32_t c = 0; c < kColumns; ++c) {
      ShowIn(GridSlot(c, 0), row[static_cast<size_t>(3 + c)]);
      ShowIn(GridSlot(c, 1), row[static_cast<size_t>(9 + c)]);
    }
    return true;
  }
  // Marks table positions, not ids, that went to the rank row, so that the grid pass below leaves
  // them out.
  std::array<bool, kContestPrizesOffered> used{};
  int32_t rank = 0;
  for (uint16_t id : Chosen) {
    // The rank row has three places; further matches stay in the grid.
    if (rank >= kRanks) break;
    const auto first = row.begin();
    const auto last = first + kContestPrizesOffered;
    const auto hit = std::find(first, last, id);
    // An id that is not among the group's prizes is passed over without using up a rank.
    if (hit == last) continue;
    const size_t l = static_cast<size_t>(hit - first);
    // The search returns the first position of an id, so an id chosen twice finds the same
    // position again and is skipped: choices 5, 5, 9 fill ranks 0 and 1 with 5 and 9.
    if (used[l]) continue;
    ShowIn(RankSlot(rank++), id);
    used[l] = true;
  }
  // Column and row advance only when a prize is placed, so the grid has no gaps. Even if no choice
  // matched, the fifteen prizes end in the third row, within the 18 slots.
  int32_t c = 0, r = 0;
  for (size_t l = 0; l < static_cast<size_t>(kContestPrizesOffered); ++l) {
    if (used[l] || row[l] == 0) continue;
    ShowIn(GridSlot(c, r), row[l]);
    if (++c == kColumns) {
      c = 0;
      ++r;
    }
  }
  return true;
}

// Compares addresses only and never looks into the control, so a control of another window can be
// passed. A true result is what allows SwapSlots to cast to the slot type.
bool Tvr_PrizeForm::IsOwnSlot(const Tvr_GrBasic* Control) const {
  if (!Control) return false;
  return std::find(FSlots.begin(), FSlots.end(), Control) != FSlots.end() ||
         std::find(FRankSlots.begin(), FRankSlots.end(), Control) != FRankSlots.end();
}

void Tvr_PrizeForm::SwapSlots(Tvr_GrBasic* Source, void* Target) {
  Tvr_GrBasic* target = Tvr_GrBasic::FromObject(Target);
  if (!IsOwnSlot(Source) || !IsOwnSlot(target) || Source == target) return;
  auto* a = static_cast<Tvr_PrizeImage*>(Source);
  auto* b = static_cast<Tvr_PrizeImage*>(target);
  // Picture and Empty travel together, so a drop on an empty slot moves the prize there and leaves
  // the source empty. The slots keep their own positions.
  std::swap(a->Picture, b->Picture);
  std::swap(a->Empty, b->Empty);
}

void Tvr_PrizeForm::ConfirmClick() {
  std::string ids;
  // The order of the ids in the request is the order of preference. An empty rank returns before
  // anything is sent, and the window stays open for another try.
  for (Tvr_PrizeImage* slot : FRankSlots) {
    if (slot->Empty) {
      vd::RaiseNotice(GBK("请设定前三顺位奖品"), 0);
      return;
    }
    ids += PackWordLE(slot->ItemId());
  }
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(kConfirmSubCode, ids);
  if (MenuHandler) MenuHandler->QueueHide(this);
}

void Tvr_PrizeForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tvr_PrizeForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
