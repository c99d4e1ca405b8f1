#pragma once

#include "JxCmp/Storage/Filesystem.h"
#include "JxRecipe/Core/IRecipeInfo.h"
#include "Platform/Model/IFunction.h"
#include "Platform/Model/IService.h"

namespace kora::KrRecipe {

class IParameterProvider;

struct ReadScope {
    enum Enum {
        Header = 0,
        All = 1,
    };
};

/// The service of a file block, in that block's node. Any context may call it while it holds the
/// service, also during the block's teardown. No call waits for a file, and each copies its texts.
class IRecipeCore : public IService {
public:
    static constexpr VN::IfIdentifierType id_{SERVICE_VERSION, 0x1972D46D};
    static constexpr char const* NAME = "kora.Recipe.Core";

    virtual Filesystem::Device fileDevice() const = 0;
    /// Of the format's files, without the dot.
    virtual char const* extension() const = 0;
    virtual IRecipeInfo& info() = 0;

    /// One save or load runs at a time. A negative answer is a refusal and leaves `result` untouched:
    /// `INVALID_FILE_NAME` for an empty name or one that could leave the device. Otherwise `result` is
    /// running, and always ends: a teardown of the file block aborts what has not reached the file yet.
    virtual Status writeAsync(IAsyncResult* result, char const* name) = 0;
    virtual Status readAsync(IAsyncResult* result, char const* name, ReadScope::Enum scope) = 0;
    /// If the running save or load would end `result`, aborts that now. The work itself goes on.
    virtual void detach(IAsyncResult const& result) = 0;

    /// Empties and fills `header` in idle time, beside any save or load, and raises its `readCount`.
    /// The caller keeps `header` alive, and leaves it alone, until `result` has ended; the core may go.
    /// Answers 0: `result` is running, or has failed if idle time refused the work. A name that could
    /// leave the device empties `header` and fails `result` with `INVALID_FILE_NAME`.
    virtual Status previewAsync(IAsyncResult* result, char const* name, HeaderInfo& header) = 0;

    /// Notifies the parameter blocks of the file block's category.
    virtual Status requestUpdate() = 0;
    /// `holder` no longer holds the save.
    virtual void confirmSave(IParameterProvider const& holder) = 0;

    // These raise an audit event, if auditing is configured.

    virtual void notifyStartLoad(llvm::StringRef file, llvm::StringRef device) = 0;
    virtual void notifyEndLoad(llvm::StringRef file, llvm::StringRef device) = 0;
    virtual void notifySave(llvm::StringRef file, llvm::StringRef device) = 0;
    virtual void notifyRename(llvm::StringRef oldFile, llvm::StringRef newFile, llvm::StringRef device) = 0;
    virtual void notifyDelete(llvm::StringRef file, llvm::StringRef device) = 0;
};

} // namespace kora::KrRecipe
