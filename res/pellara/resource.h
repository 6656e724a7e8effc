// Resource ids of Pellara.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_MAINMENU 130
#define IDB_MENU_IMAGES 131

// Main dialog
#define IDC_RECORD 1000
#define IDC_REPEAT 1002
#define IDC_REPEAT_COUNT 1004
#define IDC_REPEAT_ONCE 1005
#define IDC_REPEAT_TIMES 1006
#define IDC_REPEAT_DURATION 1007
#define IDC_REPEAT_FOR 1008
#define IDC_REPEAT_COUNT_SPIN 1009
#define IDC_REPEAT_DURATION_SPIN 1010
#define IDC_DURATION_UNIT 1011
#define IDC_DELAY 1012
#define IDC_DELAY_HOURS 1013
#define IDC_DELAY_HOURS_SPIN 1014
#define IDC_DELAY_MINUTES 1015
#define IDC_DELAY_MINUTES_SPIN 1016
#define IDC_DELAY_SECONDS 1017
#define IDC_DELAY_SECONDS_SPIN 1018
#define IDC_SPEED 1019
#define IDC_RECORD_LIST 1020
#define IDC_FORUM 1027
#define IDC_SHUTDOWN 1028
#define IDC_RANDOM_DELAY 1029

// About dialog
#define IDC_ABOUT_VERSION 1024
#define IDC_ABOUT_LINK 1025

// Menu and system-menu commands
#define IDM_ABOUTBOX 16
#define IDM_OPEN 57601
#define IDM_EXIT 32778
#define IDM_EDIT_RECORD 32779
#define IDM_DELETE_RECORD 32780
#define IDM_OPTIONS 32782
#define IDM_ABOUT 32784
#define IDM_UPDATE 32786
#define IDM_HELP 32787

// Ids the shared main-dialog code names that this program's templates do not hold.
#define IDC_NO_ACTIVATE 1037
#define IDM_START_PELLARA 32789
#define IDM_SHOW_IN_FOLDER 32800

// Windows of a run: the progress window, the stop window (built in code) and the stop tip
#define IDD_PROGRESS 104
#define IDD_STOP_TIP 111
#define IDC_PROGRESS_STATUS 1001
#define IDC_STOP_BUTTON 1002
#define IDC_PROGRESS_BAR 1003
#define IDC_STOP_HINT 1027  // named by the shared code; this program's template fixes its hint without an id
#define IDC_NO_STOP_TIP 1034

// Record library: the save dialog
#define IDD_SAVE_RECORD 105
#define IDC_RECORD_NAME 1004
#define IDC_RECORD_DESCRIPTION 1021

// Options dialog, shutdown countdown and update check
#define IDD_OPTIONS 106
#define IDD_UPDATE 107
#define IDD_SHUTDOWN 110
#define IDC_BROWSE_DIRECTORY 1022
#define IDC_OPTIONS_DIRECTORY 1023
#define IDC_SHUTDOWN_COUNTDOWN 1001
#define IDC_SHUTDOWN_NOW 1033
#define IDC_UPDATE_MESSAGE 1001
#define IDC_UPDATE_YES 1026
#define IDC_UPDATE_ANSWER 1027
// Named by the shared Options and crash-report code; this program shows neither the hotkeys and
// switches nor a crash report.
#define IDC_HOTKEY_START_RECORD 1026
#define IDC_HOTKEY_STOP_RECORD 1027
#define IDC_HOTKEY_START_REPEAT 1028
#define IDC_HOTKEY_STOP_REPEAT 1029
#define IDC_HOTKEY_PAUSE_REPEAT 1030
#define IDC_MOVE_NO_STOP 1039
#define IDC_NO_PROGRESS_WINDOW 1040
#define IDC_SHOW_STOP_TIP 1041
#define IDC_FOLLOW_WINDOWS 1050
#define IDC_FOLLOW_WAIT 1051
#define IDC_FOLLOW_GO_ON 1052
#define IDD_ERROR 109
#define IDC_ERROR_REPORT 1033

// Event editor: the editor window, its menu and the dialog that asks for a number
#define IDD_EVENT_EDITOR 140
#define IDD_EDIT_NUMBER 141
#define IDR_EDITOR_MENU 150
#define IDC_EVENT_LIST 1100
#define IDC_EVENT_PATH 1101
#define IDC_EVENT_STATUS 1102
#define IDC_NUMBER_PROMPT 1103
#define IDC_NUMBER_VALUE 1104
#define IDM_EDIT_EVENTS 32900
#define IDM_EVENTS_SAVE 32901
#define IDM_EVENTS_SAVE_AS 32902
#define IDM_EVENTS_CLOSE 32903
#define IDM_EVENTS_UNDO 32904
#define IDM_EVENTS_REDO 32905
#define IDM_EVENTS_DELETE 32906
#define IDM_EVENTS_SELECT_ALL 32907
#define IDM_EVENTS_SET_DELAY 32908
#define IDM_EVENTS_SCALE_DELAYS 32909
#define IDM_EVENTS_INSERT_WAIT 32910
#define IDM_EVENTS_LIMIT_IDLE 32911
#define IDM_EVENTS_SIMPLIFY 32912
#define IDM_EVENTS_TRIM_STOP_KEYS 32913
