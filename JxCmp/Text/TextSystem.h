#pragma once

#include "Platform/Services/ITextService.h"

#include <llvm/ADT/ArrayRef.h>
#include <llvm/ADT/SmallString.h>

#include <optional>
#include <string>
#include <variant>

namespace kora {

class TextOptions {
public:
    void setLanguage(llvm::StringRef language) { language_ = language; }
    llvm::StringRef getLanguage() const { return language_; }

    void setMeasSystem(std::uint32_t system) { measSystem_ = system; }
    /// 0 unless one is set.
    std::uint32_t getMeasSystem() const { return measSystem_.value_or(0); }
    bool measSystemUsed() const { return measSystem_.has_value(); }

private:
    llvm::SmallString<8> language_;
    std::optional<std::uint32_t> measSystem_;
};

/// Where a text goes, in place of what was there. An array takes what fits, terminated.
class TextDestination final : public ITextObserver {
public:
    TextDestination(std::string& string) : place_(&string) {}
    TextDestination(llvm::SmallVectorImpl<char>& vector) : place_(&vector) {}
    TextDestination(llvm::MutableArrayRef<char> array) : place_(array) {}

    void onText(std::string_view text) override;

private:
    std::variant<std::string*, llvm::SmallVectorImpl<char>*, llvm::MutableArrayRef<char>> place_;
};

/// Texts in the operator's language. It holds the text service that it found when it was made; without
/// one every operation answers `SERVICE_NOT_FOUND`. A failure leaves the destination as it was.
class TextSystem {
public:
    explicit TextSystem(TextOptions options = {});
    TextSystem(ITextService* service, TextOptions options);

    /// The module's instance, with default options.
    static TextSystem const& current();

    /// Resolves the text references in `text`.
    Status formatText(llvm::StringRef text, TextDestination destination) const;
    Status formatText(llvm::StringRef text, TextDestination destination,
                      ITextArgumentProvider& arguments) const;
    /// With an empty namespace, `id` is "namespace/id".
    Status getText(llvm::StringRef textNamespace, llvm::StringRef id, TextDestination destination) const;

private:
    Pelon::Pointer<ITextService> service_;
    TextOptions options_;
};

} // namespace kora
