#pragma once

#include "JxCmp/Component/ComponentBase.h"
#include "JxData/Recorder/DataRecorder.h"
#include "KrData/Faceplates.h"
#include "KrData/KrData.h"
#include "KrData/Recorder/Command.h"

#include <llvm/ADT/SmallString.h>

namespace kora::KrData {

/// The component behind `KrDataRecorder`: puts a recorder into the link's node, and turns the block's
/// inputs into calls on it.
class KrDataRecorderAdapter final
    : public ComponentBase<KrDataRecorderInstance, ComponentPolicies::SingleCommand> {
public:
    char const* componentName() const override { return "krdatarecorder"; }
    ComponentType::Enum componentType() const override { return ComponentType::Exclusive; }
    WebHandler webHandler() const override { return webServiceFBKrDataRecorder; }

    Status onCreated() override;
    void onService(VN::IAbstractService* service) override;
    bool onBeforeActive(bool disabled) override;
    void run() override;
    bool onBeforeShutdown() override;

private:
    static constexpr std::size_t MAX_DEVICE_NAME = 50;

    void runRecordCommand_();
    void startRecording_();
    Status setSamplingTime_();
    void continueRecording_();
    Status sample_();
    void stopRecording_();
    void finishRecording_();

    bool isSaveDue_();
    bool queueSave_(bool exportData);
    void takeSaveResult_();
    bool isSaveIdle_() const { return saveResult_.state() == AsyncState::Idle; }

    void resetError_(AsyncState saved);
    void updateInfo_();
    Status applyDevice_();
    void updateHeader_();
    void clearBlock_();

    DataRecorder* recorder_ = nullptr; ///< The node keeps it until after the shutdown.
    RecordMode mode_ = RecordMode::Time;
    Command record_;
    Command snapShot_;
    Command trigger_;
    Command errorReset_;
    AsyncResultSource<> saveResult_;
    AsyncResultToken<> saveToken_{&saveResult_};
    llvm::SmallString<MAX_DEVICE_NAME + 1> device_; ///< The one that the recorder has.
    bool exportRunning_ = false;
    bool saveAfterStop_ = false; ///< From the stop until all is saved.
    bool recordingDone_ = false;
};

} // namespace kora::KrData
