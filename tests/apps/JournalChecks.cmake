# ===== Journal
# A new Vuror run with the experience at the first threshold (3 of 3): the journal button
# opens the journal, its level-up button opens the growth picker, one ability is taken and
# the journal shows level 2 at 0 of 9; the save holds one more level and no experience.
# The English run is played with the keyboard, the Thai run with a gamepad.
set(JOURNAL_PREPARE int TEMPORARY_SAVE_VUROR_LV 1 int TEMPORARY_SAVE_VUROR_XP 3)
kaldrun_run_screen_check(journal_level_up SCRIPT run-screens/journal-keyboard.txt FRAMES 380 CHARACTER 3
                         PREPARE ${JOURNAL_PREPARE}
                         DELTA TEMPORARY_SAVE_VUROR_LV=1 TEMPORARY_SAVE_VUROR_XP=-3
                         PICTURES journal-open journal-picker journal-after)
kaldrun_run_screen_check(journal_level_up_th SCRIPT run-screens/journal-gamepad.txt FRAMES 380 CHARACTER 3
                         LOCALE th PREPARE ${JOURNAL_PREPARE}
                         DELTA TEMPORARY_SAVE_VUROR_LV=1 TEMPORARY_SAVE_VUROR_XP=-3
                         PICTURES journal-open-th journal-picker-th journal-after-th)
