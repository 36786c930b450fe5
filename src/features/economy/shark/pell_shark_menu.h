#pragma once
// The own pet shark: its window (training, feeding, the catch game, the
// attribute points, renaming, abandoning and the shark items of the third
// bag) and the attribute-point window of its three modes. Both read the
// shark record the stage controller keeps from message 172.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class TPell_AddButton;
class TPell_Ani;
class TPell_ItemImage;
class TPell_Scroll;

// Fields of the 74-byte shark record (message 172 sub-code 14).
namespace pet_shark {
constexpr size_t kName = 0, kNameRoom = 16, kId = 17, kStats = 21, kSatiety = 25, kColour = 26, kTraining = 27,
                 kPoints = 29, kResetPills = 30, kRedistPills = 31, kTrainingsToday = 32, kGamesToday = 33,
                 kReal39 = 38, kReal40 = 46, kReal18 = 54;
constexpr uint16_t kResetPill = 54102, kRedistPill = 54106, kFirstItem = 54101, kLastItem = 54106;
// The record, or an all-zero one while there is no stage controller.
std::array<uint8_t, 74>& Record();
std::string Name();  // GBK, at most 16 bytes
uint16_t Training();
}  // namespace pet_shark

class TPell_SharkMenu : public Tvr_Form {
 public:
  static constexpr int32_t kSlots = 12;
  static constexpr uint8_t kPendingState = 23;
  struct TSharkItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint8_t State = 0;
    int32_t BagIndex = 0;  // entry of the third bag
  };

  TPell_SharkMenu();
  ~TPell_SharkMenu() override;

  void Open();
  void CloseMenu();
  void Train();
  void Feed();
  void FeedAnswer(bool Ok);
  void PlayGame();
  void OpenPoints();
  void Rename();
  void RenameAnswer(bool Ok, const std::string& Text);
  void Abandon();
  void AbandonAnswer(bool Ok);
  // Right click on icon slot 1..12.
  void UseItem(int32_t Slot);
  // Message 172 sub-code 38.
  void ItemResult(uint8_t Result);
  void BuildItemList();
  void ShowItems();
  // The seven value texts from the record.
  void RefreshStats();
  // A pending item back to state 0 in the list and in the bag (the point
  // window was left without confirming, or the server refused it).
  void ReleasePending();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::array<std::string, 7> FValues;  // 力量, 速度, 体力, 爆发力, training, satiety, points
  int32_t FSharkPicture = -1;
  int32_t FBackground = -1;
  int32_t FFeedPicture = -1;
  std::unique_ptr<TPell_Ani> FFeedAni;
  std::vector<TSharkItem> FItems;
  int32_t FPending = -1;
  std::array<TPell_ItemImage*, kSlots> FIcons{};
  TPell_Scroll* FScroll = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  std::array<Tvr_Button*, 6> FButtons{};
};

// The attribute-point window: mode 0 spends the free points, mode 1 moves
// points with the redistribution pill, mode 2 redistributes within bounds
// with the reset pill.
class TPell_SharkPoint : public Tvr_Form {
 public:
  TPell_SharkPoint();

  void ShowPoints(int32_t Mode, int32_t Limit, const std::string& PillText);
  void AddPoint(int32_t Row);
  void RemovePoint(int32_t Row);
  bool CanLower() const;
  void Confirm();
  void CloseWindow();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t FMode = 0;
  std::string FTitle;  // GBK
  // Four attributes and the points slot.
  std::array<int32_t, 5> FStart{};
  std::array<int32_t, 5> FWork{};
  int32_t FFree = 0;
  int32_t FLimit = 0;
  std::string FPillText;
  bool FConfirmed = false;
  int32_t FBackground = -1;
  Tvr_Button* FCancelButton = nullptr;
};

// Each none before its first use; both are kept once made.
inline TPell_SharkMenu* vr_SharkMenu = nullptr;
inline TPell_SharkPoint* vr_SharkPoint = nullptr;
