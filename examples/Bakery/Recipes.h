#pragma once

#include "KrRecipe/KrRecipe.h"
#include "examples/Bakery/Oven.h"
#include "examples/Bakery/Program.h"

namespace Bakery {

/// Keeps the oven's settings as recipes: plain CSV, XML, and CSV that is encrypted and signed.
class Recipes {
public:
    Recipes(Program& program, Oven& oven);

    void saveAndLoadBack();
    void printScreen();

private:
    Program& program_;
    Oven& oven_;
    KrRecipeHeaderType header_{"Bread", "Rye bread of 1 kg, with steam", "1.0", 1735689600};
    KrRecipeUIConnectType screen_{};
    KrRecipeCsvInstance& csv_;
    KrRecipeXmlInstance& xml_;
    KrRecipeCsvInstance& sealed_;
};

} // namespace Bakery
