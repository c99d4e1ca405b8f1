/*
 * Runs the PLC step by step for the example and turns an error of any added block into an
 * exception. Each wait goes through runUntil(), which looks at the blocks' outputs through the
 * references kept in blocks_.
 */
#include "examples/Bakery/Program.h"

#include "Host/Services/FaceplateService.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Bakery {

Program::Program(std::filesystem::path output) : output_(std::move(output))
{
    plc.load("KrRecipe");
    plc.load("KrData");
}

char const* Program::device(char const* name)
{
    // The name is returned so that a caller can declare the device and assign it to a DeviceName
    // in one expression.
    plc.device(name, output_ / name);
    return name;
}

void Program::runUntil(std::function<bool()> const& done)
{
    auto const doneWithoutError = [&] {
        // Errors are looked at before the condition, so a block that fails ends the wait at once,
        // even if the condition holds as well.
        for (Block const& block : blocks_)
            if (block.error)
                throw std::runtime_error(
                    (std::ostringstream() << block.name << " shows 0x" << std::hex << block.status).str());
        return done();
    };
    plc.runUntil(doneWithoutError, 1h);
}

void Program::runUntilActive()
{
    runUntil([&] {
        return std::all_of(blocks_.begin(), blocks_.end(), [](Block const& block) { return block.active; });
    });
}

void Program::saveFaceplates()
{
    auto const& faceplates = plc.service<kora::Host::FaceplateService>();
    std::filesystem::path const folder = output_ / "faceplates";
    create_directories(folder);
    // Files are named after the kind of block, so several instances of one kind write the same
    // pair and the last one stays.
    for (Block const& block : blocks_)
        if (auto const name = faceplates.nameOf(block.instance))
            for (char const* request : {"FBinit", "FBcyclic"}) {
                std::ofstream file(folder / (block.name + '.' + request + ".xml"));
                // The flush brings a failed write to light here. Otherwise it would first show in
                // the destructor, which reports nothing.
                if (!(file << faceplates.query(*name, request) << std::flush))
                    throw std::runtime_error("Cannot write to " + folder.string());
            }
}

void Program::shutDown()
{
    for (Block const& block : blocks_)
        block.enable = false;
    runUntil([&] {
        return std::none_of(blocks_.begin(), blocks_.end(), [](Block const& block) { return block.active; });
    });
}

} // namespace Bakery
