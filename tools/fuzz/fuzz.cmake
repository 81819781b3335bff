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
set(fuzz_args -DCMAKE_CXX_COMPILER=${DUELO_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DDUELO_RAIZ_GERADO=${DUELO_RAIZ_GERADO})
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
ExternalProject_Add(fuzz_alvos
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/tools/fuzz"
  BINARY_DIR "${fuzz_dir}"
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS ${fuzz_args}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# Each target runs briefly from its seed corpus (tools/fuzz/corpus/<name>/,
# the move target's seeds lie in tools/fuzz/corpus itself) with its
# dictionary. The seeds are read, never written: new inputs stay in memory.
function(duelo_fuzz_teste nome)
  set(pasta "${CMAKE_SOURCE_DIR}/tools/fuzz/corpus/${nome}")
  if(nome STREQUAL "jogada_online")
    set(pasta "${CMAKE_SOURCE_DIR}/tools/fuzz/corpus")
  endif()
  file(GLOB sementes LIST_DIRECTORIES false CONFIGURE_DEPENDS "${pasta}/*")
  list(JOIN sementes "," sementes)
  set(extras ${ARGN})
  list(POP_FRONT extras runs etiqueta)  # what remains: the target's own flags
  add_test(NAME fuzz_${nome}
    COMMAND "${fuzz_dir}/fuzz_${nome}" ${extras} -seed=1 -runs=${ARGV1} -max_total_time=20 -max_len=4096
      "-dict=${CMAKE_SOURCE_DIR}/tools/fuzz/${nome}.dict" "-seed_inputs=${sementes}"
      "-artifact_prefix=${fuzz_dir}/")
  set_tests_properties(fuzz_${nome} PROPERTIES LABELS ${ARGV2}
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()

duelo_fuzz_teste(jogada_online 40000 regras)
duelo_fuzz_teste(config 4000 base)
duelo_fuzz_teste(balanco 2000 regras)
duelo_fuzz_teste(erros_servidor 4000 jogo)
duelo_fuzz_teste(manifesto 1000 eng)
duelo_fuzz_teste(despacho 600 jogo -detect_leaks=0 -entropic=0)
