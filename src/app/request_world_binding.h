#pragma once
// Installs the game's answers to the request builder's questions (see
// net/request_world.h): each answer reads the game object it asks about when
// the request is built, so the binding holds no state and may be installed
// before those objects exist. The shell installs it where it creates the
// request builder.
void BindRequestWorld();
