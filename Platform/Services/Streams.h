/// Byte streams that stack. A layer does not own the one beneath it, and one context uses a stack.
#pragma once

#include "Platform/Status.h"

#include <cstdint>

namespace kora::Storage {

inline constexpr Status END_OF_STREAM{1};

class IOutStream {
public:
    virtual ~IOutStream() = default;
    virtual Status write(void const* data, std::uint32_t length) = 0;
    /// Ends this layer's output. The layers beneath it are not flushed.
    virtual Status flush() = 0;
};

class IInStream {
public:
    virtual ~IInStream() = default;
    /// Hands out the next piece, which stays valid until the next call, and answers 0. Otherwise
    /// answers `END_OF_STREAM` or a failure, and `data` and `length` mean nothing.
    virtual Status read(void const** data, std::uint32_t* length) = 0;
};

} // namespace kora::Storage
