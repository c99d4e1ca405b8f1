#include "Host/Com/Node.h"

#include "Host/Runtime/Text.h"

#include <utility>

namespace kora::Host {

Node::Node(std::string name, RegistryState& state, ServiceList const& root)
    : name_(std::move(name)), state_(state), root_(root), services_(state, this)
{
}

Status Node::disable()
{
    std::lock_guard change(state_.changes);
    while (true) {
        IService* service = std::exchange(withdrawn_, nullptr);
        if (service) {
            // Whoever held it may have handed it to a weak reference since.
            state_.watchers.tellWithdrawal(*service);
        } else {
            service = services_.last();
            if (!service)
                return {};
            services_.withdraw(*service);
        }
        if (service->remove() > 0) {
            withdrawn_ = service;
            return BUSY;
        }
    }
}

Pelon::Pointer<VN::IAbstractService> Node::findService(char const* name, Search search)
{
    if (search == Search::ThisNode)
        return services_.find(orEmpty(name));
    for (ServiceList const* list : visibleLists_())
        if (auto const service = list->find(orEmpty(name)))
            return service;
    return nullptr;
}

Status Node::add(Pelon::Pointer<IService> const& service, IService* /*owner*/)
{
    if (!service)
        return ARGUMENT_MISSING;
    std::lock_guard change(state_.changes);
    if (withdrawn_ || services_.find(service->getInstanceName()))
        return CANNOT_ADD;
    services_.add(*service);
    for (Node* node : subtree_())
        node->announce(*service, services_);
    return {};
}

Status Node::add(Pelon::Pointer<IRegistry> const& child, IService* /*owner*/)
{
    auto* node = dynamic_cast<Node*>(child.get());
    if (!node)
        return ARGUMENT_MISSING;
    std::lock_guard change(state_.changes);
    std::lock_guard lock(state_.lists);
    for (Node const* above = this; above; above = above->parent_)
        if (above == node)
            return CANNOT_ADD;
    if (node->parent_ || !childrenByName_.emplace(node->name_, node).second)
        return CANNOT_ADD;
    children_.insert(node);
    node->parent_ = this;
    return {};
}

Status Node::removeService(IService& service)
{
    std::lock_guard change(state_.changes);
    if (!services_.contains(service))
        return NOT_IN_NODE;
    services_.withdraw(service);
    return {};
}

Status Node::removeChild(Pelon::Pointer<IRegistry> const& child)
{
    auto* node = dynamic_cast<Node*>(child.get());
    std::lock_guard change(state_.changes);
    std::lock_guard lock(state_.lists);
    if (!node || node->parent_ != this)
        return NOT_IN_NODE;
    children_.erase(node);
    childrenByName_.erase(node->name_);
    node->parent_ = nullptr;
    return {};
}

void Node::forEachService(VN::IfIdentifierType const& id, IServiceCallback& callback, Reach reach)
{
    for (Node const* node : reach == Reach::Descendants ? subtree_() : std::vector{this})
        for (auto const& service : node->services_.all())
            if (service->hasInterface(id))
                callback.onService(service.get());
}

Pelon::Pointer<IRegistry> Node::getParent()
{
    std::lock_guard lock(state_.lists);
    return parent_;
}

Pelon::Pointer<IRegistry> Node::getChild(char const* name)
{
    std::lock_guard lock(state_.lists);
    auto const found = childrenByName_.find(orEmpty(name));
    return found == childrenByName_.end() ? nullptr : found->second;
}

void Node::registerCallback(IServiceCallback* callback)
{
    std::lock_guard change(state_.changes);
    if (std::lock_guard lock(state_.lists); !callback || !callbacks_.insert(callback))
        return;
    for (ServiceList const* list : visibleLists_())
        for (auto const& service : list->all())
            tell_(callback, *service, *list);
}

void Node::unregisterCallback(IServiceCallback* callback)
{
    // A task that deletes an adapter may ask for this once more, and must not wait for a change.
    if (std::lock_guard lock(state_.lists); !callbacks_.contains(callback))
        return;
    std::lock_guard change(state_.changes);
    std::lock_guard lock(state_.lists);
    callbacks_.erase(callback);
}

void Node::announce(IService& service, ServiceList const& list)
{
    for (IServiceCallback* callback : std::vector(callbacks_.begin(), callbacks_.end()))
        tell_(callback, service, list);
}

std::vector<Node*> Node::subtree_()
{
    std::vector<Node*> nodes;
    auto const collect = [&](auto const& recurse, Node* node) -> void {
        nodes.push_back(node);
        for (Node* child : node->children_)
            recurse(recurse, child);
    };
    std::lock_guard lock(state_.lists);
    collect(collect, this);
    return nodes;
}

std::vector<ServiceList const*> Node::visibleLists_() const
{
    std::vector<ServiceList const*> lists;
    std::lock_guard lock(state_.lists);
    for (Node const* node = this; node; node = node->parent_)
        lists.push_back(&node->services_);
    lists.push_back(&root_);
    return lists;
}

/// An earlier callback may have removed this one, or the service.
void Node::tell_(IServiceCallback* callback, IService& service, ServiceList const& list) const
{
    if (callbacks_.contains(callback) && list.contains(service))
        callback->onService(&service);
}

} // namespace kora::Host
