/// A recipe file with the layers that its configuration asks for. The signature, an HMAC-SHA256, covers
/// the bytes as they are stored; above it lies AES-256-CBC. Each key is the SHA-256 of its pass phrase.
#pragma once

#include "JxCmp/Storage/AesStreams.h"
#include "JxCmp/Storage/Draft.h"
#include "JxCmp/Storage/FileStreams.h"
#include "JxCmp/Storage/Filesystem.h"
#include "JxCmp/Storage/Sha256Streams.h"
#include "JxRecipe/Storage/RecipeConfiguration.h"

#include <optional>
#include <string>

namespace kora::KrRecipe {

struct RecipeFile {
    Filesystem::Device device;
    Filesystem::Path path;
};

class RecipeOutput {
public:
    explicit RecipeOutput(RecipeConfiguration const& configuration);

    /// Creates the draft of the file's replacement, after settling what an interrupted save left. The file
    /// itself stays as it is until `publish`, and a draft that is not published is removed.
    Status create(RecipeFile const& file);
    Storage::IOutStream& stream() { return *top_; }
    /// Answers 0 only if every byte is in the draft.
    Status close();
    /// After `close`: the draft is whole, and a cut from here on leaves the new file if the old one goes.
    Status seal() { return replacement_->seal(); }
    /// After `seal`: the draft takes the file's place.
    Status publish() { return replacement_->publish(); }

    std::uint32_t size() const { return file_.size(); }
    /// Once, after `close`. Nothing unless recipes are signed.
    std::optional<Storage::Digest> signature();

private:
    static constexpr std::uint32_t BUFFER_SIZE = 4096;

    std::optional<Storage::Replacement> replacement_; ///< Outlives the file, which is closed first.
    File file_{BUFFER_SIZE};
    Storage::OutStreamFile bottom_{file_};
    std::optional<Storage::OutStreamSha256> signing_;
    std::optional<Storage::OutStreamAes> encryption_;
    Storage::IOutStream* top_ = &bottom_;
};

/// Reads the file once, so that its signature is of the very bytes that were delivered.
class RecipeInput {
public:
    explicit RecipeInput(RecipeConfiguration const& configuration);

    /// Never creates the file. Settles first what an interrupted save left.
    Status open(RecipeFile const& file);
    Storage::IInStream& stream() { return *top_; }
    /// Opens, appends all that `stream` delivers, and closes.
    Status readAll(RecipeFile const& file, std::string& text);
    /// Answers 0 only if every read succeeded.
    Status close() { return file_.close(); }

    std::uint32_t size() const { return file_.size(); }
    /// Once, after the last read. Nothing unless recipes are signed.
    std::optional<Storage::Digest> signature();

private:
    File file_;
    Storage::InStreamFile bottom_{file_};
    std::optional<Storage::InStreamSha256> signing_;
    std::optional<Storage::InStreamAes> decryption_;
    Storage::IInStream* top_ = &bottom_;
};

} // namespace kora::KrRecipe
