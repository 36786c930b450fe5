/*
 * Sets up the surroundings of the command panel and takes them down again. The constructor points
 * the game's global managers and forms at this object's members, loads a small map, gives the own
 * man one id in his man, character and player records, and creates the panel last. Some helpers
 * write people straight into the tables, while the team and action-state helpers go through the
 * stage as server messages do. Own() moves the own man into the man table when first needed. The
 * destructor clears the globals set here while the members behind them still exist.
 */
#include "support/cmd_target_world.h"

#include "platform/code_page.h"
#include "support/outdoor_map_writer.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "world/people/group.h"
#include "world/people/org_manager.h"

namespace vdtest {

namespace {

// The organisation list lives only while a test gives the own man one.
std::unique_ptr<Tvr_OrgManager>& OrgList() {
  static std::unique_ptr<Tvr_OrgManager> list;
  return list;
}

}  // namespace

CmdTargetWorld::CmdTargetWorld() {
  vr_PlayerManager = &players;
  vr_NPCManager = &npcs;
  vr_PartyManager = &parties;
  vr_GroupManager = &groups;
  QM = &qm;
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &prompt;
  vr_OKCancelForm = &timed;
  vr_MarnForm = &choice;
  // The list type is spelled out because the four forms have different classes, and a bare braced
  // list could not settle on their common base.
  for (Tvr_GrBasic* form : std::initializer_list<Tvr_GrBasic*>{&confirm, &prompt, &timed, &choice})
    ui.menus().RegisterForm(form);
  camera = std::make_unique<Tvr_MapCtrl>();
  vr_MapCtrl = camera.get();

  // A plain 40 x 40 tile map of free walk blocks.
  OutdoorFiles().Map("1000", OutdoorMapBuilder(40, 40)).WriteTo(data);
  map = std::make_unique<TKeld_Draw>();
  // The map file must already be written, since it is loaded by the same name.
  map->LoadMap("1000");
  vr_KeldDraw = map.get();
  scene.FSceneKind = 0;
  scene.FMapId = 1000;

  SetOwn(5000);
  role.FMyId = 5000;
  ownPlayer.FId = 5000;
  ownPlayer.SetName(GBK("自己"));
  // The own man has two player records, ownPlayer and this one in the known players, so both get
  // the name.
  Tvr_Player& own = *players.PlayerAt(players.AddPlayer(5000));
  own.SetName(GBK("自己"));
  PlaceOwnMan(320, 240, 1000);
  // The pill timers start running with the character; the first frame
  // outside the training caves ends them.
  role.FTrainingPillTimer->FRunning = 0;
  role.FInnerPillTimer->FRunning = 0;

  panel = new Tvr_CommandForm();
  vr_CommandForm = panel;
}

CmdTargetWorld::~CmdTargetWorld() {
  vr_CommandForm = nullptr;
  delete panel;
  // A form still modal is released before the forms leave the window manager.
  if (ui.menus().FModalForm) ui.menus().SetModal(false, ui.menus().FModalForm);
  for (Tvr_GrBasic* form : std::initializer_list<Tvr_GrBasic*>{&confirm, &prompt, &timed, &choice})
    ui.menus().UnregisterForm(form);
  vr_ConfirmForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_OKCancelForm = nullptr;
  vr_MarnForm = nullptr;
  groups.Clear();
  // The table lets go of the own group before ownGroup_ frees it.
  groups.FOwnGroup = nullptr;
  ownGroup_.reset();
  vr_GroupManager = nullptr;
  vr_PartyManager = nullptr;
  vr_NPCManager = nullptr;
  vr_PlayerManager = nullptr;
  vr_KeldDraw = nullptr;
  vr_MapCtrl = nullptr;
  QM = nullptr;
  vr_OrgManager = nullptr;
  OrgList().reset();
  // Own() may have moved MyRole to a seat in the man table, so it is set back to the man it
  // started from.
  men.MyRole = &ownMan;
}

Tvr_Man& CmdTargetWorld::AddMan(int32_t id, int32_t x, int32_t y, const std::string& name) {
  Tvr_Player& player = AddPlayer(id, name);
  Tvr_Man& man = *men.ManAt(men.AddMan(id));
  man.FPlayer = &player;
  man.SetX(x);
  man.SetY(y);
  man.NowMap = 1000;
  return man;
}

Tvr_Player& CmdTargetWorld::AddPlayer(int32_t id, const std::string& name) {
  Tvr_Player& player = *players.PlayerAt(players.AddPlayer(id));
  player.SetName(name);
  return player;
}

// An empty name gives the NPC a stock name. The school byte is written afterwards because AddNpc
// does not take it.
Tvr_NPC& CmdTargetWorld::AddMapNpc(uint16_t code, int16_t mapCode, uint8_t school, const std::string& name) {
  Tvr_NPC& npc = *npcs.NpcAt(npcs.AddNpc(mapCode, code, name.empty() ? GBK("路人") : name));
  npc.FNpcClass = school;
  npc.FName = name.empty() ? GBK("路人") : name;
  return npc;
}

void CmdTargetWorld::SetOwnSchool(uint16_t school) {
  ownPlayer.FSchoolId = school;
  if (Tvr_Player* known = players.PlayerOfId(ownMan.FId)) known->FSchoolId = school;
}

// Cell units become pixels: cell (20, 15) blocks the point (320, 240), where the own man starts.
void CmdTargetWorld::Block(int32_t cx, int32_t cy) {
  map->SetBlocked(cx * 16, cy * 16, true);
}

// The list is made on the first call and reused by later ones, which add to it. It stays until the
// destructor drops it.
void CmdTargetWorld::SetOwnOrg(uint16_t orgId, const std::string& name) {
  if (!OrgList()) OrgList() = std::make_unique<Tvr_OrgManager>();
  vr_OrgManager = OrgList().get();
  Tvr_Organization& org = *vr_OrgManager->OrgAt(vr_OrgManager->AddOrg(orgId));
  org.SetName(name);
  ownPlayer.FOrgId = orgId;
}

// Only the count is set and no men are created, so a test that needs real members uses LeadTeam
// instead.
void CmdTargetWorld::SetOwnGroup(int32_t members) {
  ownGroup_ = std::make_unique<Tvr_Group>();
  ownGroup_->FLeaderId = ownMan.FId;
  ownGroup_->FCount = members;
  groups.FOwnGroup = ownGroup_.get();
}

// While MyRole is still ownMan he is seated in the man table, and his map is carried over to the
// seat. Later calls just return the seated man.
Tvr_Man& CmdTargetWorld::Own() {
  if (men.MyRole == &ownMan) SeatOwnMan(ownMan.FId).NowMap = ownMan.NowMap;
  return *men.MyRole;
}

// The leader is not counted in members: LeadTeam(2) adds 6101 at (330, 260) and 6102 at (340, 260)
// beside the own man. An id already in the man table keeps its place and name.
void CmdTargetWorld::LeadTeam(int32_t members) {
  const int32_t own = Own().FId;
  LeadParty(stage, own);
  for (int32_t i = 1; i <= members; ++i) {
    const int32_t id = 6100 + i;
    if (men.IndexOfId(id) < 0) AddMan(id, 320 + 10 * i, 260, GBK("队员") + std::to_string(i));
    JoinParty(stage, id, own);
  }
  noteForm.FNotices.clear();
}

void CmdTargetWorld::JoinTeam(int32_t leader) {
  const int32_t own = Own().FId;
  if (men.IndexOfId(leader) < 0) AddMan(leader, 300, 260, GBK("队长"));
  LeadParty(stage, leader, 10);
  JoinParty(stage, own, leader);
  noteForm.FNotices.clear();
}

// Unlike LeadTeam and JoinTeam, this never calls Own(), so the own man is not seated by it.
void CmdTargetWorld::FormTeam(int32_t leader, int32_t member) {
  if (men.IndexOfId(leader) < 0) AddMan(leader, 300, 280, GBK("队长"));
  if (men.IndexOfId(member) < 0) AddMan(member, 310, 280, GBK("队员"));
  LeadParty(stage, leader, 11);
  JoinParty(stage, member, leader);
  noteForm.FNotices.clear();
}

void CmdTargetWorld::DisbandTeam(int32_t leader) {
  DisbandParty(stage, leader);
  noteForm.FNotices.clear();
}

void CmdTargetWorld::ReceiveOwnActionState(uint8_t state, uint8_t flags) {
  stage.DispatchMessage(130, PayloadBuilder().Int(Own().FId).Byte(state).Byte(flags).Bytes());
}

void CmdTargetWorld::Click(const void* hover, int32_t x, int32_t y) {
  Tvr_MenuHandler& m = ui.menus();
  m.FMouseX = x;
  m.FMouseY = y;
  // The hover object is set by hand in place of a real hit test, and cleared after the click so
  // that it cannot leak into the next one.
  m.FHoverObject = const_cast<void*>(hover);
  Tvr_Cursor& c = ui.cursor();
  c.PickPending = 0;
  c.ClickAction(1, 0, x, y);
  m.FHoverObject = nullptr;
}

}  // namespace vdtest
