// The errand window's picture: the mode label, the pet and errand line, the
// money of the errand, and the one errand mark kept per frame.
#include <string>

#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace pet_errand_draw {

const std::string& ErrandModeName(int32_t Mode) {
  static const std::string kNames[Tsivo_PetLifeSkillForm::kModes] = {GBK("去城内购买物品"), GBK("去城内贩卖物品"),
                                                                     GBK("去钱庄寄放物品"), GBK("去钱庄修复物品"),
                                                                     GBK("送东西给朋友"),   GBK("找寻朋友")};
  return kNames[Mode];
}

// The marks in the order buy, sell, deposit, repair, send, find, as indices
// of the companion's marks (skill - 1).
constexpr int32_t kMarkIndexOrder[Tsivo_PetLifeSkillForm::kModes] = {1, 0, 2, 3, 4, 5};

// At most Limit bytes of a GBK text, never splitting a double-byte character.
std::string ErrandCutGbk(const std::string& Text, size_t Limit) {
  size_t i = 0;
  while (i < Text.size()) {
    const size_t step = static_cast<unsigned char>(Text[i]) >= 0x81 && i + 1 < Text.size() ? 2 : 1;
    if (i + step > Limit) break;
    i += step;
  }
  return Text.substr(0, i);
}

void ErrandText(int32_t X, int32_t Y, const std::string& Text, uint16_t Fore, int32_t Wrap, uint8_t Style = 0) {
  WidgetCanvas().DrawText(0, X, Y, Style, Fore, 0, Wrap, 30, Text, true);
}

constexpr uint16_t kErrandBlue = 0x001F;
constexpr uint16_t kErrandPink = 0xF81F;

}  // namespace pet_errand_draw

void Tsivo_PetLifeSkillForm::Draw() {
  using namespace pet_errand_draw;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t labelRow = IsSimplifiedChinese(false) ? 1 : 0;
  c.DrawPictureRect(FModeLabels, 364, 120, TRect{22 * FMode, 22 * labelRow, 22 * FMode + 22, 22 * labelRow + 22}, true);
  if (!vr_Role1 || !vr_Role1->CurQPet() || FMode >= kModes) return;
  // "琵 " and the name hold at most 13 bytes together.
  const std::string head = ErrandCutGbk(GBK("琵 ") + GetCurQPetName(), 13);
  ErrandText(248, 372, head + " " + ErrandModeName(FMode), kErrandBlue, 250);
  if (FLearned[FMode] == 0) {
    ErrandText(318, 52, GBK("<<尚未学会>>"), 0xF800, 250, 1);
    return;
  }
  switch (FMode) {
    case 0:
      ErrandText(202, 81, GBK("宠物:") + std::to_string(FPetMoney) + GBK(" 两"), kErrandPink, 200);
      ErrandText(438, 81, GBK("所需:") + std::to_string(FErrandSum), kErrandBlue, 200);
      break;
    case 1:
      ErrandText(210, 81, GBK("宠物装备:"), kErrandPink, 200);
      ErrandText(438, 81, GBK("所得:") + std::to_string(FErrandSum), kErrandBlue, 200);
      break;
    case 2:
    case 3:
      ErrandText(210, 81, GBK("宠物装备:"), kErrandPink, 200);
      break;
    case 4:
      c.DrawPicture(FNameFrame, 400, 71, true);
      ErrandText(210, 81, GBK("宠物装备:"), kErrandPink, 200);
      ErrandText(400, 53, GBK("<<请输入朋友姓名>>"), kErrandPink, 200);
      break;
    default:
      ErrandText(400, 53, GBK("<<请输入朋友姓名>>"), kErrandPink, 200);
      c.DrawPicture(FNameFrame, 400, 71, true);
      break;
  }
}

void Tsivo_PetLifeSkillForm::Paint(Tvr_MenuHandler& Manager) {
  using namespace pet_errand_draw;
  if (!Visible) return;
  // One errand at a time: the first marked one in the errand order stays.
  Tvr_Man* own = Tvr_Role::OwnMan();
  if (own && own->FPet) {
    bool kept = false;
    for (int32_t i : kMarkIndexOrder) {
      uint8_t& mark = own->FPet->FActivity[static_cast<size_t>(i)];
      if (mark == 0) continue;
      if (kept) mark = 0;
      kept = true;
    }
  }
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  FLeftBar->SetMax(FMode == 0 ? 74 : FMode == 5 ? 1 : 28);
  FLeftTop = FLeftBar->Position;
  FRightTop = FRightBar->Position;
}
