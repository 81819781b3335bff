# Builds the fuzz targets with clang when it can link libFuzzer, and runs each
# for a few seconds with a fixed seed as a test. Without such a clang nothing
# is added.
find_program(DUELO_CLANGXX NAMES clang++ clang++-14)
set(duelo_fuzz_ok FALSE)
if(DUELO_CLANGXX)
  set(sonda "${CMAKE_BINARY_DIR}/fuzz_sonda")
  file(WRITE "${sonda}.cpp"
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${DUELO_CLANGXX} -fsanitize=fuzzer,address,undefined "${sonda}.cpp" -o "${sonda}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(duelo_fuzz_ok TRUE)
  endif()
endif()

if(NOT duelo_fuzz_ok)
  message(STATUS "No clang with libFuzzer: the fuzz targets are left out")
  return()
endif()

include(ExternalProject)
set(fuzz_dir "${CMAKE_BINARY_DIR}/fuzz")
ExternalProject_Add(fuzz_alvos
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools/fuzz"
  BINARY_DIR "${fuzz_dir}"
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${DUELO_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# The seed corpus is read, never written: new inputs stay in memory.
file(GLOB sementes CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/fuzz/corpus/*")
list(JOIN sementes "," sementes)
add_test(NAME fuzz_jogada_online
  COMMAND "${fuzz_dir}/fuzz_jogada_online" -seed=1 -runs=40000 -max_total_time=20 -max_len=4096
    "-dict=${CMAKE_SOURCE_DIR}/tools/fuzz/jogada_online.dict" "-seed_inputs=${sementes}"
    "-artifact_prefix=${fuzz_dir}/")
set_tests_properties(fuzz_jogada_online PROPERTIES LABELS regras)
