#pragma once
// Daily text logs: a new file, named with the moment it was begun, at each
// start and at the first line written on a new day.
#include <string>

class TFileLog {
public:
  // Waits 100 ms so that logs created one after another get distinct names.
  TFileLog();
  ~TFileLog();
  TFileLog(const TFileLog&) = delete;
  TFileLog& operator=(const TFileLog&) = delete;

  void SetFileName(const std::string& baseName, const std::string& extension);
  void Open();
  void Close();
  std::string TimePrefix() const;
  void WriteLine(const std::string& text, bool withPrefix);
  void WriteError(const std::string& text);
  void WriteRaw(const std::string& line);

  const std::string& FileName() const { return fileName_; }

private:
  std::string fileName_;
  std::string baseName_;
  std::string extension_ = "log";
  int day_ = 0;
  bool open_ = false;
};

extern TFileLog* ErrorLog;
extern TFileLog* WarningLog;
extern TFileLog* TraceLog;

// Creates the folder "log" (in the working folder) and the three logs.
void CreateLogs();
void FreeLogs();
// Error and trace lines; silent while the logs do not exist.
void WriteErrorLog(const std::string& text);
void WriteInfoLog(const std::string& text);
