/*
 * Installs probes that copy each text, picture and figure drawn into lists a test can read. The
 * probes are globals holding this recorder's address, so the destructor removes them, and a second
 * recorder alive at the same time would take them over.
 */
#include "support/man_draw_recorder.h"

#include <algorithm>

#include "resources/plain_pic.h"

namespace vdtest {

ManDrawRecorder::ManDrawRecorder() {
  ManDrawHooks = TManDrawHooks{};
  ClearBackBuffer();
  ManTextProbe = [this](const TManTextLine& l) {
    texts_.push_back(RecordedText{l.X, l.Y, l.Fore, l.Back, l.Style, l.LineHeight, l.Wrap, std::string(l.Text)});
  };
  ManPictureProbe = [this](const TManPictureDraw& p) { pictures_.push_back(p); };
  ManFigureProbe = [this](const TManFigureDraw& f) { figures_.push_back(f); };
}

ManDrawRecorder::~ManDrawRecorder() {
  ManTextProbe = nullptr;
  ManPictureProbe = nullptr;
  ManFigureProbe = nullptr;
  ManDrawHooks = TManDrawHooks{};
}

std::vector<std::string> ManDrawRecorder::TextStrings() const {
  std::vector<std::string> out;
  for (const RecordedText& t : texts_) out.push_back(t.Text);
  return out;
}

// The probes stay installed, so recording goes on with empty lists.
void ManDrawRecorder::Clear() {
  texts_.clear();
  pictures_.clear();
  figures_.clear();
  ManDrawHooks.Clear();
}

void ManDrawRecorder::ClearBackBuffer() {
  // Reallocates only when the size is wrong or there are no pixels yet.
  if (BackBuffer.Width != kBackBufferWidth || BackBuffer.Height != kBackBufferHeight || !BackBuffer.Pixels)
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  for (int32_t y = 0; y < BackBuffer.Height; ++y) std::fill_n(BackBuffer.Row(y), BackBuffer.Width, uint16_t{0});
}

}  // namespace vdtest
