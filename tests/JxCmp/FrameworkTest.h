#pragma once

#include "JxCmp/Primitives/ModuleStatic.h"
#include "tests/Support/PlcTest.h"

namespace kora::Test {

/// A test that calls the test program's own copy of the framework, where no block can show a behaviour.
class FrameworkTest : public PlcTest {
protected:
    ~FrameworkTest() override
    {
        plc.com().shutDown();
        destroyModuleStatics();
    }
};

} // namespace kora::Test
