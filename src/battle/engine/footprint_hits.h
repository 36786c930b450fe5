#pragma once
// Whether the area mark covers a fighter's body: the footprint cells of its
// shape (a one-cell body: its own cell), and for a boat its irregular body.
#include <cstdint>

class TQM_Fight;
struct Human;

// True when a body cell of H's footprint carries the area mark.
bool FootprintInArea(const TQM_Fight& F, const Human& H);
// FootprintHit of every fighter, after the area marks changed.
void MarkFootprintHits(TQM_Fight& F);
