#pragma once
// Every mask, key and scramble value of the client's stored data files, in one
// place. The writers in tests/support use the same values.
#include <cstdint>

namespace store_keys {

// -- Chinese text: conversion lists, glyph files, dirty-word list --

// -- Game data tables: item and NPC files --

}  // namespace store_keys
