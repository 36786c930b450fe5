#pragma once
// The travel-art state of men: the show a man puts on while he travels by a
// martial art.
//
// Placeholder: the per-frame step of the show is only counted
// (Tvr_Man::FArtSteps).
// TODO(travel arts): the show's frames, its pictures and its end.
class Tvr_Man;

// One frame of the man's travel-art show; the man's step calls it while his
// action is the show (5).
void UpdateManKungFuState(Tvr_Man& Man);
