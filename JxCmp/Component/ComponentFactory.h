#pragma once

#include "JxCmp/Component/BlockOutputs.h"
#include "JxCmp/Component/Component.h"
#include "JxCmp/Component/InternalWords.h"
#include "JxCmp/Component/Placement.h"
#include "Platform/Model/IFunction.h"

#include <memory>

namespace kora {

namespace CreatePolicies {

template <class FB, class Adapter>
struct Empty {
    static std::unique_ptr<Adapter> create(FB& /*block*/) { return std::make_unique<Adapter>(); }
};

} // namespace CreatePolicies

/// The deferred job that makes and activates a block's adapter, while the block's task waits for it.
///
/// A failed activation shows on the block at once. Should the component's node still be held, the job
/// runs on until the node lets the component go, and only then lets the block leave its wait.
template <class FB, class Adapter, class CreatePolicy = CreatePolicies::Empty<FB, Adapter>>
class DefaultComponentFactory final : public IFunction, private Internal::IActivateComponent {
public:
    explicit DefaultComponentFactory(FB& block) : block_(block) {}

    Status execute() override
    {
        if (!adapter_) {
            adapter_ = CreatePolicy::create(block_);
            adapter_->setBlock(block_);
            outcome_ =
                activateComponent(*this, *adapter_, block_.KrLink, reinterpret_cast<std::uintptr_t>(&block_));
            if (outcome_.isError())
                showFailedActivation(block_, outcome_);
        }
        if (abandoned_ && !Internal::vacate(*abandoned_, type()))
            return BUSY;
        deliver_();
        return {};
    }

private:
    void deliver_()
    {
        Internal::InternalWords<Adapter, Internal::DriverStep> words(block_.Internal);
        if (outcome_.isError()) {
            words.setStep(Internal::DriverStep::Failed);
            return;
        }
        if (outcome_.isWarning())
            component_().setStatus(outcome_);
        words.setAdapter(adapter_.release());
    }

    Status activate(IRegistry& node) override
    {
        if (Status const status = component_().attachTo(node); status.isNegative())
            return status;
        clearDiagnostics(block_);
        component_().listenForServices();
        return {};
    }

    ComponentType::Enum type() const override { return component_().componentType(); }
    char const* typeName() const override { return component_().componentName(); }
    Status createInstanceName(IRegistry& linkNode) override
    {
        return component_().createInstanceName(linkNode);
    }
    char const* instanceName() const override { return component_().instanceName(); }
    WebHandler webHandler() const override { return component_().webHandler(); }
    void vacateLater(IRegistry& node) override { abandoned_ = &node; }

    Internal::Component& component_() const { return *adapter_; }

    FB& block_;
    std::unique_ptr<Adapter> adapter_;
    Status outcome_;
    Pelon::Pointer<IRegistry> abandoned_;
};

} // namespace kora
