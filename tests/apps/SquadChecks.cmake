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
