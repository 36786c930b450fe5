// Drawing a figure: a body and up to three looks over an optional shadow, at
// full size, at three-quarter size or onto a window's surface. Special figure
// codes are drawn as special appearances.
#include <algorithm>
#include <utility>

#include "resources/mainrole.h"
#include "resources/mainrole_remap.h"
#include "resources/plain_pic.h"

namespace {

// Codes that fail this test draw nothing at all: 0, 19, 26 to 127, 152 to 249 and those above 250.
// Codes 10, 136 and 137 pass, though they are neither special nor given a row by FigureOf.
bool IsAcceptedFigure(uint32_t Code) {
  return (Code >= 1 && Code <= 18) || (Code >= 20 && Code <= 25) || (Code >= 128 && Code <= 151) || Code == 250;
}

// This set must stay in step with the table in SpecialFigureId. A code added here but not there
// would be drawn with its own number as the id.
bool IsSpecialFigure(uint32_t Code) {
  return (Code >= 11 && Code <= 18) || (Code >= 138 && Code <= 145) || Code == 250;
}

// Figures without sets of their own for some actions borrow those of another.
uint8_t NormaliseAction(uint32_t Code, uint8_t Action) {
  // Figures 1, 2 and 128 keep actions 5 and 6; the others show action 4 for them. For example,
  // figure 7 turns action 3 into 2, and action 6 into 4.
  if (Code != 1 && Code != 2 && Code != 128) {
    if (Action == 3 && ((Code >= 6 && Code <= 8) || (Code >= 132 && Code <= 134))) Action = 2;
    if (Action == 5 || Action == 6) Action = 4;
  }
  // These codes lie outside the ranges that turn 3 into 2 above, so the order of the two rules
  // does not matter: figure 21 with action 3 gets 4 directly.
  if (((Code >= 20 && Code <= 25) || (Code >= 146 && Code <= 151)) && (Action == 2 || Action == 3)) Action = 4;
  return Action;
}

// How far a tall figure's sets sit below the common anchor.
int32_t HeightCorrection(uint32_t Code, bool Small) {
  // The small values are three quarters of the full ones, rounded down: 6 gives 4, 9 gives 6, 10
  // gives 7. They are added to Y, so a positive value moves the figure down.
  switch (Code) {
    case 3:
      return Small ? 4 : 6;
    case 4:
    case 129:
      return Small ? 6 : 9;
    case 130:
      return Small ? 7 : 10;
    default:
      return 0;
  }
}

// A direction outside 0 to 7 falls back to 4, so the set lookups get a direction in range.
int32_t DrawDirectionOf(int32_t Direction) {
  return Direction >= 0 && Direction <= 7 ? Direction : 4;
}

// Writes into the caller's array. The tests form one chain, so a kNoLookId turned into 0 is not
// taken for the default in the same call.
void RewriteFirstLook(std::array<uint16_t, 3>& Looks) {
  if (Looks[0] == 0)
    Looks[0] = kDefaultLookId;
  else if (Looks[0] == kNoLookId)
    Looks[0] = 0;
}

// The division truncates towards zero, so offsets shrink towards the anchor on both sides: 7 gives
// 5 and -7 gives -5.
int32_t Scaled(int32_t v) {
  return (3 * v) / 4;
}

}  // namespace

// The ids do not run in step with the codes (12 gives 10599, 13 gives 10602, 138 gives 10600),
// hence a table searched by code and no formula.
uint32_t SpecialFigureId(uint32_t Code) {
  static constexpr std::pair<uint32_t, uint32_t> kIds[] = {
      {11, 10598},  {12, 10599},  {13, 10602},  {14, 10603},  {15, 10604},  {16, 10605},
      {17, 10606},  {18, 10607},  {138, 10600}, {139, 10601}, {140, 10608}, {141, 10609},
      {142, 10610}, {143, 10611}, {144, 10612}, {145, 10613}, {250, 10571},
  };
  for (const auto& [code, id] : kIds)
    if (code == Code) return id;
  // A code without an entry comes back unchanged.
  return Code;
}

// Order lists the layers from bottom to top, since later ones are drawn over earlier ones. Layer 0
// is the body and layer n is Looks[n - 1]. Direction has no influence.
void LayerOrder(uint32_t Code, int32_t /*Direction*/, std::array<int32_t, 4>& Order) {
  // These figures wear their second look under the first.
  if ((Code >= 3 && Code <= 9) || (Code >= 128 && Code <= 135))
    Order = {0, 2, 1, 3};
  else
    Order = {0, 1, 2, 3};
}

namespace {

// The key of a decoded frame: the unpacking of its set, the frame, the
// colour form (remap table and size) and, for looks, the palette variant.
uint64_t DecodedFrameKey(uint32_t Serial, int32_t Frame, int32_t Table, bool Small, uint32_t PaletteKey) {
  // Table numbers without a table all colour to 0 alike.
  const uint64_t table = Table >= 0 && Table <= kRemapTableCount ? static_cast<uint64_t>(Table) : 63;
  // The serial fills the upper 32 bits, the frame bits 24 to 28, table and size bits 16 to 22, and
  // the palette key the low 16. Serial 2, frame 3, table 5, small, palette key 7 gives
  // 0x2030B0007. Keys stay distinct only for frames 0 to 31.
  return uint64_t{Serial} << 32 | static_cast<uint64_t>(Frame & 31) << 24 | (table << 1 | (Small ? 1 : 0)) << 16 |
         (PaletteKey & 0xFFFF);
}

}  // namespace

// Draws one frame at its final place, either through the scratch decoder or from runs kept in
// Runs_. Both ways must refuse the same frames, or a figure would change with the setting of
// DecodedFrames_.
void Tmainrole::DecodeAndDraw(int32_t X, int32_t Y, const TFrameRef& Ref, uint8_t Remap, uint8_t Checker, bool Small,
                              void* Owner, Tvr_PlainPic& Pic) {
  const FrameRecord& rec = *Ref.Record;
  if (!DecodedFrames_) {
    bool ok = Small ? Decoder_->DecodeSmall(X, Y, Checker, rec.width, rec.height, Ref.Pixels, Ref.Palette, Remap)
                    : Decoder_->Decode(X, Y, Checker, rec.width, rec.height, Ref.Pixels, Ref.Palette, Remap);
    // A refused decode must not reach DrawTo, which works on what the decoder holds.
    if (ok) Decoder_->DrawTo(X, Y, Pic, 1, Owner);
    return;
  }
  // The same forms, refusals and sizes as the scratch decoder's.
  int32_t table;
  bool checkered;
  // Only the full-size form can refuse a Remap and Checker pair; the small form accepts whatever
  // it is given.
  if (Small)
    Torinmem8bit::SmallSizeForm(Remap, Checker, table, checkered);
  else if (!Torinmem8bit::FullSizeForm(Remap, Checker, table, checkered))
    return;
  const int64_t w = Small ? Torinmem8bit::SmallSide(rec.width) : rec.width;
  const int64_t h = Small ? Torinmem8bit::SmallSide(rec.height) : rec.height;
  // The product is taken in 64 bits so that large sides cannot overflow. A frame larger than the
  // decoder's buffer is dropped here too, although the runs do not use that buffer.
  if (w * h > int64_t{Decoder_->AllocWidth()} * Decoder_->AllocHeight()) return;

  // Position and checkering are left out of the key because they are applied when the runs are
  // drawn, so one entry serves a figure at any place.
  const uint64_t key = DecodedFrameKey(Ref.Serial, Ref.Frame, table, Small, Ref.PaletteKey);
  const TFigureRunFrame* frame = Runs_.Find(key);
  // On a miss the palette and remap table are worked into the runs once. That is why the key has
  // to tell both apart.
  if (!frame) {
    uint16_t colours[256];
    Torinmem8bit::ColourMapOf(Ref.Palette, table, colours);
    auto built = std::make_unique<TFigureRunFrame>();
    BuildFigureRuns(Ref.Pixels, rec.width, rec.height, colours, Small, *built);
    frame = &Runs_.Insert(key, std::move(built));
  }
  DrawFigureRuns(*frame, X, Y, checkered, Pic, Owner, RoleHitX, RoleHitY);
}

void Tmainrole::DrawRole(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction,
                         int32_t Frame, std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Pic, uint8_t Remap,
                         uint8_t SkipBody, uint8_t DrawShadow, uint8_t DrawLooks, uint8_t ShadowKind,
                         uint8_t ShadowDY) {
  DrawFigure(X, Y, Owner, Code, Action, Direction, Frame, Looks, Pic, Remap, SkipBody, DrawShadow, DrawLooks,
             ShadowKind, ShadowDY, false);
}

// Takes the same path as DrawRole with Small set, which scales the anchor and frame offsets and
// also changes what some ShadowKind values mean.
void Tmainrole::DrawRoleSmall(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction,
                              int32_t Frame, std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Pic, uint8_t Remap,
                              uint8_t SkipBody, uint8_t DrawShadow, uint8_t DrawLooks, uint8_t ShadowKind,
                              uint8_t ShadowDY) {
  DrawFigure(X, Y, Owner, Code, Action, Direction, Frame, Looks, Pic, Remap, SkipBody, DrawShadow, DrawLooks,
             ShadowKind, ShadowDY, true);
}

// Common path of DrawRole and DrawRoleSmall. The shadow goes first so that body and looks cover
// it; then the layers follow in LayerOrder. A set or frame that is not there is skipped without
// stopping the rest.
void Tmainrole::DrawFigure(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction,
                           int32_t Frame, std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Pic, uint8_t Remap,
                           uint8_t SkipBody, uint8_t DrawShadow, uint8_t DrawLooks, uint8_t ShadowKind,
                           uint8_t ShadowDY, bool Small) {
  if (!IsAcceptedFigure(Code)) return;
  // Special figures leave before the looks are rewritten, and neither Looks nor Remap is handed on
  // for them.
  if (IsSpecialFigure(Code)) {
    auto id = static_cast<int32_t>(SpecialFigureId(Code));
    if (Action == 7) Action = 2;
    DrawSpecialWhole(X, Y, Owner, id, Action, Direction, Frame, Pic, 0, 0, 1, 1, 0, 0, Small);
    return;
  }
  Action = NormaliseAction(Code, Action);
  // The anchor is 56 rows above Y, or 42 (three quarters) when small. Figure 4 at Y 200 gets 200 +
  // 9 - 56 = 153 at full size and 200 + 6 - 42 = 164 small.
  int32_t y = Y + HeightCorrection(Code, Small) - (Small ? 42 : 56);
  int32_t dir = DrawDirectionOf(Direction);
  RewriteFirstLook(Looks);
  auto offset = [Small](int32_t v) { return Small ? Scaled(v) : v; };

  if (DrawShadow == 1) {
    // The figure's own shadow set, half-transparent, under the frame's place.
    auto shadowSet = [&](int32_t extraY) {
      int32_t slot;
      GetBodySet(Code, Action, dir, 1, slot);
      if (slot < 0) return;
      const TBodySlot& s = Body_.Slots[static_cast<size_t>(slot)];
      // The null test comes before Frame is used as an index into Records.
      const uint8_t* px = s.Set.FrameAt(Frame);
      if (!px) return;
      const FrameRecord& rec = s.Set.Records[static_cast<size_t>(Frame)];
      // Checker 1 asks for the half-transparent form. The palette key is 0 because the palette
      // belongs to the slot itself, unlike a look's.
      DecodeAndDraw(X + offset(rec.dx), y + offset(rec.dy) + extraY,
                    {&rec, px, s.Palette.data(), s.Set.Serial, Frame, 0}, Remap, 1, Small, Owner, Pic);
    };
    // The round shadow pictures sit under the body frame's top edge.
    auto bodyDy = [&]() {
      // Gives 0 when the body has no set or frame, so the round shadow is still drawn, just
      // without that offset.
      int32_t slot;
      GetBodySet(Code, Action, dir, 0, slot);
      if (slot < 0) return 0;
      const TBodySlot& s = Body_.Slots[static_cast<size_t>(slot)];
      return s.Set.FrameAt(Frame) ? int32_t{s.Set.Records[static_cast<size_t>(Frame)].dy} : 0;
    };
    // The kinds are numbered differently by size: ShadowDY moves the figure's own shadow under
    // kind 5 at full size, but under kind 4 when small.
    if (!Small) {
      switch (ShadowKind) {
        case 0:
          shadowSet(0);
          break;
        case 1:
        case 2:
        case 3:
          // Kinds 1 to 3 pick pictures 66002 to 66004.
          DrawSpecialPiece(X, y + bodyDy() + 15, Owner, 66001 + ShadowKind, 4, 0, 0, Pic, Remap, 0);
          break;
        case 4:
          DrawSpecialPiece(X, y + 51, Owner, 66002, 4, 0, 0, Pic, Remap, 0);
          break;
        case 5:
          shadowSet(ShadowDY);
          break;
        default:
          break;
      }
    } else {
      switch (ShadowKind) {
        case 0:
          shadowSet(0);
          break;
        case 1:
          DrawSpecialPiece(X, y + Scaled(bodyDy()), Owner, 66002, 4, 0, 0, Pic, Remap, 1);
          break;
        case 2:
        case 3:
          DrawSpecialPiece(X, y + bodyDy() + 15, Owner, 66001 + ShadowKind, 4, 0, 0, Pic, Remap, 0);
          break;
        case 4:
          shadowSet(ShadowDY);
          break;
        default:
          break;
      }
    }
  }

  std::array<int32_t, 4> order;
  LayerOrder(Code, dir, order);
  for (int32_t layer : order) {
    int32_t slot;
    if (layer == 0) {
      // SkipBody drops only the body; the looks are still drawn.
      if (SkipBody) continue;
      GetBodySet(Code, Action, dir, 0, slot);
      if (slot < 0) continue;
      const TBodySlot& s = Body_.Slots[static_cast<size_t>(slot)];
      const uint8_t* px = s.Set.FrameAt(Frame);
      if (!px) continue;
      const FrameRecord& rec = s.Set.Records[static_cast<size_t>(Frame)];
      DecodeAndDraw(X + offset(rec.dx), y + offset(rec.dy), {&rec, px, s.Palette.data(), s.Set.Serial, Frame, 0}, Remap,
                    0, Small, Owner, Pic);
    } else {
      if (!DrawLooks) continue;
      int32_t colour;
      GetLookSet(Code, Action, dir, Looks[static_cast<size_t>(layer - 1)], slot, colour);
      if (slot < 0) continue;
      const TLookSlot& s = Look_.Slots[static_cast<size_t>(slot)];
      const uint8_t* px = s.Set.FrameAt(Frame);
      if (!px) continue;
      const FrameRecord& rec = s.Set.Records[static_cast<size_t>(Frame)];
      const uint16_t* palette =
          Palettes_[static_cast<size_t>(s.PaletteIndex)].Colours[static_cast<size_t>(colour)].data();
      // Packs palette and colour into one number, distinct as long as colour stays within 0 to 5:
      // palette 4 with colour 2 gives 26.
      const auto paletteKey = static_cast<uint32_t>(s.PaletteIndex * 6 + colour);
      DecodeAndDraw(X + offset(rec.dx), y + offset(rec.dy), {&rec, px, palette, s.Set.Serial, Frame, paletteKey}, Remap,
                    0, Small, Owner, Pic);
    }
  }
}

// Works on the frame last decoded by Decoder_, so a successful Decode must come directly before
// it.
void Tmainrole::DecodedToSurface(int32_t X, int32_t Y, Tvr_PlainPic& Surface, const TRect& Rect) {
  int32_t w = Decoder_->Width(), h = Decoder_->Height();
  if (w <= 0 || h <= 0 || !Surface.Pixels) return;
  // The bitmap first takes the surface's pixels at the frame's place (black
  // where that place lies off the surface), then the frame over them.
  Tvr_PlainPic bitmap(w, h);
  for (int32_t r = 0; r < h; ++r) {
    uint16_t* dst = bitmap.Row(r);
    // Summed in 64 bits, so a place near the integer limits cannot wrap round onto the surface.
    int64_t sy = int64_t{Y} + r;
    for (int32_t c = 0; c < w; ++c) {
      int64_t sx = int64_t{X} + c;
      bool inside = sx >= 0 && sy >= 0 && sx < Surface.Width && sy < Surface.Height;
      dst[c] = inside ? Surface.PixelAt(static_cast<int32_t>(sx), static_cast<int32_t>(sy)) : 0;
    }
  }
  Decoder_->DrawToBitmap(bitmap, true);
  // A Rect of no width means no clipping, not an empty area.
  if (Rect.Left == Rect.Right) {
    Surface.DrawPic(X, Y, bitmap, 0);
    return;
  }
  TRect place = Bounds(X, Y, w, h);
  // Clips the frame to Rect, then moves the result into bitmap coordinates. A frame at X 10 and 40
  // wide, with Rect from 30 to 100, leaves 30 to 50 on the surface and 20 to 40 in the bitmap.
  TRect inside{std::max(place.Left, Rect.Left), std::max(place.Top, Rect.Top), std::min(place.Right, Rect.Right),
               std::min(place.Bottom, Rect.Bottom)};
  if (inside.Right <= inside.Left || inside.Bottom <= inside.Top) return;
  TRect src{inside.Left - X, inside.Top - Y, inside.Right - X, inside.Bottom - Y};
  Surface.DrawPicRect(inside.Left, inside.Top, bitmap, src, 0);
}

// Follows DrawFigure's steps at full size, without a shadow and with the looks always on. It
// decodes each layer afresh and does not use Runs_.
void Tmainrole::DrawRoleOnSurface(int32_t X, int32_t Y, void* Owner, uint32_t Code, uint8_t Action, int32_t Direction,
                                  int32_t Frame, std::array<uint16_t, 3>& Looks, Tvr_PlainPic& Surface,
                                  const TRect& Rect, uint8_t Remap, uint8_t SkipBody) {
  if (!IsAcceptedFigure(Code)) return;
  if (IsSpecialFigure(Code)) {
    if (Action == 7) Action = 2;
    DrawSpecialOnSurface(X, Y, Owner, static_cast<int32_t>(SpecialFigureId(Code)), Action, Direction, Frame, Surface,
                         TRect{}, 0);
    return;
  }
  Action = NormaliseAction(Code, Action);
  int32_t y = Y + HeightCorrection(Code, false) - 56;
  int32_t dir = DrawDirectionOf(Direction);
  RewriteFirstLook(Looks);
  std::array<int32_t, 4> order;
  LayerOrder(Code, dir, order);
  for (int32_t layer : order) {
    int32_t slot;
    const FrameRecord* rec = nullptr;
    const uint8_t* px = nullptr;
    const uint16_t* palette = nullptr;
    if (layer == 0) {
      if (SkipBody) continue;
      GetBodySet(Code, Action, dir, 0, slot);
      if (slot < 0) continue;
      const TBodySlot& s = Body_.Slots[static_cast<size_t>(slot)];
      px = s.Set.FrameAt(Frame);
      if (!px) continue;
      rec = &s.Set.Records[static_cast<size_t>(Frame)];
      palette = s.Palette.data();
    } else {
      int32_t colour;
      GetLookSet(Code, Action, dir, Looks[static_cast<size_t>(layer - 1)], slot, colour);
      if (slot < 0) continue;
      const TLookSlot& s = Look_.Slots[static_cast<size_t>(slot)];
      px = s.Set.FrameAt(Frame);
      if (!px) continue;
      rec = &s.Set.Records[static_cast<size_t>(Frame)];
      palette = Palettes_[static_cast<size_t>(s.PaletteIndex)].Colours[static_cast<size_t>(colour)].data();
    }
    int32_t px0 = X + rec->dx, py0 = y + rec->dy;
    // The decoder holds one frame at a time, so each layer must reach the surface before the next
    // is decoded.
    if (Decoder_->Decode(px0, py0, 0, rec->width, rec->height, px, palette, Remap))
      DecodedToSurface(px0, py0, Surface, Rect);
  }
}
