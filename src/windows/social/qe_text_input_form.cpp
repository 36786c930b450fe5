/*
 * Asks the player for a name and hands the outcome to a single callback. Ask resets the box and
 * stores the callback; OkClick and CancelClick both close up and end in Answer, which fires it,
 * while DropQuestion throws it away unanswered. DropDownClick fills a separate list form with
 * friends or organisations according to FKind. A line chosen there comes back through NamePicked,
 * which writes the box and may also hold the line in FRawName for OkClick.
 */
#include "windows/social/qe_text_input_form.h"

#include <utility>

#include "base/file_log.h"
#include "features/family/marn_name_lists.h"
#include "features/family/marn_stop_listen.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_air_light_list.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

Tqe_TextInputForm* vr_QeTextInputForm = nullptr;

namespace name_entry_detail {

// Ids up to this one belong to the game's own characters, never to a friend.
constexpr int32_t kNameEntryLastReservedId = 300;
constexpr int32_t kNameListRows = 16;

// Strips blanks and tabs from both ends only; a string of nothing else becomes empty. Working by
// bytes does not cut a GBK character, as its second byte is never below 0x40.
std::string NameEntryTrim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

}  // namespace name_entry_detail

Tqe_TextInputForm::Tqe_TextInputForm() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(300, 200, 194, 195);
  SetBorder(8);
  LoadFrame3();
  Picture = canvas.PictureId("add001");
  Visible = 0;
  FOkButton = MakeChild<Tvr_ModalButton>(this);
  FOkButton->Picture = canvas.PictureId("yes001");
  FOkButton->SetBounds(30, 149, 48, 20);
  FOkButton->SetFontColor(0xFFE0);
  FOkButton->OnClick = [this] { OkClick(); };
  FCancelButton = MakeChild<Tvr_ModalButton>(this);
  FCancelButton->Picture = canvas.PictureId("yes002");
  FCancelButton->SetBounds(112, 149, 48, 20);
  FCancelButton->SetFontColor(0xFFE0);
  FCancelButton->OnClick = [this] { CancelClick(); };
  FEdit = MakeChild<Tvr_Editor>(this);
  FEdit->Picture = canvas.PictureId("yes003");
  FEdit->CaretPicture = canvas.PictureId("crt007");
  FEdit->SetFontColor(0xFFE0);
  FEdit->SetBounds(20, 107, 140, 32);
  FEdit->SetMaxLength(kNameRoom);
  // Enter answers as the OK button does, hiding the dialog with it.
  FEdit->OnEnter = [this](uint16_t&, TShiftState) {
    OkClick();
    if (MenuHandler) MenuHandler->QueueHide(this);
  };
  FDropButton = MakeChild<Tvr_Button>(this);
  FDropButton->Picture = canvas.PictureId("lvr006");
  FDropButton->SetBounds(161, 114, 16, 20);
  FDropButton->OnClick = [this] { DropDownClick(); };
}

Tqe_TextInputForm::~Tqe_TextInputForm() {
  if (FList) {
    // The list is registered as a form of its own, so it is taken out of the handler before it is
    // deleted; otherwise the handler would keep a pointer to freed memory.
    if (MenuHandler) MenuHandler->UnregisterForm(FList);
    delete FList;
    FList = nullptr;
  }
}

// A question still open is replaced without its callback being called. The list, box and OK button
// are put back to their starting state because the same dialog serves one question after another.
void Tqe_TextInputForm::Ask(const std::string& Prompt, uint8_t Kind, TNameEvent OnResult) {
  FListOpen = 0;
  if (FList) {
    FList->FSelected = 0;
    FList->FTopLine = 0;
    FList->FThumb->Top = FList->Layout().TravelMin;
  }
  FEdit->SetAlignment(0);
  FEdit->SetNumberMode(0);
  FEdit->Clear();
  if (MenuHandler) {
    MenuHandler->SetFocus(FEdit);
    MenuHandler->SetModal(true, this);
  }
  FOnResult = std::move(OnResult);
  FPrompt = Prompt;
  const auto length = static_cast<int32_t>(Prompt.size());
  // Centres short prompts: each byte missing from 20 shifts the text by 4 pixels, half of the 8
  // that Draw allows for a byte. A prompt of 12 bytes starts at 18 + 4 * 8 = 50, and one of 20 or
  // more at 18.
  FPromptX = length < kPromptReference ? 18 + 4 * (kPromptReference - length) : 18;
  FPromptY = 24;
  FOkButton->Frame = 0;
  FOkButton->PressTime = 0;
  FEdit->SetLeft(12);
  FDropButton->Visible = 1;
  FKind = Kind;
}

void Tqe_TextInputForm::Answer(bool Ok, const std::string& Text) {
  // The asker may ask again from its answer: the handler is taken first.
  TNameEvent handler = std::move(FOnResult);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand; a second
  // Answer then calls nothing.
  FOnResult = nullptr;
  if (handler) handler(Ok, Text);
}

void Tqe_TextInputForm::OkClick() {
  // Modality is given up and the list closed before Answer, since the callback may call Ask, which
  // makes the dialog modal again.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  std::string result = FEdit->Text;
  // In simplified Chinese mode a picked line answers in its stored form instead of the box text,
  // and is used up so that it cannot answer a later question.
  if (IsSimplifiedChinese(false) && !FRawName.empty()) {
    result = FRawName;
    FRawName.clear();
  }
  if (FList && MenuHandler) MenuHandler->QueueHide(FList);
  FListOpen = 0;
  Answer(true, result);
}

void Tqe_TextInputForm::DropQuestion() {
  // These fields are reset ahead of the handler check, so the question is gone even when there is
  // no handler to hide the forms.
  FOnResult = nullptr;
  FRawName.clear();
  FListOpen = 0;
  if (!MenuHandler) return;
  if (FList) MenuHandler->SetFormVisible(FList, false);
  MenuHandler->SetFormVisible(this, false);
}

void Tqe_TextInputForm::CancelClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  FRawName.clear();
  if (FList && MenuHandler) MenuHandler->QueueHide(FList);
  FListOpen = 0;
  Answer(false, std::string());
}

void Tqe_TextInputForm::NamePicked(const std::string& Line) {
  FRawName.clear();
  FEdit->SetText(Line);
  FListOpen = 0;
  // In the other mode FRawName stays empty, and OkClick then returns the text of the box.
  if (IsSimplifiedChinese(false)) FRawName = Line;
}

void Tqe_TextInputForm::DropDownClick() {
  const bool wasOpen = FListOpen != 0;
  FListOpen = wasOpen ? 0 : 1;
  if (wasOpen) {
    if (FList) FList->CloseList();
    return;
  }
  if (!FList) {
    FList = new Tqe_AirLightList("add007");
    // Shown by its opening only: a friends file that cannot be read leaves it shut.
    FList->Visible = 0;
    if (MenuHandler) MenuHandler->RegisterForm(FList);
  }
  // Placed anew at each opening, so the list appears beside the dialog wherever that now stands.
  FList->Left = Left + 200;
  FList->Top = Top - 100;
  FList->FMaxRows = name_entry_detail::kNameListRows;
  if (FKind == kOrganisations) {
    LoadOrganisations();
  } else if (FKind == kFriends) {
    if (!vr_StopListen) {
      vr_StopListen = new TMarn_StopListen();
      if (MenuHandler) MenuHandler->RegisterForm(vr_StopListen);
    }
    vr_StopListen->ShowList(2);
    if (MenuHandler) MenuHandler->QueueHide(vr_StopListen);
    if (!LoadFriends()) return;
    // The second column carries the online mark that OfferFriend adds.
    FList->FShowSecond = 1;
  }
  FList->ShowList(Tqe_AirLightList::kNamePick);
}

void Tqe_TextInputForm::LoadOrganisations() {
  // Emptied before the manager is checked, so without one the list shows no lines left from an
  // earlier kind.
  FList->ClearLines();
  if (!vr_OrgManager) return;
  for (int32_t slot = 0; slot < Tvr_OrgManager::kCapacity; ++slot)
    if (const Tvr_Organization* org = vr_OrgManager->OrgAt(slot)) FList->AddLine(org->FName);
}

// A name has three outcomes: unknown to the player manager it is listed plain, known with an id
// above 300 it is listed with the online mark, and known with a lower id it is left out. Id 300 is
// thus dropped and 301 marked.
void Tqe_TextInputForm::OfferFriend(const std::string& Name) {
  const Tvr_Player* player =
      vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) {
    FList->AddLine(Name);
  } else if (player->FId > name_entry_detail::kNameEntryLastReservedId) {
    FList->AddLine(Name, GBK("[上线中]"));
  }
}

// The text file is consulted only when the binary one does not exist. Having neither file is no
// failure and gives an empty list, and an unreadable text file shows a notice but still returns
// true; only a broken binary file returns false.
bool Tqe_TextInputForm::LoadFriends() {
  using namespace name_entry_detail;
  FList->ClearLines();
  // The name comes from the own numeric id alone, never from received text.
  const int32_t ownId = vr_Role1 ? vr_Role1->FMyId : 0;
  const std::string folder = name_lists::ListFolder();
  const std::string binary = folder + name_lists::FriendFileName(ownId);
  if (platform::PathExists(binary)) {
    std::string bytes;
    bool whole = false;
    const bool read = platform::ReadFile(binary, bytes);
    // Names are added before it is known whether the file was whole. On failure they stay in the
    // list, but DropDownClick returns before showing it.
    for (const TMarn_FriendRd& r : name_lists::ParseFriendFile(bytes, &whole))
      if (r.NameLength >= 1 && r.NameLength <= name_lists::kNameRoom) OfferFriend(r.Name);
    if (!read || !whole) {
      WriteErrorLog("name list: the friends file could not be read whole");
      return false;
    }
    return true;
  }
  const std::string text = folder + name_lists::FriendTextFileName(ownId);
  if (!platform::PathExists(text)) return true;
  std::string bytes;
  if (!platform::ReadFile(text, bytes)) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("读档不完整"), 0);
    return true;
  }
  for (const std::string& line : name_lists::SplitLines(bytes)) {
    // The limit is measured on the raw line, blanks included; the trimmed name is tested again
    // because a line of blanks ends up empty.
    if (line.empty() || line.size() > name_lists::kNameRoom) continue;
    const std::string name = NameEntryTrim(line);
    if (!name.empty()) OfferFriend(name);
  }
  return true;
}

void Tqe_TextInputForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + FPromptX, Top + FPromptY, 0, 0x0841, 0, kPromptReference * 8, 18, FPrompt, true);
}

void Tqe_TextInputForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
