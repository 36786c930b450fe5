#include "base/file_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "support/temp_dir.h"

namespace {

platform::LocalTime At(int y, int mo, int d, int h, int mi, int s, int ms) {
  return {y, mo, d, h, mi, s, ms};
}

TEST(FileLog, ErrorLineCarriesPrefixMarkerAndText) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  host->SetLocalTime(At(2008, 3, 7, 9, 5, 12, 0));
  TFileLog log;  // waits 100 ms
  log.SetFileName("log\\ErrorLog", "log");
  EXPECT_EQ(log.FileName(), "log\\ErrorLog_2008_3_7_9_5_12_100.log");
  platform::CreateDirectory("log");
  log.Open();
  host->SetLocalTime(At(2008, 3, 7, 9, 5, 12, 40));
  log.WriteError("abc");
  log.WriteLine("plain", false);
  EXPECT_EQ(dir.ReadFile("log/ErrorLog_2008_3_7_9_5_12_100.log"),
            "[2008/3/7 9:5:12.40] " + GBK("【Error】") + "abc\r\nplain\r\n");
}

TEST(FileLog, FirstLineAfterMidnightBeginsANewFile) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  host->SetLocalTime(At(2026, 12, 31, 23, 59, 59, 0));
  CreateLogs();
  std::string before = TraceLog->FileName();
  WriteInfoLog("old day");
  host->Advance(1300);  // past midnight
  WriteInfoLog("new day");
  std::string after = TraceLog->FileName();
  FreeLogs();
  EXPECT_NE(before, after);
  EXPECT_EQ(after, "log\\Log_2027_1_1_0_0_0_600.log");
  EXPECT_EQ(dir.ReadFile("log/Log_2027_1_1_0_0_0_600.log"), "[2027/1/1 0:0:0.600] new day\r\n");
  EXPECT_NE(dir.ReadFile(before.substr(4).insert(0, "log/")).find("old day"), std::string::npos);
}

TEST(FileLog, LogsCreatedTogetherGetDistinctNames) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  CreateLogs();
  std::string e = ErrorLog->FileName(), w = WarningLog->FileName(), t = TraceLog->FileName();
  FreeLogs();
  auto timePart = [](const std::string& n) { return n.substr(n.find('_')); };
  EXPECT_NE(timePart(e), timePart(w));
  EXPECT_NE(timePart(w), timePart(t));
  EXPECT_EQ(platform::ListDirectory("log").size(), 3u);
}

// The start-up's creation: the error log's file at once, the others at least
// 100 ms after the one before, made when due or at their first line, which
// waits only for the rest of the gap.
TEST(FileLog, BegunLogsGetTheirFilesWhenDueOrAtTheirFirstLine) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  host->SetLocalTime(At(2026, 5, 4, 10, 0, 0, 0));
  BeginLogs();
  EXPECT_EQ(ErrorLog->FileName(), "log\\ErrorLog_2026_5_4_10_0_0_0.log");
  EXPECT_TRUE(WarningLog->FileName().empty());
  EXPECT_TRUE(TraceLog->FileName().empty());
  host->Advance(60);
  CreateDueLogs();  // not yet due
  EXPECT_TRUE(WarningLog->FileName().empty());
  // Waits 40 ms for its file; the line keeps the moment it was written.
  WarningLog->WriteLine("early", true);
  EXPECT_EQ(WarningLog->FileName(), "log\\WarningLog_2026_5_4_10_0_0_100.log");
  EXPECT_EQ(dir.ReadFile("log/WarningLog_2026_5_4_10_0_0_100.log"), "[2026/5/4 10:0:0.60] early\r\n");
  EXPECT_TRUE(TraceLog->FileName().empty());
  host->Advance(130);
  CreateDueLogs();  // due without waiting
  EXPECT_EQ(TraceLog->FileName(), "log\\Log_2026_5_4_10_0_0_230.log");
  FreeLogs();
  EXPECT_EQ(platform::ListDirectory("log").size(), 3u);
}

// A trace line written first makes the warning log's file before its own,
// each after its gap; FinishLogs on logs already made changes nothing.
TEST(FileLog, ALaterLogsFirstLineMakesTheEarlierFilesInOrder) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  host->SetLocalTime(At(2026, 5, 4, 10, 0, 0, 0));
  BeginLogs();
  WriteInfoLog("first");
  EXPECT_EQ(WarningLog->FileName(), "log\\WarningLog_2026_5_4_10_0_0_100.log");
  EXPECT_EQ(TraceLog->FileName(), "log\\Log_2026_5_4_10_0_0_200.log");
  EXPECT_EQ(dir.ReadFile("log/Log_2026_5_4_10_0_0_200.log"), "[2026/5/4 10:0:0.0] first\r\n");
  FinishLogs();
  EXPECT_EQ(TraceLog->FileName(), "log\\Log_2026_5_4_10_0_0_200.log");
  FreeLogs();
}

// A log whose folder goes away while the program runs drops its lines and
// says so on stderr once; the writer never throws.
TEST(FileLog, FailedWritesAreDroppedAndToldOnce) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  CreateLogs();
  ASSERT_TRUE(ErrorLog->IsOpen());
  std::filesystem::remove_all(dir.Path() + "log");
  dir.WriteFile("log", "not a folder");
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(WriteErrorLog("first"));
  EXPECT_NO_THROW(WriteErrorLog("second"));
  EXPECT_NO_THROW(WarningLog->WriteLine("third", true));
  const std::string said = testing::internal::GetCapturedStderr();
  FreeLogs();
  EXPECT_NE(said.find("cannot write log file log\\ErrorLog_"), std::string::npos) << said;
  EXPECT_EQ(said.find("ErrorLog", said.find("ErrorLog") + 1), std::string::npos) << "once per log: " << said;
  EXPECT_NE(said.find("WarningLog"), std::string::npos);
}

}  // namespace
