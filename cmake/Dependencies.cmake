# System libraries, all from Debian packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
if(TW_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TW_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

# Bullet's CMake config gives plain variables; wrap them in a target whose
# headers count as system headers.
add_library(tw_bullet INTERFACE)
target_include_directories(tw_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(tw_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

# stb ships as headers only in /usr/include/stb.
add_library(tw_stb INTERFACE)
target_include_directories(tw_stb SYSTEM INTERFACE /usr/include/stb)
