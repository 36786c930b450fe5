#include "ui/player_lists.h"

#include "app/game_set.h"
#include "base/data_root.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text_format.h"
#include "ui/note_form.h"
#include "world/people/player_manager.h"

namespace player_lists {
namespace {

constexpr size_t kNameRoom = 16;
constexpr size_t kMarkRoom = 2;
// Ids up to this one are the game's own characters: never friends.
constexpr int32_t kLastReservedId = 300;

uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
int32_t I32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}
void PutU16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}
void PutI32(std::string& b, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}
// A length byte and Room bytes; a length beyond the room is read as the room.
std::string ShortText(const std::string& b, size_t at, size_t room) {
  const size_t n = std::min<size_t>(static_cast<uint8_t>(b[at]), room);
  return b.substr(at + 1, n);
}
void PutShortText(std::string& b, const std::string& text, size_t room) {
  const std::string cut = text.substr(0, std::min(text.size(), room));
  b += static_cast<char>(cut.size());
  b += cut;
  b.append(room - cut.size(), '\0');
}
// The counted records that the file holds in full.
size_t WholeRecords(const std::string& bytes, size_t size) {
  if (bytes.size() < 2) return 0;
  return std::min<size_t>(U16(bytes, 0), (bytes.size() - 2) / size);
}
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<uint8_t>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<uint8_t>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}
void ListNotice(const std::string& text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}
const Tvr_Player* KnownPlayer(int32_t id) {
  if (!vr_PlayerManager) return nullptr;
  const int32_t slot = vr_PlayerManager->IndexOfPlayer(id);
  return slot >= 0 ? vr_PlayerManager->PlayerAt(slot) : nullptr;
}

}  // namespace

std::string ListFolder() {
  return platform::DirectoryExists(DataRoot + "prlfile") ? DataRoot + "prlfile\\" : std::string();
}
std::string BlockFileName(int32_t OwnId) {
  return vd::Format("zr%.10d.stp", OwnId);
}
std::string BlockTextFileName(int32_t OwnId) {
  return vd::Format("zr%.10d.txt", OwnId);
}
std::string FriendFileName(int32_t OwnId) {
  return vd::Format("zr%.11d.frd", OwnId);
}
std::string FriendTextFileName(int32_t OwnId) {
  return vd::Format("zr%.11d.txt", OwnId);
}

std::vector<TBlockRecord> ParseBlockFile(const std::string& Bytes) {
  std::vector<TBlockRecord> out;
  const size_t n = WholeRecords(Bytes, kBlockRecordSize);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * kBlockRecordSize;
    out.push_back({I32(Bytes, at), ShortText(Bytes, at + 4, kNameRoom)});
  }
  return out;
}

std::string BuildBlockFile(const std::vector<TBlockRecord>& Records) {
  std::string b;
  const size_t n = std::min<size_t>(Records.size(), 0xFFFF);
  PutU16(b, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    PutI32(b, Records[i].PlayerId);
    PutShortText(b, Records[i].Name, kNameRoom);
  }
  return b;
}

std::vector<TFriendRecord> ParseFriendFile(const std::string& Bytes) {
  std::vector<TFriendRecord> out;
  const size_t n = WholeRecords(Bytes, kFriendRecordSize);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * kFriendRecordSize;
    out.push_back({ShortText(Bytes, at, kMarkRoom), ShortText(Bytes, at + 3, kNameRoom), I32(Bytes, at + 20)});
  }
  return out;
}

std::string BuildFriendFile(const std::vector<TFriendRecord>& Records) {
  std::string b;
  const size_t n = std::min<size_t>(Records.size(), 0xFFFF);
  PutU16(b, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    PutShortText(b, Records[i].Mark, kMarkRoom);
    PutShortText(b, Records[i].Name, kNameRoom);
    PutI32(b, Records[i].PlayerId);
    b.append(21, '\0');
  }
  return b;
}

bool ParseBlockText(const std::string& Text, std::vector<TBlockRecord>& Records) {
  size_t i = 0;
  while (i < Text.size()) {
    size_t end = Text.find_first_of("\r\n", i);
    if (end == std::string::npos) end = Text.size();
    const std::string line = Text.substr(i, end - i);
    i = end + ((end < Text.size() && Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ? 2 : 1);
    if (Trim(line).empty()) continue;
    const size_t star = line.find('*');
    if (star == std::string::npos) return false;
    Records.push_back({std::atoi(line.substr(0, star).c_str()), line.substr(star + 1)});
  }
  return true;
}

TListResult BlockPlayer(int32_t OwnId, int32_t TargetId) {
  const std::string folder = ListFolder();
  const std::string binary = folder + BlockFileName(OwnId);
  const std::string text = folder + BlockTextFileName(OwnId);
  std::vector<TBlockRecord> records;
  std::string bytes;
  if (platform::FileExists(binary)) {
    if (platform::ReadFile(binary, bytes)) records = ParseBlockFile(bytes);
  } else if (platform::FileExists(text)) {
    if (!platform::ReadFile(text, bytes) || !ParseBlockText(bytes, records)) ListNotice(GBK("读档不完整"));
  }
  const Tvr_Player* player = KnownPlayer(TargetId);
  if (!player) return TListResult::UnknownPlayer;
  for (const auto& r : records) {
    if (r.PlayerId == player->FId) {
      ListNotice(GBK("已经设定过"));
      return TListResult::AlreadyListed;
    }
  }
  records.push_back({player->FId, player->GetName().substr(0, std::min<size_t>(player->GetName().size(), kNameRoom))});
  for (auto& r : records) r.Name.resize(std::min(r.Name.size(), kNameRoom));
  if (vr_GameSet) {
    vr_GameSet->BlockList.clear();
    for (const auto& r : records) vr_GameSet->BlockList.push_back(std::to_string(r.PlayerId));
  }
  if (!platform::WriteFileAtomic(binary, BuildBlockFile(records))) return TListResult::WriteFailed;
  // The old form goes once its entries live in the new file.
  if (platform::FileExists(text)) platform::DeleteFile(text);
  return TListResult::Added;
}

TListResult BefriendPlayer(int32_t OwnId, int32_t TargetId) {
  const std::string folder = ListFolder();
  const Tvr_Player* player = KnownPlayer(TargetId);
  if (!player || player->FId <= kLastReservedId || !vr_GameSet) return TListResult::UnknownPlayer;
  auto& gs = *vr_GameSet;
  for (const auto& name : gs.FriendNames) {
    if (name == player->GetName()) {
      ListNotice(GBK("已经设定过"));
      return TListResult::AlreadyListed;
    }
  }
  gs.FriendNames.push_back(player->GetName());
  gs.FriendMarks.push_back("__");
  gs.FriendIds.push_back(std::to_string(player->FId));
  std::vector<TFriendRecord> records;
  const size_t n = std::min({gs.FriendNames.size(), gs.FriendMarks.size(), gs.FriendIds.size()});
  for (size_t i = 0; i < n; ++i)
    records.push_back({gs.FriendMarks[i], gs.FriendNames[i], std::atoi(gs.FriendIds[i].c_str())});
  if (!platform::WriteFileAtomic(folder + FriendFileName(OwnId), BuildFriendFile(records)))
    return TListResult::WriteFailed;
  const std::string text = folder + FriendTextFileName(OwnId);
  if (platform::FileExists(text)) platform::DeleteFile(text);
  return TListResult::Added;
}

std::string FriendOnlineText(int32_t PlayerId, int32_t Online) {
  if (PlayerId >= 100 && PlayerId <= kLastReservedId) return {};
  const Tvr_Player* player = KnownPlayer(PlayerId);
  if (!player || !vr_GameSet) return {};
  const auto& names = vr_GameSet->FriendNames;
  if (std::find(names.begin(), names.end(), player->GetName()) == names.end()) return {};
  return GBK("好友：") + player->GetName() + (Online == 1 ? GBK("  上线罗！") : GBK("  下线罗！"));
}

}  // namespace player_lists
