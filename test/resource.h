// Resource identifiers of TestVemraQuorl.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TESTVEMRAQUORL_DIALOG 102
#define IDR_TESTVEMRAQUORL 103 // the registry script, type "REGISTRY"
#define IDR_MAINFRAME 128
#define IDD_FINGER_DATA 129

// The About entry of the window menu. Window-menu commands keep their low four bits free
// for the system.
#define IDM_ABOUTBOX 0x0010

#define IDC_DEVICE_LIST 1001
#define IDC_AUTO_OPEN_DEVICE 1002
#define IDC_CLOSE_DEVICE 1003
#define IDC_REG_FINGER 1004
#define IDC_STOP_REG_FINGER 1005
#define IDC_VERIFY_FINGER 1006
#define IDC_STOP_VERIFY 1007
#define IDC_SAVE_IMAGES 1008
#define IDC_LOG 1009
#define IDC_IMAGE 1010
#define IDC_VERIFY 1011

// The Finger Data dialog.
#define IDC_FINGER_DATA 1011

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
