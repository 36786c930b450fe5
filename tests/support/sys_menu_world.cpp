/*
 * Builds the game surroundings of the system buttons, menu, sheets and martial-arts window, and
 * removes them at the end. The constructor installs the shared objects and registers the pictures,
 * so MakeWindows comes after it and creates the windows in their globals. The battle and the
 * martial-arts database are owned here by unique pointers, with the globals only borrowing them.
 */
#include "support/sys_menu_world.h"

#include "base/settings.h"
#include "support/battle_state_builder.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace vdtest {

SysMenuWorld::SysMenuWorld() : role(w.role), savedChineseType_(ChineseType) {
  ChineseType = 1;
  vr_GameSet = &options;
  vr_ConfirmForm = &confirm;
  vr_MessageForm = &messages;
  vr_FactionManager = &factions;
  vr_OrgManager = &orgs;
  ui.menus().RegisterForm(&confirm);
  ui.menus().RegisterForm(&messages);
  // Strips of the system buttons: six frames each (the toggle's strip too).
  const char* names[6] = {"yu031", "yu032", "yu033", "yu034", "yu035", "yu013"};
  const int32_t widths[6] = {44, 44, 44, 44, 44, 24};
  const int32_t heights[6] = {61, 61, 61, 61, 65, 24};
  for (size_t i = 0; i < 6; ++i) buttonPics[i] = ui.canvas().AddPicture(names[i], widths[i] * 9, heights[i]);
  toggleExtraPic = ui.canvas().AddPicture("yu012", 40, 40);
  sheetBackground = ui.canvas().AddPicture("inf007", 523, 458);
  menuBackground = ui.canvas().AddPicture("sys001", 523, 458);
  // The menu's buttons: two frames of 140 x 30; its close button.
  for (int n = 2; n <= 11; ++n)
    ui.canvas().AddPicture(n < 10 ? "sys00" + std::to_string(n) : "sys0" + std::to_string(n), 280, 30);
  ui.canvas().AddPicture("cls002", 40, 20);
  // The character and the own man must carry the same id to count as one person.
  role.FMyId = w.ownMan.FId;
}

SysMenuWorld::~SysMenuWorld() {
  for (Tvr_SysButton*& b : vr_SysButtons) {
    delete b;
    b = nullptr;
  }
  delete vr_SysForm;
  vr_SysForm = nullptr;
  delete vr_InfoForm;
  vr_InfoForm = nullptr;
  delete vr_InfoForm2;
  vr_InfoForm2 = nullptr;
  delete vr_WugonForm;
  vr_WugonForm = nullptr;
  // The globals are cleared here because the objects behind them are destroyed with the members,
  // after this body has run.
  QMFight = nullptr;
  vr_KFManager = nullptr;
  ui.menus().UnregisterForm(&confirm);
  ui.menus().UnregisterForm(&messages);
  vr_GameSet = nullptr;
  vr_ConfirmForm = nullptr;
  vr_MessageForm = nullptr;
  vr_FactionManager = nullptr;
  vr_OrgManager = nullptr;
  ChineseType = savedChineseType_;
}

// Call it once per world: the destructor deletes just the windows the globals hold at that time.
void SysMenuWorld::MakeWindows() {
  for (size_t i = 0; i < vr_SysButtons.size(); ++i) {
    vr_SysButtons[i] = new Tvr_SysButton(static_cast<int32_t>(i));
    ui.menus().RegisterForm(vr_SysButtons[i]);
    ui.menus().SetFormVisible(vr_SysButtons[i], true);
  }
  vr_InfoForm = new Tvr_InfoForm();
  vr_InfoForm2 = new Tvr_InfoForm2();
  vr_SysForm = new Tvr_SysForm();
  vr_WugonForm = new Tvr_WugonForm();
  for (Tvr_GrBasic* f : std::initializer_list<Tvr_GrBasic*>{vr_InfoForm, vr_InfoForm2, vr_SysForm, vr_WugonForm})
    ui.menus().RegisterForm(f);
}

void SysMenuWorld::OnMap(uint16_t map) {
  w.scene.FMapId = map;
  w.ownMan.NowMap = map;
}

void SysMenuWorld::SetFace(uint8_t code) {
  w.ownMan.SetFaceCode(code);
  role.FFaceCode = code;
}

void SysMenuWorld::StartBattle(uint8_t mode) {
  battle = BattleOfEntry(mode);
  QMFight = battle.get();
}

void SysMenuWorld::EndBattle() {
  // The global is cleared before the battle is destroyed, so it does not point at a freed object
  // in between.
  QMFight = nullptr;
  battle.reset();
}

void SysMenuWorld::LoadArts(const std::vector<KFNameRow>& names, const std::vector<KFAttrRow>& attrs,
                            const std::vector<TKFCustomSkill>& custom) {
  dir.WriteFile("dat\\KFName.dat", KFNameFile(names));
  dir.WriteFile("dat\\KFLearn.dat", KFLearnFile({}));
  dir.WriteFile("dat\\KFAtr.dat", KFAttrFile(attrs));
  // Cleared first because assigning kf destroys the manager of an earlier call. The three files
  // are written before Create so that it finds the new tables.
  vr_KFManager = nullptr;
  kf = TVQ_KFManager::Create();
  if (!custom.empty()) kf->SetCustomSkills(custom, static_cast<int32_t>(custom.size()));
  vr_KFManager = kf.get();
}

// The count is also the index of the next free entry: with two arts learned, the new one goes to
// index 2 and the count becomes 3. The list must have room for it.
void SysMenuWorld::Learn(uint16_t id, uint16_t level) {
  LearnedSkillEntry& e = role.FSkills[role.FSkillCount];
  e.SkillId = id;
  e.Level = level;
  ++role.FSkillCount;
}

// Copies without clearing, so a later call returns the earlier notices again.
std::vector<std::string> SysMenuWorld::Notices() const {
  std::vector<std::string> out;
  for (const Tvr_NoteForm::Notice& n : w.noteForm.FNotices) out.push_back(n.Text);
  return out;
}

// Needs MakeWindows first, since the button is read through its global. A button 44 wide at Left
// 100 gives x = 122; odd sizes round down.
TPoint SysMenuWorld::ButtonCentre(int32_t i) const {
  const Tvr_SysButton* b = vr_SysButtons[static_cast<size_t>(i)];
  return TPoint{b->Left + b->Width / 2, b->Top + b->Height / 2};
}

}  // namespace vdtest
