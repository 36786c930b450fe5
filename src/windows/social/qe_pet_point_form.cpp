/*
 * Lets the player shift growth points into four pet values on a working copy and sends the result
 * as one request. LoadPoints fills FBase with the pet's present values and FNew with a copy; Raise
 * and Lower then move single points between FPoints and FNew, and DrawValues shows both sets side
 * by side. Confirm sends the differences, while Cancel leaves the edits to be overwritten by the
 * next LoadPoints. One row number indexes the layout table, the value arrays and the buttons, so
 * their order must stay the same.
 */
#include "windows/social/qe_pet_point_form.h"

#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace pet_points {

struct TRowLayout {
  int32_t Y;
  int32_t LabelWrap;
  uint8_t Code;  // of the row in the request
};
// The wrap is 24 for each character of the label, so three characters need 72 and two need 48. The
// code is the row number plus 1; Confirm sends the code, not the row.
constexpr TRowLayout kRowLayout[Tqe_PetPointForm::kRows] = {{45, 72, 1}, {65, 48, 2}, {85, 48, 3}, {105, 48, 4}};

const std::string& RowLabel(int32_t Row) {
  switch (Row) {
    case Tqe_PetPointForm::kLearning:
      return GBK("学习力");
    case Tqe_PetPointForm::kStrength:
      return GBK("力量");
    case Tqe_PetPointForm::kStamina:
      return GBK("体能");
    default:
      return GBK("速度");
  }
}

constexpr uint16_t kLabelColour = 0x0841;
constexpr uint16_t kNumberColour = 0x001F;

Tvr_Button* PointButton(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  return b;
}

void DrawSmallText(int32_t X, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, Wrap, 12, Text, true);
}

void DrawNumber(int32_t X, int32_t Y, int32_t Value) {
  const std::string text = std::to_string(Value);
  DrawSmallText(X, Y, text, 12 * static_cast<int32_t>(text.size()), kNumberColour);
}

}  // namespace pet_points

Tqe_PetPointForm::Tqe_PetPointForm() {
  SetBounds(250, 150, 254, 240);
  Visible = 1;
  Picture = WidgetCanvas().PictureId("ash002");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(225, 13, 16, 16);
  for (int32_t row = 0; row < kRows; ++row) {
    const int32_t y = pet_points::kRowLayout[row].Y;
    FRaiseButtons[static_cast<size_t>(row)] = pet_points::PointButton(this, "new005", 106, y, 15, 15);
    // The row is captured by value, because the loop variable is gone by the time a button is
    // clicked.
    FRaiseButtons[static_cast<size_t>(row)]->OnClick = [this, row] { Raise(row); };
    FLowerButtons[static_cast<size_t>(row)] = pet_points::PointButton(this, "new006", 126, y, 15, 15);
    FLowerButtons[static_cast<size_t>(row)]->OnClick = [this, row] { Lower(row); };
  }
  FOkButton = pet_points::PointButton(this, "yes001", 70, 200, 48, 20);
  FOkButton->OnClick = [this] { Confirm(); };
  FCancelButton = pet_points::PointButton(this, "yes002", 140, 200, 48, 20);
  FCancelButton->OnClick = [this] { Cancel(); };
  LoadPoints();
}

void Tqe_PetPointForm::LoadPoints() {
  FPoints = 0;
  FBase.fill(0);
  FNew.fill(0);
  FCaps.fill(kCap);
  // Without a current pet all points and values stay 0, so Raise finds no points and Lower finds
  // nothing above the base: the buttons do nothing.
  if (!vr_Role1 || vr_Role1->FCurQPet == 0) return;
  FPoints = static_cast<uint8_t>(GetCurQPetGrowthPoints());
  // Listed in the order of TRow; swapping two getters would show and send a value under another
  // row's label and code.
  FBase = {static_cast<uint8_t>(GetCurQPetLearning()), static_cast<uint8_t>(GetCurQPetStrength()),
           static_cast<uint8_t>(GetCurQPetStamina()), static_cast<uint8_t>(GetCurQPetSpeed())};
  FNew = FBase;
}

void Tqe_PetPointForm::Open() {
  // Drops edits left over from an earlier Cancel, which does not reset them itself.
  LoadPoints();
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void Tqe_PetPointForm::Raise(int32_t Row) {
  if (Row < 0 || Row >= kRows) return;
  uint8_t& v = FNew[static_cast<size_t>(Row)];
  const uint8_t cap = FCaps[static_cast<size_t>(Row)];
  // Both conditions guard one exchange, so a point is spent only when the value really rises. With
  // 5 points and strength 30, two raises give 3 points and 32.
  if (v < cap && FPoints > 0) {
    ++v;
    --FPoints;
  }
  if (v > cap) v = cap;
}

void Tqe_PetPointForm::Lower(int32_t Row) {
  if (Row < 0 || Row >= kRows) return;
  uint8_t& v = FNew[static_cast<size_t>(Row)];
  const uint8_t cap = FCaps[static_cast<size_t>(Row)];
  // The floor is the pet's own value, so Lower returns just the points added since the last load.
  if (v > FBase[static_cast<size_t>(Row)]) {
    --v;
    ++FPoints;
  }
  if (v > cap) v = cap;
}

void Tqe_PetPointForm::Confirm() {
  std::string body;
  for (int32_t row = 0; row < kRows; ++row) {
    const size_t r = static_cast<size_t>(row);
    // Unchanged rows are left out, so the body holds 0 to 8 bytes. Strength raised from 30 to 32
    // adds the pair 2, 2: the code and then the increase, not the new value.
    if (FNew[r] == FBase[r]) continue;
    body.push_back(static_cast<char>(pet_points::kRowLayout[row].Code));
    body.push_back(static_cast<char>(static_cast<uint8_t>(FNew[r] - FBase[r])));
  }
  if (!body.empty() && vr_MsgSender) vr_MsgSender->SendCmd151_18(body);
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueHide(this);
  }
  // Updates the local count without waiting for an answer. The four raised values are not written
  // to the pet here.
  if (vr_Role1) vr_Role1->SetCurQPetGrowthPoints(FPoints);
}

void Tqe_PetPointForm::Cancel() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

void Tqe_PetPointForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqe_PetPointForm::DrawValues() {
  pet_points::DrawSmallText(Left + 18, Top + 15, GBK("成长点数"), 96, pet_points::kLabelColour);
  pet_points::DrawNumber(Left + 88, Top + 15, FPoints);
  for (int32_t row = 0; row < kRows; ++row) {
    const int32_t y = Top + pet_points::kRowLayout[row].Y;
    pet_points::DrawSmallText(Left + 18, y, pet_points::RowLabel(row), pet_points::kRowLayout[row].LabelWrap,
                              pet_points::kLabelColour);
    // The left number is what the pet has and the right one what it would have after Confirm; they
    // are equal until a row is raised.
    pet_points::DrawNumber(Left + 78, y, FBase[static_cast<size_t>(row)]);
    pet_points::DrawNumber(Left + 158, y, FNew[static_cast<size_t>(row)]);
  }
}

void Tqe_PetPointForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  DrawValues();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
