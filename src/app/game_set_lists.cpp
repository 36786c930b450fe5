// The personal lists read at game start: the block list and the friend list
// (written by the friend-list window, with their older text forms) and the
// bk list, which is only carried from one session to the next.
#include "app/game_set.h"
#include "app/game_set_bytes.h"
#include "app/stage_ctrl.h"
#include "platform/files.h"
#include "platform/text_format.h"
#include "base/data_root.h"
#include "world/people/player_manager.h"

using namespace gameset_bytes;

namespace {

constexpr size_t kBlockRecordSize = 21;
constexpr size_t kFriendRecordSize = 45;
constexpr size_t kFriendMarkAt = 0;
constexpr size_t kFriendNameAt = 3;
constexpr size_t kFriendIdAt = 20;
constexpr size_t kNameRoom = 16;
// Known players with ids up to this one are the game's own characters and no friends.
constexpr int32_t kLastReservedId = 300;

// Lines split at CR, LF or CR LF, as a text list reads them.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      lines.push_back(text.substr(i));
      break;
    }
    lines.push_back(text.substr(i, end - i));
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

std::string Trim(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && static_cast<uint8_t>(s[first]) <= ' ') ++first;
  while (last > first && static_cast<uint8_t>(s[last - 1]) <= ' ') --last;
  return s.substr(first, last - first);
}

// The id of a known player of that name; false when the name is unknown.
bool KnownPlayerId(const std::string& name, int32_t& id) {
  if (!vr_PlayerManager) return false;
  const int32_t slot = vr_PlayerManager->IndexOfName(name);
  const Tvr_Player* player = slot >= 0 ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  if (!player) return false;
  id = player->FId;
  return true;
}

// The counted records of a list file that are there in full.
size_t WholeRecords(const std::string& bytes, size_t recordSize) {
  if (bytes.size() < 2) return 0;
  const size_t stored = (bytes.size() - 2) / recordSize;
  const size_t count = U16(bytes, 0);
  return count < stored ? count : stored;
}

}  // namespace

void Tvr_GameSet::LoadBlockList(const std::string& Folder, int32_t Id) {
  const std::string binary = Folder + BlockListFileName(Id);
  const std::string text = Folder + vd::Format("zr%.10d.txt", Id);
  std::string bytes;
  if (platform::FileExists(binary)) {
    if (!platform::ReadFile(binary, bytes)) return;
    BlockList.clear();
    const size_t n = WholeRecords(bytes, kBlockRecordSize);
    for (size_t i = 0; i < n; ++i) BlockList.push_back(std::to_string(I32(bytes, 2 + kBlockRecordSize * i)));
  } else if (platform::FileExists(text)) {
    if (!platform::ReadFile(text, bytes)) return;
    BlockList.clear();
    // Lines of the old form: the id, then "*" and what the window showed.
    for (const std::string& line : SplitLines(bytes)) {
      if (Trim(line).empty()) continue;
      const size_t star = line.find('*');
      if (star != std::string::npos) BlockList.push_back(line.substr(0, star));
    }
  }
}

void Tvr_GameSet::LoadFriendList(const std::string& Folder, int32_t Id) {
  const std::string binary = Folder + FriendListFileName(Id);
  const std::string text = Folder + vd::Format("zr%.11d.txt", Id);
  std::string bytes;
  if (platform::FileExists(binary)) {
    if (!platform::ReadFile(binary, bytes)) return;
    FriendNames.clear();
    FriendMarks.clear();
    FriendIds.clear();
    const size_t n = WholeRecords(bytes, kFriendRecordSize);
    for (size_t i = 0; i < n; ++i) {
      const std::string record = bytes.substr(2 + kFriendRecordSize * i, kFriendRecordSize);
      if (U8(record, kFriendNameAt) > kNameRoom) continue;
      const std::string name = ShortText(record, kFriendNameAt, kNameRoom);
      if (Trim(name).empty()) continue;
      int32_t known = 0;
      if (KnownPlayerId(name, known) && known <= kLastReservedId) continue;
      FriendMarks.push_back(ShortText(record, kFriendMarkAt, 2));
      FriendNames.push_back(Tvr_StageCtrl::ReplaceBadChars(name));
      FriendIds.push_back(std::to_string(I32(record, kFriendIdAt)));
    }
  } else if (platform::FileExists(text)) {
    if (!platform::ReadFile(text, bytes)) return;
    FriendNames.clear();
    FriendMarks.clear();
    FriendIds.clear();
    for (const std::string& raw : SplitLines(bytes)) {
      const std::string line = Trim(raw);
      if (line.empty() || line.size() > kNameRoom) continue;
      int32_t known = 0;
      const bool isKnown = KnownPlayerId(line, known);
      if (isKnown && known <= kLastReservedId) continue;
      FriendNames.push_back(line);
      FriendIds.push_back(isKnown ? std::to_string(known) : std::string("0"));
      FriendMarks.push_back("__");
    }
  }
}

void Tvr_GameSet::LoadBkList(const std::string& Folder, int32_t Id) {
  BkList.clear();
  std::string bytes;
  const std::string name = Folder + BkFileName(Id);
  if (platform::FileExists(name) && platform::ReadFile(name, bytes)) BkList = SplitLines(bytes);
}

void Tvr_GameSet::SaveBkList(int32_t Id) const {
  platform::DeleteFile(BkFileName(Id));
  std::string text;
  for (const std::string& line : BkList) text += line + "\r\n";
  // Losing the bk list is no reason to stop saving.
  platform::WriteFileAtomic(DataRoot + "prlfile\\" + BkFileName(Id), text);
}
