// Resource ids of Pellara.
#pragma once

#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
