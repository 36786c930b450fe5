/*
 * Holds the single definition of the anchor object that the header declares.
 */
#include "features/housing/build_anchor_cell.h"

TBuildAnchorCell BuildAnchorCell;
