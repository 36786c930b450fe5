#pragma once
// Message 189, the service family: the second-level switch lives in
// service_handlers.cpp; the small state messages and the personal stalls have
// their own files and are reached through these procedures. Each takes the
// whole payload (the sub-code at offset 0).
#include <cstdint>
#include <string>

class Tvr_StageCtrl;

// Sub-codes 61..74 (confessions, inner pills, rank statues, small states).
void HandleServiceStateMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload);
// Sub-codes 21..33: the first stall variant.
void HandleStallMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload);
// Sub-codes 41..60: the second, timed stall variant.
void HandleTimedStallMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload);

// The answer of the confession question (Tag: the confessing man; -1 none).
void ConfessionAnswer(bool OK, int32_t Tag);

// The name colour of stall style 1..10 (16-bit pixel); any other style is a
// range error.
uint16_t StallStyleColour(uint8_t Style);
