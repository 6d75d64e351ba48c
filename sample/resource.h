// Resource identifiers of sample_VemraQuorl.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_SAMPLE_VEMRAQUORL_DIALOG 103

#define IDC_START_GET_FEATURE 1000
#define IDC_STOP_GET_FEATURE 1001
#define IDC_START_GET_TEMPLATE 1002
#define IDC_STOP_GET_TEMPLATE 1003
#define IDC_IMAGE 1004
#define IDC_COMPARE_FINGER 1005
#define IDC_LOG 1006
#define IDC_AUTO_OPEN_DEVICE 1007
#define IDC_OPEN_SENSOR 1008
#define IDC_SENSOR_INDEX 1009
#define IDC_SELECT_MODEL 1010
#define IDC_CLOSE_DEVICE 1011
#define IDC_DEVICE_LIST 1012
#define IDC_SAVE_IMAGES 1013

// Sent after a new preview image is shown: refreshes the dialog's data exchange.
#define WM_UPDATE_DIALOG_DATA (WM_USER + 100)

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
