#pragma once

/// Turns SIGINT and SIGTERM into a flag the frame loop reads, so that a quit from the terminal
/// still runs the orderly quit (and saves progress).
void InstallQuitSignals();
bool QuitSignalled();
