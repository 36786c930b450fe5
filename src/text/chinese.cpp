#include "text/chinese.h"

#include <algorithm>

#include "resources/pixel_routines.h"
#include "text/gb_big5.h"
#include "text/glyph_blit.h"
#include "text/glyph_tables.h"

std::array<int32_t, gcCount> GlyphCacheCapacity{};
std::array<std::unique_ptr<Tvr_PlainPic>, gcCount> GlyphSurfaces;
Tvr_Chinese* vr_Chinese = nullptr;

namespace {

// Counts the glyph surfaces made and freed: a slot's cell on a surface made
// after its tile was uploaded holds nothing of it.
uint32_t GlyphSurfaceGeneration = 0;
// Per cache and slot, the uploads into that slot's cell of the glyph surface
// since the surfaces were made, by whichever renderer: a cell's row masks are
// good while this count and the generation are those they were made for.
std::array<std::vector<uint32_t>, gcCount> GlyphCellUploads;

uint32_t& GlyphCellUploadCount(int kind, int32_t slot) {
  std::vector<uint32_t>& counts = GlyphCellUploads[static_cast<size_t>(kind)];
  if (static_cast<size_t>(slot) >= counts.size()) counts.resize(static_cast<size_t>(slot) + 1, 0);
  return counts[static_cast<size_t>(slot)];
}

constexpr int32_t kTilesPerRow = 20;
constexpr int32_t kPlane2Key = 20000;  // cache code of plane-2 glyph 0
constexpr size_t kMaxTextBytes = 0xFFFF;

// Where a cache's glyphs come from and how they are laid out.
struct CacheShape {
  int32_t tileW, tileH;
  int32_t cellW, cellH;  // blit cell of styles 0 and 2; style 1 is wider by `outlineExtra`
  int32_t outlineExtra;
  int32_t backW, backH;    // back-colour cell of style 0
  int32_t rows, cols;      // pixels of the rendered glyph
  bool fullWidth, from24;  // which bitmap: double-byte or single-byte, 24- or 16-pixel table
  const uint8_t* rowMap;   // stretching of the 16-pixel bitmaps to 20 pixels, else null
  const uint8_t* colMap;
};

constexpr uint8_t kRowMap20[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
constexpr uint8_t kHalfColMap20[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
constexpr uint8_t kFullColMap20[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

// The half-width 24-pixel glyph is rendered over all 16 columns of its rows;
// its cell shows the left 12 (13 outlined).
constexpr CacheShape kShapes[gcCount] = {
    {10, 17, 8, 15, 1, 8, 15, 15, 8, false, false, nullptr, nullptr},
    {12, 21, 10, 19, 1, 10, 19, 19, 10, false, false, kRowMap20, kHalfColMap20},
    {18, 26, 12, 24, 1, 16, 24, 24, 16, false, true, nullptr, nullptr},
    {18, 17, 16, 15, 2, 16, 15, 15, 16, true, false, nullptr, nullptr},
    {22, 21, 20, 19, 2, 20, 19, 19, 20, true, false, kRowMap20, kFullColMap20},
    {26, 26, 24, 24, 2, 24, 24, 24, 24, true, true, nullptr, nullptr},
};

// Glyph surface heights at video-memory levels 0, 1, 2 and the capacities.
// The 20-pixel caches get room of their own at every level, so text of that
// size never runs past a cache.
constexpr int32_t kSurfaceW[gcCount] = {200, 240, 360, 360, 440, 520};
constexpr int32_t kSurfaceH[gcCount][3] = {{85, 85, 85},    {105, 105, 105}, {52, 78, 130},
                                           {306, 425, 680}, {420, 420, 420}, {52, 78, 312}};
constexpr int32_t kCapacity[gcCount][3] = {{100, 100, 100}, {100, 100, 100}, {40, 60, 100},
                                           {360, 500, 800}, {400, 400, 400}, {40, 60, 240}};

// A glyph's bitmap in the loaded tables; a glyph the tables do not hold (none
// loaded, or beyond the 24-pixel table's 13,867 double-byte glyphs) is blank.
struct Bitmap {
  const uint8_t* bits = nullptr;
  int32_t rowBytes = 0;
  bool Bit(int32_t r, int32_t c) const { return bits && (bits[r * rowBytes + (c >> 3)] & (0x80 >> (c & 7))); }
};

Bitmap GlyphBitmap(const CacheShape& shape, int32_t glyph) {
  Bitmap b;
  const std::vector<uint8_t>& table = shape.from24 ? Font24Table : Font16Table;
  size_t offset, size;
  if (shape.from24) {
    if (shape.fullWidth && glyph >= kFont24FullCount) return b;
    offset = shape.fullWidth ? kFont24FullBase + kFont24FullBytes * static_cast<size_t>(glyph)
                             : kFont24HalfBytes * static_cast<size_t>(glyph);
    size = shape.fullWidth ? kFont24FullBytes : kFont24HalfBytes;
    b.rowBytes = shape.fullWidth ? 3 : 2;
  } else {
    offset = shape.fullWidth ? kFont16FullBase + kFont16FullBytes * static_cast<size_t>(glyph)
                             : kFont16HalfBytes * static_cast<size_t>(glyph);
    size = shape.fullWidth ? kFont16FullBytes : kFont16HalfBytes;
    b.rowBytes = shape.fullWidth ? 2 : 1;
  }
  if (glyph < 0 || offset + size > table.size()) return b;
  b.bits = table.data() + offset;
  return b;
}

uint16_t OutlineFor(uint16_t fore) {
  switch (fore) {
    case 0xFFFF:
      return 0x8410;
    case 0xF800:
      return 0xA800;
    case 0x07E0:
      return 0x0540;
    case 0x001F:
      return 0x0015;
    case 0xF81F:
      return 0xA815;
    case 0xFD55:
      return 0xAD55;
    case 0xFFE0:
      return 0xAD60;
    case 0xFC00:
      return 0xAAA0;
    case 0x07FF:
      return 0x0575;
    case 0xC618:
      return 0x528A;
    case 0x8410:
      return 0x528A;
    default:
      return fore;
  }
}

uint16_t ClampColor(int32_t v) {
  return v < 0 || v > 0xFFFE ? 0xFFFF : static_cast<uint16_t>(v);
}

// Single-byte advance of a size and style.
int32_t Advance(int size, uint8_t style) {
  int32_t base = size == 16 ? 8 : size == 20 ? 10 : 12;
  return style == 1 ? base + 1 : base;
}

}  // namespace

int32_t VideoMemoryLevel(int64_t freeKb) {
  return freeKb > 6300 ? 2 : freeKb > 2400 ? 1 : 0;
}

void SetUpGlyphSurfaces(int32_t level) {
  ++GlyphSurfaceGeneration;
  for (auto& counts : GlyphCellUploads) counts.clear();
  level = std::clamp(level, 0, 2);
  for (int k = 0; k < gcCount; ++k) {
    GlyphCacheCapacity[k] = kCapacity[k][level];
    auto surface = std::make_unique<Tvr_PlainPic>(kSurfaceW[k], kSurfaceH[k][level]);
    std::fill_n(surface->Pixels, static_cast<size_t>(surface->Width) * surface->Height, uint16_t{0});
    surface->SetKeyEnabled(1);
    surface->SetKeyColor(0);
    GlyphSurfaces[k] = std::move(surface);
  }
}

void FreeGlyphSurfaces() {
  ++GlyphSurfaceGeneration;
  for (auto& counts : GlyphCellUploads) counts.clear();
  for (auto& s : GlyphSurfaces) s.reset();
}

Tvr_Chinese::Tvr_Chinese() {
  for (int k = 0; k < gcCount; ++k) {
    caches_[k] = std::make_unique<GlyphCache>(GlyphCacheCapacity[k], kShapes[k].tileW, kShapes[k].tileH);
    forms_[k].resize(static_cast<size_t>(caches_[k]->Capacity()));
  }
}

void Tvr_Chinese::SetColors(int32_t Fore, int32_t Back) {
  foreColor_ = ClampColor(Fore);
  backColor_ = ClampColor(Back);
  outlineColor_ = OutlineFor(foreColor_);
}


void Tvr_Chinese::RenderTile(GlyphCacheKind kind, int32_t glyph, Tvr_PlainPic& tile) {
  const CacheShape& s = kShapes[kind];
  const uint16_t fore = foreColor_, back = backColor_, outline = outlineColor_;
  auto px = [&tile](int32_t r, int32_t c) -> uint16_t& { return tile.Row(r)[c]; };

  uint16_t fill = style_ == 1 ? back : 0;
  for (int32_t r = 0; r < s.tileH; ++r) std::fill_n(tile.Row(r), s.tileW, fill);
  if (style_ != 1 && style_ != 2)
    for (int32_t r = 0; r < s.backH; ++r) std::fill_n(tile.Row(r), s.backW, back);

  Bitmap bits = GlyphBitmap(s, glyph);
  if (!bits.bits) return;
  // Bottom row first and right to left, so that no ring pixel lands on a
  // glyph pixel drawn earlier and every glyph pixel covers the rings under it.
  for (int32_t r = s.rows - 1; r >= 0; --r) {
    int32_t br = s.rowMap ? s.rowMap[r] : r;
    for (int32_t c = s.cols - 1; c >= 0; --c) {
      if (!bits.Bit(br, s.colMap ? s.colMap[c] : c)) continue;
      if (style_ == 2) {
        if (px(r + 1, c + 1) != fore) px(r + 1, c + 1) = kShadowColor;
      } else if (style_ == 1) {
        for (auto [dr, dc] : {std::pair{0, 1}, {1, 1}, {1, 0}})
          if (px(r + dr, c + dc) != fore) px(r + dr, c + dc) = outline;
        for (auto [dr, dc] : {std::pair{0, 2}, {1, 2}, {2, 2}, {2, 0}, {2, 1}})
          if (px(r + dr, c + dc) == 0) px(r + dr, c + dc) = kShadowColor;
      }
      px(r, c) = fore;
    }
  }
}

void Tvr_Chinese::UploadTile(GlyphCacheKind kind, int32_t slot) {
  Tvr_PlainPic* surface = GlyphSurfaces[kind].get();
  const GlyphCache& cache = *caches_[kind];
  if (!surface || !surface->Pixels || slot < 0 || slot >= cache.Capacity()) return;
  ++GlyphCellUploadCount(kind, slot);
  int32_t tw = cache.TileWidth(), th = cache.TileHeight();
  int32_t x = (slot % kTilesPerRow) * tw, y = (slot / kTilesPerRow) * th;
  // A slot outside its surface cannot be locked: the surface keeps its content.
  if (x + tw > surface->Width || y + th > surface->Height) return;
  const Tvr_PlainPic& tile = cache.Slot(slot).Tile;
  for (int32_t r = 0; r < th; ++r) {
    const uint16_t* src = tile.Row(r);
    uint16_t* dst = surface->Row(y + r) + x;
    if (Display555)
      for (int32_t c = 0; c < tw; ++c) dst[c] = Rgb565To555(src[c]);
    else
      std::copy_n(src, tw, dst);
  }
}


void Tvr_Chinese::DrawGlyph(GlyphCacheKind kind, uint16_t keyCode, int32_t glyph, int32_t x, int32_t y,
                            Tvr_PlainPic& dst, bool onPicture, bool transparent) {
  GlyphCache& cache = *caches_[kind];
  int32_t victim;
  int32_t slot = cache.Find(keyCode, style_, backColor_, foreColor_, FontSetFlag, victim);
  if (slot < 0) {
    if (victim < 0) return;  // a cache without capacity draws nothing
    slot = victim;
    cache.Assign(slot, keyCode, style_, backColor_, foreColor_, FontSetFlag);
    RenderTile(kind, glyph, cache.Slot(slot).Tile);
    ++forms_[kind][static_cast<size_t>(slot)].Version;
    UploadTile(kind, slot);
  }
  const CacheShape& s = kShapes[kind];
  int32_t cellW = s.cellW + (style_ == 1 ? s.outlineExtra : 0);
  TGlyphForms& forms = forms_[kind][static_cast<size_t>(slot)];
  // Keyed as the rectangle drawing would key: the mode against the source's switch.
  const uint8_t mode = transparent ? 1 : 0;
  if (onPicture) {
    Tvr_PlainPic& tile = cache.Slot(slot).Tile;
    if (transparent) tile.SetKeyColor(backColor_);
    if (!masks_) {
      dst.DrawPicRect(x, y, tile, Rect(0, 0, cellW, s.cellH), mode);
      return;
    }
    const bool keyed = (mode & tile.KeyEnabled) != 0;
    if (keyed && (forms.Picture.Source != forms.Version || forms.Picture.Key != tile.KeyColor)) {
      MakeGlyphMask(tile.Pixels, tile.Pitch / 2, tile.Width, tile.Height, tile.KeyColor, forms.Picture);
      forms.Picture.Source = forms.Version;
    }
    BlitGlyphCell(tile.Pixels, tile.Pitch / 2, std::min(cellW, tile.Width), std::min(s.cellH, tile.Height),
                  keyed ? &forms.Picture : nullptr, dst, x, y);
    return;
  }
  Tvr_PlainPic* surface = GlyphSurfaces[kind].get();
  if (!surface || !surface->Pixels) return;
  int32_t sx = (slot % kTilesPerRow) * cache.TileWidth(), sy = (slot / kTilesPerRow) * cache.TileHeight();
  if (sx + cellW > surface->Width || sy + s.cellH > surface->Height) return;
  if (!masks_) {
    dst.DrawPicRect(x, y, *surface, Bounds(sx, sy, cellW, s.cellH), mode);
    return;
  }
  const uint16_t* cell = surface->Row(sy) + sx;
  const bool keyed = (mode & surface->KeyEnabled) != 0;
  const uint64_t source = uint64_t{GlyphSurfaceGeneration} << 32 | GlyphCellUploadCount(kind, slot);
  if (keyed && (forms.Surface.Source != source || forms.Surface.Key != surface->KeyColor)) {
    MakeGlyphMask(cell, surface->Pitch / 2, std::min(cache.TileWidth(), surface->Width - sx),
                  std::min(cache.TileHeight(), surface->Height - sy), surface->KeyColor, forms.Surface);
    forms.Surface.Source = source;
  }
  BlitGlyphCell(cell, surface->Pitch / 2, cellW, s.cellH, keyed ? &forms.Surface : nullptr, dst, x, y);
}

namespace {

// Cache code and bitmap index of a double-byte glyph given by plane and index;
// false when it is no glyph.
bool FullGlyph(int32_t plane, int32_t index, uint16_t& key, int32_t& glyph) {
  if (plane == 2) {
    glyph = index + kGlyphPlane2Start;
    key = static_cast<uint16_t>(index + kPlane2Key);
  } else {
    glyph = index;
    key = static_cast<uint16_t>(index);
  }
  return index >= 0 && glyph <= kGlyphLast;
}

}  // namespace

void Tvr_Chinese::DrawHalf16(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Surface, bool Transparent) {
  DrawGlyph(gcHalf16, Code, Code, X, Y, Surface, false, Transparent);
}
void Tvr_Chinese::DrawHalf20(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Surface, bool Transparent) {
  DrawGlyph(gcHalf20, Code, Code, X, Y, Surface, false, Transparent);
}
void Tvr_Chinese::DrawHalf24(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Surface, bool Transparent) {
  DrawGlyph(gcHalf24, Code, Code, X, Y, Surface, false, Transparent);
}
void Tvr_Chinese::DrawPicHalf16(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Picture, bool Transparent) {
  DrawGlyph(gcHalf16, Code, Code, X, Y, Picture, true, Transparent);
}
void Tvr_Chinese::DrawPicHalf24(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Picture, bool Transparent) {
  DrawGlyph(gcHalf24, Code, Code, X, Y, Picture, true, Transparent);
}

void Tvr_Chinese::DrawFullGlyph(GlyphCacheKind kind, int32_t plane, int32_t x, int32_t y, int32_t index,
                                Tvr_PlainPic& dst, bool onPicture, bool transparent) {
  uint16_t key;
  int32_t glyph;
  if (FullGlyph(plane, index, key, glyph)) DrawGlyph(kind, key, glyph, x, y, dst, onPicture, transparent);
}
void Tvr_Chinese::DrawFull16(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Surface,
                             bool Transparent) {
  DrawFullGlyph(gcFull16, Plane, X, Y, Index, Surface, false, Transparent);
}
void Tvr_Chinese::DrawFull20(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Surface,
                             bool Transparent) {
  DrawFullGlyph(gcFull20, Plane, X, Y, Index, Surface, false, Transparent);
}
void Tvr_Chinese::DrawFull24(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Surface,
                             bool Transparent) {
  DrawFullGlyph(gcFull24, Plane, X, Y, Index, Surface, false, Transparent);
}
void Tvr_Chinese::DrawPicFull16(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Picture,
                                bool Transparent) {
  DrawFullGlyph(gcFull16, Plane, X, Y, Index, Picture, true, Transparent);
}
void Tvr_Chinese::DrawPicFull24(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Picture,
                                bool Transparent) {
  DrawFullGlyph(gcFull24, Plane, X, Y, Index, Picture, true, Transparent);
}

namespace {

// The one walk of drawing and measuring: a double-byte character of the GBK
// text (IsGBTextPair) takes two bytes and two cells whatever it is drawn as,
// so the bytes after it never shift; any other byte takes one of each.
size_t CharBytesAt(std::string_view text, size_t p) {
  return p + 1 < text.size() && IsGBTextPair(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(text[p + 1])) ? 2 : 1;
}

// What a double-byte character shows in its two cells.
enum class PairLook { Glyph, Unknown, Blanks };

// The glyph of a double-byte character through its Big5 code. A character
// without counterpart (0x2020) shows two blanks; one whose code has no glyph
// (the Big5 user-defined area, a value a top-up list made) and a GBK character
// that the table does not convert (it has no Big5 code at all, and its raw
// bytes would name an unrelated glyph) show one "?".
PairLook LookOfPair(uint8_t lead, uint8_t trail, int32_t& glyph) {
  int32_t index = GBConvertedIndex(lead, trail);
  if (index < 0) return PairLook::Unknown;
  uint16_t big5 = GBToBig5Table[static_cast<size_t>(index)];
  if (big5 == kNoCounterpart) return PairLook::Blanks;
  glyph = Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
  return glyph <= kGlyphLast ? PairLook::Glyph : PairLook::Unknown;
}

std::string_view DrawnPart(std::string_view text) {
  return text.substr(0, std::min(text.size(), kMaxTextBytes));
}

}  // namespace

int32_t Tvr_Chinese::DrawString(int size, bool onPicture, int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor,
                                int32_t BackColor, int32_t WrapWidth, int32_t LineHeight, std::string_view Text,
                                Tvr_PlainPic& dst, bool Transparent) {
  const uint16_t savedFore = foreColor_, savedBack = backColor_;
  const uint8_t savedStyle = style_;
  SetColors(ForeColor, BackColor);
  style_ = Style;

  // The glyph operations of the size: pictures come in 16 and 24 pixels.
  using HalfOp = void (Tvr_Chinese::*)(int32_t, int32_t, uint8_t, Tvr_PlainPic&, bool);
  using FullOp = void (Tvr_Chinese::*)(int32_t, int32_t, int32_t, int32_t, Tvr_PlainPic&, bool);
  HalfOp half;
  FullOp full;
  if (onPicture) {
    half = size == 16 ? &Tvr_Chinese::DrawPicHalf16 : &Tvr_Chinese::DrawPicHalf24;
    full = size == 16 ? &Tvr_Chinese::DrawPicFull16 : &Tvr_Chinese::DrawPicFull24;
  } else {
    half = size == 16 ? &Tvr_Chinese::DrawHalf16 : size == 20 ? &Tvr_Chinese::DrawHalf20 : &Tvr_Chinese::DrawHalf24;
    full = size == 16 ? &Tvr_Chinese::DrawFull16 : size == 20 ? &Tvr_Chinese::DrawFull20 : &Tvr_Chinese::DrawFull24;
  }
  const int32_t a = Advance(size, Style);
  const std::string_view text = DrawnPart(Text);
  int32_t x = X, y = Y;
  auto drawHalf = [&](uint8_t code, int32_t at) { (this->*half)(at, y, code, dst, Transparent); };

  for (size_t p = 0, n; p < text.size(); p += n) {
    n = CharBytesAt(text, p);
    const int32_t width = static_cast<int32_t>(n) * a;
    // The line test comes before every glyph, the first one included.
    if (x + width - X > WrapWidth) {
      x = X;
      y += LineHeight;
    }
    const uint8_t lead = static_cast<uint8_t>(text[p]);
    if (n == 1) {
      drawHalf(lead, x);
    } else {
      int32_t glyph = 0;
      switch (LookOfPair(lead, static_cast<uint8_t>(text[p + 1]), glyph)) {
        case PairLook::Glyph:
          if (glyph < kGlyphPlane2Start)
            (this->*full)(1, x, y, glyph, dst, Transparent);
          else
            (this->*full)(2, x, y, glyph - kGlyphPlane2Start, dst, Transparent);
          break;
        case PairLook::Unknown:
          drawHalf('?', x);
          drawHalf(' ', x + a);
          break;
        case PairLook::Blanks:
          drawHalf(' ', x);
          drawHalf(' ', x + a);
          break;
      }
    }
    x += width;
  }

  SetColors(savedFore, savedBack);
  style_ = savedStyle;
  return y + LineHeight;
}

int32_t Tvr_Chinese::DrawText16(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor,
                                int32_t WrapWidth, int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Surface,
                                bool Transparent) {
  return DrawString(16, false, X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, Surface, Transparent);
}
int32_t Tvr_Chinese::DrawText20(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor,
                                int32_t WrapWidth, int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Surface,
                                bool Transparent) {
  return DrawString(20, false, X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, Surface, Transparent);
}
int32_t Tvr_Chinese::DrawText24(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor,
                                int32_t WrapWidth, int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Surface,
                                bool Transparent) {
  return DrawString(24, false, X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, Surface, Transparent);
}
int32_t Tvr_Chinese::DrawTextOnPic16(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor,
                                     int32_t WrapWidth, int32_t LineHeight, std::string_view Text,
                                     Tvr_PlainPic& Picture, bool Transparent) {
  return DrawString(16, true, X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, Picture, Transparent);
}
int32_t Tvr_Chinese::DrawTextOnPic24(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor,
                                     int32_t WrapWidth, int32_t LineHeight, std::string_view Text,
                                     Tvr_PlainPic& Picture, bool Transparent) {
  return DrawString(24, true, X, Y, Style, ForeColor, BackColor, WrapWidth, LineHeight, Text, Picture, Transparent);
}

namespace {

int32_t MeasureText(int size, std::string_view text, uint8_t style) {
  const int32_t a = Advance(size, style);
  const std::string_view drawn = DrawnPart(text);
  int32_t width = 0;
  for (size_t p = 0, n; p < drawn.size(); p += n) {
    n = CharBytesAt(drawn, p);
    width += static_cast<int32_t>(n) * a;
  }
  return width;
}

}  // namespace

int32_t Tvr_Chinese::TextWidth16(std::string_view Text, uint8_t Style) {
  return MeasureText(16, Text, Style);
}
int32_t Tvr_Chinese::TextWidth20(std::string_view Text, uint8_t Style) {
  return MeasureText(20, Text, Style);
}
int32_t Tvr_Chinese::TextWidth24(std::string_view Text, uint8_t Style) {
  return MeasureText(24, Text, Style);
}
