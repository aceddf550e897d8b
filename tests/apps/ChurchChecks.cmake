# ===== Church
# A run beside the church (node 6 leads only to node 9) with 1000 gold, 5 BP, threat 2 and a
# level-1 sin (GreedyPlunder) walks in and prays (25 gold for 1 BP), makes an offering (5 BP
# for one threat level), confesses the sin (3 BP) and recruits the first church offer for BP
# (a tier-1 unit: 1 BP), then leaves with the selection on a reachable node. English by
# keyboard, Thai by gamepad; the save must change by exactly those amounts. Every step is
# pictured; the church's own pictures get their texts checked.
set(KALDRUN_CHURCH_PREPARE int TEMPORARY_SAVE_LASTEDNODE 6 int TEMPORARY_SAVE_CURRENTNODE 6
    int TEMPORARY_SAVE_GOLDS 1000 int TEMPORARY_SAVE_BP 5 int TEMPORARY_SAVE_TL 2
    int TEMPORARY_SAVE_SINABICOUNT 1 int TEMPORARY_SAVE_SINABILITY_0 1)
set(KALDRUN_CHURCH_DELTA TEMPORARY_SAVE_GOLDS=-25 TEMPORARY_SAVE_BP=-2 TEMPORARY_SAVE_TL=-1
    TEMPORARY_SAVE_SINABICOUNT=-1 TEMPORARY_SAVE_BPUPGRADETIME=1 TEMPORARY_SAVE_CURRENTNODE=3)
kaldrun_run_screen_check(church_keyboard SCRIPT run-screens/church-keyboard.txt FRAMES 1110
                         PREPARE ${KALDRUN_CHURCH_PREPARE} DELTA ${KALDRUN_CHURCH_DELTA}
                         PICTURES church-en-open church-en-paid church-en-left)
kaldrun_run_screen_check(church_gamepad SCRIPT run-screens/church-gamepad.txt FRAMES 1110 LOCALE th
                         PREPARE ${KALDRUN_CHURCH_PREPARE} DELTA ${KALDRUN_CHURCH_DELTA}
                         PICTURES church-th-open church-th-paid church-th-left)
