/*
 * Packs exchange records into a payload and fills a choice window in one call.
 */
#include "support/choice_fixtures.h"

#include "support/payload_builder.h"
#include "windows/items/marn_form.h"

namespace vdtest {

std::string ExchangePayload(const std::vector<ExchangeRecord>& records) {
  PayloadBuilder b;
  // Records follow each other without a count in front: two records give 14 bytes, and an empty
  // list adds nothing.
  for (const ExchangeRecord& r : records) b.Word(r.itemId).Byte(r.count).Word(r.points).Word(r.remaining);
  return b.Bytes();
}

void FillChoice(TMarn_Form& form, int32_t left, int32_t top, int32_t width, int32_t height,
                const std::vector<std::string>& lines, uint8_t mode) {
  form.SetBounds(left, top, width, height);
  for (const std::string& line : lines) form.AddLine(line);
  form.ShowChoice(mode);
}

}  // namespace vdtest
