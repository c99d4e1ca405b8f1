#include "JxCmp/Storage/AesStreams.h"

#include "JxCmp/Log/Assert.h"

#include <algorithm>
#include <climits>

namespace kora::Storage {

AesChain::AesChain(Direction direction, AesBlock const& iv, llvm::ArrayRef<std::uint8_t> key)
    : direction_(direction), chainingValue_(iv)
{
    mbedtls_aes_init(&context_);
    auto const setKey = direction == Direction::Encipher ? mbedtls_aes_setkey_enc : mbedtls_aes_setkey_dec;
    if (setKey(&context_, key.data(), static_cast<unsigned>(key.size() * CHAR_BIT)) != 0)
        Assert::fail("AES has no key of this length", __FILE__, __LINE__);
}

AesChain::~AesChain()
{
    mbedtls_aes_free(&context_);
}

AesBlock const* AesChain::next(llvm::ArrayRef<std::uint8_t>& input)
{
    llvm::ArrayRef<std::uint8_t> const taken = input.take_front(AES_BLOCK_SIZE - gathered_);
    std::copy(taken.begin(), taken.end(), input_.begin() + gathered_);
    gathered_ += static_cast<std::uint32_t>(taken.size());
    input = input.drop_front(taken.size());
    if (gathered_ < AES_BLOCK_SIZE)
        return nullptr;

    mbedtls_aes_crypt_cbc(&context_, static_cast<int>(direction_), AES_BLOCK_SIZE, chainingValue_.data(),
                          input_.data(), output_.data());
    gathered_ = 0;
    return &output_;
}

Status OutStreamAes::write(void const* data, std::uint32_t length)
{
    llvm::ArrayRef input(static_cast<std::uint8_t const*>(data), length);
    while (AesBlock const* const block = chain_.next(input))
        if (Status const status = inner_.write(block->data(), AES_BLOCK_SIZE); status.isNegative())
            return status;
    return {};
}

Status OutStreamAes::flush()
{
    constexpr AesBlock ZEROS{};
    return chain_.pending() == 0 ? Status{} : write(ZEROS.data(), AES_BLOCK_SIZE - chain_.pending());
}

Status InStreamAes::read(void const** data, std::uint32_t* length)
{
    for (;;) {
        if (AesBlock const* const block = chain_.next(piece_)) {
            *data = block->data();
            *length = AES_BLOCK_SIZE;
            return {};
        }
        void const* piece = nullptr;
        std::uint32_t pieceLength = 0;
        if (Status const status = inner_.read(&piece, &pieceLength); !status.isZero())
            return status;
        piece_ = {static_cast<std::uint8_t const*>(piece), pieceLength};
    }
}

} // namespace kora::Storage
