#pragma once
// Daily text logs: a new file, named with the moment it was begun, at each
// start and at the first line written on a new day.
//
// A log is a help, never a reason to stop: when its file cannot be made or
// written, the line is dropped and one line on stderr says so.
#include <string>

class TFileLog {
 public:
  // Waits 100 ms so that logs created one after another get distinct names.
  TFileLog();
  // A log of the start-up's three whose file is made later (see BeginLogs).
  struct PendingTag {};
  explicit TFileLog(PendingTag);
  ~TFileLog();
  TFileLog(const TFileLog&) = delete;
  TFileLog& operator=(const TFileLog&) = delete;

  void SetFileName(const std::string& baseName, const std::string& extension);
  // Creates the file when missing; throws std::runtime_error when it cannot.
  void Open();
  void Close();
  std::string TimePrefix() const;
  void WriteLine(const std::string& text, bool withPrefix);
  void WriteError(const std::string& text);
  // Appends the line and CR LF, beginning a new file on a new day. Never
  // throws: a line that cannot be written is dropped (stderr is told once).
  void WriteRaw(const std::string& line);

  const std::string& FileName() const { return fileName_; }
  bool IsOpen() const { return open_; }

 private:
  void ReportFailure(const char* what);

  std::string fileName_;
  std::string baseName_;
  std::string extension_ = "log";
  int day_ = 0;
  bool pending_ = false;
  bool open_ = false;
  bool failureReported_ = false;
};

extern TFileLog* ErrorLog;
extern TFileLog* WarningLog;
extern TFileLog* TraceLog;

// Creates the folder "log" (in the working folder) and the three logs. When
// the folder or a file cannot be made (a read-only installation, "log" being
// a file) the logs exist but write nothing, and stderr says so once.
void CreateLogs();
// The same creation without standing still: BeginLogs makes the folder, the
// three logs and the first one's file at once; the next files are made at
// least 100 ms after the previous one (so that their names differ) by
// CreateDueLogs when their time has come, by FinishLogs (waiting only for
// the rest of the gap), or at a log's first line, whichever comes first. The
// start-up does its other work in between.
void BeginLogs();
void CreateDueLogs();
void FinishLogs();
void FreeLogs();
// Error and trace lines; silent while the logs do not exist.
void WriteErrorLog(const std::string& text);
// Inside a catch block only: an error line "<what failed>: <the exception's
// text>" for the exception being handled (any kind of exception).
void WriteCaughtErrorLog(const std::string& whatFailed);
void WriteInfoLog(const std::string& text);
