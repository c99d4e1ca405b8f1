/// How GoogleTest shows and matches what the controller reports.
#pragma once

#include "Host/Runtime/System.h"
#include "Host/Services/AlarmSystems.h"
#include "Host/Services/DiagnosticService.h"
#include "Platform/Status.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace kora {

void PrintTo(Status status, std::ostream* stream);

namespace Host {

void PrintTo(Warning const& warning, std::ostream* stream);
void PrintTo(AlarmEvent const& event, std::ostream* stream);

} // namespace Host

namespace Test {

/// Matches a log entry by its status and, if given, its texts and its cause:
/// `EXPECT_THAT(plc.log(), Contains(Logged(NOT_FOUND, ElementsAre("gOven"))))`.
testing::Matcher<Host::LogEntry const&>
Logged(Status status, testing::Matcher<std::vector<std::string> const&> const& texts = testing::_,
       testing::Matcher<Status> const& cause = testing::_);

} // namespace Test
} // namespace kora
