/*
 * Writes a text over the map in sparks, one for each lit pixel of its glyphs. Prepare fixes the
 * size, origin and buffers, and must run before LayoutText, which turns the bytes into glyph
 * cells, joins these into one dot matrix and makes the sparks. Update then drives the show after a
 * wait: Assemble flies the first line in from a launch point, and Show switches between the lines
 * and finally removes the sparks in random order. Both stages share FCursor and FStepTick.
 */
#include "features/activities/events/marn_let_char_fire.h"

#include <algorithm>

#include "base/file_log.h"
#include "features/events/let_cash_gift.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"
#include "ui/now_time.h"

// Prepare reads the text length from the slot here, so TextLength has to be set before it is
// called.
TTextFireworks TextFireworks;

namespace {

// Sparks leave in groups of 30, more than 60 ms apart, so a first line of 300 sparks needs ten
// groups.
constexpr uint32_t kLaunchStepMs = 60;
constexpr int32_t kLaunchesPerStep = 30;
constexpr uint32_t kFadeStepMs = 61;
constexpr uint32_t kSparkFrameMs = 300;
// A line without sparks is shown as long as a spark's 4-frame cycle.
constexpr uint32_t kBlankLineMs = 4 * kSparkFrameMs;
// Map pixels between neighbouring glyph dots: dot column 10 lies 50 pixels right of the origin.
constexpr int32_t kSparkPitch = 5;

int32_t CharFireRandom(size_t N) { return static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(N))); }

// A random order of Count numbers, drawn until every one is present.
void DrawOrder(std::vector<int32_t>& Order, int32_t First, int32_t Count) {
  Order.clear();
  Order.reserve(static_cast<size_t>(Count));
  std::vector<uint8_t> present(static_cast<size_t>(Count), 0);
  // Numbers already present are drawn again, so the result is a permutation of First to First +
  // Count - 1. A Count of 0 leaves it empty without drawing at all.
  while (Order.size() < static_cast<size_t>(Count)) {
    const int32_t k = CharFireRandom(static_cast<size_t>(Count));
    if (present[static_cast<size_t>(k)]) continue;
    present[static_cast<size_t>(k)] = 1;
    Order.push_back(First + k);
  }
}

}  // namespace

void TMarn_CharFire::Step(uint32_t Now) {
  // State 2 is in flight and 1 at rest. The position follows from the time since launch, not from
  // the number of calls, so the frame rate doesn't change the flight.
  if (FState != 2) return;
  if (GiftFlightPoint(FStartX, FStartY, FTargetX, FTargetY, FSpeed, Now - FLaunchTick, FX, FY)) FState = 1;
}

// Returns true when the last spark of a line finishes its frame cycle, which is the signal for
// switching lines. The frames advance even if the picture can't be drawn, so the switching doesn't
// depend on it.
bool TMarn_CharFire::Draw(int32_t ViewX, int32_t ViewY, uint32_t Now) {
  bool cycled = false;
  if (Now - FFrameTick >= kSparkFrameMs) {
    FFrameTick = Now;
    if (FFrame + 1 >= FFrameCount) {
      FFrame = 0;
      cycled = FLineEnd != 0;
    } else {
      ++FFrame;
    }
  }
  const int32_t s = FKind <= 2 ? 7 : 9;
  // Frames lie side by side and colour rows, counted from 1, below each other. Kind 3 at frame 2
  // and row 4 has 9-pixel cells and reads x 18 to 27, y 27 to 36.
  FSrcRect = TRect{s * FFrame, s * (FColourRow - 1), s * FFrame + s, s * FColourRow};
  if (vr_CachePicDB && BackSurface && FPicture >= 0)
    vr_CachePicDB->DrawRectToSurface(FPicture, *BackSurface, FX - ViewX, FY - ViewY, FSrcRect, true);
  return cycled;
}

// Goes from the GB code to its Big5 counterpart, because the glyph index is computed from Big5
// bytes. A pair without a counterpart or beyond the last glyph returns kGlyphSingleByte, and
// LayoutText then draws the lead byte alone as a narrow character.
uint16_t TMarn_LetCharFire::CharFireGlyphIndex(uint8_t Lead, uint8_t Trail) {
  const int32_t index = GBConvertedIndex(Lead, Trail);
  if (index < 0) return kGlyphSingleByte;
  const uint16_t big5 = GBToBig5Table[static_cast<size_t>(index)];
  if (big5 == kNoCounterpart) return kGlyphSingleByte;
  const uint16_t glyph = Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
  return glyph <= kGlyphLast ? glyph : kGlyphSingleByte;
}

void TMarn_LetCharFire::Prepare(uint8_t Size, int32_t X, int32_t Y) {
  FSize = Size == 2 ? 2 : 1;
  // The point comes from the server as two 32-bit numbers; a map is far
  // smaller, and the sparks' positions are sums of it and their offsets.
  constexpr int32_t kMapPixelsMax = 0xFFFF;
  if (X < 0 || Y < 0 || X > kMapPixelsMax || Y > kMapPixelsMax) {
    WriteErrorLog("text fireworks: the point " + std::to_string(X) + "," + std::to_string(Y) +
                  " lies off any map, held to its edge");
    X = std::clamp(X, 0, kMapPixelsMax);
    Y = std::clamp(Y, 0, kMapPixelsMax);
  }
  int32_t length = 0;
  if (FSlot >= 1 && FSlot <= TTextFireworks::kSlots) length = TextFireworks.Slots[FSlot - 1u].TextLength;
  // Rounds up to whole lines and keeps at least one, so the buffers below are not empty even for a
  // length of 0.
  FLineCount = static_cast<uint8_t>(std::clamp((length + kLineBytes - 1) / kLineBytes, 1, kMaxLines));
  if (FSize == 1) {
    FOriginX = X - 185;
    FOriginY = Y - 260;
  } else {
    // Size 2 drops the shift when it would leave the map: X 251 becomes 1, but X 200 stays 200.
    FOriginX = X - 250 < 1 ? X : X - 250;
    FOriginY = Y - 300 < 1 ? Y : Y - 300;
  }
  const size_t rows = static_cast<size_t>(CellRows());
  // Each cell is one byte for the character's position followed by rows times columns dots. There
  // is room for 4 wide or 8 narrow cells per line.
  FWideGlyphs.assign(4u * FLineCount * (1 + rows * static_cast<size_t>(WideColumns())), 0);
  FNarrowGlyphs.assign(8u * FLineCount * (1 + rows * static_cast<size_t>(NarrowColumns())), 0);
  FLineWidths.assign(FLineCount, 0);
  FLineLastSpark.assign(FLineCount, -1);
}

void TMarn_LetCharFire::AddWideGlyph(int32_t Position, uint16_t Glyph) {
  const size_t cols = static_cast<size_t>(WideColumns()), stride = 1 + static_cast<size_t>(CellRows()) * cols;
  // A full buffer skips the character. Its FCells entry keeps the default, and BuildMatrix
  // compares positions before copying a cell.
  if ((FWideCount + 1u) * stride > FWideGlyphs.size()) return;
  uint8_t* cell = FWideGlyphs.data() + FWideCount * stride;
  cell[0] = static_cast<uint8_t>(Position);
  FCells[static_cast<size_t>(Position)] = {1, FWideCount};
  ++FWideCount;
  std::array<uint8_t, 72> bits{};
  const int32_t rows = FSize == 2 ? 24 : 15, rowBytes = FSize == 2 ? 3 : 2;
  const int32_t count = rows * rowBytes;
  // Index of the glyph's last byte, not its first. At size 1 a glyph has 15 rows of 2 bytes, so
  // glyph 2 covers base + 60 to base + 89.
  const int32_t last = static_cast<int32_t>(FSize == 2 ? kFont24FullBase : kFont16FullBase) + count * Glyph + count - 1;
  // On failure the cell is already counted and stays blank, so the text keeps a gap there and the
  // following characters hold their places.
  if (!Tvr_Chinese::CopyGlyphBits(bits.data(), last, FSize == 2 ? 3 : 1)) {
    WriteErrorLog("text firework: glyph " + std::to_string(Glyph) + " is not in the glyph table");
    return;
  }
  // The leftmost dot is the highest bit: column 10 is byte 1 of its row, mask 0x20. Dots beyond
  // the cell's width are cut off.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < 8 * rowBytes && c < static_cast<int32_t>(cols); ++c)
      if (bits[static_cast<size_t>(r * rowBytes + c / 8)] & (0x80 >> (c % 8))) cell[1 + r * cols + c] = 1;
}

void TMarn_LetCharFire::AddNarrowGlyph(int32_t Position, uint8_t Code) {
  const size_t cols = static_cast<size_t>(NarrowColumns()), stride = 1 + static_cast<size_t>(CellRows()) * cols;
  if ((FNarrowCount + 1u) * stride > FNarrowGlyphs.size()) return;
  uint8_t* cell = FNarrowGlyphs.data() + FNarrowCount * stride;
  cell[0] = static_cast<uint8_t>(Position);
  FCells[static_cast<size_t>(Position)] = {0, FNarrowCount};
  ++FNarrowCount;
  std::array<uint8_t, 48> bits{};
  const int32_t rows = FSize == 2 ? 24 : 15, rowBytes = FSize == 2 ? 2 : 1;
  const int32_t count = rows * rowBytes;
  // Narrow glyphs are indexed directly by character code with no base: code 65 at size 1 ends at
  // 15 * 65 + 14 = 989.
  if (!Tvr_Chinese::CopyGlyphBits(bits.data(), count * Code + count - 1, FSize == 2 ? 4 : 2)) {
    WriteErrorLog("text firework: character " + std::to_string(Code) + " is not in the glyph table");
    return;
  }
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < 8 * rowBytes && c < static_cast<int32_t>(cols); ++c)
      if (bits[static_cast<size_t>(r * rowBytes + c / 8)] & (0x80 >> (c % 8))) cell[1 + r * cols + c] = 1;
}

void TMarn_LetCharFire::LayoutText(uint8_t Colour, uint8_t Size, const std::string& Text) {
  // The cell buffers were sized by Prepare for one glyph size; the other size would use a
  // different stride.
  if (FLineWidths.empty() || (Size == 2 ? 2 : 1) != FSize) {
    WriteErrorLog("text firework: laid out without being prepared for its glyph size");
    return;
  }
  FColour = FSize == 2 ? 5 : std::clamp<uint8_t>(Colour, 1, 6);
  const size_t length = std::min(Text.size(), static_cast<size_t>(FLineCount) * kLineBytes);
  // Positions count from 1 and each character takes at least one byte, so length + 1 entries are
  // enough.
  FCells.assign(length + 1, TCellRef{});
  FCharCount = 0;
  FWideCount = FNarrowCount = 0;
  size_t p = 0;
  while (p < length) {
    const int32_t position = ++FCharCount;
    const auto lead = static_cast<uint8_t>(Text[p]);
    size_t last = p;
    int32_t advance = NarrowColumns();
    const uint16_t glyph =
        lead >= 0x80 && p + 1 < length ? CharFireGlyphIndex(lead, static_cast<uint8_t>(Text[p + 1])) : kGlyphSingleByte;
    if (glyph <= kGlyphLast) {
      AddWideGlyph(position, glyph);
      last = p + 1;
      advance = WideColumns();
    } else {
      AddNarrowGlyph(position, lead);
    }
    // A character belongs to the line that holds its last byte, so a wide one straddling a line
    // boundary counts towards the later line.
    FLineWidths[std::min<size_t>(last / kLineBytes, FLineCount - 1u)] += static_cast<uint16_t>(advance);
    p = last + 1;
  }
  FRowLength = NarrowColumns() * static_cast<int32_t>(length);
  // The order matters: sparks are made from the matrix, and the random orders need the final
  // number of sparks.
  BuildMatrix();
  MakeSparks();
  ShuffleOrders();
  FPictures[0] = vr_CachePicDB ? vr_CachePicDB->GetPictureId("cfr001") : -1;
  FPictures[1] = vr_CachePicDB ? vr_CachePicDB->GetPictureId("cfr002") : -1;
  for (TMarn_CharFire& s : FSparks) s.FPicture = FPictures[s.FKind <= 2 ? 0 : 1];
  FStartTick = vr_NowTime;
}

void TMarn_LetCharFire::BuildMatrix() {
  const int32_t rows = CellRows();
  FRows.assign(static_cast<size_t>(rows) * static_cast<size_t>(FRowLength), 0);
  FColumn = 0;
  for (int32_t position = 1; position <= FCharCount; ++position) {
    const TCellRef ref = FCells[static_cast<size_t>(position)];
    const int32_t cols = ref.Wide ? WideColumns() : NarrowColumns();
    const size_t stride = 1 + static_cast<size_t>(rows) * static_cast<size_t>(cols);
    // All lines stand side by side in one long matrix; MakeSparks cuts them apart again by
    // FLineWidths. The position byte guards against copying a cell that belongs to another
    // character.
    const uint8_t* cell = (ref.Wide ? FWideGlyphs.data() : FNarrowGlyphs.data()) + ref.Cell * stride;
    if (cell[0] == position && FColumn + cols <= FRowLength)
      for (int32_t r = 0; r < rows; ++r)
        std::copy_n(cell + 1 + r * cols, cols, FRows.data() + static_cast<size_t>(r) * FRowLength + FColumn);
    FColumn += cols;
  }
}

int32_t TMarn_LetCharFire::CountLitPixels() const {
  return static_cast<int32_t>(std::count(FRows.begin(), FRows.end(), uint8_t{1}));
}

void TMarn_LetCharFire::MakeSparks() {
  // Sized by the lit dots. The loops below visit each dot at most once, so the running index stays
  // inside.
  FSparks.assign(static_cast<size_t>(CountLitPixels()), TMarn_CharFire{});
  int32_t i = 0, start = 0;
  for (int32_t j = 0; j < FLineCount; ++j) {
    const int32_t width = FLineWidths[static_cast<size_t>(j)];
    for (int32_t r = 0; r < CellRows(); ++r)
      for (int32_t c = 0; c < width && start + c < FRowLength; ++c)
        if (FRows[static_cast<size_t>(r) * FRowLength + start + c]) MakeSpark(i++, j, r, c);
    // A running index: with 120 and 80 sparks the lines end at 119 and 199. A blank line repeats
    // the previous value and gets no line-end spark.
    FLineLastSpark[static_cast<size_t>(j)] = i - 1;
    if (i > LineFirst(j)) FSparks[static_cast<size_t>(i - 1)].FLineEnd = 1;
    start += width;
  }
}

void TMarn_LetCharFire::MakeSpark(int32_t Index, int32_t Line, int32_t Row, int32_t Column) {
  TMarn_CharFire& s = FSparks[static_cast<size_t>(Index)];
  s.FKind = static_cast<uint8_t>(1 + CharFireRandom(4));
  // Kinds 1 and 3 use colour rows 1 to 6, kinds 2 and 4 rows 7 to 12; colour 5 with kind 4 gives
  // row 11.
  s.FColourRow = static_cast<uint8_t>(s.FKind == 1 || s.FKind == 3 ? FColour : 6 + FColour);
  s.FRow = static_cast<uint16_t>(Row);
  s.FColumnNo = static_cast<uint16_t>(Column);
  s.FTargetX = FOriginX + kSparkPitch * Column;
  s.FTargetY = FOriginY + kSparkPitch * Row;
  s.FFrameTick = vr_NowTime;
  s.FState = 1;
  // First-line sparks wait visibly at one common point: at size 1 a map point of (1000, 1000)
  // gives origin (815, 740) and start (985, 720). Later lines never fly; they sit hidden on their
  // targets until NextLine shows them.
  if (Line == 0) {
    s.FX = FOriginX + (FSize == 1 ? 170 : 210);
    s.FY = FOriginY - 20;
    s.FSpeed = FSize == 1 ? 120 : 250;
    s.FVisible = 1;
  } else {
    s.FX = s.FTargetX;
    s.FY = s.FTargetY;
    s.FVisible = 0;
  }
}

void TMarn_LetCharFire::ShuffleOrders() {
  // Fading covers the sparks of all lines, launching just those of the first.
  DrawOrder(FFadeOrder, 0, static_cast<int32_t>(FSparks.size()));
  DrawOrder(FLaunchOrder, 0, LineEnd(0));
}

void TMarn_LetCharFire::NextLine() {
  FShownLine = FShownLine + 1 >= FLineCount ? 0 : FShownLine + 1;
  const int32_t first = LineFirst(FShownLine), end = LineEnd(FShownLine);
  for (int32_t i = 0; i < static_cast<int32_t>(FSparks.size()); ++i) {
    TMarn_CharFire& s = FSparks[static_cast<size_t>(i)];
    // Freed sparks stay hidden when their line comes round again, otherwise the fade would undo
    // itself.
    s.FVisible = s.FFreed == 0 && i >= first && i < end ? 1 : 0;
  }
  FLineTick = vr_NowTime;
}

void TMarn_LetCharFire::FreeSpark(int32_t Index) {
  TMarn_CharFire& s = FSparks[static_cast<size_t>(Index)];
  // Only flagged, not erased, because the line limits and both random orders refer to sparks by
  // index.
  s.FFreed = 1;
  s.FVisible = 0;
}

void TMarn_LetCharFire::Update(int32_t ViewX, int32_t ViewY) {
  const uint32_t now = vr_NowTime;
  if (FFinished || FLineLastSpark.empty() || now - FStartTick < kWaitMs) return;
  // A first line without lit pixels has nothing to fly in nor to switch the
  // lines: the firework ends after its wait instead of holding its slot.
  if (LineEnd(0) == 0) {
    FFinished = 1;
    return;
  }
  if (!FAssembled)
    Assemble(ViewX, ViewY, now);
  else
    Show(ViewX, ViewY, now);
}

void TMarn_LetCharFire::Assemble(int32_t ViewX, int32_t ViewY, uint32_t Now) {
  if (!FLaunched && Now - FStepTick > kLaunchStepMs) {
    FStepTick = Now;
    for (int32_t n = 0; n < kLaunchesPerStep && FCursor < static_cast<int32_t>(FLaunchOrder.size()); ++n) {
      TMarn_CharFire& s = FSparks[static_cast<size_t>(FLaunchOrder[static_cast<size_t>(FCursor++)])];
      s.FState = 2;
      s.FStartX = s.FX;
      s.FStartY = s.FY;
      s.FLaunchTick = Now;
    }
    if (FCursor >= static_cast<int32_t>(FLaunchOrder.size())) {
      FLaunched = 1;
      // Show reuses the cursor for FFadeOrder, so it has to start again from 0.
      FCursor = 0;
    }
  }
  bool still = true;
  for (int32_t i = 0; i < LineEnd(0); ++i) {
    TMarn_CharFire& s = FSparks[static_cast<size_t>(i)];
    if (!s.FVisible) continue;
    s.Step(Now);
    if (s.Draw(ViewX, ViewY, Now)) FBlinkFlip = 1;
    if (s.FState != 1) still = false;
  }
  // Sparks not yet launched are also in state 1, so stillness alone doesn't prove the line is
  // complete; FLaunched must be set too.
  if (still && FLaunched) FAssembled = 1;
}

void TMarn_LetCharFire::Show(int32_t ViewX, int32_t ViewY, uint32_t Now) {
  for (TMarn_CharFire& s : FSparks)
    if (s.FVisible && s.Draw(ViewX, ViewY, Now)) FBlinkFlip = 1;
  // A shown line without sparks has nothing to drive the switching.
  if (FShownLine >= 0 && LineEnd(FShownLine) == LineFirst(FShownLine) && Now - FLineTick >= kBlankLineMs)
    FBlinkFlip = 1;
  if (FBlinkFlip) {
    FBlinkFlip = 0;
    NextLine();
    ++FLineSwitches;
  }
  // Size 2 waits for four switches per line, 12 for three lines, before the fade begins.
  const int32_t switches = FSize == 1 ? 10 : 4 * FLineCount;
  if (FLineSwitches < switches || Now - FStepTick < kFadeStepMs) return;
  FStepTick = Now;
  const int32_t batch = FSize == 1 ? 30 : 50;
  // Takes hidden sparks as well as visible ones. At size 1, 200 sparks need seven batches, the
  // last with 20.
  for (int32_t n = 0; n < batch && FCursor < static_cast<int32_t>(FFadeOrder.size()); ++n)
    FreeSpark(FFadeOrder[static_cast<size_t>(FCursor++)]);
  if (FCursor >= static_cast<int32_t>(FFadeOrder.size())) FFinished = 1;
}

// Slots are numbered from 1, matching the FSlot - 1 lookup in Prepare; 0 means all are taken.
int32_t TTextFireworks::FirstFreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!Slots[static_cast<size_t>(i)].Fire) return i + 1;
  return 0;
}

void TTextFireworks::Clear() {
  for (TSlot& slot : Slots) {
    slot.Fire.reset();
    slot.TextLength = 0;
  }
  TextFireworksActive = 0;
}
