#pragma once

#include "JxRecipe/Storage/StorageProcess.h"

#include <optional>
#include <vector>

namespace kora::KrRecipe {

/// A save: asks the parameter blocks, waits for those that hold it, and then has the format write.
class WriteProcess final : public StorageProcess {
public:
    WriteProcess(ProcessEnvironment const& environment, IAsyncResult& callerResult, RecipeFile file);

    void confirmSave(IParameterProvider const& holder) override;
    bool isLoad() const override { return false; }

    // The steps of a save, for the format.

    void writeParameters(IParameterWriter& writer);
    /// For an output that was closed in good order: names it whole, writes its signature, if any, puts both
    /// in the place of the old ones, and shows the size.
    Status seal(RecipeOutput& output);
    void audit();
    /// The outcome of a save whose file was written.
    Status conclude();

private:
    Status prepare_() override;
    Status checkConfiguration_() override { return environment_.format.checkSave(configuration()); }
    Status checkFile_() override;
    Status notifyProviders_();
    Status executeAsync_() override { return environment_.format.write(*this); }
    void showHolders_();

    bool notified_ = false;
    /// Only compared: a provider confirms before it goes away.
    std::vector<IParameterProvider const*> holders_;
    std::optional<HeaderInfo> header_;
    bool anyRegistered_ = false;
    bool anyWritten_ = false;
};

} // namespace kora::KrRecipe
