// An empty translation unit, for targets that must name a source of their
// own: the precompiled-header holders, the test programs linked from their
// folders' objects, and an area folder without sources.
