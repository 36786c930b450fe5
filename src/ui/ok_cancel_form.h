#pragma once
// The shared yes/no confirmations. The caller passes a tag (an integer or a
// text) that comes back with the answer, so one instance serves every
// question; OK is refused while a stage mini-game runs.
//
//   Tvr_OKCancelForm      the normal dialog
//   Tvr_OKCancelForm_Big  the large one (created on first use by its opener)
#include <cstdint>
#include <functional>
#include <string>

#include "ui/button.h"
#include "ui/dialog_form.h"

class Tvr_OKCancelForm : public Tvr_DialogForm {
 public:
  using TResultEvent = std::function<void(bool OK, int32_t Tag)>;
  using TTextResultEvent = std::function<void(bool OK, const std::string& Tag)>;

  Tvr_OKCancelForm();

  void Confirm(int32_t Tag, const std::string& Prompt, TResultEvent OnResult);
  void ConfirmText(const std::string& TagText, const std::string& Prompt, TTextResultEvent OnResult);
  void OkClick();
  void CancelClick();
  void SetIntTag(int32_t Tag);
  void SetTextTag(const std::string& Text);
  void ReleaseModal() override;
  // The change of map: hidden, the question answers nothing.
  void DropQuestion() override;

  std::string TextTag;  // GBK
  int32_t IntTag = 0;
  uint8_t TagMode = 1;  // 1 integer, 0 text
  Tvr_ModalButton* OkButton = nullptr;
  TResultEvent FOnResult;
  TTextResultEvent FOnTextResult;
  Tvr_ModalButton* CancelButton = nullptr;
  // Set when the player accepted the practice oil (around the item window's
  // check of the answer): the ultimate-art practice then needs no study
  // points and the practice of cursor kind 65 is shorter.
  uint8_t FOilUsed = 0;
  // The book waiting for the oil answer (item id, value, byte).
  uint16_t FOilItemId = 0;
  uint16_t FOilItemValue = 0;
  uint8_t FOilItemByte = 0;

 protected:
  Tvr_OKCancelForm(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, const std::string& Background,
                   int32_t OkX, int32_t CancelX, int32_t ButtonY);
  // Resets the buttons, focuses OK and makes the dialog modal.
  void Open(const std::string& Prompt);
  // The callback of the tag mode; a text tag goes back only when WithTextTag.
  void Answer(bool OK, bool WithTextTag);
};

class Tvr_OKCancelForm_Big : public Tvr_OKCancelForm {
 public:
  Tvr_OKCancelForm_Big();
  // Its question (the free-PK consent, whose No ends the program) takes
  // only the player's own answer: a window that becomes modal over it hides
  // it unanswered, and it comes back once no window is modal. Asked again
  // while open, it keeps waiting for the one answer.
  void ReleaseModal() override;
  // The consent outlives a change of map: it stays for the player's answer.
  void DropQuestion() override {}
};

// The shared confirmation; none before the shared dialogs are created.
extern Tvr_OKCancelForm* vr_ConfirmForm;
// The large confirmation, made by its first opener.
extern Tvr_OKCancelForm_Big* vr_ConfirmFormBig;
