/*
 * Serialises picture and template records into the byte layout of the interior table files. Both
 * functions only return strings; the caller writes them to a folder.
 */
#include "support/interior_table_writer.h"

#include "resources/store_keys.h"
#include "support/archive_writer.h"

namespace vdtest {

// A record is 2 + 1 + 1 + 1 + 4 = 9 bytes, with no count in front.
std::string PictureTableBytes(const std::vector<PictureRecord>& records) {
  std::string out;
  for (const PictureRecord& r : records) {
    out += Le16(r.id);
    out += static_cast<char>(r.anchor);
    out += static_cast<char>(r.frames);
    out += static_cast<char>(r.lift);
    out += Le32(static_cast<int32_t>(r.reserved));
  }
  return out;
}

// Bodies are built first because their sizes precede them in the file. A body has 33 fixed bytes
// and 11 per part, so one part gives 44.
std::string TemplateFileBytes(const std::vector<TemplateRecord>& records) {
  std::vector<std::string> bodies;
  for (const TemplateRecord& r : records) {
    std::string b;
    b += static_cast<char>(r.kind ^ store_keys::kTemplateKindMask);
    b += std::string(20, '\x11');
    // XOR with the same mask on reading gives back 7, and likewise 9 below.
    b += Le32(7 ^ store_keys::kTemplateReserved1Mask);
    b += Le32(9 ^ store_keys::kTemplateReserved2Mask);
    b += static_cast<char>(r.width ^ store_keys::kTemplateWidthMask);
    b += static_cast<char>(r.depth ^ store_keys::kTemplateDepthMask);
    b += '\0';
    // An override changes the count byte alone; the loop still writes the real parts, so the two
    // can disagree on purpose.
    const int count = r.partCountOverride >= 0 ? r.partCountOverride : static_cast<int>(r.parts.size());
    b += static_cast<char>(count);
    for (const TemplatePartRecord& p : r.parts) {
      b += Le16(p.picture);
      b += Le32(p.dx);
      b += Le32(p.dy);
      b += static_cast<char>(p.flag);
    }
    bodies.push_back(b);
  }
  std::string out = Le16(static_cast<uint16_t>(records.size()));
  for (const std::string& b : bodies) out += Le32(static_cast<int32_t>(b.size()));
  for (const std::string& b : bodies) out += b;
  return out;
}

}  // namespace vdtest
