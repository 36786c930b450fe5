/*
 * Shows a modal list of authorised names with one button for authorising another person. The
 * button refuses with a notice while the own man is in a group; otherwise it switches the cursor
 * to picking a target. Either way the window closes at once, and the pick is handled later by
 * vr_HighLevelSkill. Draw lists what FNames holds, and Close empties it.
 */
#include "features/professions/permit_worker_form.h"

#include "features/professions/high_level_skill.h"
#include "features/professions/profession_window.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

Ttolv_PermitWorkerForm::Ttolv_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  SetBorder(8);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("add003");
  auto* authorise = MakeChild<Tvr_Button>(this);
  authorise->Picture = c.PictureId(IsSimplifiedChinese(false) ? "home03s" : "home03");
  authorise->SetBounds(88, 158, 48, 20);
  authorise->OnClick = [this] { Authorise(); };
  auto* close = MakeChild<Tvr_Button>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(205, 0, 16, 16);
  close->OnClick = [this] { Close(); };
}

Ttolv_PermitWorkerForm::~Ttolv_PermitWorkerForm() {
  if (vr_PermitWorkerForm == this) vr_PermitWorkerForm = nullptr;
}

void Ttolv_PermitWorkerForm::ShowModal() {
  ShowProfessionModal(this);
}

void Ttolv_PermitWorkerForm::Authorise() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // In a group: a travelling group of his own, not the id a disbanded one
  // leaves.
  if (own && own->FGroup) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("组队中 无法授权"), 0);
  } else if (vr_Cursor) {
    vr_Cursor->SetKind(6);
    // The callback captures nothing because this window is already closed when the target is
    // picked; it looks up vr_HighLevelSkill only at that moment.
    vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
      if (vr_HighLevelSkill) vr_HighLevelSkill->WorkerPicked();
    });
  }
  Close();
}

void Ttolv_PermitWorkerForm::Close() {
  // The names are cleared while the window is certain to exist, before the closing call.
  FNames.clear();
  CloseProfessionWindow(vr_PermitWorkerForm, this);
}

void Ttolv_PermitWorkerForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 63, Top + 22, 0, 31, 0, 140, 16, GBK("资源区授权人员"), true);
  // Rows are 33 pixels apart, and the width allows 9 pixels per byte: an 8-byte name gets 72.
  for (size_t i = 0; i < FNames.size(); ++i)
    c.DrawText(0, Left + 30, Top + 50 + 33 * static_cast<int32_t>(i), 0, 2113, 0,
               9 * static_cast<int32_t>(FNames[i].size()), 16, FNames[i], true);
}

void Ttolv_PermitWorkerForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
