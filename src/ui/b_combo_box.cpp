/*
 * Ties an editor, a button and a pop-up list together. The editor holds the value and the list
 * holds the entries, so SetText changes the text without touching the selection. The button opens
 * or hides the list, and a pick is copied back into the editor. Editor and button use the window's
 * coordinates, the list uses screen coordinates, and MoveBy bridges the two.
 */
#include "ui/b_combo_box.h"

#include "ui/b_select_form.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

TB_ComboBox::TB_ComboBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Tvr_GrBasic* host = AParent;
  // Hung on the window, not on the combo box, so MoveBy and SetShown have to handle the button and
  // the editor one by one.
  DropButton = new Tvr_Button(host);
  Edit = new Tvr_Editor(host);
  Edit->SetBounds(5, 0, 150, 32);
  Edit->SetFontColor(0xFFE0);
  Edit->SetMaxLength(16);
  Edit->CaretPicture = WidgetCanvas().PictureId("crt007");
  Edit->Picture = WidgetCanvas().PictureId("yes003");
  DropButton->SetBounds(136, 6, 17, 20);
  DropButton->Picture = WidgetCanvas().PictureId("ivt005");
  DropButton->OnClick = [this] { DropDownClick(); };
  OwnedList = std::make_unique<TB_SelectForm>();
  List = OwnedList.get();
  if (MenuHandler) MenuHandler->RegisterForm(List);
  List->SetLeft(0);
  List->SetTop(32);
  // An owner may replace this handler and then has to copy the text itself.
  List->OnSelect = [this] { ListSelect(); };
}

TB_ComboBox::~TB_ComboBox() {
  if (List->Visible) List->SetVisible(false);
  // Destroying the list makes the window manager forget it.
}

void TB_ComboBox::AddItem(const std::string& Text) {
  List->AddItem(Text);
}
void TB_ComboBox::Clear() {
  List->Clear();
}
std::string TB_ComboBox::GetItem(int32_t Index) const {
  return List->GetItem(Index);
}
int32_t TB_ComboBox::IndexOf(const std::string& Text) const {
  return List->IndexOf(Text);
}
std::string TB_ComboBox::GetText() const {
  return Edit->Text;
}
void TB_ComboBox::SetText(const std::string& Text) {
  Edit->SetText(Text);
}

void TB_ComboBox::MoveBy(int32_t DX, int32_t DY) {
  DropButton->SetLeft(DropButton->Left + DX);
  DropButton->SetTop(DropButton->Top + DY);
  Edit->SetLeft(Edit->Left + DX);
  Edit->SetTop(Edit->Top + DY);
  // With the window at (300, 170), MoveBy(50, 70) takes the button from (136, 6) to (186, 76) and
  // the list from (0, 32) to (350, 272).
  const int32_t px = Parent ? Parent->Left : 0;
  const int32_t py = Parent ? Parent->Top : 0;
  List->SetLeft(List->Left + DX + px);
  List->SetTop(List->Top + DY + py);
}

void TB_ComboBox::SetShown(uint8_t Flag) {
  Shown = Flag;
  DropButton->SetVisible(Flag != 0);
  Edit->SetVisible(Flag != 0);
  // Showing the combo box again does not reopen the list.
  if (!Flag && List->Visible && MenuHandler) MenuHandler->QueueHide(List);
}

void TB_ComboBox::DropDownClick() {
  if (List->Visible) {
    if (MenuHandler) MenuHandler->QueueHide(List);
    return;
  }
  // These are the combo box's own Left and Top, which MoveBy leaves unchanged.
  List->PopupAt(Left, Top);
}

void TB_ComboBox::ListSelect() {
  Edit->SetText(List->SelectedText);
}

void TB_ComboBox::Paint(Tvr_MenuHandler& Manager) {
  if (List->Visible) List->Paint(Manager);
}
