#pragma once
// The client's version text, sent with every login: the start-up takes it
// from the program file (GetFileVersionText); empty before that.
#include <string>

extern std::string ClientVersion;
