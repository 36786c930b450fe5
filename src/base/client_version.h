#pragma once
// The client's version text, sent with every login: the build's version
// text, fixed when the client is built.
#include <string>

extern std::string ClientVersion;
