/*
 * Runs event messages against a shared world and brings that world back to a known state between
 * table rows. Each row resets the world, applies its set-up, discards what the set-up produced,
 * sends its payload under code 50 and then checks the outcome. The windows hang on global pointers
 * that outlast a single row, so both the reset and the destructor go through the same freeing
 * pass. A new event window needs its own line in that pass, or it carries over into the next row.
 */
#include "support/event_world.h"

#include <gtest/gtest.h>

#include "features/activities/skills/drill_wugon.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/events/famous_fight.h"
#include "features/events/mbq_key_king.h"
#include "features/events/mbq_laba.h"
#include "features/events/pw_online_laba.h"
#include "features/events/sel_famous_fight_num.h"
#include "features/events/sivo_famous_buy_item.h"
#include "features/events/sivo_famous_sel_npc.h"
#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_laba.h"
#include "features/events/sivo_laba_select2.h"
#include "features/events/sivo_lotto2.h"
#include "features/events/sivo_pop_5.h"
#include "features/events/sivo_qa_exchange.h"
#include "features/events/sivo_show_bmp.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/events/zad_form.h"
#include "features/events/zad_history_form.h"
#include "features/events/zad_sel_party.h"
#include "features/events/zad_tables.h"
#include "features/events/zr_king_box.h"
#include "features/events/zr_king_form.h"
#include "features/growth/card_system.h"
#include "features/growth/day_login.h"
#include "features/growth/input_edit_form.h"
#include "features/growth/item_exchange.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/growth/sivo_expel_gang.h"
#include "features/growth/sivo_god_angel.h"
#include "features/growth/sivo_holy_grow_item.h"
#include "features/growth/sivo_input_edit_form_money.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "features/growth/sivo_new_holy.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/growth/sivo_read_beatify_card.h"
#include "features/growth/sivo_repair_box.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/growth/sivo_zone_compound_pop.h"
#include "features/minigames/sivo_happy_poke.h"
#include "features/professions/sivo_weap_power_add.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "ui/b_choose_form.h"
#include "ui/menu_handler.h"
#include "windows/social/wugon_race_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"

namespace vdtest {

namespace {

// Takes the pointer by reference so that the global itself is cleared. A null global is skipped,
// which lets the pass run whether or not a test opened the window.
template <class T>
void FreeEventWindow(T*& Global) {
  T* window = Global;
  // Cleared before the delete, so code that runs during destruction finds null here and not a
  // half-destroyed window.
  Global = nullptr;
  if (!window) return;
  // Unregistering comes before the delete, while the pointer still refers to a live window.
  if (MenuHandler) MenuHandler->UnregisterForm(window);
  delete window;
}

}  // namespace

EventWorld::EventWorld() = default;

// This body runs before the base world's members are destroyed, so the windows go while the
// objects around them still exist. The event points are put back because UsePoints may have
// replaced them.
EventWorld::~EventWorld() {
  FreeEventWindows();
  EventPointTable = DefaultEventPoints();
}

void EventWorld::FreeEventWindows() {
  // Windows closed during the test wait in the free queue; the rest go here.
  if (MenuHandler) MenuHandler->ProcessQueues();
  FreeEventWindow(vr_SivoStitchQA);
  FreeEventWindow(vr_SivoInquireQA);
  FreeEventWindow(vr_SivoQAExchange);
  FreeEventWindow(vr_FamousFight);
  FreeEventWindow(vr_SelFamousFightNum);
  FreeEventWindow(vr_SivoFamousSelNpc);
  FreeEventWindow(vr_SivoFamousBuyItem);
  FreeEventWindow(vr_EminentFightSelectNpc);
  FreeEventWindow(vr_SivoLabaSelect2);
  FreeEventWindow(vr_SivoLaba);
  FreeEventWindow(vr_OnlineLaba);
  FreeEventWindow(vr_HappyPoke);
  FreeEventWindow(vr_SivoShowBmp);
  FreeEventWindow(vr_MBQLaba);
  FreeEventWindow(vr_MBQKeyKing);
  FreeEventWindow(vr_SivoPop5);
  FreeEventWindow(vr_WugonRaceForm);
  FreeEventWindow(vr_ZADForm);
  FreeEventWindow(vr_ZADSelParty);
  FreeEventWindow(vr_ZADHistoryForm);
  FreeEventWindow(vr_GodAngel);
  FreeEventWindow(vr_GodAngelPoint);
  FreeEventWindow(vr_DayLogin);
  FreeEventWindow(vr_ItemExchange);
  FreeEventWindow(vr_CardSystem);
  FreeEventWindow(vr_SivoInputPriceForm);
  FreeEventWindow(vr_MonthCardInfo);
  FreeEventWindow(vr_NewHoly);
  FreeEventWindow(vr_HolyGrowItem);
  FreeEventWindow(vr_InputEditForm);
  FreeEventWindow(vr_ZoneCompoundPop);
  FreeEventWindow(vr_ZoneCompound);
  FreeEventWindow(vr_WeapPowerAdd);
  FreeEventWindow(vr_SivoOkCancelForm);
  FreeEventWindow(vr_ExchangePoint);
  FreeEventWindow(vr_ThreeTurnRoleWugon);
  FreeEventWindow(vr_Lotto2);
  // The number lottery's gift window, its ticket window and the choice
  // dialog that opens the exchange.
  FreeEventWindow(vr_NumGiftForm);
  FreeEventWindow(vr_SelectNumForm);
  FreeEventWindow(vr_ChooseForm);
  FreeEventWindow(vr_ZRKingForm);
  FreeEventWindow(vr_ZRKingBox);
  FreeEventWindow(vr_ExpelGang);
  FreeEventWindow(vr_RepairBox);
  FreeEventWindow(vr_ReadBeatifyCard);
  FreeEventWindow(vr_InputEditFormMoney);
  // This window is closed through its own function and not through the template above.
  if (vr_DrillWugon) CloseDrillWugon();
  ClearZADTables();
}

// Works on the existing objects in place, so references to the world stay good across rows.
// Windows are freed first, before the data around them is cleared.
void EventWorld::Reset() {
  FreeEventWindows();
  EventPointTable = DefaultEventPoints();
  players.EventNpcPlaces = {};
  players.EventNpcShown = {};
  controlBar.SpotValues = {};
  npcs.Clear();
  role.FSkills = {};
  role.FMoney = 0;
  role.FEventCounter = 0;
  role.FQuizEvent = 0;
  role.KillBoard = {};
  role.FSpoilsMoney = 0;
  role.FSpecialSkillPoints = {};
  role.FSpecialSkillRemaining = 0;
  role.FEventBattleMark = 0;
  PlaceOwnMan(320, 240, 1000);
  // Both pointers are tested because the people table or its own man may be absent.
  if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->FWCGTableIndex = 0;
  // Called for its side effect: taking the sent requests leaves none for the next row, and the
  // result is dropped.
  Sent();
  noteForm.FNotices.clear();
}

// Entries beyond the table's size are ignored. With two points given, slots 0 and 1 hold them and
// every later slot is zero.
void EventWorld::UsePoints(const std::vector<TEventPoint>& points) {
  EventPointTable.fill(TEventPoint{});
  for (size_t i = 0; i < points.size() && i < EventPointTable.size(); ++i) EventPointTable[i] = points[i];
}

// The NPC is added at (0, 0) and then moved, with the current and home positions set to the same
// values. Reset clears the NPC table, so a row has to add its NPCs in its own set-up.
Tvr_NPC& EventWorld::AddNpcAt(uint16_t kind, int32_t x, int32_t y, uint8_t shown) {
  Tvr_NPC& npc = AddMapNpc(kind, 0, 0);
  npc.FX = npc.FHomeX = x;
  npc.FY = npc.FHomeY = y;
  npc.FVisible = shown;
  return npc;
}

void RunEventRows(EventWorld& w, const std::vector<EventRow>& rows) {
  for (const EventRow& r : rows) {
    // Adds the row's name to a failure reported inside this pass of the loop.
    SCOPED_TRACE(r.what);
    w.Reset();
    if (r.setUp) r.setUp(w);
    // Drained a second time because the set-up may itself have sent requests or raised notices,
    // which the check would otherwise count as results of the message.
    w.Sent();
    w.noteForm.FNotices.clear();
    // A wrong result is recorded without stopping, so the row's check and the later rows still
    // run.
    EXPECT_EQ(w.Send(50, r.payload), r.ok);
    // Unlike setUp, check is called without a test, so every row must supply one; an empty
    // std::function would throw.
    r.check(w);
  }
}

}  // namespace vdtest
