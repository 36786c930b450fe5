#pragma once
// The menus of the advanced professions' items and commands in the shared
// choice window: the resource an exploration looks for, the item a
// restoring skill restores, the manuals and books fragments are bound into,
// the book merged or restored, the material doubled, the owl's errand, the
// way a porter stores and the gun to load. The used item is the one item use
// kept on the command panel.
#include <cstdint>
#include <vector>

class TMarn_Form;

// The 245 manual ids of the manual list (kind 1) and the 243 book ids of the
// book list (kind 2), in line order.
const std::vector<uint16_t>& ManualListIds();
const std::vector<uint16_t>& BookListIds();
// The first resource code of the exploration item; -1 for another item.
int32_t ExploreBaseOf(uint16_t ItemId);

void ExploreTargetChoose(int32_t Index);
void RestoreItemChoose(int32_t Index);
// Kind 1 lists the manuals, 2 the books; any kind clears the book-id list first.
void BookKindChoose(TMarn_Form& W, int32_t Kind);
void BindBookChoose(int32_t Index);
void ComposeBookChoose(int32_t Index);
void RestoreBookChoose(TMarn_Form& W, int32_t Index);
void DoubleMaterialChoose(TMarn_Form& W, int32_t Index);
void DoubleMaterialAnswer(TMarn_Form& W, bool OK, int32_t Index);
// 1..3 send the owl out on that errand, 4 calls it back.
void OwlErrandChoose(int32_t Index);
// 1 stores through the bank, 2 in the safe box; then the porter's window.
void PorterWayChoose(int32_t Index);
// Gun Index (1-based) of the command panel's gun list.
void GunLoadChoose(int32_t Index);
