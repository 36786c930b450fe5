// The Q-pet window's commands: feeding, scolding, punishing, abandoning and
// renaming the pet, and the windows it opens (skills, growth points, pet
// bank) and the timed outing. Refusals are notices or message boxes; nothing
// is sent then.
#include <array>
#include <initializer_list>
#include <string>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/qe_pet_point_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace pet_commands {

// The kinds a feed item suits (none listed: every kind).
struct TFeedRule {
  uint16_t Item;
  // Filled from the front, with 0 for unused places. FeedSuits takes a 0 in the first place as
  // "every kind", so a kind entered only in a later place would be ignored.
  std::array<int32_t, 3> Kinds;
};
// Each id from kFirstFeed to kLastFeed has its row. An id without one suits no kind, so widening
// that range needs a new row here as well.
constexpr TFeedRule kFeedRules[] = {
    {54001, {0, 0, 0}},         {54002, {52002, 52009, 0}}, {54003, {52003, 0, 0}},
    {54004, {52004, 0, 0}},     {54005, {52005, 52013, 0}}, {54006, {52006, 52010, 52012}},
    {54007, {52007, 0, 0}},     {54008, {52001, 0, 0}},     {54009, {0, 0, 0}},
    {54010, {0, 0, 0}},         {54011, {0, 0, 0}},         {54012, {52011, 0, 0}},
    {54013, {0, 0, 0}},         {54014, {52015, 0, 0}},     {54015, {52008, 52017, 52018}},
    {54016, {52016, 52019, 0}}, {54017, {52014, 0, 0}},
};

// Item 54002 suits kinds 52002 and 52009 only, while 54001 suits whatever kind is passed.
bool FeedSuits(uint16_t Item, int32_t Kind) {
  for (const TFeedRule& rule : kFeedRules) {
    if (rule.Item != Item) continue;
    if (rule.Kinds[0] == 0) return true;
    // The test for 0 keeps unused places from matching a Kind of 0.
    for (int32_t k : rule.Kinds)
      if (k != 0 && k == Kind) return true;
    return false;
  }
  return false;
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void MessageBox(const std::string& Text) {
  if (vr_MessageForm) vr_MessageForm->ShowMessage(Text);
}

// Text cut to at most Bytes, never inside a double-byte character.
std::string Cut(const std::string& Text, size_t Bytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

// The pointer is borrowed: the man's FPet keeps ownership. Null when there is no own man or he has
// no companion.
Tqe_Pet* OwnCompanion() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? own->FPet.get() : nullptr;
}

// The name prompt; its answer reaches the window while it is still the one
// the game keeps.
void AskName(Tqe_PetForm* Form, const std::string& Prompt) {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskText(Prompt, [Form](bool Ok, const std::string& Text) {
    // The captured pointer is compared before it is used, because the window may have been freed
    // while the prompt was open.
    if (vr_PetForm == Form) Form->NameEntered(Ok, Text);
  });
}

}  // namespace pet_commands

// Only asks the server. The feed list is not changed here, so a feed that is used up stays in it
// until RefreshFeedList runs. The kind is read fresh instead of from the copy in FKind.
void Tqe_PetForm::Feed(int32_t Index) {
  const uint16_t item = FeedAt(Index).ItemId;
  if (item < kFirstFeed || item > kLastFeed) return;
  if (!pet_commands::FeedSuits(item, GetCurQPetKind())) {
    pet_commands::Notice(GBK("你喂错饲料啦...."));
    return;
  }
  if (!vr_MsgSender) return;
  // Two feeds have messages of their own; the one for 54010 carries no item id.
  if (item == 54009)
    vr_MsgSender->SendCmd151_15(item);
  else if (item == 54010)
    vr_MsgSender->SendCmd151_14();
  else
    vr_MsgSender->SendCmd151_13(item);
}

void Tqe_PetForm::Scold() {
  // State 1 is illness, the same value that DrawValues shows in red. The scolding then ends in a
  // notice and is not sent.
  if (GetCurQPetState() == 1) return pet_commands::Notice(GBK("生病的Q宝,对你的责骂毫无反应"));
  if (vr_MsgSender) vr_MsgSender->SendCmd151_17();
}

void Tqe_PetForm::Punish() {
  if (GetCurQPetState() == 1) return pet_commands::Notice(GBK("生病的Q宝,对你的处罚毫无反应"));
  if (vr_MsgSender) vr_MsgSender->SendCmd151_16();
}

void Tqe_PetForm::Abandon() {
  // Money or items left with the pet block the abandoning before any question is asked.
  if (GetCurQPetMoney() != 0 || (vr_Role1 && QPetHasItems(*vr_Role1)))
    return pet_commands::Notice(GBK("目前Q宝还有金钱或物品,无法抛弃"));
  if (!vr_ConfirmForm) return;
  Tqe_PetForm* self = this;
  // The question takes 10 bytes and FName at most 10, so the limit of 20 just holds both. The
  // answer is dropped if this window is no longer the one in vr_PetForm.
  vr_ConfirmForm->Confirm(0, pet_commands::Cut(GBK("确定要抛弃") + FName, 20), [self](bool Ok, int32_t) {
    if (vr_PetForm == self) self->AbandonConfirmed(Ok);
  });
}

void Tqe_PetForm::AbandonConfirmed(bool Ok) {
  if (!Ok) return;
  if (vr_MsgSender && vr_Role1) vr_MsgSender->SendCmd151_12(vr_Role1->FCurQPet);
  if (!MenuHandler) return;
  // Modality is lifted as well as the window hidden. The window stays registered and in
  // vr_PetForm, so the next opening uses it again.
  MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}

void Tqe_PetForm::Rename() {
  pet_commands::AskName(this, GBK("请输入新的名字"));
}

// The word check comes first and ends the renaming with a message box, whereas an empty or
// overlong name brings the prompt back. Length is counted in bytes: five double-byte characters or
// ten letters pass, and 11 bytes are asked for again, not cut. FName is left alone here; it
// follows the current pet through LoadPetValues.
void Tqe_PetForm::NameEntered(bool Ok, const std::string& Text) {
  if (!Ok) return;
  if (vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text)) return pet_commands::MessageBox(GBK("请输入正确名称"));
  if (Text.empty()) return pet_commands::AskName(this, GBK("名字不可为空白!请输入新的名字"));
  if (Text.size() <= 10) {
    if (vr_MsgSender) vr_MsgSender->SendCmd151_8(Text);
    return;
  }
  pet_commands::AskName(this, GBK("名称最长五个中文字(十个英文字)!请输入新的名字"));
}

void Tqe_PetForm::CloseAndForget() {
  if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueHide(this);
    // Freed after the handler that closed it has returned.
    MenuHandler->QueueFree(this);
  }
  // With the pointer cleared, late answers from the name prompt and the abandon question fail
  // their comparison and are ignored.
  if (vr_PetForm == this) vr_PetForm = nullptr;
}

void Tqe_PetForm::OpenSkills() {
  bool learned = false;
  // One skill value above 0 is enough. The values are those of the last LoadPetValues.
  for (int32_t v : FSkills) learned = learned || v > 0;
  // A name of 10 bytes and the 14 bytes of the text fill the limit of 24 exactly.
  if (!learned) return pet_commands::MessageBox(pet_commands::Cut(FName + GBK("未学会任何技能"), 24));
  // The object now only waits to be freed; what follows uses globals, not its fields.
  CloseAndForget();
  if (!vr_PetSkillForm) {
    vr_PetSkillForm = new Ttolv_PetSkillForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_PetSkillForm);
  }
  vr_PetSkillForm->Open();
}

// Unlike the skills and bank commands, this one leaves the window open, because FPointForm belongs
// to it and is destroyed with it. The menu handler gets a borrowed pointer.
void Tqe_PetForm::OpenPoints() {
  if (!FPointForm) {
    FPointForm = std::make_unique<Tqe_PetPointForm>();
    if (MenuHandler) MenuHandler->RegisterForm(FPointForm.get());
  }
  FPointForm->Open();
}

void Tqe_PetForm::OpenPetBank() {
  // If a bank window already exists or there is no companion, nothing happens and this window
  // stays open.
  if (vr_PetBankForm || !pet_commands::OwnCompanion()) return;
  vr_PetBankForm = new Tsivo_PetBankForm();
  if (MenuHandler) {
    MenuHandler->RegisterForm(vr_PetBankForm);
    MenuHandler->SetFormVisible(vr_PetBankForm, true);
  }
  CloseAndForget();
}

void Tqe_PetForm::StartTimedAction() {
  if (vr_SceneCtrl) vr_SceneCtrl->FPetTime = vr_NowTime;
  if (Tqe_Pet* pet = pet_commands::OwnCompanion()) {
    // The outing runs as a play errand: the companion asks for its return
    // once the errand's time has passed.
    pet->FPlayFlags[0] = 1;
    // The errand's time has to start from 0, or time left from an earlier errand would count
    // towards this one.
    pet->FErrandElapsed = 0;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd151_35();
  CloseAndForget();
}
