#include "text/glyph_blit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "resources/plain_pic.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define VD_GLYPH_VECTOR 1
#endif

namespace {

// Bits First .. Last - 1.
inline uint32_t GlyphColumnBits(int32_t First, int32_t Last) {
  const uint32_t upTo = Last >= 32 ? ~uint32_t{0} : (uint32_t{1} << Last) - 1;
  return upTo & ~((uint32_t{1} << First) - 1);
}

// One row's masked pixels, run by run.
inline void BlitGlyphRowRuns(const uint16_t* s, uint16_t* d, uint32_t m) {
  while (m != 0) {
    const int32_t c = std::countr_zero(m);
    const int32_t n = std::countr_one(m >> c);
    for (int32_t k = c; k < c + n; ++k) d[k] = s[k];
    m &= n >= 32 ? 0 : ~(((uint32_t{1} << n) - 1) << c);
  }
}

#ifdef VD_GLYPH_VECTOR
// Sixteen pixels: d := s where bit i of Bits is set, d elsewhere. The lane
// masks come from the bits themselves, and both words are read and the
// blend written whole, which the vector unit does faster than masked stores.
__attribute__((target("avx2"))) inline void BlendGlyph16(uint16_t* d, const uint16_t* s, uint32_t Bits) {
  const __m256i lanes = _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384,
                                          static_cast<short>(0x8000));
  const __m256i bits = _mm256_set1_epi16(static_cast<short>(Bits & 0xFFFF));
  const __m256i take = _mm256_cmpeq_epi16(_mm256_and_si256(bits, lanes), lanes);
  const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  const __m256i to = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_blendv_epi8(to, from, take));
}
// The same for eight pixels.
__attribute__((target("avx2"))) inline void BlendGlyph8(uint16_t* d, const uint16_t* s, uint32_t Bits) {
  const __m128i lanes = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
  const __m128i bits = _mm_set1_epi16(static_cast<short>(Bits & 0xFF));
  const __m128i take = _mm_cmpeq_epi16(_mm_and_si128(bits, lanes), lanes);
  const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_blendv_epi8(to, from, take));
}

// A row of W (up to 32) pixels as two blends that overlap in the middle: the
// second reads what the first wrote, so the overlap ends the same. Nothing
// outside the row's W pixels is read or written.
__attribute__((target("avx2"))) void BlitGlyphRowsAvx2(const uint16_t* Pixels, int32_t PitchWords,
                                                       const uint32_t* Masks, uint32_t Clip, int32_t c0, int32_t c1,
                                                       int32_t r0, int32_t r1, Tvr_PlainPic& Dst, int32_t X,
                                                       int32_t Y) {
  const int32_t w = c1 - c0;
  // Read once: the vector stores may alias anything, which would have the
  // picture's fields read again at every row.
  uint8_t* dstBytes = reinterpret_cast<uint8_t*>(Dst.Pixels);
  const int64_t dstPitch = Dst.Pitch;
  for (int32_t r = r0; r < r1; ++r) {
    const uint32_t m = ((Masks ? Masks[r] : ~uint32_t{0}) & Clip) >> c0;
    if (m == 0) continue;
    const uint16_t* s = Pixels + int64_t{r} * PitchWords + c0;
    uint16_t* d = reinterpret_cast<uint16_t*>(dstBytes + (int64_t{Y} + r) * dstPitch) + (X + c0);
    if (w >= 16) {
      BlendGlyph16(d, s, m);
      if (w > 16) BlendGlyph16(d + (w - 16), s + (w - 16), m >> (w - 16));
    } else if (w >= 8) {
      BlendGlyph8(d, s, m);
      if (w > 8) BlendGlyph8(d + (w - 8), s + (w - 8), m >> (w - 8));
    } else {
      BlitGlyphRowRuns(s, d, m);
    }
  }
}

bool GlyphVectorUnit() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
  }();
  return has;
}
#endif

}  // namespace

void MakeGlyphMask(const uint16_t* Pixels, int32_t PitchWords, int32_t Cols, int32_t Rows, uint16_t Key,
                   TGlyphMask& Mask) {
  Mask.Rows.fill(0);
  Mask.Key = Key;
  for (int32_t r = 0; r < Rows && r < kGlyphCellMaxSide; ++r) {
    const uint16_t* s = Pixels + int64_t{r} * PitchWords;
    uint32_t m = 0;
    for (int32_t c = 0; c < Cols && c < kGlyphCellMaxSide; ++c) m |= s[c] != Key ? uint32_t{1} << c : 0;
    Mask.Rows[static_cast<size_t>(r)] = m;
  }
}

void BlitGlyphCell(const uint16_t* Pixels, int32_t PitchWords, int32_t Cols, int32_t Rows, const TGlyphMask* Mask,
                   Tvr_PlainPic& Dst, int32_t X, int32_t Y) {
  if (!Dst.Pixels) throw std::runtime_error("memory not load");
  Cols = std::min(Cols, kGlyphCellMaxSide);
  Rows = std::min(Rows, kGlyphCellMaxSide);
  const auto c0 = static_cast<int32_t>(std::max<int64_t>(0, -int64_t{X}));
  const auto r0 = static_cast<int32_t>(std::max<int64_t>(0, -int64_t{Y}));
  const auto c1 = static_cast<int32_t>(std::min<int64_t>(Cols, int64_t{Dst.Width} - X));
  const auto r1 = static_cast<int32_t>(std::min<int64_t>(Rows, int64_t{Dst.Height} - Y));
  if (c1 <= c0 || r1 <= r0) return;
  const uint32_t clip = GlyphColumnBits(c0, c1);
  const uint32_t* masks = Mask ? Mask->Rows.data() : nullptr;
#ifdef VD_GLYPH_VECTOR
  if (GlyphVectorUnit()) {
    BlitGlyphRowsAvx2(Pixels, PitchWords, masks, clip, c0, c1, r0, r1, Dst, X, Y);
    return;
  }
#endif
  for (int32_t r = r0; r < r1; ++r) {
    const uint16_t* s = Pixels + int64_t{r} * PitchWords + c0;
    uint16_t* d = Dst.Row(Y + r) + (X + c0);
    if (!masks)
      std::memcpy(d, s, static_cast<size_t>(c1 - c0) * sizeof(uint16_t));
    else
      BlitGlyphRowRuns(s, d, (masks[r] & clip) >> c0);
  }
}
