#pragma once
// Table-driven request checks: one row per request form (an operation with
// its arguments and the requests it queues) or per refusal (nothing queued;
// with Refused, the range error of a bad field or of the send entry refusing
// an empty request). Each row runs in a fresh request world whose serial
// starts at a known value; a serial-bearing request must carry a value 1..5
// above it, and a row without one must leave the serial alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "support/request_pattern.h"
#include "support/request_world.h"

namespace vdtest {

struct RequestRow {
  std::string name;
  std::function<void(Tvr_MsgSender&)> call;
  std::vector<RequestPattern> expected;  // empty: nothing is queued
  bool rangeError = false;
};

// A row whose operation raises a range error and queues nothing.
RequestRow Refused(std::string name, std::function<void(Tvr_MsgSender&)> call);

inline constexpr int32_t kRowBaseSerial = 1000;

using RowSetUp = std::function<void(RequestWorld&)>;
using RowCheck = std::function<void(RequestWorld&)>;

// Runs every row in its own world: setUp before the call, after once the
// queued requests have been compared.
void RunRequestRows(const std::vector<RequestRow>& rows, const RowSetUp& setUp = {}, const RowCheck& after = {});

// The texts of the notices the message log queued, in order.
std::vector<std::string> NoticeTexts(const RequestWorld& w);

}  // namespace vdtest
