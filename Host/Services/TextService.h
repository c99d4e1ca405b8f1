#pragma once

#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/ITextService.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kora::Host {

/// The application's texts by language. Any context may call it.
///
/// In a text to be formatted, `{$Namespace/Id}` refers to a text and `{1}` to the first argument. A
/// reference that leads nowhere stays as it is.
class TextService : public ServiceBase<ITextService> {
public:
    static constexpr Status TEXT_NOT_FOUND{0xC0902780U};

    TextService() : ServiceBase(NAME) {}

    /// `path` is "Namespace/Id". The text of the empty language serves every language that has none.
    void define(std::string const& path, std::string const& language, std::string text);

    Status getText(std::string_view textNamespace, std::string_view id, std::string_view language,
                   ITextObserver& observer) override;
    Status formatText(std::string_view text, std::string_view language, ITextObserver& observer) override;
    Status formatText(std::string_view text, std::string_view language, std::uint32_t measurementSystem,
                      ITextObserver& observer, ITextArgumentProvider& arguments) override;

private:
    std::optional<std::string> find_(std::string_view path, std::string_view language) const;
    std::string format_(std::string_view text, std::string_view language,
                        ITextArgumentProvider* arguments) const;

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::string> texts_; ///< By path and language.
};

} // namespace kora::Host
