#pragma once
// Fixtures of the board games: the Go pictures of "pic\MarnGame4.mrg" (the
// Go and five-in-a-row boards, the point marker, the stones side by side and
// the four three-frame buttons under both the simplified and the traditional
// names; the chess board, its fourteen piece pictures, marker and overlay) and the
// panel pictures of "pic\PellGame.mrg" (the status frame and the portraits),
// each in a colour of its own so that a test can tell them apart on screen.
//
//   vdtest::TempDir dir;
//   vdtest::WriteGoArchives(dir);
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

class TempDir;

struct GoFixtureColours {
  static constexpr uint16_t kBoard = 0x8410;
  static constexpr uint16_t kMarker = 0xF81F;
  static constexpr uint16_t kBlack = 0x0841;
  static constexpr uint16_t kWhite = 0xFFDF;
  // The button frames 0, 1 and 2.
  static constexpr uint16_t kButtonFrames[3] = {0x07E0, 0x001F, 0xF800};
  static constexpr uint16_t kStatus = 0x7BEF;
  static constexpr uint16_t kAvatar = 0xFD20;
};

// Sizes of the stone pair (two 20 x 20 frames) and the marker.
inline constexpr int32_t kGoStonesWidth = 40, kGoStonesHeight = 20, kGoMarkerSize = 24;

// An 8-bit entry of Frames.size() frames of W x H side by side, frame k in
// colour Frames[k].
std::string HorizontalStrip8(int32_t W, int32_t H, const std::vector<uint16_t>& Frames);
// The archives "pic\MarnGame4.mrg" (boards, stones, pieces, buttons) and
// "pic\PellGame.mrg" (panels, portraits).
std::string GoBoardArchive();
std::string GoPanelArchive();
// Writes "pic\MarnGame4.mrg" and "pic\PellGame.mrg" into Dir.
void WriteGoArchives(const TempDir& Dir);

}  // namespace vdtest
