#pragma once
// The settings ini files: the test and tuning switches of setting\Setting.ini,
// the glyph set of GameSetting.ini, and the login texts the command line and
// login form share.
#include <cstdint>
#include <string>

// 0 simplified glyphs and display; any other value traditional.
extern int32_t ChineseType;
// Set from the own character's data.
extern uint8_t GameMasterFlag;
// Filled by the command line and the login form; the password is cleared once used.
extern std::string LoginAccount;
extern std::string LoginPassword;

// setting\Setting.ini switches.
extern uint8_t Sp_Wugon_Open;
extern int32_t Sp_Wugon_ProcessTime;  // milliseconds
extern int32_t Test_KongFuId;
extern int32_t Test_KongFuFSPLV;
// setting\Setting.ini [Battle] NineInnerRowsManId: the man whose inner-force
// command offers nine rows instead of seven; 0 (the default): nobody.
extern int32_t Battle_NineInnerRowsManId;

// setting\Setting.ini [Payment]: the hosts of the stored-value window's
// payment pages (ATM, card vendor, overseas purchase); empty: none opens.
extern std::string PaymentAtmHost;
extern std::string PaymentCardHost;
extern std::string PaymentOverseasHost;
// [Payment] QrHost: the host of the payment pages the recharge window's QR
// pictures lead to; empty: no pictures are made.
extern std::string PaymentQrHost;

void LoadSettingIni();
// Writes into an existing ini file (a missing one is not created: true). False
// when the file is there but cannot be read or written.
bool WriteIniInteger(const std::string& fileName, const std::string& section, const std::string& key, int32_t value);
void LoadChineseType();
void SaveChineseType();
void StoreChineseType(int32_t value);
// Toggles the glyph set between simplified and traditional and returns the
// system line that tells the player.
std::string ToggleChineseType();

// Program start of the settings: clears the account, resets the glyph set and
// reads both files.
void InitSettings();
// Program end: clears the login texts.
void ClearLoginTexts();

// Overwrites a secret's bytes before dropping it.
void SecureClear(std::string& secret);
