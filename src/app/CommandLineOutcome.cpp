/*
 * Maps the command-line library's exceptions to an exit code and the text to print. Success leaves
 * the outcome untouched, so its empty exit code means run.
 */
#include "app/CommandLineOutcome.h"

#include <CLI/CLI.hpp>

bool ParseArguments(CLI::App& app, int argc, const char* const* argv, CommandLineOutcome& outcome) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help is itself a kind of ParseError, so its handler has to come first or --help would
        // exit with 2.
        outcome.exitCode = 0;
        outcome.output = app.help();
        return false;
    } catch (const CLI::ParseError& error) {
        RefuseArguments(app, error.what(), outcome);
        return false;
    }
    return true;
}

void RefuseArguments(const CLI::App& app, const std::string& reason, CommandLineOutcome& outcome) {
    outcome.exitCode = 2;
    outcome.output = app.get_name() + ": " + reason + "\n\n" + app.help();
}
