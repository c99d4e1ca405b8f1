#include "JxCmp/Component/Component.h"

#include "JxCmp/Component/ComponentRecycler.h"
#include "JxCmp/Service/Com.h"

#include <utility>

namespace kora::Internal {

Status Component::createInstanceNameCore(IRegistry& linkNode, std::string& name)
{
    if (componentType() == ComponentType::Exclusive)
        name = linkNode.getInstanceName();
    else if (componentName())
        name = std::string(linkNode.getInstanceName()) + '.' + componentName();
    else
        return ACTIVATION_FAILED;
    return {};
}

Status Component::createInstanceName(IRegistry& linkNode)
{
    return instanceName_.empty() ? createInstanceNameCore(linkNode, instanceName_) : INSTANCE_ALREADY_NAMED;
}

Status Component::attachTo(IRegistry& node)
{
    node_ = &node;
    return onCreated();
}

void Component::checkLink(KrComIdentType const* link)
{
    Status const status = link_.check(link);
    if (std::exchange(linkStatus_, status) != status)
        commandOrLinkStatus_.setStatus(status);
}

Status Component::statusToPublish() const
{
    return commandOrLinkStatus_.status().isZero() ? componentStatus_.status() : commandOrLinkStatus_.status();
}

bool Component::tearDown()
{
    if (!recyclerQueued_) {
        setActive(false);
        auto recycler = std::make_unique<ComponentRecycler>(*this, componentType(), instanceName(), *node_,
                                                            listener_, webHandler() != nullptr);
        recyclerQueued_ = !runDeferred(std::move(recycler), &teardownToken_).isNegative();
    }
    return hasEnded(teardown_.state());
}

} // namespace kora::Internal
