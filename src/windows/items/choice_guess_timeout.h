#pragma once
// The end of the own disguise guess: the cursor's timed pick calls this when
// its time ran out without a pick.

// The own man wears the disguise look the stage controller keeps for the
// guess, and the player is told he guessed wrong ("猜错了").
void GuessWrongTimeout();
