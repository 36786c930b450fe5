/*
 * Loads keyed pictures from archives, words a time span and searches the own character's bag. The
 * three tasks share no state; a bad entry gives a null picture, an item not found gives -1.
 */
#include "ui/pell_functions.h"

#include <algorithm>

#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "world/own/role.h"

namespace Pell {

std::unique_ptr<Tvr_Mem8bit> LoadMrgPicture8(const std::string& ArchiveName, const std::string& EntryName) {
  Tvr_MrgFile archive(ArchiveName);
  return LoadMrgPicture8(archive, EntryName);
}

std::unique_ptr<Tvr_Mem8bit> LoadMrgPicture8(Tvr_MrgFile& Archive, const std::string& EntryName) {
  const int32_t entry = Archive.IndexOf(EntryName);
  try {
    // Thrown so that a missing entry takes the same path as a damaged one; exceptions of other
    // types pass through to the caller.
    if (entry < 0) throw vd::RangeError("no entry " + EntryName);
    auto picture = std::make_unique<Tvr_Mem8bit>();
    Archive.Seek(entry, 0);
    picture->LoadFromMrg(Archive, entry);
    picture->SetKeyEnabled(1);
    picture->SetKeyColor(0);
    return picture;
  } catch (const vd::RangeError& e) {
    if (WarningLog) WarningLog->WriteLine("picture " + EntryName + " not loaded: " + e.what(), true);
    return nullptr;
  }
}

std::string DurationText(uint32_t Seconds) {
  // Each quotient is reduced by the next larger unit: 93784 gives 1 day, 2 hours, 3 minutes and 4
  // seconds, while 86405 shows only 1 day and 5 seconds.
  const uint32_t days = Seconds / 86400, hours = Seconds / 3600 % 24, minutes = Seconds / 60 % 60,
                 seconds = Seconds % 60;
  if (days == 0 && hours == 0 && minutes == 0 && seconds == 0) return GBK("无");
  std::string out;
  if (days != 0) out += std::to_string(days) + GBK("天");
  if (hours != 0) out += std::to_string(hours) + GBK("小时");
  if (minutes != 0) out += std::to_string(minutes) + GBK("分");
  if (seconds != 0) out += std::to_string(seconds) + GBK("秒");
  return out;
}

int32_t FindInventorySlot(uint16_t ItemId) {
  if (!vr_Role1) return -1;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[0];
  // The smaller of the two lengths keeps the index inside Entries whatever UsedLength holds.
  const int32_t count = std::min<int32_t>(bag.UsedLength, static_cast<int32_t>(bag.Entries.size()));
  for (int32_t i = 0; i < count; ++i)
    if (bag.Entries[static_cast<size_t>(i)].ItemId == ItemId) return i;
  return -1;
}

}  // namespace Pell
