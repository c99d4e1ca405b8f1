/*
 * Checks in what order queued jobs run, report and are deleted. Jobs and results write to a shared
 * trace, which the tests compare with the expected sequence. Two tests drive the controller by
 * hand or never run the queue; the last lets a cyclic task hand over jobs while the controller is
 * started.
 */
#include "tests/Support/PlcTest.h"

namespace kora::Test {
namespace {

using namespace testing;
using Trace = std::vector<std::string>;

constexpr Status WARNING{0x80900001U};

struct Job : IFunction {
    Job(std::string given, Trace& traced, std::deque<Status> script)
        : name(std::move(given)), trace(traced), answers(std::move(script))
    {
    }

    ~Job() override { trace.push_back("deleted " + name); }

    Status execute() override
    {
        trace.push_back(name);
        // Each run uses up one answer, so the script must be as long as the number of runs;
        // front() on an empty deque is undefined.
        Status const answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::string name;
    Trace& trace;
    std::deque<Status> answers;
};

struct Result : IAsyncResult {
    explicit Result(Trace& traced) : trace(traced) {}

    bool started() override { return note("started"); }
    bool failed(Status status) override { return note("failed " + PrintToString(status)); }
    bool completed() override { return note("completed"); }
    bool aborted() override { return note("aborted"); }

    bool note(std::string const& what)
    {
        trace.push_back(what);
        return true;
    }

    Trace& trace;
};

TEST(Jobs, ABusyOneYieldsAndEndingTheResultComesLast)
{
    Trace trace;
    Result result(trace);
    // Passed with false for ownership because it lives on the stack; it is declared before plc and
    // so outlives the queue that points to it.
    Job kept("kept", trace, {1});
    Host::Plc plc;
    plc.com().runDeferred(new Job("owned", trace, {BUSY, WARNING}), &result, true, 0);
    plc.com().runDeferred(&kept, &result, false, 0);

    plc.runIdle();
    EXPECT_THAT(trace, IsEmpty());
    plc.runDeferred();
    // The BUSY answer puts "owned" behind "kept". Its second run reports no second start, and the
    // negative WARNING ends it as failed, after its deletion.
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("started", "owned", "started", "kept", "completed"));
    plc.runDeferred();
    EXPECT_THAT(trace, ElementsAre("owned", "deleted owned", "failed 0x80900001"));
}

TEST(Jobs, OneThatIsRefusedOrNeverRunIsDeletedAndItsResultUntouched)
{
    Trace trace;
    // The inner scope destroys the controller before the trace is read, since that is when the job
    // "late" is deleted without a run.
    Result result(trace);
    {
        Host::Plc plc;
        plc.idle().refuse();
        EXPECT_TRUE(plc.com().runInIdleTime(new Job("refused", trace, {}), &result, true, 0).isNegative());
        EXPECT_EQ(plc.com().runInIdleTime(new Job("late", trace, {}), &result, true, 0), Status{});
    }
    EXPECT_THAT(trace, ElementsAre("deleted refused", "deleted late"));
}

TEST(Jobs, ThreadsRunAllThatTasksHandOverInOrder)
{
    constexpr int COUNT = 50;
    Trace deferred;
    Trace idle;
    Trace expected;
    int next = 0;
    Host::Plc plc;
    plc.task(1ms).add([&] {
        if (next == COUNT)
            return;
        std::string const name = std::to_string(next++);
        expected.insert(expected.end(), {name, "deleted " + name});
        plc.com().runDeferred(new Job(name, deferred, {0}), nullptr, true, 0);
        plc.com().runInIdleTime(new Job(name, idle, {BUSY, 0}), nullptr, true, 0);
    });

    plc.start();
    // Counting to COUNT is not enough: the last jobs may still be queued or have answered BUSY.
    plc.runUntil([&] { return next == COUNT && plc.deferred().pending() + plc.idle().pending() == 0; });
    plc.stop();

    EXPECT_EQ(deferred, expected);
    // BUSY and then 0 make two runs and one deletion for each job, 3 * 50 = 150 entries. Busy jobs
    // may interleave, so only their number is checked.
    EXPECT_THAT(idle, SizeIs(3 * COUNT));
}

} // namespace
} // namespace kora::Test
