/*
 * Sets up the contest windows' surroundings and takes them down again. The constructor registers
 * the pictures, installs the text prompt and tooltip in their globals and makes the own man the
 * current role. A test then feeds payloads through Receive169, which may create windows behind the
 * vr_ globals, clicks their controls, and drains the results with ContestRequests and Notices. The
 * destructor frees those windows while the window manager still exists.
 */
#include "support/contest_world.h"

#include "app/stage_ctrl.h"
#include "windows/social/faction_history_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/join_race_form.h"
#include "windows/social/prize_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/sivo_select_npc_role.h"
#include "windows/social/wugon_history_form.h"
#include "windows/social/wugon_race_form.h"

namespace vdtest {

namespace {

constexpr const char* kContestPictures[] = {"ash004",  "cls002", "add004", "yes001", "gif001",
                                            "gif001s", "gif002", "gif003", "gif004", "gif005",
                                            "scr003",  "saf001", "saf002", "map013", "map014"};

template <class T>
void FreeContestWindow(UiDriver& ui, T*& global) {
  // A window that was not opened leaves its global null, so the destructor can pass each global
  // without asking which ones were used.
  if (!global) return;
  T* form = global;
  // Must come before the delete, since the window manager is handed the form's pointer.
  ui.menus().UnregisterForm(form);
  delete form;
  global = nullptr;
}

}  // namespace

ContestWorld::ContestWorld() {
  for (const char* name : kContestPictures) ui.canvas().AddPicture(name, 300, 400);
  // The role window's background covers its whole rectangle.
  ui.canvas().AddPicture("merc02", 599, 422);
  vr_TextInputForm = &textInput;
  vr_ItemInfoForm = &tooltip;
  // The role's id and the man table's entry share kOwnId, so both name the same own man.
  world.role.SetMyId(kOwnId);
  Tvr_Man& own = AddMan(kOwnId, "Me");
  world.men.MyRole = &own;
}

ContestWorld::~ContestWorld() {
  FreeContestWindow(ui, vr_WugonRaceForm);
  FreeContestWindow(ui, vr_WugonHistoryForm);
  FreeContestWindow(ui, vr_FactionRaceForm);
  FreeContestWindow(ui, vr_FactionHistoryForm);
  FreeContestWindow(ui, vr_NpcRaceForm);
  FreeContestWindow(ui, vr_SelectNpcRole);
  FreeContestWindow(ui, vr_PrizeForm);
  FreeContestWindow(ui, vr_JoinRaceForm);
  ui.menus().ProcessQueues();
  // Puts the role pointer back on the world's own member instead of the table entry made in the
  // constructor.
  world.men.MyRole = &world.ownMan;
  vr_ItemInfoForm = nullptr;
  vr_TextInputForm = nullptr;
  // AddMan allocates these records and this list owns them; the men hold plain pointers to them.
  for (Tvr_Player* p : players) delete p;
}

Tvr_Man& ContestWorld::AddMan(int32_t id, const std::string& name) {
  auto* player = new Tvr_Player(id, name);
  players.push_back(player);
  Tvr_Man& man = *world.men.ManAt(world.men.AddMan(id));
  man.FPlayer = player;
  return man;
}

void ContestWorld::Receive169(const std::string& payload) {
  world.stage.HandleContestMessage(payload);
}

void ContestWorld::ClickControl(const Tvr_GrBasic& control) {
  const TRect r = control.ScreenRect();
  ui.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

std::vector<std::string> ContestWorld::ContestRequests() {
  std::vector<std::string> out;
  // The first byte is the request number. It is compared as unsigned because 155 in a signed char
  // reads as -101 and would not match.
  for (const std::string& r : world.Take())
    if (!r.empty() && static_cast<uint8_t>(r[0]) == 155) out.push_back(r);
  return out;
}

std::vector<std::string> ContestWorld::Notices() {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  world.noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest
