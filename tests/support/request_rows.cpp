/*
 * Runs each table row in a fresh RequestWorld: the call is made, the serial it left behind is read
 * back, and that value is put into the expected patterns before they are compared with the queues.
 * Refused leaves the expectation empty, so a call that throws must also have queued nothing.
 */
#include "support/request_rows.h"

#include "platform/range_error.h"

namespace vdtest {

RequestRow Refused(std::string name, std::function<void(Tvr_MsgSender&)> call) {
  return RequestRow{std::move(name), std::move(call), {}, true};
}

void RunRequestRows(const std::vector<RequestRow>& rows, const RowSetUp& setUp, const RowCheck& after) {
  for (const RequestRow& row : rows) {
    SCOPED_TRACE(row.name);
    RequestWorld w;
    if (setUp) setUp(w);
    // Set after setUp, so that requests built there do not move the base the checks count from.
    w.sender.SetSerial(kRowBaseSerial);
    if (row.rangeError)
      EXPECT_THROW(row.call(w.sender), vd::RangeError);
    else
      EXPECT_NO_THROW(row.call(w.sender));
    int32_t serial = w.sender.GetSerial();
    bool usesSerial = false;
    for (const auto& p : row.expected) usesSerial |= p.HasSerial();
    if (usesSerial) {
      EXPECT_GE(serial, kRowBaseSerial + 1);
      EXPECT_LE(serial, kRowBaseSerial + 5);
    } else {
      EXPECT_EQ(serial, kRowBaseSerial);
    }
    std::vector<std::string> want;
    // All patterns of a row get the same final serial.
    for (const auto& p : row.expected) want.push_back(p.Build(serial));
    EXPECT_EQ(w.Take(), want);
    if (after) after(w);
  }
}

std::vector<std::string> NoticeTexts(const RequestWorld& w) {
  std::vector<std::string> out;
  for (const auto& n : w.noteForm.FNotices) {
    EXPECT_EQ(n.ColourIndex, 0);
    out.push_back(n.Text);
  }
  return out;
}

}  // namespace vdtest
