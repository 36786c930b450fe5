#pragma once
// The 17 data files whose checksums the server asks for, in the order of the
// checksum answer (game paths under DataRoot): the login report and the
// server's checksum request both read them from here.
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 17> kCheckedDataFiles = {
    "pic\\EvtMrg2.Mrg",
    "pic\\NpcMrg2.Mrg",
    "Dat\\NPc3.Dat",
    "Dat\\Item3.Dat",
    "Dat\\Cmpnent.Dat",
    "FightDat\\RandomTab.Dat",
    "rol\\beh.mrg",
    "rol\\Lim.mrg",
    "rol\\Rol.mrg",
    "rol\\Sce.mrg",
    "rol\\Tlk.mrg",
    "Dat\\NPc4.Dat",
    "Dat\\Item4.Dat",
    "pic\\EvtMrg3.Mrg",
    "pic\\NpcMrg3.Mrg",
    "Dat\\Effect.dat",
    "Dat\\PlugIn_MoveMap.dat",
};
