/*
 * Lists the pet's job skill and life skills and starts a life skill on a click. Open copies names,
 * values and levels into the window and painting works from those copies, while a click reads the
 * pet itself again. A row whose counter is not above zero only raises a notice; otherwise the
 * click marks the activity, closes this window and passes on to the life-skill form. Row texts and
 * notices come from one table, looked up by skill number.
 */
#include "windows/social/tolv_pet_skill_form.h"

#include <string>

#include "base/message_sink.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace pet_skill_list {

struct TLifeSkillTexts {
  const char* List;
  const char* Choice;
  const char* Missing;
};

// Skill counts from 1 and Column from 0: row text, choice text, then the notice for a missing
// skill. A skill out of range gives an empty string, but Column is not checked, so callers must
// keep to 0..2. The strings are static, so the references outlive the call.
const std::string& SkillListPick(int32_t Skill, int32_t Column) {
  static const std::string kNone;
  if (Skill < 1 || Skill > Ttolv_PetSkillForm::kLifeSkills) return kNone;
  static const std::string kTexts[6][3] = {
      {GBK("贩卖物品"), GBK("贩卖物品技能"), GBK("没有贩卖物品的生活技能")},
      {GBK("购买物品"), GBK("购买物品技能"), GBK("没有购买物品的生活技能")},
      {GBK("寄放物品"), GBK("寄放物品技能"), GBK("没有寄放物品的生活技能")},
      {GBK("修复物品"), GBK("修复物品技能"), GBK("没有修复物品的生活技能")},
      {GBK("送东西"), GBK("送东西技能"), GBK("没有送东西的生活技能")},
      {GBK("寻人"), GBK("寻人技能"), GBK("没有寻人的生活技能")},
  };
  return kTexts[Skill - 1][Column];
}

constexpr int32_t kSkillListLineHeight = 20;
constexpr uint16_t kSkillListBlue = 0x001F;

// Back has two roles: it is the background colour, and 0, the default, also turns DrawText's last
// argument to true.
void SkillListText(int32_t FontSize, int32_t X, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore,
                   uint16_t Back = 0) {
  WidgetCanvas().DrawText(FontSize, X, Y, 0, Fore, Back, Wrap, kSkillListLineHeight, Text, Back == 0);
}

// Text whose last byte ends at Right (8 pixels a byte).
void SkillListRightAligned(int32_t Right, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore,
                           uint16_t Back = 0) {
  // With Right at Left + 185, "12" starts at Left + 169 and "7" at Left + 177, so numbers of
  // different length line up at their last digit.
  SkillListText(0, Right - 8 * static_cast<int32_t>(Text.size()), Y, Text, Wrap, Fore, Back);
}

// The pointer is only lent: the own man's FPet keeps the pet. Null when there is no own man or he
// has no pet.
Tqe_Pet* SkillListPet() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FPet ? own->FPet.get() : nullptr;
}

}  // namespace pet_skill_list

const std::string& PetLifeSkillListText(int32_t Skill) {
  return pet_skill_list::SkillListPick(Skill, 0);
}

const std::string& PetLifeSkillChoiceText(int32_t Skill) {
  return pet_skill_list::SkillListPick(Skill, 1);
}

const std::string& PetLifeSkillMissingText(int32_t Skill) {
  return pet_skill_list::SkillListPick(Skill, 2);
}

Ttolv_PetSkillForm::Ttolv_PetSkillForm() {
  SetBounds(290, 85, 290, 300);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add007");
  LoadFrame2();
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(220, 5, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
  FChosenRow = -1;
}

void Ttolv_PetSkillForm::Open() {
  FKindItem = vr_Role1 ? vr_Role1->GetCurQPetKindItem() : 0;
  // Emptied first, so a name from an earlier Open cannot remain.
  FJobName.clear();
  QPetItemText(FKindItem, FJobName);
  FJobValue = GetCurQPetSkill1();
  FJobLevel = static_cast<uint8_t>(QPetLevelFromExp(FJobValue));
  for (int32_t i = 0; i < kLifeSkills; ++i) {
    // Life skills are numbered after the job skill, so index 0 asks for skill 2. These are copies:
    // a value that changes while the window is open shows only after the next Open.
    const int32_t v = GetCurQPetSkill(i + 2);
    FLifeValues[static_cast<size_t>(i)] = v;
    FLifeLevels[static_cast<size_t>(i)] = static_cast<uint8_t>(QPetLifeSkillLevel(v));
  }
  Visible = 1;
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Ttolv_PetSkillForm::Close() {
  if (vr_Cursor) vr_Cursor->Reset();
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueHide(this);
    // Freed once the click that closed it has been handled.
    MenuHandler->QueueFree(this);
  }
  // Compared first, so that closing an older window does not drop a newer one from the global.
  if (vr_PetSkillForm == this) vr_PetSkillForm = nullptr;
}

TRect Ttolv_PetSkillForm::RowRect(int32_t I) const {
  // Rows are 16 pixels high at a step of 21, which leaves a gap that picks nothing: with Top at
  // 85, row 0 spans 205 to 221 and row 1 starts at 226.
  return TRect{Left + 10, Top + 120 + 21 * I, Left + 258, Top + 136 + 21 * I};
}

void Ttolv_PetSkillForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  int32_t row = -1;
  for (int32_t i = 0; i < kLifeSkills && row < 0; ++i)
    if (RowRect(i).Contains(X, Y)) row = i;
  if (row < 0) return;
  FChosenRow = row;
  Tqe_Pet* pet = pet_skill_list::SkillListPet();
  // The companion's counter of life skill row + 1 (its skill row + 2).
  const int32_t counter = pet ? pet->FSkills[static_cast<size_t>(row + 1)] : 0;
  // Catches a missing pet as well, since its counter is taken as 0; past this block pet is not
  // null.
  if (counter <= 0) {
    vd::RaiseNotice((pet ? pet->FName : std::string()) + PetLifeSkillMissingText(row + 1), 0);
    FChosenRow = -1;
    return;
  }
  pet->FActivity[static_cast<size_t>(row)] = 1;
  // The pet belongs to the own man and not to this window, so the pointer is still good after
  // closing.
  Close();
  if (!vr_PetLifeSkillForm) {
    vr_PetLifeSkillForm = new Tsivo_PetLifeSkillForm();
    if (MenuHandler) {
      MenuHandler->RegisterForm(vr_PetLifeSkillForm);
      MenuHandler->SetFormVisible(vr_PetLifeSkillForm, true);
    }
  }
  // Only the send and find errands name a friend.
  if (pet->FActivity[4] == 0 && pet->FActivity[5] == 0) vr_PetLifeSkillForm->HideFriendButton();
}

// Draws only what does not react to the mouse, the titles and the job line; Paint adds the
// life-skill rows on top.
void Ttolv_PetSkillForm::Draw() {
  using namespace pet_skill_list;
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  SkillListText(2, Left + 60, Top + 25, GBK("宠物技能等级"), 160, 0xFC00);
  SkillListText(0, Left + 157, Top + 60, GBK("等级/熟练度"), 96, kSkillListBlue);
  const int32_t y = Top + 75;
  SkillListText(0, Left + 10, y, GBK("职业技能:"), 192, kSkillListBlue);
  SkillListRightAligned(Left + 120, y, FJobName, 40, kSkillListBlue);
  SkillListRightAligned(Left + 180, y, std::to_string(FJobLevel), 40, kSkillListBlue);
  SkillListRightAligned(Left + 245, y, std::to_string(FJobValue), 88, kSkillListBlue);
}

void Ttolv_PetSkillForm::Paint(Tvr_MenuHandler& Manager) {
  using namespace pet_skill_list;
  if (!Visible) return;
  Draw();
  const TPoint mouse{Manager.FMouseX, Manager.FMouseY};
  for (int32_t i = 0; i < kLifeSkills; ++i) {
    // The same rectangle takes the click, so the highlighted row is the one a click would pick.
    // The text height below repeats RowRect's formula and has to change with it.
    const bool hot = RowRect(i).Contains(mouse.X, mouse.Y);
    const uint16_t back = hot ? 0xF800 : 0;
    const uint16_t fore = hot ? 0xFFE0 : kSkillListBlue;
    const int32_t y = Top + 120 + 21 * i;
    SkillListText(0, Left + 10, y, GBK("生活技能:"), 192, fore, back);
    SkillListRightAligned(Left + 150, y, PetLifeSkillListText(i + 1), 80, fore, back);
    SkillListRightAligned(Left + 185, y, std::to_string(FLifeLevels[static_cast<size_t>(i)]), 40, fore, back);
    SkillListRightAligned(Left + 244, y, std::to_string(FLifeValues[static_cast<size_t>(i)]), 88, fore, back);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
