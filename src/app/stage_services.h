#pragma once
// Small services of the stage controller that need no controller state: the
// data-file checksum report, the blank stripper and the substitutes of
// forbidden characters, the money-button position file and the test that
// server.ini exists.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// -- Data-file checksums --------------------------------------------------------
// The 17 checksums of the checked data files in their order, 4 bytes each, little-endian (68 bytes).
// A missing or unreadable file raises EFileOpenError: the report is not sent.
std::string BuildFileChecksums(int32_t Mode);

// -- Text cleaners --------------------------------------------------------------
// Text without NUL bytes, single-byte blanks and the eight double-byte
// blanks, then trimmed; a lead byte left alone at the end is dropped.
std::string StripBlanksGBK(const std::string& Text);
// The two visible characters that stand in for a forbidden character: the
// first chosen by the lead byte A, the second by the trail byte T (a single
// byte is passed as A = 0, T = the byte).
std::string BadCharSubstitutes(uint8_t A, uint8_t T);

// -- Play-time reminders ----------------------------------------------------------
// The reminder texts in order (GBK); the last one repeats every later hour.
const std::string& PlayTimeReminderText(int32_t Index);

// -- Money buttons --------------------------------------------------------------
// DataRoot + "prlfile\MoneyBtn" + the own id in decimal + ".prl": one record
// per button, left and top as signed 32-bit little-endian numbers.
std::string MoneyButtonFileName(int32_t OwnId);
// Places the stage controller's money buttons from the file; a file that is
// missing is written from their current places instead.
void LoadMoneyButtonPositions();
// Rewrites the file from the two buttons' places; false when the buttons are
// missing or the file could not be written.
bool SaveMoneyButtonPositions();

// -- Installation -----------------------------------------------------------------
// Raises EFileOpenError when ProgramRoot + "server.ini" is missing.
void CheckServerIniExists();
