/*
 * Paints a scene's JPEG background tile by tile, decoding as little as the view needs.
 * LoadBackground picks the archive entry, reads its header and sizes the band store. Draw then
 * moves the view and fills each undecoded cell through DecodeTile, BandSlot and ReadBand before
 * copying the cells to the back buffer. The reader, the kept bands and the region buffer are
 * shared by these steps, so both a new background and a decoding failure close the reader and
 * forget the bands. A background must be loaded before the first picture can appear.
 */
#include "world/scene/ground_handle.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "platform/host.h"
#include "platform/range_error.h"

namespace scene_ground_detail {
constexpr int32_t kRegionPitch = 64 * 3;  // one region row: 64 blue-green-red pixels
}  // namespace scene_ground_detail

TGroundHandle::TGroundHandle() {
  Grid.SetSize(kGridColumns, kGridRows);
  // The grid gets the address of an element of Pictures for each cell, column by column: cell (2,
  // 3) uses element 2 * 11 + 3 = 25. Tiles are later decoded and drawn through those pointers.
  for (int32_t c = 0; c < kGridColumns; ++c)
    for (int32_t r = 0; r < kGridRows; ++r) {
      Tvr_PlainPic& pic = Pictures[static_cast<size_t>(c * kGridRows + r)];
      pic.SetSize(kTileSide, kTileSide);
      Grid.SetItem(c, r, &pic);
    }
  Grid.Reset(0, 0);
  Archives[0] = Tvr_MrgFile::OpenOrEmpty("Pic\\SceneBG.mrg");
  for (int32_t k = 2; k <= 14; ++k)
    Archives[static_cast<size_t>(k - 1)] = Tvr_MrgFile::OpenOrEmpty("Pic\\SceneBG" + std::to_string(k) + ".mrg");
  Buffer.assign(kBufferBytes, 0);
}

TGroundHandle::~TGroundHandle() = default;

void TGroundHandle::LoadBackground(const std::string& Name) {
  Tvr_MrgFile* archive = nullptr;
  int32_t index = -1;
  // Searched from the highest number down, so a picture in SceneBG14 hides one of the same name in
  // SceneBG. The search ends before any state is touched, which is what leaves the old background
  // standing for an unknown name.
  for (auto it = Archives.rbegin(); it != Archives.rend() && !archive; ++it) {
    if (!*it) continue;
    index = (*it)->IndexOf(Name);
    if (index >= 0) archive = it->get();
  }
  if (!archive) return;

  // The reader was opened on EntryBytes, so it is closed before those bytes are replaced.
  Reader.Close();
  ForgetBands();
  try {
    EntryBytes = archive->ReadEntryBytes(index);
  } catch (const vd::RangeError& e) {
    WriteErrorLog(archive->Path + ": background " + Name + " unreadable: " + e.what());
    EntryBytes.clear();
  }
  // Bytes that are no JPEG leave the decoder not loaded (and its size as it
  // was): the cells then stay black.
  Decoder.LoadFromBytes(EntryBytes);
  // Needed even when the decoder refused the bytes: it marks every cell undecoded, so tiles of the
  // previous background do not stay on screen.
  SetImageSize(Decoder.Width, Decoder.Height);

  Bands.clear();
  BandRows.clear();
  BandPitch = 0;
  if (!Decoder.Loaded) return;
  BandPitch = int64_t{Decoder.Width} * 3;
  const int64_t bandBytes = BandPitch * kTileSide;
  // A picture 4096 pixels wide has bands of 4096 * 3 * 64 = 786432 bytes, so the budget allows 16.
  // At 8192 pixels it allows 8, which is raised to 12. No more bands are kept than the picture has
  // tile rows.
  int64_t kept = std::max<int64_t>(kMinBands, kBandBudgetBytes / bandBytes);
  kept = std::min<int64_t>(kept, std::max(TilesHigh, 1));
  Bands.assign(static_cast<size_t>(kept), TBand{});
  BandRows.assign(static_cast<size_t>(kept * bandBytes), 0);
}

void TGroundHandle::SetImageSize(int32_t Width, int32_t Height) {
  // Rounds up: 130 pixels make 2 full tiles and a partial one, so 3. Testing the remainder avoids
  // the overflow that adding 63 first could cause.
  TilesWide = Width / kTileSide + (Width % kTileSide != 0 ? 1 : 0);
  TilesHigh = Height / kTileSide + (Height % kTileSide != 0 ? 1 : 0);
  FullCols = std::min(TilesWide, kDrawnColumns);
  FullRows = std::min(TilesHigh, kDrawnRows);
  for (int32_t c = 0; c < kGridColumns; ++c)
    for (int32_t r = 0; r < kGridRows; ++r) Grid.SetState(c, r, 0);
}

void TGroundHandle::SetView(int32_t NewViewX, int32_t NewViewY) {
  ViewX = NewViewX;
  ViewY = NewViewY;
  ColOrigin = ViewX / kTileSide;
  RowOrigin = ViewY / kTileSide;
  if (ColOrigin != LastCol || RowOrigin != LastRow) {
    // Must be worked out before LastRow is overwritten. A purely sideways move keeps the earlier
    // direction, which DistanceFromView uses to choose the band to give up.
    if (RowOrigin != LastRow) RowStep = RowOrigin > LastRow ? 1 : -1;
    Grid.Scroll(ColOrigin, RowOrigin);
    LastCol = ColOrigin;
    LastRow = RowOrigin;
  }
}

// Draws each cell at its tile's position less the view origin. For the view (130, 70) the origin
// tile is (2, 1), so cell (1, 1) lands at (128 - 130, 64 - 70) = (-2, -6), partly off the screen.
void TGroundHandle::Draw(int32_t NewViewX, int32_t NewViewY) {
  SetView(NewViewX, NewViewY);
  const int32_t decodedCols = std::max(kDrawnRows, TilesWide);  // tile columns 0..9 always
  const int32_t decodedRows = std::max(kDrawnRows, TilesHigh);
  for (int32_t c = 1; c <= kDrawnColumns; ++c)
    for (int32_t r = 1; r <= kDrawnRows; ++r) {
      Tvr_CacheCell<Tvr_PlainPic> cell = Grid.GetCell(c, r);
      const int32_t x = ColOrigin + c - 1, y = RowOrigin + r - 1;
      if (cell.State == 0 && x >= 0 && y >= 0 && x < decodedCols && y < decodedRows) {
        DecodeTile(x, y);
        cell.Item->LoadFromRgb24(Buffer, scene_ground_detail::kRegionPitch);
        // Cells at or past the last tile of a picture smaller than the window
        // start the next region from a black buffer.
        if (r >= FullRows || c >= FullCols) std::fill(Buffer.begin(), Buffer.end(), uint8_t{0});
        Grid.SetState(c, r, 1);
        cell.State = 1;
        ++TilesDecoded;
      }
      // A cell still undecoded here lies outside the decoded range and is skipped; the back buffer
      // keeps what it had there.
      if (cell.State != 0)
        BackBuffer.DrawPic(static_cast<int32_t>(int64_t{x} * kTileSide - ViewX),
                           static_cast<int32_t>(int64_t{y} * kTileSide - ViewY), *cell.Item, 0);
    }
}

bool TGroundHandle::DecodeTile(int32_t X, int32_t Y) {
  // A region that cannot be decoded shows black, never the previous region.
  std::fill_n(Buffer.begin(), kTileSide * scene_ground_detail::kRegionPitch, uint8_t{0});
  if (!Decoder.Loaded) return false;
  const int64_t left = int64_t{X} * kTileSide, top = int64_t{Y} * kTileSide;
  if (left >= Decoder.Width || top >= Decoder.Height) return true;  // wholly beyond the picture
  const int32_t slot = BandSlot(Y);
  if (slot < 0) return false;
  // Only the part inside the picture is copied: in a picture 100 pixels wide, tile column 1 starts
  // at 64 and takes 36 pixels, 108 of the 192 bytes in a region row. The rest stays black from the
  // fill above.
  const size_t bytes = static_cast<size_t>(std::min<int64_t>(kTileSide, Decoder.Width - left) * 3);
  const int64_t rows = std::min<int64_t>(kTileSide, Decoder.Height - top);
  const uint8_t* band = BandRows.data() + int64_t{slot} * kTileSide * BandPitch + left * 3;
  for (int64_t row = 0; row < rows; ++row)
    std::copy_n(band + row * BandPitch, bytes, Buffer.data() + row * scene_ground_detail::kRegionPitch);
  return true;
}

int32_t TGroundHandle::BandSlot(int32_t Row) {
  for (size_t k = 0; k < Bands.size(); ++k)
    if (Bands[k].Row == Row) return static_cast<int32_t>(k);
  const int64_t first = int64_t{Row} * kTileSide;
  // Tile row 3 starts at picture row 192; a reader already at 256 has passed it and must begin
  // again.
  if (!Reader.IsOpen() || Reader.NextRow() > first) {
    // The stream decodes from the top only: start the picture over.
    const platform::JpegHeader header{Decoder.Width, Decoder.Height, Decoder.Channels};
    const int32_t status = Reader.Open(EntryBytes, header);
    if (status != platform::kJpegOk) {
      DecodeFailed(status);
      return -1;
    }
  }
  // Each pass takes one whole band, so the reader stands on a band boundary and the division names
  // the right tile row.
  while (Reader.NextRow() < first)
    if (!ReadBand(Reader.NextRow() / kTileSide)) return -1;
  if (!ReadBand(Row)) return -1;
  // Looked up again because ReadBand chooses the slot itself and may pass over a band without
  // keeping it.
  for (size_t k = 0; k < Bands.size(); ++k)
    if (Bands[k].Row == Row) return static_cast<int32_t>(k);
  return -1;
}

bool TGroundHandle::ReadBand(int32_t Row) {
  // The last band may be short: a height of 200 leaves 200 - 192 = 8 rows for tile row 3.
  const int32_t rows = std::min(kTileSide, Decoder.Height - Row * kTileSide);
  bool kept = false;
  for (const TBand& band : Bands) kept = kept || band.Row == Row;
  // A free slot, else the band farthest from the view; a band passed on the
  // way down is kept only when it is nearer the view than that one.
  size_t slot = 0;
  int32_t farthest = -1;
  for (size_t k = 0; k < Bands.size(); ++k) {
    // A free slot outranks any held band, as DistanceFromView stops at INT32_MAX - 1.
    const int32_t d = Bands[k].Row < 0 ? INT32_MAX : DistanceFromView(Bands[k].Row);
    if (d > farthest) {
      farthest = d;
      slot = k;
    }
  }
  // A band in view is stored whatever the distances say, since Draw is about to need it.
  const bool wanted = Row >= RowOrigin && Row < RowOrigin + kDrawnRows;
  int32_t status;
  if (Bands.empty() || kept || (!wanted && farthest <= DistanceFromView(Row))) {
    // Skipping still moves the stream on, which the loop in BandSlot relies on.
    status = Reader.SkipRows(rows);
  } else {
    // Freed before reading, so a failed read cannot leave the old row number on overwritten
    // pixels.
    Bands[slot].Row = -1;
    const int64_t bandBytes = BandPitch * kTileSide;
    std::span<uint8_t> target(BandRows.data() + static_cast<int64_t>(slot) * bandBytes, static_cast<size_t>(bandBytes));
    status = Reader.ReadRows(rows, target, static_cast<int32_t>(BandPitch));
    if (status == platform::kJpegOk) {
      std::fill(target.begin() + rows * BandPitch, target.end(), uint8_t{0});
      Bands[slot].Row = Row;
    }
  }
  if (status == platform::kJpegOk) return true;
  DecodeFailed(status);
  return false;
}

// Zero for the ten rows in view, else the number of rows away. With RowOrigin 20, row 32 is 32 -
// 29 = 3 away, but 65539 once the view moves up. No penalty applies before the first vertical
// step.
int32_t TGroundHandle::DistanceFromView(int32_t Row) const {
  const int64_t low = RowOrigin, high = int64_t{RowOrigin} + kDrawnRows - 1;
  int64_t d = Row < low ? low - Row : (Row > high ? Row - high : 0);
  // Bands behind a view that moves up or down go first: those ahead are the
  // ones the next steps need.
  if ((Row > high && RowStep < 0) || (Row < low && RowStep > 0)) d += kBehindPenalty;
  return static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX - 1));
}

void TGroundHandle::ForgetBands() {
  for (TBand& band : Bands) band.Row = -1;
}

// Emptying the decoder is what limits the message to one: DecodeTile then returns before it
// reaches the reader, and the remaining cells are filled black. The reader's message is logged
// before the reader is closed.
void TGroundHandle::DecodeFailed(int32_t Status) {
  if (!Reader.LastMessage().empty()) WriteErrorLog("JPEG: " + Reader.LastMessage());
  platform::GetHost().MessageBox(TIJL_JpgToBmp::ErrorText(Status), "", platform::MsgButtons::Ok);
  // Not loaded until the next background, as the decoder does after a failure.
  Decoder.LoadFromBytes({});
  Reader.Close();
  ForgetBands();
}
