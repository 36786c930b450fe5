#pragma once
// The bounty office: bounty targets and the hunter's licence.
//
// Placeholder: the questions asked (FCalls, "Name").
// TODO(economy and NPC services): the bounty prompts and their requests.
#include <string>
#include <vector>

#include "base/call_record.h"
#include "ui/form.h"

class TVQ_PrizeHunterHandle : public Tvr_Form {
 public:
  void AskBountyTarget() { vd::RecordCall(FCalls, "AskBountyTarget"); }
  void AskLicence() { vd::RecordCall(FCalls, "AskLicence"); }
  std::vector<std::string> FCalls;
};

// The bounty office; none before its NPC is used.
inline TVQ_PrizeHunterHandle* vr_PrizeHunterHandle = nullptr;
