#pragma once
// NodeChangeLog: the nodes whose local pose or parent changed since the log was last drained,
// each once. The physics world drains it before each step and looks at those nodes and what lies
// below them only, instead of recomposing every collider's parent chain.
//
//   log.note(node);             // by Node, on a change
//   log.drain(changed);         // the nodes noted since the last drain, in no particular order

#include <vector>

namespace qf {

class Node;

class NodeChangeLog {
public:
    NodeChangeLog() { noted_.reserve(256); }

    void note(Node& node);
    /// A node being deleted leaves the log.
    void forget(Node& node);
    /// Swaps the noted nodes into `out` (its old content is dropped) and starts an empty log.
    void drain(std::vector<Node*>& out);
    std::size_t size() const { return noted_.size(); }

private:
    std::vector<Node*> noted_;
};

} // namespace qf
