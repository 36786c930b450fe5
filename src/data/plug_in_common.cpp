/*
 * Loads the assistant's place table from a file holding a little-endian record count followed by
 * fixed 414-byte records. Everything is decoded into a local vector first, and Records is replaced
 * only once all of it has succeeded.
 */
#include "data/plug_in_common.h"

#include "base/file_log.h"
#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/record_reader.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/text_format.h"

TPlugIn_Common* vr_PlugInCommon = nullptr;

bool TPlugIn_Common::LoadFromFile(const std::string& path) {
  std::string bytes;
  bool ok = platform::FileExists(path) && platform::ReadFile(path, bytes) && bytes.size() >= 4;
  int64_t count = ok ? static_cast<int32_t>(ReadLE32(bytes, 0)) : 0;
  // Dividing the size instead of multiplying the count keeps a huge count from overflowing; three
  // records need 4 + 3 * 414 = 1246 bytes, and extra bytes are ignored.
  if (ok && (count < 0 || static_cast<uint64_t>(count) > (bytes.size() - 4) / MoveMapRecord::kSize)) {
    WriteErrorLog(vd::Format("%s: shorter than its %d records", path, static_cast<int>(count)));
    ok = false;
  }
  if (!ok) {
    ShowDisplayMessage("PlugIn_MoveMap.dat Not Found");
    return false;
  }
  RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::vector<MoveMapRecord> records(static_cast<size_t>(count));
  for (size_t i = 0; i < records.size(); ++i) {
    size_t off = 4 + i * MoveMapRecord::kSize;
    MoveMapRecord& m = records[i];
    m.GroupFlag = r.U8(off);
    m.Index = r.I32(off + 1);
    m.Name = r.Text<255>(off + 5);
    m.MapId = r.I32(off + 261);
    m.X = r.I32(off + 265);
    m.Y = r.I32(off + 269);
    r.Bytes(off + 273, m.Rest.data(), m.Rest.size());
    std::string shown = ToDisplayText(m.Name.str());
    // The cut keeps the converted text within the 255 bytes Name holds.
    m.Name.assign(std::string_view(shown).substr(0, vd::GbkCutPoint(shown, 255)));
  }
  Records = std::move(records);
  return true;
}
