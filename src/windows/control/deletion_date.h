#pragma once
// The date-time at which the own character is to be deleted, as the server
// last sent it (days since 1899-12-30; 0: none). It belongs to the command
// panel's state and lives as long as the program.
inline double vr_DeletionDate = 0;
