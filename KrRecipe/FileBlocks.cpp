#include "JxCmp/Component/BlockDriver.h"
#include "JxRecipe/Csv/CsvFormat.h"
#include "JxRecipe/DataModel/DataModelFormat.h"
#include "KrRecipe/Faceplates.h"
#include "KrRecipe/FileBlockAdapter.h"

namespace kora::KrRecipe {
namespace {

/// A command keeps the others waiting until its input falls, which also clears its outcome.
class KrRecipeXmlAdapter final : public FileBlockAdapter<KrRecipeXmlInstance> {
public:
    KrRecipeXmlAdapter() : FileBlockAdapter(DATA_MODEL_FORMAT) {}

private:
    char const* componentName() const override { return "krrecipexml"; }
    WebHandler webHandler() const override { return webServiceFBKrRecipeXml; }

    void runCommands_() override
    {
        if (isOperationIdle_())
            for (Command& command : commands_)
                tryStart_(command);
        for (Command& command : commands_)
            if (tryRelease_(command))
                commandReset();
        tryFinish_();
    }
};

/// The next command may start as soon as one has ended. A failure shows until `ErrorReset` rises.
class KrRecipeCsvAdapter final : public FileBlockAdapter<KrRecipeCsvInstance> {
public:
    KrRecipeCsvAdapter() : FileBlockAdapter(CSV_FORMAT) {}

private:
    char const* componentName() const override { return "krrecipecsv"; }
    WebHandler webHandler() const override { return webServiceFBKrRecipeCsv; }

    void runCommands_() override
    {
        if (errorReset_(block().ErrorReset) && failed_) {
            commandReset();
            commandStatus().clearStatus(); // A retry may start before the reset has shown.
            failed_ = false;
            slot_ = nullptr;
        }
        for (Command& command : commands_) {
            tryStart_(command);
            if (tryRelease_(command) && !failed_)
                commandReset();
        }
        if (tryFinish_())
            slot_ = nullptr;
    }

    void fail_(Status status) override
    {
        failed_ = true;
        // Starting anew makes the failure show, and stay, even after a released or a finished command.
        commandStarted();
        commandFailed(status);
    }

    RisingEdge errorReset_;
    bool failed_ = false;
};

} // namespace
} // namespace kora::KrRecipe

void KrRecipeXml(KrRecipeXmlInstance* instance)
{
    kora::runComponent<kora::KrRecipe::KrRecipeXmlAdapter>(instance);
}

void KrRecipeCsv(KrRecipeCsvInstance* instance)
{
    kora::runComponent<kora::KrRecipe::KrRecipeCsvAdapter>(instance);
}
