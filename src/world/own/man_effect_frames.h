#pragma once
// Effect frames, glow counters and status icons of men.
//
// Placeholder: the per-frame step of a man's title and rank decorations is
// only counted (Tvr_Man::FTitleFxSteps).
// TODO(effect frames): the equipment and rank glow counters and their tests.
class Tvr_Man;

// Advances the man's title and rank decoration frames; the man table calls it
// once per frame for every man.
void UpdateManTitleFx(Tvr_Man& Man);

// Loads the three pictures of the man's three-part aura (pic\KongFu3.mrg
// entries "217" and "218", pic\KongFu.mrg entry "117"; a missing or damaged
// entry leaves its slot empty) and stamps FTripleFxTime; the caller switches
// the effect on (FTripleFx).
void LoadManAuraFrames(Tvr_Man& Man);
