# Third-party libraries, all from Debian's packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
# Bullet's own CMake package gives relative paths; its pkg-config module is sound.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Recast, Detour and DetourCrowd come with neither pkg-config nor a CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(qf_recast INTERFACE)
target_include_directories(qf_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(qf_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

add_library(qf_third_party INTERFACE)
target_link_libraries(qf_third_party INTERFACE SQLite::SQLite3 nlohmann_json::nlohmann_json Threads::Threads
  PkgConfig::BULLET qf_recast CURL::libcurl)
if(TARGET glm::glm)
  target_link_libraries(qf_third_party INTERFACE glm::glm)
endif()
target_compile_definitions(qf_third_party INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# The desktop front end only (the quietfoot program): SDL2's own CMake package, and stb through
# pkg-config (Debian's library already holds the implementations: no STB_*_IMPLEMENTATION here).
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
