#include "ui/menu_handler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/file_log.h"
#include "ui/cursor.h"
#include "ui/form.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pop_form.h"
#include "ui/widget_canvas.h"

Tvr_MenuHandler* MenuHandler = nullptr;

Tvr_MenuHandler::~Tvr_MenuHandler() {
  FShowQueue.clear();
  FHideQueue.clear();
  std::vector<Tvr_GrBasic*> pending = std::move(FFreeQueue);
  FFreeQueue.clear();
  FProcessing = &pending;
  for (size_t i = 0; i < pending.size(); ++i) {
    Tvr_GrBasic* form = pending[i];
    if (!form) continue;
    UnregisterForm(form);
    std::replace(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end(), form,
                 static_cast<Tvr_GrBasic*>(nullptr));
    delete form;
  }
  FProcessing = nullptr;
  if (MenuHandler == this) MenuHandler = nullptr;
}

void Tvr_MenuHandler::RegisterForm(Tvr_GrBasic* Form) {
  FForms.Add(Form);
  ++FFormCount;
}

void Tvr_MenuHandler::UnregisterForm(Tvr_GrBasic* Form) {
  int32_t index = FForms.IndexOf(Form);
  if (index < 0 || !Form) return;
  FForms.Delete(index);
  --FFormCount;
  Drop(FModalReturns, Form);
  if (Form->Contains(FFocus)) FFocus = nullptr;
  if (Form->ContainsObject(FHoverObject)) FHoverObject = nullptr;
  if (Form->ContainsObject(FLastHover)) FLastHover = nullptr;
  EndModalOf(Form);
}

void Tvr_MenuHandler::EndModalOf(const Tvr_GrBasic* Form) {
  if (!Form || Form != FModalForm) return;
  FModal = 0;
  FModalForm = nullptr;
}

void Tvr_MenuHandler::DropFocusWithin(const Tvr_GrBasic* Control) {
  if (!Control || !FFocus) return;
  for (const Tvr_GrBasic* c = FFocus; c; c = c->Parent)
    if (c == Control) {
      FFocus = nullptr;
      return;
    }
}

void Tvr_MenuHandler::ReturnModalLater(Tvr_GrBasic* Form) {
  if (!Form || !IsRegistered(Form)) return;
  Drop(FModalReturns, Form);
  FModalReturns.push_back(Form);
}

bool Tvr_MenuHandler::RestoreModal(Tvr_GrBasic* Form) {
  if (!Form || !Form->Visible || !IsRegistered(Form)) return false;
  SetModal(true, Form);
  return true;
}

Tvr_GrBasic* Tvr_MenuHandler::TopWindowContaining(const Tvr_GrBasic* Control) const {
  for (int32_t i = FForms.Count() - 1; i >= 0; --i) {
    Tvr_GrBasic* form = FForms.Get(i);
    if (form && form->Contains(Control)) return form;
  }
  return nullptr;
}

Tvr_GrBasic* Tvr_MenuHandler::SetFocus(Tvr_GrBasic* Control) {
  Tvr_GrBasic* previous = FFocus;
  if (Control == FFocus) return Control;
  if (FFocus) FFocus->SetFocused(false);
  if (Control) {
    if (Tvr_GrBasic* form = TopWindowContaining(Control)) {
      form->SetVisible(true);
      FForms.BringToFront(FForms.IndexOf(form));
      Control->SetFocused(true);
    }
  }
  FFocus = Control;
  return previous;
}

void Tvr_MenuHandler::FocusHoverControl() {
  if (FHoverObject == static_cast<void*>(FFocus)) return;
  if (FFocus) FFocus->SetFocused(false);
  Tvr_GrBasic* hover = HoverControl();
  if (!hover) {
    FFocus = nullptr;
    return;
  }
  if (Tvr_GrBasic* form = TopWindowContaining(hover)) {
    FForms.BringToFront(FForms.IndexOf(form));
    hover->SetFocused(true);
    FFocus = hover;
  }
  // A control outside every registered window leaves the old focus in place
  // (without its flag).
}

void Tvr_MenuHandler::SetFormVisible(Tvr_GrBasic* Form, bool Visible) {
  if (!Form) return;
  if (IsRegistered(Form)) Form->SetVisible(Visible);
  if (Visible) return;
  if (Form->Contains(FFocus)) {
    Form->SetFocused(false);
    FFocus = nullptr;
  }
  if (FHoverObject == static_cast<void*>(Form)) FHoverObject = nullptr;
  if (Form == FModalForm) {
    FModal = 0;
    FModalForm = nullptr;
  }
}

void Tvr_MenuHandler::SetModal(bool On, Tvr_GrBasic* Form) {
  if (On && FModalForm) {
    // The window that loses the modal to another loses its queued show too:
    // shown later in this tick it would cover the new modal window, which
    // then could not be answered (the queues hide before they show).
    if (FModalForm != Form) CancelShow(FModalForm);
    // Only the window that was modal is released, also when it is Form itself.
    if (auto* old = dynamic_cast<Tvr_Form*>(FModalForm)) {
      old->ReleaseModal();
      // A dialog asked again while open answers its old request with Cancel
      // but stays shown for the new one, whose caller waits for its answer.
      if (old == Form) CancelHide(Form);
    }
  }
  // A dialog waiting to return is back (also when it was asked again).
  if (On && Form) Drop(FModalReturns, Form);
  if (OnModalChange) OnModalChange(Form);
  FModal = On ? 1 : 0;
  FModalForm = On ? Form : nullptr;
}

void Tvr_MenuHandler::DropOpenQuestions() {
  // A copy: a dialog that closes may leave the list (the suggestion prompt).
  std::vector<Tvr_GrBasic*> forms;
  for (int32_t i = 0; i < FForms.Count(); ++i) forms.push_back(FForms.Get(i));
  for (Tvr_GrBasic* form : forms)
    if (auto* f = dynamic_cast<Tvr_Form*>(form); f && IsRegistered(f)) f->DropQuestion();
}

void Tvr_MenuHandler::ResetInput() {
  FLastHover = nullptr;
  FHoverObject = nullptr;
  if (FFocus) FFocus->SetFocused(false);
  FFocus = nullptr;
  FModal = 0;
  FModalForm = nullptr;
}

void Tvr_MenuHandler::SetMousePos(int32_t X, int32_t Y) {
  if (X != FMouseX || Y != FMouseY) FHoverTime = vr_NowTime;
  FMouseX = X;
  FMouseY = Y;
}

void Tvr_MenuHandler::Drop(std::vector<Tvr_GrBasic*>& Queue, const Tvr_GrBasic* Control) {
  std::erase(Queue, Control);
}

void Tvr_MenuHandler::CancelShow(Tvr_GrBasic* Control) {
  if (Control) Drop(FShowQueue, Control);
}

void Tvr_MenuHandler::CancelHide(Tvr_GrBasic* Form) {
  if (Form) Drop(FHideQueue, Form);
}

void Tvr_MenuHandler::ShowQueued(Tvr_GrBasic* Control) {
  // A window whose opener already focused one of its controls (the memo or
  // editor the player is to type into) keeps that focus: it is shown and
  // brought to the top, and the keys go on reaching the control.
  if (FFocus && Control != FFocus && Control->Contains(FFocus)) {
    if (Tvr_GrBasic* form = TopWindowContaining(Control)) {
      form->SetVisible(true);
      FForms.BringToFront(FForms.IndexOf(form));
    }
    return;
  }
  SetFocus(Control);
}

void Tvr_MenuHandler::ProcessQueues() {
  // Each queue is taken out before it is worked through: a request made by a
  // handler meanwhile waits for the next tick.
  std::vector<Tvr_GrBasic*> hide = std::move(FHideQueue);
  FHideQueue.clear();
  FProcessing = &hide;
  for (size_t i = 0; i < hide.size(); ++i)
    if (hide[i]) SetFormVisible(hide[i], false);

  std::vector<Tvr_GrBasic*> show = std::move(FShowQueue);
  FShowQueue.clear();
  FProcessing = &show;
  for (size_t i = 0; i < show.size(); ++i) {
    if (show[i]) ShowQueued(show[i]);
    if (show[i]) show[i]->SetVisible(true);
  }

  std::vector<Tvr_GrBasic*> free = std::move(FFreeQueue);
  FFreeQueue.clear();
  FProcessing = &free;
  for (size_t i = 0; i < free.size(); ++i) {
    Tvr_GrBasic* form = free[i];
    if (!form) continue;
    UnregisterForm(form);
    // A window queued twice is freed once; entries of controls destroyed with
    // it are cleared by their destructors.
    std::replace(free.begin() + static_cast<std::ptrdiff_t>(i), free.end(), form, static_cast<Tvr_GrBasic*>(nullptr));
    delete form;
  }
  FProcessing = nullptr;

  // A dialog pushed aside returns once nothing is modal (one a tick: it
  // takes the modality itself).
  if (!FModalForm && !FModalReturns.empty()) {
    Tvr_GrBasic* form = FModalReturns.front();
    FModalReturns.erase(FModalReturns.begin());
    form->SetVisible(true);
    FForms.BringToFront(FForms.IndexOf(form));
    SetModal(true, form);
  }
}

void Tvr_MenuHandler::OpenPopup(Tvr_GrBasic* Control) {
  // The pop-up closed here may not have been shown yet: its queued show goes
  // too, or it would open at the next tick beside (or instead of) the new one.
  if (FOpenPopup) {
    FOpenPopup->SetVisible(false);
    if (FOpenPopup != Control) CancelShow(FOpenPopup);
  }
  FOpenPopup = Control;
  if (Control) QueueShow(Control);
}

void Tvr_MenuHandler::OpenScrollPopup(TMarn_PopForm* PopForm) {
  if (FOpenScrollPopup) {
    FOpenScrollPopup->SetVisible(false);
    if (FOpenScrollPopup != PopForm) CancelShow(FOpenScrollPopup);
  }
  FOpenScrollPopup = PopForm;
  FOpenScrollPopupControl = PopForm;
  if (PopForm) QueueShow(PopForm);
}

void Tvr_MenuHandler::BeginFrame() {
  if (FHoverObject != FLastHover && (FPressed & 1) == 0) {
    // Each call has its own guard: a leave handler that fails still lets the
    // control now under the mouse hear of it. The error is logged and the
    // frame goes on.
    try {
      if (Tvr_GrBasic* old = LastHoverControl()) old->MouseLeave();
    } catch (...) {
      WriteCaughtErrorLog("mouse leave");
    }
    try {
      if (Tvr_GrBasic* now = HoverControl()) now->MouseEnter();
    } catch (...) {
      WriteCaughtErrorLog("mouse enter");
    }
  }
  FLastHover = FHoverObject;
  FHoverObject = nullptr;
}

void Tvr_MenuHandler::PaintAll() {
  ++FPaintSerial;
  for (int32_t i = 0; i < FForms.Count(); ++i)
    if (Tvr_GrBasic* form = FForms.Get(i)) form->Paint(*this);

  if (vr_NoteForm) vr_NoteForm->PaintTicker();

  Tvr_GrBasic* hover = HoverControl();
  bool holding = vr_Cursor && vr_Cursor->Holding != 0;
  if (!FOpenPopup && vr_NowTime - FHoverTime > kHintDelayMs && !holding && hover && hover->ShowHint) hover->DrawHint();

  if (FDragSource && FDragSource->IsItemDragSource())
    WidgetCanvas().DrawItemIcon(FMouseX - 18, FMouseY - 18, FDraggedItem, true);
  FDraggedItem = 0;
}

void Tvr_MenuHandler::ForgetControl(Tvr_GrBasic* Control) {
  if (!Control) return;
  while (true) {
    int32_t index = FForms.IndexOf(Control);
    if (index < 0) break;
    FForms.Delete(index);
    --FFormCount;
  }
  Drop(FShowQueue, Control);
  Drop(FHideQueue, Control);
  Drop(FFreeQueue, Control);
  Drop(FModalReturns, Control);
  if (FProcessing) std::replace(FProcessing->begin(), FProcessing->end(), Control, static_cast<Tvr_GrBasic*>(nullptr));
  if (FOpenPopup == Control) FOpenPopup = nullptr;
  if (FOpenScrollPopupControl == Control) {
    FOpenScrollPopup = nullptr;
    FOpenScrollPopupControl = nullptr;
  }
  if (FFocus == Control) FFocus = nullptr;
  EndModalOf(Control);
  if (FDragSource == Control) FDragSource = nullptr;
  void* object = static_cast<void*>(Control);
  if (FHoverObject == object) FHoverObject = nullptr;
  if (FLastHover == object) FLastHover = nullptr;
}
