#pragma once
// Registers the audio components with the engine's type registry.

namespace qf {

class TypeRegistry;

void registerAudioComponents(TypeRegistry& types);

} // namespace qf
