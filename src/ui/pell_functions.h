#pragma once
// Free helpers of the Pell windows and table games. They live in their own
// namespace: the client's general DurationText (days, hours, minutes) is a
// different text from the kit's, which also shows seconds and "无".
#include <cstdint>
#include <memory>
#include <string>

class Tvr_Mem8bit;
class Tvr_MrgFile;

namespace Pell {

// A new colour-keyed (key 0) 8-bit picture from entry EntryName of the
// archive ArchiveName (under the data root); nullptr when the archive has no
// such entry or the entry is damaged (a warning is logged).
std::unique_ptr<Tvr_Mem8bit> LoadMrgPicture8(const std::string& ArchiveName, const std::string& EntryName);
// The same from an archive the caller holds open.
std::unique_ptr<Tvr_Mem8bit> LoadMrgPicture8(Tvr_MrgFile& Archive, const std::string& EntryName);

// Every non-zero part of Seconds as days "天", hours "小时", minutes "分" and
// seconds "秒", in that order; "无" when all are zero. GBK. The message log's
// remaining-time notices use it too.
std::string DurationText(uint32_t Seconds);

// The first entry of the own character's bag 1 holding ItemId, -1 when none
// (or without an own character).
int32_t FindInventorySlot(uint16_t ItemId);

}  // namespace Pell
