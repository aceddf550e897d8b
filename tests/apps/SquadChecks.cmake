# ===== Squad windows
# From world 0's starting node, the "squard" shortcut opens the squad window and closing it
# leaves the map selectable; the remove-units button opens the sale window and sells the
# second unit (a Follower, sale cost 150) for exactly the price SlaveRansom shows: half at
# level 1, all of it at level 2 (the sin written twice). Keyboard in English, gamepad in Thai.
set(SQUAD_PICTURES squad-map squad-window squad-closed squad-sale squad-sold)
kaldrun_run_screen_check(squad_keyboard_en SCRIPT run-screens/squad-keyboard.txt FRAMES 340
                         PREPARE int TEMPORARY_SAVE_SINABICOUNT 1 int TEMPORARY_SAVE_SINABILITY_0 3
                         DELTA TEMPORARY_SAVE_GOLDS=75 PICTURES ${SQUAD_PICTURES})
kaldrun_run_screen_check(squad_gamepad_th SCRIPT run-screens/squad-gamepad.txt FRAMES 340 LOCALE th
                         PREPARE int TEMPORARY_SAVE_SINABICOUNT 2 int TEMPORARY_SAVE_SINABILITY_0 3
                                 int TEMPORARY_SAVE_SINABILITY_1 3
                         DELTA TEMPORARY_SAVE_GOLDS=150 PICTURES ${SQUAD_PICTURES})
# In a story battle of a saved run (character 1: five cards in Blue's deck once the hand is
# drawn), Blue's deck pile window lists them and Red's discard pile window opens empty.
set(SQUAD_BATTLE_SAVE ${CMAKE_BINARY_DIR}/app-test-save/squad-battle/kd_save.txt)
add_test(NAME app.squad_battle_save COMMAND kaldrun_story_run ${SQUAD_BATTLE_SAVE} 1)
set_tests_properties(app.squad_battle_save PROPERTIES FIXTURES_SETUP squad_battle_save RESOURCE_LOCK squad_battle
                     PASS_REGULAR_EXPRESSION "Story run saved: character 1, faction 1")
if(XVFB_RUN)
    set(SQUAD_BATTLE_SHOTS ${CMAKE_CURRENT_BINARY_DIR}/squad_battle)
    file(MAKE_DIRECTORY ${SQUAD_BATTLE_SHOTS})
    add_test(NAME app.squad_battle_window COMMAND ${XVFB_RUN} -a $<TARGET_FILE:kaldrun> --scene StoryBattle
             --save-file ${SQUAD_BATTLE_SAVE} --frames 1510 --draw-lists
             --input-script ${CMAKE_CURRENT_SOURCE_DIR}/run-screens/squad-battle.txt)
    set_tests_properties(app.squad_battle_window PROPERTIES WORKING_DIRECTORY ${SQUAD_BATTLE_SHOTS}
                         RESOURCE_LOCK squad_battle FIXTURES_REQUIRED squad_battle_save
                         FIXTURES_SETUP squad_battle_shots ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
                         PASS_REGULAR_EXPRESSION
                         "showUnit 5\n.*showUnit 0\n.*Draw list written to battle-red-discard.drawlist.json")
    add_test(NAME app.squad_battle_draw_lists COMMAND kaldrun_draw_list_check
             ${SQUAD_BATTLE_SHOTS}/battle-deck-pile.drawlist.json ${SQUAD_BATTLE_SHOTS}/battle-red-discard.drawlist.json)
    set_tests_properties(app.squad_battle_draw_lists PROPERTIES FIXTURES_REQUIRED squad_battle_shots
                         PASS_REGULAR_EXPRESSION "Draw lists are sound: 2 checked")
endif()
