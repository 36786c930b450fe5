#pragma once
// The post office service (parcels handed in for delivery).
//
// Placeholder: the hand-in of a finished job is counted; the job item and
// the job list as the messages fill them, and ShowJobs with its work-item
// rule and its job window.
// TODO(economy and NPC services): the job choice, the hand-in request and
// the window's rows.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TVQ_PostOfficeHandle {
 public:
  void HandInJob() { ++FHandIns; }
  int32_t FHandIns = 0;

  // The job's work item (found by HasWorkItem, or the one the job gave).
  uint16_t FJobGoodsId = 0;
  uint16_t FJobGoodsValue = 0;
  uint8_t FJobGoodsByte = 0;
  std::vector<int32_t> FJobs;  // rewards
  // The first work item of the third bag (47073..47084, 47139..47146,
  // 47162) into the job goods fields; false when none is carried.
  bool HasWorkItem();
  // With a work item carried only the notice "您的身上已经有打工物品";
  // otherwise the talk window is hidden and the job window registered, shown
  // and filled with one line a job.
  void ShowJobs();
};

// The post office service; none before the first post office NPC is used.
inline TVQ_PostOfficeHandle* vr_PostOfficeHandle = nullptr;

// The post office's job window.
// Placeholder: its lines.
class TVQ_PostOfficeWorkForm : public Tvr_Form {
 public:
  TVQ_PostOfficeWorkForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  std::vector<std::string> FLines;
};
inline TVQ_PostOfficeWorkForm* vr_PostOfficeWorkForm = nullptr;

// One line of a job list: "报酬", a blank for rewards up to 1000, the reward
// and " 元的工作".
std::string JobRewardLine(int32_t Reward);
