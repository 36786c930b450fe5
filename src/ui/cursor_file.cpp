/*
 * Turns the bytes of a cursor file into 5-6-5 frames with an opacity map and picks the frame due
 * at a given time. DecodeCursorFile looks at the first four bytes: RIFF data goes to the chunk
 * walk of DecodeAniFile, which hands each icon chunk to DecodeCurFile, and other data goes to
 * DecodeCurFile directly. A static cursor is wrapped as an animation of one step, so FrameAt
 * serves both kinds. Sizes and offsets come from the file, so each block is checked with
 * Reader::Has before it is read.
 */
#include "ui/cursor_file.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

// Little-endian reads that fail instead of running past the data.
class Reader {
 public:
  explicit Reader(std::string_view Data) : data_(Data) {}
  // Only this call checks bounds; the reads below trust their position, so it has to come first.
  // Subtracting after the Pos test avoids the wrap-around that Pos + Count could suffer.
  bool Has(size_t Pos, size_t Count) const { return Pos <= data_.size() && Count <= data_.size() - Pos; }
  uint8_t U8(size_t Pos) const { return static_cast<uint8_t>(data_[Pos]); }
  uint16_t U16(size_t Pos) const { return static_cast<uint16_t>(U8(Pos) | (U8(Pos + 1) << 8)); }
  uint32_t U32(size_t Pos) const { return U16(Pos) | (static_cast<uint32_t>(U16(Pos + 2)) << 16); }
  std::string_view Tag(size_t Pos) const { return data_.substr(Pos, 4); }
  std::string_view Part(size_t Pos, size_t Count) const { return data_.substr(Pos, Count); }

 private:
  std::string_view data_;
};

// Drops the low bits of each channel: (255, 128, 0) becomes 0xFC00.
uint16_t To565(uint8_t R, uint8_t G, uint8_t B) {
  return static_cast<uint16_t>(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
}

constexpr int32_t kMaxCursorSide = 256;

}  // namespace

const TCursorFrame* TCursorAnimation::FrameAt(uint32_t Ms) const {
  if (Frames.empty()) return nullptr;
  if (StepFrames.empty()) return &Frames[0];
  uint64_t total = 0;
  for (uint32_t j : StepJiffies) total += j;
  // A total of 0, as for a static cursor, stays on step 0. With steps of 10, 10 and 20, 500 ms is
  // 30 jiffies; taking off 10 twice leaves 10, which falls in the third step. The 64-bit product
  // keeps long times from overflowing.
  size_t step = 0;
  if (total > 0) {
    uint64_t t = (static_cast<uint64_t>(Ms) * 60 / 1000) % total;
    while (step + 1 < StepJiffies.size() && t >= StepJiffies[step]) t -= StepJiffies[step++];
  }
  uint32_t frame = StepFrames[step];
  return frame < Frames.size() ? &Frames[frame] : &Frames[0];
}

bool DecodeCurFile(std::string_view Bytes, TCursorFrame& Out) {
  Reader r(Bytes);
  if (!r.Has(0, 6 + 16) || r.U16(0) != 0 || (r.U16(2) != 2 && r.U16(2) != 1) || r.U16(4) == 0) return false;
  // The first entry is the cursor; an icon (type 1) has its hotspot at the corner.
  bool isCursor = r.U16(2) == 2;
  uint32_t size = r.U32(6 + 8), offset = r.U32(6 + 12);
  if (!r.Has(offset, size) || size < 40) return false;
  uint32_t header = r.U32(offset);
  int32_t width = static_cast<int32_t>(r.U32(offset + 4));
  // The stored height counts the colour image and the mask together, so a 32-pixel cursor says 64.
  int32_t height2 = static_cast<int32_t>(r.U32(offset + 8));
  uint16_t bits = r.U16(offset + 14);
  uint32_t compression = r.U32(offset + 16);
  uint32_t used = r.U32(offset + 32);
  if (header < 40 || compression != 0 || width <= 0 || width > kMaxCursorSide || height2 <= 0 ||
      height2 / 2 > kMaxCursorSide)
    return false;
  int32_t height = height2 / 2;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // A count of 0 means the full palette, 16 colours at 4 bits; deeper images have none here.
  uint32_t colours = bits <= 8 ? (used ? used : (1u << bits)) : 0;
  if (colours > 256) return false;
  size_t palette = offset + header;
  // Rows are padded to whole 4-byte units: a 33-pixel mask row takes 8 bytes.
  size_t xorRow = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  size_t andRow = ((static_cast<size_t>(width) + 31) / 32) * 4;
  size_t xorAt = palette + colours * 4;
  size_t andAt = xorAt + xorRow * static_cast<size_t>(height);
  // This one check covers the unchecked reads in the pixel loop.
  if (!r.Has(palette, colours * 4) || !r.Has(xorAt, xorRow * height) || !r.Has(andAt, andRow * height)) return false;

  // Out is untouched by the failures above, but a bad palette index below returns with it partly
  // filled.
  Out = TCursorFrame{};
  Out.Width = width;
  Out.Height = height;
  Out.HotX = isCursor ? r.U16(6 + 4) : 0;
  Out.HotY = isCursor ? r.U16(6 + 6) : 0;
  Out.Pixels.assign(static_cast<size_t>(width) * height, 0);
  Out.Opaque.assign(static_cast<size_t>(width) * height, 0);
  for (int32_t y = 0; y < height; ++y) {
    size_t row = xorAt + xorRow * static_cast<size_t>(height - 1 - y);  // bottom-up
    size_t mask = andAt + andRow * static_cast<size_t>(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      uint8_t red = 0, green = 0, blue = 0;
      bool opaque = ((r.U8(mask + x / 8) >> (7 - x % 8)) & 1) == 0;
      if (bits <= 8) {
        size_t bit = static_cast<size_t>(x) * bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 starts at bit 12, so it is
        // the low half of the second byte.
        uint32_t index = (r.U8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // The palette may hold fewer colours than the depth can address.
        if (index >= colours) return false;
        blue = r.U8(palette + index * 4);
        green = r.U8(palette + index * 4 + 1);
        red = r.U8(palette + index * 4 + 2);
      } else {
        size_t at = row + static_cast<size_t>(x) * (bits / 8);
        blue = r.U8(at);
        green = r.U8(at + 1);
        red = r.U8(at + 2);
        // 32-bit images carry their own alpha: a clear pixel stays clear.
        if (bits == 32 && r.U8(at + 3) < 128) opaque = false;
      }
      size_t i = static_cast<size_t>(y) * width + x;
      Out.Pixels[i] = To565(red, green, blue);
      Out.Opaque[i] = opaque ? 1 : 0;
    }
  }
  return true;
}

bool DecodeAniFile(std::string_view Bytes, TCursorAnimation& Out) {
  Reader r(Bytes);
  if (!r.Has(0, 12) || r.Tag(0) != "RIFF" || r.Tag(8) != "ACON") return false;
  // The RIFF size leaves out its own 8-byte header. Bytes beyond it are ignored, and a chunk that
  // crosses the end fails the file.
  size_t end = std::min<size_t>(Bytes.size(), static_cast<size_t>(r.U32(4)) + 8);
  std::optional<uint32_t> frames, steps, jifRate;
  uint32_t flags = 0;
  std::vector<uint32_t> rate, seq;
  std::vector<TCursorFrame> images;
  size_t pos = 12;
  while (pos + 8 <= end) {
    std::string_view tag = r.Tag(pos);
    size_t size = r.U32(pos + 4);
    size_t body = pos + 8;
    if (!r.Has(body, size) || body + size > end) return false;
    if (tag == "anih") {
      if (size < 36) return false;
      frames = r.U32(body + 4);
      steps = r.U32(body + 8);
      jifRate = r.U32(body + 28);
      flags = r.U32(body + 32);
    } else if (tag == "rate" || tag == "seq ") {
      std::vector<uint32_t>& list = tag == "rate" ? rate : seq;
      for (size_t i = 0; i + 4 <= size; i += 4) list.push_back(r.U32(body + i));
    } else if (tag == "LIST" && size >= 4 && r.Tag(body) == "fram") {
      size_t p = body + 4;
      while (p + 8 <= body + size) {
        size_t iconSize = r.U32(p + 4);
        if (!r.Has(p + 8, iconSize) || p + 8 + iconSize > body + size) return false;
        if (r.Tag(p) == "icon") {
          TCursorFrame frame;
          if (!DecodeCurFile(r.Part(p + 8, iconSize), frame)) return false;
          images.push_back(std::move(frame));
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: 5 bytes advance
        // p by 14.
        p += 8 + iconSize + (iconSize & 1);
      }
    }
    pos = body + size + (size & 1);
  }
  // Frames held as raw bitmaps (without the icon flag) are not supported.
  if (!frames || images.empty() || (flags & 1) == 0) return false;
  uint32_t stepCount = *steps ? *steps : static_cast<uint32_t>(images.size());
  if (stepCount > 4096) return false;
  Out = TCursorAnimation{};
  Out.Frames = std::move(images);
  for (uint32_t s = 0; s < stepCount; ++s) {
    // Without a usable sequence entry the step number is the frame, and a number past the images
    // becomes 0: three images and five steps give 0, 1, 2, 0, 0.
    uint32_t frame = (flags & 2) && s < seq.size() ? seq[s] : s;
    if (frame >= Out.Frames.size()) frame = 0;
    Out.StepFrames.push_back(frame);
    Out.StepJiffies.push_back(s < rate.size() ? rate[s] : *jifRate);
  }
  return true;
}

bool DecodeCursorFile(std::string_view Bytes, TCursorAnimation& Out) {
  if (Bytes.substr(0, 4) == "RIFF") return DecodeAniFile(Bytes, Out);
  TCursorFrame frame;
  if (!DecodeCurFile(Bytes, frame)) return false;
  Out = TCursorAnimation{};
  Out.Frames.push_back(std::move(frame));
  Out.StepFrames.push_back(0);
  Out.StepJiffies.push_back(0);
  return true;
}
