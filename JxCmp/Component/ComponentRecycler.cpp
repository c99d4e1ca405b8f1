#include "JxCmp/Component/ComponentRecycler.h"

#include "JxCmp/Component/Placement.h"

namespace kora::Internal {

ComponentRecycler::ComponentRecycler(IComponentProxy& proxy, ComponentType::Enum type,
                                     char const* instanceName, IRegistry& node, IServiceCallback& listener,
                                     bool hasFaceplate)
    : proxy_(proxy), type_(type), instanceName_(instanceName), node_(node), listener_(listener),
      hasFaceplate_(hasFaceplate)
{
}

Status ComponentRecycler::execute()
{
    if (!shutDown_) {
        if (!proxy_.onBeforeShutdown())
            return BUSY;
        node_.unregisterCallback(&listener_);
        removeFaceplateConnection_();
        shutDown_ = true;
    }
    return vacate(node_, type_) ? Status{} : BUSY;
}

void ComponentRecycler::removeFaceplateConnection_()
{
    if (hasFaceplate_)
        disconnectFaceplate(instanceName_, &node_);
}

} // namespace kora::Internal
