// The shipyard's screen places, the captain's mouse (picking up, fitting,
// taking off and discarding parts) and the moves of the part stock.
#include <algorithm>

#include "base/file_log.h"
#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/note_form.h"

namespace build_ship_stock_detail {

// Maps screen points to making positions, stock cells and hull slots, turns the captain's press
// and release into server requests, and keeps the stock rows in order. StartDrag records what is
// held in FDragState, 1 to 7 for a cell and 101 to 121 for a hull rectangle, and MouseUp reads it
// to choose the request. A release changes neither hull nor stock; it sends a request and may note
// the part leaving a slot in FDisplaced. StorePart and RemoveStockEntry do the stock changes, and
// both rely on each row being filled from entry 1 without gaps.
constexpr int32_t kYardRectSide = 60;

constexpr TPoint kHullCorners[12] = {{143, 96}, {330, 84},  {487, 150}, {108, 202}, {328, 190}, {523, 226},
                                     {22, 110}, {610, 110}, {81, 296},  {563, 296}, {36, 422},  {609, 422}};
constexpr TPoint kPositionCorners[4] = {{730, 77}, {730, 181}, {730, 286}, {730, 386}};

TRect YardSquare(int32_t X, int32_t Y) {
  return TRect{X, Y, X + kYardRectSide, Y + kYardRectSide};
}

void StockNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The stock bar's previous-part and next-part buttons are shown.
void ShowPartButtons() {
  if (!vr_BuildStock) return;
  if (vr_BuildStock->FPartBackButton) vr_BuildStock->FPartBackButton->SetVisible(true);
  if (vr_BuildStock->FPartForwardButton) vr_BuildStock->FPartForwardButton->SetVisible(true);
}

// Only the stock bar's copy is set here; the row's own choice lives in RowEntry, which the callers
// keep in step.
void SetShownEntry(uint8_t Entry) {
  if (vr_BuildStock) vr_BuildStock->FShownEntry = Entry;
}

// Bytes are appended one by one so that a zero byte, such as the slot byte of a discarded stock
// part, stays in the request.
std::string YardRequest(std::initializer_list<uint8_t> Bytes) {
  std::string r;
  for (uint8_t b : Bytes) r += static_cast<char>(b);
  return r;
}

void SendYardRequest(int32_t Sub, std::initializer_list<uint8_t> Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(Sub, YardRequest(Bytes));
}

}  // namespace build_ship_stock_detail

using namespace build_ship_stock_detail;

TRect TMarn_BuildShip::PositionRect(int32_t N) {
  vd::CheckIndex(N, 1, kPositions);
  const TPoint& p = kPositionCorners[N - 1];
  return YardSquare(p.X, p.Y);
}

TRect TMarn_BuildShip::CellRect(int32_t N) {
  vd::CheckIndex(N, 1, kCells);
  // Cells are 83 apart: cell 1 starts at x 77, cell 7 at x 575.
  return YardSquare(77 + 83 * (N - 1), 529);
}

TRect TMarn_BuildShip::HullRect(int32_t N) {
  vd::CheckIndex(N, 1, kHullRects);
  if (N <= 12) return YardSquare(kHullCorners[N - 1].X, kHullCorners[N - 1].Y);
  if (N <= 17) return YardSquare(162 + 79 * (N - 13), 367);
  return YardSquare(193 + 83 * (N - 18), 433);
}

TRect TMarn_BuildShip::DiscardRect() {
  return TRect{716, 540, 748, 584};
}

// Rectangles 1 to 12 are fixed to their slots, the others follow the scrolled groups. With
// FGroup1First 20, rectangle 15 shows slot 22.
int32_t TMarn_BuildShip::SlotOfRect(int32_t N) const {
  vd::CheckIndex(N, 1, kHullRects);
  if (N <= 12) return N;
  if (N <= 17) return FGroup1First + N - 13;
  return FGroup2First + N - 18;
}

int32_t TMarn_BuildShip::PositionAt(int32_t X, int32_t Y) {
  for (int32_t n = 1; n <= kPositions; ++n)
    if (PositionRect(n).Contains(X, Y)) return n;
  return 0;
}

int32_t TMarn_BuildShip::CellAt(int32_t X, int32_t Y) {
  for (int32_t n = 1; n <= kCells; ++n)
    if (CellRect(n).Contains(X, Y)) return n;
  return 0;
}

int32_t TMarn_BuildShip::HullRectAt(int32_t X, int32_t Y) {
  for (int32_t n = 1; n <= kHullRects; ++n)
    if (HullRect(n).Contains(X, Y)) return n;
  return 0;
}

void TMarn_BuildShip::MouseDown(int32_t X, int32_t Y) {
  if (FMakingOpen) return;
  const int32_t p = PositionAt(X, Y);
  // An occupied position falls through to StartDrag, which finds neither a cell nor a hull
  // rectangle there.
  if (p != 0 && !Position(p).Present) {
    if (!OwnIsCaptain())
      StockNotice(GBK("你不是船长，无法使用"));
    else if (!FStockNotFull)
      StockNotice(GBK("仓库已满，无法建造"));
    else
      OpenMaking();
    return;
  }
  StartDrag(X, Y);
}

void TMarn_BuildShip::StartDrag(int32_t X, int32_t Y) {
  if (FMakingOpen) return;
  const int32_t cell = CellAt(X, Y);
  if (cell != 0 && CellEntry(cell).PartId != 0) {
    if (!OwnIsCaptain()) {
      StockNotice(GBK("你不是船长，无法使用"));
      return;
    }
    FDragState = cell;
    if (cell != FSelectedCell) {
      ShowPartButtons();
      // The row comes from the scroll position: with FFirstRow 4, cell 3 is row 6.
      SetShownEntry(RowEntry(FFirstRow + cell - 1));
    }
    FSelectedCell = static_cast<uint8_t>(cell);
    return;
  }
  const int32_t n = HullRectAt(X, Y);
  // Rectangles 7 and 8 and the cabin can't be picked up; MouseUp refuses them as targets too.
  if (n == 0 || n == 7 || n == 8 || RectShowsCabin(n)) return;
  if (!OwnIsCaptain()) {
    StockNotice(GBK("你不是船长，无法使用"));
    return;
  }
  if (Slot(SlotOfRect(n)).PartId != 0) FDragState = kHeldHull + n;
}

void TMarn_BuildShip::MouseUp(int32_t X, int32_t Y) {
  if (FMakingOpen || FDragState == 0) return;
  const int32_t held = FDragState;
  // Cleared before any check, so every early return below lets go of the part.
  FDragState = 0;
  if (!OwnIsCaptain()) return;
  const bool holdsHull = held > kHeldHull;
  const bool holdsCell = held >= 1 && held <= kCells;
  const int32_t n = HullRectAt(X, Y);
  if (CellAt(X, Y) != 0) {
    if (!holdsHull) return;
    const int32_t s = SlotOfRect(held - kHeldHull);
    // The slot is copied while it still holds the part; the hull itself is left alone here. Held
    // state 115 means rectangle 15, which is slot 15 while FGroup1First is 13.
    FDisplaced = Slot(s);
    FDisplacedFlag = 1;
    SendYardRequest(20, {FShipNo, static_cast<uint8_t>(s)});
  } else if (n != 0 && n != 7 && n != 8) {
    if (!holdsCell || RectShowsCabin(n)) return;
    const int32_t s = SlotOfRect(n);
    TMarn_BuildPartRd& slot = Slot(s);
    if (!slot.Open) return;
    const TMarn_BuildPartRd& part = CellEntry(held);
    // A part fits only a slot of its own kind; on a mismatch nothing is sent and the part is
    // dropped.
    if (part.SlotKind != slot.SlotKind) {
      StockNotice(GBK("装错位置"));
      return;
    }
    // Fitting over an existing part displaces it, so it is remembered before the request goes out.
    if (slot.PartId != 0) {
      FDisplaced = slot;
      FDisplacedFlag = 1;
    }
    SendYardRequest(6, {FShipNo, static_cast<uint8_t>(s), static_cast<uint8_t>(part.PartId), part.Durability});
    // The part stays held until the server fits it (sub 11).
    FDragState = held;
  } else if (DiscardRect().Contains(X, Y)) {
    if (holdsHull) {
      const int32_t s = SlotOfRect(held - kHeldHull);
      const TMarn_BuildPartRd& slot = Slot(s);
      SendYardRequest(5, {FShipNo, static_cast<uint8_t>(s), static_cast<uint8_t>(slot.PartId), slot.Durability});
    } else if (holdsCell) {
      const TMarn_BuildPartRd& part = CellEntry(held);
      // Slot byte 0 says that the part comes from the stock, as hull slots count from 1.
      SendYardRequest(5, {FShipNo, 0, static_cast<uint8_t>(part.PartId), part.Durability});
    }
  }
}

// Rows are searched in order, so among equal parts the first one wins. Row and Entry come back
// counted from 1 and stay untouched when nothing matches.
bool TMarn_BuildShip::FindStock(uint16_t PartId, uint8_t Durability, int32_t& Row, int32_t& Entry) const {
  for (int32_t r = 0; r < kStockRows; ++r)
    for (int32_t e = 0; e < kRowEntries; ++e) {
      const TMarn_BuildPartRd& p = FStock[static_cast<size_t>(r)][static_cast<size_t>(e)];
      if (p.PartId != 0 && p.PartId == PartId && p.Durability == Durability) {
        Row = r + 1;
        Entry = e + 1;
        return true;
      }
    }
  return false;
}

void TMarn_BuildShip::RecountStock() {
  int32_t count = 0;
  for (const auto& row : FStock)
    for (const TMarn_BuildPartRd& p : row) count += p.PartId != 0 ? 1 : 0;
  // The limit counts parts over all rows together: 49 still leave room, 50 make the stock full and
  // MouseDown then refuses to open the making window.
  FStockNotFull = count < 50 ? 1 : 0;
}

// The category is the id without its last digit, so parts 23 and 27 share a row. A row's first
// entry alone tells its category, and a full row passes the part on to the next one of that
// category.
void TMarn_BuildShip::StorePart(const TMarn_BuildPartRd& Part, bool Displaced) {
  const int32_t category = Part.PartId / 10;
  int32_t row = 0, entry = 0;
  // A row of the part's category with room, else the first empty row.
  for (int32_t r = 1; r <= kStockRows && row == 0; ++r) {
    if (Stock(r, 1).PartId == 0 || Stock(r, 1).PartId / 10 != category) continue;
    for (int32_t e = 1; e <= kRowEntries; ++e)
      if (Stock(r, e).PartId == 0) {
        row = r;
        entry = e;
        break;
      }
  }
  for (int32_t r = 1; r <= kStockRows && row == 0; ++r)
    if (Stock(r, 1).PartId == 0) {
      row = r;
      entry = 1;
    }
  if (row == 0) {
    WriteErrorLog("shipyard: no stock row has room for part " + std::to_string(Part.PartId));
  } else {
    TMarn_BuildPartRd& stored = Stock(row, entry);
    stored = Part;
    stored.MakerName.clear();
    stored.Present = 1;
    stored.Open = 1;
    // The new part becomes the row's selected entry before ShowRowPictures runs, because that
    // loads the picture of the selected entry.
    RowEntry(row) = static_cast<uint8_t>(entry);
    if (row < FFirstRow) FFirstRow = static_cast<uint8_t>(row);
    // Scrolls just far enough to bring the row into the seven cells: from FFirstRow 1, row 9 gives
    // FFirstRow 3 and cell 7.
    if (row > FFirstRow + 6) FFirstRow = static_cast<uint8_t>(row - 6);
    FSelectedCell = static_cast<uint8_t>(row - FFirstRow + 1);
    SetShownEntry(static_cast<uint8_t>(entry));
    ShowRowPictures(FFirstRow);
  }
  if (!Displaced) return;
  RecountStock();
  // Paging makes sense only once the row holds more than one part.
  if (entry >= 2) ShowPartButtons();
  // Cleared after the copy above, so Part may refer to FDisplaced itself.
  FDisplaced = TMarn_BuildPartRd{};
  FDisplacedFlag = 0;
}

void TMarn_BuildShip::RemoveStockEntry(int32_t Row, int32_t Entry) {
  auto& row = FStock[static_cast<size_t>(Row - 1)];
  vd::CheckIndex(Entry, 1, kRowEntries);
  // Closes the gap: removing entry 3 moves entries 4 to 50 down by one. For entry 50 nothing moves
  // and only the last entry is cleared.
  std::move(row.begin() + Entry, row.end(), row.begin() + Entry - 1);
  row.back() = TMarn_BuildPartRd{};
  // The selection steps back to the entry before, from 3 to 2, but never below 1.
  RowEntry(Row) = static_cast<uint8_t>(std::max(1, Entry - 1));
  SetShownEntry(RowEntry(Row));
  RecountStock();
  // The entries have moved up, so an empty first one means that the whole row is empty and has
  // nothing left to select.
  if (row.front().PartId == 0) FSelectedCell = 0;
  ShowRowPictures(FFirstRow);
}
