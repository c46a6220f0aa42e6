// nullmate-engine: the rules engine and the computer player from the shell.
#include <exception>
#include <iostream>

#include "tools/engine/enginetool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        return RunEngineTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                             std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "nullmate-engine: " << e.what() << '\n';
        return 2;
    }
}
