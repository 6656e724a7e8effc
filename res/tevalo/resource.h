// Resource ids of Tevalo.
#pragma once

#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_RECORD 1000
#define IDC_REPEAT 1002
