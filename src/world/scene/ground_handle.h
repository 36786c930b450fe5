#pragma once
// The painted background of a scene: one JPEG picture, far larger than the
// screen, of a background archive "Pic\SceneBG.mrg" .. "Pic\SceneBG14.mrg".
// The visible part is painted into the back buffer every frame from a 16 x 11
// grid of 64 x 64 pictures that follows the view (the tile cache grid): a
// region is decoded when it comes near the view and again only after it has
// scrolled out and back in. Cell (c, r), c 1..14 and r 1..10, shows tile
// (ColOrigin + c - 1, RowOrigin + r - 1); column 0, column 15 and row 0 are
// never drawn. Tile columns and rows 0..9 are always decoded, also beyond a
// small picture's edge; whatever of a tile lies outside the picture is black.
//
// Decoding: a JPEG stream decodes from its top only, so the painter keeps a
// reader open that goes down the picture, and keeps the decoded 64-row bands
// around the view. A band serves every tile of its row; moving the view
// sideways decodes nothing, moving it down one tile decodes one band, and
// only going back up past the kept bands starts the picture over.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/jpeg_row_reader.h"
#include "resources/jpeg_entry.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "world/scene/cache_array.h"

class TGroundHandle {
 public:
  static constexpr int32_t kTileSide = 64;
  static constexpr int32_t kGridColumns = 16;
  static constexpr int32_t kGridRows = 11;
  static constexpr int32_t kDrawnColumns = 14;
  static constexpr int32_t kDrawnRows = 10;
  static constexpr int32_t kBufferBytes = 16394;
  // Memory for kept bands; at least kMinBands bands are kept whatever their size.
  static constexpr int64_t kBandBudgetBytes = 12 * 1024 * 1024;
  static constexpr int32_t kMinBands = 12;

  TGroundHandle();
  ~TGroundHandle();
  TGroundHandle(const TGroundHandle&) = delete;
  TGroundHandle& operator=(const TGroundHandle&) = delete;

  // Makes the picture Name of the newest background archive holding it the
  // current background; a name in no archive changes nothing.
  void LoadBackground(const std::string& Name);
  // Paints the background for the view origin (ViewX, ViewY), in background
  // pixels, into the back buffer.
  void Draw(int32_t ViewX, int32_t ViewY);
  // The picture size in tiles (a partial tile counts), and every cell to be
  // decoded again.
  void SetImageSize(int32_t Width, int32_t Height);
  // The view origin; the grid scrolls when its tile changed.
  void SetView(int32_t ViewX, int32_t ViewY);

  int32_t LastCol = 0, LastRow = 0;      // tile origin of the last scroll
  int32_t ColOrigin = 0, RowOrigin = 0;  // tile of the view's top-left corner
  int32_t ViewX = 0, ViewY = 0;
  int32_t FullCols = 0, FullRows = 0;  // min(TilesWide, 14), min(TilesHigh, 10)
  std::array<Tvr_PlainPic, kGridColumns * kGridRows> Pictures;
  Tvr_CacheArray<Tvr_PlainPic> Grid;
  std::array<std::unique_ptr<Tvr_MrgFile>, 14> Archives;  // index 0: SceneBG, 1: SceneBG2 ...
  std::vector<uint8_t> Buffer;                            // one region, 64 rows of 64 blue-green-red pixels
  TIJL_JpgToBmp Decoder;                                  // the current picture's header and state
  int32_t TilesWide = 0, TilesHigh = 0;

  // Measurements: tiles converted into cells since creation, and the
  // picture rows the reader decoded.
  int64_t TilesDecoded = 0;
  int64_t RowsDecoded() const { return Reader.RowsDecoded; }

 private:
  struct TBand {
    int32_t Row = -1;  // tile row held; -1 free
  };
  // Fills Buffer with tile (X, Y): the picture's pixels, black beyond it.
  // False when the picture could not be decoded (Buffer is black then).
  bool DecodeTile(int32_t X, int32_t Y);
  // The kept band of tile row Row, decoding down to it when needed; -1 when
  // it cannot be had.
  int32_t BandSlot(int32_t Row);
  // Decodes tile row Row (the reader stands at its first picture row) into
  // a slot, or past it when every slot holds a band nearer the view.
  bool ReadBand(int32_t Row);
  int32_t DistanceFromView(int32_t Row) const;
  void ForgetBands();
  // The decoder's failure: shown once with its text and status, and the
  // picture treated as not loaded until the next background.
  void DecodeFailed(int32_t Status);

  static constexpr int32_t kBehindPenalty = 1 << 16;
  int32_t RowStep = 0;              // the view's last vertical step: -1 up, 1 down
  std::vector<uint8_t> EntryBytes;  // the current picture's JPEG bytes
  platform::JpegRowReader Reader;
  std::vector<TBand> Bands;
  std::vector<uint8_t> BandRows;  // Bands.size() bands of 64 rows, BandPitch bytes a row
  int64_t BandPitch = 0;
};
