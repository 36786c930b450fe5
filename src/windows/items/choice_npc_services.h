#pragma once
// Actions of the server-driven service menus in the shared choice window:
// crystallising a weapon, the virtual-item exchange, moving the character to
// another server (the list read from "server.ini"), the raw-material box and
// the three steps of striking crystals. Index is the 1-based line number;
// Tag is what the action's confirmation carried.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TMarn_Form;

// Entries of the server list, at FTextPairs[1..100] as (name, address).
inline constexpr int32_t kServerListEntries = 100;
// Tag offset of the server transfer's confirmation.
inline constexpr int32_t kServerTransferTag = 16;

void CrystallizeChoose(TMarn_Form& W, int32_t Index);
void CrystallizeAnswer(TMarn_Form& W, bool OK, int32_t Tag);
void VirtualExchangeChoose(TMarn_Form& W, int32_t Index);
void VirtualExchangeAnswer(TMarn_Form& W, bool OK, int32_t Tag);

// Empties the server entries and the target address, then reads one entry
// per line of "server.ini" in the program folder: the name before the first
// "*", the address up to the next "*" (or the rest of the line). Lines past
// the 100th are ignored; an unreadable file leaves the list empty.
void LoadServerList(TMarn_Form& W);
// One line of "server.ini" as (name, address).
void SplitServerLine(const std::string& Line, std::string& Name, std::string& Address);
// The (name, address) of each of the first MaxLines lines of "server.ini" in
// the program folder; empty when the file is missing, too large or unreadable.
std::vector<std::pair<std::string, std::string>> ReadServerList(size_t MaxLines);
void ServerTransferChoose(TMarn_Form& W, int32_t Index);
void ServerTransferAnswer(TMarn_Form& W, bool OK, int32_t Tag);

void MaterialBoxChoose(TMarn_Form& W, int32_t Index);
void MaterialStoreChoose(TMarn_Form& W, int32_t Index);
void MaterialStoreAnswer(TMarn_Form& W, bool OK, int32_t Value);

// Striking crystals: a crystal with the tool of FContext (kind 27), or in
// two menus a source crystal (kind 28) and then the crystal it goes into
// (kind 29, FContext = the source id's 5 digits followed by the tool index).
void StrikeCrystalChoose(TMarn_Form& W, int32_t Index);
void StrikeCrystalAnswer(TMarn_Form& W, bool OK, int32_t Tag);
void StrikeSourceChoose(TMarn_Form& W, int32_t Index);
void StrikeSourceAnswer(TMarn_Form& W, bool OK, int32_t Tag);
void StrikeIntoChoose(TMarn_Form& W, int32_t Index);
void StrikeIntoAnswer(TMarn_Form& W, bool OK, int32_t Tag);
