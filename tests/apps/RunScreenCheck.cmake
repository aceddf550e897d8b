# kaldrun_run_screen_check(NAME SCRIPT FILE FRAMES N
#                          [CHARACTER N] [LOCALE CODE] [PREPARE TYPE KEY VALUE...]
#                          [DELTA KEY=DELTA...] [PICTURES NAME...])
# A story run played in the window from a prepared save: a new run of CHARACTER (default 0)
# on world 0's authored layout, changed with the save tool (PREPARE, e.g. the node the
# marker stands on), then continued in the window with the input script. The save must
# change by exactly DELTA, and every picture named in PICTURES (written by the script as
# NAME.png) must have readable texts. Pictures land in the build's tests/apps/NAME folder.
string(JOIN "," KALDRUN_WORLD0_LAYOUT 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19)
function(kaldrun_run_screen_check NAME)
    cmake_parse_arguments(RUN "" "SCRIPT;FRAMES;CHARACTER;LOCALE" "PREPARE;DELTA;PICTURES" ${ARGN})
    if(NOT DEFINED RUN_CHARACTER)
        set(RUN_CHARACTER 0)
    endif()
    set(LOCALE_ARGS)
    if(DEFINED RUN_LOCALE)
        set(LOCALE_ARGS --locale ${RUN_LOCALE})
    endif()
    set(SAVE ${CMAKE_BINARY_DIR}/app-test-save/${NAME}/kd_save.txt)
    set(SHOTS ${CMAKE_CURRENT_BINARY_DIR}/${NAME})
    file(MAKE_DIRECTORY ${SHOTS})
    file(REMOVE ${SAVE})
    add_test(NAME app.${NAME}_new_run COMMAND kaldrun --headless --new-run ${RUN_CHARACTER} ${LOCALE_ARGS}
             --save-file ${SAVE} --frames 30)
    add_test(NAME app.${NAME}_prepare COMMAND kaldrun_save_tool ${SAVE} set string WORLDMAP_LAYOUT_WorldMap
             ${KALDRUN_WORLD0_LAYOUT} ${RUN_PREPARE})
    set_tests_properties(app.${NAME}_new_run PROPERTIES FIXTURES_SETUP ${NAME}_new_run RESOURCE_LOCK ${NAME})
    set_tests_properties(app.${NAME}_prepare PROPERTIES FIXTURES_REQUIRED ${NAME}_new_run
                         FIXTURES_SETUP ${NAME}_prepared RESOURCE_LOCK ${NAME})
    if(NOT XVFB_RUN)
        return()
    endif()
    set(DRAW_LISTS)
    if(RUN_PICTURES)
        set(DRAW_LISTS --draw-lists)
    endif()
    add_test(NAME app.${NAME}_window COMMAND kaldrun_save_delta_check ${SAVE} ${RUN_DELTA} --
             ${XVFB_RUN} -a $<TARGET_FILE:kaldrun> --continue --save-file ${SAVE} --frames ${RUN_FRAMES}
             ${DRAW_LISTS} --input-script ${CMAKE_CURRENT_SOURCE_DIR}/${RUN_SCRIPT})
    set_tests_properties(app.${NAME}_window PROPERTIES FIXTURES_REQUIRED ${NAME}_prepared
                         FIXTURES_SETUP ${NAME}_shots WORKING_DIRECTORY ${SHOTS} RESOURCE_LOCK ${NAME}
                         PASS_REGULAR_EXPRESSION "Every key changed as the play says"
                         ENVIRONMENT "${KALDRUN_X11_TEST_ENV}")
    if(RUN_PICTURES)
        list(LENGTH RUN_PICTURES PICTURE_COUNT)
        list(TRANSFORM RUN_PICTURES PREPEND ${SHOTS}/ OUTPUT_VARIABLE LISTS)
        list(TRANSFORM LISTS APPEND .drawlist.json)
        add_test(NAME app.${NAME}_draw_lists COMMAND kaldrun_draw_list_check ${LISTS})
        set_tests_properties(app.${NAME}_draw_lists PROPERTIES FIXTURES_REQUIRED ${NAME}_shots
                             PASS_REGULAR_EXPRESSION "Draw lists are sound: ${PICTURE_COUNT} checked")
    endif()
endfunction()
