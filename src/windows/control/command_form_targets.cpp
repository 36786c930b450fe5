// The cursor-target actions of the command panel.
#include "windows/control/command_form.h"

// Placeholder: the emote pick comes with the cursor-target actions.
// TODO(command panel): the pick, the local show and the emote request.
void Tvr_CommandForm::PerformEmote(int32_t /*EmoteId*/) {}
