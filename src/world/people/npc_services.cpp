#include "world/people/npc_services.h"

TNpcServices NpcServices;
