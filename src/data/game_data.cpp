/*
 * Creates and frees the global table managers. A failed load leaves the managers made so far in
 * place, with vr_EffectManager still null, until FreeGameDataTables runs.
 */
#include "data/game_data.h"

#include "base/message_sink.h"
#include "base/text_helpers.h"
#include "data/const_tables.h"
#include "data/day_login_item_tb_manager.h"
#include "data/effect_manager.h"
#include "data/effect_tb_manager.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "base/data_root.h"

bool LoadGameDataTables() {
  InitConstTables();
  LoadItemTable();
  BuildItemIdMap();
  LoadNpcTable(0);
  BuildNpcIdMap();

  // Dropping the managers of an earlier call first keeps a repeated load from leaking them.
  FreeGameDataTables();
  vr_EffectTBManager = new TEffectTBManager();
  if (!vr_EffectTBManager->LoadFromFile(DataRoot + "dat\\Effect.dat")) {
    ShowDisplayMessage("do not find <dat\\Effect.dat>");
    return false;
  }
  vr_DayLoginItemTBManager = new TDayLoginItemTBManager();
  if (!vr_DayLoginItemTBManager->LoadFromFile(DataRoot + "dat\\DayLoginItem.dat")) {
    ShowDisplayMessage("do not find <dat\\DayLoginItem.dat>");
    return false;
  }
  vr_EffectManager = new TEffectManager();
  return true;
}

void FreeGameDataTables() {
  // The effect manager goes first because its slots point into the effect table's records.
  delete vr_EffectManager;
  vr_EffectManager = nullptr;
  delete vr_DayLoginItemTBManager;
  vr_DayLoginItemTBManager = nullptr;
  delete vr_EffectTBManager;
  vr_EffectTBManager = nullptr;
}
