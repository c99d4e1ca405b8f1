/*
 * Runs a load whose steps the format calls back: `executeAsync_` hands the process to the format's
 * `read`, which uses the public methods. `readParameters` notes whether any PV was registered and
 * found, and `conclude` judges by these notes, so it has to come later.
 */
#include "JxRecipe/Storage/ReadProcess.h"

#include "JxRecipe/StatusWords.h"
#include "JxRecipe/Storage/SignatureFile.h"

#include <llvm/ADT/ScopeExit.h>

namespace kora::KrRecipe {

ReadProcess::ReadProcess(ProcessEnvironment const& environment, IAsyncResult& callerResult, RecipeFile file,
                         ReadScope::Enum scope)
    : StorageProcess(environment, callerResult, std::move(file),
                     {LOAD_FAILED, LOADED_WITH_ERRORS, LOADED_WITH_WARNINGS, environment.alarms.loadFailed,
                      environment.alarms.loadFailedPartial}),
      scope_(scope)
{
}

Status ReadProcess::executeAsync_()
{
    // Runs however the method is left, but tells of an end only if `auditStart` has told of a
    // start.
    auto const auditEnd = llvm::make_scope_exit([this] {
        if (audited_)
            environment_.core.notifyEndLoad(file().path.c_str(), file().device.c_str());
    });
    return environment_.format.read(*this);
}

void ReadProcess::auditStart()
{
    environment_.core.notifyStartLoad(file().path.c_str(), file().device.c_str());
    audited_ = true;
}

Status ReadProcess::verify(RecipeInput& input)
{
    auto const signature = input.signature();
    return signature ? SignatureFile(file(), listener()).verify(*signature) : Status{};
}

void ReadProcess::readParameters(IRecipeReader& reader, std::uint32_t fileSize)
{
    ReadQuery query({file().path.c_str(), category_}, listener(), reader);
    HeaderInfo header;
    anyRegistered_ = queryAllParameters_(query, scope_, header);
    anyFound_ = query.anyFound();

    IRecipeInfo& info = environment_.core.info();
    // A file without a header leaves the inbound header as it was.
    if (header.readCount > 0)
        info.setInbound(std::move(header));
    info.setFileSize(fileSize);
    info.setLastLoadedRecipe(file().path.c_str());
}

Status ReadProcess::conclude()
{
    bool const wantsPvs = scope_ == ReadScope::All;
    if (wantsPvs && !anyRegistered_)
        return listener().report(NO_PV_REGISTERED);
    if (Status const status = judgeReports_(); status.isNegative())
        return status;
    // Comes last, so a negative judgement of the reports outranks the lack of PVs.
    return wantsPvs && !anyFound_ ? listener().report(NO_PV_FOUND) : Status{};
}

} // namespace kora::KrRecipe
