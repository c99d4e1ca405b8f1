#pragma once

#include "JxCmp/Component/AsyncResult.h"
#include "JxCmp/Component/ComponentPolicies.h"
#include "KrData/Configuration/ConfigurationNode.h"
#include "KrData/KrData.h"

namespace kora {

/// The component behind `KrDataRecorderConfig`.
///
/// The deferred context makes it and calls `init`; from then on it is the block's task's. Its jobs
/// reach it only through the one result, and it is not torn down before that has ended.
class KrDataRecorderConfigAdapter final {
public:
    using Block = KrDataRecorderConfigInstance;

    explicit KrDataRecorderConfigAdapter(Internal::ConfigurationNode place) : place_(std::move(place)) {}

    /// Connects the faceplate and shows the block as active.
    void init(Block& block);
    void run(Block& block);

    /// Hands the teardown over. False while a load or save runs, and when the hand-over is refused.
    bool tryStartTeardown();
    bool isTornDown() const { return hasEnded(result_.state()); }

private:
    enum class Command {
        None,
        Save,
        Load,
    };

    void checkCommands_(Block const& block);
    template <class Job>
    void start_(Command command, Block const& block);
    void takeResult_();

    Internal::ConfigurationNode const place_;
    Internal::ConfigurationRecycler recycler_{place_};
    Internal::StatusContainer status_;
    ComponentPolicies::SingleCommand<Block> commands_{status_};
    ComponentPolicies::DiagnosticsLite<Block> diagnostics_;
    Command held_ = Command::None; ///< From its start until its input is released.
    AsyncResultSource<> result_;
    AsyncResultToken<> token_{&result_};
};

} // namespace kora
