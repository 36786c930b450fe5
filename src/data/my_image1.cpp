/*
 * Finds a named sprite in the skill picture archives and decodes it; without a database nothing is
 * searched.
 */
#include "data/my_image1.h"

#include "base/file_log.h"
#include "data/kf_manager.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"

TMyImage1::TMyImage1(const std::string& Name, const TVQ_KFManager* KF) {
  if (!KF) return;
  static constexpr int kSearchOrder[] = {2, 9, 8, 7, 6, 5, 4, 3, 1};
  for (int n : kSearchOrder) {
    Tvr_MrgFile* a = KF->PictureArchive(n);
    if (!a) continue;
    const int32_t entry = a->IndexOf(Name);
    if (entry < 0) continue;
    auto sprite = std::make_unique<Tvr_Mem8bit>();
    try {
      a->Seek(entry, 0);
      sprite->LoadFromMrg(*a, entry);
      // Reached only after a full decode, so a RangeError leaves FSprite empty.
      FSprite = std::move(sprite);
    } catch (const vd::RangeError& e) {
      if (WarningLog) WarningLog->WriteLine("sprite " + Name + " not decoded: " + e.what(), true);
    }
    // The first archive with the name decides, even when decoding failed.
    return;
  }
}
