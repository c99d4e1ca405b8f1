#include "JxData/Buffer/Fifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kora::KrData {
namespace {

constexpr std::uint32_t WIDTH = 5;
constexpr std::uint32_t ROWS = 4;

/// Row n holds n in every entry.
struct Remanent {
    std::array<std::uint32_t, (sizeof(Header) + (ROWS * WIDTH + 2) * sizeof(IecType::Value)) / 4> block;
    std::uint32_t pushed;    ///< The last row whose push has returned.
    std::uint32_t discarded; ///< The last row that is, or is about to be, removed or dropped.
};

[[noreturn]] void pushAndPopForEver(Remanent& memory)
{
    Fifo fifo(std::as_writable_bytes(std::span(memory.block)), SIZE_MAX);
    fifo.resizeMaxEntries(WIDTH);
    std::minstd_rand random;
    for (std::uint32_t number = 1;; ++number) {
        std::array<IecType::Value, WIDTH> row;
        row.fill(IecType::Value::of(number));
        if (fifo.rowCount() == ROWS)
            std::atomic_ref(memory.discarded) = number - ROWS;
        fifo.push(row);
        std::atomic_ref(memory.pushed) = number;
        if (random() % 4 == 0) {
            auto const end = static_cast<std::uint32_t>(fifo.oldest() + random() % (fifo.rowCount() + 1));
            std::atomic_ref(memory.discarded) = end;
            fifo.popBefore(end);
        }
    }
}

void expectRecoverable(Remanent found)
{
    auto const block = std::as_writable_bytes(std::span(found.block));
    ASSERT_TRUE(Fifo::recover(block));
    Fifo fifo(block, SIZE_MAX);
    if (fifo.count() == 0) {
        ASSERT_EQ(found.discarded, found.pushed);
        return;
    }
    ASSERT_EQ(fifo.count() % WIDTH, 0U);
    ASSERT_TRUE(fifo.adoptRowWidth(WIDTH));
    auto const first = fifo.getEntry(0).as<std::uint32_t>();
    ASSERT_LE(first, found.discarded + 1);
    ASSERT_GE(first + fifo.rowCount() - 1, found.pushed);
    for (std::uint32_t entry = 0; entry < fifo.count(); ++entry)
        ASSERT_EQ(fifo.getEntry(entry), IecType::Value::of(first + entry / WIDTH));
}

// A process that is stopped leaves its memory as one that is killed, but can go on to the next try.
TEST(Fifo, IsRecoverableAtWhateverInstructionItsProcessEnds)
{
    void* const mapping =
        mmap(nullptr, sizeof(Remanent), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto& memory = *static_cast<Remanent*>(mapping);
    pid_t const child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(100); // Should the test itself die.
        pushAndPopForEver(memory);
    }

    std::uint32_t seen = 0;
    for (int tries = 0; tries < 2000 && !HasFailure();) {
        usleep(20);
        int state = 0;
        kill(child, SIGSTOP);
        waitpid(child, &state, WUNTRACED);
        EXPECT_TRUE(WIFSTOPPED(state));
        if (std::exchange(seen, memory.pushed) != memory.pushed) {
            expectRecoverable(memory);
            ++tries;
        }
        kill(child, SIGCONT);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    munmap(mapping, sizeof(Remanent));
}

} // namespace
} // namespace kora::KrData
