// The client's entry: hands over to the main form.
#include "app/game_main.h"

int main(int argc, char** argv) { return RunGame(argc, argv); }
