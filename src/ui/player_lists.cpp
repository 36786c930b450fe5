/*
 * Adds a known player to a character's block or friend list and words the notice for a friend
 * going on or off line. Both actions refuse an unknown player, then one already listed, then a
 * full list, and only after that append an entry and write the whole list. The block list is read
 * through name_lists on each call, while the friend list starts as a copy of the one in
 * vr_GameSet.
 */
#include "ui/player_lists.h"

#include <algorithm>

#include "app/game_set.h"
#include "features/family/marn_name_lists.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/people/player_manager.h"

namespace player_lists {
namespace {

void ListNotice(const std::string& text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(text, 0);
}
// Gives null both without a manager and for an id that has no slot, so callers need a single
// check.
const Tvr_Player* KnownPlayer(int32_t id) {
  if (!vr_PlayerManager) return nullptr;
  const int32_t slot = vr_PlayerManager->IndexOfPlayer(id);
  return slot >= 0 ? vr_PlayerManager->PlayerAt(slot) : nullptr;
}

}  // namespace

TListResult BlockPlayer(int32_t OwnId, int32_t TargetId) {
  const std::string folder = name_lists::ListFolder();
  name_lists::TBlockList list = name_lists::ReadBlockList(folder, OwnId);
  const Tvr_Player* player = KnownPlayer(TargetId);
  if (!player) return TListResult::UnknownPlayer;
  const std::string id = std::to_string(player->FId);
  // Ids are kept as decimal text, so the search compares strings.
  if (std::find(list.Ids.begin(), list.Ids.end(), id) != list.Ids.end()) {
    ListNotice(GBK("已经设定过"));
    return TListResult::AlreadyListed;
  }
  if (list.Ids.size() >= name_lists::kMaxEntries) {
    ListNotice(GBK("设定人数已满"));
    return TListResult::ListFull;
  }
  list.Ids.push_back(id);
  list.Names.push_back(player->GetName());
  return name_lists::WriteBlockList(folder, OwnId, list) ? TListResult::Added : TListResult::WriteFailed;
}

TListResult BefriendPlayer(int32_t OwnId, int32_t TargetId) {
  const Tvr_Player* player = KnownPlayer(TargetId);
  if (!player || player->FId <= name_lists::kLastReservedId || !vr_GameSet) return TListResult::UnknownPlayer;
  const auto& gs = *vr_GameSet;
  if (std::find(gs.FriendNames.begin(), gs.FriendNames.end(), player->GetName()) != gs.FriendNames.end()) {
    ListNotice(GBK("已经设定过"));
    return TListResult::AlreadyListed;
  }
  name_lists::TFriendList list{gs.FriendNames, gs.FriendMarks, gs.FriendIds};
  // The three columns are parallel, so they are cut to the shortest before anything is appended.
  // With 5 names, 5 marks and 4 ids, n is 4 and the new player becomes entry 4 in all three.
  const size_t n = std::min({list.Names.size(), list.Marks.size(), list.Ids.size()});
  list.Names.resize(n);
  list.Marks.resize(n);
  list.Ids.resize(n);
  if (n >= name_lists::kMaxEntries) {
    ListNotice(GBK("设定人数已满"));
    return TListResult::ListFull;
  }
  list.Names.push_back(player->GetName());
  list.Marks.push_back(name_lists::PlainMark());
  list.Ids.push_back(std::to_string(player->FId));
  return name_lists::WriteFriendList(name_lists::ListFolder(), OwnId, list) ? TListResult::Added
                                                                            : TListResult::WriteFailed;
}

std::string FriendOnlineText(int32_t PlayerId, int32_t Online) {
  if (PlayerId >= 100 && PlayerId <= name_lists::kLastReservedId) return {};
  const Tvr_Player* player = KnownPlayer(PlayerId);
  if (!player || !vr_GameSet) return {};
  const auto& names = vr_GameSet->FriendNames;
  if (std::find(names.begin(), names.end(), player->GetName()) == names.end()) return {};
  // Any Online value other than 1 gives the off-line wording.
  return GBK("好友：") + player->GetName() + (Online == 1 ? GBK("  上线罗！") : GBK("  下线罗！"));
}

}  // namespace player_lists
