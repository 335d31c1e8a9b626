#pragma once
// The component types of the menus and scene flow: loading overlay and splash, main menu and its
// popups, the generic popup and the settings popup; and the service that keeps the settings in force.

namespace qf {

class Engine;
class TypeRegistry;

void registerMenusComponents(TypeRegistry& types);
void addMenusServices(Engine& engine);

} // namespace qf
