#pragma once
// Fixtures of the interior object tables: the object picture table (9-byte
// records), the masked furniture template file and small 8-bit object
// pictures of the interior picture archive.
//
//   dir.WriteFile("Pic\\Sivo_Kbjs.pkb", vdtest::PictureTableBytes({{101, 0, 1, 0}}));
//   dir.WriteFile("pic\\Sivo_Kcbs.pkb", vdtest::TemplateFileBytes({vdtest::TemplateRecord{...}}));
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct PictureRecord {
  uint16_t id = 0;
  uint8_t anchor = 0;
  uint8_t frames = 0;
  uint8_t lift = 0;
  uint32_t reserved = 0;
};
std::string PictureTableBytes(const std::vector<PictureRecord>& records);

struct TemplatePartRecord {
  uint16_t picture = 0;
  int32_t dx = 0, dy = 0;
  uint8_t flag = 0;
};
struct TemplateRecord {
  uint8_t kind = 0;
  uint8_t width = 1, depth = 1;
  std::vector<TemplatePartRecord> parts;
  // Stated instead of parts.size() when set (for records that lie).
  int partCountOverride = -1;
};
// The count, the record sizes and the records with their fields masked as
// the client reads them.
std::string TemplateFileBytes(const std::vector<TemplateRecord>& records);

}  // namespace vdtest
