#pragma once

#include "Platform/Model/IService.h"
#include "Platform/Status.h"

#include <cstdint>
#include <string_view>

namespace kora {

class ITextObserver {
public:
    virtual ~ITextObserver() = default;
    virtual void onText(std::string_view text) = 0;
};

/// Supplies the arguments that a text refers to by number.
class ITextArgumentProvider {
public:
    virtual ~ITextArgumentProvider() = default;
    virtual Status argument(std::uint32_t index, ITextObserver& observer) = 0;
};

/// Localized texts. An operation that succeeds calls the observer once, before it returns.
class ITextService : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x678DF1EE};
    static constexpr char const* NAME = "kora.Com.Text";

    virtual Status getText(std::string_view textNamespace, std::string_view id, std::string_view language,
                           ITextObserver& observer) = 0;
    /// Resolves the text references in `text`.
    virtual Status formatText(std::string_view text, std::string_view language, ITextObserver& observer) = 0;
    virtual Status formatText(std::string_view text, std::string_view language,
                              std::uint32_t measurementSystem, ITextObserver& observer,
                              ITextArgumentProvider& arguments) = 0;
};

} // namespace kora
