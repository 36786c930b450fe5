#pragma once
// The number lottery: the player picks the numbers of his ticket.
//
// Placeholder: the shared lottery window.
// TODO(table, board and lottery games): the number grid, the ticket request.
#include "features/minigames/b_lottery_window.h"

class TB_SelectNumForm : public TB_LotteryWindow {};

// The number lottery window; none before it is first opened.
inline TB_SelectNumForm* vr_SelectNumForm = nullptr;
