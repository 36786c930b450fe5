/*
 * Finds a fighter's picture by name in the martial-arts archives and loads it, the search order
 * deciding which archive wins when several hold the name.
 */
#include "battle/engine/k_image.h"

#include "base/file_log.h"
#include "data/kf_manager.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"

namespace {
// Archive numbers of pic\KongFu<n>.mrg in the order they are searched.
constexpr std::array<int, 7> kKImageArchiveOrder{2, 7, 6, 5, 4, 3, 1};
}  // namespace

TKImage::TKImage(const std::string& Name) {
  if (!vr_KFManager) return;
  for (int n : kKImageArchiveOrder) {
    Tvr_MrgFile* archive = vr_KFManager->PictureArchive(n);
    if (!archive) continue;
    const int32_t entry = archive->IndexOf(Name);
    if (entry < 0) continue;
    archive->Seek(entry, 0);
    auto picture = std::make_unique<Tvr_Mem8bit>();
    try {
      picture->LoadFromMrg(*archive, entry);
      // Handed over only after a complete load, so a damaged entry leaves FPicture empty; later
      // archives are not tried then.
      FPicture = std::move(picture);
    } catch (const vd::RangeError& e) {
      WriteErrorLog("fighter picture " + Name + " not loaded: " + e.what());
    }
    return;
  }
}
