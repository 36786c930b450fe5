#pragma once
// The game's file logs made in the working folder for one test (a TempDir
// that changed into its folder must outlive it), and the lines written to
// the main log "log\Log" read back without their time prefix.
#include <string>
#include <vector>

namespace vdtest {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The main log's lines written since the last call.
  std::vector<std::string> TakeMainLines();
  // Everything the error log holds so far.
  std::string ErrorText() const;
  // The number of lines the error log holds now.
  size_t ErrorLineCount() const;

 private:
  size_t read_ = 0;
};

}  // namespace vdtest
