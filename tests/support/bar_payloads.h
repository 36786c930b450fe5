#pragma once
// Payloads of the server messages the control bar follows: the chat ban
// (140), the mail messages (63, 62, 70, 26) and the event panel and server
// mode of message 169.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

// 140: the sub-code alone (1 muted, 2 unmuted, 3 public channels muted).
std::string MutePayload(uint8_t subCode);
// 63: the sender (0 the bird's state only, 100000000 the system, above it a
// customer-service number) and the kind byte.
std::string MailArrivedPayload(int32_t sender, uint8_t kind);
// 62: one header per (sender name, read flag); titles of 30 bytes.
std::string MailListPayload(const std::vector<std::pair<std::string, uint8_t>>& headers);
// 70: one letter per (sender name, body); the title is 30 bytes.
std::string MailLetterPayload(const std::vector<std::pair<std::string, std::string>>& letters);
// 169 sub-code 100 (event start or end), 102 (remaining count), 103 (the
// event group and its panel shown or hidden), 195.
std::string EventStartPayload(uint8_t group, uint8_t active, uint8_t kind);
std::string EventCountPayload(uint16_t count);
std::string EventPanelPayload(uint8_t group, uint8_t shown);
std::string SpecialServerPayload();

}  // namespace vdtest
