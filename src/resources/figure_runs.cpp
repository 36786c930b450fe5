#include "resources/figure_runs.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "resources/orinmem8bit.h"
#include "resources/plain_pic.h"

namespace {

// The source index of kept row or column k of the three-quarter form: the
// indexes 0, 4, 8, ... are dropped, so k = 0, 1, 2 keep 1, 2, 3, then 5, 6, 7.
inline int32_t KeptIndex(int32_t k) {
  return k + k / 3 + 1;
}

#if defined(__GNUC__)
// Groups of 8 or 16 pixels through the vector unit, as signed lanes so that
// a comparison gives a mask of the same type.
typedef int16_t TLanes8 __attribute__((vector_size(16)));
typedef int16_t TLanes16 __attribute__((vector_size(32)));

// A group of the span at s blended into d: d keeps its pixel where s is 0 and
// where Keep is set, and takes s's elsewhere. Through pointers only: vectors
// wider than the baseline's never cross a function boundary by value.
template <class V>
inline void BlendGroup(uint16_t* d, const uint16_t* s, const V& Keep) {
  V from, to;
  std::memcpy(&from, s, sizeof from);
  std::memcpy(&to, d, sizeof to);
  const V keep = (from == 0) | Keep;
  from = (from & ~keep) | (to & keep);
  std::memcpy(d, &from, sizeof from);
}

// The N pixels of a span whose groups all lie within the destination's row:
// whole groups of 16, the last one with the lanes past the span kept, or one
// group of 8 for a short span. Skip8 / Skip16 are the lanes the checkerboard
// leaves (none without it); every group starts at an even distance from the
// span's start, so they hold for each.
__attribute__((always_inline)) inline void BlendSpan(uint16_t* d, const uint16_t* s, int32_t N, const TLanes8& Skip8,
                                                     const TLanes16& Skip16) {
  static constexpr TLanes8 kLanes8 = {0, 1, 2, 3, 4, 5, 6, 7};
  static constexpr TLanes16 kLanes16 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  if (N <= 8) {
    BlendGroup<TLanes8>(d, s, (kLanes8 >= static_cast<int16_t>(N)) | Skip8);
    return;
  }
  int32_t k = 0;
  for (; k + 16 < N; k += 16) BlendGroup<TLanes16>(d + k, s + k, Skip16);
  BlendGroup<TLanes16>(d + k, s + k, (kLanes16 >= static_cast<int16_t>(N - k)) | Skip16);
}

// A span without a transparent pixel: copied, without reading the
// destination. The last group overlaps the one before it instead of running
// past the span's end. Always in line, so that each vector unit's copy of the
// drawing compiles it for that unit.
__attribute__((always_inline)) inline void CopySpan(uint16_t* d, const uint16_t* s, int32_t N) {
  if (N >= 16) {
    for (int32_t k = 0; k + 16 < N; k += 16) std::memcpy(d + k, s + k, 32);
    std::memcpy(d + N - 16, s + N - 16, 32);
  } else if (N >= 8) {
    std::memcpy(d, s, 16);
    std::memcpy(d + N - 8, s + N - 8, 16);
  } else if (N >= 4) {
    std::memcpy(d, s, 8);
    std::memcpy(d + N - 4, s + N - 4, 8);
  } else {
    for (int32_t k = 0; k < N; ++k) d[k] = s[k];
  }
}
#endif

// N pixels of a span one at a time (a span that crosses an edge of the
// destination). With Checker only every other one, from the first when First
// is set.
inline void BlendClippedSpan(uint16_t* d, const uint16_t* s, int32_t N, bool Checker, bool First) {
  for (int32_t c = 0; c < N; ++c)
    if (s[c] != 0 && (!Checker || ((c & 1) == 0) == First)) d[c] = s[c];
}

}  // namespace

uint16_t TFigureRunFrame::PixelAt(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return 0;
  const uint32_t p = Rows[static_cast<size_t>(Y)];
  const int32_t first = Data[p], length = Data[p + 1];
  if (X < first || X >= first + length) return 0;
  return Data[p + kSpanHeader + static_cast<uint32_t>(X - first)];
}

int64_t TFigureRunFrame::Bytes() const {
  return static_cast<int64_t>(sizeof(*this) + Rows.capacity() * sizeof(uint32_t) + Data.capacity() * sizeof(uint16_t));
}

void BuildFigureRuns(const uint8_t* Indexes, int32_t Width, int32_t Height, const uint16_t* Colours, bool Small,
                     TFigureRunFrame& Out) {
  const int32_t w = std::max(Small ? Torinmem8bit::SmallSide(Width) : Width, 0);
  const int32_t h = std::max(Small ? Torinmem8bit::SmallSide(Height) : Height, 0);
  Out.Width = w;
  Out.Height = h;
  Out.Rows.assign(static_cast<size_t>(h) + 1, 0);
  Out.Data.clear();
  if (w == 0 || h == 0) return;
  std::vector<int32_t> columns(static_cast<size_t>(w));
  for (int32_t c = 0; c < w; ++c) columns[static_cast<size_t>(c)] = Small ? KeptIndex(c) : c;
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* src = Indexes + static_cast<size_t>(Small ? KeptIndex(r) : r) * static_cast<size_t>(Width);
    auto colour = [&](int32_t c) { return Colours[src[columns[static_cast<size_t>(c)]]]; };
    int32_t first = 0, last = w;
    while (first < w && colour(first) == 0) ++first;
    while (last > first && colour(last - 1) == 0) --last;
    if (first == last) first = last = 0;
    Out.Data.push_back(static_cast<uint16_t>(first));
    Out.Data.push_back(static_cast<uint16_t>(last - first));
    const size_t gaps = Out.Data.size();
    Out.Data.push_back(0);
    for (int32_t c = first; c < last; ++c) {
      Out.Data.push_back(colour(c));
      if (Out.Data.back() == 0) Out.Data[gaps] = 1;
    }
    Out.Rows[static_cast<size_t>(r) + 1] = static_cast<uint32_t>(Out.Data.size());
  }
  Out.Data.resize(Out.Data.size() + TFigureRunFrame::kSpanPadding, 0);
  Out.Data.shrink_to_fit();
}

// Compiled for the wider vector units too, the widest the processor has
// chosen when the program loads, as the pixel routines are.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void DrawFigureRuns(const TFigureRunFrame& Frame, int32_t X, int32_t Y, bool Checker, Tvr_PlainPic& Pic, void* Owner,
                    int32_t HitX, int32_t HitY) {
  if (Frame.Width <= 0 || Frame.Height <= 0) return;
  if (!Pic.Pixels) throw std::runtime_error("memory not load");
  // The part of the frame inside the picture, in frame coordinates.
  const int64_t left = std::max<int64_t>(0, -int64_t{X});
  const int64_t top = std::max<int64_t>(0, -int64_t{Y});
  const int64_t right = std::min<int64_t>(Frame.Width, int64_t{Pic.Width} - X);
  const int64_t bottom = std::min<int64_t>(Frame.Height, int64_t{Pic.Height} - Y);
  if (right <= left || bottom <= top) return;
  const auto l = static_cast<int32_t>(left), rt = static_cast<int32_t>(right);
  // Parity of the destination's x + y at the frame's top-left pixel.
  const uint32_t phase = static_cast<uint32_t>(X) + static_cast<uint32_t>(Y);
#if defined(__GNUC__)
  // Every group of a span lies within the destination's row when the frame
  // with one group past its right edge does.
  const bool whole = X >= 0 && int64_t{X} + Frame.Width + 16 <= Pic.Width;
  static constexpr TLanes8 kOdd8 = {0, -1, 0, -1, 0, -1, 0, -1};
  static constexpr TLanes16 kOdd16 = {0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1};
#endif
  // Read once: the copies below may alias anything, which would have the
  // frame's and the picture's fields read again at every row.
  const uint16_t* data = Frame.Data.data();
  const uint32_t* rows = Frame.Rows.data();
  uint8_t* pixelBytes = reinterpret_cast<uint8_t*>(Pic.Pixels);
  const int64_t pitch = Pic.Pitch;
  for (auto r = static_cast<int32_t>(top); r < bottom; ++r) {
    const uint16_t* p = data + rows[r];
    const int32_t first = p[0], length = p[1];
    if (length == 0) continue;
    const uint16_t* pixels = p + TFigureRunFrame::kSpanHeader;
    // Whether the span's first pixel lands where the checkerboard draws.
    const bool onFirst = ((phase + static_cast<uint32_t>(r + first)) & 1) != 0;
    auto* row = reinterpret_cast<uint16_t*>(pixelBytes + (int64_t{Y} + r) * pitch);
#if defined(__GNUC__)
    if (whole) {
      // The checkerboard leaves the odd lanes when it draws at the first
      // pixel, the even ones otherwise.
      if (!Checker && p[2] == 0) {
        CopySpan(row + (X + first), pixels, length);
        continue;
      }
      const TLanes8 skip8 = !Checker ? TLanes8{} : onFirst ? kOdd8 : ~kOdd8;
      const TLanes16 skip16 = !Checker ? TLanes16{} : onFirst ? kOdd16 : ~kOdd16;
      BlendSpan(row + (X + first), pixels, length, skip8, skip16);
      continue;
    }
#endif
    const int32_t a = std::max(first, l), b = std::min(first + length, rt);
    if (a >= b) continue;
    BlendClippedSpan(row + (X + a), pixels + (a - first), b - a, Checker, onFirst == (((a - first) & 1) == 0));
  }
  const int64_t px = int64_t{HitX} - X, py = int64_t{HitY} - Y;
  if (px < left || px >= right || py < top || py >= bottom) return;
  if (Frame.PixelAt(static_cast<int32_t>(px), static_cast<int32_t>(py)) == 0) return;
  if (Checker && ((static_cast<uint32_t>(HitX) + static_cast<uint32_t>(HitY)) & 1) == 0) return;
  ReportPictureHit(Owner);
}

int32_t TFigureRunCache::Lookup(uint64_t Key) const {
  if (index_.empty()) return -1;
  const size_t mask = index_.size() - 1;
  for (size_t i = Home(Key);; i = (i + 1) & mask) {
    const int32_t e = index_[i];
    if (e < 0) return -1;
    if (entries_[static_cast<size_t>(e)].Key == Key) return e;
  }
}

void TFigureRunCache::Reindex() {
  size_t size = 16;
  int bits = 4;
  while (size < entries_.size() * 2) size <<= 1, ++bits;
  index_.assign(size, -1);
  shift_ = 64 - bits;
  const size_t mask = size - 1;
  for (size_t e = 0; e < entries_.size(); ++e) {
    size_t i = Home(entries_[e].Key);
    while (index_[i] >= 0) i = (i + 1) & mask;
    index_[i] = static_cast<int32_t>(e);
  }
}

const TFigureRunFrame* TFigureRunCache::Find(uint64_t Key) {
  const int32_t e = Lookup(Key);
  if (e < 0) return nullptr;
  Entry& entry = entries_[static_cast<size_t>(e)];
  entry.LastUse = ++clock_;
  return entry.Frame.get();
}

const TFigureRunFrame& TFigureRunCache::Insert(uint64_t Key, std::unique_ptr<TFigureRunFrame> Frame) {
  bytes_ += Frame->Bytes();
  entries_.push_back(Entry{Key, ++clock_, std::move(Frame)});
  const auto added = static_cast<int32_t>(entries_.size() - 1);
  if (bytes_ > budget_) {
    // Down to three quarters, so that a full cache does not evict at every new frame.
    EvictTo(budget_ - budget_ / 4, added);
  } else if (entries_.size() * 2 > index_.size()) {
    Reindex();
  } else {
    const size_t mask = index_.size() - 1;
    size_t i = Home(Key);
    while (index_[i] >= 0) i = (i + 1) & mask;
    index_[i] = added;
  }
  // The entry may have moved while others were dropped.
  return *entries_[static_cast<size_t>(Lookup(Key))].Frame;
}

void TFigureRunCache::EvictTo(int64_t Target, int32_t Keep) {
  std::vector<int32_t> order(entries_.size());
  for (size_t e = 0; e < entries_.size(); ++e) order[e] = static_cast<int32_t>(e);
  std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
    return entries_[static_cast<size_t>(a)].LastUse < entries_[static_cast<size_t>(b)].LastUse;
  });
  std::vector<bool> dropped(entries_.size(), false);
  for (int32_t e : order) {
    if (bytes_ <= Target) break;
    if (e == Keep) continue;
    bytes_ -= entries_[static_cast<size_t>(e)].Frame->Bytes();
    dropped[static_cast<size_t>(e)] = true;
  }
  size_t kept = 0;
  for (size_t e = 0; e < entries_.size(); ++e)
    if (!dropped[e]) entries_[kept++] = std::move(entries_[e]);
  entries_.resize(kept);
  Reindex();
}

void TFigureRunCache::SetBudget(int64_t Budget) {
  budget_ = Budget;
  if (bytes_ > budget_) EvictTo(budget_, -1);
}

void TFigureRunCache::Clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}
