#pragma once
// Figure frames kept in decoded form. A frame that a figure draws is turned
// once into the span of its visible (non-zero) 16-bit pixels on each row, per
// colour form (palette, remap table, full or three-quarter size), and from then
// on drawn by blending those spans straight into the picture, sixteen pixels at
// a time, a pixel of 0 leaving the picture's pixel: no decode into a scratch
// buffer and no keyed pass over the transparent margins at every frame. The
// half-transparent (checkerboard) forms draw the same spans through a mask
// fixed to the destination, so one decoded frame serves both phases.
//
// The pixels that land are exactly those of decoding the frame and drawing it
// keyed on 0 (Torinmem8bit::Decode / DecodeSmall, then DrawTo), and so is the
// hit test.
#include <cstdint>
#include <memory>
#include <vector>

class Tvr_PlainPic;

struct TFigureRunFrame {
  int32_t Width = 0;
  int32_t Height = 0;
  // Row r is the words Data[Rows[r]] .. Data[Rows[r + 1] - 1]: the column of
  // its first visible pixel, the length of its span up to its last visible
  // pixel, 1 when the span holds a transparent pixel (else 0), and the span's
  // pixels (0 where transparent), so that a frame is drawn reading one
  // stream. Data ends with kSpanPadding words of 0, so that a group of pixels
  // read from any pixel of a span stays within it.
  static constexpr uint32_t kSpanHeader = 3;
  static constexpr size_t kSpanPadding = 16;
  std::vector<uint32_t> Rows;  // Height + 1 entries
  std::vector<uint16_t> Data;

  // The decoded pixel at (X, Y): 0 where transparent or outside the frame.
  uint16_t PixelAt(int32_t X, int32_t Y) const;
  // Memory the frame holds.
  int64_t Bytes() const;
};

// Builds the spans of a Width x Height frame of palette indexes (row after
// row) coloured through Colours (256 entries; a colour of 0 is transparent).
// Small: the three-quarter form, every row and column whose index is a
// multiple of 4 dropped.
void BuildFigureRuns(const uint8_t* Indexes, int32_t Width, int32_t Height, const uint16_t* Colours, bool Small,
                     TFigureRunFrame& Out);

// Draws Frame into Pic with its top-left pixel at (X, Y), clipped to Pic;
// with Checker only at destination pixels whose x + y is odd. Afterwards
// Owner is reported hit when (HitX, HitY) lies on a pixel that was drawn. A
// Pic without a buffer throws "memory not load" unless the frame is empty.
void DrawFigureRuns(const TFigureRunFrame& Frame, int32_t X, int32_t Y, bool Checker, Tvr_PlainPic& Pic, void* Owner,
                    int32_t HitX, int32_t HitY);

// Decoded frames by key within a byte budget; the frames drawn least
// recently are dropped first when a new one would pass it.
class TFigureRunCache {
 public:
  explicit TFigureRunCache(int64_t Budget = 0) : budget_(Budget) {}
  TFigureRunCache(const TFigureRunCache&) = delete;
  TFigureRunCache& operator=(const TFigureRunCache&) = delete;

  // The frame stored under Key, or nullptr; a frame found counts as used now.
  const TFigureRunFrame* Find(uint64_t Key);
  // Stores Frame under Key (which the cache does not hold yet) and returns
  // it. The new frame always stays, even alone over the budget.
  const TFigureRunFrame& Insert(uint64_t Key, std::unique_ptr<TFigureRunFrame> Frame);
  // A smaller budget drops frames at once.
  void SetBudget(int64_t Budget);
  void Clear();

  int64_t Budget() const { return budget_; }
  int64_t BytesInUse() const { return bytes_; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

 private:
  struct Entry {
    uint64_t Key;
    uint64_t LastUse;
    std::unique_ptr<TFigureRunFrame> Frame;
  };
  size_t Home(uint64_t Key) const { return static_cast<size_t>((Key * 0x9E3779B97F4A7C15ull) >> shift_); }
  int32_t Lookup(uint64_t Key) const;
  void Reindex();
  // Drops the least recently used frames until the bytes are within
  // Target; the entry Keep stays.
  void EvictTo(int64_t Target, int32_t Keep);

  int64_t budget_;
  int64_t bytes_ = 0;
  uint64_t clock_ = 0;
  std::vector<Entry> entries_;
  // Open addressing with linear probing over entry numbers (-1 empty); at
  // most half full.
  std::vector<int32_t> index_;
  int shift_ = 64;
};
