/// The controller for program.c: it declares the PV, the device and the links, and runs the task.
#include "Host/Plc.h"

extern "C" {
extern float gSetpoint;
void cyclic(KrComIdentType* recipeLink, KrComIdentType* recorderLink, KrBool baking);
}

int main(int argc, char** argv)
{
    using namespace std::chrono_literals;

    kora::Host::Plc plc;
    plc.load("KrRecipe");
    plc.load("KrData");
    plc.variable("gSetpoint", gSetpoint);
    plc.device("Disk", argc > 1 ? argv[1] : "out/first");

    bool baking = true;
    plc.task(10ms).add([&, recipe = plc.link("Recipe"), recorder = plc.link("Recorder")] {
        cyclic(recipe, recorder, baking);
    });
    plc.runFor(3500ms);
    baking = false;
    plc.runFor(1s);
}
