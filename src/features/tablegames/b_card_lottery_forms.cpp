#include "features/tablegames/b_card_lottery_forms.h"

#include "app/stage_ctrl.h"
#include "base/call_record.h"
#include "features/tablegames/b_num_gift_form.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

const std::array<std::string, 22> LotteryCharacterNames{};

const std::string& LotteryCharacterName(int32_t Number) {
  static const std::string none;
  return Number >= 1 && Number <= 22 ? LotteryCharacterNames[static_cast<size_t>(Number - 1)] : none;
}

namespace {

template <class T>
T& MadeOnce(T*& Global) {
  if (!Global) {
    Global = new T();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

// Whole 3-byte entries: character 1..22 and a uint16 count.
template <class F>
void ForEachCount(const std::string& Entries, F&& Apply) {
  for (size_t at = 0; at + 3 <= Entries.size(); at += 3) {
    const int32_t number = static_cast<uint8_t>(Entries[at]);
    const int32_t count = static_cast<uint8_t>(Entries[at + 1]) | static_cast<uint8_t>(Entries[at + 2]) << 8;
    vd::CheckIndex(number, 1, 22);
    Apply(static_cast<size_t>(number - 1), count);
  }
}

}  // namespace

void TB_CardLotteryWindow::ShowWindow() {
  ++FShowCount;
  Visible = 1;
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TB_CardLotteryWindow::Release() {
  Visible = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueFree(this);
  } else {
    delete this;
  }
}

TB_ChangeGiftForm& TB_ChangeGiftForm::EnsureCreated() {
  return MadeOnce(vr_ChangeGiftForm);
}

void TB_ChangeGiftForm::SetCounts(const std::string& Entries) {
  FCounts.fill(0);
  ForEachCount(Entries, [this](size_t i, int32_t count) { FCounts[i] = count; });
}

void TB_ChangeGiftForm::AddOne(int32_t Number) {
  vd::CheckIndex(Number, 1, 22);
  ++FCounts[static_cast<size_t>(Number - 1)];
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("储值成功，您得到一个「") + LotteryCharacterName(Number) + GBK("」"), 0);
}

TB_ChangeWordForm& TB_ChangeWordForm::EnsureCreated() {
  return MadeOnce(vr_ChangeWordForm);
}

void TB_ChangeWordForm::SetOwnCounts(const std::string& Entries) {
  FOwnCounts.fill(0);
  ForEachCount(Entries, [this](size_t i, int32_t count) { FOwnCounts[i] = count; });
}

void TB_ChangeWordForm::SetPartner(int32_t ManId) {
  if (!vr_Mans) return;
  if (const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(ManId))) FPartnerName = man->GetName();
}

void TB_ChangeWordForm::ResetList(int32_t List) {
  vd::CheckIndex(List, 0, 1);
  for (int32_t n = 1; n <= 22; ++n)
    FLines[static_cast<size_t>(List)][static_cast<size_t>(n - 1)] = LotteryCharacterName(n) + "x 0";
}

void TB_ChangeWordForm::SetOtherCount(int32_t Number, int32_t Count) {
  vd::CheckIndex(Number, 1, 22);
  FLines[1][static_cast<size_t>(Number - 1)] = LotteryCharacterName(Number) + "x " + std::to_string(Count);
}

void TB_ChangeWordForm::MarkConfirm(int32_t Side) {
  vd::CheckIndex(Side, 0, 1);
  FConfirmed[static_cast<size_t>(Side)] = 1;
}

void TB_ChangeWordForm::MarkSecondConfirm(int32_t Side) {
  vd::CheckIndex(Side, 0, 1);
  FSecondConfirmed[static_cast<size_t>(Side)] = 1;
}

void TB_ChangeWordForm::SetMoney(int32_t Side, int32_t Value) {
  vd::CheckIndex(Side, 0, 1);
  FMoney[static_cast<size_t>(Side)] = Value;
}

void TB_ChangeWordForm::Close() {
  if (vr_ChangeWordForm == this) vr_ChangeWordForm = nullptr;
  if (vr_StageCtrl) vr_StageCtrl->FCardExchange = 0;
  Release();
}

TB_ChooseWordForm& TB_ChooseWordForm::EnsureShown() {
  TB_ChooseWordForm& form = MadeOnce(vr_ChooseWordForm);
  form.ShowWindow();
  return form;
}

void TB_DataForm::ShowResults(int32_t Draw, int32_t Kind, const std::string& Data, int32_t D) {
  FResults.push_back(std::to_string(Draw) + " " + std::to_string(Kind) + " " + std::to_string(D) + " " +
                     std::to_string(Data.size()));
}

TB_LotteryAnim& TB_LotteryAnim::Recreate() {
  if (vr_LotteryAnim) {
    TB_LotteryAnim* old = vr_LotteryAnim;
    vr_LotteryAnim = nullptr;
    old->Release();
  }
  MadeOnce(vr_DataForm);
  return MadeOnce(vr_LotteryAnim);
}

void TB_LotteryAnim::Start(int32_t Draw, const std::array<int32_t, 7>& Numbers) {
  FDraw = Draw;
  FNumbers = Numbers;
  ++FStartCount;
}

// -- The number lottery's prize window ---------------------------------

TB_Num_Gift_Form& TB_Num_Gift_Form::EnsureCreated() {
  return MadeOnce(vr_NumGiftForm);
}

void TB_Num_Gift_Form::CloseAndFree() {
  TB_Num_Gift_Form* form = vr_NumGiftForm;
  if (!form) return;
  vr_NumGiftForm = nullptr;
  // An NPC command that opened the window waits for it to close.
  if (form->Visible) form->Close();
  if (MenuHandler) {
    MenuHandler->SetModal(false, form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

void TB_Num_Gift_Form::LoadGroups(int32_t A, int32_t B, const std::string& Data) {
  vd::RecordCall(FCalls,
                 "LoadGroups " + std::to_string(A) + " " + std::to_string(B) + " " + std::to_string(Data.size()));
}

void TB_Num_Gift_Form::LoadPrizeList(int32_t A, const std::string& Data) {
  vd::RecordCall(FCalls, "LoadPrizeList " + std::to_string(A) + " " + std::to_string(Data.size()));
}

void TB_Num_Gift_Form::ShowResults(int32_t Draw, int32_t Kind, const std::string& Data, int32_t D) {
  vd::RecordCall(FCalls, "ShowResults " + std::to_string(Draw) + " " + std::to_string(Kind) + " " + std::to_string(D) +
                             " " + std::to_string(Data.size()));
}
