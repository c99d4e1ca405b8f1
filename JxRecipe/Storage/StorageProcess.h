#pragma once

#include "JxCmp/Alarm/AlarmSystemAdapter.h"
#include "JxCmp/Service/Com.h"
#include "JxRecipe/Core/AsyncResultImpl.h"
#include "JxRecipe/Core/IRecipeCore.h"
#include "JxRecipe/Registration/ParameterServices.h"
#include "JxRecipe/Storage/RecipeFormat.h"
#include "JxRecipe/Storage/RecipeStreams.h"

namespace kora::KrRecipe {

struct RecipeAlarms {
    AlarmSystemAdapter system;
    Alarm saveFailed{system, 0, "SaveFailed"};
    Alarm saveFailedPartial{system, 1, "SaveFailedPartial"};
    Alarm loadFailed{system, 2, "LoadFailed"};
    Alarm loadFailedPartial{system, 3, "LoadFailedPartial"};
};

/// What a core lends to its saves and loads. It never changes, and outlives them.
struct ProcessEnvironment {
    template <class Action>
    void forEachProvider(Action action) const
    {
        if (parent)
            forEachService<IParameterProvider>(*parent, action);
    }

    RecipeFormat const& format;
    IRecipeCore& core;
    RecipeAlarms& alarms;
    Pelon::Pointer<IRegistry> node;
    Pelon::Pointer<IRegistry> parent; ///< The parameters lie anywhere below it.
};

/// One save or load. Its core steps it under the core's lock. From the hand-over to the end of the file
/// work it belongs to the deferred context, and the core only polls; it has copies of all its texts.
class StorageProcess : public IFunction {
public:
    // For the core.

    /// Answers whether the process goes on. Once it does not, the caller's result has ended.
    bool executeCyclic();
    /// As `executeCyclic`, but aborts unless the work has been handed over.
    bool windDown();
    /// Aborts `result` if it is the caller's, and goes on without a caller.
    void detach(IAsyncResult const& result);
    virtual void confirmSave(IParameterProvider const& /*holder*/) {}
    virtual bool isLoad() const = 0;

    // For the format, in the deferred context.

    RecipeFile const& file() const { return file_; }
    RecipeConfiguration const& configuration() const { return configuration_; }
    StatusListener& listener() { return listener_; }

    /// Ends with a file that could not be written or read: logs the cause, and then as `fail()`.
    Status fail(Status cause);
    /// Raises the alarm, and answers the status of a failure.
    Status fail();

protected:
    /// How the outcomes of a save, or those of a load, are told.
    struct Outcomes {
        Status failed;
        Status withErrors;
        Status withWarnings;
        IAlarm& failedAlarm;
        IAlarm& partialAlarm;
    };

    StorageProcess(ProcessEnvironment const& environment, IAsyncResult& callerResult, RecipeFile file,
                   Outcomes const& outcomes);

    /// In each cycle before the hand-over. `BUSY` waits, and a negative status fails the process.
    virtual Status prepare_() { return {}; }
    /// Once the configuration is read, before any file call. A negative status fails the process.
    virtual Status checkConfiguration_() { return {}; }
    /// Before any file call, on the name as given and again once its extension is known. A negative status
    /// fails the process. A check that refuses a name refuses it with any extension.
    virtual Status checkFile_() { return {}; }
    virtual Status executeAsync_() = 0;

    /// Offers the header and, with `ReadScope::All`, each registered PV. Answers whether there was one.
    bool queryAllParameters_(IParameterQuery& query, ReadScope::Enum scope, HeaderInfo& header) const;
    /// 0 unless a problem was reported; then raises the alarm and answers the status that go with it.
    Status judgeReports_();

    ProcessEnvironment const& environment_;
    std::string const category_;

private:
    Status execute() final;
    bool handOver_();
    Status normalizeFilename_();

    Outcomes const outcomes_;
    IAsyncResult* callerResult_;
    AsyncResultToken<> nobody_{nullptr}; ///< Takes the place of a caller that was detached.
    Internal::AsyncResultImpl ownResult_;
    bool handedOver_ = false;
    RecipeFile file_;
    RecipeConfiguration configuration_;
    LoggingStatusListener listener_;
};

} // namespace kora::KrRecipe
