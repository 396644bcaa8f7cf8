# How the game's test executables are built and registered, so that each test folder only names its
# sources and what sets it apart. Included by tests/CMakeLists.txt after test_support, test_defaults and
# GAME_TEST_ENV exist.

# game_test_use_java(TARGET [SCRIPTED])
# Lets TARGET start a Java VM with the game's jar: the JNI headers and the VM library, a run path to both
# the VM and the game library, and GAME_JAR and GAME_LIBRARY_DIR compiled in. SCRIPTED adds the bridge
# tests' script jar (BRIDGE_TEST_JAR), which answers for the platform; it is built in tests/Classes/bridges.
function(game_test_use_java target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "SCRIPTED" "" "")
    target_include_directories(${target} PRIVATE ${JNI_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${JAVA_JVM_LIBRARY})
    get_filename_component(jvm_library_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
    set_target_properties(${target} PROPERTIES BUILD_RPATH "${jvm_library_dir};$<TARGET_FILE_DIR:game>")
    get_target_property(game_jar_file game_jar JAR_FILE)
    target_compile_definitions(${target} PRIVATE GAME_JAR="${game_jar_file}"
                                                 GAME_LIBRARY_DIR="$<TARGET_FILE_DIR:game>")
    add_dependencies(${target} game_jar)
    if(ARG_SCRIPTED)
        get_target_property(bridge_test_jar_file bridge_test_jar JAR_FILE)
        target_compile_definitions(${target} PRIVATE BRIDGE_TEST_JAR="${bridge_test_jar_file}")
        add_dependencies(${target} bridge_test_jar)
    endif()
endfunction()

# game_test_suite(NAME SOURCES source... [ASSETS] [JVM] [NO_DRIVER] [LIBRARIES library...]
#                 [TIMEOUT seconds])
# Builds the gtest executable NAME against the game library, the test driver and the screen tests' shared
# set-up (tests/Classes/common) unless NO_DRIVER (the engine then comes from the game library alone), and
# the compiled-in test defaults, and registers each of
# its cases with ctest. ASSETS builds the asset pack first. JVM runs the cases in the bridge tests' Java VM
# (tests/Classes/bridges/jvm_fixture.cpp, whose main starts it, is added) with the scripted Java side; its
# cases get 120 s each unless TIMEOUT says otherwise.
function(game_test_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "ASSETS;JVM;NO_DRIVER" "TIMEOUT" "SOURCES;LIBRARIES")
    set(sources ${ARG_SOURCES})
    if(ARG_JVM)
        list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/Classes/bridges/jvm_fixture.cpp)
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE game)
    if(NOT ARG_NO_DRIVER)
        target_link_libraries(${name} PRIVATE game_test_common test_support)
    endif()
    target_link_libraries(${name} PRIVATE test_defaults ${ARG_LIBRARIES})
    if(ARG_ASSETS)
        add_dependencies(${name} assets)
    endif()

    set(discovery DISCOVERY_MODE PRE_TEST)
    set(timeout ${ARG_TIMEOUT})
    if(ARG_JVM)
        game_test_use_java(${name} SCRIPTED)
        target_link_libraries(${name} PRIVATE GTest::gtest)
        list(APPEND discovery DISCOVERY_TIMEOUT 60)
        if(NOT timeout)
            set(timeout 120)
        endif()
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
    endif()
    if(timeout)
        gtest_discover_tests(${name} ${discovery} PROPERTIES TIMEOUT ${timeout})
    else()
        gtest_discover_tests(${name} ${discovery})
    endif()
endfunction()
