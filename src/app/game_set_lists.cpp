// The personal lists read at game start: the block list and the friend list
// (written by the friend-list window, with their older text forms) and the
// bk list, which is only carried from one session to the next.
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "features/family/marn_name_lists.h"
#include "platform/files.h"
#include "platform/range_error.h"

void Tvr_GameSet::LoadBlockList(const std::string& Folder, int32_t Id) {
  BlockList = name_lists::ReadBlockList(Folder, Id).Ids;
}

void Tvr_GameSet::LoadFriendList(const std::string& Folder, int32_t Id) {
  name_lists::TFriendList list = name_lists::ReadFriendList(Folder, Id);
  FriendNames.clear();
  for (const std::string& name : list.Names) FriendNames.push_back(Tvr_StageCtrl::ReplaceBadChars(name));
  FriendMarks = std::move(list.Marks);
  FriendIds = std::move(list.Ids);
}

void Tvr_GameSet::LoadBkList(const std::string& Folder, int32_t Id) {
  BkList.clear();
  std::string bytes;
  const std::string name = Folder + BkFileName(Id);
  if (!platform::FileExists(name)) return;
  if (!platform::ReadFile(name, bytes)) throw vd::RangeError(name + " cannot be read");
  BkList = name_lists::SplitLines(bytes);
}

void Tvr_GameSet::SaveBkList(int32_t Id) const {
  // The copy an older installation kept outside the prlfile folder.
  platform::DeleteFile(DataRoot + BkFileName(Id));
  std::string text;
  for (const std::string& line : BkList) text += line + "\r\n";
  // Losing the bk list is no reason to stop saving.
  if (!platform::WriteFileAtomic(PrlFolder() + BkFileName(Id), text))
    WriteErrorLog("the bk list " + PrlFolder() + BkFileName(Id) + " could not be written");
}
