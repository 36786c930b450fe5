// The server message handlers. Their work belongs to the handlers of each
// message family and comes later; until then each accepts its message and
// does nothing, which is also what a message of an unknown kind gets. The
// families already written live in src/handlers (the login, password and
// name-check replies in login_handlers.cpp).
#include "app/stage_ctrl.h"


void HandleArenaMessage(const std::string&) {}
