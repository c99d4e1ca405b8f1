/*
 * Creates the critical section on construction and deletes it on destruction, and throws when
 * creation fails.
 */
#include "JxCmp/Primitives/Mutex.h"

#include "JxCmp/Primitives/Exception.h"

namespace VN::Core {
namespace {

constexpr std::uint32_t RUNTIME_EXCEPTION_BITS = 0xD0000000;

} // namespace

Mutex::Mutex(char const* name)
{
    // The error's low 16 bits go into the status: error 5 gives 0xD0000005.
    if (std::int32_t const error = kora::Runtime::ZvkCreateCriticalSection(name, &section_))
        ThrowRuntimeException(kora::Status{RUNTIME_EXCEPTION_BITS | static_cast<std::uint16_t>(error)},
                              "ZvkCreateCriticalSection() <%s> failed (Error %d)", name ? name : "", error);
}

Mutex::~Mutex()
{
    if (section_)
        kora::Runtime::ZvkDeleteCriticalSection(section_);
}

} // namespace VN::Core
