/*
 * Computes digests with mbedTLS, alone or as a layer in a stack of streams. Whether there is a key
 * is fixed at construction and selects the plain or the HMAC function at the start, at each update
 * and at the end, since one context cannot mix the two.
 */
#include "JxCmp/Storage/Sha256Streams.h"

#include <new>

namespace kora::Storage {

Sha256::Sha256(bool sha224) : keyed_(false)
{
    setUp_(sha224);
    mbedtls_md_starts(&context_);
}

Sha256::Sha256(llvm::ArrayRef<std::uint8_t> key, bool sha224) : keyed_(true)
{
    setUp_(sha224);
    mbedtls_md_hmac_starts(&context_, key.data(), key.size());
}

Sha256::~Sha256()
{
    mbedtls_md_free(&context_);
}

void Sha256::setUp_(bool sha224)
{
    // Only this step can fail, and only for want of memory.
    mbedtls_md_init(&context_);
    // `keyed_` makes mbedTLS allocate the extra room that an HMAC needs, so it must be set before
    // this call.
    if (mbedtls_md_setup(&context_, mbedtls_md_info_from_type(sha224 ? MBEDTLS_MD_SHA224 : MBEDTLS_MD_SHA256),
                         keyed_) != 0)
        throw std::bad_alloc();
}

void Sha256::update(void const* data, std::size_t length)
{
    if (data)
        (keyed_ ? mbedtls_md_hmac_update : mbedtls_md_update)(&context_,
                                                              static_cast<std::uint8_t const*>(data), length);
}

Digest Sha256::getResult()
{
    // Zeroed first, so the last 4 bytes are 0 for SHA-224.
    Digest digest{};
    (keyed_ ? mbedtls_md_hmac_finish : mbedtls_md_finish)(&context_, digest.data());
    return digest;
}

Status OutStreamSha256::write(void const* data, std::uint32_t length)
{
    // The bytes are digested before they are passed on, so they count even when the inner stream
    // refuses them.
    digest_.update(data, length);
    return inner_ ? inner_->write(data, length) : Status{};
}

Status InStreamSha256::read(void const** data, std::uint32_t* length)
{
    Status const status = inner_.read(data, length);
    // The end of the stream or a failure delivers no bytes to digest.
    if (status.isZero())
        digest_.update(*data, *length);
    return status;
}

} // namespace kora::Storage
