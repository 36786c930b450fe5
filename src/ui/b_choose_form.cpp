/*
 * Runs the modal choice dialog from creation to its answer. A caller takes the dialog from
 * EnsureCreated, calls Open, then adds entries or calls SetupMode; Open has to come first because
 * it clears the entries and hides the optional controls. OK and Cancel both pass through Answer,
 * which reports to OnResult and then closes. Close empties vr_ChooseForm, so the next
 * EnsureCreated builds a new dialog with the starting layout that the relative moves in SetupMode
 * count on.
 */
#include "ui/b_choose_form.h"

#include "platform/code_page.h"
#include "ui/b_combo_box.h"
#include "ui/b_image.h"
#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

TB_ChooseForm* vr_ChooseForm = nullptr;

TB_ChooseForm::TB_ChooseForm() {
  SetBounds(300, 170, 254, 240);
  Picture = WidgetCanvas().PictureId("ash002");
  Combo = new TB_ComboBox(this);
  TitleLabel = new Tvr_Label(this);
  OkButton = new Tvr_Button(this);
  CancelButton = new Tvr_Button(this);
  NameEdit = new Tvr_Editor(this);
  NameLabel = new Tvr_Label(this);
  NoteLabel = new Tvr_Label(this);
  // Has to follow SetBounds: MoveBy adds the window's position to that of the list.
  Combo->MoveBy(50, 70);
  TitleLabel->SetBackColor(0);
  TitleLabel->SetFontColor(31);
  OkButton->SetBounds(50, 149, 48, 20);
  OkButton->Picture = WidgetCanvas().PictureId("yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->SetBounds(150, 149, 48, 20);
  CancelButton->Picture = WidgetCanvas().PictureId("yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  NameEdit->SetFontColor(0xFFE0);
  NameEdit->SetMaxLength(16);
  NameEdit->CaretPicture = WidgetCanvas().PictureId("crt007");
  NameEdit->Picture = WidgetCanvas().PictureId("yes003");
  NameEdit->SetVisible(false);
  NoteLabel->SetBackColor(31);
  NoteLabel->SetFontColor(0xF800);
  NameLabel->SetBackColor(0);
  NameLabel->SetFontColor(31);
}

TB_ChooseForm* TB_ChooseForm::EnsureCreated() {
  if (vr_ChooseForm == nullptr) {
    vr_ChooseForm = new TB_ChooseForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ChooseForm);
  }
  return vr_ChooseForm;
}

void TB_ChooseForm::Open(const std::string& Title, TResultEvent Handler) {
  Combo->Clear();
  OnResult = std::move(Handler);
  TitleLabel->SetCaption(Title.empty() ? std::string() : GBK("《") + Title + GBK("》"));
  // Eight pixels per byte, plus 32 for the two brackets of two bytes each. A title of 10 bytes
  // gives 112, centred at (254 - 112) / 2 = 71.
  const int32_t w = 8 * static_cast<int32_t>(Title.size()) + 32;
  TitleLabel->SetAutoSize(false);
  TitleLabel->SetBounds((Width - w) / 2, 25, w, 20);
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, true);
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  NameEdit->SetVisible(false);
  NoteLabel->SetVisible(false);
  NameLabel->SetVisible(false);
}

void TB_ChooseForm::AddEntry(const std::string& Text) {
  Combo->AddItem(Text);
}

void TB_ChooseForm::SetupMode(uint8_t Kind, TPickEvent Handler) {
  OnPick = std::move(Handler);
  TB_SelectForm* list = Combo->List;
  // Takes the place of the combo box's own handler, so ListPick has to copy the picked text into
  // the edit box itself.
  list->OnSelect = [this] { ListPick(); };
  for (const std::string& hold : {GBK("材1舱"), GBK("材2舱"), GBK("材3舱"), GBK("材4舱"), GBK("材5舱")})
    Combo->AddItem(hold);
  TitleLabel->SetTop(5);
  NameLabel->SetCaption(GBK("纪录名称"));
  NameLabel->SetVisible(true);
  // The second MoveBy adds the window's position to the list once more, so the list is then placed
  // outright in screen coordinates. With the window at (300, 170), kind 1 puts it at (350, 230).
  auto placeList = [&](int32_t dy) {
    list->SetLeft(Left + 50);
    list->SetTop(Top + dy);
    list->SetHeight(120);
    list->SetListHeight(106);
    // A list this short has no room to drag its thumb.
    list->Thumb->OnMouseDown = nullptr;
    list->Thumb->OnMouseUp = nullptr;
  };
  // Another kind gets the hold names and the name label, but the combo box and the list stay where
  // they are.
  if (Kind == 1) {
    Combo->MoveBy(0, -10);
    placeList(60);
    NameLabel->SetBounds(95, 103, 256, 24);
    NameEdit->SetBounds(55, 125, 150, 32);
    NameEdit->SetVisible(true);
    list->SelectIndex(0);
  } else if (Kind == 2) {
    Combo->MoveBy(0, 50);
    placeList(120);
    NameLabel->SetBounds(95, 63, 256, 24);
    NoteLabel->SetBounds(57, 90, 150, 32);
    NoteLabel->SetVisible(true);
    list->SelectIndex(0);
  }
  OkButton->SetBounds(50, 179, 48, 20);
  CancelButton->SetBounds(150, 179, 48, 20);
  // The title ends at 5 + 30 = 35, below the 25 that Open gave it.
  TitleLabel->SetTop(TitleLabel->Top + 30);
}

void TB_ChooseForm::ListPick() {
  TB_SelectForm* list = Combo->List;
  // The hold names are the client's own GBK texts: no code conversion applies.
  if (list->SelectedIndex != -1) Combo->SetText(list->SelectedText);
  // Also called with -1, when nothing is selected.
  if (OnPick) OnPick(list->SelectedIndex);
}

void TB_ChooseForm::Answer(uint8_t IsOk) {
  // Looked up from the text in the edit box, not from the list's selection, and for Cancel as
  // well. The handler runs while the dialog still exists and is still registered as the global
  // one.
  ResultIndex = Combo->IndexOf(Combo->GetText());
  if (OnResult) OnResult(IsOk, ResultIndex);
  Close();
}

void TB_ChooseForm::OkClick() {
  Answer(1);
}
void TB_ChooseForm::CancelClick() {
  Answer(0);
}

void TB_ChooseForm::Close() {
  // Emptied before the queued freeing, so that EnsureCreated cannot hand out a dialog that is
  // about to go.
  if (vr_ChooseForm == this) vr_ChooseForm = nullptr;
  if (MenuHandler == nullptr) return;
  // The answer may have opened a modal window of its own (the lottery's
  // prize exchange): only a modality the dialog still holds ends here.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->SetFormVisible(this, false);
  // Queued because Close runs inside the click handler of one of the dialog's own buttons, which
  // has to return first.
  MenuHandler->QueueFree(this);
}

void TB_ChooseForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TB_ChooseForm::Paint(Tvr_MenuHandler& Manager) {
  // The background comes first, or it would cover what the base Paint draws.
  Draw();
  if (GetBoundsRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
