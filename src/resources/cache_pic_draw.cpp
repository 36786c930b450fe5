// Drawing of the named picture cache: onto 16-bit pictures, onto display
// surfaces through per-picture surfaces or by direct writing, stretched, and
// the full-screen help pages.
#include <algorithm>
#include <cstring>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/mrg_file.h"

namespace {
constexpr int32_t kDrawnHelpWidth = 800;
constexpr int32_t kDrawnHelpHeight = 600;
}  // namespace

void Tvr_CachePicDB::DrawToPic(int32_t Id, Tvr_PlainPic& Pic, int32_t X, int32_t Y, bool Transparent) {
  TCacheSlot* slot = Use(Id);
  if (!slot || !Pic.Pixels) return;
  Tvr_PlainPic view;
  ViewOf(Id, *slot, view);
  Pic.DrawPic(X, Y, view, Transparent ? 1 : 0);
}

void Tvr_CachePicDB::DrawRectToPic(int32_t Id, Tvr_PlainPic& Pic, int32_t X, int32_t Y, const TRect& SrcRect,
                                   bool Transparent) {
  TCacheSlot* slot = Use(Id);
  if (!slot || !Pic.Pixels) return;
  Tvr_PlainPic view;
  ViewOf(Id, *slot, view);
  // The source rectangle is cut to the picture as well: callers' rectangles
  // come from layouts that may not match a replaced picture's size.
  Pic.DrawPicRect(X, Y, view, SrcRect, Transparent ? 1 : 0);
}

void Tvr_CachePicDB::DrawToSurface(int32_t Id, Tvr_PlainPic& Surface, int32_t X, int32_t Y, bool Transparent) {
  DrawPart(Id, Surface, X, Y, nullptr, Transparent);
}

void Tvr_CachePicDB::DrawRectToSurface(int32_t Id, Tvr_PlainPic& Surface, int32_t X, int32_t Y, const TRect& SrcRect,
                                       bool Transparent) {
  DrawPart(Id, Surface, X, Y, &SrcRect, Transparent);
}

Tvr_PlainPic* Tvr_CachePicDB::SurfaceFor(int32_t Id, TCacheSlot& Slot) {
  if (Slot.Surface) return Slot.Surface.get();
  const int64_t bytes = int64_t{Slot.Width} * Slot.Height * 2;
  if (VideoBudget < VideoUsed + bytes) {
    if (DirectWrite) return nullptr;
    // Short of video memory: let go of what was not drawn lately, then make
    // the surface even when the budget is still exceeded.
    FreeIdleSurfaces();
  }
  Slot.Surface = CreateDisplaySurface(Slot.Width, Slot.Height);
  Tvr_PlainPic view;
  ViewOf(Id, Slot, view);
  CopyToDisplay(view, TRect{0, 0, Slot.Width, Slot.Height}, *Slot.Surface, 0, 0, false);
  VideoUsed += static_cast<int32_t>(bytes);
  return Slot.Surface.get();
}

void Tvr_CachePicDB::DrawPart(int32_t Id, Tvr_PlainPic& Surface, int32_t X, int32_t Y, const TRect* SrcRect,
                              bool Transparent) {
  TCacheSlot* slot = Use(Id);
  if (!slot || !Surface.Pixels) return;
  const TRect part = SrcRect ? *SrcRect : TRect{0, 0, slot->Width, slot->Height};
  if (Tvr_PlainPic* own = SurfaceFor(Id, *slot)) {
    DrawSurface(*own, part, Surface, X, Y, Transparent);
    return;
  }
  Tvr_PlainPic view;
  ViewOf(Id, *slot, view);
  CopyToDisplay(view, part, Surface, X, Y, Transparent);
}

void Tvr_CachePicDB::StretchToSurface(int32_t Id, Tvr_PlainPic& Surface, const TRect& DstRect, const TRect& SrcRect,
                                      bool Transparent) {
  TCacheSlot* slot = Use(Id);
  if (!slot || !Surface.Pixels) return;
  if (Tvr_PlainPic* own = SurfaceFor(Id, *slot)) {
    StretchPixels(*own, SrcRect, Surface, DstRect, Transparent, false);
    return;
  }
  Tvr_PlainPic view;
  ViewOf(Id, *slot, view);
  StretchPixels(view, SrcRect, Surface, DstRect, Transparent, Display555);
}

void Tvr_CachePicDB::PutOnDragSurface(int32_t Id) {
  if (!DragSurface) return;
  const TRect icon{0, 0, 36, 36};
  DrawPart(Id, *DragSurface, 0, 0, &icon, false);
}

void Tvr_CachePicDB::DrawInfoScreen(int32_t N) {
  if (BackSurface) DrawInfoScreen(N, *BackSurface);
}

void Tvr_CachePicDB::DrawInfoScreen(int32_t N, Tvr_PlainPic& Surface) {
  const int32_t first = NewInfo->Count;
  // The help window draws whatever number it was given every frame; one
  // that neither archive holds (-1 from a failed lookup) shows nothing.
  if (N < 0 || N >= first + NewInfo2->Count) return;
  if (!HelpPic.Pixels) {
    HelpPic.SetSize(kDrawnHelpWidth, kDrawnHelpHeight);
    std::memset(HelpPic.Pixels, 0, size_t{kDrawnHelpWidth} * kDrawnHelpHeight * sizeof(uint16_t));
  }
  bool fresh = false;
  if (N == HelpPageNo) {
    Bump(HelpCounter);
  } else {
    Tvr_MrgFile& archive = N < first ? *NewInfo : *NewInfo2;
    ++HelpDecodes;
    bool loaded = true;
    const int32_t entry = N < first ? N : N - first;
    try {
      Decoder.LoadFromMrg(entry, archive);
    } catch (const vd::RangeError& e) {
      // An archive cut short under the running game.
      WriteErrorLog(archive.Path + ": help page " + archive.NameOf(entry) + " refused: " + e.what());
      loaded = false;
    }
    // A page that cannot be decoded is shown black rather than as the page
    // before it; it is remembered all the same, so it is tried once.
    if (!loaded || !Decoder.DecodeToPic(HelpPic, TRect{0, 0, kDrawnHelpWidth, kDrawnHelpHeight}))
      std::fill_n(HelpPic.Pixels, kDrawnHelpWidth * kDrawnHelpHeight, uint16_t{0});
    HelpPageNo = N;
    HelpCounter = 2;
    fresh = true;
  }
  if (!Surface.Pixels) return;
  const TRect whole{0, 0, kDrawnHelpWidth, kDrawnHelpHeight};
  if (DirectWrite) {
    CopyToDisplay(HelpPic, whole, Surface, 0, 0, false);
    return;
  }
  bool made = false;
  if (!HelpSurface) {
    if (VideoBudget < VideoUsed + kHelpSurfaceBytes) FreeIdleSurfaces();
    HelpSurface = CreateDisplaySurface(kDrawnHelpWidth, kDrawnHelpHeight);
    VideoUsed += kHelpSurfaceBytes;
    made = true;
  }
  if (fresh || made) CopyToDisplay(HelpPic, whole, *HelpSurface, 0, 0, false);
  DrawSurface(*HelpSurface, whole, Surface, 0, 0, false);
}
