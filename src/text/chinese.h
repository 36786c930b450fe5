#pragma once
// The glyph text renderer. Every window, label, editor, list and tooltip draws
// its GBK text through the one instance: each pair is converted to Big5, its
// glyph rendered once into a tile for its (code, style, colours, font set),
// copied into the glyph surface of its cache, and from then on drawn by one
// rectangle blit.
//
// Sizes 16, 20 and 24 (cells 8/16 x 15, 10/20 x 19, 12/24 x 24; style 1 adds
// 1 to a single-byte and 2 to a double-byte advance). Styles: 0 plain on a
// back-colour cell, 1 outlined with a shadow ring, 2 with a shadow pixel below
// right. Colours are 5-6-5 words; 0 is the key colour.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "resources/plain_pic.h"
#include "text/glyph_blit.h"
#include "text/glyph_cache.h"

// The six caches, in the renderer's order.
enum GlyphCacheKind : int32_t { gcHalf16, gcHalf20, gcHalf24, gcFull16, gcFull20, gcFull24, gcCount };

// Set by the surface set-up before the renderer is created: each cache's
// capacity and its glyph surface (20 tiles a row, source colour key 0). A
// cache without capacity or surface draws nothing.
extern std::array<int32_t, gcCount> GlyphCacheCapacity;
extern std::array<std::unique_ptr<Tvr_PlainPic>, gcCount> GlyphSurfaces;

// 0, 1 or 2 from the free video memory in kilobytes.
int32_t VideoMemoryLevel(int64_t freeKb);
// Capacities and glyph surfaces for a video-memory level.
void SetUpGlyphSurfaces(int32_t level);
void FreeGlyphSurfaces();

class Tvr_Chinese {
 public:
  // Reads GlyphCacheCapacity; every slot starts empty.
  Tvr_Chinese();
  Tvr_Chinese(const Tvr_Chinese&) = delete;
  Tvr_Chinese& operator=(const Tvr_Chinese&) = delete;

  // Glyph index of a Big5 pair (see glyph_tables.h for the ranges).
  static uint16_t GlyphIndex(uint8_t Lead, uint8_t Trail);
  static uint16_t CodeToGlyph(uint8_t Lead, uint8_t Trail);
  // Copies one raw glyph bitmap of the loaded tables, the bytes ending at
  // LastByte: kind 1 a 16-pixel double-byte glyph (30 bytes), 2 a 16-pixel
  // single-byte glyph (15), 3 a 24-pixel double-byte glyph (72), 4 a 24-pixel
  // single-byte glyph (48). False, copying nothing, for another kind or a
  // range outside the table.
  static bool CopyGlyphBits(uint8_t* Buffer, int32_t LastByte, int32_t Kind);

  // A value outside 0..0xFFFE becomes 0xFFFF; the outline colour follows the fore colour.
  void SetColors(int32_t Fore, int32_t Back);

  // One glyph onto a surface through its cache's glyph surface, clipped;
  // keyed (colour 0) when Transparent. Plane is 1 or 2, Index within the plane.
  void DrawHalf16(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Surface, bool Transparent);
  void DrawHalf20(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Surface, bool Transparent);
  void DrawHalf24(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Surface, bool Transparent);
  void DrawFull16(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Surface, bool Transparent);
  void DrawFull20(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Surface, bool Transparent);
  void DrawFull24(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Surface, bool Transparent);
  // One glyph onto a picture straight from its tile; when Transparent the
  // back colour is the key.
  void DrawPicHalf16(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Picture, bool Transparent);
  void DrawPicHalf24(int32_t X, int32_t Y, uint8_t Code, Tvr_PlainPic& Picture, bool Transparent);
  void DrawPicFull16(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Picture, bool Transparent);
  void DrawPicFull24(int32_t Plane, int32_t X, int32_t Y, int32_t Index, Tvr_PlainPic& Picture, bool Transparent);

  // Draw a GBK string from (X, Y), starting a new line (x = X, y + LineHeight)
  // before any character that would end more than WrapWidth right of X, the
  // first one included. A double-byte character fills two cells: its glyph,
  // or one "?" when its code has no glyph, or two blanks when it has no
  // counterpart; any other byte is drawn as its own single-byte glyph.
  // Returns the y of the line below the last one.
  int32_t DrawText16(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor, int32_t WrapWidth,
                     int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Surface, bool Transparent);
  int32_t DrawText20(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor, int32_t WrapWidth,
                     int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Surface, bool Transparent);
  int32_t DrawText24(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor, int32_t WrapWidth,
                     int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Surface, bool Transparent);
  int32_t DrawTextOnPic16(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor, int32_t WrapWidth,
                          int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Picture, bool Transparent);
  int32_t DrawTextOnPic24(int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor, int32_t WrapWidth,
                          int32_t LineHeight, std::string_view Text, Tvr_PlainPic& Picture, bool Transparent);

  // Width in pixels of what DrawText draws, without line breaks: the same
  // walk, a double-byte character two advances, any other byte one.
  static int32_t TextWidth16(std::string_view Text, uint8_t Style);
  static int32_t TextWidth20(std::string_view Text, uint8_t Style);
  static int32_t TextWidth24(std::string_view Text, uint8_t Style);

  // Glyph cells are drawn through their row masks (the default); switched
  // off, as rectangles keyed pixel by pixel. Both draw the same pixels.
  void SetGlyphMasks(bool On) { masks_ = On; }

  uint16_t ForeColor() const { return foreColor_; }
  uint16_t BackColor() const { return backColor_; }
  uint16_t OutlineColor() const { return outlineColor_; }
  uint8_t Style() const { return style_; }
  void SetStyle(uint8_t Style) { style_ = Style; }
  const GlyphCache& Cache(GlyphCacheKind kind) const { return *caches_[kind]; }

  static constexpr uint16_t kShadowColor = 0x1082;

 private:
  void DrawGlyph(GlyphCacheKind kind, uint16_t keyCode, int32_t glyph, int32_t x, int32_t y, Tvr_PlainPic& dst,
                 bool onPicture, bool transparent);
  void RenderTile(GlyphCacheKind kind, int32_t glyph, Tvr_PlainPic& tile);
  // Copies a slot's tile into its kind's glyph surface (5-5-5 when the
  // display is).
  void UploadTile(GlyphCacheKind kind, int32_t slot);
  void DrawFullGlyph(GlyphCacheKind kind, int32_t plane, int32_t x, int32_t y, int32_t index, Tvr_PlainPic& dst,
                     bool onPicture, bool transparent);
  int32_t DrawString(int size, bool onPicture, int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor,
                     int32_t BackColor, int32_t WrapWidth, int32_t LineHeight, std::string_view Text, Tvr_PlainPic& dst,
                     bool Transparent);

  // Per slot, what the glyph draws need of its tile and of its cell on the
  // glyph surface: which pixels show. Version counts the renderings of the
  // slot's tile (the cell's uploads are counted with the surfaces, for every
  // renderer); a mask is remade when it was made for another.
  struct TGlyphForms {
    uint32_t Version = 0;
    TGlyphMask Surface;
    TGlyphMask Picture;
  };

  std::array<std::unique_ptr<GlyphCache>, gcCount> caches_;
  std::array<std::vector<TGlyphForms>, gcCount> forms_;
  uint16_t foreColor_ = 0xFFFF;
  uint16_t backColor_ = 0;
  uint16_t outlineColor_ = 0x8410;
  uint8_t style_ = 0;
  bool masks_ = true;
};

// The one renderer, made with the glyph surfaces and freed with them.
extern Tvr_Chinese* vr_Chinese;
