#pragma once
// Every mask, key and scramble value of the client's stored data files, in one
// place. The writers in tests/support use the same values.
#include <cstdint>

namespace store_keys {

// -- Chinese text: conversion lists, glyph files, dirty-word list --

// Every byte of a line of the conversion lists (dat\FontAr.dat,
// dat\FontAr_BIG5.dat), the dirty-word list (Dat\DirtyWord.Dat) and the
// agreement text is stored xor this key; line ends are not. 0x07 is the one
// non-zero key that maps no byte other than CR and LF onto CR or LF (it swaps
// the two), so a scrambled line can never be cut short by a stray line end.
inline constexpr uint8_t kTextListKey = 0x07;
// Every byte of the four glyph files (font\tatpc1/2 .twn and .jpc) is stored
// xor this mask.
inline constexpr uint8_t kGlyphFileMask = 0xA5;

// -- Game text tables: "Text" and "Text2" of the text archives --

// Each stored text is scrambled with this one-byte key: bytes at odd
// positions trade places with their mirror positions and are xored with it
// (UnscrambleText).
inline constexpr uint8_t kEventTextKey = 0x5D;

// -- Game data tables: item and NPC files --

// One numeric field of a stored record that is kept XOR-masked on disk.
struct DataMaskedField {
  uint16_t offset;
  uint8_t size;  // 1, 2 or 4 bytes, little-endian
  uint32_t mask;
};

// Item records (566 bytes): the rooms of the name (64 bytes after its length
// byte at 0) and of the description (255 bytes after its length byte at 193)
// are stored rotated left by these counts; the length bytes stay in place.
inline constexpr uint8_t kItemNameRotate = 23;
inline constexpr uint8_t kItemDescriptionRotate = 101;
inline constexpr DataMaskedField kItemMaskedFields[13] = {
    {130, 2, 0x5A3Cu},     {134, 4, 0x1B7E4C29u}, {138, 4, 0x6D03A1F5u}, {142, 4, 0x2C9B5E17u}, {146, 4, 0x7A41D08Eu},
    {150, 4, 0x0F6C3B92u}, {154, 4, 0x4E25F7A3u}, {158, 2, 0x3D91u},     {160, 2, 0x62C7u},     {166, 4, 0x19E8A46Bu},
    {170, 2, 0x7B05u},     {179, 4, 0x53AF1C6Du}, {184, 2, 0x28D4u},
};

// NPC records (237 bytes): the name room (20 bytes after its length byte at 2)
// is stored rotated left by this count.
inline constexpr uint8_t kNpcNameRotate = 9;
inline constexpr DataMaskedField kNpcMaskedFields[22] = {
    {0, 2, 0x6B1Du},      {23, 2, 0x24E9u},      {25, 2, 0x5C37u},     {27, 2, 0x1A82u},     {29, 4, 0x3E6F90C5u},
    {33, 2, 0x47B2u},     {35, 2, 0x0DF1u},      {37, 4, 0x72A4195Bu}, {41, 2, 0x3398u},     {43, 4, 0x5E0C6A27u},
    {55, 2, 0x61D4u},     {57, 4, 0x2B7D03E9u},  {61, 4, 0x48C1F256u}, {65, 4, 0x15A96E3Cu}, {69, 4, 0x7F3250A1u},
    {73, 4, 0x0C8BD47Eu}, {77, 2, 0x4A6Eu},      {83, 2, 0x39F2u},     {85, 4, 0x66D7281Bu}, {89, 2, 0x2E45u},
    {91, 2, 0x58ABu},     {123, 4, 0x31C5E98Du},
};

// -- Interior furniture templates: pic\Sivo_Kcbs.pkb and pic\keld_Kcbs.pkb --

// Five fields of every template record are stored xor these masks, each of
// its field's width: the kind, the two reserved 32-bit fields, the width and
// the depth. The house and the headquarters files share them.
inline constexpr uint8_t kTemplateKindMask = 0x5A;
inline constexpr int32_t kTemplateReserved1Mask = 0x3C7A19E5;
inline constexpr int32_t kTemplateReserved2Mask = 0x61D2A48B;
inline constexpr uint8_t kTemplateWidthMask = 0xA7;
inline constexpr uint8_t kTemplateDepthMask = 0x4E;

// -- Screenshot side files (.psf) --

// A numeric field of a side record is stored as (value + addend) xor mask,
// in 32-bit arithmetic.
struct SideMaskedValue {
  uint32_t addend;
  uint32_t mask;
  constexpr uint32_t Apply(uint32_t value) const { return (value + addend) ^ mask; }
  constexpr uint32_t Undo(uint32_t stored) const { return (stored ^ mask) - addend; }
};
// Entry 0: the salt and the mode.
inline constexpr SideMaskedValue kSideSalt = {0x2F41u, 0x6C1E93A5u};
inline constexpr SideMaskedValue kSideMode = {0x0B17u, 0x3A5D0E72u};
// Entry 3: the own map and the own position as the control bar shows it.
inline constexpr SideMaskedValue kSideMapId = {0x51C3u, 0x47B98D2Eu};
inline constexpr SideMaskedValue kSideBarX = {0x1E6Au, 0x2D74F1B9u};
inline constexpr SideMaskedValue kSideBarY = {0x339Du, 0x5F02A6C4u};
// Entries 4 to 254: the own man and the people around, id and screen place.
inline constexpr SideMaskedValue kSidePersonId = {0x6D25u, 0x18E7C35Bu};
inline constexpr SideMaskedValue kSidePersonX = {0x0A9Fu, 0x73B6049Du};
inline constexpr SideMaskedValue kSidePersonY = {0x24D8u, 0x0E5BA817u};

// -- Quiz files: dat\stitch.dat .. dat\Jenny.dat --

// The character bytes of every text of a quiz record (not its length bytes)
// are stored xor the key of the file's quiz kind, kinds 1..7 in order (kind 2
// is the lantern riddle file, whose two readers share its key).
inline constexpr uint8_t kQuizTextKeys[7] = {0x3B, 0x6E, 0x29, 0x51, 0x17, 0x4C, 0x72};

}  // namespace store_keys
