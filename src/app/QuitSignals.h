#pragma once

/// Turns SIGINT, SIGTERM and SIGHUP (the terminal closed) into a flag the frame loop reads, so
/// that a quit from outside still runs the orderly quit (and saves progress). Installed first
/// thing in main: until then such a signal would end the process without a save.
void InstallQuitSignals();
bool QuitSignalled();
