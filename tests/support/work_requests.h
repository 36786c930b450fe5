#pragma once
// Expected bytes of the gathering-work requests and the rest-done request,
// field by field: work 90 (serial, action, kind, spot, item, value, byte,
// check), plot 92 (serial, plot, action, item, value, byte, check), sow 91
// (plot, seed; no serial, no check), store 153/0x23, rest done 87/2 and the
// tool work step 160/32 (serial, phase, area kind, tool byte, value, item,
// area number, check).
#include <cstdint>
#include <string>

namespace vdtest {

std::string WorkRequest90(int32_t serial, uint8_t action, uint8_t kind, uint8_t spot, uint16_t item, uint16_t value,
                          uint8_t byte);
// The stop: action 3 and zeros.
std::string WorkStopRequest90(int32_t serial);
std::string PlotRequest92(int32_t serial, uint8_t plot, uint8_t action, uint16_t item, uint16_t value, uint8_t byte);
std::string SowRequest91(uint8_t plot, uint16_t seed);
std::string StoreRequest153(uint16_t item, uint8_t itemByte, uint16_t count);
std::string RestDoneRequest87(int32_t serial);
std::string ToolWorkRequest160(int32_t serial, uint8_t phase, uint8_t areaKind, uint8_t toolByte, uint16_t value,
                               uint16_t item, uint8_t areaNo);
// The end of the advanced-profession work: 160/4 (serial, action 3, then zeros,
// check).
std::string ProfessionStopRequest160(int32_t serial);

}  // namespace vdtest
