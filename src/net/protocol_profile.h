#pragma once
// Every value of the gateway protocol that the server holds as well: the
// request code substitution, the two header tables, the cipher masks, the
// handshake code range, the seed derivation and the session key bytes. The
// transport and the loopback test gateway both read them from here; nothing
// else repeats them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace protocol {

// Masks of the byte-chain cipher, the same in both directions and sessions.
constexpr uint8_t kMaskM1 = 0x6B;
constexpr uint8_t kMaskM2 = 0xD2;

// Range of the one pseudo-random draw that turns a handshake code word into a
// message code (the draw's upper 16 bits; the code is their low byte).
constexpr uint32_t kHandshakeCodeRange = 0x10000;

// Size of the header tables: row 0..9, column 0..109.
constexpr int kHeaderRows = 10;
constexpr int kHeaderColumns = 110;

// Value of the session key bytes at creation and after a reset.
constexpr uint8_t kKeyStart = 0x3C;

// The substituted code of request code c (1..255); code 0 has no entry and
// stays 0. The entries are a permutation of 1..255.
uint8_t SubstituteCode(uint8_t code);
// The inverse, for the receiving peer.
uint8_t RestoreCode(uint8_t substituted);

// Entry [row][column] of the short (kind 1) or long (kind 2) header table:
// 2 to 6 bytes, the same length in both tables at each position. Callers
// check row and column.
std::string_view HeaderString(int kind, int row, int column);

// The header-table position a session seed selects.
struct HeaderPos {
  int row = 0;
  int column = 0;
};
// Missing seed bytes count as zero.
HeaderPos DeriveHeaderPos(std::string_view seed);

// The message code carried by a handshake code word.
uint8_t HandshakeCode(uint16_t codeWord);

// The session key byte that a seed derives from the previous one.
uint8_t DeriveKeyByte(uint8_t previous, std::string_view seed);
// The key byte after a request that begins 127, 255.
inline uint8_t StepKeyByte(uint8_t key) {
  return static_cast<uint8_t>(key * 5u + 1u);
}

}  // namespace protocol

// -- Request check byte and fixed request values ------------------------------
// Requests that carry a serial end their checked part with one check byte; the
// server recomputes it over the same bytes and drops a request that does not
// match. Bytes the request carries after the check byte are not covered.
namespace protocol {

// The check byte over every byte of the request before it, code byte included.
uint8_t RequestCheckByte(std::string_view checkedBytes);

// The guard value that every automatic synthesis request (193, 3, 3) carries.
constexpr int32_t kAssistGuardValue = 0x3A7C15E9;

// The client identification value of request 24, the same in every build.
constexpr int32_t kClientIdentification = 0x56445231;

// The check byte of a landing report (a shell or a snowball that came down):
// added to both coordinates and appended, derived from the projectile's id.
constexpr uint8_t LandingCheckByte(uint16_t projectileId) {
  return static_cast<uint8_t>((projectileId * 7u + 0x2Bu) & 0x3Fu);
}

// The seven two-letter account prefixes a typed referral answer may begin
// with; the prompt removes one before it reads the id. They name the account
// families of the servers, so a server that adds a family changes them with
// it. Defaults, in this order: "zr", "ga", "vd", "cn", "tw", "hk", "sg".
constexpr size_t kReferralPrefixCount = 7;
constexpr std::array<std::string_view, kReferralPrefixCount> kDefaultReferralPrefixes = {"zr", "ga", "vd", "cn",
                                                                                         "tw", "hk", "sg"};
// The prefixes in use, lower-case: the defaults until replaced.
const std::array<std::string, kReferralPrefixCount>& ReferralPrefixes();
// Replaces the prefixes from a list separated by commas: the installation's
// setting "Prefixes" in section "Referral" of GameSetting.ini, read at each
// start (an empty or missing one gives the defaults). Each entry is two ASCII letters, compared without case and kept
// lower-case; an entry that is not, or is missing, keeps its default. Returns
// false when any entry was not taken.
bool SetReferralPrefixes(std::string_view commaList);

// The longest request one frame carries: the long form's 16-bit length counts
// the header (at most 6 bytes), the length word and the request itself.
constexpr size_t kMaxRequestBytes = 0xFFFF - 6 - 2;

}  // namespace protocol

// -- Masked game score -----------------------------------------------------------
// The catch-the-man game reports its score masked (152, 163, key byte, masked
// score). The key byte comes from two values of the own character's record
// that the server holds as well (its combat experience and its world
// experience); the server derives the same key and unmasks with the same mask.
namespace protocol {

constexpr uint32_t kGameScoreKeyFactorA = 0x2F6B;
constexpr uint32_t kGameScoreKeyFactorB = 0x1D87;
constexpr uint8_t kGameScoreKeySalt = 0xA5;
constexpr uint16_t kGameScoreMask = 0x5C3A;

// The key byte of the masked score; products wrap at 32 bits.
constexpr uint8_t GameScoreKey(uint32_t recordA, uint32_t recordB) {
  return static_cast<uint8_t>((recordA * kGameScoreKeyFactorA) ^ (recordB * kGameScoreKeyFactorB) ^ kGameScoreKeySalt);
}

// The masked score: (score + key) combined with the mask. The sum must fit 16
// bits; the caller range-checks it first.
constexpr uint16_t MaskGameScore(uint16_t scorePlusKey) {
  return static_cast<uint16_t>(scorePlusKey ^ kGameScoreMask);
}

}  // namespace protocol

// -- Map-event requests (107, 111) ----------------------------------------------
// These requests put a sum of their body bytes right after the code byte, and
// the body holds the check byte; the check byte therefore cannot cover the
// sum. It is taken over the code byte and the body bytes before it, and the
// server checks it the same way.
namespace protocol {

inline uint8_t MapEventCheckByte(uint8_t code, std::string_view bodyBeforeCheck) {
  std::string checked(1, static_cast<char>(code));
  checked += bodyBeforeCheck;
  return RequestCheckByte(checked);
}

}  // namespace protocol

// -- Login reply markers ----------------------------------------------------------
// An accepted login names the account's character, or, for an account that
// has no character to enter with yet, one of three 12-byte markers that the
// server sends in the name's place. None can be a character's name: names
// may not hold "$", "&" or "!".
namespace protocol {

// First passwords, then a new character.
constexpr std::string_view kLoginMarkerPasswordThenCreate = "$PWD&CREATE$";
// A new character.
constexpr std::string_view kLoginMarkerCreate = "$NEWCHARACT$";
// First passwords, then the existing character.
constexpr std::string_view kLoginMarkerPasswordThenEnter = "$PWD&ENTER!$";

}  // namespace protocol

// -- Server probes --------------------------------------------------------------
// The server checks that a client reads its messages by hiding a probe inside
// an ordinary message; the client answers at once with a fixed request and
// does nothing else with it. Both sides hold these values.
namespace protocol {

// A whisper (chat channel 3) whose text after the channel and sender is
// exactly this; never shown nor logged. "$" cannot begin a typed name or
// chat line the server relays, so no player's whisper matches it.
constexpr std::string_view kChatProbeText = "$VD-PROBE$";
constexpr std::array<uint8_t, 2> kChatProbeAnswer = {250, 4};

// A walk entry (code 6) whose start point is this pair.
constexpr uint16_t kWalkProbeX = 65535;
constexpr uint16_t kWalkProbeY = 65521;
constexpr std::array<uint8_t, 2> kWalkProbeAnswer = {250, 6};

// A man-placed message (code 7) with this direction (outside 0..7).
constexpr uint8_t kPlaceProbeDirection = 0xA7;
constexpr std::array<uint8_t, 2> kPlaceProbeAnswer = {250, 7};

// A ground-item entry (code 61) lying at this pair: answered with request
// kGroundProbeCode, the pair and the two values (16-bit each).
constexpr uint16_t kGroundProbeX = 65533;
constexpr uint16_t kGroundProbeY = 65519;
constexpr uint8_t kGroundProbeCode = 251;
constexpr uint16_t kGroundProbeValueA = 0x5644;
constexpr uint16_t kGroundProbeValueB = 0x3D61;

// Skill-value entries (code 118) of table 100 field 3, table 181 field 5 and
// table 190 field 3, whatever their index and value: each has its own answer.
constexpr std::array<uint8_t, 2> kSkillProbeAnswer100 = {250, 8};
constexpr std::array<uint8_t, 2> kSkillProbeAnswer181 = {250, 9};
constexpr std::array<uint8_t, 3> kSkillProbeAnswer190 = {250, 10, 0x5B};
// The tick counter (code 137): sub-code 1 starts it at the value sent, one
// more every kTickCounterIntervalMs; sub-code 2 asks for it (request 26).
constexpr uint32_t kTickCounterIntervalMs = 1000;

// The fixed request that event message 28 asks for: code 0x26 ('&') and
// eight characters the server checks. Like every request, never logged.
constexpr std::string_view kEventFixedRequest28 = "&QP72RMXD";
// Furniture message 187 sub-code 20: the answer is request 28, bytes 1 and 1
// and this value.
constexpr int32_t kFurnitureProbeValue = 0x48565D27;
// Land and house message 188 sub-code 97: the client names this value in
// request 37 (the request that names who may pick up the own remains).
constexpr int32_t kLandHouseRequest37Value = 0x4C486F37;
// Ship message 186 sub-code 108: the client answers with the man look-up
// request 102 for this man id.
constexpr int32_t kShipProbeManId = 0x53687036;
// Service message 189 sub-code 38: the answer is request 61, sub-code 7, this
// 7-byte text and six zero bytes.
constexpr std::string_view kServiceProbeText = "VDSV189";
// Event message 181 sub-code 33: the answer is request kEventProbeCode
// followed by this 7-byte text.
constexpr uint8_t kEventProbeCode = 69;
constexpr std::string_view kEventProbeText = "VDEV181";
// Event message 50 sub-code 82 with mode 2: the answer is request 0x1F and
// this value (32-bit, low byte first).
constexpr uint32_t kEventParticipationAnswer = 0x56445032;

}  // namespace protocol

// -- Quiz answer codes ----------------------------------------------------------
// The server hides the right answer's position of a quiz question in a code
// 1..10 that the client turns back with the player's own attribute sum V:
// P = ((V + kQuizAnswerA[c - 1]) mod 5) + 1, and when that is 5,
// P = ((V + kQuizAnswerB[c - 1]) mod 3) + 2. The A entries cover every
// remainder of 5, so each row has a code whatever V is.
namespace protocol {

inline constexpr int32_t kQuizAnswerA[10] = {1375, 2917, 4051, 611, 7789, 3340, 5209, 888, 6521, 1996};
inline constexpr int32_t kQuizAnswerB[10] = {733, 1597, 241, 3469, 919, 2089, 4457, 163, 2711, 5023};

}  // namespace protocol
