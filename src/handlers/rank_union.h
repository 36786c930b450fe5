#pragma once
// The rankings the server sends (organisations and their members).
//
// Placeholder: made at start-up, freed at the end.
// TODO(rankings): the ranking lists and their messages.
class Tvr_RankUnion {};

// The rankings; from the end of start-up to shut-down.
inline Tvr_RankUnion* vr_RankUnion = nullptr;
