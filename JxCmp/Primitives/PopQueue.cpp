/*
 * Queues linked nodes so that `pop` needs no lock, while calls of `push` must be kept apart by the
 * caller. `pop` leaves the last node in place, so `push` has a tail to link behind.
 */
#include "JxCmp/Primitives/PopQueue.h"

namespace kora {

PopQueue::PopQueue(BaseNode& initial) : head_(Head{&initial, 0}), tail_(&initial)
{
    for (; tail_->next; tail_ = tail_->next)
        ++count_;
}

void PopQueue::push(BaseNode& node)
{
    node.next = nullptr;
    tail_->next = &node;
    tail_ = &node;
    ++count_;
}

BaseNode* PopQueue::pop()
{
    Head head = head_;
    for (;;) {
        // Without a successor the head is exchanged for itself, which proves that it was current.
        BaseNode* const successor = head.node->next;
        // `turn` makes the exchange fail if the node has left and come back to the head meanwhile.
        if (!head_.compare_exchange_weak(head, successor ? Head{successor, head.turn + 1} : head))
            continue;
        if (!successor)
            return nullptr;
        --count_;
        return head.node;
    }
}

BaseNode* PopQueue::dispose()
{
    // Unlike `pop`, this also takes the last node.
    Head const head = head_;
    if (head.node)
        head_ = Head{head.node->next.exchange(nullptr), head.turn + 1};
    return head.node;
}

} // namespace kora
