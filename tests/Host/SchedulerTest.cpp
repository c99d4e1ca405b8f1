/*
 * Runs tasks on a simulated controller and checks when they run, what time and cycle information
 * they see, and how a run ends. Stepped tests advance simulated time on the test's own thread. The
 * last test lets a thread run the cycles, so shared data is touched through betweenCycles until
 * stop has returned.
 */
#include "Platform/Runtime/System.h"
#include "Platform/Runtime/Time.h"
#include "tests/Support/PlcTest.h"

namespace kora::Test {
namespace {

using namespace Runtime;
using namespace testing;

using Scheduler = PlcTest;

TEST_F(Scheduler, TasksRunAtTheirOwnPaceAcrossTheCounterWrap)
{
    std::vector<std::uint32_t> fast;
    std::vector<std::uint32_t> slow;
    task.add([&] { fast.push_back(clock_ms()); });
    plc.task(25ms).add([&] { slow.push_back(clock_ms()); });
    // The counter starts 20 ms before it wraps to 0. The 10 ms task therefore runs at 0xFFFFFFFF -
    // 9, 0, 10, 20 and 30, the 25 ms task at 5 and 30.
    plc.clock().setMilliseconds(0xFFFFFFFF - 19);

    plc.runFor(50ms);

    EXPECT_THAT(fast, ElementsAre(0xFFFFFFFF - 9, 0, 10, 20, 30));
    EXPECT_THAT(slow, ElementsAre(5, 30));
}

TEST_F(Scheduler, OnlyATaskHasACycleTime)
{
    RTInfoBlock inTask;
    bool cyclic = false;
    task.add([&] {
        callOnce(RTInfo, inTask);
        cyclic = TcIsCyclicContext(0) != 0;
    });
    plc.cycle();
    EXPECT_EQ(inTask.cycleTime, 10'000U);
    EXPECT_TRUE(cyclic);

    RTInfoBlock outside;
    EXPECT_TRUE(callOnce(RTInfo, outside).isError());
    EXPECT_EQ(TcIsCyclicContext(0), 0);
}

TEST_F(Scheduler, RunUntilGivesUpLoudly)
{
    EXPECT_THROW(plc.runUntil([] { return false; }, 1s), std::runtime_error);
    // One simulated second holds 100 cycles of the 10 ms task.
    EXPECT_EQ(task.cycles(), 100U);
}

TEST_F(Scheduler, AThreadedCycleSeesOneInstantAndIsNotDisturbed)
{
    struct Program {
        int input, copy, cycles, clockMoved, torn;
    };
    auto const program = std::make_shared<Program>(); // Not exempt from the thread sanitizer.
    plc.task(1ms).add([program] {
        std::uint32_t const start = clock_ms();
        program->copy = program->input;
        // Sleeping for longer than the 1 ms cycle time gives a stray write or a moving clock the
        // chance to show within the cycle.
        std::this_thread::sleep_for(2ms);
        program->torn += program->copy != program->input;
        program->clockMoved += clock_ms() != start;
        ++program->cycles;
    });

    plc.start();
    EXPECT_THROW(plc.runTasks(), std::logic_error);
    for (int value = 1; value <= 5; ++value) {
        plc.betweenCycles([&] { program->input = value; });
        plc.cycle();
        EXPECT_EQ(plc.betweenCycles([&] { return program->copy; }), value);
    }
    plc.stop();
    EXPECT_EQ(program->torn, 0);
    EXPECT_EQ(program->clockMoved, 0);

    int const cycles = program->cycles;
    plc.runFor(3ms);
    EXPECT_EQ(program->cycles, cycles + 3);
}

} // namespace
} // namespace kora::Test
