/*
 * Reads the whole daily-login file, checks the record count in its first four bytes against the
 * file size, then decodes the 16-byte records into a vector that FindDay scans from the front. The
 * table is replaced only after the last record is decoded.
 */
#include "data/day_login_item_tb_manager.h"

#include <algorithm>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/record_reader.h"
#include "platform/files.h"
#include "platform/text_format.h"

TDayLoginItemTBManager* vr_DayLoginItemTBManager = nullptr;

bool TDayLoginItemTBManager::LoadFromFile(const std::string& path) {
  std::string bytes;
  bool ok = platform::FileExists(path) && platform::ReadFile(path, bytes) && bytes.size() >= 4;
  int64_t count = ok ? static_cast<int32_t>(ReadLE32(bytes, 0)) : 0;
  // Dividing the remaining size cannot overflow on a huge count. A file of 36 bytes leaves 32,
  // room for 2 records, so a count of 3 is refused; spare bytes at the end are accepted.
  if (ok && (count < 0 || static_cast<uint64_t>(count) > (bytes.size() - 4) / DayLoginRecord::kSize)) {
    WriteErrorLog(vd::Format("%s: shorter than its %d records", path, static_cast<int>(count)));
    ok = false;
  }
  if (!ok) {
    ShowDisplayMessage("DayLoginItem.Dat Not Found");
    return false;
  }
  RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::vector<DayLoginRecord> records(static_cast<size_t>(count));
  int32_t maxDay = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    size_t off = 4 + i * DayLoginRecord::kSize;
    DayLoginRecord& d = records[i];
    d.Day = r.I32(off);
    for (size_t k = 0; k < 3; ++k) {
      d.Rewards[k].ItemId = r.U16(off + 4 + 4 * k);
      d.Rewards[k].Count = r.U16(off + 6 + 4 * k);
    }
    maxDay = std::max(maxDay, d.Day);
  }
  // Pointers from an earlier FindDay no longer hold after this move.
  Records = std::move(records);
  FMaxDay = maxDay;
  return true;
}

const DayLoginRecord* TDayLoginItemTBManager::FindDay(int32_t day) const {
  if (day == 0) return nullptr;
  for (const auto& r : Records)
    if (r.Day == day) return &r;
  return nullptr;
}
