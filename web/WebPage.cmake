# The browser build of the program: build/web/ gets index.html and page.js (web/), index.js,
# index.wasm and index.data (the data folder and the game's font, cut to the characters its texts use).
set(web_out "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(web_font "${PROJECT_BINARY_DIR}/web-font/cabyard-font.otf")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/*/*.cpp" "${PROJECT_SOURCE_DIR}/*/*.h")
list(FILTER web_texts EXCLUDE REGEX "/(build|tests|bench)/")
add_custom_command(OUTPUT "${web_font}"
  COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/font-subset" --out "${web_font}"
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/font-subset" ${web_assets} ${web_texts}
  COMMENT "Cutting the game's font down to its texts" VERBATIM)
add_custom_target(web_font DEPENDS "${web_font}")
add_dependencies(cabyard web_font)

set_target_properties(cabyard PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${web_out}")
target_link_options(cabyard PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's sound and timers call these from its own JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json"
  "-sEXPORTED_FUNCTIONS=_main,_cabyard_drive" "-sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${web_font}@/fonts/cabyard-font.otf")
set_property(TARGET cabyard APPEND PROPERTY LINK_DEPENDS ${web_assets} "${web_font}"
  "${PROJECT_SOURCE_DIR}/web/library-functions.json")
# The page itself is ours, not the compiler's: it loads page.js, then index.js.
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/web/index.html" "${PROJECT_SOURCE_DIR}/web/page.js" "${web_out}/"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/index.html" "${PROJECT_SOURCE_DIR}/web/page.js"
  COMMENT "Copying the page" VERBATIM)
add_dependencies(cabyard web_page)

# CI may build the page on two cores without a compiler cache: the standard and maths headers
# nearly every file includes are parsed once per library instead of once per file.
set(web_common_headers <algorithm> <chrono> <functional> <map> <memory> <optional> <string>
    <unordered_map> <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
foreach(library engine core presentation economy garage city tutorial game cabyard_app)
  target_precompile_headers(${library} PRIVATE ${web_common_headers})
endforeach()
