#pragma once
// The names the game offers in the suggestion prompt's drop-down list, by
// the prompt's suggestion kind and (kind 5) place tab; the game stage binds
// it as the prompt's suggestion source.
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> GameSuggestions(uint8_t Kind, uint8_t Tab);
