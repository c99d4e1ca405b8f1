#pragma once

#include "JxCmp/Component/ComponentBase.h"
#include "JxCmp/Component/ComponentFactory.h"
#include "JxCmp/Component/InternalWords.h"
#include "JxCmp/Service/Com.h"

#include <memory>

namespace kora {
namespace Internal {

/// One call of a block. Each step goes on with the next in the same call whenever it can.
template <class Adapter>
class BlockDriver {
public:
    using FB = typename Adapter::Block;

    explicit BlockDriver(FB& block) : block_(block), words_(block.Internal), adapter_(words_.adapter()) {}

    void call()
    {
        if (adapter_)
            adapter_->setBlock(block_);

        switch (words_.step()) {
        case DriverStep::Idle: return idle_();
        case DriverStep::Creating: return creating_();
        case DriverStep::Activating: return adapter_ ? activating_() : startOver_();
        case DriverStep::Active: return adapter_ ? active_() : startOver_();
        case DriverStep::Deactivating: return adapter_ ? deactivating_() : startOver_();
        case DriverStep::Failed: return failed_();
        }
        clear_();
    }

private:
    void idle_()
    {
        if (!enable_) {
            block_.StatusID = 0;
            return;
        }
        clear_();
        if (runDeferred(std::make_unique<DefaultComponentFactory<FB, Adapter>>(block_), nullptr)
                .isNegative()) {
            words_.setStep(DriverStep::Failed);
            block_.StatusID = ACTIVATION_FAILED.word();
            block_.Error = true;
            return;
        }
        words_.advance(DriverStep::Idle, DriverStep::Creating);
        creating_();
    }

    void creating_()
    {
        adapter_ = words_.adapter();
        if (!adapter_)
            return;
        adapter_->commandResetCore(block_);
        words_.setStep(DriverStep::Activating);
        activating_();
    }

    void activating_()
    {
        if (!enable_) {
            component_().onBeforeActive(true);
        } else if (component_().onBeforeActive(false)) {
            block_.Active = true;
            component_().setActive(true);
        } else {
            return publish_();
        }
        words_.setStep(DriverStep::Active);
        active_();
    }

    void active_()
    {
        if (!enable_) {
            words_.setStep(DriverStep::Deactivating);
            return deactivating_();
        }
        component_().checkLink(block_.KrLink);
        component_().run();
        adapter_->commandCyclicCore(block_);
        publish_();
    }

    void deactivating_()
    {
        if (!component_().tearDown())
            return;
        std::unique_ptr<Adapter> const finished(adapter_);
        finished->commandResetCore(block_);
        clear_();
    }

    void failed_()
    {
        if (!enable_)
            clear_();
    }

    /// The step claims an adapter that is not there.
    void startOver_()
    {
        words_.setStep(DriverStep::Idle);
        idle_();
    }

    void clear_()
    {
        clearOutputs(block_);
        words_.clear();
    }

    void publish_() { adapter_->publish(block_, component_().statusToPublish()); }
    Component& component_() const { return *adapter_; }

    FB& block_;
    bool const enable_ = block_.Enable;
    InternalWords<Adapter, DriverStep> words_;
    Adapter* adapter_;
};

} // namespace Internal

/// The body of a block's exported function. It follows the level of `Enable`: has the adapter made
/// outside the task, runs it in each call, and has it torn down again.
template <class Adapter>
void runComponent(typename Adapter::Block* block)
{
    if (block)
        Internal::BlockDriver<Adapter>(*block).call();
}

} // namespace kora
