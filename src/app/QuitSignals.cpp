/*
 * The handler only sets a flag, and the frame loop polls it through QuitSignalled().
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace {
// volatile sig_atomic_t is a type that a signal handler may write.
volatile std::sig_atomic_t g_quit = 0;
extern "C" void OnQuitSignal(int) { g_quit = 1; }
}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool QuitSignalled() { return g_quit != 0; }
