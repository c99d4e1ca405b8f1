/*
 * Adds the language from the options to each request and passes it to the text service, which
 * delivers the result through `TextDestination::onText`. The service may be absent, so each
 * operation tests for it before use.
 */
#include "JxCmp/Text/TextSystem.h"

#include "JxBase/CString.h"
#include "JxCmp/Primitives/ModuleStatic.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"

#include <tuple>

namespace kora {

void TextDestination::onText(std::string_view text)
{
    std::visit(
        [text]<class Place>(Place place) {
            // The string and the vector are held by pointer and grow to fit. The array is a view
            // of fixed size, so the copy is told its limit.
            if constexpr (std::is_pointer_v<Place>)
                place->assign(text.begin(), text.end());
            else
                copyCString(place.data(), text, place.size());
        },
        place_);
}

TextSystem::TextSystem(TextOptions options)
    : TextSystem(getGlobalService<ITextService>().get(), std::move(options))
{
}

TextSystem::TextSystem(ITextService* service, TextOptions options)
    : service_(service), options_(std::move(options))
{
}

TextSystem const& TextSystem::current()
{
    return moduleStatic<TextSystem>();
}

Status TextSystem::formatText(llvm::StringRef text, TextDestination destination) const
{
    return service_ ? service_->formatText(text, options_.getLanguage(), destination) : SERVICE_NOT_FOUND;
}

Status TextSystem::formatText(llvm::StringRef text, TextDestination destination,
                              ITextArgumentProvider& arguments) const
{
    if (!service_)
        return SERVICE_NOT_FOUND;
    // Only this overload passes the measuring system on, as 0 if none is set.
    return service_->formatText(text, options_.getLanguage(), options_.getMeasSystem(), destination,
                                arguments);
}

Status TextSystem::getText(llvm::StringRef textNamespace, llvm::StringRef id,
                           TextDestination destination) const
{
    if (!service_)
        return SERVICE_NOT_FOUND;
    if (textNamespace.empty()) {
        // The last slash separates: "a/b/c" becomes namespace "a/b" and id "c". Without a slash
        // the whole text lands in the namespace and the id is empty, which is refused, as is "a/".
        std::tie(textNamespace, id) = id.rsplit('/');
        if (id.empty())
            return ARGUMENT_MISSING;
    }
    return service_->getText(textNamespace, id, options_.getLanguage(), destination);
}

} // namespace kora
