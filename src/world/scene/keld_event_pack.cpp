// The event pack's life, its text tables and the runner state the scene
// triggers share with it.
#include "world/scene/keld_event_pack.h"

#include "base/file_log.h"
#include "platform/gzip_block.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/store_keys.h"
#include "world/scene/keld_check.h"

TKeld_EventPack* Keld_Event = nullptr;
TKeld_Check* Keld_Check = nullptr;

namespace keld_event_pack_detail {

uint32_t TextU32(const std::vector<uint8_t>& B, size_t At) {
  return uint32_t{B[At]} | uint32_t{B[At + 1]} << 8 | uint32_t{B[At + 2]} << 16 | uint32_t{B[At + 3]} << 24;
}

// Loads one text table: the U, P and N header, N index entries of 10 bytes
// and the gzip block that unpacks to U bytes. A missing or damaged entry
// leaves the table empty; the log says why.
void LoadTextTable(Tvr_MrgFile& Archive, const std::string& Name, std::vector<TextIndexEntry>& Index,
                   std::string& Block) {
  Index.clear();
  Block.clear();
  const int32_t entry = Archive.IndexOf(Name);
  if (entry < 0) {
    WriteErrorLog("text table " + Name + ": no entry in " + Archive.Path);
    return;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = Archive.ReadEntryBytes(entry);
  } catch (const vd::RangeError& e) {
    WriteErrorLog("text table " + Name + ": " + e.what());
    return;
  }
  if (bytes.size() < 12) {
    WriteErrorLog("text table " + Name + ": entry shorter than its header");
    return;
  }
  const uint32_t unpacked = TextU32(bytes, 0);
  const uint32_t packed = TextU32(bytes, 4);
  const uint32_t count = TextU32(bytes, 8);
  const uint64_t blockAt = 12 + uint64_t{count} * 10;
  if (blockAt + packed > bytes.size()) {
    WriteErrorLog("text table " + Name + ": entry shorter than its index and block");
    return;
  }
  std::string block;
  const std::string_view stream(reinterpret_cast<const char*>(bytes.data()) + blockAt, packed);
  if (!platform::GunzipBlock(stream, unpacked, block) || block.size() != unpacked) {
    WriteErrorLog("text table " + Name + ": the text block does not unpack to its stated size");
    return;
  }
  Index.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = 12 + size_t{i} * 10;
    TextIndexEntry& e = Index[i];
    e.Id = TextU32(bytes, at);
    e.Length = static_cast<uint16_t>(bytes[at + 4] | bytes[at + 5] << 8);
    e.Offset = static_cast<int32_t>(TextU32(bytes, at + 6));
  }
  Block = std::move(block);
}

// The text of the first index entry with the id; false when none has it. An
// entry reaching outside the block gives "".
bool FindText(const std::vector<TextIndexEntry>& Index, const std::string& Block, uint32_t Id, std::string& Text) {
  for (const TextIndexEntry& e : Index) {
    if (e.Id != Id) continue;
    if (e.Offset < 0 || uint64_t(e.Offset) + e.Length > Block.size()) {
      Text.clear();
    } else {
      Text = UnscrambleText(std::string_view(Block).substr(static_cast<size_t>(e.Offset), e.Length));
    }
    return true;
  }
  return false;
}

}  // namespace keld_event_pack_detail

TKeld_EventPack::TKeld_EventPack()
    : NpcList(static_cast<size_t>(kNpcListSize)), HunterList(static_cast<size_t>(kHunterListSize)) {
  EventTable.EffectTable = &EffectTable;
  EvtArchive2 = Tvr_MrgFile::OpenOrEmpty("pic\\EvtMrg2.mrg");
  EvtArchive3 = Tvr_MrgFile::OpenOrEmpty("pic\\EvtMrg3.mrg");
  TextArchive = Tvr_MrgFile::OpenOrEmpty("pic\\TextMrg.mrg");
  Text2Archive = Tvr_MrgFile::OpenOrEmpty("pic\\TextMrg2.mrg");
  keld_event_pack_detail::LoadTextTable(*Text2Archive, "Text2", Text2Index, Text2Block);
  keld_event_pack_detail::LoadTextTable(*TextArchive, "Text", TextIndex, TextBlock);
  FCheck = new TKeld_Check();
  Keld_Check = FCheck;
}

TKeld_EventPack::~TKeld_EventPack() {
  if (Keld_Check == FCheck) Keld_Check = nullptr;
  delete FCheck;
}

void TKeld_EventPack::Reset() {
  ScratchCondition.Clear();
  EventTable.ClearAll();
  ConditionTable.ClearAll();
  EffectTable.ClearAll();
}

std::string TKeld_EventPack::GetText(int32_t Id) const {
  std::string text;
  if (Id < 0) return text;
  const auto id = static_cast<uint32_t>(Id);
  if (keld_event_pack_detail::FindText(Text2Index, Text2Block, id, text)) return text;
  keld_event_pack_detail::FindText(TextIndex, TextBlock, id, text);
  return text;
}

std::string UnscrambleText(std::string_view Stored) {
  std::string r(Stored);
  const size_t n = Stored.size();
  const auto key = static_cast<char>(store_keys::kEventTextKey);
  // Positions counted from 1: an odd position i trades with n + 1 - i.
  if (n % 2 == 1) {
    for (size_t i = 1; i <= n; i += 2) r[i - 1] = static_cast<char>(Stored[n - i] ^ key);
  } else {
    for (size_t i = 1; i <= n / 2; i += 2) {
      r[i - 1] = static_cast<char>(Stored[n - i] ^ key);
      r[n - i] = static_cast<char>(Stored[i - 1] ^ key);
    }
  }
  return r;
}
