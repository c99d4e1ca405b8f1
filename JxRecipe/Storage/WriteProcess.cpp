#include "JxRecipe/Storage/WriteProcess.h"

#include "JxRecipe/Parameters/ParameterQueries.h"
#include "JxRecipe/StatusWords.h"
#include "JxRecipe/Storage/SignatureFile.h"

namespace kora::KrRecipe {
namespace {

/// Some parameter blocks hold the save and others do not.
constexpr Status PARTLY_SYNCHRONISED{0x80900899U};

} // namespace

WriteProcess::WriteProcess(ProcessEnvironment const& environment, IAsyncResult& callerResult, RecipeFile file)
    : StorageProcess(environment, callerResult, std::move(file),
                     {SAVE_FAILED, SAVED_WITH_ERRORS, SAVED_WITH_WARNINGS, environment.alarms.saveFailed,
                      environment.alarms.saveFailedPartial})
{
}

Status WriteProcess::prepare_()
{
    if (!std::exchange(notified_, true))
        return notifyProviders_();
    if (!holders_.empty())
        return BUSY;
    // Not earlier: the program may fill in the header before it confirms.
    header_ = environment_.core.info().outbound();
    return {};
}

Status WriteProcess::notifyProviders_()
{
    bool anyBusy = false;
    bool anyUnconcerned = false;
    environment_.forEachProvider([&](IParameterProvider& provider) {
        Status const answer = provider.notifySave(environment_.core, {.category = category_});
        if (!answer.isNegative())
            holders_.push_back(&provider);
        anyBusy |= answer == SYNC_SAVE_ACTIVE;
        anyUnconcerned |= answer == NOT_CONCERNED;
    });

    if (anyBusy)
        return SYNC_SAVE_ACTIVE;
    if (anyUnconcerned && !holders_.empty())
        listener().report(PARTLY_SYNCHRONISED);
    showHolders_();
    return BUSY;
}

void WriteProcess::confirmSave(IParameterProvider const& holder)
{
    std::erase(holders_, &holder);
    showHolders_();
}

void WriteProcess::showHolders_()
{
    environment_.core.info().setPendingSync(static_cast<std::uint32_t>(holders_.size()));
}

void WriteProcess::writeParameters(IParameterWriter& writer)
{
    WriteQuery query({file().path.c_str(), category_, header_.has_value()}, listener(), writer);
    HeaderInfo header = header_.value_or(HeaderInfo{});
    anyRegistered_ = queryAllParameters_(query, ReadScope::All, header);
    anyWritten_ = query.anyWritten();
}

/// A save writes beside the recipe under longer names, and a signed one needs its companion's name. One
/// that the device could not hold is refused before the old files are touched.
Status WriteProcess::checkFile_()
{
    Filesystem::Path const& recipe = file().path;
    bool const fits =
        Storage::Replacement::fits(recipe) &&
        (!configuration().signaturePassPhrase || recipe.appendExtension(SIGNATURE_EXTENSION).fitsDevice());
    return fits ? Status{} : INVALID_FILE_NAME;
}

/// Both drafts are whole before either takes its place, and the recipe takes its place first. So a cut
/// that leaves the pair mismatched leaves the new recipe beside its old signature: a load refuses the pair,
/// and the next save signs the recipe anew.
Status WriteProcess::seal(RecipeOutput& output)
{
    if (Status const status = output.seal(); status.isNegative())
        return status;
    auto const signature = output.signature();
    std::optional<SignatureFile> companion;
    if (signature)
        if (Status const status = companion.emplace(file(), listener()).write(*signature);
            status.isNegative())
            return status;
    if (Status const status = output.publish(); status.isNegative())
        return status;
    if (companion)
        if (Status const status = companion->publish(); status.isNegative())
            return status;
    environment_.core.info().setFileSize(output.size());
    return {};
}

void WriteProcess::audit()
{
    environment_.core.notifySave(file().path.c_str(), file().device.c_str());
}

Status WriteProcess::conclude()
{
    if (!anyRegistered_)
        return listener().report(NO_PV_REGISTERED);
    if (!anyWritten_)
        return listener().report(EMPTY_RECIPE);
    return judgeReports_();
}

} // namespace kora::KrRecipe
