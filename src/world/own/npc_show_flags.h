#pragma once
// What server messages and scene triggers do to single NPCs of the current
// map: show or hide them, find them by kind, number or home, dress the
// champion statues and place or remove contest copies of an NPC kind. They
// act on the NPC table in vr_NPCManager (nothing without one).
#include <cstdint>

class Tvr_NPC;

// FVisible := Value, then the map-8000 rule.
void SetNpcShowFlag(Tvr_NPC& Npc, uint8_t Value);
// Slot of the N-th NPC (from 1, in slot order) of the kind; -1 when none.
int32_t NthNpcOfKind(int32_t Kind, int32_t N);
// Slot of the first NPC of the kind and, unless Number is -1, the number.
int32_t FindNpc(int32_t Kind, int32_t Number);
// Slot of the first NPC of the kind whose home is (X, Y).
int32_t FindNpcAtHome(int32_t Kind, int32_t X, int32_t Y);
// The figure of statue Number (kind 41288); Figure 0 changes nothing.
void SetStatueFigure(int32_t Number, uint16_t Figure);
// As SetStatueFigure with Figure when Keep is 1, else the empty pedestal.
void SetStatueFigureIf(int32_t Number, uint16_t Figure, uint8_t Keep);
// Statues 38, 39 and 36 from the stage controller's champion records.
void ShowChampionStatues();
// Statue 37 from the leading organisation's holder state.
void ShowRankUnionStatue();
// Mode 1 places a copy of the first NPC of the kind at (X, Y); mode 2
// removes the first NPC of the kind whose home is (X, Y).
void PlaceContestNpc(int32_t Kind, int32_t X, int32_t Y, uint8_t Mode);

// The empty pedestal of the champion statues.
inline constexpr uint16_t kEmptyPedestal = 41378;
inline constexpr uint16_t kStatueKind = 41288;
