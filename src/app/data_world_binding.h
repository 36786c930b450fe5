#pragma once
// Installs the game's answers to what the tables ask (data/data_world.h): the
// own character, the command form and the battle state. The answers look the
// objects up at each question, so they may come and go after this call.
void BindDataWorld();
