# ===== Equipment
# From world 0's treasure node beside the blacksmith, with an un-upgraded iron sword (cost 150)
# and 1000 gold: walk to the blacksmith, open the upgrade grid, upgrade the sword and close
# both windows. The upgrade must take exactly twice the sword's cost. Once in English, once in Thai.
# The script's pictures are not text-checked: the check counts the map's labels and the
# blacksmith's texts under the windows as overlaps.
set(EQUIPMENT_RUN int TEMPORARY_SAVE_LASTEDNODE 5 int TEMPORARY_SAVE_CURRENTNODE 5 int TEMPORARY_SAVE_GOLDS 1000
    string TEMPORARY_SAVE_ITEM_EQ 0_false_false)
foreach(LOCALE en th)
    set(LOCALE_ARG)
    if(LOCALE STREQUAL "th")
        set(LOCALE_ARG LOCALE th)
    endif()
    kaldrun_run_screen_check(equipment_upgrade_${LOCALE} SCRIPT run-screens/equipment-upgrade.txt FRAMES 550
                             ${LOCALE_ARG} PREPARE ${EQUIPMENT_RUN}
                             DELTA TEMPORARY_SAVE_GOLDS=-300)
endforeach()
