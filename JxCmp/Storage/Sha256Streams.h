/// Layers that digest the bytes passing through, and answer what the stream beneath answers.
#pragma once

#include "Platform/Services/Streams.h"

#include <llvm/ADT/ArrayRef.h>
#include <mbedtls/md.h>

#include <array>
#include <cstdint>

namespace kora::Storage {

/// SHA-224 fills the first 28 bytes.
using Digest = std::array<std::uint8_t, 32>;

/// A running SHA-256 or SHA-224: plain, or an HMAC when it has a key.
class Sha256 {
public:
    explicit Sha256(bool sha224 = false);
    explicit Sha256(llvm::ArrayRef<std::uint8_t> key, bool sha224 = false);
    ~Sha256();
    Sha256(Sha256 const&) = delete;
    Sha256& operator=(Sha256 const&) = delete;

    void update(void const* data, std::size_t length);
    /// Once, after the last byte.
    Digest getResult();

private:
    void setUp_(bool sha224);

    mbedtls_md_context_t context_;
    bool const keyed_;
};

class OutStreamSha256 final : public IOutStream {
public:
    /// `inner` may be null.
    explicit OutStreamSha256(IOutStream* inner, bool sha224 = false) : inner_(inner), digest_(sha224) {}
    OutStreamSha256(IOutStream* inner, llvm::ArrayRef<std::uint8_t> key, bool sha224 = false)
        : inner_(inner), digest_(key, sha224)
    {
    }

    Status write(void const* data, std::uint32_t length) override;
    Status flush() override { return {}; }
    Digest getResult() { return digest_.getResult(); }

private:
    IOutStream* inner_;
    Sha256 digest_;
};

class InStreamSha256 final : public IInStream {
public:
    explicit InStreamSha256(IInStream& inner, bool sha224 = false) : inner_(inner), digest_(sha224) {}
    InStreamSha256(IInStream& inner, llvm::ArrayRef<std::uint8_t> key, bool sha224 = false)
        : inner_(inner), digest_(key, sha224)
    {
    }

    Status read(void const** data, std::uint32_t* length) override;
    Digest getResult() { return digest_.getResult(); }

private:
    IInStream& inner_;
    Sha256 digest_;
};

} // namespace kora::Storage
