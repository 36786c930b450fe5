#pragma once
// dat\SingleFlashPic.dat for fixtures: a 32-bit count, then 283-byte effect
// records laid out field by field.
//
//   vdtest::FlashPicSpec fx;
//   fx.id = 1; fx.archive = "pic\\Flash.mrg"; fx.entry = "glow";
//   dir.WriteFile("dat\\SingleFlashPic.dat", vdtest::FlashPicFile({fx}));
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vdtest {

struct FlashPicSpec {
  int32_t id = 1;
  uint8_t enabled = 1;
  std::string archive;  // at most 50 bytes
  std::string entry;    // at most 50 bytes
  uint8_t kind = 1;
  uint16_t loopStart = 0;
  uint16_t frameTime = 100;
  uint8_t sizeMode = 1;
  int32_t frameWidth = 96, frameHeight = 96;
  uint8_t anchorMode = 1;
  int32_t offsetX = 0, offsetY = 0;
  uint8_t battleAdjust = 0;
  int32_t battleX = 0, battleY = 0;
  uint8_t outdoorAdjust = 0;
  int32_t outdoorX = 0, outdoorY = 0;
  std::string name;  // GBK, at most 128 bytes
};

// An 8-bit picture entry of colours.size() frames of w x h, frame k in
// colours[k], side by side (across) or one under another; extra1 and extra2
// are the entry's two stored values (the frame size of size mode 0).
std::string StripEntry(int32_t w, int32_t h, const std::vector<uint16_t>& colours, bool across, int32_t extra1 = 0,
                       int32_t extra2 = 1);

// One 283-byte record.
std::string FlashPicRecordBytes(const FlashPicSpec& spec);
// The file; statedCount replaces the count field (a file that claims more).
std::string FlashPicFile(const std::vector<FlashPicSpec>& specs, std::optional<uint32_t> statedCount = {});

}  // namespace vdtest
