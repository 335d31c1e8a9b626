#pragma once
// Base of everything a Ref can name: scene objects and components. It registers itself in its
// engine's object table for its whole life, so weak references resolve until it is deleted.

#include "platform/core/Handle.h"

namespace qf {

class Engine;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    Engine& engine() const { return *engine_; }

protected:
    explicit Object(Engine& engine);

private:
    Engine* engine_;
    Handle handle_;
};

} // namespace qf
