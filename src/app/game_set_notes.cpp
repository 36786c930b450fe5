// The note files (who killed the character, whom it killed), the background
// music choice and the control bar's layout.
#include <algorithm>

#include "app/game_set.h"
#include "app/game_set_bytes.h"
#include "base/data_root.h"
#include "base/frame_tick.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "windows/control/control_form.h"
#include "windows/control/set_back_music_form.h"
#include "windows/control/sys_button.h"

using namespace gameset_bytes;

namespace {

// Note files: a 16-bit count, then records of a length byte and 255 bytes of
// room, the newest line first.
constexpr size_t kNoteRecordSize = 256;
constexpr size_t kNoteRoom = 255;
// Music file: the kept flag, then the piece's name as a length byte and 20 bytes.
constexpr size_t kMusicFileSize = 22;
constexpr size_t kMusicNameRoom = 20;

std::string NotesPrlFolder() {
  return PrlFolder();
}

// Lines oldest first from the records of a note file; a file cut short
// gives the lines that are there in full.
bool ReadNoteFile(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!platform::FileExists(path)) return false;
  // Notes kept on disk that cannot be read now must not be replaced by none.
  if (!platform::ReadFile(path, bytes)) throw vd::RangeError(path + " cannot be read");
  if (bytes.size() < 2) return false;
  const size_t stored = (bytes.size() - 2) / kNoteRecordSize;
  const size_t count = std::min<size_t>(U16(bytes, 0), stored);
  std::vector<std::string> newestFirst;
  for (size_t i = 0; i < count; ++i) newestFirst.push_back(ShortText(bytes, 2 + kNoteRecordSize * i, kNoteRoom));
  lines.assign(newestFirst.rbegin(), newestFirst.rend());
  return true;
}

void WriteNoteFile(const std::string& path, const std::vector<std::string>& lines) {
  if (lines.empty()) {
    platform::DeleteFile(path);
    return;
  }
  const size_t n = std::min(lines.size(), Tvr_GameSet::kNoteLinesKept);
  std::string bytes(2 + kNoteRecordSize * n, '\0');
  PutU16(bytes, 0, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const std::string& line = lines[lines.size() - 1 - i];
    PutShortText(bytes, 2 + kNoteRecordSize * i, line.substr(0, vd::GbkCutPoint(line, kNoteRoom)), kNoteRoom);
  }
  if (!platform::WriteFileAtomic(path, bytes)) throw EGameSetWriteError(path);
}

}  // namespace

void Tvr_GameSet::LoadNotes(int32_t Id) {
  ReadNoteFile(NotesPrlFolder() + DeathNoteFileName(Id), DeathNotes);
  ReadNoteFile(NotesPrlFolder() + KillNoteFileName(Id), KillNotes);
}

void Tvr_GameSet::SaveNotes(int32_t Id) const {
  WriteNoteFile(NotesPrlFolder() + DeathNoteFileName(Id), DeathNotes);
  WriteNoteFile(NotesPrlFolder() + KillNoteFileName(Id), KillNotes);
}

void Tvr_GameSet::LoadMusicFile(int32_t Id) {
  std::string bytes;
  const std::string path = NotesPrlFolder() + MusicFileName(Id);
  if (!platform::FileExists(path)) return;
  if (!platform::ReadFile(path, bytes)) throw vd::RangeError(path + " cannot be read");
  if (bytes.size() >= 1) BackMusicKept = U8(bytes, 0);
  if (bytes.size() >= kMusicFileSize) BackMusicName = ShortText(bytes, 1, kMusicNameRoom);
}

void Tvr_GameSet::SaveMusicFile(int32_t Id) const {
  std::string bytes(kMusicFileSize, '\0');
  PutU8(bytes, 0, BackMusicKept);
  PutShortText(bytes, 1, BackMusicName.substr(0, vd::GbkCutPoint(BackMusicName, kMusicNameRoom)), kMusicNameRoom);
  const std::string path = NotesPrlFolder() + MusicFileName(Id);
  if (!platform::WriteFileAtomic(path, bytes)) throw EGameSetWriteError(path);
}

void Tvr_GameSet::LoadMenuFile(int32_t Id) {
  std::string bytes;
  const std::string path = NotesPrlFolder() + MenuFileName(Id);
  if (!platform::FileExists(path)) return;
  if (!platform::ReadFile(path, bytes)) throw vd::RangeError(path + " cannot be read");
  // Each flag is set to the opposite of the stored value and toggled, so the
  // bar moves its buttons to the stored layout.
  Tvr_ControlForm* bar = vr_ControlForm;
  if (bytes.size() >= 1 && bar) {
    bar->FUpperPanel = U8(bytes, 0) == 0 ? 1 : 0;
    bar->ToggleUpperPanel();
  }
  if (bytes.size() >= 2 && bar) {
    bar->FCompactBar = U8(bytes, 1) == 0 ? 1 : 0;
    bar->ToggleCompactBar();
  }
  if (bytes.size() >= 3) {
    for (Tvr_SysButton* button : vr_SysButtons) {
      if (!button) continue;
      button->FSlide = U8(bytes, 2) == 0 ? 1 : 0;
      button->Toggle(FrameTick);
    }
  }
  if (bytes.size() >= 4 && bar) {
    const uint8_t stored = U8(bytes, 3);
    if (stored == 0)
      bar->FSecondLogState = 2;
    else if (stored <= 2)
      bar->FSecondLogState = 0;
    bar->CycleSecondLog();
  }
}

void Tvr_GameSet::SaveMenuFile(int32_t Id) const {
  // The layout lives in the control bar; without one there is nothing newer
  // than the file.
  const Tvr_ControlForm* bar = vr_ControlForm;
  if (!bar) return;
  std::string bytes(4, '\0');
  PutU8(bytes, 0, bar->FUpperPanel);
  PutU8(bytes, 1, bar->FCompactBar);
  PutU8(bytes, 2, vr_SysButtons[0] ? vr_SysButtons[0]->FSlide : 0);
  PutU8(bytes, 3, vd::Narrow<uint8_t>(bar->FSecondLogState));
  const std::string path = NotesPrlFolder() + MenuFileName(Id);
  if (!platform::WriteFileAtomic(path, bytes)) throw EGameSetWriteError(path);
}
