#include "ui/note_form.h"

Tvr_NoteForm* vr_NoteForm = nullptr;

void Tvr_NoteForm::ShowNotice(const std::string& text, int32_t colourIndex) {
  FNotices.push_back({text, colourIndex});
}

void Tvr_NoteForm::AddLine(const std::string& text, uint8_t kind, uint8_t linkFlag, int32_t tag) {
  FLines.push_back({text, kind, linkFlag, tag});
}
