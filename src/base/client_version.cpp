#include "base/client_version.h"

#include "platform/build_info.h"

std::string ClientVersion = VARDELIN_VERSION_TEXT;
