#pragma once
// The post office: paid delivery jobs. The visit asks for the job list, shows
// one line per job in its job window (not modal) and takes the chosen one;
// at the destination the work item of the third bag is handed in.
#include <cstdint>
#include <vector>

#include "features/economy/jobs/body_gaurd_list_box.h"
#include "ui/form.h"

class Tvr_CloseButton;

class TVQ_PostOfficeWorkForm : public Tvr_Form {
 public:
  // At (250, 100), 411 x 368, hidden and not yet registered.
  TVQ_PostOfficeWorkForm();
  ~TVQ_PostOfficeWorkForm() override;

  // Request 67 (job kind 1) for a line with a reward, then the window and
  // the visit end.
  void JobChosen(int32_t Line);
  void CloseClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TVQ_PostOfficeListBox* FList = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
};

class TVQ_PostOfficeHandle {
 public:
  static constexpr uint8_t kPostJobKind = 1;

  // Creates the job window as its global.
  TVQ_PostOfficeHandle();
  // Closes the job window when it exists.
  ~TVQ_PostOfficeHandle();
  TVQ_PostOfficeHandle(const TVQ_PostOfficeHandle&) = delete;
  TVQ_PostOfficeHandle& operator=(const TVQ_PostOfficeHandle&) = delete;

  // The visit of an entry point: the one there is, else a new one.
  static TVQ_PostOfficeHandle& Visit();
  static void EndVisit();
  static bool IsWorkItem(uint16_t ItemId);

  // The first work item of the third bag into FJobGoods*; the fifth bag is
  // not searched.
  bool HasWorkItem();
  // Message 77 sub-code 1: the job window with one line per reward, or only
  // the notice "您的身上已经有打工物品" while a work item is carried.
  void ShowJobList();
  // Request 60 with the carried work item; without one the visit ends.
  void SendDeliverRequest();

  uint16_t FJobGoodsId = 0;
  uint16_t FJobGoodsValue = 0;
  uint8_t FJobGoodsByte = 0;
  std::vector<int32_t> FRewards;
};

// The visit; none outside the post office.
inline TVQ_PostOfficeHandle* vr_PostOfficeHandle = nullptr;
inline TVQ_PostOfficeWorkForm* vr_PostOfficeWorkForm = nullptr;
