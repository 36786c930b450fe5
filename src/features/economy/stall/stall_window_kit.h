#pragma once
// What the stall windows share: their buttons and editors, how a window is
// shown modal and how it leaves, and the making of a variant's window.
#include <cstdint>
#include <string>

#include "features/economy/stall/stall_variant.h"
#include "ui/gr_basic.h"
#include "ui/menu_handler.h"

class Tvr_Button;
class Tvr_Editor;

Tvr_Button* MakeStallButton(Tvr_GrBasic* Owner, const std::string& Picture, const TRect& R, TNotifyEvent OnClick);
// MaxBytes 0: no limit.
Tvr_Editor* MakeStallEditor(Tvr_GrBasic* Owner, const std::string& Picture, const TRect& R, int32_t MaxBytes);
// Shown, Focus focused, the window modal.
void OpenStallWindow(Tvr_GrBasic* Window, Tvr_GrBasic* Focus);
// Out of the modality and the window manager, freed after the current
// handler (at once without a window manager).
void ReleaseStallWindow(Tvr_GrBasic* Window);

// Frees every window of both stalls and the money withdrawal and forgets
// the prices still pending: the world is going.
void FreeStallWindows();

// The variant's window in Global, made (TFirst or TTimed) and registered when
// the global is empty.
template <class TFirst, class TTimed, class TBase>
TBase& EnsureStallWindow(const StallVariant& V, TBase*& Global) {
  if (!Global) {
    Global = V.Timed ? static_cast<TBase*>(new TTimed()) : static_cast<TBase*>(new TFirst());
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}
