#pragma once
// Lists the command panel opens in the shared choice window: the beginner
// tips, the own man's light effects (with their deletion), the own
// character's timed effects with the time they have left, and the
// entertainment-coin exchange with its number prompt. Also the opener of the
// real-name registration window that the login result asks for.
#include <cstdint>
#include <string>

class Tvr_CommandForm;
class TMarn_Form;

// The exchange table as a list in the choice window (the panel's command or
// the reply to the table's query opens it).
void ShowCoinExchangeList(Tvr_CommandForm* CommandForm);
// The number prompt's answer: request 0x31, 0xC5, line Tag, Count (16 bits
// each) once the count, the points and the item check out.
void CoinExchangeAnswer(bool OK, int32_t Count, int32_t Tag);

// The lines of the own man's ready light effects (at most three), their ids
// kept in W.FEffectIds.
void FillLightShadowList(TMarn_Form& W);
// A light effect's line picked: asks whether to delete the effect.
void LightShadowChoose(TMarn_Form& W, int32_t Index);
// The deletion question's answer: request 0x9F, 0x3A, 3 and the effect id
// (16 bits; a larger id is a range error), then the list closes.
void LightShadowDeleteAnswer(bool OK, int32_t Tag);

// The pill timers and the timed effects, one line each.
void FillEffectList(TMarn_Form& W);
// One timed-effect line: names over 20 bytes are left out, names under 15
// bytes padded with blanks to 16, then the time left.
void AddEffectLine(TMarn_Form& W, const std::string& Name, int64_t RemainingMs);

// The real-name registration window (login result 7).
void OpenRealNameForm();
