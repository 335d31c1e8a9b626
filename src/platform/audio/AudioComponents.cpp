#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace qf {

void registerAudioComponents(TypeRegistry& types) {
    // Scene files and copies make components through the registered type, code through
    // addComponent<AudioSource>(): only the former play on enable unless told otherwise.
    auto& source = const_cast<ComponentType&>(types.add<AudioSource>("AudioSource"));
    source.create = [] {
        auto made = std::make_unique<AudioSource>();
        made->playOnAwake = true;
        return std::unique_ptr<Component>(std::move(made));
    };
}

} // namespace qf
