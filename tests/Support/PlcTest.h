#pragma once

#include "Host/Plc.h"
#include "Host/Runtime/ProgramMemory.h"
#include "tests/Support/Files.h"
#include "tests/Support/Printers.h"
#include "tests/Support/Tools.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kora::Test {

using namespace std::chrono_literals;

/// A test that is a PLC program: a controller with a 10 ms task, and the program's memory.
///
/// After the test every block is disabled and run down; one that sticks, and any file left open, fail
/// the test. The test's body has ended by then, so what a block refers to should come from `keep`,
/// `text` or `variable`, or be a member of the fixture. In a stepped test a local variable will do
/// too: references into the stack are cut before the blocks are called again.
class PlcTest : public testing::Test {
    std::vector<std::shared_ptr<void>> memory_; // Outlives the controller.

protected:
    void TearDown() override;

    /// A zeroed instance that `inTask`, by default `task`, calls in every cycle from now on.
    template <class Instance>
    Instance& block(void (*entry)(Instance*), Host::Task* inTask = nullptr)
    {
        Instance& instance = allocate_<Instance>();
        adopt_({[entry, &instance] { entry(&instance); }, [&instance] { instance.Enable = false; },
                std::as_writable_bytes(std::span(&instance, 1)),
                std::as_writable_bytes(std::span(instance.Internal))},
               inTask ? *inTask : task);
        return instance;
    }

    /// Zeroed memory of the program, such as a screen's connection structure.
    template <class T>
    T& keep()
    {
        T& value = allocate_<T>();
        Host::shareUnlocked(&value, sizeof value);
        return value;
    }

    template <class T>
    T& keep(T const& initial)
    {
        return keep<T>() = initial;
    }

    /// A STRING of the program, for an input that refers to one. It has room for 255 characters at least.
    char* text(std::string_view content);

    /// A zeroed PV. `type` is as for `Plc::variable`.
    template <class T, class... Given>
    T& variable(std::string const& name, Given const&... type)
    {
        return plc.variable(name, allocate_<T>(), type...);
    }

    /// Moves the node of the link `inner` below that of the link `outer`, so that a component on `inner`
    /// hears of the services of `outer` as well.
    void nestLink(std::string const& inner, std::string const& outer);

    /// Disables every block and runs until all are idle and no job is left. Throws when one sticks.
    void runDownBlocks();

    Host::TemporaryDirectory const scratch;
    Host::Plc plc{scratch.path() / "plc"};
    Host::Task& task = plc.task(10ms);

private:
    struct Block {
        Host::Task::Program call;
        std::function<void()> disable;
        std::span<std::byte> instance;
        std::span<std::byte> internal;
    };

    template <class T>
    T& allocate_()
    {
        struct Box {
            T value;
        };
        auto box = std::make_shared<Box>();
        memory_.push_back(box);
        return box->value;
    }

    void adopt_(Block const& added, Host::Task& inTask);

    std::vector<Block> blocks_;
};

} // namespace kora::Test
