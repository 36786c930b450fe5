#pragma once
// Our own reader of the two cursor file formats of the cursor folder: the
// static cursor (an icon directory whose entries carry a hotspot, each image
// a bottom-up device-independent bitmap followed by its 1-bit AND mask) and
// the animated cursor (a RIFF "ACON" file: an "anih" header, an optional
// "rate" list of step lengths, an optional "seq " list of frame numbers, and
// a "LIST" of type "fram" whose "icon" chunks are static cursors).
//
// Pixels come out as 5-6-5 colours with an opacity map, ready to be drawn in
// software as the last layer of the frame.
#include <cstdint>
#include <string_view>
#include <vector>

struct TCursorFrame {
  int32_t Width = 0, Height = 0;
  int32_t HotX = 0, HotY = 0;
  std::vector<uint16_t> Pixels;  // 5-6-5, row after row from the top
  std::vector<uint8_t> Opaque;   // 1 where the AND mask lets the colour through
};

struct TCursorAnimation {
  std::vector<TCursorFrame> Frames;
  // One entry per step: the frame shown and its length in 1/60 s.
  std::vector<uint32_t> StepFrames;
  std::vector<uint32_t> StepJiffies;

  bool Empty() const { return Frames.empty(); }
  // The frame shown at Ms milliseconds into the (looping) animation.
  const TCursorFrame* FrameAt(uint32_t Ms) const;
};

// Each returns false for a file it cannot read (short, wrong magic, an
// unsupported bit depth, sizes that leave the file); nothing is thrown.
bool DecodeCurFile(std::string_view Bytes, TCursorFrame& Out);
bool DecodeAniFile(std::string_view Bytes, TCursorAnimation& Out);
// Either format, told apart by the first bytes.
bool DecodeCursorFile(std::string_view Bytes, TCursorAnimation& Out);
