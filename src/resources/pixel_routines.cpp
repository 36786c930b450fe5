#include "resources/pixel_routines.h"

#include <algorithm>
#include <cstring>

// The loops are written one pixel at a time with branch-free selects so that
// the compiler turns them into vector code; every intermediate fits a 16-bit
// lane. Each routine is also compiled for the wider vector units, and the
// widest one the processor has is chosen when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VD_PIXEL_KERNEL __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VD_PIXEL_KERNEL
#endif

namespace {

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

VD_PIXEL_KERNEL void BlitAlphaKey565(const uint16_t* Src, uint16_t* Dst, const TRect& SrcRect, int32_t DstX,
                                     int32_t DstY, uint16_t Alpha, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  uint16_t a = Min16(Alpha, 256);
  ForEachRow(Src, Dst, SrcRect, DstX, DstY, SrcPitch, DstPitch,
             [Key, a](const uint16_t* s, uint16_t* d, int32_t w, int32_t) {
               for (int32_t i = 0; i < w; ++i) {
                 uint16_t sv = s[i], dv = d[i];
                 uint16_t v = Pack565(AlphaChannel(R5(sv), R5(dv), a), AlphaChannel(G6(sv), G6(dv), a),
                                      AlphaChannel(B5(sv), B5(dv), a));
                 d[i] = sv == Key ? dv : v;
               }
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

// One row of the shading; To555 drops the lowest green bit on the way out.
template <bool To555>
inline void ShadeRow(const uint16_t* s, uint16_t* d, const uint16_t* factors, uint16_t rt, uint16_t gt, uint16_t bt) {
  for (int32_t i = 0; i < kFullRowPixels; ++i) {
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

}  // namespace

VD_PIXEL_KERNEL void ShadeRows800(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t Tint,
                                  int32_t Rows, int32_t DstPitch) {
  for (int32_t y = 0; y < Rows; ++y)
    ShadeRow<false>(Src + int64_t{y} * kFullRowPixels, DstRow(Dst, DstPitch, y, 0),
                    Factors + int64_t{y} * kFullRowPixels, R5(Tint), G6(Tint), B5(Tint));
}

VD_PIXEL_KERNEL void ShadeRows800To555(const uint16_t* Src, uint16_t* Dst, const uint16_t* Factors, uint16_t Tint,
                                       int32_t Rows, int32_t DstPitch) {
  for (int32_t y = 0; y < Rows; ++y)
    ShadeRow<true>(Src + int64_t{y} * kFullRowPixels, DstRow(Dst, DstPitch, y, 0),
                   Factors + int64_t{y} * kFullRowPixels, R5(Tint), static_cast<uint16_t>(G6(Tint) >> 1), B5(Tint));
}
