#pragma once
// The recorder's own class, and where its settings live in the registry.
#include <windows.h>

namespace recorder
{

// {D889BE91-1758-485B-9764-A0D59A043D89}
inline constexpr CLSID kRecorderClsid = {0xD889BE91, 0x1758, 0x485B, {0x97, 0x64, 0xA0, 0xD5, 0x9A, 0x04, 0x3D, 0x89}};

// Under HKCR\CLSID\{recorder}: the folder recordings go to, whether they are redacted, and
// the "treat as" entry of QuorlCtrl as it was before recording was turned on.
inline constexpr wchar_t kFolderValue[] = L"RecordingFolder";
inline constexpr wchar_t kRedactValue[] = L"Redact";
inline constexpr wchar_t kSavedTreatAsValue[] = L"SavedTreatAs";
inline constexpr wchar_t kHadTreatAsValue[] = L"HadTreatAs";

} // namespace recorder
