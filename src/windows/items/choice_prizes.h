#pragma once
// The pick actions of five list menus shown in the shared choice window: the
// prize exchange (menu kinds 3, 4 and 26), the Q-pet merchant's call scroll
// (kind 11) and the change of nickname or name (kind 12). Each pick is
// confirmed first, then sends its request, uses the scroll or opens a further
// menu or window. Index is the 1-based line number; confirmation tags are the
// line number plus 30.
#include <array>
#include <cstdint>
#include <string>

class TMarn_Form;

// The prize items of menu kind 3 and the second items of kinds 4 and 26.
inline constexpr std::array<uint16_t, 10> kPrizeItems = {11176, 14091, 12177, 13101, 18116,
                                                         15115, 27173, 25082, 20085, 22093};
inline constexpr std::array<uint16_t, 2> kPrizeSecondItems = {58591, 58592};
// The six services of the Q-pet merchant's call scroll (GBK).
const std::array<std::string, 6>& QPetServiceLines();

// "确定选择「" + Name, cut to 74 bytes on a character boundary, then "」".
std::string ChoiceConfirmText(const std::string& Name);

void AskPrize(TMarn_Form& W, int32_t Index);
// The own man among the three leader-title holders picks a second item (list
// menu kind 4 with the prize number); anyone else gets the prize at once.
void PrizeConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskPrizeItem(TMarn_Form& W, int32_t Index);
// [0x31][0x32][prize number kept in FContext], then [0x31][0x34][line].
void PrizeItemConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskGiftItem(TMarn_Form& W, int32_t Index);
// [0x31][0x32][1], then [0x31][0x34][line].
void GiftItemConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskQPetService(TMarn_Form& W, int32_t Index);
// The service's checks in order, each refusal a notice; then the scroll (bag
// 3, entry FContext) is used and the service runs.
void QPetServiceConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// Line 1 asks for a new nickname; line 2, only off the second server, asks
// for a new name. Both answers go to the command panel.
void RenameChoose(TMarn_Form& W, int32_t Index);
