#pragma once
// The headquarters ranking "总坛巅峰榜": organisations in rank order with
// their points, ten ranks a screen; the thumb reaches the ranks beyond.
// One board at a time, in vr_IntegrationRankOrg.
#include <array>
#include <cstdint>
#include <string>

#include "features/family/marn_org_board.h"

class TMarn_IntegrationRankOrg : public TMarn_OrgBoard {
 public:
  static constexpr int32_t kRanks = 700;
  static constexpr int32_t kRowTop = 132, kRowStep = 30;

  struct TRankEntry {
    int32_t OrgId = 0;  // 0: no entry
    int32_t Points = 0;
  };

  // All entries empty.
  TMarn_IntegrationRankOrg();
  ~TMarn_IntegrationRankOrg() override;

  // Up to 700 records of [32-bit organisation id][32-bit points], rank by
  // rank; then focus and modality.
  void LoadPoints(const std::string& Data);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Index 0 is rank 1.
  std::array<TRankEntry, kRanks> FRankEntries{};

 protected:
  void DetachGlobal() override;
};

// The ranking board; none while closed.
inline TMarn_IntegrationRankOrg* vr_IntegrationRankOrg = nullptr;
