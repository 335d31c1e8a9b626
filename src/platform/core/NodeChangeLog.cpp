#include "platform/core/NodeChangeLog.h"

#include "platform/core/Node.h"

namespace qf {

void NodeChangeLog::note(Node& node) {
    node.noted_ = noted_.size();
    noted_.push_back(&node);
}

void NodeChangeLog::forget(Node& node) {
    // Order does not matter to the readers: the last one takes the place of the one leaving.
    std::size_t at = node.noted_;
    node.noted_ = Node::notNoted;
    if (at >= noted_.size() || noted_[at] != &node) return;
    noted_[at] = noted_.back();
    noted_[at]->noted_ = at;
    noted_.pop_back();
}

void NodeChangeLog::drain(std::vector<Node*>& out) {
    out.clear();
    out.swap(noted_);
    for (Node* n : out) n->noted_ = Node::notNoted;
}

} // namespace qf
