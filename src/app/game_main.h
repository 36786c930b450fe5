#pragma once
// The program's run from start-up to shut-down.
int RunGame(int argc, char** argv);
