#include "base/file_log.h"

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
}  // namespace

TFileLog::TFileLog() {
  auto& host = platform::GetHost();
  host.SleepUntil(host.MonotonicMs() + 100);
}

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

void CreateLogs() {
  if (!platform::DirectoryExists("log")) platform::CreateDirectory("log");
  const char* bases[3] = {"log\\ErrorLog", "log\\WarningLog", "log\\Log"};
  TFileLog** logs[3] = {&ErrorLog, &WarningLog, &TraceLog};
  bool failed = false;
  for (int i = 0; i < 3; ++i) {
    auto* log = new TFileLog();
    log->SetFileName(bases[i], "log");
    try {
      log->Open();
    } catch (const std::exception&) {
      failed = true;
    }
    *logs[i] = log;
  }
  if (failed) TellStderr("cannot create the log files in the folder \"log\"; running without file logs");
}

void FreeLogs() {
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
