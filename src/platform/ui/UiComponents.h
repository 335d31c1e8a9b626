#pragma once
// Registers the UI component types under their scene names: Canvas, UiRect, UiText, UiImage,
// UiButton and CanvasGroup. The engine calls it when it is made, so every engine knows them.

namespace qf {

class TypeRegistry;

void registerUiComponents(TypeRegistry& types);

} // namespace qf
