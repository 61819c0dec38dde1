#include <cstdio>

#include "sim/TuningTool.h"

int main(int argc, char** argv) {
    const TuningToolOutcome outcome =
        RunTuningTool(std::vector<std::string>(argv + 1, argv + argc));
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.error.c_str(), stderr);
    return outcome.exitCode;
}
