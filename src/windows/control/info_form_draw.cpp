// The character sheet's shared texts, its page navigation, its drawing and
// the page 3 and page 4 extras.
#include <cstdio>

#include "features/growth/unique_skill_lines.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/character_windows.h"
#include "windows/control/info_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc_services.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace {

// Index counts from 0. The result is a reference, so the empty string is static and still exists
// after the return.
const std::string& SheetText(const std::string* const* Table, int32_t Count, int32_t Index) {
  static const std::string kEmpty;
  return Index >= 0 && Index < Count ? *Table[Index] : kEmpty;
}

void SheetText16(int32_t X, int32_t Y, const std::string& Text, uint16_t Colour) {
  WidgetCanvas().DrawText(0, X, Y, 0, Colour, 0, 192, 20, Text, true);
}

}  // namespace

namespace info_sheet {

std::string RankText(int32_t Rank) {
  // The table holds addresses, which works because GBK gives a reference to a string that outlives
  // the call. Rank 1 is entry 0.
  static const std::string* const kRanks[4] = {&GBK("一阶"), &GBK("二阶"), &GBK("三阶"), &GBK("四阶")};
  return Rank >= 1 && Rank <= 4 ? *kRanks[Rank - 1] : GBK("无");
}

std::string SchoolSkillName(int32_t SchoolId) {
  switch (SchoolId) {
    case 10:
      return GBK("佛法");
    case 11:
      return GBK("侠义");
    case 12:
      return GBK("断恶");
    case 13:
      return GBK("博学");
    case 14:
      return GBK("三圣");
    case 15:
      return GBK("儒风");
    case 19:
      return GBK("慈悲");
    case 21:
      return GBK("奇门");
    case 22:
      return GBK("教义");
    case 23:
      return GBK("养生");
    case 25:
      return GBK("清心");
    case 26:
      return GBK("乞讨");
    case 27:
      return GBK("尚武");
    case 32:
      return GBK("威吓");
    case 33:
      return GBK("谄媚");
    case 36:
      return GBK("定性");
    default:
      return {};
  }
}

std::string StatusName(int32_t Counter) {
  // Counters 11, 12, 16, 17, 18 and 20 are poisons, a technique and a pill
  // whose names the client does not carry.
  static const std::string kNone;
  // The kNone entries hold the places of the unnamed counters, so that entry Counter - 1 stays
  // right for those after them: counter 19 reads entry 18, "寒冰毒".
  static const std::string* const kNames[27] = {
      &GBK("醉"),   &GBK("内伤"), &GBK("麻痹"), &GBK("走火入魔"), &GBK("中毒"),     &GBK("封穴"), &GBK("气血失调"),
      &GBK("流血"), &GBK("昏迷"), &GBK("混乱"), &kNone,           &kNone,           &GBK("毒量"), &GBK("毒等级"),
      &GBK("无力"), &kNone,       &kNone,       &kNone,           &GBK("寒冰毒"),   &kNone,       &GBK("冻伤"),
      &GBK("烧伤"), &GBK("重创"), &GBK("呕血"), &GBK("血流不止"), &GBK("毒气攻心"), &GBK("寒毒")};
  return SheetText(kNames, 27, Counter - 1);
}

std::vector<int32_t> StatusIds(bool WithResistTexts, const std::string& PoisonText, const std::string& ItemText) {
  std::vector<int32_t> ids;
  if (!vr_Role1) return ids;
  const Tvr_Role& r = *vr_Role1;
  // 13 and 14 are held back and appended after the loop in reverse order: with counters 5, 13 and
  // 14 set the list is 5, 14, 13.
  for (int32_t n = 1; n <= 27; ++n)
    if (n != 13 && n != 14 && r.StatusCounter(n) != 0) ids.push_back(n);
  if (r.StatusCounter(14) != 0) ids.push_back(14);
  if (r.StatusCounter(13) != 0) ids.push_back(13);
  if (WithResistTexts && !PoisonText.empty()) ids.push_back(101);
  if (WithResistTexts && !ItemText.empty()) ids.push_back(102);
  // The two ids go together: 103 gives the heading and 104 the line with the date.
  if (r.FExpectingValue != 0) {
    ids.push_back(103);
    ids.push_back(104);
  }
  if (r.FNextPregnancy != 0) ids.push_back(105);
  return ids;
}

// 13 and 14 are caught here because their lines carry the counter's value; the other counters fall
// through to StatusName, where an unnamed one gives an empty line. Without a role the numbers and
// dates are built from 0.
std::string StatusText(int32_t StatusId, const std::string& PoisonText, const std::string& ItemText) {
  const Tvr_Role* r = vr_Role1;
  switch (StatusId) {
    case 13:
      return GBK("中毒程度 ") + std::to_string(r ? r->StatusCounter(13) : 0);
    case 14:
      return GBK("中了物品毒 ") + std::to_string(r ? r->StatusCounter(14) : 0) + GBK(" 单");
    case 101:
      return PoisonText;
    case 102:
      return ItemText;
    case 103:
      return GBK("怀孕中");
    case 104:
      return "(" + SheetDateText(r ? r->FExpectingValue : 0) + GBK(",开始怀孕)");
    case 105:
      return GBK("(可怀孕时间:") + SheetDateText(r ? r->FNextPregnancy : 0) + ")";
    default:
      return StatusName(StatusId);
  }
}

std::string SheetDateText(double DateTime) {
  const platform::LocalTime t = platform::DecodeDateTime(DateTime);
  char text[48];
  // Only the year, hour and minute are padded: 5 March 2024, 9:07 becomes "2024/3/5,09:07".
  std::snprintf(text, sizeof text, "%04d/%d/%d,%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

int32_t AdvancedPercent(uint16_t Level, int32_t Proficiency) {
  // In 64 bits: a large proficiency times 100 would leave the 32-bit range.
  const int64_t base = (static_cast<int64_t>(Level) + 4) * (static_cast<int64_t>(Level) + 4) * 10;
  return vd::Narrow<int32_t>(static_cast<int64_t>(Proficiency) * 100 / base);
}

void FillIdentity(Tvr_FixedLabel* Name, Tvr_FixedLabel* Sex, Tvr_FixedLabel* Birthday, Tvr_FixedLabel* Nickname,
                  const std::array<Tvr_FixedLabel*, 5>& Gauges) {
  if (!vr_Role1) return;
  Tvr_Role& r = *vr_Role1;
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const Tvr_Player* player = Tvr_Role::OwnPlayer();
  // The man and the player record are looked up separately and either may be absent; its label is
  // then emptied rather than left with an old name.
  Name->SetCaption(own ? own->GetName() : std::string());
  Birthday->SetCaption(std::to_string(r.FBirthMonth) + GBK("月") + std::to_string(r.FBirthDay) + GBK("日"));
  if (r.FGender == 1) Sex->SetCaption(GBK("男"));
  if (r.FGender == 2) Sex->SetCaption(GBK("女"));
  Nickname->SetCaption(player ? player->GetNickname() : std::string());
  // Taken once, so that the stored load and the gauge show the same number.
  const uint16_t carried = static_cast<uint16_t>(r.CarriedWeight());
  r.FLoad = carried;
  // Same order as the gauge titles in BuildIdentityPage: 精, 气, 神, 内力, 负重.
  const std::string values[5] = {
      std::to_string(r.FEssence) + "/" + std::to_string(r.FMaxEssence),
      std::to_string(r.FQi) + "/" + std::to_string(r.FMaxQi),
      std::to_string(r.FSpirit) + "/" + std::to_string(r.FMaxSpirit),
      std::to_string(r.FInnerForce) + "/" + std::to_string(r.FMaxInnerForce),
      std::to_string(carried) + "/" + std::to_string(r.MaxLoad()),
  };
  for (size_t g = 0; g < 5; ++g) Gauges[g]->SetCaption(values[g]);
}

void FillOrganisation(Tvr_FixedLabel* Name, Tvr_FixedLabel* Rank, Tvr_FixedLabel* Title) {
  if (!vr_Role1) return;
  const int32_t org = vr_Role1->MyOrgId();
  if (org == 0) {
    Name->SetCaption(GBK("无"));
    Rank->SetCaption(GBK("无"));
    Title->SetCaption(GBK("无"));
    return;
  }
  const Tvr_Organization* o = vr_OrgManager ? vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(org)) : nullptr;
  if (!o) return;
  Name->SetCaption(o->FName);
  // RankText turns a post outside 1..4 into "无", so a member without such a post still gets a
  // readable line.
  Rank->SetCaption(RankText(o->PostOf(vr_Role1->FMyId)));
  const std::string title = o->TitleOf(vr_Role1->FMyId);
  Title->SetCaption(title.empty() ? GBK("无") : title);
}

void DrawSheetBase(const Tvr_GrBasic& Form, int32_t Background, const std::array<int32_t, 4>& BodyPics,
                   const std::array<int32_t, 4>& MarkerPics, Tvr_RandomPath& Wanderer) {
  auto& canvas = WidgetCanvas();
  canvas.DrawPicture(Background, Form.Left, Form.Top, true);
  if (!vr_Role1) return;
  const Tvr_Role& r = *vr_Role1;
  const int32_t face = r.FFaceCode;
  // Codes from 128 up repeat the lower ones 127 places further on: 130 gives index 3, like code 3.
  // The branches below keep that pairing for group 4, where 13 and 140 both give index 11, and 18
  // and 145 both give 16.
  int32_t group = 1, index = face >= 128 ? face - 127 : face;
  if (face == 11 || face == 138) {
    group = 4;
    index = 2;
  } else if (face == 12 || face == 139) {
    group = 4;
    index = 4;
  } else if (face >= 13 && face <= 18) {
    group = 4;
    index = face - 2;
  } else if (face >= 140 && face <= 145) {
    group = 4;
    index = face - 129;
  }
  canvas.DrawPicture(canvas.PortraitId(r.FGender - 1, group, index), Form.Left + 103, Form.Top + 130, true);
  // The marker moves one step per drawn frame, so calling this twice in a frame would step it
  // twice.
  Wanderer.Step();
  const TPoint p = Wanderer.GetPosition();
  // Counters 2, 3, 4, 6, 7 and 8 add up as wounds; 5 and 11..27 go into the other sum. Counters 1,
  // 9 and 10 do not affect the picture.
  int32_t wounds = 0, other = r.StatusCounter(5);
  for (int32_t n : {2, 3, 4, 6, 7, 8}) wounds += r.StatusCounter(n);
  for (int32_t n = 11; n <= 27; ++n) other += r.StatusCounter(n);
  size_t kind = 2;  // "inf003" / "inf006"
  // The other sum wins over wounds, and FCastrated counts only when both are zero. With counters 2
  // and 5 set the kind is 0; with counter 2 alone it is 1.
  if (wounds != 0 && other == 0)
    kind = 1;
  else if (other != 0)
    kind = 0;
  else if (r.FCastrated == 1)
    kind = 3;
  // The strip holds two 12 x 12 frames side by side; Toggle selects the right one.
  const TRect marker = Wanderer.Toggle ? TRect{12, 0, 24, 12} : TRect{0, 0, 12, 12};
  canvas.DrawPicture(BodyPics[kind], Form.Left + 86, Form.Top + 239, true);
  // The offsets 80 and 233 are 6 less than the body picture's 86 and 239, half a marker, so the
  // wanderer's position is the marker's middle measured from the picture's corner.
  canvas.DrawPictureRect(MarkerPics[kind], Form.Left + 80 + p.X, Form.Top + 233 + p.Y, marker, true);
}

}  // namespace info_sheet

void Tvr_InfoForm::SetVisible(bool Value) {
  Tvr_Form::SetVisible(Value);
  if (Value) ShowPage();
}

void Tvr_InfoForm::ShowPage() {
  if (FPage < 0 || FPage >= kPages) return;
  const bool shown = Visible != 0;
  for (int32_t p = 0; p < kPages; ++p)
    for (Tvr_GrBasic* w : FPageWidgets[static_cast<size_t>(p)]) w->SetVisible(shown && p == FPage);
  // The button is not in the page's set: it starts hidden, and only the drawing of page 3 brings
  // it back while points are free.
  FPartnerButton->SetVisible(false);
  FPrevButton->SetVisible(shown && FPage != 0);
  FNextButton->SetVisible(shown && FPage != FLastPage);
}

void Tvr_InfoForm::NextPage() {
  int32_t page = FPage + 1;
  // Mode 0 leaves out pages 6 and 7, so 5 leads to 8; mode 1 leaves out only 7, so 6 leads to 8;
  // mode 2 visits both. The limit to FLastPage comes last, so a skip cannot pass the end.
  if (FAdvancedMode == 0 && page == 6) page = 8;
  if (FAdvancedMode == 1 && page == 7) page = 8;
  if (page > FLastPage) page = FLastPage;
  FPage = page;
  ShowPage();
}

void Tvr_InfoForm::PrevPage() {
  int32_t page = FPage - 1;
  // The same skips backwards: from page 8 the step gives 7, which becomes 5 in mode 0 and 6 in
  // mode 1.
  if (FAdvancedMode == 0 && page == 7) page = 5;
  if (FAdvancedMode == 1 && page == 7) page = 6;
  if (page < 0) page = 0;
  FPage = page;
  ShowPage();
}

void Tvr_InfoForm::Draw() {
  info_sheet::DrawSheetBase(*this, FBackground, FBodyPics, FMarkerPics, FWanderer);
  // Has to come before DrawPartnerPage, which may show the button again. Since Paint draws the
  // children after Draw, the choice takes effect in the same frame.
  FPartnerButton->SetVisible(false);
  if (FPage == 3) DrawPartnerPage();
  if (FPage == 4) DrawResistPage();
  if (!vr_Role1) return;
  const Tvr_Role& r = *vr_Role1;
  if (r.FOfficialRank > 0) {
    static const std::string* const kTitles[10] = {&GBK("上将军"), &GBK("大将军"), &GBK("统军"), &GBK("骁卫"),
                                                   &GBK("都事"),   &GBK("参军事"), &GBK("典军"), &GBK("中郎将"),
                                                   &GBK("中郎"),   &GBK("百夫长")};
    // Rank 1 is entry 0. A rank above 10 has no title, and the line then ends after the colon.
    const std::string title = r.FOfficialRank <= 10 ? *kTitles[r.FOfficialRank - 1] : std::string();
    WidgetCanvas().DrawText(2, Left + 78, Top + 72, 0, 0xFFFF, 0, 192, 20, GBK("官衔") + ":" + title, true);
  }
  SheetText16(Left + 78, Top + 370, GBK("学识点数") + ":" + std::to_string(r.FLorePoints), 0xFFFF);
}

void Tvr_InfoForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Draw comes before the children both to lie beneath them and to settle the partner button's
  // visibility.
  Draw();
  if (WidgetCanvas().IsOpaqueAt(FBackground, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_InfoForm::CloseClick() {
  character_windows::CancelBattleTargeting();
}

void Tvr_InfoForm::DrawPartnerPage() {
  DrawWeaponPage();
}

void Tvr_InfoForm::DrawResistPage() {
  if (!vr_Role1) return;
  DrawSpecialSkillLines(506);
}

void Tvr_InfoForm::ResistDeductClick(int32_t Tag) {
  // The tag is passed on unchanged as the resistance Id, 1..5.
  ResistPointClick(Tag);
}

void Tvr_InfoForm::PartnerPointsClick(int32_t Tag) {
  // Here the tag is the weapon's serial number, not a small button index as in ResistDeductClick.
  WeaponPointsClick(Tag);
}
