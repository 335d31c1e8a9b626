#pragma once
// The addresses of the pages the menus open, from the "links" block of assets/project.json
// (AppServices::link). Empty when the project names none: the caller then opens nothing.

#include <string>

namespace qf {

class Engine;

/// The store page of this app: the "store" address followed by the app identifier, encoded.
std::string storePageOfThisApp(Engine& engine);
/// Opens `address` through the app services, unless it is empty.
void openPage(Engine& engine, const std::string& address);

} // namespace qf
