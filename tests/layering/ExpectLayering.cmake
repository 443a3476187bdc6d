# Builds the two planted garage files of tests/layering in the build folder BUILD_DIR: the one that
# stays in its layer must compile, the one that includes a city header must not, for that header.
# Inside the economy library, the staff economy (economy/idle) reads nothing of the garage model
# (economy/garage), which builds on it: SOURCE_DIR's files are checked for such an include.
function(build target result output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

build(layering_planted_allowed code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a garage file including only economy and garage headers failed to build:\n${out}")
endif()

build(layering_planted_violation code out)
if(code EQUAL 0)
  message(FATAL_ERROR "a garage file including a city header compiled: the layers are not enforced")
endif()
if(NOT out MATCHES "city/car/CarDamageBinders\\.h['\"]?( file not found|: No such file)")
  message(FATAL_ERROR "the planted violation failed, but not for its city include:\n${out}")
endif()
string(REGEX MATCH "[^\n]*city/car/CarDamageBinders\\.h[^\n]*(not found|No such file)[^\n]*" line "${out}")
message(STATUS "the planted garage file including a city header fails as it should: ${line}")

file(GLOB idle_files ${SOURCE_DIR}/economy/idle/*)
foreach(file ${idle_files})
  file(STRINGS ${file} garage_includes REGEX "#include \"economy/garage/")
  if(garage_includes)
    message(FATAL_ERROR "${file} includes the garage model, which builds on the staff economy: ${garage_includes}")
  endif()
endforeach()
