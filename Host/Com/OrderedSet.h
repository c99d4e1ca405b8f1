#pragma once

#include <list>
#include <unordered_map>

namespace kora::Host {

/// Pointers in the order of their addition, each found and removed in constant time.
template <class T>
class OrderedSet {
public:
    /// Answers false when the item is there already.
    bool insert(T* item)
    {
        if (contains(item))
            return false;
        places_.emplace(item, items_.insert(items_.end(), item));
        return true;
    }

    void erase(T* item)
    {
        if (auto const place = places_.extract(item))
            items_.erase(place.mapped());
    }

    bool contains(T* item) const { return places_.contains(item); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::list<T*> items_;
    std::unordered_map<T*, typename std::list<T*>::iterator> places_;
};

} // namespace kora::Host
