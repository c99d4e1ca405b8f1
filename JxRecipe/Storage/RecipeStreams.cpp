/*
 * Stacks the optional signing and encryption layers on a file stream, for writing and for reading.
 * The constructors settle the order once and leave `top_` at the outermost layer, through which
 * callers move their data. Written data is encrypted first, then signed, then stored; read data
 * passes the signing layer before it is decrypted.
 */
#include "JxRecipe/Storage/RecipeStreams.h"

namespace kora::KrRecipe {
namespace {

constexpr Storage::AesBlock AES_IV{KORA_RECIPE_AES_IV};

Storage::Digest deriveKey(std::string const& passPhrase)
{
    Storage::Sha256 digest;
    digest.update(passPhrase.data(), passPhrase.size());
    return digest.getResult();
}

} // namespace

RecipeOutput::RecipeOutput(RecipeConfiguration const& configuration)
{
    if (configuration.signaturePassPhrase)
        top_ = &signing_.emplace(top_, deriveKey(*configuration.signaturePassPhrase));
    if (configuration.encryptionPassPhrase)
        top_ = &encryption_.emplace(*top_, AES_IV, deriveKey(*configuration.encryptionPassPhrase));
}

Status RecipeOutput::create(RecipeFile const& file)
{
    // The file created below is the draft, not the recipe itself, so a failure here or later
    // leaves the old recipe in place.
    if (Status const status = replacement_.emplace(file.device, file.path).begin(); status.isNegative())
        return status;
    return file_.create(replacement_->draft().c_str(), file.device.c_str(), File::IfPresent::Replace);
}

// The flush must precede the close: AES works on blocks of 16 bytes, so of 20 bytes written the
// last 4 can only go out once the layer is told that no more will follow.
Status RecipeOutput::close()
{
    // The file remembers a write that failed.
    if (encryption_)
        encryption_->flush();
    return file_.close();
}

std::optional<Storage::Digest> RecipeOutput::signature()
{
    return signing_ ? std::optional(signing_->getResult()) : std::nullopt;
}

RecipeInput::RecipeInput(RecipeConfiguration const& configuration)
{
    if (configuration.signaturePassPhrase)
        top_ = &signing_.emplace(*top_, deriveKey(*configuration.signaturePassPhrase));
    // This must stay the second layer, as in `RecipeOutput`; in the other order the digest would
    // cover plain text and never match.
    if (configuration.encryptionPassPhrase)
        top_ = &decryption_.emplace(*top_, AES_IV, deriveKey(*configuration.encryptionPassPhrase));
}

Status RecipeInput::open(RecipeFile const& file)
{
    if (Status const status = Storage::Replacement::settle(file.device, file.path); status.isNegative())
        return status;
    return file_.open(file.path.c_str(), file.device.c_str(), File::IfMissing::Fail);
}

Status RecipeInput::readAll(RecipeFile const& file, std::string& text)
{
    Status status = open(file);
    // Zero means go on, even when a piece is empty. A positive status ends the loop as a regular
    // end of the data, and the answer is then that of `close`; a negative one is returned as it
    // is.
    while (status.isZero()) {
        void const* piece = nullptr;
        std::uint32_t length = 0;
        status = top_->read(&piece, &length);
        if (status.isZero() && length > 0) {
            text.reserve(size());
            text.append(static_cast<char const*>(piece), length);
        }
    }
    return status.isNegative() ? status : close();
}

std::optional<Storage::Digest> RecipeInput::signature()
{
    return signing_ ? std::optional(signing_->getResult()) : std::nullopt;
}

} // namespace kora::KrRecipe
