# How the targets build quickly: each compiles its sources in unity batches (a few .cpp files
# joined into one translation unit, so shared headers are read and their inline code generated once
# per batch) over a precompiled header of the heavy, rarely changing headers.
#
# A file joins its target's batches with no edit here. Files in one batch share a translation unit,
# so two of them must not define the same name at namespace scope, not even inside `namespace {}`
# or as `static` (see docs/building.md). A file that cannot live with others (one that defines
# macros for its own use, say) goes in QF_UNITY_EXCLUDE below, relative to the source root, and is
# then compiled on its own; a name clash is better mended by renaming.
#
# QF_UNITY=OFF compiles every file on its own (a clash then shows as a plain error in one file);
# QF_PCH=OFF drops the precompiled header (a file missing an #include then fails to compile). The
# release preset sets both: with either, GCC 12 at -O3 raises false string-copy warnings (the GCC
# bug 105329 family) in code it passed before, which -Werror would turn into a failed `make play`;
# and so one build still checks that every file includes what it uses.

option(QF_UNITY "Compile each target's sources in unity batches" ON)
option(QF_PCH "Compile each target's sources over a precompiled header" ON)
set(QF_UNITY_EXCLUDE) # e.g. src/platform/render/SomeFile.cpp

# Headers every target's files use heavily; none of the project's own headers, so editing one of
# those never rebuilds a precompiled header.
set(QF_PCH_COMMON
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)

# qf_build_fast(TARGET BATCH_SIZE [PCH header...]): unity batches of BATCH_SIZE files over a
# precompiled header of QF_PCH_COMMON plus the given headers.
function(qf_build_fast target batch)
  if(QF_PCH)
    target_precompile_headers(${target} PRIVATE ${QF_PCH_COMMON} ${ARGN})
  endif()
  if(QF_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    foreach(source ${QF_UNITY_EXCLUDE})
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
endfunction()
