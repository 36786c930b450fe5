#pragma once
// The client's version text, sent with every login.
//
// Placeholder of the main form's globals: start-up will set it from the
// executable's version (GetFileVersionText); until then it holds the same
// build version text.
#include <string>

extern std::string ClientVersion;
