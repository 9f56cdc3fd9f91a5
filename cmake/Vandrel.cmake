# vandrel_test(NAME <name> SOURCES ... LIBS ...)
# One GoogleTest executable per module; each test case becomes its own CTest
# test so that CTest can run them in parallel.
function(vandrel_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT VANDREL_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vandrel_benchmark(NAME <name> SOURCES ... LIBS ...): a timing program, never a test.
function(vandrel_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT VANDREL_BENCHMARKS)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# vandrel_fuzzer(NAME <name> HEADER <header> FUNCTION <body> LIBS ... SEEDS <folder>)
# A fuzz target whose body is FUNCTION(const std::uint8_t*, std::size_t),
# declared in HEADER. With VANDREL_FUZZ (clang): the libFuzzer program
# <name>_fuzzer. Otherwise, with the tests: <name>_corpus runs every seed
# through the same body, as the test fuzz_corpus_<name>. scripts/fuzz finds
# the targets and their seeds in fuzzers.txt of the build folder.
function(vandrel_fuzzer)
  cmake_parse_arguments(F "" "NAME;HEADER;FUNCTION;SEEDS" "LIBS" ${ARGN})
  set(FUZZ_NAME ${F_NAME})
  set(FUZZ_HEADER ${F_HEADER})
  set(FUZZ_FUNCTION ${F_FUNCTION})
  set(entry ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_fuzz_entry.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/fuzz_main.cpp.in ${entry} @ONLY)
  if(VANDREL_FUZZ)
    add_executable(${F_NAME}_fuzzer ${entry})
    target_link_options(${F_NAME}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME}_fuzzer PRIVATE ${F_LIBS})
  elseif(VANDREL_TESTS)
    add_executable(${F_NAME}_corpus ${entry} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
    target_link_libraries(${F_NAME}_corpus PRIVATE ${F_LIBS})
    add_test(NAME fuzz_corpus_${F_NAME} COMMAND ${F_NAME}_corpus ${F_SEEDS})
    set_tests_properties(fuzz_corpus_${F_NAME} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set_property(GLOBAL APPEND PROPERTY VANDREL_FUZZERS "${F_NAME} ${F_SEEDS}")
endfunction()
