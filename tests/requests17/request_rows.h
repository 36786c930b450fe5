#pragma once
// Table-driven request checks: one row per request form (an operation with its
// arguments and the requests it queues) or per refusal (nothing queued, and a
// range error where the send entry refuses an empty request). Each row runs
// in a fresh request world whose serial starts at a known value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "support/request_pattern.h"
#include "support/request_world.h"

namespace req17 {

using vdtest::RequestPattern;

using vdtest::P;

enum class Outcome { Queued, RangeError };

struct Row {
  std::string name;
  std::function<void(Tvr_MsgSender&)> call;
  std::vector<RequestPattern> expected;  // empty: nothing is queued
  Outcome outcome = Outcome::Queued;
};

// A refusal of the send entry: the operation raises the range error and
// nothing is queued.
inline Row Refused(std::string name, std::function<void(Tvr_MsgSender&)> call) {
  return Row{std::move(name), std::move(call), {}, Outcome::RangeError};
}

// The serial every row starts from; a serial-bearing request must carry a
// value 1..5 above it, and a row without one must leave it alone.
constexpr int32_t kBaseSerial = 1000;

using SetUp = std::function<void(vdtest::RequestWorld&)>;
using Check = std::function<void(vdtest::RequestWorld&)>;

inline void RunRows(const std::vector<Row>& rows, const SetUp& setUp = {}, const Check& after = {}) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vdtest::RequestWorld w;
    if (setUp) setUp(w);
    w.sender.SetSerial(kBaseSerial);
    if (row.outcome == Outcome::RangeError)
      EXPECT_THROW(row.call(w.sender), vd::RangeError);
    else
      EXPECT_NO_THROW(row.call(w.sender));
    int32_t serial = w.sender.GetSerial();
    bool usesSerial = false;
    for (const auto& p : row.expected) usesSerial |= p.HasSerial();
    if (usesSerial) {
      EXPECT_GE(serial, kBaseSerial + 1);
      EXPECT_LE(serial, kBaseSerial + 5);
    } else {
      EXPECT_EQ(serial, kBaseSerial);
    }
    std::vector<std::string> want;
    for (const auto& p : row.expected) want.push_back(p.Build(serial));
    EXPECT_EQ(w.Take(), want);
    if (after) after(w);
  }
}

// Operations that write their code, a fixed sub-code and the caller's text:
// each must carry its own sub-code, with a text and with an empty one.
using TextOp = void (Tvr_MsgSender::*)(const std::string&);
struct TextOpCase {
  const char* name;
  TextOp op;
  int code;
  int subCode;
};

inline void RunTextOps(const std::vector<TextOpCase>& cases, const std::string& text) {
  std::vector<Row> rows;
  for (const TextOpCase& c : cases) {
    rows.push_back({std::string(c.name) + " with text",
                    [&c, &text](Tvr_MsgSender& s) { (s.*c.op)(text); },
                    {P().Byte(c.code).Byte(c.subCode).Raw(text)}});
    rows.push_back({std::string(c.name) + " with an empty text",
                    [&c](Tvr_MsgSender& s) { (s.*c.op)(""); },
                    {P().Byte(c.code).Byte(c.subCode)}});
  }
  RunRows(rows);
}

// Operations without arguments that write their code and a fixed sub-code.
using BareOp = void (Tvr_MsgSender::*)();
struct BareOpCase {
  const char* name;
  BareOp op;
  int code;
  int subCode;
};

inline void RunBareOps(const std::vector<BareOpCase>& cases) {
  std::vector<Row> rows;
  for (const BareOpCase& c : cases)
    rows.push_back({c.name, [&c](Tvr_MsgSender& s) { (s.*c.op)(); }, {P().Byte(c.code).Byte(c.subCode)}});
  RunRows(rows);
}

}  // namespace req17
