/*
 * Asks a yes/no question and hands the answer to the caller's callback. Confirm and ConfirmText
 * open the dialog and then store tag and callback; a click ends the modal state and goes through
 * Answer, where TagMode decides which of the two callbacks is called. The normal and the large
 * dialog differ in what happens when they lose the modal state.
 */
#include "ui/ok_cancel_form.h"

#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"

Tvr_OKCancelForm* vr_ConfirmForm = nullptr;
Tvr_OKCancelForm_Big* vr_ConfirmFormBig = nullptr;

namespace {
Tvr_ModalButton* MakeButton(Tvr_GrBasic* Parent, int32_t X, int32_t Y, const char* Picture) {
  auto* b = new Tvr_ModalButton(Parent);
  b->SetBounds(X, Y, 48, 20);
  b->Picture = WidgetCanvas().PictureId(Picture);
  return b;
}
}  // namespace

Tvr_OKCancelForm::Tvr_OKCancelForm() : Tvr_OKCancelForm(300, 200, 194, 133, "add009", 30, 112, 89) {}

Tvr_OKCancelForm::Tvr_OKCancelForm(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                                   const std::string& Background, int32_t OkX, int32_t CancelX, int32_t ButtonY)
    : Tvr_DialogForm(ALeft, ATop, AWidth, AHeight, Background) {
  OkButton = MakeButton(this, OkX, ButtonY, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton(this, CancelX, ButtonY, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tvr_OKCancelForm_Big::Tvr_OKCancelForm_Big() : Tvr_OKCancelForm(242, 188, 150, 240, "add002", 40, 150, 175) {
  PromptBaseX = 50;
  PromptBaseY = 50;
}

void Tvr_OKCancelForm::Open(const std::string& Prompt) {
  OkButton->Frame = 0;
  CancelButton->Frame = 0;
  OpenModalAt(OkButton);
  PlacePrompt(Prompt);
}

void Tvr_OKCancelForm::Confirm(int32_t Tag, const std::string& Prompt, TResultEvent OnResult) {
  // Opening first: a question still open is cancelled with its own tag and callback.
  Open(Prompt);
  SetIntTag(Tag);
  FOnResult = std::move(OnResult);
}

void Tvr_OKCancelForm::ConfirmText(const std::string& TagText, const std::string& Prompt, TTextResultEvent OnResult) {
  // As in Confirm, opening comes before the new tag and callback are stored.
  Open(Prompt);
  SetTextTag(TagText);
  FOnTextResult = std::move(OnResult);
}

void Tvr_OKCancelForm::SetIntTag(int32_t Tag) {
  IntTag = Tag;
  TagMode = 1;
}

void Tvr_OKCancelForm::SetTextTag(const std::string& Text) {
  TextTag = Text;
  TagMode = 0;
}

// An integer tag goes back with either answer, while a text tag is replaced by an empty string
// when WithTextTag is false.
void Tvr_OKCancelForm::Answer(bool OK, bool WithTextTag) {
  // The callback may ask the next question: call copies.
  if (TagMode == 1) {
    auto callback = FOnResult;
    if (callback) callback(OK, IntTag);
  } else {
    auto callback = FOnTextResult;
    std::string tag = WithTextTag ? TextTag : std::string();
    if (callback) callback(OK, tag);
  }
}

void Tvr_OKCancelForm::OkClick() {
  // The modal state ends before the callback runs, so a callback that opens this dialog again is
  // not closed by the click that led to it.
  EndModal();
  bool answer = true;
  // The hook may be unset, so it is tested before the call. During a mini-game the caller still
  // gets an answer, but it is No, with the text tag kept.
  if (vr_InStageMiniGame && vr_InStageMiniGame()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("请先离开小游戏"), 0);
    answer = false;
  }
  Answer(answer, true);
}

void Tvr_OKCancelForm::CancelClick() {
  EndModal();
  Answer(false, false);
}

// Hides without calling Answer, so tag and callback stay stored until the player clicks.
void Tvr_OKCancelForm_Big::ReleaseModal() {
  // Asked again while open, the window manager keeps it shown and modal and
  // the new request replaces the callback; the wait ends there too.
  if (!MenuHandler) return;
  MenuHandler->QueueHide(this);
  MenuHandler->ReturnModalLater(this);
}

void Tvr_OKCancelForm::DropQuestion() {
  // Both callbacks are emptied before hiding, so even a cancel set off by the hiding would find
  // nobody to call.
  FOnResult = nullptr;
  FOnTextResult = nullptr;
  if (Visible) HideNow();
}

// Losing the modal state counts as No: the callback gets false, just as after a click on Cancel.
void Tvr_OKCancelForm::ReleaseModal() {
  if (MenuHandler) MenuHandler->QueueHide(this);
  CancelClick();
}
