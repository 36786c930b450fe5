#include "resources/pixel_routines.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

// The loops are written one pixel at a time with branch-free selects so that
// the compiler turns them into vector code; every intermediate fits a 16-bit
// lane. Each routine is also compiled for the wider vector units, and the
// widest one the processor has is chosen when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VD_PIXEL_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
// The routines with kernels written for one vector unit (below) pick theirs
// at run time.
#define VD_X86_VECTOR 1
#else
#define VD_PIXEL_KERNEL
#endif

namespace {

enum class VectorKernel { Plain, Avx2, Avx512 };

#ifdef VD_X86_VECTOR
VectorKernel ChosenVectorKernel() {
  static const VectorKernel kernel = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return VectorKernel::Avx512;
    if (__builtin_cpu_supports("avx2")) return VectorKernel::Avx2;
    return VectorKernel::Plain;
  }();
  return kernel;
}

inline __attribute__((target("avx2"))) __m256i Load256(const uint16_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline __attribute__((target("avx2"))) void Store256(uint16_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
#else
VectorKernel ChosenVectorKernel() {
  return VectorKernel::Plain;
}
#endif

inline uint16_t R5(uint16_t p) {
  return static_cast<uint16_t>(p >> 11);
}
inline uint16_t G6(uint16_t p) {
  return static_cast<uint16_t>((p >> 5) & 63);
}
inline uint16_t B5(uint16_t p) {
  return static_cast<uint16_t>(p & 31);
}
inline uint16_t Pack565(uint16_t r, uint16_t g, uint16_t b) {
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}
// a - b, or 0 when b is larger (one saturating subtraction in a vector lane).
inline uint16_t SatSub(uint16_t a, uint16_t b) {
  return a > b ? static_cast<uint16_t>(a - b) : 0;
}
// The smaller of two unsigned words, through the saturating subtraction.
inline uint16_t Min16(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(a - SatSub(a, b));
}
// The smaller of two words below 32768, where the signed minimum serves.
inline uint16_t MinSmall(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(std::min(static_cast<int16_t>(a), static_cast<int16_t>(b)));
}

inline const uint16_t* SrcRow(const uint16_t* base, int32_t pitch, int32_t y, int32_t x) {
  return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(base) + int64_t{y} * pitch) + x;
}
inline uint16_t* DstRow(uint16_t* base, int32_t pitch, int32_t y, int32_t x) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(base) + int64_t{y} * pitch) + x;
}

// Runs Row(s, d, w, j) for every row j of the rectangle.
template <class RowFn>
inline void ForEachRow(const uint16_t* Src, uint16_t* Dst, const TRect& R, int32_t DstX, int32_t DstY, int32_t SrcPitch,
                       int32_t DstPitch, RowFn Row) {
  int32_t w = R.Right - R.Left, h = R.Bottom - R.Top;
  if (w <= 0 || h <= 0) return;
  for (int32_t j = 0; j < h; ++j)
    Row(SrcRow(Src, SrcPitch, R.Top + j, R.Left), DstRow(Dst, DstPitch, DstY + j, DstX), w, j);
}

inline uint16_t AddSat(uint16_t s, uint16_t t) {
  return Pack565(MinSmall(31, static_cast<uint16_t>(R5(s) + R5(t))), MinSmall(63, static_cast<uint16_t>(G6(s) + G6(t))),
                 MinSmall(31, static_cast<uint16_t>(B5(s) + B5(t))));
}

inline uint16_t AlphaChannel(uint16_t x, uint16_t y, uint16_t a) {
  // The bias of 64 keeps the product non-negative; the result stays in the
  // channel's range, is y for A = 0 and x for A = 256.
  // (x - y + 64) is 1..127 and a at most 256, so the product fits the lane.
  auto biased = static_cast<uint16_t>(x - y + 64);
  auto scaled = static_cast<uint16_t>(static_cast<uint16_t>(biased * a) >> 8);
  return static_cast<uint16_t>(y + scaled - (a >> 2));
}

}  // namespace

bool HasMmx() {
  return true;
}

void CopyPixelRow(uint16_t* Dst, const uint16_t* Src, size_t Count) {
  const auto d = reinterpret_cast<uintptr_t>(Dst), s = reinterpret_cast<uintptr_t>(Src);
  const uintptr_t bytes = Count * sizeof(uint16_t);
  if (d + bytes <= s || s + bytes <= d)
    std::memcpy(Dst, Src, bytes);
  else
    std::memmove(Dst, Src, bytes);
}

namespace {

#if defined(__GNUC__)
// Up to 16 pixels at a time through the vector unit; the last group of a row
// overlaps the one before it instead of running past the row's end.
typedef uint16_t TCopy8 __attribute__((vector_size(16)));
typedef uint16_t TCopy16 __attribute__((vector_size(32)));

// Through pointers only: vectors wider than the baseline's never cross a
// function boundary by value.
template <class V>
inline void CopyGroup(uint16_t* d, const uint16_t* s) {
  V v;
  std::memcpy(&v, s, sizeof v);
  std::memcpy(d, &v, sizeof v);
}

// N pixels of rows that do not overlap.
inline void CopyApart(uint16_t* d, const uint16_t* s, int32_t n) {
  if (n >= 16) {
    for (int32_t k = 0; k + 16 < n; k += 16) CopyGroup<TCopy16>(d + k, s + k);
    CopyGroup<TCopy16>(d + n - 16, s + n - 16);
  } else if (n >= 8) {
    CopyGroup<TCopy8>(d, s);
    CopyGroup<TCopy8>(d + n - 8, s + n - 8);
  } else {
    for (int32_t k = 0; k < n; ++k) d[k] = s[k];
  }
}
#else
inline void CopyApart(uint16_t* d, const uint16_t* s, int32_t n) {
  std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
}
#endif

}  // namespace

VD_PIXEL_KERNEL void CopyPixelRect(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                                   int32_t SrcPitch, int32_t DstPitch) {
  const int32_t w = SrcRect.Right - SrcRect.Left, h = SrcRect.Bottom - SrcRect.Top;
  if (w <= 0 || h <= 0) return;
  // The bytes each rectangle spans, between its first and its last row.
  const auto sa = reinterpret_cast<uintptr_t>(SrcRow(Src, SrcPitch, SrcRect.Top, SrcRect.Left));
  const auto sb = reinterpret_cast<uintptr_t>(SrcRow(Src, SrcPitch, SrcRect.Bottom - 1, SrcRect.Left));
  const auto da = reinterpret_cast<uintptr_t>(DstRow(Dst, DstPitch, DstY, DstX));
  const auto db = reinterpret_cast<uintptr_t>(DstRow(Dst, DstPitch, DstY + h - 1, DstX));
  const uintptr_t bytes = static_cast<uintptr_t>(w) * sizeof(uint16_t);
  if (std::max(da, db) + bytes > std::min(sa, sb) && std::max(sa, sb) + bytes > std::min(da, db)) {
    for (int32_t j = 0; j < h; ++j)
      CopyPixelRow(DstRow(Dst, DstPitch, DstY + j, DstX), SrcRow(Src, SrcPitch, SrcRect.Top + j, SrcRect.Left),
                   static_cast<size_t>(w));
    return;
  }
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { CopyApart(d, s, n); });
}

VD_PIXEL_KERNEL void BlitKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                                uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               for (int32_t i = 0; i < w; ++i) {
                 uint16_t sv = s[i];
                 d[i] = sv == Key ? d[i] : sv;
               }
             });
}

VD_PIXEL_KERNEL void BlitKey565To555(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                     int32_t DstY, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  uint16_t key555 = Rgb565To555(Key);
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [key555](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               for (int32_t i = 0; i < w; ++i) {
                 uint16_t sv = Rgb565To555(s[i]);
                 d[i] = sv == key555 ? d[i] : sv;
               }
             });
}

VD_PIXEL_KERNEL void BlitAddKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                                   uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               for (int32_t i = 0; i < w; ++i) {
                 uint16_t sv = s[i], dv = d[i];
                 uint16_t v = AddSat(sv, dv);
                 d[i] = sv == Key ? dv : v;
               }
             });
}

VD_PIXEL_KERNEL void BlitTintKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                    int32_t DstY, uint16_t Key, uint16_t Tint, int32_t SrcPitch, int32_t DstPitch) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key, Tint](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               for (int32_t i = 0; i < w; ++i) {
                 uint16_t sv = s[i];
                 uint16_t v = AddSat(sv, Tint);
                 d[i] = sv == Key ? d[i] : v;
               }
             });
}

VD_PIXEL_KERNEL void BlitScaledKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                      int32_t DstY, uint16_t Factor, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  uint16_t f = Min16(Factor, 256);
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key, f](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               for (int32_t i = 0; i < w; ++i) {
                 uint16_t sv = s[i];
                 // With f at most 256 every product fits 16 bits.
                 uint16_t r = MinSmall(31, static_cast<uint16_t>(static_cast<uint16_t>(R5(sv) * f) >> 6));
                 uint16_t g = MinSmall(63, static_cast<uint16_t>(static_cast<uint16_t>(G6(sv) * f) >> 6));
                 uint16_t b = MinSmall(31, static_cast<uint16_t>(static_cast<uint16_t>(B5(sv) * f) >> 6));
                 uint16_t v = Pack565(r, g, b);
                 d[i] = sv == Key ? d[i] : v;
               }
             });
}

namespace {

inline uint16_t AlphaKeyPixel(uint16_t sv, uint16_t dv, uint16_t a, uint16_t Key) {
  uint16_t v =
      Pack565(AlphaChannel(R5(sv), R5(dv), a), AlphaChannel(G6(sv), G6(dv), a), AlphaChannel(B5(sv), B5(dv), a));
  return sv == Key ? dv : v;
}

// Sixteen pixels at a time: the same lane arithmetic as AlphaChannel, written
// on whole vectors so that a row of a figure's width (80 pixels or so) is a
// few full vector steps instead of a vector loop with a scalar tail.
using TPixels16 = uint16_t __attribute__((vector_size(32)));

// Vectors go by reference, results through a reference too: passing them by
// value would depend on the vector unit a clone is compiled for.
inline void AlphaChannels16(const TPixels16& x, const TPixels16& y, const TPixels16& a, const TPixels16& aQuarter,
                            TPixels16& Out) {
  const TPixels16 biased = x - y + 64;
  Out = y + ((biased * a) >> 8) - aQuarter;
}

inline void AlphaKeyPixels16(const TPixels16& sv, const TPixels16& dv, const TPixels16& a, const TPixels16& aQuarter,
                             const TPixels16& key, TPixels16& Out) {
  TPixels16 r, g, b;
  AlphaChannels16(sv >> 11, dv >> 11, a, aQuarter, r);
  AlphaChannels16((sv >> 5) & 63, (dv >> 5) & 63, a, aQuarter, g);
  AlphaChannels16(sv & 31, dv & 31, a, aQuarter, b);
  Out = sv == key ? dv : (r << 11) | (g << 5) | b;
}

#ifdef VD_X86_VECTOR
// The same words with fewer operations, for Alpha below 256: a channel's
// (biased x A) shr 8 is the high half of biased x (A shl 8), one multiply
// instead of a multiply and a shift; green stays in its place in the pixel
// (biased shl 5 times A shl 3), so it is neither taken out nor put back.
struct TAlphaConstants {
  __m256i AHigh, AGreen, Quarter, GreenQuarter, Key;
};

inline __attribute__((target("avx2"))) __m256i AlphaKeyPixelsAvx2(__m256i sv, __m256i dv, const TAlphaConstants& c) {
  const __m256i bias = _mm256_set1_epi16(64), greenBias = _mm256_set1_epi16(64 << 5);
  const __m256i greenBits = _mm256_set1_epi16(0x07E0), blueBits = _mm256_set1_epi16(31);
  const __m256i yr = _mm256_srli_epi16(dv, 11);
  __m256i r = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_sub_epi16(_mm256_srli_epi16(sv, 11), yr), bias), c.AHigh);
  r = _mm256_slli_epi16(_mm256_sub_epi16(_mm256_add_epi16(yr, r), c.Quarter), 11);
  const __m256i yg = _mm256_and_si256(dv, greenBits);
  __m256i g =
      _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_sub_epi16(_mm256_and_si256(sv, greenBits), yg), greenBias), c.AGreen);
  g = _mm256_sub_epi16(_mm256_add_epi16(yg, _mm256_slli_epi16(g, 5)), c.GreenQuarter);
  const __m256i yb = _mm256_and_si256(dv, blueBits);
  __m256i b = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_sub_epi16(_mm256_and_si256(sv, blueBits), yb), bias), c.AHigh);
  b = _mm256_sub_epi16(_mm256_add_epi16(yb, b), c.Quarter);
  return _mm256_blendv_epi8(_mm256_or_si256(_mm256_or_si256(r, g), b), dv, _mm256_cmpeq_epi16(sv, c.Key));
}

// Rows of at least 16 pixels whose source and target lie apart; A below 256.
__attribute__((target("avx2"))) void AlphaKeyRowsAvx2(const uint16_t* Src, uint16_t* Dst, const TRect& R, int32_t DstX,
                                                      int32_t DstY, uint16_t A, uint16_t Key, int32_t SrcPitch,
                                                      int32_t DstPitch) {
  const TAlphaConstants c{_mm256_set1_epi16(static_cast<short>(A << 8)), _mm256_set1_epi16(static_cast<short>(A << 3)),
                          _mm256_set1_epi16(static_cast<short>(A >> 2)),
                          _mm256_set1_epi16(static_cast<short>((A >> 2) << 5)),
                          _mm256_set1_epi16(static_cast<short>(Key))};
  const int32_t w = R.Right - R.Left, h = R.Bottom - R.Top;
  for (int32_t j = 0; j < h; ++j) {
    const uint16_t* s = SrcRow(Src, SrcPitch, R.Top + j, R.Left);
    uint16_t* d = DstRow(Dst, DstPitch, DstY + j, DstX);
    // As in the plain kernel: the last sixteen first, stored last.
    const __m256i last = AlphaKeyPixelsAvx2(Load256(s + w - 16), Load256(d + w - 16), c);
    for (int32_t i = 0; i < w - 16; i += 16) Store256(d + i, AlphaKeyPixelsAvx2(Load256(s + i), Load256(d + i), c));
    Store256(d + w - 16, last);
  }
}
#endif

}  // namespace

VD_PIXEL_KERNEL void BlitAlphaKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                     int32_t DstY, uint16_t Alpha, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  uint16_t a = Min16(Alpha, 256);
  const int32_t w = SrcRect.Right - SrcRect.Left, h = SrcRect.Bottom - SrcRect.Top;
  if (w <= 0 || h <= 0) return;
  // A picture blended onto itself (the spans of its rows and of the target's
  // rows meet) goes pixel by pixel, in order.
  const auto* srcFirst = reinterpret_cast<const uint8_t*>(SrcRow(Src, SrcPitch, SrcRect.Top, SrcRect.Left));
  const auto* srcEnd = reinterpret_cast<const uint8_t*>(SrcRow(Src, SrcPitch, SrcRect.Bottom - 1, SrcRect.Left) + w);
  const auto* dstFirst = reinterpret_cast<const uint8_t*>(DstRow(Dst, DstPitch, DstY, DstX));
  const auto* dstEnd = reinterpret_cast<const uint8_t*>(DstRow(Dst, DstPitch, DstY + h - 1, DstX) + w);
  const bool apart = srcEnd <= dstFirst || dstEnd <= srcFirst || SrcPitch < 0 || DstPitch < 0;
  if (w < 16 || !apart) {
    ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
               [Key, a](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
                 for (int32_t i = 0; i < w; ++i) d[i] = AlphaKeyPixel(s[i], d[i], a, Key);
               });
    return;
  }
#ifdef VD_X86_VECTOR
  if (a < 256 && ChosenVectorKernel() != VectorKernel::Plain) {
    AlphaKeyRowsAvx2(Src, Dst, SrcRect, DstX, DstY, a, Key, SrcPitch, DstPitch);
    return;
  }
#endif
  const TPixels16 av = a - TPixels16{}, quarter = static_cast<uint16_t>(a >> 2) - TPixels16{}, key = Key - TPixels16{};
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               // The last sixteen pixels are blended first from the target as
               // it was and stored last: the steps before may overlap them, and
               // a pixel blended twice from the same target gives the same value.
               TPixels16 ls, ld;
               std::memcpy(&ls, s + w - 16, sizeof ls);
               std::memcpy(&ld, d + w - 16, sizeof ld);
               TPixels16 last;
               AlphaKeyPixels16(ls, ld, av, quarter, key, last);
               for (int32_t i = 0; i < w - 16; i += 16) {
                 TPixels16 sv, dv;
                 std::memcpy(&sv, s + i, sizeof sv);
                 std::memcpy(&dv, d + i, sizeof dv);
                 TPixels16 v;
                 AlphaKeyPixels16(sv, dv, av, quarter, key, v);
                 std::memcpy(d + i, &v, sizeof v);
               }
               std::memcpy(d + w - 16, &last, sizeof last);
             });
}

VD_PIXEL_KERNEL void BlitCheckerKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                       int32_t DstY, uint16_t Key, int32_t SrcPitch, int32_t DstPitch, int32_t Phase) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key, Phase](const uint16_t* s, uint16_t* d, int32_t w, int32_t j) {
               for (int32_t i = (j + Phase) & 1; i < w; i += 2) {
                 uint16_t sv = s[i];
                 d[i] = sv == Key ? d[i] : sv;
               }
             });
}

VD_PIXEL_KERNEL void BlitCheckerTintKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                           int32_t DstY, uint16_t Key, uint16_t Tint, int32_t SrcPitch,
                                           int32_t DstPitch, int32_t Phase) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key, Tint, Phase](const uint16_t* s, uint16_t* d, int32_t w, int32_t j) {
               for (int32_t i = (j + Phase) & 1; i < w; i += 2) {
                 uint16_t sv = s[i];
                 uint16_t v = AddSat(sv, Tint);
                 d[i] = sv == Key ? d[i] : v;
               }
             });
}

VD_PIXEL_KERNEL void BlitMax565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX, int32_t DstY,
                                int32_t SrcPitch, int32_t DstPitch) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch, [](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
    for (int32_t i = 0; i < w; ++i) {
      auto sv = static_cast<int16_t>(s[i]), dv = static_cast<int16_t>(d[i]);
      d[i] = static_cast<uint16_t>(std::max(sv, dv));
    }
  });
}

VD_PIXEL_KERNEL void BlitMaxDoubled565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                       int32_t DstY, int32_t SrcPitch, int32_t DstPitch) {
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch, [](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
    for (int32_t i = 0; i < w; ++i) {
      auto sv = static_cast<int16_t>(static_cast<uint16_t>(s[i] << 1)), dv = static_cast<int16_t>(d[i]);
      d[i] = static_cast<uint16_t>(std::max(sv, dv));
    }
  });
}

void FillRows800(uint16_t* Dst, uint16_t Colour, int32_t Rows) {
  if (Rows <= 0) return;
  std::fill_n(Dst, int64_t{Rows} * kFullRowPixels, Colour);
}

void FillDiagonalRows800(uint16_t* Dst, int32_t V, int32_t Rows) {
  auto v = static_cast<uint16_t>(V), h = static_cast<uint16_t>(V / 2);
  const uint16_t pattern[4] = {v, h, h, 0};
  for (int32_t y = 0; y < Rows; ++y) {
    uint16_t* d = Dst + int64_t{y} * kFullRowPixels;
    // Rotated right by y mod 4: pixel i takes pattern[(i - y) mod 4].
    uint16_t rotated[4];
    for (int32_t k = 0; k < 4; ++k) rotated[k] = pattern[(k - y % 4 + 4) & 3];
    for (int32_t i = 0; i < kFullRowPixels; ++i) d[i] = rotated[i & 3];
  }
}

namespace {

// Factors are cut to 10 bits so that every product fits a 16-bit lane; up to
// 256 (four times brighter) the results are exact.
constexpr uint16_t kMaxShadeFactor = 1023;
// The factor that keeps a channel as it is.
constexpr uint16_t kUnchangedFactor = 64;

// Pixels First .. Last - 1 of one row of the shading, one at a time; To555
// drops the lowest green bit on the way out. The vector kernels below give
// the same words.
template <bool To555>
inline void ShadeRow(const uint16_t* s, uint16_t* d, const uint16_t* factors, int32_t First, int32_t Last, uint16_t rt,
                     uint16_t gt, uint16_t bt) {
  for (int32_t i = First; i < Last; ++i) {
    uint16_t sv = s[i];
    uint16_t f = Min16(factors[i], kMaxShadeFactor);
    uint16_t rp = static_cast<uint16_t>(R5(sv) * f), gp = static_cast<uint16_t>(G6(sv) * f),
             bp = static_cast<uint16_t>(B5(sv) * f);
    uint16_t r = MinSmall(31, static_cast<uint16_t>((rp >> 6) + rt));
    uint16_t b = MinSmall(31, static_cast<uint16_t>((bp >> 6) + bt));
    if constexpr (To555) {
      uint16_t g = MinSmall(31, static_cast<uint16_t>((gp >> 7) + gt));
      d[i] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    } else {
      uint16_t g = MinSmall(63, static_cast<uint16_t>((gp >> 6) + gt));
      d[i] = Pack565(r, g, b);
    }
  }
}

// A row whose factors all keep their pixels: without a tint it is a copy.
inline bool RowUnchanged(const uint16_t* factors) {
  uint16_t differs = 0;
  for (int32_t i = 0; i < kFullRowPixels; ++i) differs |= static_cast<uint16_t>(factors[i] ^ kUnchangedFactor);
  return differs == 0;
}

#ifdef VD_X86_VECTOR

// The vector kernels give ShadeRow's words with fewer operations a pixel:
// each channel is scaled by one high-half multiply, and the tint and the
// saturation are one saturating add or subtract against a bias that puts the
// channel's limit at the end of the word's range.
// - Red: (R shl 11) x f div 65536 is R x f div 32, twice the scaled channel;
//   adding 2 x tint + 0xFFC0 with saturation leaves min(that, 63) + 0xFFC0,
//   whose shift by 10 puts min(scaled + tint, 31) in bits 11-15 (the bias
//   falls off the top) over one spare bit; bits 0-10 are then set to ones.
// - Green and blue are taken from the pixel shifted left by 5 and multiplied
//   by f shl 5: green gives G x f div 2 (32 times the scaled channel), blue
//   B x f div 64. Subtracting them with saturation from 2047 - 32 x tint and
//   31 - tint gives what each lacks to its limit: for green, masked to bits
//   5-10, 0x7E0 - (the green result shl 5); for blue 31 - the blue result.
// - The pixel is the red word less both complements: the ones below red
//   absorb them without a borrow.
// For 5-5-5 the red word and green's complement are halved (green's scale is
// then 64 times the 5-bit channel, its tint counted 64 times).
// The pixels go out with plain stores: the surface is drawn on and read
// again in the same frame (the overlay, the windows, the cursor, the
// present), and one screen of it stays in the cache, where a streaming store
// would send it to memory only to have it read back. With CopyUnchanged (no
// tint), a group of pixels whose factors are all 64 is copied as it is.
// One call does every row, so the constants are set up once.
#define VD_SHADE_ROWS_BODY(W, LOADU, STOREU, SET1, MINU, MULHI, AND, OR, ADD, SUB, ADDS, SUBS, SLLI, SRLI, ALL64) \
  const auto maxFactor = SET1(static_cast<short>(kMaxShadeFactor));                                               \
  const auto redBits = SET1(static_cast<short>(0xF800));                                                          \
  const auto greenBits = SET1(static_cast<short>(0xFC00));                                                        \
  const auto blueBits = SET1(static_cast<short>(0x03E0));                                                         \
  const auto lowOnes = SET1(0x07FF);                                                                              \
  const auto greenOut = SET1(static_cast<short>(To555 ? 0x03E0 : 0x07E0));                                        \
  const auto redTint = SET1(static_cast<short>(2 * rt + 0xFFC0));                                                 \
  const auto greenRoom = SET1(static_cast<short>(2047 - (To555 ? 64 : 32) * gt));                                 \
  const auto blueRoom = SET1(static_cast<short>(31 - bt));                                                        \
  for (int32_t y = 0; y < Rows; ++y) {                                                                            \
    const uint16_t* s = Src + int64_t{y} * kFullRowPixels;                                                        \
    const uint16_t* factors = Factors + int64_t{y} * kFullRowPixels;                                              \
    uint16_t* d = DstRow(Dst, DstPitch, y, 0);                                                                    \
    int32_t i = 0;                                                                                                \
    for (; i + (W) <= kFullRowPixels; i += (W)) {                                                                 \
      const auto sv = LOADU(s + i), fv = LOADU(factors + i);                                                      \
      if (CopyUnchanged && ALL64(fv)) {                                                                           \
        STOREU(d + i, sv);                                                                                        \
        continue;                                                                                                 \
      }                                                                                                           \
      const auto f = MINU(fv, maxFactor);                                                                         \
      const auto f32 = SLLI(f, 5), t = SLLI(sv, 5);                                                               \
      auto r = OR(SLLI(ADDS(MULHI(AND(sv, redBits), f), redTint), 10), lowOnes);                                  \
      auto g = SUBS(greenRoom, MULHI(AND(t, greenBits), f32));                                                    \
      const auto b = SUBS(blueRoom, MULHI(AND(t, blueBits), f32));                                                \
      if constexpr (To555) {                                                                                      \
        r = SRLI(r, 1);                                                                                           \
        g = SRLI(g, 1);                                                                                           \
      }                                                                                                           \
      STOREU(d + i, SUB(r, ADD(AND(g, greenOut), b)));                                                            \
    }                                                                                                             \
    ShadeRow<To555>(s, d, factors, i, kFullRowPixels, rt, gt, bt);                                                \
  }

inline __attribute__((target("avx512f,avx512bw"))) __m512i Load512(const uint16_t* p) {
  return _mm512_loadu_si512(p);
}
inline __attribute__((target("avx512f,avx512bw"))) void Store512(uint16_t* p, __m512i v) {
  _mm512_storeu_si512(p, v);
}
inline __attribute__((target("avx512f,avx512bw"))) bool All64x32(__m512i v) {
  return _mm512_cmpeq_epi16_mask(v, _mm512_set1_epi16(kUnchangedFactor)) == 0xFFFFFFFFu;
}
inline __attribute__((target("avx2"))) bool All64x16(__m256i v) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi16(v, _mm256_set1_epi16(kUnchangedFactor))) == -1;
}

template <bool To555>
__attribute__((target("avx512f,avx512bw"))) void ShadeRowsAvx512(const uint16_t* Src, uint16_t* Dst,
                                                                 const uint16_t* Factors, uint16_t rt, uint16_t gt,
                                                                 uint16_t bt, bool CopyUnchanged, int32_t Rows,
                                                                 int32_t DstPitch) {
  VD_SHADE_ROWS_BODY(32, Load512, Store512, _mm512_set1_epi16, _mm512_min_epu16, _mm512_mulhi_epu16, _mm512_and_si512,
                     _mm512_or_si512, _mm512_add_epi16, _mm512_sub_epi16, _mm512_adds_epu16, _mm512_subs_epu16,
                     _mm512_slli_epi16, _mm512_srli_epi16, All64x32)
}

template <bool To555>
__attribute__((target("avx2"))) void ShadeRowsAvx2(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors,
                                                   uint16_t rt, uint16_t gt, uint16_t bt, bool CopyUnchanged,
                                                   int32_t Rows, int32_t DstPitch) {
  VD_SHADE_ROWS_BODY(16, Load256, Store256, _mm256_set1_epi16, _mm256_min_epu16, _mm256_mulhi_epu16, _mm256_and_si256,
                     _mm256_or_si256, _mm256_add_epi16, _mm256_sub_epi16, _mm256_adds_epu16, _mm256_subs_epu16,
                     _mm256_slli_epi16, _mm256_srli_epi16, All64x16)
}
#undef VD_SHADE_ROWS_BODY
#endif

template <bool To555>
void ShadeRows(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t rt, uint16_t gt, uint16_t bt,
               bool CopyUnchanged, int32_t Rows, int32_t DstPitch) {
  switch (ChosenVectorKernel()) {
#ifdef VD_X86_VECTOR
    case VectorKernel::Avx512:
      ShadeRowsAvx512<To555>(Src, Dst, Factors, rt, gt, bt, CopyUnchanged, Rows, DstPitch);
      return;
    case VectorKernel::Avx2:
      ShadeRowsAvx2<To555>(Src, Dst, Factors, rt, gt, bt, CopyUnchanged, Rows, DstPitch);
      return;
#endif
    default:
      break;
  }
  for (int32_t y = 0; y < Rows; ++y) {
    const uint16_t* s = Src + int64_t{y} * kFullRowPixels;
    const uint16_t* f = Factors + int64_t{y} * kFullRowPixels;
    uint16_t* d = DstRow(Dst, DstPitch, y, 0);
    if (CopyUnchanged && RowUnchanged(f))
      std::memcpy(d, s, kFullRowPixels * sizeof(uint16_t));
    else
      ShadeRow<To555>(s, d, f, 0, kFullRowPixels, rt, gt, bt);
  }
}

}  // namespace

void ShadeRows800(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t Tint, int32_t Rows,
                  int32_t DstPitch) {
  // Factor 64 without a tint keeps every pixel: such rows are copied.
  ShadeRows<false>(Src, Dst, Factors, R5(Tint), G6(Tint), B5(Tint), Tint == 0, Rows, DstPitch);
}

void ShadeRows800To555(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t Tint, int32_t Rows,
                       int32_t DstPitch) {
  ShadeRows<true>(Src, Dst, Factors, R5(Tint), static_cast<uint16_t>(G6(Tint) >> 1), B5(Tint), false, Rows, DstPitch);
}
