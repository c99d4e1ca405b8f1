/// A bakery oven's PLC program, with all eleven blocks. It runs on the host's virtual clock.
#include "examples/Bakery/Recipes.h"
#include "examples/Bakery/Records.h"

#include <cstdio>

int main(int argc, char** argv)
try {
    char const* const output = argc > 1 ? argv[1] : "out";
    Bakery::Program program(output);
    Bakery::Oven oven(program.plc);
    Bakery::Recipes recipes(program, oven);
    Bakery::Records records(program, oven);
    program.runUntilActive();

    recipes.saveAndLoadBack();
    recipes.printScreen();

    records.configure();
    records.recordBake();
    records.printScreens();

    program.saveFaceplates();
    program.shutDown();
    std::printf("\nThe files are in %s: recipes, records, reports and faceplates.\n", output);
} catch (std::exception const& failure) {
    std::fprintf(stderr, "bakery: %s\n", failure.what());
    return 1;
}
