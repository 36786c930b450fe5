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
// Up to 16 pixels at a time through the vector unit; the last group
// of a run overlaps the one before it instead of running past the run's end.
typedef uint16_t TPixels8 __attribute__((vector_size(16)));
typedef uint16_t TPixels16 __attribute__((vector_size(32)));

// Through pointers only: vectors wider than the baseline's never cross a
// function boundary by value.
template <class V>
inline void CopyV(uint16_t* d, const uint16_t* s) {
  V v;
  std::memcpy(&v, s, sizeof v);
  std::memcpy(d, &v, sizeof v);
}
// d := s where Mask is set, d elsewhere.
template <class V>
inline void BlendV(uint16_t* d, const uint16_t* s, const V& Mask) {
  V a, b;
  std::memcpy(&a, s, sizeof a);
  std::memcpy(&b, d, sizeof b);
  a = (a & Mask) | (b & ~Mask);
  std::memcpy(d, &a, sizeof a);
}

// 16 pixels (32 bytes) at a time at most: one register of the AVX2 unit; a
// wider variable would go through the stack there.
inline void CopyRun(uint16_t* d, const uint16_t* s, int32_t n) {
  if (n >= 16) {
    for (int32_t k = 0; k + 16 < n; k += 16) CopyV<TPixels16>(d + k, s + k);
    CopyV<TPixels16>(d + n - 16, s + n - 16);
    return;
  }
  if (n >= 8) {
    CopyV<TPixels8>(d, s);
    CopyV<TPixels8>(d + n - 8, s + n - 8);
    return;
  }
  if (n >= 4) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 4, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 4, &b, 8);
    return;
  }
  for (int32_t k = 0; k < n; ++k) d[k] = s[k];
}

// Every other pixel of a run, the first one included when First is set.
// Blending a pixel twice with the same source gives the same pixel, so the
// last group may overlap too.
inline void CopyCheckerRun(uint16_t* d, const uint16_t* s, int32_t n, bool First) {
  if (n < 16) {
    for (int32_t k = First ? 0 : 1; k < n; k += 2) d[k] = s[k];
    return;
  }
  const TPixels16 evens = {0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0};
  const TPixels16 odds = ~evens;
  auto maskAt = [&](int32_t k) -> const TPixels16& { return ((k & 1) == 0) == First ? evens : odds; };
  // The last group is blended from the target as it was before the others
  // are stored, and stored last: the pixels it shares with the group before
  // get the same value either way, and its load does not wait for that
  // group's store.
  TPixels16 tail, under;
  std::memcpy(&tail, s + n - 16, sizeof tail);
  std::memcpy(&under, d + n - 16, sizeof under);
  tail = (tail & maskAt(n - 16)) | (under & ~maskAt(n - 16));
  for (int32_t k = 0; k + 16 < n; k += 16) BlendV<TPixels16>(d + k, s + k, maskAt(k));
  std::memcpy(d + n - 16, &tail, sizeof tail);
}
#else
inline void CopyRun(uint16_t* d, const uint16_t* s, int32_t n) {
  std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
}
inline void CopyCheckerRun(uint16_t* d, const uint16_t* s, int32_t n, bool First) {
  for (int32_t k = First ? 0 : 1; k < n; k += 2) d[k] = s[k];
}
#endif

}  // namespace

uint16_t TFigureRunFrame::PixelAt(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return 0;
  for (uint32_t p = Rows[static_cast<size_t>(Y)], end = Rows[static_cast<size_t>(Y) + 1]; p < end;) {
    const int32_t x = Data[p], len = Data[p + 1];
    if (X < x) return 0;
    if (X < x + len) return Data[p + 2 + static_cast<uint32_t>(X - x)];
    p += 2 + static_cast<uint32_t>(len);
  }
  return 0;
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
    int32_t c = 0;
    while (c < w) {
      while (c < w && Colours[src[columns[static_cast<size_t>(c)]]] == 0) ++c;
      if (c == w) break;
      const size_t head = Out.Data.size();
      Out.Data.push_back(static_cast<uint16_t>(c));
      Out.Data.push_back(0);
      const int32_t start = c;
      for (uint16_t v; c < w && (v = Colours[src[columns[static_cast<size_t>(c)]]]) != 0; ++c) Out.Data.push_back(v);
      Out.Data[head + 1] = static_cast<uint16_t>(c - start);
    }
    Out.Rows[static_cast<size_t>(r) + 1] = static_cast<uint32_t>(Out.Data.size());
  }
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
  for (auto r = static_cast<int32_t>(top); r < bottom; ++r) {
    uint16_t* row = Pic.Row(Y + r);
    const uint16_t* p = Frame.Data.data() + Frame.Rows[static_cast<size_t>(r)];
    const uint16_t* end = Frame.Data.data() + Frame.Rows[static_cast<size_t>(r) + 1];
    while (p < end) {
      const int32_t x = p[0], len = p[1];
      const uint16_t* pixels = p + 2;
      p = pixels + len;
      const int32_t a = std::max(x, l), b = std::min(x + len, rt);
      if (a >= b) continue;
      if (!Checker)
        CopyRun(row + (X + a), pixels + (a - x), b - a);
      else
        CopyCheckerRun(row + (X + a), pixels + (a - x), b - a, ((phase + static_cast<uint32_t>(r + a)) & 1) != 0);
    }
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
