#pragma once
// What the account windows (passwords, protected actions, cards, top-up,
// legal name) share: their dialog frame, the editors that take secrets, the
// buttons, the texts drawn at the window's client origin, and the two ways a
// refusal is told (a notice on the message log or the shared message box).
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/button.h"
#include "ui/editor.h"
#include "ui/form.h"

namespace account_kit {

// Colours of the account windows (RGB 565).
inline constexpr uint16_t kDarkText = 2113;
inline constexpr uint16_t kWhite = 0xFFFF;
inline constexpr uint16_t kYellow = 0xFFE0;
inline constexpr uint16_t kRed = 0xF800;
inline constexpr uint16_t kHoverBack = 2016;
inline constexpr uint16_t kHoverText = 31;
inline constexpr uint16_t kLinkColour = 2047;

// Place, size, border 8, frame style 3 and the window's picture; hidden.
void SetUpDialog(Tvr_Form& Form, int32_t Left, int32_t Top, int32_t Width, int32_t Height, const char* Picture);

// An editor of the account windows: background picture, caret "crt007",
// yellow text on black, the 16-pixel font, at most MaxBytes bytes, and room
// reserved so that typing a secret never leaves a copy in a freed buffer.
void SetUpEditor(Tvr_Editor& Editor, int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t MaxBytes,
                 const char* Background);

// A button with its picture at its place.
void SetUpButton(Tvr_Button& Button, const char* Picture, int32_t Left, int32_t Top, int32_t Width, int32_t Height);

// Text at (X, Y) of the window's client area, keyed, on no background.
void DrawText(const Tvr_Form& Form, int32_t FontSize, int32_t X, int32_t Y, uint16_t Colour, int32_t Wrap,
              std::string_view Text);
// The same on a background colour.
void DrawTextOn(const Tvr_Form& Form, int32_t FontSize, int32_t X, int32_t Y, uint16_t Colour, uint16_t Back,
                int32_t Wrap, std::string_view Text);

// A refusal on the message log's ticker (colour index 0).
void Notice(const std::string& Text);
// The shared message box, with an optional close action.
void Message(const std::string& Text, TNotifyEvent OnClose = {});

void Focus(Tvr_GrBasic* Control);
// Shows the window modally: focus on Control (which shows the window), then
// the window made modal.
void ShowModal(Tvr_Form& Form, Tvr_GrBasic* Control);
// Ends the modality the window holds and hides it.
void HideModal(Tvr_Form& Form);

// Moves the focus to Next on Enter and Tab.
void ChainEditors(Tvr_Editor& From, Tvr_Editor& Next);

// A working copy of a typed secret, overwritten however the step ends.
struct TSecretCopy {
  std::string Text;
  TSecretCopy() = default;
  explicit TSecretCopy(const std::string& From);
  explicit TSecretCopy(std::string&& From);
  ~TSecretCopy();
  TSecretCopy(const TSecretCopy&) = delete;
  TSecretCopy& operator=(const TSecretCopy&) = delete;
};

// The card of the login stage's top-up (account-expired form, gift choice)
// as request 120 with the gift byte, and the stage controller's wait for the
// answer started. The request carries cards of 10 to 20 bytes only: false,
// with nothing sent and no wait, for any other length.
bool SendLoginStageCard(const std::string& Number, const std::string& Password, int32_t Gift);

// The editor's text, upper-cased on ASCII letters.
void TakeUpper(const Tvr_Editor& Editor, TSecretCopy& Into);

void QueueFormFree(Tvr_Form* Form);
// Queues the window to be freed after the handler returns (at once without
// a window manager) and clears the global that held it.
template <class T>
void FreeLater(T*& Global, T* Form) {
  if (Global == Form) Global = nullptr;
  QueueFormFree(Form);
}

}  // namespace account_kit
