# Shared compile settings for every target of ours.

if(DUELO_SANITIZE)
  add_compile_options(-fsanitize=${DUELO_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${DUELO_SANITIZE})
endif()

# Folders the game reads its packaged files from during development: the
# source tree (i18n, assets) and the generated tree of the build (fonts, icons,
# skins and sounds made or fetched at build time).
set(DUELO_RAIZ_FONTE "${CMAKE_SOURCE_DIR}")
set(DUELO_RAIZ_GERADO "${CMAKE_BINARY_DIR}/gerado")
file(MAKE_DIRECTORY "${DUELO_RAIZ_GERADO}")

function(duelo_warnings target)
  # GCC 12 reports std::string concatenation inlined from libstdc++ as out of
  # bounds or overlapping or overflowing (GCC bugs 105329, 105651 and 106199); those two are off.
  # It also flags designated initialisers that leave out members with default
  # values, which is how our option structs are meant to be used (GCC bug 96868).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-missing-field-initializers>)
endfunction()

# Deterministic floating point: map generation and the hand draw must give the
# same numbers on every machine.
function(duelo_exact_fp target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# A library made of every source under the given folders.
function(duelo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    duelo_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY DUELO_REAL_LIBS ${name})
  else()
    add_library(${name} INTERFACE)   # nothing built here yet
  endif()
endfunction()

# Links a library publicly whether it is built or still empty.
function(duelo_link name)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Debug builds of the game report missing texts and similar slips.
option(DUELO_DEPURACAO "Build with the game's debug reports" ON)
if(DUELO_DEPURACAO)
  add_compile_definitions(DUELO_DEPURACAO=1)
endif()
