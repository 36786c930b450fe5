/*
 * Finds an element's picture in the scene archives and draws it into the back buffer. Draw picks
 * one of three ways from AnimMode and the owner's band mode: an animated strip, one horizontal
 * band or the whole picture. A strip moves its own frame on while it is drawn, so an element that
 * is not drawn stands still. LoadPicture can fall back on the shared archive only between
 * OpenScenePicFile and CloseScenePicFile.
 */
#include "world/scene/elm_handle.h"

#include <exception>

#include "base/file_log.h"
#include "data/blit_tints.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "resources/plain_pic.h"
#include "world/scene/scene_handle.h"

namespace scene_elm_detail {

std::unique_ptr<Tvr_MrgFile> ScenePicArchive;

// Animated strips whose frame width is fixed by their name, whatever the
// scene entry says; compared in this order.
struct TFixedStripWidth {
  const char* Name;
  uint16_t Width;
};
constexpr TFixedStripWidth kFixedStripWidths[] = {
    {"21032", 76}, {"21033", 68}, {"21034", 68}, {"21035", 72}, {"21036", 72}, {"21031", 120},
};

// Furnishing pictures drawn off their stored position in the house and
// building maps.
struct THouseOffset {
  int32_t Number;
  int32_t DX, DY;
};
constexpr THouseOffset kHouseOffsets[] = {
    {2100602, 5, 2},  {2100603, 10, 0},  {2100604, 10, 0}, {2100606, 10, 0},
    {2200608, 10, 0}, {2100605, 34, -6}, {2200607, 18, 0}, {2200609, 17, -8},
};

}  // namespace scene_elm_detail

// -- TVQTime -----------------------------------------------------------------

int32_t TVQTime::GetTick() {
  return static_cast<int32_t>(platform::TickMs());
}

// Leaving a running interval alone lets DrawStrip call this on every draw without pushing the end
// away.
void TVQTime::StartInterval() {
  if (!Idle) return;
  IntervalStart = GetTick();
  Idle = false;
}

bool TVQTime::IntervalPassed(int32_t Ms) {
  // Start -16 and now 16 give 32 ms, although the signed tick changed sign in between. An Ms of 0
  // or less passes at once.
  const uint32_t elapsed = static_cast<uint32_t>(GetTick()) - static_cast<uint32_t>(IntervalStart);
  if (Ms > 0 && elapsed < static_cast<uint32_t>(Ms)) return false;
  Idle = true;
  return true;
}

// -- The program's scene picture archive ---------------------------------------

void OpenScenePicFile() {
  // The assignment frees an archive opened earlier, so a pointer got from ScenePicFile must not be
  // kept across this call.
  scene_elm_detail::ScenePicArchive = Tvr_MrgFile::OpenOrEmpty("pic\\ScenePic.mrg");
}

void CloseScenePicFile() {
  scene_elm_detail::ScenePicArchive.reset();
}

Tvr_MrgFile* ScenePicFile() {
  return scene_elm_detail::ScenePicArchive.get();
}

// -- Helpers ---------------------------------------------------------------------

uint16_t ElementTintColour(uint8_t TintMode) {
  return BlitTint(TintMode);
}

void HouseElementOffset(const std::string& Name, int32_t& DX, int32_t& DY) {
  // Zero first, so the caller can add the offset without asking whether the name matched. The
  // number 2100605 gives 34, -6.
  DX = 0;
  DY = 0;
  int32_t number = 0;
  if (!ParseSceneNumber(Name, number)) return;
  for (const auto& row : scene_elm_detail::kHouseOffsets)
    if (row.Number == number) {
      DX = row.DX;
      DY = row.DY;
      return;
    }
}

// -- TElmHandle --------------------------------------------------------------------

TElmHandle::TElmHandle(const TVQ_SceneHandle* Owner) : Picture(std::make_unique<Tvr_Mem8bit>()), Owner_(Owner) {}

void TElmHandle::ResetPicture() {
  Picture = std::make_unique<Tvr_Mem8bit>();
}

void TElmHandle::LoadPicture(const std::string& PictureName) {
  if (Owner_) {
    // Newest first: Scene12 down to Scene2.
    for (auto it = Owner_->PicArchives.rbegin(); it != Owner_->PicArchives.rend(); ++it) {
      Tvr_MrgFile* archive = it->get();
      if (!archive) continue;
      const int32_t index = archive->IndexOf(PictureName);
      if (index < 0) continue;
      try {
        archive->Seek(index, 0);
        Picture->LoadFromMrg(*archive, index);
      } catch (const std::exception& e) {
        // The numbered archives' damage costs only this picture.
        WriteErrorLog(archive->Path + ": scene picture " + PictureName + " refused: " + e.what());
      }
      // Also reached after a failed load: the newest archive that lists the name decides, and
      // older ones are not tried.
      return;
    }
  }
  Tvr_MrgFile* oldest = ScenePicFile();
  if (!oldest) return;
  const int32_t index = oldest->IndexOf(PictureName);
  if (index < 0) return;
  oldest->Seek(index, 0);
  Picture->LoadFromMrg(*oldest, index);
}

void TElmHandle::Draw(int32_t X, int32_t Y) {
  Picture->SetKeyEnabled(1);
  if (AnimMode == 1 || AnimMode == 2) {
    DrawStrip(X, Y);
    return;
  }
  if (AnimMode != 0) return;
  const uint8_t band = Owner_ ? Owner_->ElementBandMode : 0;
  const uint8_t tint = Owner_ ? Owner_->ElementTintMode : 0;
  if (band != 0)
    DrawBand(X, Y, band, tint);
  else
    DrawWhole(X, Y, tint);
}

void TElmHandle::DrawStrip(int32_t X, int32_t Y) {
  if (Visibility == 5) return;
  // FrameCount is public and may have shrunk since the last draw. With a FrameCount of 0 the strip
  // stays on frame 0.
  if (Frame >= FrameCount) Frame = 0;
  if (AnimMode == 1)
    for (const auto& fixed : scene_elm_detail::kFixedStripWidths)
      if (Name == fixed.Name) {
        // Stored in the element itself, so the earlier width is gone after the first draw.
        FrameWidth = fixed.Width;
        break;
      }
  // Frame is below FrameCount (at most 255), so the top stays far inside 32 bits.
  const int32_t top = int32_t{FrameHeight} * Frame;
  const TRect source = Rect(0, top, FrameWidth, top + FrameHeight);
  if (AnimMode == 1)
    BackBuffer.DrawPicRect(X, Y, *Picture, source, 1);
  else
    BackBuffer.DrawPicRectAdd(X, Y, *Picture, source, 1);
  Timer.StartInterval();
  // The step comes after drawing, so it shows at the next draw. One call moves at most one frame,
  // however much time passed.
  if (Timer.IntervalPassed(FrameInterval)) ++Frame;
  if (Frame >= FrameCount) Frame = 0;
}

void TElmHandle::DrawBand(int32_t X, int32_t Y, uint8_t BandMode, uint8_t TintMode) {
  TRect source;
  if (BandMode >= 1 && BandMode <= 4) {
    // With BandHeight 40, mode 3 takes rows 80 to 120.
    const int32_t top = (BandMode - 1) * int32_t{BandHeight};
    source = Rect(0, top, FrameWidth, top + BandHeight);
  } else if (BandMode == 6) {
    // The same rows as mode 1; mode 7 takes all that lies below them.
    source = Rect(0, 0, FrameWidth, BandHeight);
  } else if (BandMode == 7) {
    source = Rect(0, BandHeight, FrameWidth, FrameHeight);
  } else {
    return;  // 5 and 8 on: the empty band
  }
  if (TintMode == 0)
    BackBuffer.DrawPicRect(X, Y, *Picture, source, 1);
  else if (TintMode <= 9)
    BackBuffer.DrawPicRectTinted(X, Y, *Picture, source, ElementTintColour(TintMode));
}

void TElmHandle::DrawWhole(int32_t X, int32_t Y, uint8_t TintMode) {
  if (Visibility == 5) return;
  const int32_t map = OwnSceneMapId();
  // Integer division makes this maps 21000 to 24999.
  if (map / 1000 >= 21 && map / 1000 <= 24) {
    // House and building maps draw their furnishings untinted, some moved.
    int32_t dx = 0, dy = 0;
    HouseElementOffset(Name.str(), dx, dy);
    BackBuffer.DrawPic(X + dx, Y + dy, *Picture, 1);
    return;
  }
  if (TintMode == 0)
    BackBuffer.DrawPic(X, Y, *Picture, 1);
  else if (TintMode <= 9)
    BackBuffer.DrawPicTinted(X, Y, *Picture, ElementTintColour(TintMode));
}
