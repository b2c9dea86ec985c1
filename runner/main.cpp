// The `puppy` program: plays the game headless on the virtual clock (see runner.h).
#include "runner/options.h"
#include "runner/runner.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const runner::ParsedOptions parsed = runner::parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "puppy: " << parsed.error << "\n" << runner::usage();
        return runner::exitBadInput;
    }
    if (parsed.options.help) {
        std::cout << runner::usage();
        return runner::exitPlayed;
    }
    runner::Runner runner(parsed.options, std::cerr, std::cout);
    return runner.run();
}
