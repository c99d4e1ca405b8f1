#include "KrData/Configuration/KrDataRecorderConfigAdapter.h"

#include "JxCmp/Component/Placement.h"
#include "JxCmp/Service/Com.h"
#include "KrData/Configuration/ConfigurationTransfer.h"
#include "KrData/Faceplates.h"

namespace kora {
namespace {

constexpr char const* SECTION_NAME = "DataRecorder";

} // namespace

void KrDataRecorderConfigAdapter::init(Block& block)
{
    commands_.commandResetCore(block);
    commands_.commandCyclicCore(block);
    clearDiagnostics(block);
    Internal::connectFaceplate(place_.instanceName.c_str(), KrData::webServiceFBKrDataRecorderConfig,
                               reinterpret_cast<std::uintptr_t>(&block), Internal::CONFIG_SOURCE);
    block.Active = true;
}

void KrDataRecorderConfigAdapter::run(Block& block)
{
    checkCommands_(block);
    takeResult_();
    commands_.commandCyclicCore(block);
    diagnostics_.publish(block, status_.status());
}

void KrDataRecorderConfigAdapter::checkCommands_(Block const& block)
{
    if (held_ == Command::None) {
        // A job outlasts an input that is released early, and the next one has to wait for it.
        if (result_.state() != AsyncState::Idle || !block.Enable)
            return;
        if (block.Save)
            start_<Internal::WriteConfiguration>(Command::Save, block);
        else if (block.Load)
            start_<Internal::ReadConfiguration>(Command::Load, block);
    } else if (!(held_ == Command::Save ? block.Save : block.Load)) {
        held_ = Command::None;
        commands_.commandReset();
    }
}

template <class Job>
void KrDataRecorderConfigAdapter::start_(Command command, Block const& block)
{
    held_ = command;
    commands_.commandStarted();

    // Running before the hand-over, since the job may end before that returns.
    token_.started();
    auto job = std::make_unique<Job>(place_.configName, SECTION_NAME,
                                     reinterpret_cast<std::uintptr_t>(block.Configuration));
    if (Status const status = runInIdleTime(std::move(job), &token_); status.isNegative())
        token_.failed(status);
}

void KrDataRecorderConfigAdapter::takeResult_()
{
    AsyncState const state = result_.state();
    if (!hasEnded(state))
        return;
    if (state == AsyncState::Completed)
        commands_.commandCompleted();
    else
        commands_.commandFailed(result_.status());
    result_.reset();
}

bool KrDataRecorderConfigAdapter::tryStartTeardown()
{
    takeResult_();
    if (!token_.started())
        return false;
    if (!runDeferred(recycler_, &token_).isNegative())
        return true;
    result_.reset();
    return false;
}

} // namespace kora
