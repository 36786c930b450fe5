#include "windows/social/qe_org_member_form.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tqe_OrgMemberForm::Tqe_OrgMemberForm() : Tqe_AirLightList("alf001") {}

Tqe_OrgMemberForm::~Tqe_OrgMemberForm() {
  if (vr_OrgMemberForm == this) vr_OrgMemberForm = nullptr;
}

void Tqe_OrgMemberForm::ShowMembers(const std::vector<std::pair<uint8_t, std::string>>& Members) {
  Top = 60;
  Left = 90;
  std::vector<std::string> lines;
  lines.reserve(Members.size());
  for (const auto& [rank, name] : Members)
    lines.push_back(GBK("第") + std::to_string(rank) + GBK("位阶") + "  " + name);
  // The key is the byte after "第": the first digit of the rank, so rank 12
  // sorts with rank 1. The order is the exchange sort's: for each position i
  // in turn, every later line whose key is smaller than line i's changes
  // places with line i at once, so lines of one key do not keep their order
  // of arrival. The server may send tens of thousands of members, so the
  // exchanges are found, not searched for: the key has ten values, each with
  // the ordered positions of its lines, and the next exchange for line i is
  // the first position after the last one among the keys below its own. Each
  // exchange lowers line i's key, so a line makes at most nine.
  std::vector<uint8_t> keys(lines.size());
  std::array<std::set<size_t>, 10> at;
  for (size_t i = 0; i < lines.size(); ++i) {
    keys[i] = static_cast<uint8_t>(lines[i][GBK("第").size()] - '0');
    at[keys[i]].insert(i);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    at[keys[i]].erase(i);
    size_t from = i;
    for (;;) {
      size_t next = lines.size();
      uint8_t nextKey = 0;
      for (uint8_t k = 0; k < keys[i]; ++k) {
        const auto it = at[k].upper_bound(from);
        if (it != at[k].end() && *it < next) {
          next = *it;
          nextKey = k;
        }
      }
      if (next == lines.size()) break;
      // Line i's line goes to position next, and that line's to i.
      at[nextKey].erase(next);
      at[keys[i]].insert(next);
      std::swap(lines[i], lines[next]);
      std::swap(keys[i], keys[next]);
      from = next;
    }
  }
  ClearLines();
  for (const std::string& line : lines) AddLine(line);
  FMaxRows = kRows;
  ShowList(kOrgMembers);
}

void Tqe_OrgMemberForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The title's first five characters each followed by a blank.
  // Drawn over the background, which would otherwise cover it.
  static const std::string title = GBK("组 织 成 员 名 单");
  Draw();
  WidgetCanvas().DrawText(2, Left + 184, Top + 40, 1, 0xFFE0, 0, 300, 24, title, true);
  PaintLines(Manager);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
