// nullmate-engine: the rules engine and the computer player from the shell.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>

#include "tools/engine/enginetool.h"
#include "tools/engine/protocolchoice.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        const std::string name = argc > 0 ? argv[0] : "";
        const bool asUci = name.size() >= 12 && name.compare(name.size() - 12, 12, "nullmate-uci") == 0;
        if (argc == 1 && asUci) return RunEngineTool({"uci"}, std::cin, std::cout, std::cerr);
        // A program that starts the engine without a command is a chess client probing it; a
        // person at a terminal gets the usage instead.
        if (argc == 1 && !isatty(STDIN_FILENO) && RunChosenProtocol(std::cin, std::cout))
            return 0;
        return RunEngineTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                             std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "nullmate-engine: " << e.what() << '\n';
        return 2;
    }
}
