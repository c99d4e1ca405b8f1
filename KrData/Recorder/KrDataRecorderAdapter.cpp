#include "KrData/Recorder/KrDataRecorderAdapter.h"

#include "JxBase/CString.h"
#include "JxCmp/Component/BlockDriver.h"
#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Log/Log.h"
#include "JxData/StatusWords.h"

#include <strings.h>
#include <utility>

namespace kora::KrData {
namespace {

std::uint16_t toUint(std::uint32_t value)
{
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, UINT16_MAX));
}

void showProgress(DataRecorder::Progress const& progress, KrDataRecorderInfoType& info)
{
    info.FileCount = toUint(progress.file.number);
    copyCString(info.CurrentFileName, fieldText(progress.file.name));
    info.CurrentFileSize = progress.file.size / KIB;
    info.CurrentBufferSize = toUint(progress.bufferUsed);
    info.RegisteredPVCount = toUint(progress.pvCount);
    info.TotalSamples = progress.totalSamples;
}

} // namespace

Status KrDataRecorderAdapter::onCreated()
{
    auto recorder = std::make_unique<DataRecorder>(boundedText(block().DeviceName, MAX_DEVICE_NAME));
    recorder_ = recorder.get();
    if (Status const status = addService(registry(), std::move(recorder), KrLibrary::getHandle());
        status.isNegative()) {
        Log::event(status, ACTIVATION_FAILED, &registry()).send();
        return ACTIVATION_FAILED;
    }
    updateHeader_();
    return {};
}

void KrDataRecorderAdapter::onService(VN::IAbstractService* service)
{
    if (llvm::StringRef(service->getInstanceName()) == IConfigService::NAME)
        recorder_->setConfigService(serviceCast<IConfigService>(service).get());
}

bool KrDataRecorderAdapter::onBeforeActive(bool /*disabled*/)
{
    clearBlock_();
    trigger_.assign(block().Trigger);
    errorReset_.assign(block().ErrorReset);
    recorder_->reset(false);
    return true;
}

bool KrDataRecorderAdapter::onBeforeShutdown()
{
    if (saveResult_.state() == AsyncState::Running)
        return false;
    clearBlock_();
    return true;
}

void KrDataRecorderAdapter::run()
{
    record_.update(block().Record);
    snapShot_.update(block().SnapShot);
    trigger_.update(block().Trigger);
    errorReset_.update(block().ErrorReset);

    runRecordCommand_();
    if (isSaveIdle_()) {
        if (isSaveDue_()) {
            queueSave_(false);
        } else if (snapShot_.hasPositive() && queueSave_(true)) {
            exportRunning_ = true;
            commandStarted();
        }
    }
    if (snapShot_.hasNegative()) {
        block().SnapShotDone = false;
        if (!record_.hasHighLevel()) {
            commandReset();
            commandCompleted();
        }
    }
    // Read once, so that no failure is acknowledged before it has been taken.
    AsyncState const saved = saveResult_.state();
    if (hasEnded(saved))
        takeSaveResult_();
    if (errorReset_.hasPositive())
        resetError_(saved);
    updateInfo_();
}

void KrDataRecorderAdapter::runRecordCommand_()
{
    if (record_.hasPositive())
        startRecording_();
    if (block().StatusID == FILE_SYSTEM_FAILED)
        recorder_->reset(true);
    if (record_.hasHighLevel() && !record_.hasPositive() && !block().Error)
        continueRecording_();
    if (record_.hasNegative())
        stopRecording_();
    if (isSaveIdle_())
        finishRecording_();
}

void KrDataRecorderAdapter::startRecording_()
{
    mode_ = RecordMode{block().RecordMode};
    if (Status const status = applyDevice_(); status.isNegative()) {
        Log::event(status, &registry()).send();
        return setStatus(status);
    }
    Status const warning = setSamplingTime_();
    updateHeader_();
    recorder_->reset(true);

    Status const status = recorder_->start();
    if (status.isError()) {
        // A record format that no reader takes back shows as it is; the recorder has named the setting.
        if (status == CONFIG_INVALID)
            return setStatus(status);
        Log::event(status, RECORDING_FAILED, &registry()).send();
        return setStatus(RECORDING_FAILED);
    }
    if (status.isWarning() && warning.isZero())
        setStatus(status);
    commandStarted();
    recordingDone_ = saveAfterStop_ = false;
}

Status KrDataRecorderAdapter::setSamplingTime_()
{
    if (!samplesByTime(mode_)) {
        recorder_->setTimePeriod(mode_, 0);
        return {};
    }
    KrTime const wanted = block().SamplingTime;
    Status const status = recorder_->setTimePeriod(mode_, std::max(wanted, 0));
    if (auto const period = static_cast<KrTime>(recorder_->getTimePeriod()); period != wanted) {
        block().SamplingTime = period;
        Log::bareEvent(SAMPLING_TIME_ADJUSTED, &registry()).addInteger(period).send();
    }
    if (status.isNegative())
        setStatus(status);
    return status;
}

void KrDataRecorderAdapter::continueRecording_()
{
    if (recorder_->isRecordingDone())
        block().RecordDone = recordingDone_ = true;
    if (recorder_->isRecording())
        commandCompleted();
    if (recordingDone_)
        return;
    if (Status const status = sample_(); status.isNegative())
        setStatus(status);
}

Status KrDataRecorderAdapter::sample_()
{
    if (!isValid(mode_)) {
        Log::event(ACTIVATION_FAILED, &registry()).send();
        return INVALID_ARGUMENT;
    }
    Status status;
    if (samplesByTrigger(mode_) && trigger_.hasPositive())
        status = recorder_->logByTrigger();
    if (samplesByValue(mode_) && !status.isNegative())
        status = recorder_->logByValue();
    if (samplesByTime(mode_) && !status.isNegative())
        status = recorder_->logByTime();
    return status;
}

void KrDataRecorderAdapter::stopRecording_()
{
    block().RecordDone = false;
    recorder_->stop();
    // A file that has become full just now still raises its alarm.
    recorder_->isRecordingDone();
    commandReset();
    commandStarted();
    saveAfterStop_ = true;
}

/// Once all of a stopped recording is in its files, the next one begins anew.
void KrDataRecorderAdapter::finishRecording_()
{
    if (record_.hasHighLevel())
        return;
    recorder_->unregisterPendingPv();
    if (!saveAfterStop_ || recorder_->getCurrentBufferEntries() != 0 || recorder_->convertPending())
        return;
    // The last save may have filled the last file.
    recorder_->isRecordingDone();
    recorder_->reset(false);
    saveAfterStop_ = false;
}

bool KrDataRecorderAdapter::isSaveDue_()
{
    if ((recorder_->isRecordingDone() || saveAfterStop_) && recorder_->getCurrentBufferEntries() != 0)
        return true;
    if (record_.hasHighLevel() && recorder_->savePending())
        return true;
    return recorder_->convertPending() && !recorder_->isRecording();
}

bool KrDataRecorderAdapter::queueSave_(bool exportData)
{
    Status status = applyDevice_();
    if (!status.isNegative())
        status = recorder_->saveValues(saveToken_, exportData);
    if (!status.isNegative())
        return true;
    // The command of a running recording is long done, and could not fail any more.
    commandStarted();
    commandFailed(status);
    return false;
}

/// After an error the result stays, and with it the recorder stopped, until `ErrorReset` rises.
void KrDataRecorderAdapter::takeSaveResult_()
{
    Status const status = saveResult_.status();
    bool const wasExport = std::exchange(exportRunning_, false);
    if (status.isNegative())
        setStatus(status);
    else if (wasExport)
        block().SnapShotDone = true;

    if (status.isError())
        return recorder_->stop();
    saveResult_.reset();
    finishRecording_();
}

void KrDataRecorderAdapter::resetError_(AsyncState saved)
{
    if (Status(block().StatusID).isNegative())
        clearStatus();
    if (saved == AsyncState::Failed)
        saveResult_.reset();
}

void KrDataRecorderAdapter::updateInfo_()
{
    bool const recording = recorder_->isRecording();
    if (recording && !record_.hasPositive())
        block().Recording = true;

    auto const isAllSaved = [&] {
        return isSaveIdle_() && recorder_->getCurrentBufferEntries() == 0 && !recorder_->convertPending();
    };
    if (((block().RecordDone || !recording) && isAllSaved()) || (!recording && block().Error)) {
        commandCompleted();
        block().Recording = false;
    }
    showProgress(recorder_->progress(), block().Info);
    block().Info.ValueOutsideLimits = recorder_->checkLimits();
}

/// A name that differs only in letter case is the same device.
Status KrDataRecorderAdapter::applyDevice_()
{
    llvm::SmallString<MAX_DEVICE_NAME + 1> name(boundedText(block().DeviceName, MAX_DEVICE_NAME));
    if (name.empty() || strcasecmp(name.c_str(), device_.c_str()) != 0) {
        device_ = name.str();
        recorder_->setFileDevice(name);
    }
    return name.empty() ? INVALID_FILE_DEVICE : Status{};
}

void KrDataRecorderAdapter::updateHeader_()
{
    if (KrDataRecorderHeaderType const* header = block().Header)
        recorder_->setRecordHeader(fieldText(header->Name), fieldText(header->Description));
}

void KrDataRecorderAdapter::clearBlock_()
{
    Block& instance = block();
    instance.Record = instance.SnapShot = false;
    instance.Recording = instance.RecordDone = instance.SnapShotDone = false;
    showProgress({}, instance.Info);
}

} // namespace kora::KrData

void KrDataRecorder(KrDataRecorderInstance* instance)
{
    kora::runComponent<kora::KrData::KrDataRecorderAdapter>(instance);
}
