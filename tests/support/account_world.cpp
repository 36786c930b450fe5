/*
 * Builds the global surroundings that the account windows expect and takes them down again, and
 * offers helpers that act on those windows as a player would. The constructor adds the pictures,
 * registers three shared windows with the UI driver's menus and points the globals at objects this
 * class owns; the destructor undoes this in a fixed order. Typing and clicking go through the UI
 * driver, while the setters write straight into the own character. Because the globals are shared
 * by the whole process, only one such world can exist at a time: destroying one clears the globals
 * of another.
 */
#include "support/account_world.h"

#include "features/economy/forgetting/del_skill_form.h"
#include "features/family/marn_child_menu.h"
#include "platform/host.h"
#include "support/login_replies.h"
#include "ui/note_form.h"
#include "windows/control/chg_passwd_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/control/month_card_form.h"
#include "windows/control/month_card_form2.h"
#include "windows/control/month_card_form3.h"
#include "windows/control/phone_recharge_form.h"
#include "windows/control/recharge_timers.h"
#include "windows/control/save_month_card_form.h"
#include "windows/control/select_recharge_form.h"
#include "windows/control/shoes_or_drug.h"
#include "windows/control/option_settings_form.h"
#include "windows/control/use_point_card_form.h"
#include "world/own/role.h"

namespace vdtest {

namespace {

struct AccountPicture {
  const char* name;
  int32_t width, height;
};

// The account windows' pictures, opaque all over.
constexpr AccountPicture kAccountPictures[] = {
    {"add002", 254, 240}, {"add007", 254, 300}, {"add009", 194, 133},    {"ash004", 300, 400},  {"lote06", 570, 449},
    {"yes001", 48, 20},   {"yes002", 48, 20},   {"yes003", 140, 32},     {"crt007", 2, 16},     {"cwugon26", 160, 32},
    {"mcdfresh", 66, 28}, {"cls002", 16, 16},   {"Mcd001", 128, 64},     {"Mcd003", 128, 64},   {"m9_001", 48, 20},
    {"m9_002", 48, 20},   {"dianka", 48, 20},   {"an_zhifubao", 65, 20}, {"an_weixin", 48, 20}, {"shuaxin", 48, 20},
};

// Takes the global by reference so that it can be cleared before the window is unregistered and
// deleted. Code that reads the global during those two steps finds null instead of a
// half-destroyed window. A global that is already null is skipped.
template <class T>
void FreeAccountWindow(UiDriver& ui, T*& global) {
  T* form = global;
  if (!form) return;
  global = nullptr;
  ui.menus().UnregisterForm(form);
  delete form;
}

}  // namespace

AccountWorld::AccountWorld() {
  for (const LoginStagePicture& p : LoginStagePictures()) ui.canvas().AddPicture(p.simplified, p.width, p.height);
  for (const AccountPicture& p : kAccountPictures) ui.canvas().AddPicture(p.name, p.width, p.height);
  message = std::make_unique<Tvr_MessageForm>();
  ui.menus().RegisterForm(message.get());
  vr_MessageForm = message.get();
  prompt = std::make_unique<Tvr_TextInputForm>();
  ui.menus().RegisterForm(prompt.get());
  vr_TextInputForm = prompt.get();
  choice = std::make_unique<TMarn_Form>();
  ui.menus().RegisterForm(choice.get());
  vr_MarnForm = choice.get();
  // These globals borrow the address of members, so they are valid only as long as this object
  // lives, and nothing may delete through them.
  vr_GameSet = &gameSet;
  vr_QRcodeManager = &qr;
  Form4 = &batch;
  // The quit request and the two timers outlive a single world, so leftovers of an earlier test
  // are cleared here, and again in the destructor.
  platform::ClearQuitRequest();
  recharge_timers::Refresh().Clear();
  recharge_timers::Qr().Clear();
}

AccountWorld::~AccountWorld() {
  // Windows queued to be freed go first; the rest are freed here.
  ui.menus().ProcessQueues();
  FreeAccountWindow(ui, vr_ChgPasswdForm);
  FreeAccountWindow(ui, vr_SpecialForm);
  FreeAccountWindow(ui, vr_DeleteRoleForm);
  FreeAccountWindow(ui, vr_MonthCardForm);
  FreeAccountWindow(ui, vr_MonthCardForm2);
  FreeAccountWindow(ui, vr_MonthCardForm3);
  FreeAccountWindow(ui, vr_SaveMonthCardForm);
  FreeAccountWindow(ui, vr_ShoesOrDrug);
  FreeAccountWindow(ui, vr_SelectRechargeForm);
  FreeAccountWindow(ui, vr_UsePointCardForm);
  FreeAccountWindow(ui, vr_PhoneRechargeForm);
  FreeAccountWindow(ui, vr_DelSkillForm);
  FreeAccountWindow(ui, vr_ChildMenu);
  // These three are only unregistered, because their unique_ptr members delete them after this
  // body. The driver is declared before them and so is destroyed after them.
  for (Tvr_GrBasic* f : {static_cast<Tvr_GrBasic*>(message.get()), static_cast<Tvr_GrBasic*>(prompt.get()),
                         static_cast<Tvr_GrBasic*>(choice.get())})
    ui.menus().UnregisterForm(f);
  vr_MessageForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_MarnForm = nullptr;
  vr_GameSet = nullptr;
  vr_QRcodeManager = nullptr;
  Form4 = nullptr;
  recharge_timers::Refresh().Clear();
  recharge_timers::Qr().Clear();
  platform::ClearQuitRequest();
}

// Sends one Char call per byte, so a multi-byte character arrives in pieces. The cast keeps high
// bytes positive: where char is signed, 0xC4 is -60 and would otherwise not arrive as 196.
void AccountWorld::Type(const std::string& text) {
  for (char c : text) ui.Char(static_cast<uint8_t>(c));
}

void AccountWorld::Key(uint16_t key) {
  ui.KeyDown(key);
  ui.KeyUp(key);
}

void AccountWorld::Press(const Tvr_GrBasic* control) {
  const TRect r = control->ScreenRect();
  ui.Click(r.Left + 2, r.Top + 2);
}

// Adds the window's client origin to the point: with the origin at 100, 50, the point 10, 20 is
// clicked at 110, 70.
void AccountWorld::ClickAt(const Tvr_GrBasic& window, int32_t x, int32_t y) {
  const TPoint o = window.GetClientOrigin();
  ui.Click(o.X + x, o.Y + y);
}

// Nothing here empties the editor first, so a test that needs an exact text should start from an
// empty one.
void AccountWorld::Fill(Tvr_GrBasic* editor, const std::string& text) {
  ui.menus().SetFocus(editor);
  Type(text);
}

std::vector<std::string> AccountWorld::Notices() const {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  return out;
}

// One frame runs before the click, and the fifteen after it let the close action run before the
// caller checks its results.
void AccountWorld::CloseMessage() {
  ui.Frame();
  Press(message->OkButton);
  ui.Frames(15);
}

// Replaces the whole mask and does not add to it: calling with 1 and then with 2 leaves 2.
void AccountWorld::SetChannels(uint16_t mask) {
  world.role.FFeatureBits = mask;
}

void AccountWorld::SetPoints(int32_t points) {
  world.role.FRemainPoints = points;
}

}  // namespace vdtest
