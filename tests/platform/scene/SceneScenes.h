#pragma once
// The fixture scenes most scene tests share. First: A (whose peer is D, the last object), B (two
// probes, the second disabled) with child B1, C (inactive) with child C1, D. Second: X alone.
// Broken: one component of an unknown type.

namespace qf::test {

inline constexpr const char* firstScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "fields": {"count": 1, "peer": "D"}}]},
  {"name": "B", "components": [{"type": "Probe", "fields": {"count": 2}},
                               {"type": "Probe", "enabled": false, "fields": {"count": 3}}],
   "children": [{"name": "B1", "components": [{"type": "Probe", "fields": {"count": 4}}]}]},
  {"name": "C", "active": false, "components": [{"type": "Probe", "fields": {"count": 5}}],
   "children": [{"name": "C1", "components": [{"type": "Probe", "fields": {"count": 6}}]}]},
  {"name": "D", "components": [{"type": "Probe", "fields": {"count": 7}}]}
]})";

inline constexpr const char* secondScene =
    R"({"objects": [{"name": "X", "components": [{"type": "Probe"}]}]})";

inline constexpr const char* brokenScene =
    R"({"objects": [{"name": "Y", "components": [{"type": "Nope"}]}]})";

} // namespace qf::test
