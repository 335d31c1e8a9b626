#pragma once
// The component types of the economy: the advertising manager, its companion and the free-cash popup.

namespace qf {

class TypeRegistry;

void registerEconomyComponents(TypeRegistry& types);

} // namespace qf
