/*
 * Lets the player move points between seven attributes under rules chosen by the reset type, then
 * sends the result. Fill sets the values, their starting copy, the type and the points left; each
 * raise takes a point and each lowering gives one back, with both measured against the starting
 * copy. Confirm refuses while points are left, and Reset returns to the starting copy. The window
 * can go in two ways: its close button queues the free, while CloseTransmigration deletes it at
 * once.
 */
#include "windows/control/vq_transmigration.h"

#include <cmath>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "windows/control/character_windows.h"
#include "world/own/role.h"

namespace {

// Types whose steps follow their own rules.
bool TransmigrationSpecialType(uint8_t Type) {
  return Type == 3 || Type == 4 || Type == 8 || Type == 10 || Type == 11;
}

}  // namespace

TVQTransmigration::TVQTransmigration() {
  SetBounds(250, 50, 411, 368);
  Visible = 0;
  auto& canvas = WidgetCanvas();
  Picture = canvas.PictureId("bne001");
  // Shows the own character's values until Fill replaces them. FStart stays at zero here, so the
  // step rule has its real base only after Fill.
  if (vr_Role1) {
    const Tvr_Role& r = *vr_Role1;
    FValues = {r.FStrength, r.FCourage, r.FWit, r.FFortune, r.FComposure, r.FAgility, r.FConstitution};
  }
  const int32_t plus = canvas.PictureId("new005"), minus = canvas.PictureId("new006");
  for (int32_t n = 0; n < kAttributes; ++n) {
    auto* p = MakeChild<Tvr_AddButton>(this);
    // The Id is the attribute index that the button hands back to Increase or Decrease.
    p->Id = n;
    p->SetBounds(216, 68 + 34 * n, 15, 15);
    p->Picture = plus;
    p->OnAdd = [this](int32_t Id) { Increase(Id); };
    FPlus[static_cast<size_t>(n)] = p;
    auto* m = MakeChild<Tvr_AddButton>(this);
    m->Id = n;
    m->SetBounds(247, 68 + 34 * n, 15, 15);
    m->Picture = minus;
    m->OnAdd = [this](int32_t Id) { Decrease(Id); };
    FMinus[static_cast<size_t>(n)] = m;
  }
  const auto button = [this, &canvas](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->SetBounds(X, Y, W, H);
    b->Picture = canvas.PictureId(Pic);
    return b;
  };
  FOkButton = button("Saf001", 88, 347, 56, 30);
  FOkButton->OnClick = [this] { Confirm(); };
  FResetButton = button("Saf002", 185, 347, 56, 30);
  FResetButton->OnClick = [this] { Reset(); };
  FCloseButton = button("cls002", 300, 20, 20, 20);
  // Closing frees the window: it waits for the free queue, after the click.
  FCloseButton->OnClick = [this] { CloseClick(); };
}

void TVQTransmigration::Open() {
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void TVQTransmigration::Fill(const std::array<int32_t, kAttributes>& Values, uint8_t Type, int32_t Remaining) {
  FValues = Values;
  // The starting copy is what InRange measures from and what Reset restores.
  FStart = Values;
  FType = Type;
  FRemaining = Remaining;
  // Brings back the buttons that an earlier type-3 move may have hidden.
  FStepButtonsHidden = 0;
  ApplyStepButtons();
}

bool TVQTransmigration::InRange(int32_t Current, int32_t Start, int32_t Direction) {
  // The allowed distance is 40% of the start up to 25 and 20% above it, cut to a whole number. A
  // start of 25 gives 10, so it can rise to 35; a start of 26 gives 5 (from 5.2), so it can rise
  // to 31.
  const int32_t step = static_cast<int32_t>(std::trunc(static_cast<double>(Start) * (Start <= 25 ? 0.4 : 0.2)));
  if (Direction > 0) return Current + 1 <= Start + step;
  // A lowering needs both values at 16 or more, so 15 is the lowest result. A start of 30 has a
  // step of 6 and stops at 24; a start of 16 also has a step of 6 but stops at 15.
  return Start >= 16 && Current >= 16 && Current - 1 >= Start - step;
}

void TVQTransmigration::Increase(int32_t N) {
  if (N < 0 || N >= kAttributes) return;
  int32_t& v = FValues[static_cast<size_t>(N)];
  if (FType == 7 && v >= 90) return;
  // Type 11 skips the step rule, because its own fixed range below takes the place of it.
  if (FType != 11 && !InRange(v, FStart[static_cast<size_t>(N)], 1)) return;
  if (FRemaining < 1 || v >= 100) return;
  switch (FType) {
    case 3:
      // Type 3 moves a single point: Decrease frees it, this raise spends it, and then all step
      // buttons disappear until Reset or a new Fill.
      if (v < 60 && FRemaining == 1) {
        ++v;
        FRemaining = 0;
        FStepButtonsHidden = 1;
        ApplyStepButtons();
      }
      return;
    case 11:
      // With the matching test in Decrease this keeps a type-11 move between 15 and 30: 29 may
      // become 30, and 16 may become 15.
      if (v >= 15 && v <= 29) {
        ++v;
        --FRemaining;
      }
      return;
    default:
      ++v;
      --FRemaining;
      return;
  }
}

void TVQTransmigration::Decrease(int32_t N) {
  if (N < 0 || N >= kAttributes) return;
  int32_t& v = FValues[static_cast<size_t>(N)];
  if (FType != 11 && !InRange(v, FStart[static_cast<size_t>(N)], -1)) return;
  // These types can only raise. The range test above comes first, so a value that could not be
  // lowered anyway gives no notice.
  if (FType == 5 || FType == 6 || FType == 7 || FType == 9) {
    character_windows::Notice(GBK("无法使用"));
    return;
  }
  if (TransmigrationSpecialType(FType)) {
    if (FType == 3) {
      // Lowering waits until no point is free, so a second one cannot be taken before the first is
      // placed.
      if (v >= 16 && FRemaining == 0) {
        --v;
        FRemaining = 1;
      }
    } else if (FType == 11) {
      if (v >= 16 && v <= 30) {
        --v;
        ++FRemaining;
      }
    } else if (v >= 16) {
      --v;
      ++FRemaining;
    }
    return;
  }
  --v;
  ++FRemaining;
}

void TVQTransmigration::Confirm() {
  if (FRemaining > 0) {
    if (vr_MessageForm) vr_MessageForm->ShowMessage(GBK("属性点未分配完毕"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendTransmigration(FValues, FType);
}

void TVQTransmigration::Reset() {
  FValues = FStart;
  // The points left follow from the type: one for the types named here, none for the rest, where a
  // point must first be freed by a lowering.
  FRemaining = (FType == 5 || FType == 6 || FType == 7 || FType == 9 || FType == 10) ? 1 : 0;
  if (FType == 3) {
    FStepButtonsHidden = 0;
    ApplyStepButtons();
  }
}

void TVQTransmigration::CloseClick() {
  if (!MenuHandler) {
    // Nothing can free it later: it stays in its global, hidden.
    SetVisible(false);
    return;
  }
  // The window leaves the handler before it is queued. Clearing the global afterwards means a
  // later CloseTransmigration finds nothing and cannot delete the same window twice.
  MenuHandler->SetFormVisible(this, false);
  MenuHandler->UnregisterForm(this);
  // Freed after the click that runs here has returned.
  MenuHandler->QueueFree(this);
  if (vr_Transmigration == this) vr_Transmigration = nullptr;
}

void TVQTransmigration::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TVQTransmigration::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Runs one place past the attributes: place 7 prints the points left, at Top + 68 + 34 * 7 = Top
  // + 306.
  for (int32_t place = 0; place <= kAttributes; ++place) {
    const int32_t v = place < kAttributes ? FValues[static_cast<size_t>(place)] : FRemaining;
    WidgetCanvas().DrawText(0, Left + 175, Top + 68 + 34 * place, 0, 0x0841, 0, 150, 20, std::to_string(v), true);
  }
  Tvr_Form::Paint(Manager);
}

void TVQTransmigration::SetVisible(bool Value) {
  Tvr_Form::SetVisible(Value);
  if (Value) ApplyStepButtons();
}

void TVQTransmigration::ApplyStepButtons() {
  const bool shown = Visible != 0 && !FStepButtonsHidden;
  for (Tvr_AddButton* b : FPlus) b->SetVisible(shown);
  for (Tvr_AddButton* b : FMinus) b->SetVisible(shown);
}

void CloseTransmigration() {
  TVQTransmigration* w = vr_Transmigration;
  if (!w) return;
  // The global is cleared before the delete so that it never names a freed window. The delete is
  // immediate, so this must not be called from a click handler of the window's own buttons.
  vr_Transmigration = nullptr;
  if (MenuHandler) {
    MenuHandler->SetFormVisible(w, false);
    MenuHandler->UnregisterForm(w);
  }
  delete w;
}
