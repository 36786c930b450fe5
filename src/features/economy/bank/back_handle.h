#pragma once
// The claimable reward list: up to 50 rewards the server keeps for the
// player, each an item with a count under a key. One list exists for the
// whole game with its window (registered at once, hidden); clicking a line
// claims that reward, and the list may be refilled from the server once a
// minute while the bag has room.
#include <array>
#include <cstdint>
#include <string>

#include "base/vq_time.h"
#include "ui/button.h"
#include "ui/form.h"

class TNetCommon_Read;
class TVQ_ListBoxBack;

// 16 bytes on the wire: key, an unread field, item id (its low 16 bits),
// count; in use when key and item id are both set.
struct RewardEntry {
  int32_t Key = 0;
  int32_t Unused = 0;
  int32_t ItemId = 0;
  int32_t Count = 0;
  bool InUse() const { return Key != 0 && ItemId != 0; }
};

class TVQ_BackFormReciveObj;

class TVQ_BackHandle {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr uint32_t kRefreshMs = 60000;

  // The timer cleared, the slots empty, the window made and registered.
  TVQ_BackHandle();
  ~TVQ_BackHandle();

  void Reset();
  // Shows the window modally: the first time it asks the server.
  void Show();
  void FillList();
  int32_t FreeSlots() const { return kSlots - FCount; }
  bool RequestRefresh();
  void SendRefresh(int32_t Free);
  void SendClaim(int32_t Key, int32_t Slot);
  void Close();
  // Message 93 sub-code 1: the list (1) and a claim done (3), read on from
  // the receiver's cursor.
  void ReceiveList(TNetCommon_Read& Reader);
  void ReceiveClaim(TNetCommon_Read& Reader);
  void AddReward(const RewardEntry& Entry);
  // The first slot number (1..50) in use with the key, 0 when none.
  int32_t FindByKey(int32_t Key) const;
  bool RemoveByKey(int32_t Key);
  void PackSlots();

  int32_t FCount = 0;
  std::array<RewardEntry, kSlots> FRewards{};  // slot n at index n - 1
  uint8_t FFirstShow = 1;
  TvqTime_New FRefreshTimer;
};

class TVQ_BackFormReciveObj : public Tvr_Form {
 public:
  // At (230, 80), 232 x 278, border 4, hidden.
  TVQ_BackFormReciveObj();
  ~TVQ_BackFormReciveObj() override;

  void RefreshClick();
  void PageUp();
  void PageDown();
  // "刷新时间:%d秒" while the minute runs, else "刷新时间:可刷新".
  static std::string RefreshText(int64_t SinceMs);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TVQ_ListBoxBack* FList = nullptr;
  TvqTime_New FRefreshClickTimer;
};

// The reward list and its window; none outside the game stage.
extern TVQ_BackHandle* vr_BackHandle;
inline TVQ_BackFormReciveObj* vr_BackFormReciveObj = nullptr;
