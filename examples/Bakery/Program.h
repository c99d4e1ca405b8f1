#pragma once

#include "Host/Plc.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bakery {

using namespace std::chrono_literals;

/// A PLC program of one task, told step by step: it owns block instances and calls them in each cycle.
class Program {
public:
    /// Files go below `output`.
    explicit Program(std::filesystem::path output);

    /// A new instance on the link, enabled from the next cycle on.
    template <class Instance>
    Instance& add(char const* name, void (*entry)(Instance*), KrComIdentType* link)
    {
        auto const instance = std::make_shared<Instance>();
        instance->KrLink = link;
        instance->Enable = true;
        task.add([entry, instance] { entry(instance.get()); });
        blocks_.push_back(
            {name, instance.get(), instance->Enable, instance->Active, instance->Error, instance->StatusID});
        return *instance;
    }

    /// Makes a folder of the output a file device of the same name.
    char const* device(char const* name);

    /// Runs until `done`. Throws as soon as a block shows an error.
    void runUntil(std::function<bool()> const& done);
    void runUntilActive();

    /// Holds a command's input until the block reports it done.
    template <class Instance>
    void command(Instance& instance, KrBool& input)
    {
        input = true;
        runUntil([&] { return instance.CommandDone; });
        input = false;
        plc.cycle();
    }

    /// Writes both faceplate replies of each kind of block that has them.
    void saveFaceplates();
    /// Disables all blocks, and waits for them.
    void shutDown();

    kora::Host::Plc plc;
    kora::Host::Task& task = plc.task(100ms);

private:
    struct Block {
        std::string name;
        void const* instance;
        KrBool& enable;
        KrBool const& active;
        KrBool const& error;
        std::int32_t const& status;
    };

    std::filesystem::path const output_;
    std::vector<Block> blocks_;
};

} // namespace Bakery
