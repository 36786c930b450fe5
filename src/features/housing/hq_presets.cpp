/*
 * Keeps the 90 hall layouts in memory and converts them to and from one fixed-size file image.
 * Load reads the file and hands it to FromBytes; Save writes what ToBytes builds, so those two
 * must agree on every offset. Presets are numbered hall by hall, and that number locates both the
 * name record and the layout in the image. Template and cell values are passed through without a
 * range check.
 */
#include "features/housing/hq_presets.h"

#include <algorithm>
#include <cstring>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "text/gb_big5.h"

namespace hq_presets_detail {

// Writes the low byte first whatever the machine's byte order: -2 becomes FE FF. Out must already
// reach At + 1.
void PutInt16(std::string& Out, size_t At, int16_t V) {
  const auto u = static_cast<uint16_t>(V);
  Out[At] = static_cast<char>(u & 0xFF);
  Out[At + 1] = static_cast<char>(u >> 8);
}

int16_t GetInt16(std::string_view In, size_t At) {
  const auto lo = static_cast<uint8_t>(In[At]), hi = static_cast<uint8_t>(In[At + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace hq_presets_detail

using namespace hq_presets_detail;

std::string RHqPreset::NameText() const {
  return std::string(Name.data(), std::min<size_t>(NameLength, kNameBytes));
}

// The name is zeroed before the copy so that no bytes of a longer old name reach the file. For the
// same reason Text must not be a view into this preset's own Name.
void RHqPreset::SetName(std::string_view Text) {
  const size_t n = vd::GbkCutPoint(Text, kNameBytes);
  Name.fill(0);
  std::memcpy(Name.data(), Text.data(), n);
  NameLength = static_cast<uint8_t>(n);
}

THqPresetFile::THqPresetFile() : FPresets(static_cast<size_t>(kHalls * kPerHall)) {
  for (RHqPreset& p : FPresets) p.SetName(DefaultName());
}

std::string THqPresetFile::DefaultName() {
  const std::string name = platform::Utf8ToGbk("清除总坛布置");
  return GBToBig5(name, IsSimplifiedChinese(false));
}

RHqPreset& THqPresetFile::Preset(int32_t Hall, int32_t Index) {
  // Both indices are tested separately, because hall 0 with index 10 would otherwise quietly reach
  // the first preset of hall 1.
  if (Hall < 0 || Hall >= kHalls || Index < 0 || Index >= kPerHall)
    throw vd::RangeError("headquarters preset " + std::to_string(Hall) + "/" + std::to_string(Index));
  return FPresets[static_cast<size_t>(Hall * kPerHall + Index)];
}

const RHqPreset& THqPresetFile::Preset(int32_t Hall, int32_t Index) const {
  return const_cast<THqPresetFile*>(this)->Preset(Hall, Index);
}

// Preset 23 (hall 2, index 3) has its name record at 23 x 33 = 759 and its layout at 2,970 + 23 x
// 9,000 = 209,970; each entry then takes 6 bytes.
std::string THqPresetFile::ToBytes() const {
  std::string out(kFileSize, '\0');
  for (size_t i = 0; i < FPresets.size(); ++i) {
    const RHqPreset& p = FPresets[i];
    out[i * kNameRecord] = static_cast<char>(p.NameLength);
    std::memcpy(&out[i * kNameRecord + 1], p.Name.data(), RHqPreset::kNameBytes);
    const size_t base = kNamesSize + i * kLayoutSize;
    for (size_t j = 0; j < p.Entries.size(); ++j) {
      PutInt16(out, base + j * 6, p.Entries[j].TemplateId);
      PutInt16(out, base + j * 6 + 2, p.Entries[j].CellX);
      PutInt16(out, base + j * 6 + 4, p.Entries[j].CellY);
    }
  }
  return out;
}

bool THqPresetFile::FromBytes(std::string_view Bytes) {
  if (Bytes.size() != kFileSize) return false;
  for (size_t i = 0; i < FPresets.size(); ++i) {
    RHqPreset& p = FPresets[i];
    // The length byte is kept as read, even above 32; NameText limits it when the name is used.
    p.NameLength = static_cast<uint8_t>(Bytes[i * kNameRecord]);
    std::memcpy(p.Name.data(), Bytes.data() + i * kNameRecord + 1, RHqPreset::kNameBytes);
    const size_t base = kNamesSize + i * kLayoutSize;
    for (size_t j = 0; j < p.Entries.size(); ++j)
      p.Entries[j] = RHqPresetEntry{GetInt16(Bytes, base + j * 6), GetInt16(Bytes, base + j * 6 + 2),
                                    GetInt16(Bytes, base + j * 6 + 4)};
  }
  return true;
}

std::string THqPresetFile::Path() {
  return PrlFolder() + "Altar.dat";
}

// A missing file is normal and is not logged. After a failed read or a wrong size the presets keep
// what they held before the call.
void THqPresetFile::Load() {
  if (!platform::FileExists(Path())) return;
  std::string bytes;
  if (!platform::ReadFile(Path(), bytes) || !FromBytes(bytes))
    WriteErrorLog("headquarters presets: prlfile\\Altar.dat is unreadable or not " + std::to_string(kFileSize) +
                  " bytes long; the presets start empty");
}

bool THqPresetFile::Save() const {
  // The folder has to exist before the file can be written. A failure to create it is not tested
  // here but shows up as the failed write below.
  if (!platform::DirectoryExists(DataRoot + "prlfile")) platform::CreateDirectory(DataRoot + "prlfile");
  if (platform::WriteFileAtomic(Path(), ToBytes())) return true;
  WriteErrorLog("headquarters presets: prlfile\\Altar.dat cannot be written");
  return false;
}
