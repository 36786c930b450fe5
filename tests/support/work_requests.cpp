/*
 * Composes the byte strings that tests expect for work requests. Each function chains the fields
 * in the order they are sent; Serial marks the serial's place and Build receives its value, while
 * requests without a serial call Build with no argument.
 */
#include "support/work_requests.h"

#include "support/request_pattern.h"

namespace vdtest {

std::string WorkRequest90(int32_t serial, uint8_t action, uint8_t kind, uint8_t spot, uint16_t item, uint16_t value,
                          uint8_t byte) {
  return P().Byte(90).Serial().Byte(action).Byte(kind).Byte(spot).Word(item).Word(value).Byte(byte).Check().Build(
      serial);
}

std::string WorkStopRequest90(int32_t serial) {
  return WorkRequest90(serial, 3, 0, 0, 0, 0, 0);
}

std::string PlotRequest92(int32_t serial, uint8_t plot, uint8_t action, uint16_t item, uint16_t value, uint8_t byte) {
  return P().Byte(92).Serial().Byte(plot).Byte(action).Word(item).Word(value).Byte(byte).Check().Build(serial);
}

std::string SowRequest91(uint8_t plot, uint16_t seed) {
  return P().Byte(91).Byte(plot).Word(seed).Build();
}

std::string StoreRequest153(uint16_t item, uint8_t itemByte, uint16_t count) {
  // The two zero bytes between the item and its byte are fixed parts of the request.
  return P().Byte(153).Byte(0x23).Word(item).Byte(0).Byte(0).Byte(itemByte).Word(count).Build();
}

std::string RestDoneRequest87(int32_t serial) {
  return P().Byte(87).Byte(2).Serial().Check().Build(serial);
}

std::string ToolWorkRequest160(int32_t serial, uint8_t phase, uint8_t areaKind, uint8_t toolByte, uint16_t value,
                               uint16_t item, uint8_t areaNo) {
  // The tool byte is written as a whole word, and the value comes before the item, the reverse of
  // requests 90 and 92.
  return P()
      .Byte(160)
      .Byte(32)
      .Serial()
      .Byte(phase)
      .Byte(areaKind)
      .Word(toolByte)
      .Word(value)
      .Word(item)
      .Byte(areaNo)
      .Check()
      .Build(serial);
}

std::string ProfessionStopRequest160(int32_t serial) {
  // Has the same field widths as the tool work step, with 4 in place of 32 as the second byte.
  return P().Byte(160).Byte(4).Serial().Byte(3).Byte(0).Word(0).Word(0).Word(0).Byte(0).Check().Build(serial);
}

}  // namespace vdtest
