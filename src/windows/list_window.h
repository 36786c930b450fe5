#pragma once
// The list windows: lists that the server sends in a message payload, and
// menus and lists that the client builds from its own state, all shown in
// the shared choice window (vr_MarnForm).
//
// A kind is chosen by a message code and a sub-code:
//   115 bounty list, 121 game masters on line, 144 novice mentors,
//   181/107 equipment of a ship for sale, 185/46 school members,
//   185/47 school apprentices, 191/8 school roster, 191/17 school goods,
//   191/24 amnesty choice, 191/43 warning blacklist, 191/49 punishment list,
//   191/63 pregnancy dates, 191/64 choose a guardian,
//   255/100..138 the client's own menus and lists.
// Any other kind does nothing. Payloads are the message body after the code
// byte (and after the sub-code byte for codes 181, 185 and 191).
//
// A payload that ends inside a record ends the list: the rows read so far are
// shown, and nothing is read past its end.
#include <cstdint>
#include <string>

class TMarn_Form;

inline constexpr uint8_t kClientListCode = 255;

// Client-built kinds (code 255).
enum TClientList : uint8_t {
  kDeathNoticeMenu = 100,
  kFriendsOnLine = 101,
  kMedicineBoxMenu = 102,
  kMedicineBoxList = 103,
  kShipyardTrade = 105,
  kSchoolGoodsMenu = 106,
  kSectNamePrompt = 107,
  kReconnectWarning = 108,
  kMidwifeMenu = 110,
  kChildGoods = 111,
  kChildWork = 112,
  kChildBattleAid = 113,
  kConvertMonths = 114,
  kNurseryMenu = 116,
  kChildrenToTakeBack = 117,
  kChildResourcePlace = 120,
  kHundredPocketBag = 121,
  kPlayTimeQueries = 138,
};

// Fills the shared choice window for the kind and shows it.
void FillListWindow(uint8_t Code, uint8_t Sub, const std::string& Payload);

// The two halves of FillListWindow, on a given window.
void FillServerList(TMarn_Form& W, uint8_t Code, uint8_t Sub, const std::string& Payload);
void FillClientList(TMarn_Form& W, uint8_t Sub, const std::string& Payload);

// Row text helpers: Text padded with blanks on the right (left) to Width
// bytes, as "%-Ns" ("%Ns") would; a longer text stays whole.
std::string PadRight(const std::string& Text, size_t Width);
std::string PadLeft(const std::string& Text, size_t Width);
// A date-time (days since 1899-12-30) as "yyyy/m/d , hh:mm:ss"; empty when
// it is no date of the years 1..9999.
std::string ListDateText(double DateTime);
// The name of an item from the item table.
std::string ListItemName(uint16_t ItemId);
// A decimal text with the given number of digits at least ("%.Nd").
std::string ZeroPadded(int64_t Value, int32_t Digits);
