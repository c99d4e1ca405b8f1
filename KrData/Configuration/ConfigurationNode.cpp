/*
 * Puts a configuration node below the node of a link, and takes it away again. `create` checks
 * services, link and variable in turn, builds the node's name and lets `addChild` attach it. The
 * names and the node that it leaves in `ConfigurationNode` are what `ConfigurationRecycler` later
 * works from, over as many calls as the node needs to be disabled.
 */
#include "KrData/Configuration/ConfigurationNode.h"

#include "JxCmp/Component/KrLink.h"
#include "JxCmp/Component/Placement.h"
#include "JxCmp/Service/Com.h"
#include "JxCmp/StatusWords.h"
#include "KrData/Configuration/ConfigurationTransfer.h"
#include "Platform/Services/IPVNameService.h"

#include <algorithm>
#include <utility>

namespace kora::Internal {
namespace {

constexpr std::uint32_t PV_NAME_SIZE = 128;

Status addChild(IRegistryFactory& factory, IRegistry& parent, char const* name, IRegistry*& added)
{
    // A node that the factory already knows by this name is used again rather than created anew.
    Pelon::Pointer<IRegistry> child = factory.find(name);
    if (!child)
        child = factory.create(name, false);
    if (!child) {
        Log::bareEvent(NODE_NOT_CREATED, CONFIG_SOURCE).addText(name).send();
        return ACTIVATION_FAILED;
    }
    if (Status const status = parent.add(child, nullptr); status.isNegative()) {
        Log::event(status, NOT_ADDED_TO_NODE, CONFIG_SOURCE)
            .addText(child->getInstanceName())
            .addText(parent.getInstanceName())
            .send();
        factory.giveBack(child);
        child->disable();
        return ACTIVATION_FAILED;
    }
    // Set on success only. It is a raw pointer and does not keep the node alive by itself.
    added = child.get();
    return {};
}

} // namespace

Status ConfigurationNode::create(KrComIdentType const* link, std::uintptr_t variable)
{
    auto const factory = getGlobalService<IRegistryFactory>();
    auto const pvNames = getGlobalService<IPVNameService>();
    if (!factory || !pvNames) {
        // With the factory present, the name service must be the missing one; if both are missing,
        // the factory is named.
        Log::bareEvent(SERVICE_NOT_FOUND, CONFIG_SOURCE)
            .addText(factory ? IPVNameService::NAME : IRegistryFactory::NAME)
            .send();
        return ACTIVATION_FAILED;
    }

    if (Status const status = isLinkValid(link); status.isNegative())
        return status;
    // The link may be dereferenced only after `isLinkValid` has accepted it.
    Pelon::Pointer<IRegistry> const linkNode = krLinkCast(*link);
    if (!linkNode)
        return LINK_CORRUPT;

    if (variable == 0)
        return CONFIG_NULL;
    char pvName[PV_NAME_SIZE] = {};
    if (Status const status = pvNames->getName(pvName, sizeof pvName, variable, 0, true);
        status.isNegative()) {
        Log::event(status, PV_NAME_NOT_FOUND, CONFIG_SOURCE).send();
        return CONFIG_NO_PV;
    }

    configName = linkNode->getInstanceName();
    instanceName = configName + '_' + pvName;
    // A link node "Rec" and a PV "Task:buf" give "Rec_Task_buf". `configName` keeps its own text
    // unchanged.
    std::replace(instanceName.begin(), instanceName.end(), ':', '_');
    return addChild(*factory, *linkNode, instanceName.c_str(), node);
}

Status ConfigurationRecycler::execute()
{
    // `BUSY` brings further calls, and the exchange lets only the first one disconnect the
    // faceplate.
    if (!std::exchange(faceplateRemoved_, true))
        disconnectFaceplate(place_.instanceName.c_str(), place_.node);
    // Any status but 0 counts as not yet disabled, and the node stays with its parent until then.
    if (!place_.node->disable().isZero())
        return BUSY;
    tryRemoveFromParent(*place_.node, place_.node);
    return {};
}

} // namespace kora::Internal
