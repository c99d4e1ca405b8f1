/*
 * Carries one save or load through two stages. Until the hand-over, each `executeCyclic` asks
 * `prepare_` whether the work may start; then `execute` is launched in the deferred context, and
 * later cycles only poll `ownResult_` and pass its end to the caller's result. `execute` reads the
 * configuration, checks and completes the file name, and leaves the file work to `executeAsync_`
 * of the derived class.
 */
#include "JxRecipe/Storage/StorageProcess.h"

#include "JxRecipe/Parameters/HeaderParameter.h"

#include <new>
#include <utility>

namespace kora::KrRecipe {
namespace {

Status raiseAlarm(IAlarm& alarm, Status outcome)
{
    alarm.setDiscrete();
    return outcome;
}

} // namespace

StorageProcess::StorageProcess(ProcessEnvironment const& environment, IAsyncResult& callerResult,
                               RecipeFile file, Outcomes const& outcomes)
    : environment_(environment), category_(environment.core.info().getCategory()), outcomes_(outcomes),
      callerResult_(&callerResult), file_(std::move(file)), listener_(environment.node)
{
}

bool StorageProcess::executeCyclic()
{
    if (!handedOver_)
        return handOver_();

    // Read once, so that the branches and the returned answer agree even if the deferred work ends
    // in between.
    AsyncState const state = ownResult_.state();
    if (state == AsyncState::Completed)
        callerResult_->completed();
    else if (hasEnded(state))
        callerResult_->failed(ownResult_.status());
    return !hasEnded(state);
}

bool StorageProcess::windDown()
{
    // Work that was handed over still uses this object, so it is polled to its end instead of
    // being dropped.
    if (handedOver_)
        return executeCyclic();
    callerResult_->aborted();
    return false;
}

void StorageProcess::detach(IAsyncResult const& result)
{
    // `nobody_` takes over before the old result is aborted, so whatever ends later goes there. A
    // result that is not the caller's is ignored.
    if (callerResult_ == &result)
        std::exchange(callerResult_, &nobody_)->aborted();
}

bool StorageProcess::handOver_()
{
    Status status = prepare_();
    // Sorted out first, because waiting is neither a go-ahead nor a failure; `prepare_` is simply
    // asked again in the next cycle.
    if (status == BUSY)
        return true;

    if (!status.isNegative())
        status = ownResult_.launch([this](IAsyncResult& result) { return runDeferred(*this, &result); });
    if (status.isNegative()) {
        callerResult_->failed(status);
        return false;
    }
    // Set only after a successful launch, as `executeCyclic` and `windDown` take it to mean that
    // `ownResult_` will report an end.
    handedOver_ = true;
    return true;
}

Status StorageProcess::execute()
{
    configuration_ = RecipeConfiguration::read(*environment_.node, environment_.format.section);
    if (Status const status = checkConfiguration_(); status.isNegative())
        return fail(status);
    // An extension only makes a name longer, so the name is checked before the look for the exact name too.
    if (Status const status = checkFile_(); status.isNegative())
        return fail(status);
    if (Status const status = normalizeFilename_(); status.isNegative())
        return fail(status);
    if (Status const status = checkFile_(); status.isNegative())
        return fail(status);
    try {
        return executeAsync_();
    } catch (std::bad_alloc const&) {
        // Anyone can put a file on the device that takes more than the heap has.
        return fail(OUT_OF_MEMORY);
    }
}

Status StorageProcess::normalizeFilename_()
{
    if (!configuration_.autoExtension || file_.path.hasExtension())
        return {};
    // An interrupted save of the exact name may have left it as a draft only.
    if (Status const status = Storage::Replacement::settle(file_.device, file_.path); status.isNegative())
        return status;
    Status const exactName = lookUp(file_.device, file_.path);
    // If "mix" exists, it is used as it stands. If there is no such file, the format's extension
    // is appended and the answer is 0. With any other status the name is extended too, but the
    // status goes back to `execute`, which stops on a negative one.
    if (!exactName.isZero())
        file_.path = file_.path.appendExtension(environment_.format.extension);
    // When the device does not tell whether the exact name exists, either file could be the wrong one.
    return exactName == Filesystem::NO_SUCH_FILE ? Status{} : exactName;
}

bool StorageProcess::queryAllParameters_(IParameterQuery& query, ReadScope::Enum scope,
                                         HeaderInfo& header) const
{
    // Notes whether a provider offered a parameter. The header goes to `query` directly and so
    // does not count: a recipe without PVs gives false, as does any scope other than `All`.
    struct Relay final : IParameterQuery {
        explicit Relay(IParameterQuery& wrapped) : target(wrapped) {}
        void nextParameter(IParameter& parameter) override
        {
            used = true;
            target.nextParameter(parameter);
        }
        IParameterQuery& target;
        bool used = false;
    } relay(query);

    HeaderParameter headerParameter(header);
    query.nextParameter(headerParameter);
    if (scope == ReadScope::All)
        environment_.forEachProvider([&](IParameterProvider& provider) { provider.query(relay); });
    return relay.used;
}

Status StorageProcess::fail(Status cause)
{
    // The logged event pairs the cause with the general failure, while the caller receives only
    // the latter.
    listener_.event(cause, outcomes_.failed).addText(file_.path.c_str()).addText(file_.device.c_str()).send();
    return fail();
}

Status StorageProcess::fail()
{
    return raiseAlarm(outcomes_.failedAlarm, outcomes_.failed);
}

Status StorageProcess::judgeReports_()
{
    if (listener_.status().isWarning())
        return raiseAlarm(outcomes_.partialAlarm, outcomes_.withWarnings);
    if (listener_.status().isError())
        return raiseAlarm(outcomes_.failedAlarm, outcomes_.withErrors);
    return {};
}

} // namespace kora::KrRecipe
