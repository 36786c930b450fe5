/*
 * Plays a strip animation over the battle scene. Start picks the picture and resets the frame,
 * each Draw takes the current frame's rectangle through NextFrame and adds it to the back buffer,
 * and DrawGlobal destroys the global light once Draw has marked it inactive.
 */
#include "data/sivo_cooperate_light.h"

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"

std::unique_ptr<TSIVO_CooperateLight> SIVO_CooperateLight;

void TSIVO_CooperateLight::Start(uint8_t Kind) {
  const char* archivePath;
  const char* entryName;
  switch (Kind) {
    case 0:
    case 2:
      archivePath = "pic\\KongFu6.mrg";
      entryName = "383";
      break;
    case 1:
      archivePath = "pic\\KongFu7.mrg";
      entryName = "399";
      break;
    default:
      return;
  }
  FKind = Kind;
  FFrame = 0;
  // The archive is only needed for this one picture.
  Tvr_MrgFile archive(archivePath);
  const int32_t entry = archive.IndexOf(entryName);
  // Without the entry, or when decoding fails with a range error, FSprite stays empty, yet the
  // light still runs its time.
  FSprite.reset();
  if (entry >= 0) {
    auto sprite = std::make_unique<Tvr_Mem8bit>();
    try {
      archive.Seek(entry, 0);
      sprite->LoadFromMrg(archive, entry);
      sprite->SetKeyEnabled(1);
      sprite->SetKeyColor(0);
      FSprite = std::move(sprite);
    } catch (const vd::RangeError& e) {
      if (WarningLog) WarningLog->WriteLine(std::string("cooperation light not decoded: ") + e.what(), true);
    }
  }
  FActive = true;
  FTimer = std::make_unique<TvqTime>();
}

void TSIVO_CooperateLight::NextFrame() {
  if (!FTimer) return;
  FTimer->StartInterval();
  const int32_t size = FKind == 1 ? 80 : 180;
  // The rectangle is set before the frame advances, so Draw still shows frame 16 (top 16 * 180 =
  // 2880) in the call where FFrame reaches 17.
  FSrc = TRect{0, FFrame * size, size, FFrame * size + size};
  if (FTimer->IntervalPassed(kFrameMs)) ++FFrame;
}

void TSIVO_CooperateLight::Draw() {
  if (!FActive) return;
  NextFrame();
  if (FSprite) BackBuffer.DrawPicRectAdd(FX, FY, *FSprite, FSrc, 1);
  if (FKind == 2 && FFrame == 17) FFrame = 0;
  if ((FKind == 0 && FFrame == 17) || (FKind == 1 && FFrame == 8)) {
    FFrame = 0;
    FActive = false;
    FSprite.reset();
    FTimer.reset();
  }
}

void TSIVO_CooperateLight::DrawGlobal() {
  if (!SIVO_CooperateLight) return;
  SIVO_CooperateLight->Draw();
  // The object is destroyed only after its own Draw has returned.
  if (!SIVO_CooperateLight->FActive) SIVO_CooperateLight.reset();
}
