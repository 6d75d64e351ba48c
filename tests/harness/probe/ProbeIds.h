#pragma once
// Controls of the harness's own probe dialog (the same ids as the sample's where they play
// the same part).
#define IDD_PROBE 100
#define IDD_EDITOR 101
#define IDC_SLOW 1000
#define IDC_ICONBOX 1001
#define IDC_PLAINBOX 1002
#define IDC_EDITOR 1003
#define IDC_IMAGE 1004
#define IDC_SHOWIMAGE 1005
#define IDC_LOG 1006
#define IDC_INDEX 1009
#define IDC_DATA 1011
#define IDC_LIST 1012
#define IDC_CHECK 1013
