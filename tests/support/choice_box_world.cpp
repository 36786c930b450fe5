/*
 * Extends the list-window world with parties, groups and the countdown dialog, and gives tests
 * short ways to stock bags and put other people on the map. Group changes go through the party
 * message helpers, so the party and group tables are installed as globals first. The two menu
 * fillers at the end work on whatever choice window they are given.
 */
#include "support/choice_box_world.h"

#include "app/stage_ctrl.h"
#include "features/economy/inlay/pell_inlay.h"
#include "features/professions/sivo_save_stuff_form.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "platform/code_page.h"
#include "support/own_player.h"
#include "support/party_messages.h"
#include "ui/menu_handler.h"
#include "windows/control/delete_role_form.h"
#include "windows/items/guardian_deity_names.h"
#include "windows/items/marn_form.h"
#include "world/people/man.h"

namespace vdtest {

namespace {

// Frees a window that the tested action may have created. A null global means it was never opened,
// and clearing the global afterwards lets a later test start without it.
template <typename T>
void DropMadeWindow(UiDriver& ui, T*& global) {
  if (!global) return;
  T* w = global;
  ui.menus().UnregisterForm(w);
  delete w;
  global = nullptr;
}

}  // namespace

ChoiceBoxWorld::ChoiceBoxWorld() {
  countdown = new TMarn_OKCancelForm();
  ui.menus().RegisterForm(countdown);
  vr_OKCancelForm = countdown;
  vr_PartyManager = &parties;
  vr_GroupManager = &groups;
  // Room for any load the tests carry.
  world.role.FStrength = 200;
  world.PlaceOwnMan(300, 200, 1000);
}

ChoiceBoxWorld::~ChoiceBoxWorld() {
  // Groups are cleared while both manager globals are still installed.
  groups.Clear();
  vr_GroupManager = nullptr;
  vr_PartyManager = nullptr;
  DropMadeWindow(ui, vr_ApplyStrongBox);
  DropMadeWindow(ui, vr_SivoSaveStuffForm);
  DropMadeWindow(ui, vr_DeleteRoleForm);
  DropMadeWindow(ui, vr_PellInlay);
  ui.menus().UnregisterForm(countdown);
  vr_OKCancelForm = nullptr;
  delete countdown;
}

void ChoiceBoxWorld::CarryItems(int32_t n) {
  FillRoleBag(world.role, 1, ItemRun(1000, n));
}

void ChoiceBoxWorld::PutInBag(int bag, const std::vector<BagItem>& items) {
  // Bags count from 1, so bag 1 is FBags[0]. Items go in from UsedLength on: two items put in an
  // empty bag land in entries 0 and 1, and both bag counters and the role's total rise by two.
  Tvr_Role::TBag& b = world.role.FBags[static_cast<size_t>(bag - 1)];
  for (const BagItem& item : items) {
    const size_t at = static_cast<size_t>(b.UsedLength);
    b.Entries[at] = BagEntry{item.id, item.value, item.durability, 1, item.state, 0};
    ++b.UsedLength;
    ++b.FilledCount;
    ++world.role.FTotalFilled;
  }
}

void ChoiceBoxWorld::AddPlayerOnMap(int32_t id, const std::string& name, uint8_t faceCode) {
  Tvr_Player& p = AddKnownPlayer(players, id, name);
  // The face code is kept both in the player record and in the man, so both are set.
  p.FFaceCode = faceCode;
  Tvr_Man& man = *world.men.ManAt(world.men.AddMan(id));
  man.FPlayer = &p;
  man.SetFaceCode(faceCode);
  man.NowMap = 1000;
}

Tvr_Man& ChoiceBoxWorld::OwnMan() {
  // MyRole still pointing at world.ownMan means the own man has no seat in the man table yet.
  // Later calls find him seated and return the same man.
  if (world.men.MyRole == &world.ownMan) world.SeatOwnMan(world.ownMan.FId);
  return *world.men.MyRole;
}

void ChoiceBoxWorld::LeadGroup(int32_t members) {
  const int32_t own = OwnMan().FId;
  LeadParty(world.stage, own);
  for (int32_t i = 1; i <= members; ++i) {
    const int32_t id = 7100 + i;
    AddPlayerOnMap(id, "member" + std::to_string(i), 3);
    JoinParty(world.stage, id, own);
  }
}

void ChoiceBoxWorld::JoinGroup(int32_t leader) {
  const int32_t own = OwnMan().FId;
  if (!players.PlayerOfId(leader)) AddPlayerOnMap(leader, "leader", 3);
  LeadParty(world.stage, leader, 10);
  JoinParty(world.stage, own, leader);
}

void ChoiceBoxWorld::DisbandGroup(int32_t leader) {
  DisbandParty(world.stage, leader);
}

std::vector<int32_t> ChoiceBoxWorld::NoticeColours() const {
  std::vector<int32_t> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.ColourIndex);
  return out;
}

void FillGuardianMenu(TMarn_Form& form, int32_t kind) {
  static const char* const kTitles[] = {"确定要寄祀守护神？", "确定要请回守护神？", "确定要送走守护神？"};
  if (form.FShown) form.CloseChoice();
  form.SetBounds(290, 115, 194, 133);
  // kind must be 34, 35 or 36, which select titles 0, 1 and 2.
  form.FTitle = platform::Utf8ToGbk(kTitles[kind - 34]);
  const bool wantEntrusted = kind == 35;
  for (int32_t slot = 1; slot <= 2 && vr_StageCtrl; ++slot) {
    const auto& g = vr_StageCtrl->GuardianDeityRecords[static_cast<size_t>(slot - 1)];
    // Empty slots are skipped, and OfferedAt tells entrusted deities from the others. With slot 1
    // not entrusted and slot 2 entrusted, kind 35 adds one line with the value 2, so a row's slot
    // comes from FValues and not from its position.
    if (g.Kind == 0 || (g.OfferedAt != 0) != wantEntrusted) continue;
    form.AddLine(GuardianDeityName(g.Kind));
    form.FValueTexts.push_back(GuardianDeityName(g.Kind));
    form.FValues.push_back(slot);
  }
  form.ShowChoice(kMarnListMode);
}

void FillServerMenu(TMarn_Form& form, const std::string& currentAddress) {
  // Pair 0 is passed over, and unnamed pairs add no line, so a row number need not match its
  // pair's index.
  for (size_t n = 1; n < TMarn_Form::kTextPairs; ++n) {
    const auto& [name, address] = form.FTextPairs[n];
    if (name.empty()) continue;
    form.AddLine(address == currentAddress ? name + platform::Utf8ToGbk(" (※目前)") : name);
  }
  form.ShowChoice(kMarnListMode);
}

}  // namespace vdtest
