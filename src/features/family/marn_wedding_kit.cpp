/*
 * Helpers that reach the global note form, own role, sender and window manager and test each
 * pointer first, so a call made while one is null does little or nothing. They hold no state of
 * their own.
 */
#include "features/family/marn_wedding_kit.h"

#include "net/msg_sender.h"
#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/menu_helpers.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace wedding_kit {

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void Text(int32_t Font, int32_t X, int32_t Y, uint16_t Back, uint16_t Fore, int32_t Width, const std::string& Text) {
  // DrawText takes the fore colour before the back colour, the reverse of this function's own
  // order.
  WidgetCanvas().DrawText(Font, X, Y, 0, Fore, Back, Width, 20, Text, Back == 0);
}

bool Inside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X <= R && Y >= T && Y <= B;
}

std::string OwnName() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->GetName() : std::string();
}

void SendMarriage(uint8_t SubCode, const std::string& Fields) {
  if (vr_MsgSender) vr_MsgSender->SendMarriageCommand(std::string(1, static_cast<char>(SubCode)) + Fields);
}

void CloseForm(Tvr_Form& Form) {
  Form.SetVisible(false);
  if (!MenuHandler) return;
  // Another form may hold the modality by now, so it is ended only when this one does.
  if (MenuHandler->FModalForm == &Form) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(&Form);
  MenuHandler->QueueFree(&Form);
}

void TakeModality(Tvr_Form& Form) {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(&Form);
  MenuHandler->SetModal(true, &Form);
}

int32_t MonthOfTime(int32_t Time) {
  return static_cast<int32_t>(Time % static_cast<int32_t>(kCalendarUnitsPerYear)) /
         static_cast<int32_t>(kCalendarUnitsPerMonth);
}

int32_t DayOfTime(int32_t Time) {
  // Taking off whole years, then whole months, leaves the units within the month; the days in them
  // count from 0, so 1 is added.
  return static_cast<int32_t>(Time % static_cast<int32_t>(kCalendarUnitsPerYear)) %
             static_cast<int32_t>(kCalendarUnitsPerMonth) / static_cast<int32_t>(kCalendarUnitsPerDay) +
         1;
}

}  // namespace wedding_kit
