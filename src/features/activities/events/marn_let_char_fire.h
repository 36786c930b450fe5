#pragma once
// A text firework: after a particle burst the lit pixels of a short text's
// glyphs become sparks; the sparks of the first line fly in from the launch
// point, then the lines are shown one after the other at the same place, and
// finally the sparks fade away in random order. Up to ten run at once in the
// slots of TextFireworks (the running flag tells the particle system's
// per-frame pass to step them after the map).
//
// Everything a firework needs is allocated when it is laid out; its frames
// allocate nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

class TMarn_LetCharFire;

// One spark of a text firework.
class TMarn_CharFire {
 public:
  // Flight towards the place (state 2); still at the place it ends.
  void Step(uint32_t Now);
  // The current frame; true when a line-end spark has just completed its
  // 4-frame cycle.
  bool Draw(int32_t ViewX, int32_t ViewY, uint32_t Now);

  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint32_t FLaunchTick = 0, FFrameTick = 0;
  uint8_t FState = 1;  // 1 still, 2 flying
  uint8_t FFrame = 0, FFrameCount = 4;
  int32_t FSpeed = 0;  // pixels per 2000 ms
  TRect FSrcRect{};
  uint8_t FColourRow = 1;
  uint8_t FKind = 1;  // 1..4
  uint16_t FRow = 0, FColumnNo = 0;
  uint8_t FVisible = 0;
  int32_t FPicture = -1;
  uint8_t FLineEnd = 0;  // the last spark of its line: drives the line switching
  uint8_t FFreed = 0;    // faded out
};

class TMarn_LetCharFire {
 public:
  static constexpr int32_t kLineBytes = 8;
  static constexpr int32_t kMaxLines = 12;
  static constexpr int32_t kMaxTextBytes = kLineBytes * kMaxLines;
  static constexpr uint32_t kWaitMs = 2000;

  TMarn_LetCharFire() = default;
  // Size 1 or 2 (16- or 24-pixel glyphs); X, Y map pixels of the launch.
  // The line count comes from the text length kept in the slot FSlot.
  void Prepare(uint8_t Size, int32_t X, int32_t Y);
  // Colour 1..6 (size 2 always uses 5), Size as prepared, Text GBK.
  void LayoutText(uint8_t Colour, uint8_t Size, const std::string& Text);
  // One frame: steps and draws the sparks seen from (ViewX, ViewY).
  void Update(int32_t ViewX, int32_t ViewY);

  // The glyph index of a GBK pair through its Big5 code; kGlyphSingleByte
  // when the pair has no glyph.
  static uint16_t CharFireGlyphIndex(uint8_t Lead, uint8_t Trail);

  int32_t FCharCount = 0;
  uint8_t FWideCount = 0, FNarrowCount = 0;
  std::vector<uint16_t> FLineWidths;
  std::vector<int32_t> FLineLastSpark;  // the line's last spark; one before its first when it has none
  int32_t FColumn = 0;
  int32_t FOriginX = 0, FOriginY = 0;
  std::vector<uint8_t> FWideGlyphs, FNarrowGlyphs;  // cells: position byte, then one byte per pixel
  std::vector<uint8_t> FRows;                       // the text matrix, row after row
  int32_t FRowLength = 0;                           // bytes of one matrix row
  std::vector<TMarn_CharFire> FSparks;
  uint8_t FLineSwitches = 0;
  uint8_t FBlinkFlip = 0;
  int32_t FShownLine = -1;
  std::vector<int32_t> FFadeOrder, FLaunchOrder;
  int32_t FCursor = 0;
  uint8_t FAssembled = 0, FFinished = 0, FLaunched = 0;
  uint32_t FStepTick = 0, FStartTick = 0;
  uint8_t FSize = 1;
  uint8_t FColour = 1;
  uint8_t FLineCount = 1;
  uint8_t FSlot = 0;

 private:
  // Cell sizes of the glyph size.
  int32_t CellRows() const { return FSize == 2 ? 24 : 17; }
  int32_t WideColumns() const { return FSize == 2 ? 24 : 18; }
  int32_t NarrowColumns() const { return FSize == 2 ? 16 : 10; }
  void AddWideGlyph(int32_t Position, uint16_t Glyph);
  void AddNarrowGlyph(int32_t Position, uint8_t Code);
  void BuildMatrix();
  int32_t CountLitPixels() const;
  void MakeSparks();
  void MakeSpark(int32_t Index, int32_t Line, int32_t Row, int32_t Column);
  void ShuffleOrders();
  void NextLine();
  void FreeSpark(int32_t Index);
  // The first and one past the last spark of line J.
  int32_t LineFirst(int32_t J) const { return J == 0 ? 0 : FLineLastSpark[static_cast<size_t>(J - 1)] + 1; }
  int32_t LineEnd(int32_t J) const { return FLineLastSpark[static_cast<size_t>(J)] + 1; }
  void Assemble(int32_t ViewX, int32_t ViewY, uint32_t Now);
  void Show(int32_t ViewX, int32_t ViewY, uint32_t Now);

  // Per character position (1-based, index 0 unused): its cell, wide or narrow.
  struct TCellRef {
    uint8_t Wide = 0;
    uint8_t Cell = 0;
  };
  std::vector<TCellRef> FCells;
  uint32_t FLineTick = 0;  // when the shown line began (a line without sparks)
  int32_t FPictures[2] = {-1, -1};
};

// The running text fireworks: the flag is set by every launch and cleared by
// the particle system once every slot is empty again.
struct TTextFireworks {
  static constexpr int32_t kSlots = 10;
  struct TSlot {
    std::unique_ptr<TMarn_LetCharFire> Fire;  // empty slot: none
    int32_t TextLength = 0;                   // bytes of the firework's text
  };
  uint8_t TextFireworksActive = 0;
  std::array<TSlot, kSlots> Slots;  // slots 1..10 at indexes 0..9
  // The first slot without a firework, 1..10; 0 when all are taken.
  int32_t FirstFreeSlot() const;
  void Clear();
};

// The ten slots of the text fireworks (CharFireSlots).
extern TTextFireworks TextFireworks;
