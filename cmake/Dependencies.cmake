# Every dependency comes from a Debian package that tools/setup installs.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)

# Bullet's and stb's headers are not ours to keep warning-free.
add_library(cabyard_thirdparty INTERFACE)
target_include_directories(cabyard_thirdparty SYSTEM INTERFACE
  ${BULLET_INCLUDE_DIRS} ${STB_INCLUDE_DIRS} ${GLM_INCLUDE_DIRS} ${SDL2_INCLUDE_DIRS})
target_link_libraries(cabyard_thirdparty INTERFACE
  BulletDynamics BulletCollision LinearMath
  SDL2::SDL2 SQLite::SQLite3 nlohmann_json::nlohmann_json Freetype::Freetype Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(cabyard_thirdparty INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

if(CABYARD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(CABYARD_BENCH)
  find_package(benchmark REQUIRED)
endif()
