# ===== Equipment
# From world 0's treasure node beside the blacksmith, with an un-upgraded iron sword (cost 150)
# and 1000 gold: walk to the blacksmith, open the upgrade grid, upgrade the sword and close
# both windows. The upgrade must take exactly twice the sword's cost. Keyboard in English,
# gamepad in Thai.
set(EQUIPMENT_RUN int TEMPORARY_SAVE_LASTEDNODE 5 int TEMPORARY_SAVE_CURRENTNODE 5 int TEMPORARY_SAVE_GOLDS 1000
    string TEMPORARY_SAVE_ITEM_EQ 0_false_false)
kaldrun_run_screen_check(equipment_upgrade_en SCRIPT run-screens/equipment-upgrade.txt FRAMES 550
                         PREPARE ${EQUIPMENT_RUN} DELTA TEMPORARY_SAVE_GOLDS=-300
                         PICTURES equipment-grid equipment-confirm equipment-upgraded equipment-closed)
kaldrun_run_screen_check(equipment_upgrade_th SCRIPT run-screens/equipment-upgrade-gamepad.txt FRAMES 620 LOCALE th
                         PREPARE ${EQUIPMENT_RUN} DELTA TEMPORARY_SAVE_GOLDS=-300
                         PICTURES equipment-grid equipment-confirm equipment-upgraded equipment-closed)
