/*
 * Installs the windows, cursor and managers that the leisure handlers reach through globals, and
 * frees at the end what those handlers created. Helpers fill the global item and NPC tables, set
 * the scene to a running table game, collect notices and let time pass. Because those tables
 * outlive a single world, the destructor also resets the NPC entries it added.
 */
#include "support/leisure_world.h"

#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/activities/marn_bonus.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/marn_treasure.h"
#include "features/events/let_cash_gift.h"
#include "features/minigames/marn_stitch_qa.h"
#include "features/minigames/sivo_mj.h"
#include "features/professions/item_npc.h"
#include "features/sea/ammu_manager.h"
#include "features/tablegames/b_go_bang.h"
#include "features/tablegames/b_go_game.h"
#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_poker.h"
#include "features/tablegames/tolv_chess_man.h"
#include "world/own/air_light_manager.h"
#include "world/scene/weather_manager.h"

namespace vdtest {

namespace {

// Clears the pointer after deleting, so that the next world starts from null; a global that was
// never filled is fine too.
template <class T>
void FreeGlobal(T*& Global) {
  delete Global;
  Global = nullptr;
}

}  // namespace

LeisureWorld::LeisureWorld() {
  MenuHandler = &menus;
  vr_Cursor = &cursor;
  vr_CommandForm = &commandPanel;
  vr_MarnForm = &choice;
  QM = &battleView;
  Keld_Event = &events;
}

LeisureWorld::~LeisureWorld() {
  // The windows the handlers registered go with the window manager's world.
  while (menus.Forms().Count() > 0) {
    // Takes the first form until none is left, so unregistering must shorten the list at once.
    // Each form is deleted, so a test must not register a member such as choice or commandPanel
    // here.
    Tvr_GrBasic* form = menus.Forms()[0];
    menus.UnregisterForm(form);
    delete form;
  }
  // These three are cleared without a delete: the loop above has already freed those that were
  // registered.
  vr_MarnTreasure = nullptr;
  vr_MarnBonus = nullptr;
  vr_StitchQA = nullptr;
  FreeGlobal(vr_AirLightManager);
  FreeGlobal(vr_LetCashGift);
  FreeGlobal(vr_ItemNpcManager);
  FreeGlobal(vr_AmmuManager);
  FreeGlobal(vr_CasinoMenu);
  FreeGlobal(vr_SivoMj);
  FreeGlobal(vr_ChessMan);
  FreeGlobal(vr_GoGame);
  FreeGlobal(vr_SGameMsgForm);
  FreeGlobal(vr_GoBang);
  FreeGlobal(vr_ChessMJ);
  FreeGlobal(vr_Poker);
  FreeMapWeather();
  // Ids are unmapped first, then the slots this world used are blanked, from 1 up to the one
  // before nextNpcSlot_.
  NpcIdMap.fill(0);
  for (uint16_t slot = 1; slot < nextNpcSlot_; ++slot) NpcTable[slot] = NpcRecord{};
  Keld_Event = nullptr;
  QM = nullptr;
  vr_MarnForm = nullptr;
  vr_CommandForm = nullptr;
  vr_Cursor = nullptr;
  // The global is cleared only if it still points to this world's manager, so one installed by
  // someone else stays.
  if (MenuHandler == &menus) MenuHandler = nullptr;
}

void LeisureWorld::NameItems(const std::vector<std::pair<uint16_t, std::string>>& names) {
  std::vector<std::pair<uint16_t, uint8_t>> kinds;
  // Each item gets kind 0. The names are filled in afterwards by slot, counting from 1 in the
  // order of the list.
  for (const auto& [id, name] : names) kinds.push_back({id, 0});
  UseItems(kinds);
  uint16_t slot = 1;
  for (const auto& [id, name] : names) ItemTable[slot++].Name.assign(name);
}

void LeisureWorld::AddNpcLook(uint16_t Id, uint16_t Look) {
  // Slots are handed out from 1 upwards: the first call fills slot 1 and the second slot 2. Adding
  // the same Id again maps it to the newer slot.
  const uint16_t slot = nextNpcSlot_++;
  NpcTable[slot].NpcId = Id;
  NpcTable[slot].TalkValue = Look;
  NpcIdMap[Id] = slot;
}

void LeisureWorld::RunTableGame(int32_t Game, const std::vector<int32_t>& Seats, uint8_t Table) {
  scene.FSceneKind = 3;
  scene.FStageGame = Game;
  scene.FTableSeats = Seats;
  scene.FTableNo = Table;
}

std::vector<std::string> LeisureWorld::TakeNotices() {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  noteForm.FNotices.clear();
  return out;
}

void LeisureWorld::Pass(uint32_t Ms) {
  // Time passes in whole frames, so Ms is rounded up: 50 runs three frames, or 60 ms, and 0 runs
  // none.
  for (uint32_t t = 0; t < Ms; t += 20) {
    Frame(20);
    cursor.Update(false, false, 0);
  }
}

}  // namespace vdtest
