# ===== Run screens in the window
# Each play is a keyboard script in run-screens/, run in English; the same play with a gamepad
# (every key swapped for its button) runs in Thai, so both devices and both languages are
# seen on every screen. The gameplay stream starts from the same seed in every process, so
# the offers a play meets, and with them its prices, are the same on every run. Pictures
# whose window covers a map label under one of its numbers (the recruit screen's reroll
# price over "Black market") are looked at, not checked: the draw lists know no cover.
set(RUN_SCREEN_PAD_KEYS downArrow dpadDown upArrow dpadUp leftArrow dpadLeft rightArrow dpadRight space south
    escape east r north)

# The gamepad copy of a keyboard script, written under the build; gives its path from the
# source folder, as kaldrun_run_screen_check takes it.
function(kaldrun_run_screen_pad_script SCRIPT OUT)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${SCRIPT} TEXT)
    set(KEYS ${RUN_SCREEN_PAD_KEYS})
    while(KEYS)
        list(POP_FRONT KEYS KEY BUTTON)
        string(REGEX REPLACE "([0-9]+) key ${KEY}\n" "\\1 pad 0 ${BUTTON}\n" TEXT "${TEXT}")
        string(REGEX REPLACE "([0-9]+) keyup ${KEY}\n" "\\1 padup 0 ${BUTTON}\n" TEXT "${TEXT}")
    endwhile()
    if(TEXT MATCHES "[0-9]+ key(up)? ")
        message(FATAL_ERROR "${SCRIPT} has a key without a gamepad button")
    endif()
    get_filename_component(NAME ${SCRIPT} NAME_WE)
    set(PAD ${CMAKE_CURRENT_BINARY_DIR}/run-screens/${NAME}-gamepad.txt)
    file(WRITE ${PAD} "${TEXT}")
    file(RELATIVE_PATH RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${PAD})
    set(${OUT} ${RELATIVE} PARENT_SCOPE)
endfunction()

# kaldrun_run_screens_check(NAME SCRIPT FILE FRAMES N [PREPARE ...] DELTA ... PICTURES ...
#                           [SAVED KEY=VALUE...]): NAME_en by keyboard in English and NAME_th by
# gamepad in Thai; after each, the saved string keys of SAVED (the bag, the squad) read back
# exactly as given.
function(kaldrun_run_screens_check NAME)
    cmake_parse_arguments(RUN "" "SCRIPT;FRAMES" "PREPARE;DELTA;PICTURES;SAVED" ${ARGN})
    kaldrun_run_screen_pad_script(${RUN_SCRIPT} PAD)
    set(KEYS ${RUN_SAVED})
    list(TRANSFORM KEYS REPLACE "=.*" "")
    list(JOIN RUN_SAVED "\n" LINES)
    string(REPLACE "^" "\\^" LINES "${LINES}")
    foreach(LANGUAGE en th)
        set(PLAY ${NAME}_${LANGUAGE})
        if(LANGUAGE STREQUAL "en")
            set(PLAYED ${RUN_SCRIPT})
            set(LOCALE_ARGS)
        else()
            set(PLAYED ${PAD})
            set(LOCALE_ARGS LOCALE ${LANGUAGE})
        endif()
        kaldrun_run_screen_check(${PLAY} SCRIPT ${PLAYED} FRAMES ${RUN_FRAMES} ${LOCALE_ARGS} PREPARE ${RUN_PREPARE}
                                 DELTA ${RUN_DELTA} PICTURES ${RUN_PICTURES})
        if(RUN_SAVED AND XVFB_RUN)
            add_test(NAME app.${PLAY}_saved COMMAND kaldrun_save_tool
                     ${CMAKE_BINARY_DIR}/app-test-save/${PLAY}/kd_save.txt get ${KEYS})
            set_tests_properties(app.${PLAY}_saved PROPERTIES FIXTURES_REQUIRED ${PLAY}_shots RESOURCE_LOCK ${PLAY}
                                 PASS_REGULAR_EXPRESSION "^${LINES}\n$")
        endif()
    endforeach()
endfunction()

# From the first node: the event's offering (100 gold for 1 BP), then the tavern: a consumable
# (Marching Orders, 160 gold), the feast (50 gold, 1 max LP), a recruit reroll (150 gold) and a
# tier-1 recruit (unit 12, 150 gold).
kaldrun_run_screens_check(event_tavern SCRIPT run-screens/event-tavern.txt FRAMES 1160
                          DELTA TEMPORARY_SAVE_GOLDS=-610 TEMPORARY_SAVE_BP=1 TEMPORARY_SAVE_MAXLP=1
                          PICTURES event-choices event-response event-closed tavern-shelf tavern-after
                                   tavern-closed
                          SAVED TEMPORARY_SAVE_ITEM_C=15 TEMPORARY_SAVE_UNITS=2^0^4^26^28^12^30^24^92^12)

# From the event node: the treasure's first card (War Horn, free), a look at the blacksmith,
# then the port's crossing (500 gold) to the black market and a recruit there (Night Reaver,
# unit 98, 3 max LP).
kaldrun_run_screens_check(treasure_market SCRIPT run-screens/treasure-market.txt FRAMES 1570
                          PREPARE int TEMPORARY_SAVE_LASTEDNODE 2 int TEMPORARY_SAVE_CURRENTNODE 2 int NODE_PLAYED_2 1
                          DELTA TEMPORARY_SAVE_GOLDS=-500 TEMPORARY_SAVE_BP=0 TEMPORARY_SAVE_MAXLP=-3
                          PICTURES treasure treasure-closed blacksmith blacksmith-closed market market-closed
                          SAVED TEMPORARY_SAVE_ITEM_C=8 TEMPORARY_SAVE_ITEM_EQ= TEMPORARY_SAVE_UNITS=2^0^4^26^28^12^30^24^92^98)

# From battle node 3: the event node above it draws the overturned cart, whose second choice
# gains a Healing Draught (item 0) for nothing; the reward panel shows it.
kaldrun_run_screens_check(event_reward SCRIPT run-screens/event-reward.txt FRAMES 600
                          PREPARE int TEMPORARY_SAVE_LASTEDNODE 3 int TEMPORARY_SAVE_CURRENTNODE 3 int NODE_PLAYED_3 1
                          DELTA TEMPORARY_SAVE_GOLDS=0 TEMPORARY_SAVE_BP=0 TEMPORARY_SAVE_MAXLP=0
                          PICTURES event-choices event-response reward reward-closed
                          SAVED TEMPORARY_SAVE_ITEM_C=0 TEMPORARY_SAVE_UNITS=2^0^4^26^28^12^30^24^92)
