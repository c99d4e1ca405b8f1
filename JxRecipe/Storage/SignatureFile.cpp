/*
 * Stores a recipe's digest as hex text in a document of its own, and checks a recipe against it.
 * `write` builds the document and saves it as a sealed draft, which `publish` then puts in place;
 * `publish` therefore needs a successful `write` on the same object. `verify` works on a separate
 * document and leaves the one being written alone.
 */
#include "JxRecipe/Storage/SignatureFile.h"

#include "JxBase/StringFormat.h"
#include "JxRecipe/StatusWords.h"
#include "JxRecipe/Storage/Document.h"

namespace kora::KrRecipe {
namespace {

using Storage::Digest;

constexpr Status SIGNATURE_MISMATCH{0xC09008B9U};
constexpr Status SIGNATURE_UNREADABLE{0xC09008BAU};

constexpr char const* ELEMENT = "KrRecipeSignature";
constexpr char const* VALUE = "Value";

// Two digits for each byte, with a leading zero: 10 becomes "0a". `fromHex` relies on this, since
// it finds a byte by its position alone.
std::string toHex(Digest const& digest)
{
    std::string text;
    for (std::uint8_t const byte : digest)
        stringAppendF(text, "%02x", byte);
    return text;
}

/// A pair of digits that is missing or malformed leaves its byte 0.
Digest fromHex(llvm::StringRef text)
{
    Digest digest{};
    // Byte 3 comes from the characters 6 and 7. Beyond the end of a short text `substr` yields an
    // empty piece, so nothing outside the text is read.
    for (std::size_t i = 0; i < digest.size(); ++i)
        text.substr(2 * i, 2).getAsInteger(16, digest[i]);
    return digest;
}

/// Takes the same time wherever the two differ.
bool sameDigest(Digest const& a, Digest const& b)
{
    // Differing bits are gathered over the full length, and `volatile` keeps the compiler from
    // ending the loop at the first difference.
    unsigned volatile difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference = difference | (a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

// `device_` points into the caller's `recipe.device`, so that `RecipeFile` must outlive this
// object.
SignatureFile::SignatureFile(RecipeFile const& recipe, StatusListener& listener)
    : device_(recipe.device.c_str()), path_(recipe.path.appendExtension(SIGNATURE_EXTENSION)),
      listener_(listener)
{
}

Status SignatureFile::write(Digest const& digest)
{
    if (Status const status = document_.createInitialised(listener_); status.isNegative())
        return status;
    IDataWriter* const writer = document_->cursor(nullptr);
    if (!writer)
        return SAVED_WITH_ERRORS;

    writer->beginDocument();
    writer->beginElement(ELEMENT);
    writer->writeAttribute("Type", "HMAC-SHA256");
    writer->writeAttribute(VALUE, toHex(digest).c_str());
    writer->endElement();

    // Success with `replacement_` still empty tells `publish` to save the document straight to its
    // final path.
    if (!Storage::Replacement::fits(path_))
        return {};
    Storage::Replacement& replacement = replacement_.emplace(Filesystem::Device(device_), path_);
    if (Status const status = replacement.begin(); status.isNegative())
        return status;
    if (Status const status = document_->saveFile(replacement.draft().c_str(), device_); status.isNegative())
        return status;
    return replacement.seal();
}

Status SignatureFile::publish()
{
    return replacement_ ? replacement_->publish() : document_->saveFile(path_.c_str(), device_);
}

Status SignatureFile::verify(Digest const& actual)
{
    Document document;
    if (Status const status = document.createInitialised(listener_); status.isNegative())
        return status;
    // An interrupted save may have left the companion as a draft only, so this has to come before
    // the load.
    Status status = Storage::Replacement::settle(Filesystem::Device(device_), path_);
    if (!status.isNegative())
        status = document->loadFile(path_.c_str(), device_);
    if (status.isNegative())
        return listener_.report(status, SIGNATURE_UNREADABLE);
    IDataReader* const reader = document->cursor(nullptr);
    if (!reader)
        return listener_.report(SIGNATURE_MISMATCH, SIGNATURE_UNREADABLE);

    reader->toRoot();
    reader->toFirstChildNamed(ELEMENT);
    Digest const stored = fromHex(reader->getAttribute(VALUE, ""));
    return sameDigest(stored, actual) ? Status{} : listener_.report(SIGNATURE_MISMATCH);
}

} // namespace kora::KrRecipe
