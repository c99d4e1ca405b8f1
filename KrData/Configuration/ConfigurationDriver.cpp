/*
 * Takes a configuration block through its life, one step for each call of `KrDataRecorderConfig`.
 * `Enable` starts a deferred job that creates the node and the adapter; the task waits until the
 * adapter appears in the block's `Internal` words, then runs it. When `Enable` falls, the adapter
 * is torn down and deleted, and the block returns to idle. Task and job share no state but the
 * block.
 */
#include "JxCmp/Component/InternalWords.h"
#include "JxCmp/Service/Com.h"
#include "KrData/Configuration/KrDataRecorderConfigAdapter.h"

#include <memory>

namespace kora {
namespace {

enum class Step : std::uintptr_t {
    Idle = 0,
    Running = 1, ///< Waiting for the adapter, then active.
    TearingDown = 3,
    Failed = 4, ///< Until `Enable` falls.
};

using Adapter = KrDataRecorderConfigAdapter;
using Block = Adapter::Block;
using Words = Internal::InternalWords<Adapter, Step>;

void fail(Block& block, Status error)
{
    showFailedActivation(block, error);
    Words(block.Internal).setStep(Step::Failed);
}

/// The deferred job that makes the adapter, while the block's task waits for it.
class ConfigurationFactory final : public IFunction {
public:
    explicit ConfigurationFactory(Block& block) : block_(block) {}

    Status execute() override
    {
        Internal::ConfigurationNode place;
        if (Status const status =
                place.create(block_.KrLink, reinterpret_cast<std::uintptr_t>(block_.Configuration));
            status.isNegative()) {
            fail(block_, status);
            // The step carries the failure to the task; the job was started without a result that
            // could.
            return {};
        }
        auto adapter = std::make_unique<Adapter>(std::move(place));
        adapter->init(block_);
        // Comes after `init`, because `Running` takes a non-null pointer as ready for use. The
        // block owns the adapter from here until `TearingDown` deletes it.
        Words(block_.Internal).setAdapter(adapter.release());
        return {};
    }

private:
    Block& block_;
};

void returnToIdle(Block& block)
{
    clearOutputs(block);
    block.CommandBusy = false;
    block.CommandDone = false;
    Words(block.Internal).clear();
}

void runComponentConfiguration(Block& block)
{
    Words words(block.Internal);
    switch (words.step()) {
    case Step::Idle:
        if (!block.Enable)
            return;
        // Must precede the launch: afterwards it could wipe out the pointer that the job has just
        // stored.
        words.setAdapter(nullptr);
        if (runDeferred(std::make_unique<ConfigurationFactory>(block), nullptr).isNegative())
            return fail(block, ACTIVATION_FAILED);
        // The job may already have failed and set `Step::Failed`, which a plain `setStep` would
        // overwrite; so the expected step is named too.
        return words.advance(Step::Idle, Step::Running);

    case Step::Running:
        // Holds even if `Enable` has fallen, since the pending job still refers to the block.
        if (!words.adapter())
            return;
        // While the adapter refuses to start its teardown it keeps running, and the next call asks
        // again.
        if (block.Enable || !words.adapter()->tryStartTeardown())
            return words.adapter()->run(block);
        words.setStep(Step::TearingDown);
        [[fallthrough]];

    case Step::TearingDown:
        if (words.adapter() && !words.adapter()->isTornDown())
            return;
        delete words.adapter();
        return returnToIdle(block);

    case Step::Failed:
        if (block.Enable)
            return;
    }
    returnToIdle(block);
}

} // namespace
} // namespace kora

void KrDataRecorderConfig(KrDataRecorderConfigInstance* instance)
{
    if (instance)
        kora::runComponentConfiguration(*instance);
}
