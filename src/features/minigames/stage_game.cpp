#include "features/minigames/stage_game.h"

#include <algorithm>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/jpeg_entry.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"

void ClipToPlayArea(int32_t& X, int32_t& Y, const TRect& Src, TRect& Out) {
  const int32_t left = std::max(X, kStagePlayArea.Left);
  const int32_t top = std::max(Y, kStagePlayArea.Top);
  const int32_t right = std::min(X + Src.Width(), kStagePlayArea.Right);
  const int32_t bottom = std::min(Y + Src.Height(), kStagePlayArea.Bottom);
  if (right <= left || bottom <= top) {
    Out = TRect{};
    return;
  }
  Out.Left = Src.Left + (left - X);
  Out.Top = Src.Top + (top - Y);
  Out.Right = Out.Left + (right - left);
  Out.Bottom = Out.Top + (bottom - top);
  X = left;
  Y = top;
}

namespace {
void WarnStagePicture(const std::string& Text) {
  if (WarningLog) WarningLog->WriteLine(Text, true);
}
}  // namespace

std::unique_ptr<Tvr_PlainPic> LoadStageJpeg(const std::string& Archive, const std::string& Entry, int32_t W,
                                            int32_t H) {
  std::unique_ptr<Tvr_MrgFile> file = Tvr_MrgFile::OpenOrEmpty(Archive);
  const int32_t entry = file->IndexOf(Entry);
  if (entry < 0) {
    WarnStagePicture("picture " + Entry + " missing in " + Archive);
    return nullptr;
  }
  try {
    TIJL_JpgToBmp decoder;
    decoder.LoadFromMrg(entry, *file);
    auto pic = std::make_unique<Tvr_PlainPic>(W, H);
    if (decoder.DecodeToPic(*pic, TRect{0, 0, W, H})) return pic;
    WarnStagePicture("picture " + Entry + " of " + Archive + " does not decode");
  } catch (const vd::RangeError& e) {
    WarnStagePicture("picture " + Entry + " of " + Archive + " not loaded: " + e.what());
  }
  return nullptr;
}
