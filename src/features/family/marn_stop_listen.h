#pragma once
// The name-list window: the blocked talkers (kind 1) and the friends (kind 2),
// kept in the character's list files, and the server's refusal list (kind 3),
// which changes only when the server confirms an addition or a removal.
// One window at a time, held in vr_StopListen; closing saves kinds 1 and 2
// and frees the window.
#include <cstdint>
#include <string>
#include <vector>

#include "features/family/marn_name_list_frame.h"

class TMarn_StopListen : public TMarn_NameListFrame {
 public:
  static constexpr int32_t kRefusalLimit = 30;

  TMarn_StopListen();
  ~TMarn_StopListen() override;

  // Kind 1 and 2 read their list files; kind 3 reads the names of the
  // payload (a length byte and the name bytes, repeated). Then the view is
  // reset and the window shown, focused and modal.
  void ShowList(uint8_t Kind, const std::string& Payload = std::string());
  // The server's answer to a kind-3 request: operation (1 add, 2 remove) and result (1 done).
  void OnAddResult(const std::string& Payload);

  void LoadBlockList();
  void LoadFriendList();
  void ParseNames(const std::string& Payload);
  void SaveBlockList();
  void SaveFriendList();

  // The typed name of the set label's prompt (kinds 1 and 2, then kind 3).
  void NameEntered(const std::string& Text);
  void RemoteNameEntered(const std::string& Text);
  // The man the cursor's target pick took.
  void PickedMan();
  void RemoveConfirmed();
  void RemoveRemoteConfirmed();

  void ResetScroll();
  void ScrollToEnd();
  // The close button: saves kinds 1 and 2, forgets a pending kind-3 request,
  // ends modality and frees the window.
  void CloseAndSave();
  void CloseClicked() override { CloseAndSave(); }

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The entries of the current kind.
  int32_t EntryCount() const;
  const std::string& EntryName(int32_t Index) const;

  uint8_t FListKind = 0;
  int32_t FSelected = -1;
  std::vector<std::string> FNameList;
  std::vector<std::string> FIdList;
  std::vector<std::string> FFriendList;
  std::vector<std::string> FMarkList;
  std::vector<std::string> FFriendIdList;

 private:
  void AskName();
  void StartPick();
  void AskRemoval(int32_t Row);
  void ToggleMark(int32_t Row);
  void TakeModality();
  void SendRefusalAdd(const std::string& Name);
  bool HasName(const std::vector<std::string>& List, const std::string& Name) const;
  // Row r under the window point (x, y) in the name (or mark) column; -1 for none.
  int32_t RowAt(int32_t X, int32_t Y, bool Mark) const;
  int32_t OwnId() const;
};

// The name-list window; none while it is closed.
inline TMarn_StopListen* vr_StopListen = nullptr;
