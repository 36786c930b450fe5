/*
 * Reads the own role afresh on each call and keeps no state, so the caller must redraw to show
 * changed points. Without a role, the points show as 0 and the cap as 210.
 */
#include "features/growth/unique_skill_lines.h"

#include <string>

#include "data/resistance_names.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace {

constexpr uint16_t kHeadColour = 0xFFE0;
constexpr uint16_t kValueColour = 0xFFFF;

void SkillText(int32_t X, int32_t Y, uint16_t Colour, const std::string& Text, uint8_t Style = 0) {
  WidgetCanvas().DrawText(0, X, Y, Style, Colour, 0, 250, 30, Text, true);
}

}  // namespace

void DrawSpecialSkillLines(int32_t RemainingX) {
  const Tvr_Role* role = vr_Role1;
  SkillText(370, 170, kHeadColour, GBK("绝技"), 1);
  for (int32_t n = 1; n <= 5; ++n) {
    SkillText(380, 175 + 20 * n, kHeadColour, ResistanceName(n));
    // Names count from 1 but the points array from 0: n = 5 reads element 4 and draws at y 275.
    const int32_t points = role ? role->FSpecialSkillPoints[static_cast<size_t>(n - 1)] : 0;
    SkillText(510, 175 + 20 * n, kValueColour, std::to_string(points));
  }
  SkillText(380, 335, kHeadColour, "-------------------");
  SkillText(380, 350, kHeadColour, GBK("剩余点数"));
  SkillText(RemainingX, 350, kValueColour, std::to_string(role ? role->FSpecialSkillRemaining : 0));
  SkillText(530, 350, kHeadColour, role && role->FThirdRebirth != 0 ? "/250" : "/210");
}
