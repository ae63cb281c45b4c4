// curve-export: the calculators' exchange files from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "exchange/export_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return curve::exchange::runExportCommand(args, std::cout, std::cerr);
}
