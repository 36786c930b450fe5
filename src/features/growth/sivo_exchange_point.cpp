/*
 * Shows the own character's special skills with a plus button for each and hands the chosen skill
 * to the yes/no card; no point is spent here. A click runs through AddPoint, which checks the
 * role's points before the card is made. Painting takes focus and modality again each time, except
 * while the card is open, so that the card keeps the input. The portrait and the condition figure
 * are worked out from the role's current state on each draw, while the name is read once at
 * construction.
 */
#include "features/growth/sivo_exchange_point.h"

#include <array>

#include "features/events/event_window_kit.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/growth/unique_skill_lines.h"
#include "platform/code_page.h"
#include "ui/label.h"
#include "ui/note_form.h"
#include "windows/control/add_button.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace exchange_point_detail {

void PointNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The portrait of the own man by face code and sex byte.
int32_t OwnPortrait() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const int32_t face = own ? own->GetFaceCode() : 0;
  // The gender byte counts from 1 and the picture lookup from 0; without a role the result is 0.
  const int32_t sex = (vr_Role1 ? vr_Role1->FGender : 1) - 1;
  // Codes from 128 up repeat the low ones shifted by 127: 138 pairs with 11, 139 with 12, and
  // 140..145 with 13..18. Faces 13 and 140 therefore both give group 4, index 11.
  int32_t group = 4, index = 0;
  if (face == 11 || face == 138)
    index = 2;
  else if (face == 12 || face == 139)
    index = 4;
  else if (face >= 13 && face <= 18)
    index = face - 2;
  else if (face >= 140 && face <= 145)
    index = face - 129;
  else {
    // The remaining codes use group 1 with the same shift: face 5 gives index 5 and face 130 gives
    // index 3.
    group = 1;
    index = face >= 128 ? face - 127 : face;
  }
  return WidgetCanvas().PortraitId(sex, group, index);
}

}  // namespace exchange_point_detail

using namespace exchange_point_detail;

Tsivo_ExchangePoint::Tsivo_ExchangePoint() {
  SetBounds(150, 30, 523, 458);
  Picture = WidgetCanvas().PictureId("inf007");
  AddEventCloseButton(this, 432, 70, [this] { Close(); });
  FWanderer.Speed = 0.004f;
  FWanderer.Start();
  FNameLabel = MakeChild<Tvr_FixedLabel>(this);
  FNameLabel->SetBounds(71, 202, 128, 15);
  FNameLabel->SetAlignment(1);
  FNameLabel->SetFontColor(0xFFFF);
  FNameLabel->SetBackColor(0);
  if (const Tvr_Man* own = Tvr_Role::OwnMan()) FNameLabel->SetCaption(own->GetName());
  for (int32_t i = 1; i <= 5; ++i) {
    Tvr_AddButton* plus = AddEventButton<Tvr_AddButton>(this, "lottery2", 385, 147 + 20 * i, 11, 11, nullptr);
    // Ids run from 1 to 5, the range AddPoint accepts; it subtracts 1 to index the role's array.
    plus->Id = i;
    plus->OnAdd = [this](int32_t Skill) { AddPoint(Skill); };
  }
  SetVisible(true);
}

Tsivo_ExchangePoint::~Tsivo_ExchangePoint() {
  // The global is cleared only if it still names this window, so destroying another instance
  // leaves the registered one in place.
  if (vr_ExchangePoint == this) vr_ExchangePoint = nullptr;
}

// Sums two groups of counters and tests them in a fixed order: hurt hides poison, and poison hides
// castration. With counter 3 and counter 12 both running, the result is the hurt pair.
std::pair<std::string, std::string> Tsivo_ExchangePoint::ConditionPictures() {
  int32_t poison = 0, hurt = 0;
  if (vr_Role1) {
    for (int32_t n : {2, 3, 4, 6, 7, 8}) poison += vr_Role1->FStatusCounters[static_cast<size_t>(n)];
    hurt += vr_Role1->FStatusCounters[5];
    for (size_t n = 11; n <= 27; ++n) hurt += vr_Role1->FStatusCounters[n];
  }
  if (hurt != 0) return {"inf001", "inf004"};
  if (poison != 0) return {"inf002", "inf005"};
  if (vr_Role1 && vr_Role1->FCastrated == 1) return {"inf008", "inf009"};
  return {"inf003", "inf006"};
}

void Tsivo_ExchangePoint::ShowWindow() {
  if (vr_SivoOkCancelForm) return;
  SetVisible(true);
  OpenEventWindowModal(this);
}

void Tsivo_ExchangePoint::Close() {
  CloseEventWindow(vr_ExchangePoint, this);
}

void Tsivo_ExchangePoint::AddPoint(int32_t Skill) {
  if (!vr_Role1 || Skill < 1 || Skill > 5) return;
  // The study points are only compared here, not deducted.
  if (vr_Role1->FStudyPoints < kStudyPointsNeeded) return PointNotice(GBK("学点不足"));
  if (vr_Role1->FSpecialSkillPoints[static_cast<size_t>(Skill - 1)] >= kSkillMost)
    return PointNotice(GBK("此绝技点数已达上限！"));
  // A card that is already open keeps its question; a second click must not replace the skill it
  // asks about.
  if (vr_SivoOkCancelForm) return;
  EventWindowOnFirstUse(vr_SivoOkCancelForm).Ask(0, 1, Skill);
}

void Tsivo_ExchangePoint::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(OwnPortrait(), Left + 103, Top + 130, true);
  const auto [overlay, figure] = ConditionPictures();
  c.DrawPicture(c.PictureId(overlay), Left, Top, true);
  // The wanderer moves one step per draw, and Toggle picks one of two 12-pixel frames lying side
  // by side in the figure picture.
  FWanderer.Step();
  const TPoint p = FWanderer.GetPosition();
  const int32_t frame = FWanderer.Toggle != 0 ? 12 : 0;
  c.DrawPictureRect(c.PictureId(figure), Left + 80 + p.X, Top + 233 + p.Y, Rect(frame, 0, frame + 12, 12), true);
  DrawSpecialSkillLines(510);
}

void Tsivo_ExchangePoint::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  ShowWindow();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
