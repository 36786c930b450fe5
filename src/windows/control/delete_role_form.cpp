/*
 * Asks for a password and a second code, then sends them with the one request that the chosen
 * action needs. OpenForAction must run first, since it stores the action that ConfirmClick later
 * switches on, along with the prompt and the layout that Draw uses. ConfirmClick takes the codes
 * from the editors, sends them, overwrites the editors and releases the form. The actions differ
 * in how the codes are packed, and two of them also draw on data held by other windows.
 */
#include "windows/control/delete_role_form.h"

#include "features/economy/forgetting/del_skill_form.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"
#include "windows/items/marn_form.h"

namespace {

constexpr int32_t kProtectedCodeBytes = 10;
// Sub-codes of the requests that carry the codes.
constexpr int32_t kSceneEffectSub = 16;  // request 163
constexpr int32_t kNpcChoiceSub = 5;     // request 164
// The raw request of a server migration: 49, 73.
constexpr uint8_t kMigrationCode = 49;
constexpr uint8_t kMigrationSub = 73;

// The editors are overwritten with these before the window goes.
constexpr const char* kLetterFiller = "QWERTYUIOPAS";
constexpr const char* kDigitFiller = "739182640573";

// Actions without a case of their own, such as the scene effect, the NPC choice and the migration,
// get the general prompt.
const std::string& PromptOf(int32_t Action) {
  switch (Action) {
    case Tvr_DeleteRoleForm::kDeleteRole:
      return GBK("！！！删除角色将丧失所有资料(含物流中心物品)");
    case Tvr_DeleteRoleForm::kLeaveSchool:
      return GBK("你确定要背叛师门？");
    case Tvr_DeleteRoleForm::kForgetSkills:
      return GBK("删除技能");
    case Tvr_DeleteRoleForm::kCastration:
      return GBK("输入密暗码 按确定即执行自宫");
    case Tvr_DeleteRoleForm::kLeaveMaster:
      return GBK("输入密暗码按确定即执行叛师");
    default:
      return GBK("请输入密码及暗码");
  }
}

// Length byte and text; a text beyond 255 bytes cannot be typed (the
// editors take 10), so the byte always holds the length.
void AppendCodeField(std::string& Out, const std::string& Text) {
  // "ABC123" becomes a byte of 6 followed by the six characters; an empty text becomes a single
  // zero byte.
  Out.push_back(static_cast<char>(static_cast<uint8_t>(Text.size())));
  Out += Text;
}

// The request text goes out once if there is one, then each craft pick as its own message with
// both codes. Without the skill form nothing is sent.
void SendForgetSkills(const std::string& Password, const std::string& Code) {
  TVQ_DelSKillForm* skills = vr_DelSkillForm;
  if (!skills) return;
  if (vr_MsgSender) {
    if (!skills->FRequestText.empty()) vr_MsgSender->SendCmd106(skills->FMode, Password, Code, skills->FRequestText);
    for (const std::string& pick : skills->FCraftPicks) vr_MsgSender->SendCmd160_5(Password, Code, pick);
  }
  // Released last, because the sends above read its mode, request text and picks.
  account_kit::FreeLater(vr_DelSkillForm, skills);
}

// The layout is the two code bytes, the password field, the code field and then the migration text
// with no length of its own. Two six-character codes put that text at offset 16.
void SendMigration(const std::string& Password, const std::string& Code) {
  account_kit::TSecretCopy request;
  request.Text.push_back(static_cast<char>(kMigrationCode));
  request.Text.push_back(static_cast<char>(kMigrationSub));
  AppendCodeField(request.Text, Password);
  AppendCodeField(request.Text, Code);
  if (vr_MarnForm) request.Text += vr_MarnForm->FMigrationText;
  if (vr_Commute) vr_Commute->QueueMessage(request.Text);
  // Cleared only after it was appended, so a later request does not carry the same text again.
  if (vr_MarnForm) vr_MarnForm->FMigrationText.clear();
}

}  // namespace

Tvr_DeleteRoleForm::Tvr_DeleteRoleForm() {
  account_kit::SetUpDialog(*this, 250, 150, 254, 240, "add002");
  PasswordEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*PasswordEdit, 48, 80, 132, 32, kProtectedCodeBytes, "yes003");
  CodeEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*CodeEdit, 48, 134, 132, 32, kProtectedCodeBytes, "yes003");
  account_kit::ChainEditors(*PasswordEdit, *CodeEdit);
  // Assigned after ChainEditors, so these are the handlers that CodeEdit keeps.
  CodeEdit->OnEnter = [this](uint16_t&, TShiftState) { ConfirmClick(); };
  CodeEdit->OnTab = [this](uint16_t&, TShiftState) { account_kit::Focus(PasswordEdit); };
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 35, 186, 48, 20);
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 148, 186, 48, 20);
  CancelButton->OnClick = [this] { CancelClick(); };
  PlaceControls(false);
}

Tvr_DeleteRoleForm::~Tvr_DeleteRoleForm() {
  // The global is cleared only if it still names this form; a pointer to a newer one survives.
  if (vr_DeleteRoleForm == this) vr_DeleteRoleForm = nullptr;
  vd::WipeEditor(*PasswordEdit);
  vd::WipeEditor(*CodeEdit);
}

// Keeps the flag and the bounds together, since Draw picks its label rows by the flag. The delete
// layout moves the editors from 80 and 134 to 105 and 159, and the buttons from 186 to 196.
void Tvr_DeleteRoleForm::PlaceControls(bool DeleteLayout) {
  FDeleteLayout = DeleteLayout;
  const int32_t drop = DeleteLayout ? 25 : 0;
  PasswordEdit->SetBounds(48, 80 + drop, 132, 32);
  CodeEdit->SetBounds(48, 134 + drop, 132, 32);
  OkButton->SetBounds(35, DeleteLayout ? 196 : 186, 48, 20);
  CancelButton->SetBounds(148, DeleteLayout ? 196 : 186, 48, 20);
}

void Tvr_DeleteRoleForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  using account_kit::kDarkText;
  if (FDeleteLayout) {
    account_kit::DrawText(*this, 0, 30, 15, kDarkText, 200, FPrompt);
    account_kit::DrawText(*this, 0, 34, 95, kDarkText, 192, GBK("输入密码"));
    account_kit::DrawText(*this, 0, 34, 150, kDarkText, 192, GBK("输入暗码"));
  } else {
    account_kit::DrawText(*this, 0, 34, 20, kDarkText, 180, FPrompt);
    account_kit::DrawText(*this, 0, 34, 70, kDarkText, 192, GBK("输入密码"));
    account_kit::DrawText(*this, 0, 34, 124, kDarkText, 192, GBK("输入暗码"));
  }
}

// Starts from the plain layout and wiped editors, so neither the layout nor the text of an earlier
// action carries over.
void Tvr_DeleteRoleForm::OpenForAction(int32_t Action) {
  PlaceControls(false);
  vd::WipeEditor(*PasswordEdit);
  vd::WipeEditor(*CodeEdit);
  FAction = Action;
  FPrompt = PromptOf(Action);
  if (Action == kDeleteRole) PlaceControls(true);
  account_kit::Focus(PasswordEdit);
  SetVisible(true);
}

// Each path ends in the same clean-up, so the form is released even for an unknown action or when
// there is no sender.
void Tvr_DeleteRoleForm::ConfirmClick() {
  account_kit::TSecretCopy password, code, body;
  account_kit::TakeUpper(*PasswordEdit, password);
  account_kit::TakeUpper(*CodeEdit, code);
  // References, so no further plain copies of the codes are made here.
  const std::string& p = password.Text;
  const std::string& c = code.Text;
  Tvr_MsgSender* sender = vr_MsgSender;
  switch (FAction) {
    case kDeleteRole:
      if (sender) sender->SendCmd51_1(p, c);
      break;
    case kLeaveSchool:
      if (sender) sender->SendCmd103(p, c);
      break;
    case kForgetSkills:
      SendForgetSkills(p, c);
      break;
    case kCastration:
      if (sender) sender->SendCmd152_13(p, c);
      break;
    case kLeaveMaster:
      if (sender) sender->SendCmd153_19(p, c);
      break;
    case kSceneEffect:
      AppendCodeField(body.Text, p);
      // Both fields carry their length: two six-character codes make a body of 14 bytes.
      AppendCodeField(body.Text, c);
      if (sender) sender->SendCommand163(kSceneEffectSub, body.Text);
      break;
    case kNpcChoice:
      // The second code goes without its length byte here.
      AppendCodeField(body.Text, p);
      // The same two codes make 13 bytes here, and the second one is whatever follows the first
      // field.
      body.Text += c;
      if (sender) sender->SendChildCommand(kNpcChoiceSub, body.Text);
      break;
    case kMigration:
      SendMigration(p, c);
      break;
    default:
      break;
  }
  vd::WipeEditor(*PasswordEdit);
  vd::WipeEditor(*CodeEdit);
  PasswordEdit->SetText(kLetterFiller);
  CodeEdit->SetText(kDigitFiller);
  // Stays last, as the lines above still work on this form's editors.
  account_kit::FreeLater(vr_DeleteRoleForm, this);
}

// Wipes the typed codes only; the action and prompt stay until the next OpenForAction.
void Tvr_DeleteRoleForm::CancelClick() {
  vd::WipeEditor(*PasswordEdit);
  vd::WipeEditor(*CodeEdit);
}
