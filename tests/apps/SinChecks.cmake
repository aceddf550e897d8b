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
# An event's sin opens the sin picker: the run's one remaining event is drawn at midnight, its
# Lust choice is resolved, the picker offers Lust sins and the first is taken. The save gains
# that sin and one point of Lust experience.
kaldrun_run_screen_check(sin_picker SCRIPT run-screens/sin-picker.txt FRAMES 630
                         PREPARE int TEMPORARY_SAVE_LASTEDNODE 3 int TEMPORARY_SAVE_CURRENTNODE 3 int NODE_PLAYED_3 1
                                 string TEMPORARY_SAVE_REMAINEVENT Event_Name_13 int TEMPORARY_SAVE_CURRENTGAMETIME 3
                         DELTA TEMPORARY_SAVE_SINABICOUNT=1 TEMPORARY_SAVE_SINXP_2=1
                         PICTURES picker-event picker-response picker-open picker-taken)
