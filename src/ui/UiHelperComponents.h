#pragma once

namespace qf {

class TypeRegistry;

/// The menus' motion helpers, the drag-threshold helper and the content-package downloader.
void registerUiHelperComponents(TypeRegistry& types);

} // namespace qf
