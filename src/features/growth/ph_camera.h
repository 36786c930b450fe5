#pragma once
// The screenshot companion: next to every saved screenshot it writes a side
// file (".psf") of when and where the picture was taken and who was on the
// screen: 256 records of 37 bytes, numbers masked with a random salt, texts
// stored backwards. One exists while a side file is written; it frees
// itself at the end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SIVO_PhCamera {
 public:
  static constexpr size_t kEntries = 256;
  static constexpr size_t kEntrySize = 37;
  static constexpr size_t kFileSize = kEntries * kEntrySize;  // 9472
  static constexpr size_t kTextRoom = 24;
  static constexpr size_t kPeopleMost = 250;
  static constexpr int32_t kNpcIdBase = 100000000;

  // Someone on the screen: id, place on the screen and name.
  struct TSidePerson {
    int32_t Id = 0;
    int32_t X = 0, Y = 0;
    std::string Name;  // GBK
  };

  // FileName: the saved screenshot's path; Mode 1 outside battle, 2 in
  // battle; Time: the screenshot's date-time. Writes the side file (an empty
  // one for scenes without people to record) and frees the instance.
  void WriteSideFile(const std::string& FileName, int Mode, double Time);
  // The men of the own map and the shown NPCs within 400 x 300 pixels of
  // the own man, at most 250; returns the count.
  int32_t CollectPeople(std::vector<TSidePerson>& People) const;
  static void FreeInstance();

  // The side file's path: the screenshot's with its file name's extension
  // replaced by ".psf".
  static std::string SideFileName(const std::string& FileName);
};

// The companion; none between two screenshots.
extern SIVO_PhCamera* vr_PhCamera;
