/*
 * Runs a block whose adapter takes its answers from the script that the instance points to, so
 * that a test decides how each step turns out. `onCreated` stores the script's address before the
 * other callbacks need it, and the script must outlive the adapter, whose destructor still writes
 * to it.
 */
#include "tests/JxCmp/Module/KrTest.h"

#include "JxCmp/Component/BlockDriver.h"
#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Module/Module.h"
#include "Platform/Model/ServiceBase.h"

namespace kora {
namespace {

class TestAdapter final : public ComponentBase<KrTestBlockInstance, ComponentPolicies::SingleCommand> {
public:
    ~TestAdapter() override
    {
        // Null if `onCreated` never ran, and then the adapter was not counted either.
        if (script_)
            --script_->adapters;
    }

private:
    char const* componentName() const override { return "Test"; }
    ComponentType::Enum componentType() const override
    {
        return static_cast<ComponentType::Enum>(block().Script->componentType);
    }
    WebHandler webHandler() const override
    {
        return [](IDataReader*, IDataWriter*, IDataReader*, std::uintptr_t) {};
    }

    Status onCreated() override
    {
        script_ = block().Script;
        ++script_->adapters;
        if (script_->holdsService) {
            auto service = std::make_unique<ServiceBase<IService>>("Held");
            service->acquire();
            // Converted to `IService*` before it becomes a `void*`, so a reader must cast it back
            // to just that type.
            script_->heldService = static_cast<IService*>(service.get());
            addService(registry(), std::move(service), KrLibrary::getHandle());
        }
        return script_->createdStatus;
    }

    bool onBeforeActive(bool /*disabled*/) override
    {
        if (!script_->mayActivate)
            setStatus(BUSY);
        else if (statusToPublish() == BUSY)
            clearStatus();
        return script_->mayActivate;
    }

    void run() override
    {
        bool const execute = block().Execute;
        // An end already set lets the command finish in this same call, without `commandStarted`.
        if (execute && !executing_ && !script_->commandEnds)
            commandStarted();
        if (!execute && executing_)
            commandReset();
        executing_ = execute;

        // Clears the flag as it reads it, so one setting ends one command. The status is loaded
        // afterwards, so a test must store `commandStatus` before it sets `commandEnds`.
        if (!script_->commandEnds.exchange(false))
            return;
        if (Status const status = script_->commandStatus.load(); status.isNegative())
            commandFailed(status);
        else
            commandCompleted();
    }

    bool onBeforeShutdown() override
    {
        ++script_->shutdowns;
        return script_->mayShutDown;
    }

    KrTestScript* script_ = nullptr;
    bool executing_ = false;
};

std::int32_t initTestModule(std::int32_t phase)
{
    KrLibrary::init(phase, "KrTest");
    return 0;
}

} // namespace

ModuleDefinition const MODULE{nullptr, initTestModule,
                              [](std::int32_t phase) { return KrLibrary::exit(phase).word(); }};

} // namespace kora

void KrTestBlock(KrTestBlockInstance* instance)
{
    kora::runComponent<kora::TestAdapter>(instance);
}
