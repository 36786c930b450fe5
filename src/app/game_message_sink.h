#pragma once
// The game's receivers of the texts lower code raises (vd::RaiseNotice,
// vd::RaiseLine, ShowDisplayMessage): notices and history lines go to the
// message log while it exists; message boxes stay with the desktop's box,
// the game having none of its own.
void InstallGameMessageSink();
