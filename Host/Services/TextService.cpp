/*
 * Keeps texts under their path and language and fills in the references within a text. `getText`
 * and the `{$...}` references share `find_`, which tries the language asked for and then the empty
 * one. The mutex guards only the map: `find_` hands out a copy, so observers and argument
 * providers run without the lock and may call the service again.
 */
#include "Host/Services/TextService.h"

#include <charconv>

namespace kora::Host {
namespace {

std::optional<std::string> argumentText(std::string_view number, ITextArgumentProvider& arguments)
{
    // The text stays unset unless the provider calls back, which tells a missing argument from an
    // empty one.
    struct Receiver final : ITextObserver {
        void onText(std::string_view given) override { text = given; }
        std::optional<std::string> text;
    } receiver;

    std::uint32_t index = 0;
    auto const [end, error] = std::from_chars(number.begin(), number.end(), index);
    // The whole reference must be a number in range. "1x", an empty one or one that overflows does
    // not reach the provider.
    if (error == std::errc{} && end == number.end())
        arguments.argument(index, receiver);
    return receiver.text;
}

} // namespace

void TextService::define(std::string const& path, std::string const& language, std::string text)
{
    std::lock_guard const lock(mutex_);
    // A second definition for the same path and language replaces the first.
    texts_[{path, language}] = std::move(text);
}

Status TextService::getText(std::string_view textNamespace, std::string_view id, std::string_view language,
                            ITextObserver& observer)
{
    auto const text = find_(std::string(textNamespace).append("/").append(id), language);
    if (!text)
        return TEXT_NOT_FOUND;
    observer.onText(*text);
    return {};
}

Status TextService::formatText(std::string_view text, std::string_view language, ITextObserver& observer)
{
    // Without a provider, `{1}` stays in the text, while `{$...}` is still filled in.
    observer.onText(format_(text, language, nullptr));
    return {};
}

Status TextService::formatText(std::string_view text, std::string_view language,
                               std::uint32_t /*measurementSystem*/, ITextObserver& observer,
                               ITextArgumentProvider& arguments)
{
    observer.onText(format_(text, language, &arguments));
    return {};
}

std::optional<std::string> TextService::find_(std::string_view path, std::string_view language) const
{
    std::lock_guard const lock(mutex_);
    for (std::string_view const candidate : {language, std::string_view()})
        if (auto const found = texts_.find({std::string(path), std::string(candidate)});
            found != texts_.end())
            return found->second;
    return std::nullopt;
}

std::string TextService::format_(std::string_view text, std::string_view language,
                                 ITextArgumentProvider* arguments) const
{
    std::string result;
    for (std::size_t close = 0; (close = text.find('}')) != std::string_view::npos;
         text.remove_prefix(close + 1)) {
        // Searching back from the closing brace finds the innermost pair. If argument 1 is "X",
        // "{a{1}}" becomes "{aX}".
        std::size_t const open = text.rfind('{', close);
        std::optional<std::string> replacement;
        if (open != std::string_view::npos) {
            std::string_view const reference = text.substr(open + 1, close - open - 1);
            if (reference.starts_with('$'))
                replacement = find_(reference.substr(1), language);
            else if (arguments)
                replacement = argumentText(reference, *arguments);
        }
        // Without a replacement the text is copied up to and including the brace. Replacements are
        // not searched for references themselves, so a text that refers to itself cannot cause an
        // endless loop.
        result.append(text.substr(0, replacement ? open : close + 1)).append(replacement.value_or(""));
    }
    return result.append(text);
}

} // namespace kora::Host
