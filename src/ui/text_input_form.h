#pragma once
// The shared text prompt: a question, a plain edit box (text or digits
// within bounds) or a masked one, OK and Cancel. One instance serves every
// caller: each opener passes the callback that gets the answer, and openers
// that need a value back set the tag and a tagged callback themselves.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/button.h"
#include "ui/dialog_form.h"
#include "ui/editor.h"

class Tvr_TextInputForm : public Tvr_DialogForm {
 public:
  using TTextEvent = std::function<void(bool Ok, const std::string& Text)>;
  using TNumberEvent = std::function<void(bool Ok, int32_t Value)>;
  using TTextTagEvent = std::function<void(bool Ok, const std::string& Text, int32_t Tag)>;
  using TNumberTagEvent = std::function<void(bool Ok, int32_t Value, int32_t Tag)>;

  Tvr_TextInputForm();

  // A number up to MaxValue (0: no bound) in a right-aligned digit box.
  void AskNumber(const std::string& Prompt, int32_t MaxValue, TNumberEvent OnNumber);
  // A line of text in a left-aligned box. Callers that want hidden input
  // hide the plain box and show the masked one after this call.
  void AskText(const std::string& Prompt, TTextEvent OnText);
  // Tagged forms: the ordinary callback of the mode is cleared and the tagged
  // one gets the answer of OK with Tag; Cancel answers only the ordinary
  // callbacks, so a tagged question that is cancelled answers nothing. The
  // number form keeps its digits between MinValue and MaxValue.
  void AskTextTagged(int32_t Tag, const std::string& Prompt, TTextTagEvent OnResult);
  void AskNumberTagged(int32_t Tag, const std::string& Prompt, int32_t MinValue, int32_t MaxValue,
                       TNumberTagEvent OnResult);
  // Opens the prompt for a tagged question: a question still open is
  // cancelled first; the plain box left-aligned in text or digit mode, both
  // boxes cleared, the masked one hidden, the plain one focused and the
  // dialog modal; the prompt at x = 18 + 4 x (width - length) when shorter
  // than the prompt width (bytes), else 18, and y = 24; OK's press undone.
  void Present(const std::string& Prompt, bool Number);
  // OK: the visible box (plain first) answers through the callbacks of its mode.
  void Confirm();
  // Types Text into the plain box and answers OK (the way a caller's test answers).
  void Confirm(const std::string& Text);
  // Cancel: (false, -1) in number mode, else (false, ""); tagged callbacks get no answer.
  void Cancel();
  // Enter in either box.
  void PressOk();
  // Another window took the modality: hide and answer Cancel.
  void ReleaseModal() override;
  // The change of map: hidden, the question answers nothing.
  void DropQuestion() override;

  // --- Fields -----------------------------------------------------------------
  int32_t FTag = 0;
  Tvr_ModalButton* OkButton = nullptr;
  TNumberEvent FOnNumber;
  TTextEvent FOnText;
  TNumberTagEvent FOnNumberTag;
  TTextTagEvent FOnTextTag;
  Tvr_Editor* Edit = nullptr;
  Tvr_PasswdEditor* MaskedEdit = nullptr;
  Tvr_ModalButton* CancelButton = nullptr;
  // The last prompt asked, and how many questions were asked.
  std::string FPrompt;  // GBK
  int32_t FAskCount = 0;

 private:
  void Prepare(const std::string& Prompt, bool Number, int32_t MaxValue);
};

// The shared text prompt; none before the shared dialogs are created.
extern Tvr_TextInputForm* vr_TextInputForm;
