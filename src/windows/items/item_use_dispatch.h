#pragma once
// The item-use dispatcher and its shared steps, for the bag slot and for the
// other places that use items with the same rules.
#include <cstdint>

#include "windows/items/item_use_context.h"

// Everything after the map gate, for the entry Ctx holds: the common checks,
// the equip path, the id gates, the effect items, the tables A..D with their
// pre-checks and the fallback by item kind.
void RunItemUse(TItemUseCtx& Ctx);
// The fallback by item kind (record byte 133), ending with the ticket rule.
void ItemKindFallback(TItemUseCtx& Ctx);
// The contest battles refuse the two battle pills with their notice (kind 19
// only when Kind19Refused: the bar lets it through); true when refused.
bool ContestPillRefused(TItemUseCtx& C, bool Kind19Refused);
// The ticket rule: sub-kind 3 the slot machine, 4 the exchange list, any
// other use (bag 3); other use classes nothing.
void ItemTicketRule(TItemUseCtx& Ctx);
// The consumable rules that end with use (bag 3); Stop when one refused.
TItemUseStep ConsumableRules(TItemUseCtx& Ctx);
// The martial-art practice window of the effect items (created once).
void OpenDrillWugonForItem(uint16_t ItemId);
// The card-set window (kind 44), created anew and shown.
void OpenCardSystem();
// The shared choice window as the reward list of a reward box (kind 4).
void OpenExchangeList(uint16_t ItemId);
// The firework display of the map view.
void StartFireworkDisplay();
