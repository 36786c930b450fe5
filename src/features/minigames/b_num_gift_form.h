#pragma once
// The lottery prize window: the player collects the prizes of his tickets.
//
// Placeholder: the shared lottery window.
// TODO(table, board and lottery games): the ticket list and the prize request.
#include "features/minigames/b_lottery_window.h"

class TB_Num_Gift_Form : public TB_LotteryWindow {};

// The lottery prize window; none before it is first opened.
inline TB_Num_Gift_Form* vr_NumGiftForm = nullptr;
