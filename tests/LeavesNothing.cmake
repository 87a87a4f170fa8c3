# Runs one command of the test run with a temporary folder and a home of its own, and fails when
# it leaves anything in either: every test removes what it makes, its death tests' children and
# the program's own runs included.
#   cmake -DFOLDER=<scratch folder> -DCOMMAND=<program;arguments...> -P LeavesNothing.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/tmp ${FOLDER}/home)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${FOLDER}/tmp HOME=${FOLDER}/home
                        --unset=XDG_RUNTIME_DIR --unset=XDG_CONFIG_HOME QT_QPA_PLATFORM=offscreen
                        ${COMMAND}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the command failed (${result}):\n${output}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${FOLDER} ${FOLDER}/tmp/* ${FOLDER}/home/*)
file(REMOVE_RECURSE ${FOLDER})
if(left)
    list(JOIN left "\n  " named)
    message(FATAL_ERROR "left behind:\n  ${named}")
endif()
