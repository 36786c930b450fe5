/*
 * Fills and drains a fixed table of 50 reward places from two server messages. LoadList replaces
 * the table when its flag byte is set; ClaimEntry takes one entry id out, packs the rest and
 * announces the item. Both keep the taken places at the front and FCount equal to their number.
 */
#include "features/economy/back_handle.h"

#include <algorithm>

#include "data/item_table.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/note_form.h"

TVQ_BackHandle* vr_BackHandle = nullptr;

namespace {

constexpr size_t kRecordBytes = 16;

void Notice(const std::string& text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}

}  // namespace

void TVQ_BackHandle::LoadList(TNetCommon_Read& Reader) {
  uint8_t flag = Reader.ReadByte();
  if (flag != 0) {
    FEntries.fill(TBackEntry{});
    FCount = 0;
    uint16_t count = Reader.ReadWord();
    // A count larger than the message stops where the message ends.
    for (uint16_t i = 0; i < count && !Reader.AtEnd(); ++i) {
      std::string record = Reader.ReadString();
      // Pads a short record with zeros, since substr throws when it starts beyond the end; a field
      // that was not sent then reads as 0.
      record.resize(std::max(record.size(), kRecordBytes), '\0');
      TBackEntry e;
      e.EntryId = ReadDWordLE(record.substr(0, 4));
      e.Value2 = ReadDWordLE(record.substr(4, 4));
      e.ItemId = ReadDWordLE(record.substr(8, 4));
      e.Count = ReadDWordLE(record.substr(12, 4));
      auto place = std::find_if(FEntries.begin(), FEntries.end(), [](const TBackEntry& p) { return !p.Taken(); });
      if (place == FEntries.end()) continue;  // beyond 50: dropped
      *place = e;
      // A record without entry id or item id is not counted, and its place still tests as free, so
      // the next record overwrites it.
      if (e.Taken()) ++FCount;
    }
    if (FCount == 0) Notice(GBK("您没有任何物品"));
  }
  ++FRedraws;
}

void TVQ_BackHandle::ClaimEntry(TNetCommon_Read& Reader) {
  int32_t entryId = Reader.ReadInt();
  Reader.ReadByte();
  if (entryId <= 0) return;
  auto found = std::find_if(FEntries.begin(), FEntries.end(),
                            [entryId](const TBackEntry& p) { return p.Taken() && p.EntryId == entryId; });
  if (found == FEntries.end()) return;
  // A copy, because the partition below moves other entries into this place.
  const TBackEntry claimed = *found;
  const Item3Record* item = FindItemRecord(vd::Narrow<uint16_t>(claimed.ItemId));
  if (!item) return;
  // Every place of that entry goes; the later places move up over the gaps.
  auto kept = std::stable_partition(FEntries.begin(), FEntries.end(),
                                    [entryId](const TBackEntry& p) { return !(p.Taken() && p.EntryId == entryId); });
  FCount -= static_cast<int32_t>(FEntries.end() - kept);
  std::fill(kept, FEntries.end(), TBackEntry{});
  Notice(vd::Format(GBK("恭喜您领取了%s*%d"), item->Name.str(), claimed.Count));
  ++FRedraws;
}
