/// Layers for AES in CBC mode, with a key of 16, 24 or 32 bytes. They pass on a failure of the stream
/// beneath. The last block is filled with zeros and no length is kept, so a reader gets those zeros.
#pragma once

#include "Platform/Services/Streams.h"

#include <llvm/ADT/ArrayRef.h>
#include <mbedtls/aes.h>

#include <array>
#include <cstdint>

namespace kora::Storage {

inline constexpr std::uint32_t AES_BLOCK_SIZE = 16;
using AesBlock = std::array<std::uint8_t, AES_BLOCK_SIZE>;

/// Gathers bytes into blocks, and enciphers or deciphers each in its turn.
class AesChain {
public:
    enum class Direction {
        Encipher = MBEDTLS_AES_ENCRYPT,
        Decipher = MBEDTLS_AES_DECRYPT,
    };

    AesChain(Direction direction, AesBlock const& iv, llvm::ArrayRef<std::uint8_t> key);
    ~AesChain();
    AesChain(AesChain const&) = delete;
    AesChain& operator=(AesChain const&) = delete;

    /// Takes bytes off the front of `input`. Answers the next block, or null once `input` is used up.
    AesBlock const* next(llvm::ArrayRef<std::uint8_t>& input);
    std::uint32_t pending() const { return gathered_; }

private:
    Direction direction_;
    mbedtls_aes_context context_;
    AesBlock chainingValue_;
    AesBlock input_{};
    std::uint32_t gathered_ = 0;
    AesBlock output_{};
};

class OutStreamAes final : public IOutStream {
public:
    OutStreamAes(IOutStream& inner, AesBlock const& iv, llvm::ArrayRef<std::uint8_t> key)
        : inner_(inner), chain_(AesChain::Direction::Encipher, iv, key)
    {
    }
    ~OutStreamAes() override { flush(); }

    Status write(void const* data, std::uint32_t length) override;
    /// Fills a begun block and writes it.
    Status flush() override;

private:
    IOutStream& inner_;
    AesChain chain_;
};

/// Delivers one block with each read. Drops an incomplete last one.
class InStreamAes final : public IInStream {
public:
    InStreamAes(IInStream& inner, AesBlock const& iv, llvm::ArrayRef<std::uint8_t> key)
        : inner_(inner), chain_(AesChain::Direction::Decipher, iv, key)
    {
    }

    Status read(void const** data, std::uint32_t* length) override;

private:
    IInStream& inner_;
    AesChain chain_;
    llvm::ArrayRef<std::uint8_t> piece_;
};

} // namespace kora::Storage
