/*
 * Runs a controller for the length of a test and brings its blocks to rest afterwards. Each block
 * is recorded in `blocks_` as it joins a task. TearDown stops the controller, clears variables and
 * programs, cuts references into the stack, adds the recorded calls again and then waits for the
 * blocks to finish. Open handles are counted only after that, because a block may still hold one
 * while it winds down.
 */
#include "tests/Support/PlcTest.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <pthread.h>

namespace kora::Test {
namespace {

constexpr std::size_t TEXT_SIZE = 256;

/// Disconnects each reference member of an instance that points into the calling thread's stack.
void cutStackReferences(std::span<std::byte> instance)
{
    static auto const stack = [] {
        pthread_attr_t attributes;
        void* start = nullptr;
        std::size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            pthread_attr_getstack(&attributes, &start, &size);
            pthread_attr_destroy(&attributes);
        }
        // If the attributes cannot be read, the size stays 0 and no word counts as a stack
        // address.
        return std::pair(reinterpret_cast<std::uintptr_t>(start), size);
    }();

    std::uintptr_t word = 0;
    for (; instance.size() >= sizeof word; instance = instance.subspan(sizeof word)) {
        std::memcpy(&word, instance.data(), sizeof word);
        // One unsigned comparison checks both ends. With a start of 0x7000 and a size of 0x1000,
        // 0x7800 gives 0x800 and is cleared, while 0x6FF8 wraps to a huge value and is kept.
        if (word - stack.first < stack.second)
            std::memset(instance.data(), 0, sizeof word);
    }
}

} // namespace

void PlcTest::TearDown()
{
    plc.stop();

    // The PVs and the programs of the test's body may have ended with it.
    plc.variables().forgetAll();
    plc.scheduler().removePrograms();
    // The span ends where the internal part begins, so the state a block needs to finish its work
    // is left alone.
    for (Block const& each : blocks_) {
        cutStackReferences({each.instance.data(), each.internal.data()});
        task.add(each.call);
    }

    EXPECT_NO_THROW(runDownBlocks()) << "A block or a job did not come to its end";
    EXPECT_EQ(plc.files().openHandles(), 0U) << "A file or a directory was left open";
    if (HasFailure())
        for (Host::LogEntry const& entry : plc.log())
            std::cout << "log: " << entry << '\n';
}

void PlcTest::nestLink(std::string const& inner, std::string const& outer)
{
    IRegistry& node = plc.node(inner);
    node.getParent()->removeChild(&node);
    plc.node(outer).add(Pelon::Pointer<IRegistry>(&node), nullptr);
}

char* PlcTest::text(std::string_view content)
{
    // At least 256 bytes, or the content plus a terminator: 5 characters get 256 bytes, 300 get
    // 301. resize fills the rest with zeros, which also ends the string.
    auto& characters = allocate_<std::string>() = content;
    characters.resize(std::max(TEXT_SIZE, content.size() + 1));
    // Comes after the resize, which may move the buffer; the shared address has to stay valid from
    // here on.
    Host::shareUnlocked(characters.data(), characters.size());
    return characters.data();
}

void PlcTest::runDownBlocks()
{
    plc.betweenCycles([&] {
        for (Block const& each : blocks_)
            each.disable();
    });
    // A block counts as idle once every whole word of its internal part is zero.
    auto const isIdle = [](Block const& each) {
        // The deferred context may be storing one of these words.
        auto const* words = reinterpret_cast<std::uintptr_t const*>(each.internal.data());
        return std::all_of(
            words, words + each.internal.size() / sizeof *words,
            [](std::uintptr_t const& word) { return __atomic_load_n(&word, __ATOMIC_RELAXED) == 0; });
    };
    plc.runUntil([&] {
        return plc.deferred().pending() == 0 && plc.idle().pending() == 0 &&
               std::all_of(blocks_.begin(), blocks_.end(), isIdle);
    });
}

void PlcTest::adopt_(Block const& added, Host::Task& inTask)
{
    // Splits the instance around its internal part, which is not shared. In an instance of 96
    // bytes with 48 internal ones at offset 32, the first 32 and the last 16 are shared.
    std::size_t const before = added.internal.data() - added.instance.data();
    auto const after = added.instance.subspan(before + added.internal.size());
    Host::shareUnlocked(added.instance.data(), before);
    Host::shareUnlocked(after.data(), after.size());

    blocks_.push_back(added);
    plc.betweenCycles([&] { inTask.add(added.call); });
}

} // namespace kora::Test
