/*
 * Lets the organisation windows run against real player and organisation tables, with clicks and
 * frames driven by hand. An Open call creates a window, registers it, fills it from a payload and
 * wires its answer to the organisation table; on success it also sets the window's global. The
 * destructor uses those globals to find what is still open. Requests and notices that result are
 * collected from the request world.
 */
#include "support/org_window_world.h"

#include "windows/social/ask_join_org_form.h"
#include "windows/social/org_man_on_line.h"
#include "windows/social/org_rank_form.h"
#include "windows/social/org_rule_form.h"
#include "windows/social/view_org_rank_form.h"

namespace vdtest {

namespace {
// Every picture the windows name with the simplified character set.
constexpr const char* kOrgPictures[] = {"org001s", "org002s", "org003s", "org004s", "org005s", "org006s", "org007s",
                                        "org008s", "org009",  "org010",  "org012s", "org013s", "org014",  "org015",
                                        "org016s", "org017s", "org018s", "org019s", "org020",  "org021",  "org032",
                                        "org033",  "add025s", "cls002",  "arr201",  "arr202",  "crt002",  "myteam08"};
}  // namespace

OrgWindowWorld::OrgWindowWorld() {
  for (const char* name : kOrgPictures) ui.canvas().AddPicture(name, 200, 200);
  vr_PlayerManager = &players;
  vr_OrgManager = &orgs;
  world.role.SetMyId(kOwnId);
  // Sets only the id; the organisation's record does not exist until OwnOrg or OwnOrgAt is called.
  world.role.SetMyOrgId(kOwnOrg);
  world.ownMan.FId = kOwnId;
  world.ownPlayer.FId = kOwnId;
  world.controlBar.Visible = 1;
}

OrgWindowWorld::~OrgWindowWorld() {
  // The windows still registered go before the tables they read.
  for (Tvr_GrBasic* form : std::vector<Tvr_GrBasic*>{vr_ViewOrgRankForm, vr_OrgRuleForm, vr_AskJoinOrgForm,
                                                     vr_OrgManOnLine, vr_OrgRankForm}) {
    if (!form) continue;
    // Taken out of the manager before the delete, so that the manager keeps no pointer to a freed
    // window.
    ui.menus().UnregisterForm(form);
    delete form;
  }
  // Whatever the manager still has queued is handled while the player and organisation tables are
  // in place.
  ui.menus().ProcessQueues();
  vr_PlayerManager = nullptr;
  vr_OrgManager = nullptr;
}

Tvr_Organization& OrgWindowWorld::OwnOrg(const std::vector<int32_t>& places, const std::string& name) {
  // An existing record is reused, so a second call rewrites the places instead of adding another
  // organisation of the same id.
  int32_t slot = orgs.IndexOfOrg(kOwnOrg);
  if (slot < 0) slot = orgs.AddOrg(kOwnOrg);
  Tvr_Organization& org = *orgs.OrgAt(slot);
  org.SetName(name);
  for (int32_t p = 1; p <= Tvr_Organization::kPlaces; ++p) {
    const size_t i = static_cast<size_t>(p - 1);
    // OwnOrg({500}) puts 500 in place 1 and 0 in places 2 to 15. The post follows from the place
    // number, not from the caller, and ids after the last place are ignored.
    org.FPlaces[i] = {i < places.size() ? places[i] : 0, Tvr_Organization::PostOfPlace(p)};
  }
  return org;
}

Tvr_Organization& OrgWindowWorld::OwnOrgAt(int32_t place) {
  std::vector<int32_t> places(15);
  // OwnOrgAt(3) gives 1001, 1002, 500, 1004 and so on to 1015. A place outside 1 to 15 leaves the
  // own character out altogether.
  for (int32_t p = 1; p <= 15; ++p) places[static_cast<size_t>(p - 1)] = p == place ? kOwnId : 1000 + p;
  return OwnOrg(places);
}

Tvr_Player& OrgWindowWorld::AddPlayer(int32_t id, const std::string& name, uint16_t orgId) {
  Tvr_Player& player = *players.PlayerAt(players.AddPlayer(id));
  player.SetName(name);
  player.FOrgId = orgId;
  return player;
}

Tvr_ViewOrgRankForm* OrgWindowWorld::OpenRankView(uint16_t a, int64_t b, uint16_t c, const std::string& entries) {
  auto* form = new Tvr_ViewOrgRankForm();
  ui.menus().RegisterForm(form);
  // The three numbers are set before ShowRanks, which is handed the entries alone.
  form->FNumberA = a;
  form->FNumberB = b;
  form->FNumberC = c;
  // The callback holds this world, so the window must not outlive it. On refusal the registration
  // is undone before the delete, and the global is left as it was.
  if (!form->ShowRanks(entries, [this](bool, const std::string& Text) { orgs.OnRankListCommand(Text); })) {
    ui.menus().UnregisterForm(form);
    delete form;
    return nullptr;
  }
  vr_ViewOrgRankForm = form;
  return form;
}

Tvr_OrgRuleForm* OrgWindowWorld::OpenRules(const std::string& payload) {
  auto* form = new Tvr_OrgRuleForm();
  ui.menus().RegisterForm(form);
  if (!form->ShowRules(payload, [this](bool, const std::string& Text) { orgs.OnRuleCommand(Text); })) {
    ui.menus().UnregisterForm(form);
    delete form;
    return nullptr;
  }
  vr_OrgRuleForm = form;
  return form;
}

Tvr_AskJoinOrgForm* OrgWindowWorld::OpenInvitation(const std::string& inviter, const std::string& record) {
  auto* form = new Tvr_AskJoinOrgForm();
  ui.menus().RegisterForm(form);
  // Inviter and record travel as one string with "@#@" between them. Unlike the rank and rule
  // callbacks, this one passes the Ok flag on, since a refusal is an answer too.
  if (!form->ShowInvitation(inviter + "@#@" + record,
                            [this](bool Ok, const std::string& Name) { orgs.OnInviteAnswer(Ok, Name); })) {
    ui.menus().UnregisterForm(form);
    delete form;
    return nullptr;
  }
  vr_AskJoinOrgForm = form;
  return form;
}

Tvr_OrgManOnLine* OrgWindowWorld::OpenMembers(const std::string& payload) {
  auto* form = new Tvr_OrgManOnLine();
  ui.menus().RegisterForm(form);
  // The member list takes no callback, so nothing chosen in it reaches the organisation table from
  // here.
  if (!form->ShowMembers(payload)) {
    ui.menus().UnregisterForm(form);
    delete form;
    return nullptr;
  }
  vr_OrgManOnLine = form;
  return form;
}

void OrgWindowWorld::ClickControl(const Tvr_GrBasic& control) {
  // Screen coordinates, as the click goes through the window manager: edges 100 and 140 give 120.
  // Another window lying over that point could take the click.
  const TRect r = control.ScreenRect();
  ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void OrgWindowWorld::SpendActionRate() {
  // The body is empty because asking is what uses up the allowance; the loop ends at the first
  // refusal.
  while (world.role.ActionRateOk()) {
  }
}

std::vector<std::string> OrgWindowWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  world.noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest
