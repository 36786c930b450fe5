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
  std::vector<std::pair<uint8_t, std::string>> sorted = Members;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ClearLines();
  for (const auto& [rank, name] : sorted) AddLine(GBK("第") + std::to_string(rank) + GBK("位阶") + "  " + name);
  Left = 90;
  Top = 60;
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
