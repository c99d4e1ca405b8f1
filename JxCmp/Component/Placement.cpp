#include "JxCmp/Component/Placement.h"

#include "JxCmp/Component/KrLink.h"
#include "JxCmp/Library/KrLibrary.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"
#include "Platform/Model/ServiceBase.h"
#include "Platform/Services/IConfigService.h"

namespace kora::Internal {
namespace {

using Node = Pelon::Pointer<IRegistry>;

class ComponentServiceImpl final : public ServiceBase<IComponentService> {
public:
    explicit ComponentServiceImpl(IComponentProxy& proxy) : ServiceBase(NAME), proxy_(proxy) {}

    bool isActive() const override { return proxy_.isActive(); }

private:
    IComponentProxy& proxy_;
};

Status failActivation(Log::EventRef const& reason)
{
    reason.send();
    return ACTIVATION_FAILED;
}

Status ensureKrLinkIsValid(KrComIdentType const& link, Node& node)
{
    if (getKrLinkInternal(link) == 0)
        if (auto const com = comService())
            com->requestLink(0);
    if (Status const status = isLinkValid(&link); status.isNegative())
        return status;
    node = krLinkCast(link);
    return node ? Status{} : failActivation(Log::event(LINK_CORRUPT, ACTIVATION_SOURCE));
}

Status tryOccupyRegistry(IRegistry& node, IComponentProxy& proxy)
{
    if (node.findService(IComponentService::NAME, IRegistry::Search::ThisNode))
        return LINK_IN_USE;
    Status const status =
        addService(node, std::make_unique<ComponentServiceImpl>(proxy), KrLibrary::getHandle());
    if (status.isNegative())
        return failActivation(Log::event(status, NOT_ADDED_TO_NODE, ACTIVATION_SOURCE)
                                  .addText(IComponentService::NAME)
                                  .addText(node.getInstanceName()));
    return {};
}

Status applyConfiguration(IRegistry& node, char const* typeName)
{
    auto const config = getGlobalService<IConfigService>();
    if (!config)
        return failActivation(Log::bareEvent(SERVICE_NOT_FOUND, &node).addText(IConfigService::NAME));
    if (Status const status = config->createConfiguration(node.getInstanceName(), typeName);
        status.isNegative()) {
        Log::event(status, CONFIG_NOT_APPLIED, &node).addText(node.getInstanceName()).send();
        return CONFIG_INVALID;
    }
    return {};
}

/// On success `node` becomes the child.
Status occupyChild(Node& node, char const* name, IComponentProxy& proxy)
{
    auto const factory = getGlobalService<IRegistryFactory>();
    if (!factory)
        return failActivation(Log::bareEvent(SERVICE_NOT_FOUND, node).addText(IRegistryFactory::NAME));
    if (node->getChild(name))
        return failActivation(
            Log::bareEvent(CHILD_EXISTS, node).addText(name).addText(node->getInstanceName()));

    Node child = factory->find(name);
    if (!child)
        child = factory->create(name, true);
    if (!child)
        return failActivation(Log::bareEvent(NODE_NOT_CREATED, node).addText(name));
    if (Status const status = node->add(child, nullptr); status.isNegative())
        return failActivation(Log::event(status, NOT_ADDED_TO_NODE, node)
                                  .addText(child->getInstanceName())
                                  .addText(node->getInstanceName()));

    if (Status const status = tryOccupyRegistry(*child, proxy); status.isNegative()) {
        tryRemoveFromParent(*child);
        return status;
    }
    node = child;
    return {};
}

Status occupy(Node& node, IActivateComponent& activator, IComponentProxy& proxy)
{
    switch (activator.type()) {
    case ComponentType::Exclusive: return tryOccupyRegistry(*node, proxy);
    case ComponentType::Child: return occupyChild(node, activator.instanceName(), proxy);
    case ComponentType::Shared: break;
    }
    return {};
}

Status continueActivation(IActivateComponent& activator, IComponentProxy& proxy, Node node,
                          std::uintptr_t blockAddress)
{
    if (Status const status = activator.createInstanceName(*node); status.isNegative())
        return status;
    if (Status const status = occupy(node, activator, proxy); status.isNegative())
        return status;

    Status status;
    if (activator.type() == ComponentType::Exclusive)
        status = applyConfiguration(*node, activator.typeName());
    if (!status.isError())
        status = activator.activate(*node);

    if (!status.isError())
        connectFaceplate(activator.instanceName(), activator.webHandler(), blockAddress, node);
    else if (!vacate(*node, activator.type()))
        activator.vacateLater(*node);
    return status;
}

} // namespace

Status activateComponent(IActivateComponent& activator, IComponentProxy& proxy, KrComIdentType const* link,
                         std::uintptr_t blockAddress)
{
    if (!link)
        return LINK_NULL;
    Node node;
    if (Status const status = ensureKrLinkIsValid(*link, node); status.isNegative())
        return status;
    return continueActivation(activator, proxy, std::move(node), blockAddress);
}

bool vacate(IRegistry& node, ComponentType::Enum type)
{
    if (type == ComponentType::Shared)
        return true;
    if (!node.disable().isZero())
        return false;
    if (type == ComponentType::Child)
        tryRemoveFromParent(node);
    return true;
}

void tryRemoveFromParent(IRegistry& child, Log::Origin origin)
{
    Node const parent = child.getParent();
    if (!parent)
        return;
    if (Status const status = parent->removeChild(&child); status.isNegative())
        Log::event(status, CHILD_NOT_REMOVED, origin)
            .addText(child.getInstanceName())
            .addText(parent->getInstanceName())
            .send();
}

void connectFaceplate(char const* instanceName, WebHandler handler, std::uintptr_t blockAddress,
                      Log::Origin origin)
{
    auto const faceplate = getGlobalService<IFaceplateService>();
    if (!faceplate || !handler)
        return;
    if (Status const status = faceplate->connect(instanceName, handler, blockAddress); status.isNegative())
        Log::event(status, FACEPLATE_NOT_CONNECTED, origin).send();
}

void disconnectFaceplate(char const* instanceName, Log::Origin origin)
{
    auto const faceplate = getGlobalService<IFaceplateService>();
    if (!faceplate)
        return;
    if (Status const status = faceplate->disconnect(instanceName); status.isNegative())
        Log::event(status, FACEPLATE_NOT_DISCONNECTED, origin).send();
}

} // namespace kora::Internal
