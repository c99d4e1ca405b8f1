/*
 * Checks how the event pool grows and shares its events between threads, and what a mutex throws
 * when the runtime refuses to create it. `Counted` records how many events were constructed and
 * how many takers hold one at a time, which the tests read from outside the pool.
 */
#include "JxCmp/Primitives/EventPool.h"
#include "JxCmp/Primitives/Exception.h"
#include "tests/JxCmp/FrameworkTest.h"

#include <set>
#include <thread>

namespace kora::Test {
namespace {

struct Counted : BaseNode {
    Counted() { ++made; }

    static inline std::atomic<int> made = 0;
    std::atomic<int> takers = 0;
};

using Primitives = FrameworkTest;

TEST_F(Primitives, PoolGrowsOnlyWhenItsEventsAreOut)
{
    Counted::made = 0;
    EventPool<Counted> pool;
    std::set<Counted*> out;
    auto const madeAfterTaking = [&](std::size_t count) {
        while (out.size() < count)
            EXPECT_TRUE(out.insert(&pool.get()).second);
        return Counted::made.load();
    };

    // One event stays in the pool: 31 out need 32 made, 41 need 42, and the 42nd brings ten more,
    // 52 in all.
    EXPECT_EQ(madeAfterTaking(31), 32);
    pool.push(*out.extract(out.begin()).value());
    EXPECT_EQ(madeAfterTaking(31), 32);
    EXPECT_EQ(madeAfterTaking(41), 42);
    EXPECT_EQ(madeAfterTaking(42), 52);
}

TEST_F(Primitives, PoolNeverHandsOneEventToTwoTakers)
{
    EventPool<Counted, 3, 2> pool; // So small that a head comes round again at once.
    std::atomic<int> shared = 0;
    {
        // Leaving the scope joins the threads, so `shared` is final when it is compared.
        std::vector<std::jthread> takers(8);
        for (std::jthread& taker : takers)
            taker = std::jthread([&] {
                for (int i = 0; i < 20'000; ++i) {
                    Counted& event = pool.get();
                    // The old count is 0 unless another thread holds the same event at this
                    // moment.
                    shared += event.takers++;
                    --event.takers;
                    pool.push(event);
                }
            });
    }
    EXPECT_EQ(shared, 0);
}

TEST_F(Primitives, MutexThatCannotBeMadeThrowsTheRuntimesError)
{
    plc.system().nextCriticalSectionError = 5;
    EXPECT_THAT([] { VN::Core::Mutex const mutex("m"); },
                testing::Throws<VN::RuntimeException>(testing::AllOf(
                    testing::Property(&VN::Exception::code, Status{0xD0000005U}),
                    testing::Property(&std::exception::what,
                                      testing::StrEq("ZvkCreateCriticalSection() <m> failed (Error 5)")))));
    EXPECT_STREQ(VN::RuntimeException(0, "").what(), "<VN::RuntimeError>");
}

} // namespace
} // namespace kora::Test
