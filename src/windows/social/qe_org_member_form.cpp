#include "windows/social/qe_org_member_form.h"

#include <algorithm>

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
  // sorts with rank 1. An exchange sort: each later line of a smaller key
  // changes places with line i at once, so lines of one key do not keep
  // their order of arrival.
  const auto key = [](const std::string& Line) { return Line.size() > 2 ? static_cast<uint8_t>(Line[2]) : uint8_t{0}; };
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t n = i + 1; n < lines.size(); ++n)
      if (key(lines[n]) < key(lines[i])) std::swap(lines[i], lines[n]);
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
