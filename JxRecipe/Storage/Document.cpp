/*
 * Gets a document from the global data service and reports the step that fails to the listener.
 * `data_` is null until a creation succeeds, so `operator->` may only be used after that.
 */
#include "JxRecipe/Storage/Document.h"

#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"

namespace kora::KrRecipe {
namespace {

constexpr Status DOCUMENT_NOT_CREATED{0xC09008B1U};
constexpr Status DOCUMENT_NOT_INITIALISED{0xC09008B3U};

} // namespace

Status Document::create(StatusListener& listener)
{
    service_ = getGlobalService<IDataService>();
    if (!service_) {
        listener.event(SERVICE_NOT_FOUND).addText(IDataService::NAME).send();
        return SERVICE_NOT_FOUND;
    }
    data_ = service_->newDocument();
    // A null document brings no status of its own, so a fixed one is reported.
    return data_ ? Status{} : listener.report(DOCUMENT_NOT_CREATED);
}

Status Document::createInitialised(StatusListener& listener)
{
    if (Status const status = create(listener); status.isNegative())
        return status;
    Status const status = data_->initialise();
    return status.isNegative() ? listener.report(status, DOCUMENT_NOT_INITIALISED) : Status{};
}

} // namespace kora::KrRecipe
