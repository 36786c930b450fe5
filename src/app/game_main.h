#pragma once
// The program's run from start-up to shut-down.
#include <string>
#include <vector>

class TForm1;

// The main form's start-up from the command line; once it started, the
// assistant and card redemption forms. False when it halted (its message
// shown, the quit asked for): then nothing else is created. The arguments
// are wiped either way.
bool StartClient(TForm1& Form, std::vector<std::string>& Args);

int RunGame(int argc, char** argv);
