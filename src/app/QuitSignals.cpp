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
    // A file size limit must not kill the game with unsaved progress: a write past it fails
    // with an error instead, handled as a full disk is.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool QuitSignalled() { return g_quit != 0; }
