#pragma once
// Picking a template out of a template array by index. A bad index is a fault of the design data or of the
// code that drew it: it is logged once, naming the array and the index, and the caller ends only the routine
// that asked.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/template_ref.h"

namespace game {

// Element `index` of `array`, or null after the line "<owner>: <arrayName>[<index>] is out of range (<n>
// templates)" (or "... has no template" for an empty element).
const engine::TemplateRef* templateAt(std::span<const engine::TemplateRef> array, int index,
                                      std::string_view owner, std::string_view arrayName);

// For load checks: the first empty element of the array as "<arrayName>[<i>] names no template", else "".
std::string emptyElement(std::span<const engine::TemplateRef> array, std::string_view arrayName);

}  // namespace game
