# ===== Sin window
# A run holding GreedyPlunder and GoldToGlory: the "sin" shortcut opens the run's sin window
# with both cards, and closing it hands the selection back to the map. Keyboard in English,
# gamepad in Thai; nothing in the save may change.
set(SIN_PREPARE int TEMPORARY_SAVE_SINABICOUNT 2 int TEMPORARY_SAVE_SINABILITY_0 1 int TEMPORARY_SAVE_SINABILITY_1 2)
kaldrun_run_screen_check(sin_keyboard_en SCRIPT run-screens/sin-keyboard.txt FRAMES 240 PREPARE ${SIN_PREPARE}
                         DELTA TEMPORARY_SAVE_GOLDS=0 TEMPORARY_SAVE_BP=0 PICTURES sin-window sin-closed)
kaldrun_run_screen_check(sin_gamepad_th SCRIPT run-screens/sin-gamepad.txt FRAMES 240 LOCALE th
                         PREPARE ${SIN_PREPARE} DELTA TEMPORARY_SAVE_GOLDS=0 TEMPORARY_SAVE_BP=0
                         PICTURES sin-window sin-closed)
