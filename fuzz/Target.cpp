/*
 * Picks the target named by the environment when the first input arrives, and feeds it every input
 * from then on. A broken expectation aborts the process, which is how the fuzzer learns of it.
 */
#include "fuzz/Target.h"

#include "Host/Runtime/Text.h"

#include <cstdio>
#include <cstdlib>

namespace kora::Fuzz {

// The blocks are disabled first and then get a second of cycles to finish, while the controller
// still exists.
Controller::~Controller()
{
    for (KrBool* enable : enables_)
        *enable = false;
    plc.runFor(1s);
}

void require(bool holds, char const* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "Expected that %s\n", what);
    std::abort();
}

namespace {

std::unique_ptr<Target> makeTarget(std::string_view name)
{
    if (name == "csv" || name == "csv-walker")
        return csvRecipe(name == "csv" ? PvBackEnd::Elements : PvBackEnd::Walker);
    if (name == "xml")
        return xmlRecipe();
    if (name == "signature")
        return signatureFile();
    // An unknown name ends the process at once, instead of fuzzing the wrong target.
    require(name == "data-object", "KORA_FUZZ_TARGET names one of the targets in fuzz/run");
    return dataObject();
}

} // namespace
} // namespace kora::Fuzz

extern "C" int LLVMFuzzerTestOneInput(char const* data, std::size_t size)
{
    static auto const target = kora::Fuzz::makeTarget(kora::Host::orEmpty(std::getenv("KORA_FUZZ_TARGET")));
    target->feed({data, size});
    return 0;
}
