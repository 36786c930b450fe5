// The options file of a character and the order in which the per-character
// files are loaded at game start and saved at shut-down.
//
// Options file, 1,092 bytes: block 1 (492 bytes) holds the switches, the
// special options, the command tags and the colours; block 2 (200) and
// block 3 (400) the material-filter flags. A file that ends after block 1 or
// block 2 is accepted; the blocks it lacks keep their values. A file shorter
// than block 1 counts as missing: the options take their defaults.
#include "app/game_set.h"
#include "app/game_set_bytes.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "features/family/marn_name_lists.h"
#include "net/commute.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "windows/control/control_form.h"

using namespace gameset_bytes;

namespace {

// Offsets of block 1.
constexpr size_t kMusic = 0;
constexpr size_t kSound = 1;
constexpr size_t kChannel = 2;
constexpr size_t kSwitches = 3;  // 13 bytes, position order
constexpr size_t kCycle = 103;   // 30 bytes
constexpr size_t kCommandPage = 133;
constexpr size_t kCommands = 136;  // 9 pages x 8 signed 32-bit numbers
constexpr size_t kColors = 424;    // 30 words
constexpr size_t kSequence = 484;  // the bytes 1..7

// Bytes that are written with a fixed value and never read.
struct FixedRun {
  size_t at, count;
  uint8_t value;
};
constexpr FixedRun kFixedBytes[] = {{16, 36, 1}, {73, 1, 1}, {76, 1, 0}, {80, 1, 1}, {87, 16, 1}};
// The screen-dialogue switch, last of the bytes before the special options
// (option byte 59; the file holds option byte n at n - 7).
constexpr size_t kScreenChat = 52;

int32_t OwnCharacterId() {
  return vr_StageCtrl ? vr_StageCtrl->OwnId : 0;
}

}  // namespace

std::string Tvr_GameSet::BuildOptionsFile() const {
  std::string f(kOptionsFileSize, '\0');
  PutU8(f, kMusic, MusicOn);
  PutU8(f, kSound, SoundOn);
  const int32_t channel = vr_ControlForm ? vr_ControlForm->ChatChannelPosition : ChatChannel;
  PutU8(f, kChannel, vd::Narrow<uint8_t>(channel));
  for (int32_t p = 1; p <= 13; ++p)
    PutU8(f, kSwitches + static_cast<size_t>(p - 1), ChannelSwitches[static_cast<size_t>(ChannelOfPosition(p))]);
  for (const FixedRun& run : kFixedBytes)
    for (size_t i = 0; i < run.count; ++i) PutU8(f, run.at + i, run.value);
  PutU8(f, kScreenChat, ScreenChat);
  for (const TSpecialOptionInfo& info : kSpecialOptions) {
    if (info.FileOffset < 0) continue;
    uint8_t v = Special(info.Option);
    if (info.Inverted) v = v != 0 ? 0 : 1;
    // Sect merging is asked for anew in every session.
    if (info.Option == TSpecialOption::SectMerge) v = 0;
    PutU8(f, static_cast<size_t>(info.FileOffset), v);
  }
  for (size_t i = 0; i < ChannelCycle.size(); ++i) PutU8(f, kCycle + i, ChannelCycle[i]);
  PutU8(f, kCommandPage, vd::Narrow<uint8_t>(CommandPage));
  for (size_t p = 0; p < CommandTable.size(); ++p)
    for (size_t b = 0; b < 8; ++b) PutI32(f, kCommands + 32 * p + 4 * b, CommandTable[p][b]);
  for (size_t i = 0; i < Colors.size(); ++i) PutU16(f, kColors + 2 * i, Colors[i]);
  for (uint8_t i = 0; i < 7; ++i) PutU8(f, kSequence + i, static_cast<uint8_t>(i + 1));
  for (size_t i = 0; i < kBlock2Size; ++i) PutU8(f, kBlock1Size + i, FilterFixed[i]);
  for (size_t i = 0; i < kBlock3Size; ++i) PutU8(f, kBlock1Size + kBlock2Size + i, FilterFurther[i]);
  return f;
}

void Tvr_GameSet::ApplyBlock1(const std::string& b) {
  if (b.size() < kBlock1Size) throw vd::RangeError("options block too short");
  SetMusicOn(U8(b, kMusic));
  SetSoundOn(U8(b, kSound));
  for (int32_t p = 1; p <= 13; ++p) {
    const uint8_t v = U8(b, kSwitches + static_cast<size_t>(p - 1));
    ChannelSwitches[static_cast<size_t>(ChannelOfPosition(p))] = v;
    LoadedSwitches[static_cast<size_t>(p - 1)] = v;
  }
  for (size_t i = 0; i < ChannelCycle.size(); ++i) ChannelCycle[i] = U8(b, kCycle + i);
  ScreenChat = U8(b, kScreenChat) != 0 ? 1 : 0;
  for (const TSpecialOptionInfo& info : kSpecialOptions) {
    if (info.FileOffset < 0) continue;
    uint8_t v = U8(b, static_cast<size_t>(info.FileOffset));
    if (info.Inverted) v = v == 0 ? 1 : 0;
    SetSpecial(info.Option, v);
  }
  // Reconnection is on exactly while a password for it is kept.
  SetSpecial(TSpecialOption::AutoReconnect, vr_StageCtrl && !vr_StageCtrl->ResumePassword.empty() ? 1 : 0);

  // The page indexes the command table: a page outside 1..9 is refused like
  // a command number outside 16 bits.
  const uint8_t page = U8(b, kCommandPage);
  vd::CheckIndex(page, 1, 9);
  CommandPage = page;
  for (size_t p = 0; p < CommandTable.size(); ++p)
    for (size_t k = 0; k < 8; ++k) CommandTable[p][k] = vd::Narrow<int16_t>(I32(b, kCommands + 32 * p + 4 * k));
  ShowCommandPage();

  // The channel indexes the selector's captions: above 8 is refused.
  int32_t channel = U8(b, kChannel);
  vd::CheckIndex(channel, 0, 8);
  // On the second server only the world channel is open, unless the
  // alternative server mode says otherwise.
  if (vr_Commute && vr_Commute->FSecondServer && !vr_Commute->FAltServerMode) channel = 0;
  ChatChannel = channel;
  if (vr_ControlForm) vr_ControlForm->SetChannel(channel, ChannelCaption(channel));

  for (size_t i = 0; i < Colors.size(); ++i) Colors[i] = U16(b, kColors + 2 * i);
  if (Colors[8] == 0) Colors[8] = 0xF816;
}

void Tvr_GameSet::LoadStep(uint8_t File, const char* What, const std::function<bool()>& Step) {
  try {
    if (Step()) FUnloadedFiles = static_cast<uint8_t>(FUnloadedFiles & ~File);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("loading the ") + What + " failed: " + e.what() + "; the file is kept as it is at exit");
  }
}

bool Tvr_GameSet::Loaded(uint8_t File, const std::string& Name) const {
  if ((FUnloadedFiles & File) == 0) return true;
  WriteErrorLog(Name + " did not load at game start: it is not written back");
  return false;
}

void Tvr_GameSet::LoadFromFiles(const std::string& FileName) {
  const int32_t id = OwnCharacterId();
  // Every file counts as not loaded until its step has run through; should
  // this stop half-way, the files not reached keep their contents at exit.
  FUnloadedFiles = kAllSavedFiles;
  // Without the prlfile folder, an older installation kept its files in the
  // data root under the same names; never in the working folder.
  const std::string listFolder = CharacterFileFolder();
  LoadBlockList(listFolder, id);
  LoadFriendList(listFolder, id);

  LoadStep(kOptionsFile, "options", [&] { return LoadOptionsFile(FileName); });
  LoadStep(kBkListFile, "bk list", [&] {
    LoadBkList(listFolder, id);
    return true;
  });
  LoadStep(kNoteFiles, "notes", [&] {
    LoadNotes(id);
    return true;
  });
  LoadStep(kMusicFile, "music choice", [&] {
    LoadMusicFile(id);
    return true;
  });
  LoadStep(kMenuFile, "bar layout", [&] {
    LoadMenuFile(id);
    return true;
  });
}

bool Tvr_GameSet::LoadOptionsFile(const std::string& FileName) {
  if (platform::FileExists(FileName)) {
    std::string bytes;
    const bool read = platform::ReadFile(FileName, bytes);
    const size_t n = bytes.size();
    // A block that is there only in part is a read failure.
    const bool whole = read && n >= kBlock1Size && (n == kBlock1Size || n >= kBlock1Size + kBlock2Size) &&
                       (n <= kBlock1Size + kBlock2Size || n >= kOptionsFileSize);
    if (!read) {
      // The defaults stand in for this session only.
      WriteErrorLog(FileName + " cannot be read; the options take their defaults and the file is kept at exit");
      ResetToDefaults();
      SendOptions();
      return false;
    }
    if (!whole && n >= kBlock1Size) {
      // A block there only in part: nothing of the file is taken.
      WriteErrorLog(vd::Format("%s: %d bytes end inside a block; nothing is read and the file is kept at exit",
                               FileName, static_cast<int>(n)));
      return false;
    }
    if (n < kBlock1Size) {
      // Without its first block the file holds no options at all: kept as
      // they are, the constructor's zeros (every chat channel off, every
      // colour black) would become the player's and be saved at exit. It
      // counts as missing.
      WriteErrorLog(vd::Format("%s: %d bytes, shorter than its first block of %d; the options take their defaults",
                               FileName, static_cast<int>(n), static_cast<int>(kBlock1Size)));
      ResetToDefaults();
      SendOptions();
    } else if (whole) {
      if (n >= kBlock1Size + kBlock2Size)
        for (size_t i = 0; i < kBlock2Size; ++i) FilterFixed[i] = gameset_bytes::U8(bytes, kBlock1Size + i);
      if (n >= kOptionsFileSize)
        for (size_t i = 0; i < kBlock3Size; ++i)
          FilterFurther[i] = gameset_bytes::U8(bytes, kBlock1Size + kBlock2Size + i);
      try {
        ApplyBlock1(bytes.substr(0, kBlock1Size));
        SendOptions();
      } catch (const std::exception& e) {
        // The defaults stand in for this session only.
        WriteErrorLog(
            vd::Format("%s: %s; the options take their defaults and the file is kept at exit", FileName, e.what()));
        ResetToDefaults();
        SendOptions();
        RebuildRejectList();
        return false;
      }
      RebuildRejectList();
    }
  } else {
    ResetToDefaults();
    SendOptions();
  }
  return true;
}

void Tvr_GameSet::SaveToFiles(const std::string& FileName) {
  const int32_t id = OwnCharacterId();
  platform::DeleteFile(PrlFolder() + vd::Format("zr%.10d.btf", id));
  platform::DeleteFile(PrlFolder() + vd::Format("gn1%.10d.prl", id));

  // Written beside the old file and renamed over it: a crash or a full disk
  // never leaves half a file.
  if (Loaded(kOptionsFile, FileName) && !platform::WriteFileAtomic(FileName, BuildOptionsFile()))
    throw EGameSetWriteError(FileName);
  if (Loaded(kBkListFile, BkFileName(id))) SaveBkList(id);
  if (Loaded(kNoteFiles, DeathNoteFileName(id) + ", " + KillNoteFileName(id))) SaveNotes(id);
  if (Loaded(kMusicFile, MusicFileName(id))) SaveMusicFile(id);
  if (Loaded(kMenuFile, MenuFileName(id))) SaveMenuFile(id);
}
