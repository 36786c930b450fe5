// The pet trade window's drawing: background and list track, the animated
// figure of the traded pet, both names and the pet's values by page.
#include <string>

#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "windows/social/pet_window_kit.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_trade_form.h"

namespace pet_trade_draw {

using pet_window_kit::TFigurePlace;
// Paints one frame of the trade window from the values SetPet stored. Paint lays down the
// background and list track, then the pet's figure, then names and values, each over the last, and
// hands over to the base class at the end. DrawValues shows the group of values that FPage
// selects, while the names appear on each page. Positions are relative to the window; Left and Top
// are added when drawing.
constexpr TFigurePlace kFigurePlaces[] = {
    {20501, 182, 146}, {20502, 184, 154}, {20503, 188, 156}, {20504, 189, 160}, {20505, 182, 150}, {20506, 186, 151},
    {20507, 190, 139}, {20508, 186, 123}, {20509, 187, 149}, {20510, 188, 165}, {20511, 184, 167}, {20512, 190, 131},
    {20513, 179, 127}, {20514, 186, 139}, {20515, 184, 167}, {20516, 184, 125}, {20517, 187, 149}, {20518, 187, 167},
};

constexpr uint16_t kNameColour = 0x001F;
constexpr uint16_t kLabelColour = 0xFFE0;
constexpr uint16_t kValueColour = 0xFFFF;
constexpr uint16_t kRed = 0xF800;

// A label at x 86 of its line, its wrap width by its characters.
void Label(int32_t X, int32_t Y, const std::string& Text) {
  // Assumes two-byte GBK characters only: a label of three has 6 bytes and gets 24 * 3 = 72
  // pixels.
  pet_window_kit::SmallText(X, Y, Text, 24 * static_cast<int32_t>(Text.size() / 2), kLabelColour);
}

void Word(int32_t X, int32_t Y, const std::string& Text, uint16_t Colour) {
  pet_window_kit::SmallText(X, Y, Text, 12 * static_cast<int32_t>(Text.size()), Colour);
}

}  // namespace pet_trade_draw

TPoint Tqe_PetTradeForm::FigurePosition(int32_t Appearance) {
  return pet_window_kit::FigurePlaceOf(pet_trade_draw::kFigurePlaces, Appearance, TPoint{182, 149});
}

void Tqe_PetTradeForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(FTrackPicture, Left + 449, Top + 136, TRect{0, 0, 10, 100}, true);
  // The two 100-high pieces start 70 apart, so the second covers the last 30 rows of the first and
  // the track runs unbroken from 136 to 306.
  canvas.DrawPictureRect(FTrackPicture, Left + 449, Top + 206, TRect{0, 200, 10, 300}, true);
}

void Tqe_PetTradeForm::DrawFigure() {
  if (FAppearance <= 0) return;
  // Worked out anew at each drawing, so the speed follows the state and mood given by the last
  // SetPet.
  FFrameInterval = Tqe_PetForm::FrameInterval(FPet.State, FPet.Mood);
  pet_window_kit::StepFigureFrame(FFrameInterval, FLastFrameTick, FFrame);
  const TPoint p = FigurePosition(FAppearance);
  pet_window_kit::DrawPetFigure(Left + p.X, Top + p.Y, FAppearance, FDirection, FFrame);
}

void Tqe_PetTradeForm::DrawValues() {
  namespace td = pet_trade_draw;
  using pet_window_kit::NumberText;
  using pet_window_kit::SmallText;
  const auto ownerLen = static_cast<int32_t>(FOwnerName.size());
  const auto partnerLen = static_cast<int32_t>(FPartnerName.size());
  // Centred in a field 154 wide from x 112, counting 9 pixels a byte: a name of 8 bytes starts at
  // (154 - 72) / 2 + 112 = 153. The partner's field below is 119 wide from 333.
  SmallText(Left + (154 - 9 * ownerLen) / 2 + 112, Top + 47, FOwnerName, 12 * ownerLen, td::kNameColour);
  SmallText(Left + (119 - 9 * partnerLen) / 2 + 333, Top + 47, FPartnerName, 12 * partnerLen, td::kNameColour);
  const int32_t lx = Left + 86, vx = Left + 146;
  switch (FPage) {
    case 1:
      td::Label(lx, Top + 210, GBK("驯服度"));
      NumberText(vx, Top + 210, FPet.Tameness, td::kValueColour);
      td::Label(lx, Top + 230, GBK("成长值"));
      NumberText(vx, Top + 230, FPet.Growth, td::kValueColour);
      td::Label(lx, Top + 250, GBK("饱食度"));
      NumberText(vx, Top + 250, FPet.Satiety, td::kValueColour);
      td::Label(lx, Top + 270, GBK("疲劳值"));
      NumberText(vx, Top + 270, FPet.Fatigue, td::kValueColour);
      td::Label(lx, Top + 290, GBK("学习力"));
      NumberText(vx, Top + 290, FPet.Learning, td::kValueColour);
      break;
    case 2: {
      td::Label(lx, Top + 210, GBK("力量"));
      NumberText(vx, Top + 210, FPet.Strength, td::kValueColour);
      td::Label(lx, Top + 230, GBK("体能"));
      NumberText(vx, Top + 230, FPet.Stamina, td::kValueColour);
      td::Label(lx, Top + 250, GBK("速度"));
      NumberText(vx, Top + 250, FPet.Speed, td::kValueColour);
      td::Label(lx, Top + 270, GBK("情绪"));
      // Starts as the plain value colour; MoodText takes it along with the mood and can change it,
      // so that call has to come before Word draws.
      uint16_t moodColour = td::kValueColour;
      const std::string& mood = pet_window_kit::MoodText(FPet.Mood, moodColour);
      td::Word(vx, Top + 270, mood, moodColour);
      td::Label(lx, Top + 290, GBK("状态"));
      const bool sick = FPet.State == 1;
      td::Word(vx, Top + 290, sick ? GBK("生病") : GBK("正常"), sick ? td::kRed : td::kValueColour);
      break;
    }
    case 3:
      td::Label(lx, Top + 210, GBK("成长点数"));
      // Four characters make this label longer than the others, so its number starts at 166
      // instead of 146.
      NumberText(Left + 166, Top + 210, FPet.GrowthPoints, td::kValueColour);
      break;
    default:
      break;
  }
}

void Tqe_PetTradeForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  DrawFigure();
  DrawValues();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
