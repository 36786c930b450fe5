#include "windows/control/set_back_music_form.h"

uint8_t BackMusicKept = 0;
std::string BackMusicName;
