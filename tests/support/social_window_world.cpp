/*
 * Installs the globals the social windows work through, plays the mouse for them, and collects
 * what they show and send. The constructor gives the canvas its pictures, installs the managers
 * and registers the confirmation and name entry forms. The destructor takes down whichever windows
 * a test left open while the members they use still exist. Players, organisations and men are
 * added by id to this world's own tables.
 */
#include "support/social_window_world.h"

#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_org_member_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "windows/social/qe_text_input_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace vdtest {

namespace {
// Every picture the social windows name, both character sets.
constexpr const char* kSocialPictures[] = {"add001",  "yes001", "yes002",   "yes003",   "lvr001", "lvr001s", "lvr002",
                                           "lvr002s", "lvr003", "lvr003s",  "lvr004",   "lvr005", "lvr006",  "lvr007",
                                           "lvr008",  "lvr009", "tnd001",   "tnd001s",  "tnd002", "tnd003",  "tnd004",
                                           "tnd005",  "tnd006", "tnd001s1", "tnd001s2", "add007", "alf001",  "add011",
                                           "cls002",  "scr004", "scr005",   "scr007",   "scr008", "crt007",  "crt002"};

// Takes the global by reference so as to leave it null, and does nothing for a window that was not
// opened. The form is unregistered before it is deleted, while its pointer is still good. T must
// be a complete type for the delete, hence the form headers above.
template <class T>
void DropSocialWindow(UiDriver& ui, T*& global) {
  if (!global) return;
  T* form = global;
  ui.menus().UnregisterForm(form);
  delete form;
  global = nullptr;
}
}  // namespace

SocialWindowWorld::SocialWindowWorld() {
  for (const char* name : kSocialPictures) ui.canvas().AddPicture(name, 200, 200);
  vr_PlayerManager = &players;
  vr_OrgManager = &orgs;
  world.role.SetMyId(kOwnId);
  world.ownMan.FId = kOwnId;
  world.ownPlayer.FId = kOwnId;
  world.ownPlayer.SetName("Me");
  vr_ConfirmForm = &confirm;
  ui.menus().RegisterForm(&confirm);
  names = new Tqe_TextInputForm();
  ui.menus().RegisterForm(names);
  vr_QeTextInputForm = names;
}

SocialWindowWorld::~SocialWindowWorld() {
  DropSocialWindow(ui, vr_GiveFlowerForm);
  DropSocialWindow(ui, vr_AirLightForm);
  DropSocialWindow(ui, vr_PureListForm);
  DropSocialWindow(ui, vr_OrgMemberForm);
  // Frees the form made in the constructor; names is a second pointer to it, not its owner.
  DropSocialWindow(ui, vr_QeTextInputForm);
  ui.menus().UnregisterForm(&confirm);
  // The queues run once more while the confirmation, players and organisations still exist and
  // their globals still point to them.
  ui.menus().ProcessQueues();
  vr_ConfirmForm = nullptr;
  vr_PlayerManager = nullptr;
  vr_OrgManager = nullptr;
}

Tvr_Player& SocialWindowWorld::AddPlayer(int32_t id, const std::string& name) {
  Tvr_Player& player = *players.PlayerAt(players.AddPlayer(id));
  player.SetName(name);
  return player;
}

void SocialWindowWorld::AddOrg(uint16_t id, const std::string& name) {
  orgs.OrgAt(orgs.AddOrg(id))->SetName(name);
}

Tvr_Man& SocialWindowWorld::AddMan(int32_t id, const std::string& name) {
  // A player already known keeps its present name, and the name given here is then not used.
  if (players.IndexOfPlayer(id) < 0) AddPlayer(id, name);
  Tvr_Man& man = *world.men.ManAt(world.men.AddMan(id));
  man.FId = id;
  return man;
}

void SocialWindowWorld::HoverOn(const void* object) {
  ui.menus().FHoverObject = const_cast<void*>(object);
}

void SocialWindowWorld::ClickControl(const Tvr_GrBasic& control) {
  const TRect r = control.ScreenRect();
  ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

std::vector<std::string> SocialWindowWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  // Emptying the list makes each call return just the notices added since the one before, whereas
  // LogLines leaves the log as it is.
  world.noteForm.FNotices.clear();
  return out;
}

std::vector<std::string> SocialWindowWorld::LogLines() const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < world.noteForm.FMessageCount && i < Tvr_NoteForm::kCapacity; ++i)
    out.push_back(world.noteForm.FMessages[static_cast<size_t>(i)]);
  return out;
}

std::string ChannelLine(uint8_t channel, const std::string& text) {
  // The brace list makes three bytes, the zero included: channel 5 with "hi" gives 02 05 00 68 69.
  return std::string{2, static_cast<char>(channel), 0} + text;
}

}  // namespace vdtest
