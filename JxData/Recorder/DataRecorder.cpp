#include "JxData/Recorder/DataRecorder.h"

#include "JxCmp/Config/ConfigAccess.h"
#include "JxCmp/Log/Log.h"
#include "JxCmp/Service/Com.h"
#include "JxData/Columns/PvRegistration.h"
#include "JxData/StatusWords.h"

namespace kora::KrData {
namespace {

/// Does a recorder's work once, and ends the result with what it answers.
template <class Work>
class RecorderJob final : public IFunction {
public:
    RecorderJob(DataRecorder& recorder, IAsyncResult& result, Work work)
        : recorder_(&recorder), result_(result), work_(std::move(work))
    {
    }

    Status execute() override
    {
        if (Status const status = work_(); status.isNegative())
            result_.failed(status);
        else
            result_.completed();
        return {};
    }

private:
    Pelon::Pointer<DataRecorder> recorder_;
    IAsyncResult& result_;
    Work work_;
};

} // namespace

template <class Work>
void DataRecorder::runInIdleTime_(IAsyncResult& result, Work work)
{
    Status const status =
        runInIdleTime(std::make_unique<RecorderJob<Work>>(*this, result, std::move(work)), nullptr);
    if (status.isNegative())
        result.failed(status);
}

void DataRecorder::onRegistration(IRegistry* node)
{
    ServiceBase::onRegistration(node);
    info_.emplace(getInstanceName(), node);
    timing_.emplace(*info_);
    alarms_.attachTo(node);
    state_.emplace(loadConfiguration_(), *info_);
    state_->device = initialDevice_;
    saver_.emplace(*state_, *info_);
    configCallback_.emplace(*info_, [this](IConfigReader& reader) { reconfigure_(reader); });
}

SharedConfiguration DataRecorder::loadConfiguration_() const
{
    auto config = std::make_shared<RecorderConfiguration>();
    char const* const name = info_->node()->getInstanceName();
    ConfigReader const reader(name, info_->name());
    if (reader.status().isNegative())
        Log::event(reader.status(), CONFIG_LOAD_FAILED, info_->node()).addText(name).send();
    else
        config->read(*reader.accessor());
    return config;
}

void DataRecorder::reconfigure_(IConfigReader& reader)
{
    auto lock = lock_();
    SharedConfiguration const before = state_->config;
    lock.unlock();

    auto config = std::make_shared<RecorderConfiguration>(*before);
    config->read(reader);

    lock.lock();
    state_->config = std::move(config);
    // An unfinished recording is reset by the block, once it is saved.
    if (!state_->isUnfinished())
        reset(false);
}

Status DataRecorder::registerPv(PvRegisterable const& pv)
{
    if (isRecording())
        return REGISTRATION_FAILED;
    if (pv.name.empty())
        return PV_NAME_MISSING;
    Columns columns;
    if (Status const status = createColumns(pv, *info_, columns); status.isNegative())
        return status;

    auto const lock = lock_();
    return state_->columnsAreFixed() ? REGISTRATION_FAILED : state_->items.add(std::move(columns));
}

void DataRecorder::registerPv(IAsyncResult& result, PvRegisterable pv)
{
    result.started();
    if (isRecording())
        result.failed(REGISTRATION_FAILED);
    else
        runInIdleTime_(result, [this, pv = std::move(pv)] { return registerPv(pv); });
}

void DataRecorder::unregisterPv(Registrant registrant)
{
    auto const lock = lock_();
    state_->items.removeLater(registrant);
    unregisterPendingPv();
}

void DataRecorder::unregisterPendingPv()
{
    auto const lock = lock_();
    if (!state_->columnsAreFixed())
        state_->items.removePending();
}

void DataRecorder::setLimits(DataRecorderLimits const& limits, std::string_view name)
{
    auto const lock = lock_();
    state_->items.setLimits(limits, name);
}

DataRecorderLimits::Status DataRecorder::limitStatus(std::string_view name)
{
    auto const lock = lock_();
    return state_->recording ? state_->items.limitStatus(name) : DataRecorderLimits::Status::NoLimits;
}

bool DataRecorder::checkLimits()
{
    auto lock = lock_();
    if (!state_->recording)
        return false;
    PvItemManager::LimitSummary const limits = state_->items.checkLimits();
    lock.unlock();

    if (limits.violated || limits.invalid)
        limitViolated_.set();
    else
        limitViolated_.reset();
    return limits.violated;
}

void DataRecorder::setRecordHeader(llvm::StringRef name, llvm::StringRef description)
{
    auto const lock = lock_();
    state_->headerName = std::string_view(name);
    state_->headerDescription = std::string_view(description);
}

void DataRecorder::setFileDevice(llvm::StringRef device)
{
    auto const lock = lock_();
    state_->device = std::string_view(device);
}

Status DataRecorder::setTimePeriod(RecordMode mode, std::uint32_t milliseconds)
{
    timing_->setRecordingMode(mode);
    return timing_->setTimePeriod(milliseconds);
}

Status DataRecorder::start()
{
    auto lock = lock_();
    RecorderState& state = *state_;
    SharedConfiguration const config = state.config;
    if (char const* const setting = config->unreadableRecordSetting()) {
        lock.unlock();
        return refuseRecordFormat_(setting);
    }
    unregisterPendingPv();

    Status const status = timing_->setSaveInterval(
        {state.items.pvCount(), state.items.collection().rowWidth(), state.storage.capacity()},
        config->getSaveInterval());
    if (config->autoSave() && status.isError())
        return status;
    std::uint32_t const adjustedInterval = timing_->getSaveInterval();
    followStorageRoom_();

    samplingCounter_.setPeriod(timing_->getTimePeriod());
    samplingCounter_.restart();
    // Rows that wait already take room that the interval does not reckon with.
    if (state.storage.rowCount() == 0)
        state.saveCounter.restart();
    else
        state.saveCounter.expire();
    state.recording = true;
    PvItemManager::Start const outcome = state.items.start();
    // A file has one description line.
    if (outcome != PvItemManager::Start::SameColumns)
        beginAnew_();
    lock.unlock();

    if (outcome == PvItemManager::Start::RestoredRowsDropped)
        Log::event(POWER_FAIL_BUFFER_UNUSABLE, info_->node()).send();
    if (config->autoSave() && status == SAVE_INTERVAL_ADJUSTED)
        Log::bareEvent(status, info_->node()).addInteger(static_cast<std::int32_t>(adjustedInterval)).send();
    if (config->saveInitialValues())
        logByTrigger();
    return config->autoSave() ? status : Status{};
}

/// Files that no reader would take as they were meant are not begun.
Status DataRecorder::refuseRecordFormat_(char const* setting) const
{
    Log::event(CONFIG_INVALID, info_->node()).addText(setting).send();
    return CONFIG_INVALID;
}

/// With the lock held. Until the storage buffer has grown to its configured size, it is saved as often
/// as the room that it has asks.
void DataRecorder::followStorageRoom_()
{
    RecorderState& state = *state_;
    reckonedRoom_ = state.storage.room();
    timing_->boundSaveInterval({state.items.pvCount(), state.items.collection().rowWidth(), reckonedRoom_});
    state.saveCounter.setPeriod(std::uint64_t{timing_->getSaveInterval()} * 1000);
}

void DataRecorder::stop()
{
    auto const lock = lock_();
    state_->recording = false;
}

bool DataRecorder::isRecording()
{
    auto const lock = lock_();
    return state_->recording;
}

bool DataRecorder::isRecordingDone()
{
    auto const lock = lock_();
    if (state_->files.full)
        completed_.set();
    return state_->files.full;
}

void DataRecorder::reset(bool keepData)
{
    auto const lock = lock_();
    state_->saveCounter.restart();
    state_->storage.unlock();
    if (!keepData)
        beginAnew_();
}

void DataRecorder::beginAnew_()
{
    aborted_.reset();
    completed_.reset();
    state_->format = state_->config;
    state_->writersNeedReset = true;
    state_->files.full = false;
    if (!state_->items.hasStarted())
        return;

    state_->files = {};
    state_->samples.reset();
    Header& head = state_->storage.header();
    head.fileNumber = head.intermediateFileNumber = head.totalSamples = 0;
}

Status DataRecorder::logByTime()
{
    if (!samplingCounter_.hasReached())
        return {};
    samplingCounter_.restart();
    return record_(Sampling::Always);
}

Status DataRecorder::logByTrigger()
{
    return record_(Sampling::Always);
}

Status DataRecorder::logByValue()
{
    return record_(Sampling::OnChange);
}

Status DataRecorder::record_(Sampling sampling)
{
    auto const lock = lock_();
    RecorderState& state = *state_;
    if (!state.recording)
        return {};
    if (state.items.pvCount() == 0)
        return NO_PV_REGISTERED;

    state.items.sample();
    if (sampling == Sampling::OnChange && !state.items.hasChanged())
        return {};
    // A buffer that takes no row of these columns, or that a save has locked, ends the recording. It is
    // told once, as the alarm is raised once.
    if (!state.items.push()) {
        if (aborted_.set())
            Log::event(RECORDING_FAILED, info_->node()).send();
        return RECORDING_FAILED;
    }
    if (state.storage.room() != reckonedRoom_)
        followStorageRoom_();
    state.samples.increase();
    state.storage.header().totalSamples = state.samples.currentValue();
    state.viewer.setTotalSamples(state.samples.currentValue());
    return {};
}

Status DataRecorder::saveValues(IAsyncResult& result, bool exportData)
{
    auto lock = lock_();
    if (state_->device.empty())
        return INVALID_FILE_DEVICE;
    // A snapshot may come before any start has looked at the format.
    char const* const setting = state_->format->unreadableRecordSetting();
    lock.unlock();
    if (setting)
        return refuseRecordFormat_(setting);
    if (!result.started())
        return BUSY;
    runInIdleTime_(result, [this, exportData] { return saver_->run(exportData); });
    return {};
}

bool DataRecorder::savePending()
{
    auto const lock = lock_();
    if (!state_->config->autoSave() || !state_->saveCounter.hasReached() || state_->storage.rowCount() == 0)
        return false;
    state_->saveCounter.restart();
    return true;
}

bool DataRecorder::convertPending()
{
    auto const lock = lock_();
    return state_->convertPending();
}

std::uint32_t DataRecorder::getCurrentBufferEntries()
{
    auto const lock = lock_();
    return state_->storage.rowCount();
}

DataRecorder::Progress DataRecorder::progress()
{
    auto const lock = lock_();
    RecorderState const& state = *state_;
    std::uint64_t const bytes = std::uint64_t{state.storage.count()} * sizeof(IecType::Value);
    return {.file = state.config->autoSave() ? state.files.record : state.files.exported,
            .pvCount = state.items.pvCount(),
            .bufferUsed = static_cast<std::uint32_t>(bytes / KIB),
            .totalSamples = state.samples.currentValue()};
}

} // namespace kora::KrData
