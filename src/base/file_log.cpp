#include "base/file_log.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text_format.h"

TFileLog* ErrorLog = nullptr;
TFileLog* WarningLog = nullptr;
TFileLog* TraceLog = nullptr;

namespace {
void TellStderr(const std::string& text) {
  platform::WriteMessageToStderr(text, "Vardelin");
}

constexpr uint64_t kLogCreationGapMs = 100;
const char* const kLogBases[3] = {"log\\ErrorLog", "log\\WarningLog", "log\\Log"};
TFileLog** const kLogs[3] = {&ErrorLog, &WarningLog, &TraceLog};
// How many of the three logs have their files (in order); the others exist
// as objects and get their files once due or at their first line.
int LogsCreated = 3;
uint64_t LastCreationMs = 0;
bool CreationFailed = false;
bool CreatingLog = false;

// Gives the next log of the three its name and file.
void CreateNextLog() {
  TFileLog* log = *kLogs[LogsCreated];
  log->SetFileName(kLogBases[LogsCreated], "log");
  try {
    log->Open();
  } catch (const std::exception&) {
    // Told once, at the first log that cannot be made.
    if (!CreationFailed) TellStderr("cannot create the log files in the folder \"log\"; running without file logs");
    CreationFailed = true;
  }
  LastCreationMs = platform::GetHost().MonotonicMs();
  ++LogsCreated;
}

// Waits for the rest of the gap since the previous creation.
void WaitForCreationGap() {
  auto& host = platform::GetHost();
  if (host.MonotonicMs() < LastCreationMs + kLogCreationGapMs) host.SleepUntil(LastCreationMs + kLogCreationGapMs);
}

// Creates the pending logs up to and including Log, each at least the gap
// after the one before it.
void CreateLogsThrough(const TFileLog* Log) {
  if (CreatingLog) return;
  CreatingLog = true;
  while (LogsCreated < 3) {
    const bool target = *kLogs[LogsCreated] == Log;
    WaitForCreationGap();
    CreateNextLog();
    if (target) break;
  }
  CreatingLog = false;
}

}  // namespace

TFileLog::TFileLog() {
  auto& host = platform::GetHost();
  host.SleepUntil(host.MonotonicMs() + kLogCreationGapMs);
}

TFileLog::TFileLog(PendingTag) : pending_(true) {}

TFileLog::~TFileLog() {
  Close();
}

void TFileLog::SetFileName(const std::string& baseName, const std::string& extension) {
  baseName_ = baseName;
  extension_ = extension;
  platform::LocalTime t = platform::Now();
  day_ = t.day;
  fileName_ = vd::Format("%s_%d_%d_%d_%d_%d_%d_%d.%s", baseName, t.year, t.month, t.day, t.hour, t.minute, t.second,
                         t.millisecond, extension);
}

void TFileLog::Open() {
  if (!platform::FileExists(fileName_) && !platform::CreateEmptyFile(fileName_))
    throw std::runtime_error("cannot create log file " + fileName_);
  open_ = true;
}

void TFileLog::Close() {
  open_ = false;
}

std::string TFileLog::TimePrefix() const {
  platform::LocalTime t = platform::Now();
  return vd::Format("[%d/%d/%d %d:%d:%d.%d] ", t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

void TFileLog::WriteLine(const std::string& text, bool withPrefix) {
  WriteRaw(withPrefix ? TimePrefix() + text : text);
}

void TFileLog::WriteError(const std::string& text) {
  WriteRaw(TimePrefix() + GBK("【Error】") + text);
}

void TFileLog::ReportFailure(const char* what) {
  if (failureReported_) return;
  failureReported_ = true;
  TellStderr(std::string(what) + " " + fileName_ + "; its lines are dropped");
}

void TFileLog::WriteRaw(const std::string& line) {
  // A log still waiting for its file gets it now: no line is written before.
  if (pending_ && fileName_.empty()) CreateLogsThrough(this);
  platform::LocalTime t = platform::Now();
  if (t.day != day_) {
    Close();
    SetFileName(baseName_, extension_);
    try {
      Open();
    } catch (const std::exception&) {
      ReportFailure("cannot create log file");
      return;
    }
  }
  // A log that could not be opened drops its lines: stderr was told then.
  if (!open_) return;
  // Each line is appended and flushed at once, so a crash loses nothing written.
  if (!platform::AppendFile(fileName_, line + "\r\n")) ReportFailure("cannot write log file");
}

void BeginLogs() {
  FreeLogs();
  if (!platform::DirectoryExists("log")) platform::CreateDirectory("log");
  for (TFileLog** log : kLogs) *log = new TFileLog(TFileLog::PendingTag{});
  CreationFailed = false;
  LogsCreated = 0;
  // The first log has no earlier one in this run to keep its name apart from.
  CreateNextLog();
}

void CreateDueLogs() {
  if (LogsCreated < 3 && !CreatingLog && platform::GetHost().MonotonicMs() >= LastCreationMs + kLogCreationGapMs)
    CreateLogsThrough(*kLogs[LogsCreated]);
}

void FinishLogs() {
  if (LogsCreated < 3) CreateLogsThrough(TraceLog);
}

void CreateLogs() {
  // Standing still for each gap: the first log, too, waits as a log made on
  // its own does.
  auto& host = platform::GetHost();
  host.SleepUntil(host.MonotonicMs() + kLogCreationGapMs);
  BeginLogs();
  FinishLogs();
}

void FreeLogs() {
  LogsCreated = 3;
  delete ErrorLog;
  delete WarningLog;
  delete TraceLog;
  ErrorLog = WarningLog = TraceLog = nullptr;
}

void WriteErrorLog(const std::string& text) {
  if (ErrorLog) ErrorLog->WriteError(text);
}

void WriteCaughtErrorLog(const std::string& whatFailed) {
  try {
    throw;
  } catch (const std::exception& e) {
    WriteErrorLog(whatFailed + ": " + e.what());
  } catch (...) {
    WriteErrorLog(whatFailed + ": unknown error");
  }
}

void WriteInfoLog(const std::string& text) {
  if (TraceLog) TraceLog->WriteLine(text, true);
}
