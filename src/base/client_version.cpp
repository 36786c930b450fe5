/*
 * Defines the one string shared by all users of the header.
 */
#include "base/client_version.h"

std::string ClientVersion;
