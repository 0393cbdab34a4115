# Every test runs alone: with its own XDG_RUNTIME_DIR (where simulated boards are announced),
# XDG_CONFIG_HOME (the remembered language and port), XDG_DATA_HOME and XDG_STATE_HOME, fresh for
# each test and removed after it, and without KV3_LANG. So a simulated board running elsewhere on
# the machine, the user's own settings, or another test running at the same time change no
# test's outcome. cmake/run-test-alone.sh makes those surroundings; this is the one place that
# puts it before the tests' commands.
#
#   kv3_test_program(<target>)  every test CTest runs from this executable (gtest_discover_tests,
#                               before which it is called, or add_test(COMMAND <target>)) runs
#                               alone; the target is also built by the target kv3_tests.
#   KV3_TEST_LAUNCHER           the same prefix for a test whose command is not a target.
#
# The target kv3_tests builds every test program with the programs they run, and nothing else:
# the sanitizer build of `./kv3 test` builds only that.
if(UNIX)
  set(KV3_TEST_LAUNCHER sh ${CMAKE_CURRENT_LIST_DIR}/run-test-alone.sh)
else()
  # Simulated boards are Unix only. A Windows build made here runs its tests under Wine (its
  # emulator, see cmake/mingw-w64-x86_64.cmake).
  set(KV3_TEST_LAUNCHER ${CMAKE_COMMAND} -E env --unset=KV3_LANG ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

add_custom_target(kv3_tests)

function(kv3_test_program target)
  # CMake puts a target's emulator before its test commands, and GoogleTest's discovery runs
  # through it too.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${KV3_TEST_LAUNCHER})
  add_dependencies(kv3_tests ${target})
endfunction()
