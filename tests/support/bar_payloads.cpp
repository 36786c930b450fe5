/*
 * Writes each message body field by field with PayloadBuilder, in the order of the calls. The
 * message code is not part of the result, so a caller passes it separately when dispatching.
 */
#include "support/bar_payloads.h"

#include "support/payload_builder.h"

namespace vdtest {

std::string MutePayload(uint8_t subCode) {
  return PayloadBuilder().Byte(subCode);
}

std::string MailArrivedPayload(int32_t sender, uint8_t kind) {
  return PayloadBuilder().Int(sender).Byte(kind);
}

std::string MailListPayload(const std::vector<std::pair<std::string, uint8_t>>& headers) {
  PayloadBuilder b;
  for (const auto& [name, read] : headers) b.LText(name).Byte(read).Raw(std::string(30, 'T'));
  return b;
}

std::string MailLetterPayload(const std::vector<std::pair<std::string, std::string>>& letters) {
  PayloadBuilder b;
  // One length byte covers title and body together: a body of 5 bytes gives 35. It holds 255 at
  // most, so a body may have up to 225 bytes.
  for (const auto& [name, body] : letters)
    b.LText(name).Byte(static_cast<uint8_t>(30 + body.size())).Raw(std::string(30, 'T')).Raw(body);
  return b;
}

std::string EventStartPayload(uint8_t group, uint8_t active, uint8_t kind) {
  return PayloadBuilder().Byte(100).Byte(group).Byte(active).Byte(kind);
}

std::string EventCountPayload(uint16_t count) {
  return PayloadBuilder().Byte(102).Word(count);
}

std::string EventPanelPayload(uint8_t group, uint8_t shown) {
  return PayloadBuilder().Byte(103).Byte(group).Byte(shown);
}

std::string SpecialServerPayload() {
  return PayloadBuilder().Byte(195);
}

}  // namespace vdtest
