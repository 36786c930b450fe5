#pragma once
// The ranking of the organisations by their headquarters points.
//
// Placeholder: the points of its showing; a board is made anew for every
// ranking message.
// TODO(organisation, faction, marriage and family forms): the board's list
// and drawing.
#include <string>

#include "ui/form.h"

class TMarn_IntegrationRankOrg : public Tvr_Form {
 public:
  TMarn_IntegrationRankOrg() { Visible = 0; }
  ~TMarn_IntegrationRankOrg() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LoadPoints(const std::string& Data) { FPoints = Data; }
  std::string FPoints;
};

// The newest ranking board.
inline TMarn_IntegrationRankOrg* vr_IntegrationRankOrg = nullptr;

inline TMarn_IntegrationRankOrg::~TMarn_IntegrationRankOrg() {
  if (vr_IntegrationRankOrg == this) vr_IntegrationRankOrg = nullptr;
}
