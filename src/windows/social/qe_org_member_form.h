#pragma once
// The organisation member list the server sends: the pick list in its large
// layout with a title, one line per member ("第" rank "位阶", two blanks,
// name), ordered by the rank's first digit.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "windows/social/qe_air_light_list.h"

class Tqe_OrgMemberForm : public Tqe_AirLightList {
 public:
  static constexpr int32_t kRows = 14;

  Tqe_OrgMemberForm();
  ~Tqe_OrgMemberForm() override;

  // Members as (rank, name), as the member list message gives them: placed
  // at (90, 60), one line each ordered by the first digit of the rank (an
  // exchange sort, members of one key not kept in their order), 14 rows,
  // opened for looking only.
  void ShowMembers(const std::vector<std::pair<uint8_t, std::string>>& Members);

  void Paint(Tvr_MenuHandler& Manager) override;
};

// The member list; none before the first member message.
inline Tqe_OrgMemberForm* vr_OrgMemberForm = nullptr;
