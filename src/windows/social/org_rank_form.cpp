/*
 * Collects a name and a value in two editors and hands them to the opener as one string. One form
 * serves two modes: SetMode picks the layout, the value's length limit and the OK handler, and
 * Open then clears the editors, takes focus and modality and stores the callback. SetMode has to
 * run before OK can do anything, as the constructor gives that button no handler. Confirm and
 * CancelClick both end the modality, take the callback out of the form, close through Finish and
 * only then call it.
 */
#include "windows/social/org_rank_form.h"

#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"
#include "windows/social/rank_pop.h"

namespace org_rank_form_detail {

struct TModeLayout {
  const char* Background;
  int32_t ValueLimit;
  int32_t OkLeft;
  int32_t CancelLeft;
};
constexpr TModeLayout kTitleLayout{"org013", Tvr_OrgRankForm::kTitleLimit, 117, 186};
constexpr TModeLayout kRankLayout{"org012", 1, 137, 206};

}  // namespace org_rank_form_detail

Tvr_OrgRankForm::Tvr_OrgRankForm() {
  SetBounds(200, 230, 300, 450);
  SetBorder(0);
  FNameEditor = MakeChild<Tvr_Editor>(this);
  FValueEditor = MakeChild<Tvr_Editor>(this);
  FOkButton = MakeChild<Tvr_ModalButton>(this);
  FOkButton->Picture = org_windows::PairPicture("org007");
  FOkButton->SetBounds(331, 326, 48, 20);
  FCancelButton = MakeChild<Tvr_ModalButton>(this);
  FCancelButton->Picture = org_windows::PairPicture("org008");
  FCancelButton->SetBounds(400, 326, 48, 20);
  FCancelButton->OnClick = [this] { CancelClick(); };
  // The pop-up is registered as a form of its own and not made with MakeChild, so the destructor
  // has to unregister and delete it.
  FRankPop = new Tvr_RankPop();
  if (MenuHandler) MenuHandler->RegisterForm(FRankPop);
}

Tvr_OrgRankForm::~Tvr_OrgRankForm() {
  if (vr_OrgRankForm == this) vr_OrgRankForm = nullptr;
  // Unregistered before the delete, so that the handler does not keep a pointer to a freed form.
  if (MenuHandler) MenuHandler->UnregisterForm(FRankPop);
  delete FRankPop;
}

void Tvr_OrgRankForm::SetMode(uint8_t Mode) {
  FMode = Mode;
  SetBounds(220, 180, 352, 160);
  const int32_t caret = WidgetCanvas().PictureId("crt002");
  for (Tvr_Editor* editor : {FNameEditor, FValueEditor}) {
    editor->SetFontColor(widget_colour::kWhite);
    editor->CaretPicture = caret;
  }
  FNameEditor->SetBounds(39, 81, 147, 17);
  FNameEditor->SetMaxLength(kNameLimit);
  FNameEditor->OnEnter = [this](uint16_t&, TShiftState) { NameEntered(); };
  FValueEditor->SetBounds(226, 81, 87, 17);
  // Mode 2 takes the rank layout, whose limit of 1 admits a single digit; every other value falls
  // to the title layout.
  const org_rank_form_detail::TModeLayout& layout =
      Mode == 2 ? org_rank_form_detail::kRankLayout : org_rank_form_detail::kTitleLayout;
  Picture = org_windows::PairPicture(layout.Background);
  FValueEditor->SetMaxLength(layout.ValueLimit);
  FOkButton->SetBounds(layout.OkLeft, 117, 48, 20);
  FCancelButton->SetBounds(layout.CancelLeft, 117, 48, 20);
  if (Mode == 2) {
    FOkButton->OnClick = [this] { RankOkClick(); };
    // Made once and kept, so setting mode 2 again does not add a second button.
    if (!FRankButton) {
      FRankButton = MakeChild<Tvr_Button>(this);
      FRankButton->Picture = WidgetCanvas().PictureId("org010");
      FRankButton->SetBounds(320, 80, 16, 20);
      FRankButton->OnClick = [this] { RankListClick(); };
    }
  } else {
    FOkButton->OnClick = [this] { TitleOkClick(); };
  }
}

void Tvr_OrgRankForm::Open(org_windows::TOrgAnswer Callback) {
  for (Tvr_Editor* editor : {FNameEditor, FValueEditor}) {
    editor->SetAlignment(0);
    editor->SetNumberMode(0);
    editor->Clear();
  }
  if (MenuHandler) {
    MenuHandler->SetFocus(FNameEditor);
    MenuHandler->SetModal(true, this);
  }
  FCallback = std::move(Callback);
}

void Tvr_OrgRankForm::NameEntered() {
  if (FNameEditor->Focused && MenuHandler) MenuHandler->SetFocus(FValueEditor);
}

std::string Tvr_OrgRankForm::JoinText(const std::string& Name, const std::string& Value) {
  const std::string name = TrimBlanks(Name);
  // The length is that of the trimmed name in bytes. It lets a reader find where the name ends,
  // since the value follows with no separator: "Li" and "5" give "2@#@Li5".
  return std::to_string(name.size()) + "@#@" + name + TrimBlanks(Value);
}

void Tvr_OrgRankForm::Confirm() {
  // The text is built while the editors are still there; after Finish only local copies are used.
  const std::string text = JoinText(FNameEditor->Text, FValueEditor->Text);
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The window is gone before the answer's notices appear.
  org_windows::TOrgAnswer callback = std::move(FCallback);
  Finish();
  if (callback) callback(true, text);
}

void Tvr_OrgRankForm::CancelClick() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  org_windows::TOrgAnswer callback = std::move(FCallback);
  Finish();
  if (callback) callback(false, std::string());
}

void Tvr_OrgRankForm::Finish() {
  // An open rank list is closed first, so it does not stay on the screen without its form.
  if (MenuHandler && MenuHandler->FOpenPopup == FRankPop) MenuHandler->OpenPopup(nullptr);
  org_windows::CloseOrgWindow(this);
  if (vr_OrgRankForm == this) vr_OrgRankForm = nullptr;
}

void Tvr_OrgRankForm::RankListClick() {
  FRankPop->PopupAt(0, 0);
}

void Tvr_OrgRankForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}
