#pragma once
// The screenshot companion: writes the side record that goes with a saved
// screenshot, then frees itself.
//
// Placeholder: the calls are recorded (file, mode, time) and the instance
// frees itself as the real one does.
// TODO(growth): the side file's entries, masks and people around.
#include <string>
#include <vector>

class SIVO_PhCamera {
 public:
  struct TSideCall {
    std::string FileName;
    int Mode = 0;  // 1 map, 2 battle
    double Time = 0;
  };
  // FileName: the saved screenshot's path; Mode 1 outside battle, 2 in
  // battle; Time: the screenshot's date-time. Frees the instance at the end.
  void WriteSideFile(const std::string& FileName, int Mode, double Time);
  static void FreeInstance();

  // Every side record asked for in this run.
  static std::vector<TSideCall> Calls;
};

// The companion; none between two screenshots.
extern SIVO_PhCamera* vr_PhCamera;
