/*
 * Tests the test support itself: teardown must fail a test that leaves a block stuck or a file
 * open and must null pointers into the stack, while the tool runner must pass on output and
 * failure.
 */
#include "Platform/Runtime/Files.h"
#include "tests/Support/PlcTest.h"

#include <gtest/gtest-spi.h>

namespace kora::Test {
namespace {

struct Instance {
    int const* Input;
    std::uintptr_t Internal[2];
    KrBool Enable;
    KrBool Sticks;
};

void exampleBlock(Instance* instance)
{
    // With Sticks set, Internal[1] is written while Enable is true but not once it falls, so it
    // keeps its 1; otherwise it follows Enable back to 0.
    if (instance->Enable || !instance->Sticks)
        instance->Internal[1] = instance->Enable;
}

class Fixture : public PlcTest {
public:
    using PlcTest::TearDown;

protected:
    Instance& instance = block(exampleBlock);
};

TEST_F(Fixture, FailsATestThatLeavesABlockStuckOrAFileOpen)
{
    instance.Enable = instance.Sticks = true;
    plc.cycle();
    EXPECT_NONFATAL_FAILURE(TearDown(), "did not come to its end");
    // EXPECT_NONFATAL_FAILURE demands exactly one failure, so the stuck block must not add its own
    // to that of the open file.
    instance.Sticks = false;

    plc.device("Disk");
    Runtime::FileCreateBlock file{.device = "Disk", .name = "file"};
    callOnce(Runtime::FileCreate, file);
    EXPECT_NONFATAL_FAILURE(TearDown(), "left open");
    Runtime::FileCloseBlock close{.handle = file.handle};
    callOnce(Runtime::FileClose, close);
}

TEST_F(Fixture, CutsOnlyReferencesIntoTheStack)
{
    int const local = 0;
    instance.Input = &local;
    Instance& other = block(exampleBlock);
    other.Input = &keep(1);
    TearDown();
    EXPECT_EQ(instance.Input, nullptr);
    EXPECT_NE(other.Input, nullptr);
}

TEST_F(Fixture, RunsOutsideTools)
{
    EXPECT_EQ(toolOutput({"tr", "a ", "b;"}, "a a"), "b;b");
    EXPECT_THROW(toolOutput({"false"}), std::runtime_error);
}

} // namespace
} // namespace kora::Test
