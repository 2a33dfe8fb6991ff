# The end-to-end walk of the real window (label e2e): needs Xvfb, xdotool and the X11 library.
find_package(X11)
if(X11_FOUND)
  add_executable(e2e_walk_tests walk_test.cpp walk_steps.cpp walk_x11.cpp)
  target_link_libraries(e2e_walk_tests PRIVATE cli test_support X11::X11 GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_walk_tests PRIVATE SORTILEX_PROGRAM="$<TARGET_FILE:sortilex>")
  add_dependencies(e2e_walk_tests sortilex)
  gtest_discover_tests(e2e_walk_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 600)
endif()
