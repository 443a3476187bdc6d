# The browser build: SDL2, Bullet, FreeType and SQLite come compiled to WebAssembly by
# tools/setup-web, whose install prefix is CABYARD_WEB_PREFIX; the header-only libraries come
# from their Debian packages, seen through a folder of links so the rest of /usr/include (the
# desktop's C library) stays out of the compiler's sight.
set(CABYARD_WEB_PREFIX "" CACHE PATH "Where tools/setup-web installed the WebAssembly libraries")
if(NOT EXISTS "${CABYARD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CABYARD_WEB_PREFIX (\"${CABYARD_WEB_PREFIX}\") holds no lib/libSDL2.a: run tools/setup-web")
endif()

set(header_links "${PROJECT_BINARY_DIR}/header-only")
file(MAKE_DIRECTORY "${header_links}")
foreach(folder nlohmann glm)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/setup-web")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${header_links}/${folder}" SYMBOLIC)
endforeach()
file(MAKE_DIRECTORY "${header_links}/stb")
foreach(header stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h)
  if(EXISTS "/usr/include/stb/${header}")
    file(CREATE_LINK "/usr/include/stb/${header}" "${header_links}/stb/${header}" SYMBOLIC)
  endif()
endforeach()

add_library(cabyard_thirdparty INTERFACE)
# Ahead of emscripten's own (older) SDL headers, which it puts on every command line.
target_include_directories(cabyard_thirdparty BEFORE INTERFACE "${CABYARD_WEB_PREFIX}/include/SDL2")
target_include_directories(cabyard_thirdparty SYSTEM INTERFACE
  "${header_links}" "${header_links}/stb" "${CABYARD_WEB_PREFIX}/include"
  "${CABYARD_WEB_PREFIX}/include/bullet" "${CABYARD_WEB_PREFIX}/include/freetype2")
target_link_libraries(cabyard_thirdparty INTERFACE
  "${CABYARD_WEB_PREFIX}/lib/libBulletDynamics.a" "${CABYARD_WEB_PREFIX}/lib/libBulletCollision.a"
  "${CABYARD_WEB_PREFIX}/lib/libLinearMath.a" "${CABYARD_WEB_PREFIX}/lib/libSDL2.a"
  "${CABYARD_WEB_PREFIX}/lib/libsqlite3.a" "${CABYARD_WEB_PREFIX}/lib/libfreetype.a")
target_compile_definitions(cabyard_thirdparty INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# The game reports bad input by throwing; the browser build must be able to catch it too.
add_compile_options(-fexceptions)
# Two of clang's warnings that GCC lacks, on code the desktop build's compiler passes clean.
list(APPEND CABYARD_WARNINGS -Wno-unused-private-field -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)
