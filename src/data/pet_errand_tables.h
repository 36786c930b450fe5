#pragma once
// The constant texts of the Q-pet's errands and work comments, and the two
// place-name tables that the person search names farming places from. GBK
// texts, built on first use.
//
// The place and village names are game data the client does not know: their
// entries are empty.
#include <array>
#include <string>

constexpr int kQPetWorkRows = 10;
constexpr int kQPetWorkColumns = 11;
constexpr int kPlaceNameEntries = 40;
constexpr int kVillageNameEntries = 12;

// What the pet does while its owner works: row = work kind 0..9, column
// 0..10; places the game gives no text hold an empty text.
const std::array<std::array<std::string, kQPetWorkColumns>, kQPetWorkRows>& QPetWorkTexts();
// The errand and play notices: selling, buying, depositing, repairing,
// sending, searching, playing.
const std::array<std::string, 7>& QPetActivityTexts();
// The pet's errand skill names, skills 1..6 at 0..5.
const std::array<std::string, 6>& QPetSkillNames();
// The errand progress and result texts 0..17.
const std::array<std::string, 18>& QPetErrandTexts();
// Another player's pet came by: 0 it brought something, 1 it found you.
const std::array<std::string, 2>& PetVisitTexts();
// Writable, so that a test can name the places it checks.
std::array<std::string, kPlaceNameEntries>& PlaceNameTable();
std::array<std::string, kVillageNameEntries>& VillageNameTable();
// The place of a farming map 9501..9521 from those tables; empty for any
// other map.
std::string FarmingPlaceName(uint16_t MapId);
