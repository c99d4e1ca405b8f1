#include "JxData/Buffer/Fifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

/// How the child takes its ring up again from time to time, as a restart would.
enum class Restarts {
    Never,
    Smaller,          ///< Laid out anew at full size, then taken up with room for fewer rows.
    SmallerAndLarger, ///< Taken up by turns with room for fewer rows and for all.
};

constexpr std::size_t ROOM_FOR_FEWER = sizeof(Header) + (ROWS / 2 * WIDTH + 1) * sizeof(IecType::Value);

/// Its every entry holds the number.
void pushRow(Fifo& fifo, std::uint32_t number)
{
    std::array<IecType::Value, WIDTH> row;
    row.fill(IecType::Value::of(number));
    fifo.push(row);
}

/// Pushes the next rows, and now and then removes some of the oldest.
void pushAndPop(Fifo& fifo, Remanent& memory, std::uint32_t& number, std::minstd_rand& random,
                std::uint32_t pushes)
{
    for (std::uint32_t const end = number + pushes; number != end; ++number) {
        if (fifo.count() == fifo.getMaxEntries())
            std::atomic_ref(memory.discarded) = number - fifo.rowCount();
        pushRow(fifo, number);
        std::atomic_ref(memory.pushed) = number;
        if (random() % 4 == 0) {
            auto const rows = static_cast<std::uint32_t>(random() % (fifo.rowCount() + 1));
            std::atomic_ref(memory.discarded) = number - fifo.rowCount() + rows;
            fifo.popBefore(fifo.oldest() + rows);
        }
    }
}

/// With the rows that it holds where their width fits, else laid out anew, as the recorder does.
void takeUp(Fifo& fifo, Remanent& memory, std::uint32_t number)
{
    if (fifo.adoptRowWidth(WIDTH))
        return;
    std::atomic_ref(memory.discarded) = number - 1;
    fifo.resizeMaxEntries(WIDTH);
}

[[noreturn]] void pushAndPopForEver(Remanent& memory, Restarts restarts)
{
    auto const block = std::as_writable_bytes(std::span(memory.block));
    std::minstd_rand random;
    std::uint32_t number = 1;
    if (restarts == Restarts::Never) {
        Fifo fifo(block, SIZE_MAX);
        fifo.resizeMaxEntries(WIDTH);
        while (true)
            pushAndPop(fifo, memory, number, random, UINT32_MAX);
    }
    while (true) {
        {
            Fifo full(block, SIZE_MAX);
            if (restarts == Restarts::SmallerAndLarger) {
                takeUp(full, memory, number);
            } else {
                std::atomic_ref(memory.discarded) = number - 1;
                full.resizeMaxEntries(WIDTH);
            }
            pushAndPop(full, memory, number, random, 4 + random() % 8);
        }
        Fifo fewer(block, ROOM_FOR_FEWER);
        takeUp(fewer, memory, number);
        pushAndPop(fewer, memory, number, random, 8 + random() % 16);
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

/// Stops the child at random instructions. A process that is stopped leaves its memory as one that is
/// killed, but can go on to the next try.
void expectRecoverableWhereverItEnds(Restarts restarts)
{
    void* const mapping =
        mmap(nullptr, sizeof(Remanent), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto& memory = *static_cast<Remanent*>(mapping);
    pid_t const child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(100); // Should the test itself die.
        pushAndPopForEver(memory, restarts);
    }

    std::uint32_t seen = 0;
    for (int tries = 0; tries < 2000 && !testing::Test::HasFailure();) {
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

/// The first entry of each row, oldest first.
std::vector<std::uint32_t> rowsOf(Fifo const& fifo)
{
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t index = 0; index < fifo.rowCount(); ++index)
        numbers.push_back(fifo.row(index)[0].as<std::uint32_t>());
    return numbers;
}

TEST(Fifo, TakenUpWithRoomForFewerRowsComesDownWhenNoRowLiesBeyond)
{
    Remanent memory{};
    auto const block = std::as_writable_bytes(std::span(memory.block));
    std::uint32_t number = 1;
    auto const push = [&](Fifo& fifo) { pushRow(fifo, number++); };
    {
        Fifo full(block, SIZE_MAX);
        full.resizeMaxEntries(WIDTH);
        for (int row = 0; row < 3; ++row)
            push(full);
    }
    Fifo fewer(block, ROOM_FOR_FEWER);
    ASSERT_TRUE(fewer.adoptRowWidth(WIDTH));
    EXPECT_EQ(rowsOf(fewer), (std::vector<std::uint32_t>{1, 2, 3}));

    // Each row is saved once the next has arrived. Row 6 takes the last place below the new end while
    // no row lies beyond it.
    fewer.popBefore(fewer.oldest() + 2);
    for (int row = 0; row < 3; ++row) {
        push(fewer);
        fewer.popBefore(fewer.oldest() + 1);
    }
    EXPECT_EQ(fewer.getMaxEntries(), ROWS / 2 * WIDTH);
    push(fewer);
    push(fewer);
    EXPECT_EQ(rowsOf(fewer), (std::vector<std::uint32_t>{7, 8}));
}

TEST(Fifo, TakenUpWithRoomForMoreRowsGrowsOnceEmptyOrInOnePiece)
{
    Remanent memory{};
    auto const block = std::as_writable_bytes(std::span(memory.block));
    std::uint32_t number = 1;
    auto const push = [&](Fifo& fifo) { pushRow(fifo, number++); };
    // Rows 2 and 3 of a ring with room for two, run round its end.
    auto const takeUpSmall = [&] {
        memory = {};
        number = 1;
        {
            Fifo fewer(block, ROOM_FOR_FEWER);
            fewer.resizeMaxEntries(WIDTH);
            for (int row = 0; row < 3; ++row)
                push(fewer);
        }
        auto full = std::make_unique<Fifo>(block, SIZE_MAX);
        EXPECT_TRUE(full->adoptRowWidth(WIDTH));
        EXPECT_EQ(full->room(), ROWS / 2 * WIDTH);
        return full;
    };

    auto emptied = takeUpSmall();
    emptied->popBefore(emptied->next());
    push(*emptied);
    EXPECT_EQ(emptied->getMaxEntries(), ROWS * WIDTH);

    // While rows run round the end, it stays, and the full ring drops its oldest row.
    auto full = takeUpSmall();
    push(*full);
    EXPECT_EQ(rowsOf(*full), (std::vector<std::uint32_t>{3, 4}));
    EXPECT_EQ(full->getMaxEntries(), ROWS / 2 * WIDTH);

    // Rows 3 and 4 end where the ring ends, so row 5 goes beyond. Its push first stands the write offset at
    // the old end, and a cut right after that leaves the same ring.
    Remanent cut = memory;
    reinterpret_cast<Header&>(cut.block).writeOffset = reinterpret_cast<Header&>(cut.block).endOffset;
    ASSERT_TRUE(Fifo::recover(std::as_writable_bytes(std::span(cut.block))));
    Fifo recovered(std::as_writable_bytes(std::span(cut.block)), ROOM_FOR_FEWER);
    ASSERT_TRUE(recovered.adoptRowWidth(WIDTH));
    EXPECT_EQ(rowsOf(recovered), (std::vector<std::uint32_t>{3, 4}));
    pushRow(recovered, 5);
    EXPECT_EQ(rowsOf(recovered), (std::vector<std::uint32_t>{4, 5}));
    push(*full);
    EXPECT_EQ(full->getMaxEntries(), ROWS * WIDTH);
    EXPECT_EQ(full->room(), full->capacity());
    push(*full);
    push(*full);
    EXPECT_EQ(rowsOf(*full), (std::vector<std::uint32_t>{4, 5, 6, 7}));
}

/// A block of so many KiB whose ring of rows of `width` is laid out within `laidOut` KiB of it, and
/// holds `rows` rows: more than it has room for run round its end.
struct Laid {
    std::uint32_t block;
    std::uint32_t laidOut;
    std::uint32_t width;
    std::uint32_t rows;
};

std::vector<std::uint32_t> layOut(Laid const& laid)
{
    std::vector<std::uint32_t> words(laid.block * 256);
    Fifo fifo(std::as_writable_bytes(std::span(words)), laid.laidOut * 1024);
    fifo.resizeMaxEntries(laid.width);
    std::vector<IecType::Value> const row(laid.width);
    for (std::uint32_t pushed = 0; pushed < laid.rows; ++pushed)
        fifo.push(row);
    return words;
}

TEST(Fifo, TellsWhetherItCanTakeAnotherSizeWhereItIs)
{
    struct Case {
        char const* what;
        Laid laid;
        std::uint32_t size; ///< In KiB.
        bool inPlace;
    };
    Case const cases[] = {
        {"empty in a larger block", {100, 8, 2, 0}, 100, true},
        {"empty in a smaller block", {8, 8, 2, 0}, 100, false},
        {"rows in one piece, smaller", {100, 8, 2, 300}, 100, true},
        {"rows that end at its end, smaller", {100, 8, 2, 339 + 339}, 100, true},
        {"rows round the end, smaller", {100, 8, 2, 339 + 1}, 100, false},
        {"rows round the end, at 8 KiB for 2 entries, 1 spare", {8, 8, 2, 339 + 1}, 8, true},
        // 675 of 679 entries; three rows on, the offsets would also suit rows of 3 entries.
        {"rows round the end, at 8 KiB for 5 entries, 4 spare", {8, 8, 5, 135 + 3}, 8, true},
        {"rows round the end, smaller by 1 KiB", {100, 8, 2, 339 + 1}, 9, false},
        {"rows round the end, larger than asked", {100, 100, 2, 4265 + 1}, 8, true},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        std::vector<std::uint32_t> const words = layOut(each.laid);
        EXPECT_EQ(Fifo::reachesInPlace(std::as_bytes(std::span(words)), each.size * 1024, 1024),
                  each.inPlace);
    }
}

TEST(Fifo, IsRecoverableAtWhateverInstructionItsProcessEnds)
{
    expectRecoverableWhereverItEnds(Restarts::Never);
}

TEST(Fifo, IsRecoverableWhileARestartBringsItDownToFewerRows)
{
    expectRecoverableWhereverItEnds(Restarts::Smaller);
}

TEST(Fifo, IsRecoverableWhileRestartsBringItDownAndBackUp)
{
    expectRecoverableWhereverItEnds(Restarts::SmallerAndLarger);
}

} // namespace
} // namespace kora::KrData
