// The fight and team commands of the command panel.
#include "windows/control/command_form.h"

// Placeholder: the fight and team actions come with their own work.
// TODO(command panel): actions 2000..2016.
void Tvr_CommandForm::DoFightTeamAction(int32_t /*A*/) {}
